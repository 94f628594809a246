#ifndef VUKOXML_ESTXMLREADER_H
#define VUKOXML_ESTXMLREADER_H

#include <string>

#include "vukobasis/PruefErgebnis.h"
#include "vukobasis/SteuerFallId.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/EstNdsXmlReader.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {

// Reads an income-tax declaration of the MDS dialect (a flat list of Feld elements that Usb
// elements may group) out of a complete filing document into one income-tax case.
class VUKOXML_EXPORT EstXmlReader : public EstNdsXmlReader {
public:
    EstXmlReader();
    ~EstXmlReader() override;

    // Reads the whole document; on success the case goes into liste, the transfer header read
    // is handed out through transferheader (the caller owns it on every path). Returns 0 or a
    // vuko_fehlercode value.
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

    // Declaration step, with the parser on an opened Jahressteuererklaerung; the caller owns the case.
    vuko::data::VUkOErklSteuerFall* readMDSJahressteuererklaerung();
    // Vorsatz step, with the parser on an opened Vorsatz: creates the case and announces it.
    vuko::data::VUkOErklSteuerFall* readMDSJahressteuererklaerungVorsatz();
    // Field step, with the parser on the first Feld or Usb; reads on to the end of the document.
    void readMDSJahressteuererklaerungFelder(SteuerFallId id, vuko::data::VUkOErklSteuerFall* steuerfall);

private:
    EstXmlReader(const EstXmlReader&) = delete;
    EstXmlReader& operator=(const EstXmlReader&) = delete;

    // One Feld element (the parser's current record) into the case, with the checks and the
    // logger of the field walk.
    void leseFeld(int untersachbereich, vuko::data::VUkOErklSteuerFall* steuerfall,
                  vuko::io::checks::est::FormaleChecksEst& checks, vuko::logger::Logger* mdsLogger);
};

}  // namespace xml
}  // namespace vuko

#endif
