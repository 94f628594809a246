#ifndef VUKOXML_READERS_SELECTION_XMLREADER_H
#define VUKOXML_READERS_SELECTION_XMLREADER_H

#include <string>

#include "vukobasis/PruefErgebnis.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukoutil/vuko_fehlercode.h"
#include "readers/KopfFortsetzung.h"
#include "vukoxml/VukoXMLTransferheader.h"

namespace vuko {
namespace xml {

// A candidate reader of the reading entry: says whether it reads documents of a procedure,
// takes the schema-check switch, reads a whole filing document into a case list and reports
// the failure text of its last read.
class XMLReader {
public:
    virtual ~XMLReader() {}
    virtual bool istZustaendig(const std::string& verfahren) = 0;
    // Reads the whole document. transferheader holds the caller's header on entry; a candidate
    // may leave another header there (the caller then owns it) or null. steuerzeichenGeprueft:
    // the caller's screen of the whole text for control characters found none.
    virtual vuko_fehlercode leseSteuerfaelle(const std::string& xml, vuko::data::SteuerfallListe& liste,
                                             VukoXMLTransferheader*& transferheader, PruefErgebnis& pruefergebnis,
                                             bool steuerzeichenGeprueft) = 0;
    // The same; fortsetzung: null, or the header reading's walk over xml, which a built-in
    // reader continues where it may (it is used up then) instead of parsing again. A kind
    // that does not override this reads as above and leaves the walk alone.
    virtual vuko_fehlercode leseSteuerfaelle(const std::string& xml, vuko::data::SteuerfallListe& liste,
                                             VukoXMLTransferheader*& transferheader, PruefErgebnis& pruefergebnis,
                                             bool steuerzeichenGeprueft, KopfFortsetzung*) {
        return leseSteuerfaelle(xml, liste, transferheader, pruefergebnis, steuerzeichenGeprueft);
    }
    // A kind that does not override this ignores the switch.
    virtual void aktiviereSchemapruefung(bool) {}
    virtual const std::string& getFehlertext() const = 0;
};

}  // namespace xml
}  // namespace vuko

#endif
