/*
 * Turns a reader's result code into the entry's status and the decision to try another candidate.
 */
#include "readers/selection/LeseStatus.h"

namespace vuko {
namespace xml {

int leseStatus(vuko_fehlercode ergebnis, bool& weiter) {
    weiter = false;
    switch (static_cast<long>(ergebnis)) {
        case 0: return 0;
        case VUKO_XML_SCHEMAFEHLER: return 2;
        case VUKO_IO_READER_FORMALE_FEHLER: return 3;
        // This 1 stands if no later candidate takes the document.
        case VUKO_IO_READER_NICHT_ZUSTAENDIG: weiter = true; return 1;
        default: return 1;
    }
}

}  // namespace xml
}  // namespace vuko
