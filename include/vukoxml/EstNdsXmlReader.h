#ifndef VUKOXML_ESTNDSXMLREADER_H
#define VUKOXML_ESTNDSXMLREADER_H

#include <string>

#include "vukobasis/PruefErgebnis.h"
#include "vukobasis/SteuerFallId.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace io {
namespace checks {
namespace est {
class FormaleChecksEst;
}
}  // namespace checks
}  // namespace io

namespace xml {

// Reads an income-tax declaration of the NDS dialect (Vordruck elements holding Feld
// elements, or the older NDSV/NDSD layout) into one income-tax case. Base of the MDS reader.
class VUKOXML_EXPORT EstNdsXmlReader : public VukoXMLReader {
public:
    EstNdsXmlReader();
    ~EstNdsXmlReader() override;

    virtual bool hasFormaleFehler() const;
    // ORs the argument into the formal-error flag; false never clears it.
    virtual void hasFormaleFehler(bool formal);
    virtual void resetHasFormaleFehler();
    virtual void setPruefergebnis(PruefErgebnis* ergebnis);

    // Reads the whole document; the case goes into liste, the transfer header read is handed
    // out through transferheader (the caller owns it). Returns a vuko_fehlercode value.
    static vuko_fehlercode readFromString(const std::string& xml, vuko::data::SteuerfallListe& liste,
                                          VukoXMLTransferheader** transferheader, std::string& verfahren,
                                          std::string& datenart, PruefErgebnis& pruefergebnis);
    // The same on the parser given (shared with the caller and prepared afresh for this
    // document), a new one when it is null; steuerzeichenGeprueft: the caller's screen of this
    // whole text for control characters found none, so the text is not screened again.
    // fortsetzung: a header reading's walk over this text that the reader continues where
    // fortsetzung->fortsetzbar() holds (it is used up then), instead of parsing from the start.
    VUKOXML_NO_EXPORT static vuko_fehlercode readFromString(const std::string& xml, vuko::data::SteuerfallListe& liste,
                                                            VukoXMLTransferheader** transferheader,
                                                            std::string& verfahren, std::string& datenart,
                                                            PruefErgebnis& pruefergebnis,
                                                            const boost::shared_ptr<VukoXMLParser>& geteilt,
                                                            bool steuerzeichenGeprueft,
                                                            vuko::xml::KopfFortsetzung* fortsetzung = nullptr);

    // Document walk: returns the new case and hands out the transfer header on a normal
    // return (the caller owns both); every failure is an exception. The collector must be set.
    vuko::data::VUkOErklSteuerFall* readEstFromString(const std::string& xml, VukoXMLTransferheader** transferheader,
                                                      std::string& verfahren, std::string& datenart);
    vuko::data::VUkOErklSteuerFall* readEstFromString(const std::string& xml);

    // Declaration walk, with the parser on an opened Jahressteuererklaerung.
    vuko::data::VUkOErklSteuerFall* readEstJahressteuererklaerung();
    // Vorsatz step, with the parser on an opened Vorsatz.
    vuko::data::VUkOErklSteuerFall* readEstJahressteuererklaerungVorsatz();
    // Reads the children of the opening element elementName up to its end tag, creates the
    // case with the identity found there and announces it to the collector.
    vuko::data::VUkOErklSteuerFall* readEstJahressteuererklaerungVorsatzInnereElemente(std::string unterfallart,
                                                                                       std::string ordNrArt,
                                                                                       std::string vorgang,
                                                                                       std::string elementName);
    // One form, with the parser on an opened Vordruck.
    void readEstJahressteuererklaerungVordruck(SteuerFallId id, vuko::data::VUkOErklSteuerFall* fall);
    // One field, with the parser on an opened Feld.
    void readEstJahressteuererklaerungFeld(int lfdNr, const std::string& vordruckName, SteuerFallId id,
                                           vuko::data::VUkOErklSteuerFall* fall);

protected:
    PruefErgebnis* pruefErgebnis;
    bool formaleFehler;

private:
    EstNdsXmlReader(const EstNdsXmlReader&) = delete;
    EstNdsXmlReader& operator=(const EstNdsXmlReader&) = delete;
    // One field, with the checks and the logger of its form.
    void readFeld(int lfdNr, vuko::data::VUkOErklSteuerFall* fall, vuko::io::checks::est::FormaleChecksEst& checks,
                  vuko::logger::Logger* log);
    // The document walk; with `inPlace` the parser reads the caller's text without a copy, for
    // a reader that ends before the text does.
    // With fortsetzung the walk of a header reading is continued (see readFromString).
    VUKOXML_NO_EXPORT vuko::data::VUkOErklSteuerFall* readEstFromText(
        const std::string& xml, VukoXMLTransferheader** transferheader, std::string& verfahren, std::string& datenart,
        bool inPlace, vuko::xml::KopfFortsetzung* fortsetzung = nullptr);
};

}  // namespace xml
}  // namespace vuko

#endif
