#ifndef VUKOXML_READERS_SELECTION_LESESTATUS_H
#define VUKOXML_READERS_SELECTION_LESESTATUS_H

#include "vukoutil/vuko_fehlercode.h"

namespace vuko {
namespace xml {

// The status of the reading entry for a candidate's result: 0 read, 1 failure or not
// readable, 2 schema errors, 3 formal errors with the cases kept. weiter is true only for
// "not this reader's document", after which the next candidate is tried.
int leseStatus(vuko_fehlercode ergebnis, bool& weiter);

}  // namespace xml
}  // namespace vuko

#endif
