#ifndef VUKOXML_READERS_SELECTION_XMLREADERIMPLGENERIC_H
#define VUKOXML_READERS_SELECTION_XMLREADERIMPLGENERIC_H

#include <string>

#include "readers/selection/XMLReaderImpl.h"
#include "vukoxml/VukoGenericXmlReader.h"

namespace vuko {
namespace xml {

// Candidate over the generic reader: responsible for every procedure; a new generic reader
// reads each document with the stored schema-check switch. The header is left alone.
template <>
class XMLReaderImpl<vuko::xml::reader::VukoGenericXmlReader> : public XMLReader {
public:
    XMLReaderImpl();
    ~XMLReaderImpl() override;

    bool istZustaendig(const std::string& verfahren) override;
    using XMLReader::leseSteuerfaelle;
    vuko_fehlercode leseSteuerfaelle(const std::string& xml, vuko::data::SteuerfallListe& liste,
                                     VukoXMLTransferheader*& transferheader, PruefErgebnis& pruefergebnis,
                                     bool steuerzeichenGeprueft) override;
    void aktiviereSchemapruefung(bool an) override;
    // The reader's error text of the last failed read.
    const std::string& getFehlertext() const override;

private:
    std::string fehlertext;
    bool schemapruefung;
};

}  // namespace xml
}  // namespace vuko

#endif
