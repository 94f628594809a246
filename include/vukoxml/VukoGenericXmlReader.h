#ifndef VUKOXML_VUKOGENERICXMLREADER_H
#define VUKOXML_VUKOGENERICXMLREADER_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "vukobasis/PruefErgebnis.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "vukoxml/XmlReader.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {
namespace reader {

// Reads filing documents of the procedures without a reader of their own into tax cases,
// mapping element and attribute paths to fields through the basis library's mapping service.
class VUKOXML_EXPORT VukoGenericXmlReader : public vuko::xml::XmlReader {
public:
    VukoGenericXmlReader() {}
    ~VukoGenericXmlReader() override {}

    vuko_fehlercode leseTransferHeader(VukoXMLTransferheader*& transferheader) override = 0;
    void aktiviereSchemapruefung(bool an) override = 0;
    int leseDatensaetze(vuko::data::SteuerfallListe& liste, PruefErgebnis& pruefergebnis) override = 0;
    // Reads every payload block of the document into one case each; 0 when all were read.
    virtual vuko_fehlercode read(vuko::data::SteuerfallListe& liste, PruefErgebnis& pruefergebnis) = 0;
    // The reader's reported texts, each after a line break, a line break, then the parser's error log.
    virtual std::string getErrortext() const = 0;
};

// A new generic reader for the document; throws VukoException 610301108 when the document does
// not declare the encoding ISO-8859-15.
VUKOXML_EXPORT boost::shared_ptr<VukoGenericXmlReader> getGenericReader(const std::string& xml);

}  // namespace reader
}  // namespace xml
}  // namespace vuko

#endif
