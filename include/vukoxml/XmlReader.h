#ifndef VUKOXML_XMLREADER_H
#define VUKOXML_XMLREADER_H

#include "vukobasis/PruefErgebnis.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {

// The reading interface of filing XML: the transfer header, the schema-check switch and
// the tax cases of the document.
class VUKOXML_EXPORT XmlReader {
public:
    virtual ~XmlReader() {}
    // Hands out a transfer header that the caller owns.
    virtual vuko_fehlercode leseTransferHeader(VukoXMLTransferheader*& transferheader) = 0;
    virtual void aktiviereSchemapruefung(bool aktiv) = 0;
    virtual int leseDatensaetze(vuko::data::SteuerfallListe& steuerfaelle, PruefErgebnis& pruefErgebnis) = 0;
};

}  // namespace xml
}  // namespace vuko

#endif
