#ifndef VUKOXML_PLATFORM_RESERVEMEMORYMANAGER_H
#define VUKOXML_PLATFORM_RESERVEMEMORYMANAGER_H

#include <xercesc/framework/MemoryManager.hpp>

namespace vuko {
namespace vukoxml {

// The memory manager of the parsers the library creates. Xerces allocates while it tears
// down half-built schema structures, inside destructors, where a thrown
// OutOfMemoryException ends the process. This manager keeps a reserve in two halves: the
// first failed allocation is tried again with the first half given back; a later failure
// gives the second half back before it throws OutOfMemoryException, so the clean-up that
// follows finds memory. The reserve is taken again when the next parser is
// handed the manager or the next parse or grammar load begins (renewParserReserve), never
// during a clean-up. One process-wide instance, never destroyed (documents keep a pointer to it).
xercesc::MemoryManager* parserMemoryManager();
void renewParserReserve();
// Whether the reserve is in place (for tests).
bool parserReserveHeld();

}  // namespace vukoxml
}  // namespace vuko

#endif
