/*
 * Chooses the extractor that finds the assessment period for a data kind. The texts are compared
 * exactly, so a different spelling or case gives an empty pointer, which read turns into
 * VUKO_IO_READER_NICHT_ZUSTAENDIG. Each call creates a new object because an extractor keeps the
 * value it has found, and a shared one could carry it into the next document.
 */
#include "readers/getExtractor.h"

#include "readers/VukoXmlDatenabholungsExtractor.h"
#include "readers/VukoXmlDatenartExtractor.h"
#include "readers/VukoXmlKapestaExtractor.h"
#include "readers/VukoXmlKapestinExtractor.h"
#include "readers/VukoXmlMlo2Extractor.h"
#include "readers/VukoXmlZmExtractor.h"
#include "vocabulary/KonstantenDatenart.h"

namespace vuko {
namespace xml {
namespace reader {

boost::shared_ptr<VukoXmlRouterExtractor> getExtractor(const std::string& datenart) {
    if (datenart == "Datenart") {
        return boost::shared_ptr<VukoXmlRouterExtractor>(new VukoXmlDatenartExtractor());
    }
    if (datenart == DATENART_ZMDO) {
        return boost::shared_ptr<VukoXmlRouterExtractor>(new VukoXmlZmExtractor());
    }
    if (datenart == DATENART_KAPESTA) {
        return boost::shared_ptr<VukoXmlRouterExtractor>(new VukoXmlKapestaExtractor());
    }
    if (datenart == DATENART_KAPESTINVSTG) {
        return boost::shared_ptr<VukoXmlRouterExtractor>(new VukoXmlKapestinExtractor());
    }
    // Several data kinds share one extractor class here and in the next branch; each call still
    // gets its own object.
    if (datenart == DATENART_MORVEX_ERKLAERUNG_DATEN || datenart == DATENART_MORVEX_FT_DATEN ||
        datenart == DATENART_MORVEX_LOHN2_DATEN || datenart == DATENART_MORVEX_KMV_DATEN) {
        return boost::shared_ptr<VukoXmlRouterExtractor>(new VukoXmlDatenabholungsExtractor());
    }
    if (datenart == DATENART_DUE_ANMELDEN || datenart == DATENART_DUE_ABMELDEN || datenart == DATENART_DUE_UMMELDEN) {
        return boost::shared_ptr<VukoXmlRouterExtractor>(new VukoXmlMlo2Extractor());
    }
    return boost::shared_ptr<VukoXmlRouterExtractor>();
}

}  // namespace reader
}  // namespace xml
}  // namespace vuko
