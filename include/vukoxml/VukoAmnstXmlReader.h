#ifndef VUKOXML_VUKOAMNSTXMLREADER_H
#define VUKOXML_VUKOAMNSTXMLREADER_H

#include <string>

#include "vukobasis/PruefErgebnis.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {
namespace reader {

// Reader of advance returns (Anmeldungssteuern of the procedure "MorvexAnmeldung", data kind
// "UStVA" or "LStA"): turns every payload block of a filing document into an advance-return
// case and reports the formal findings into the caller's collector.
class VUKOXML_EXPORT VukoAmnstXmlReader : public VukoXMLReader {
public:
    VukoAmnstXmlReader();
    ~VukoAmnstXmlReader() override;

    // Empties the list, screens the text for control characters and its declared encoding,
    // reads the document into cases and, for the results that carry a header, hands out a
    // copy of the transfer header (owned by the caller; p_transfer may be null) with its
    // Verfahren and Datenart. Failure texts go into the process-wide last-errors text.
    static vuko_fehlercode readFromString(const std::string& p_xml, vuko::data::SteuerfallListe& liste,
                                          VukoXMLTransferheader** p_transfer, std::string& p_verfahren,
                                          std::string& p_datenart, PruefErgebnis& pruefErgebnis);
    // The same on the parser given (shared with the caller and prepared afresh for this
    // document), a new one when it is null; steuerzeichenGeprueft: the caller's screen of this
    // whole text for control characters found none, so the text is not screened again.
    // fortsetzung: a header reading's walk over this text that the reader continues where
    // fortsetzung->fortsetzbar() holds (it is used up then), instead of parsing from the start.
    VUKOXML_NO_EXPORT static vuko_fehlercode readFromString(
        const std::string& p_xml, vuko::data::SteuerfallListe& liste, VukoXMLTransferheader** p_transfer,
        std::string& p_verfahren, std::string& p_datenart, PruefErgebnis& pruefErgebnis,
        const boost::shared_ptr<VukoXMLParser>& geteilt, bool steuerzeichenGeprueft,
        vuko::xml::KopfFortsetzung* fortsetzung = nullptr);
};

}  // namespace reader
}  // namespace xml
}  // namespace vuko

#endif
