#ifndef VUKOXML_READERS_SELECTION_XMLREADERIMPL_H
#define VUKOXML_READERS_SELECTION_XMLREADERIMPL_H

#include <string>

#include "readers/selection/XMLReader.h"
#include "vocabulary/KonstantenVerfahren.h"
#include "vukoxml/VukoXMLReader.h"

namespace vuko {
namespace xml {

// Candidate over a reader with a static entry readFromString (advance-return, NDS, MDS):
// responsible for one procedure, or for every one when it stands for "UNBEKANNT". Its failure
// text is the process-wide last-errors text, which these readers set.
template <class T>
class XMLReaderImpl : public XMLReader {
public:
    // With a parser given the reader walks with that one (prepared afresh for the document,
    // unless the reader goes on with the header reading's walk on it).
    explicit XMLReaderImpl(const std::string& zustaendigFuer,
                           const boost::shared_ptr<VukoXMLParser>& parser = boost::shared_ptr<VukoXMLParser>())
        : verfahren(zustaendigFuer), geteilt(parser) {}
    ~XMLReaderImpl() override {}

    bool istZustaendig(const std::string& anderesVerfahren) override {
        return verfahren == VERFAHREN_UNBEKANNT || verfahren == anderesVerfahren;
    }

    // The reader sets the header pointer itself (null first, then the header it read).
    vuko_fehlercode leseSteuerfaelle(const std::string& xml, vuko::data::SteuerfallListe& liste,
                                     VukoXMLTransferheader*& transferheader, PruefErgebnis& pruefergebnis,
                                     bool steuerzeichenGeprueft) override {
        return leseSteuerfaelle(xml, liste, transferheader, pruefergebnis, steuerzeichenGeprueft, nullptr);
    }
    vuko_fehlercode leseSteuerfaelle(const std::string& xml, vuko::data::SteuerfallListe& liste,
                                     VukoXMLTransferheader*& transferheader, PruefErgebnis& pruefergebnis,
                                     bool steuerzeichenGeprueft, KopfFortsetzung* fortsetzung) override {
        std::string gelesenesVerfahren;
        std::string geleseneDatenart;
        return T::readFromString(xml, liste, &transferheader, gelesenesVerfahren, geleseneDatenart, pruefergebnis,
                                 geteilt, steuerzeichenGeprueft, fortsetzung);
    }

    const std::string& getFehlertext() const override { return VukoXMLReader::getLastErrors(); }

private:
    std::string verfahren;
    boost::shared_ptr<VukoXMLParser> geteilt;
};

}  // namespace xml
}  // namespace vuko

#endif
