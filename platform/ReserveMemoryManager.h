#ifndef VUKOXML_PLATFORM_RESERVEMEMORYMANAGER_H
#define VUKOXML_PLATFORM_RESERVEMEMORYMANAGER_H

#include <xercesc/framework/MemoryManager.hpp>

namespace vuko {
namespace vukoxml {

// The memory manager of the parsers the library creates. Xerces allocates while it tears
// down half-built schema structures, inside destructors, where a thrown
// OutOfMemoryException ends the process. This manager keeps a reserve block: when an
// allocation fails, the reserve is given back and the allocation tried once more; only a
// second failure is an OutOfMemoryException. The reserve is taken again at a later release.
// One process-wide instance, never destroyed (documents keep a pointer to it).
xercesc::MemoryManager* parserMemoryManager();

}  // namespace vukoxml
}  // namespace vuko

#endif
