#ifndef VUKOXML_VUKOXMLREADERADAPTER_H
#define VUKOXML_VUKOXMLREADERADAPTER_H

#include <list>
#include <memory>
#include <string>

#include <boost/shared_ptr.hpp>

#include "vukobasis/PruefErgebnis.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "vukoxml/VukoXMLParser.h"
#include "vukoxml/XmlReader.h"
#include "vukoxml/input_type_t.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {

class XMLReader;
struct KopfFortsetzung;

// The library's reading entry: checks the declared encoding of a filing document, reads its
// transfer header, hands out copies of it, and runs the candidate readers (plug-in record
// readers of the basis library, else the built-in reader of the procedure) into the caller's
// case list. leseDatensaetze answers 0 (read), 1 (failure or not readable), 2 (schema errors)
// or 3 (formal errors, cases kept); the code behind it stays in the adapter.
class VUKOXML_EXPORT VUkOXMLReaderAdapter : public XmlReader {
public:
    // A new adapter that the caller owns. The adapter keeps its own copy of the text.
    static VUkOXMLReaderAdapter* createAdapter(input_type_t inputType, const std::string& xml);

    VUkOXMLReaderAdapter(input_type_t inputType, const std::string& xml);
    ~VUkOXMLReaderAdapter() override;

    // A copy of the transfer header, which the caller owns; never 0 without one.
    vuko_fehlercode leseTransferHeader(VukoXMLTransferheader*& transferheader) override;
    void aktiviereSchemapruefung(bool an) override;
    int leseDatensaetze(vuko::data::SteuerfallListe& liste, PruefErgebnis& pruefergebnis) override;

    // One reading run over the candidates; without a transfer header (the header reading
    // refused the document) nothing is read: 1, with the header reading's reason in
    // VukoXMLReader::getLastErrors().
    int einlesen(vuko::data::SteuerfallListe& liste, PruefErgebnis& pruefergebnis);
    // Builds the candidate list from the transfer header held.
    VUKOXML_NO_EXPORT std::list<boost::shared_ptr<XMLReader>>& getReaders();
    // The next reading run parses the document from its start instead of continuing the
    // header reading's walk (the reference the continued reading is compared with).
    VUKOXML_NO_EXPORT void leseVomAnfang();
    // Whether the next reading run may continue the header reading's walk.
    VUKOXML_NO_EXPORT bool kopfFortsetzbar() const;

private:
    VUkOXMLReaderAdapter(const VUkOXMLReaderAdapter&) = delete;
    VUkOXMLReaderAdapter& operator=(const VUkOXMLReaderAdapter&) = delete;

    // The bodies of the constructor, leseTransferHeader and einlesen, whose callers turn any
    // exception into a code.
    void leseKopf();
    vuko_fehlercode gibTransferHeader(VukoXMLTransferheader*& transferheader);
    int leseKandidaten(vuko::data::SteuerfallListe& liste, PruefErgebnis& pruefergebnis);

    // Takes ownership of the header a candidate left behind when it differs from the one held.
    void uebernehmeHeader(VukoXMLTransferheader* header);

    bool schemapruefung;
    boost::shared_ptr<VukoXMLTransferheader> transferheader;
    input_type_t inputType;
    std::string xml;
    vuko_fehlercode code;
    // Why the header reading refused the document; stated again by every reading run.
    std::string kopfGrund;
    int status;
    std::list<boost::shared_ptr<XMLReader>> readers;
    // The list holds the MDS reader alone because the default input type met an income-tax
    // return whose layout its content does not show.
    bool gestaltUnklar;
    // The one pull parser of the adapter: the header reading, the layout test and the
    // built-in readers walk with it in turn, each prepared afresh except the first built-in
    // reader, which may go on with the header reading's walk. Taken from the parser kept
    // between adapters where there is one, and given back to it by the destructor.
    boost::shared_ptr<VukoXMLParser> parser;
    // The header reading's walk, which the first built-in reader continues; null where the
    // walk cannot be continued or once a reading run has begun.
    std::unique_ptr<KopfFortsetzung> fortsetzung;
};

}  // namespace xml
}  // namespace vuko

#endif
