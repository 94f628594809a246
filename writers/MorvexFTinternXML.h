#ifndef VUKOXML_WRITERS_MORVEXFTINTERNXML_H
#define VUKOXML_WRITERS_MORVEXFTINTERNXML_H

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <istream>
#include <memory>
#include <string>

#include "platform/KodierungsStrategy.h"
#include "vukobasis/MorvexDatensatzV07.h"
#include "vukoxml/VukoXMLDokument.h"
#include "writers/BeschreibungsDatei.h"

namespace vuko {
namespace logger {
class Logger;
}
}  // namespace vuko

namespace vuko {
namespace vukoxml {

// The filing document of the internal file transfer: a legacy transfer record and a data
// file become a document of the procedure "MorvexFTintern" whose FTDaten payload carries the
// description file (BDatei) and the data file's bytes (NDatei) in a transfer encoding.
// The record is copied; the data file is read anew at every serialisation.
class MorvexFTinternXML : public VukoXMLDokument {
public:
    // The version attribute of FTDaten.
    static const std::string CONST_VERSION_FT_DATEN;

    // Accepts any record code and any Vorgang; both are refused when the document is
    // serialised. Exceptions of the description file pass through.
    MorvexFTinternXML(const MorvexDatensatzV07& datensatz, const std::string& dataFilePath, const std::string& vorgang);
    ~MorvexFTinternXML() override;

    // This document's own logger; may be null.
    vuko::logger::Logger* getLogger() const override;
    // The document base's text; for the output encodings ISO-8859-15 and UTF-8 the data
    // file's encoding is written straight into the text, bytes unchanged.
    std::string toXmlString() const override;
    using VukoXMLDokument::toXmlString;
    // Appends the transfer header and the DatenTeil to the root element and returns it.
    xercesc::DOMElement* privateToDom() const override;
    // A new DatenTeil; vuko::exception::VukoException 610001213 for an unknown record code.
    virtual xercesc::DOMElement* erzeugeDatenteil() const;

    // Stores the encoding of both file elements; an id without a strategy is refused when
    // the elements are built.
    void setDatenKodierung(KodierungsStrategy::ID kodierung);
    KodierungsStrategy::ID getDatenKodierung() const;

    // The text of a new transfer id at every call.
    std::string erzeugeNutzdatenTicket() const;
    // The payload ticket fixed at construction.
    const std::string& getNutzdatenTicket() const;

    xercesc::DOMElement* erzeugeNutzdatenBlock() const;
    xercesc::DOMElement* erzeugeNutzdaten() const;
    xercesc::DOMElement* erzeugeFTDaten() const;

    // BDatei with the encoded description file.
    xercesc::DOMElement* erzeugeBDateiElement() const;
    // NDatei with the encoded data file; vuko::exception::VukoException 610301005 when the
    // file cannot be opened.
    xercesc::DOMElement* erzeugeNDateiElement() const;
    // The whole description file text.
    std::string erzeugeBeschreibungsInformationen() const;
    // A new element whose text is the encoding of everything the stream yields; the
    // strategy's code when the encoding fails, ::VukoException 610301001 for an id without
    // a strategy.
    xercesc::DOMElement* erzeugeEncodedElement(const std::string& elementName, KodierungsStrategy::ID kodierung,
                                               std::istream& input) const;

    MorvexFTinternXML(const MorvexFTinternXML&) = delete;
    MorvexFTinternXML& operator=(const MorvexFTinternXML&) = delete;

private:
    // The same, reserving room for the encoding of eingabeLaenge bytes (0: unknown).
    xercesc::DOMElement* erzeugeEncodedElement(const std::string& elementName, KodierungsStrategy::ID kodierung,
                                               std::istream& input, std::size_t eingabeLaenge) const;
    // The element with its kodierung attribute, without text.
    xercesc::DOMElement* erzeugeKodiertesElement(const std::string& elementName,
                                                 const KodierungsStrategy& strategie) const;
    // vuko::exception::VukoException 610001001 when the data file's bytes read for NDatei
    // are not as many as the description file states.
    void pruefeGelesen(std::uint64_t gelesen) const;
    // A debug line to the own logger, when it exists and its debug level is on.
    void debug(const char* text) const;

    MorvexDatensatzV07 datensatz;
    std::string dataFilePath;
    vuko::logger::Logger* logger;
    KodierungsStrategy::ID datenKodierung;
    std::string nutzdatenTicket;
    morvexftintern::BeschreibungsDatei beschreibungsDatei;
    // While toXmlString builds the tree: NDatei gets a marker, and the opened data file
    // waits here until its encoding is written into the text.
    mutable bool ndateiAufschieben;
    mutable std::unique_ptr<std::ifstream> ndateiDatei;
};

}  // namespace vukoxml
}  // namespace vuko

#endif
