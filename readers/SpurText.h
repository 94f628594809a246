#ifndef VUKOXML_READERS_SPURTEXT_H
#define VUKOXML_READERS_SPURTEXT_H

#include "vukoutil/Logger.h"

namespace vuko {
namespace xml {

// Debug and info lines whose text (often holding element values) is built only when the
// level is on; a missing logger writes nothing.
template <typename TextFn>
inline void debugText(vuko::logger::Logger* log, TextFn text) {
    if (log != nullptr && log->isDebugEnabled()) log->debug(text());
}

template <typename TextFn>
inline void infoText(vuko::logger::Logger* log, TextFn text) {
    if (log != nullptr && log->isInfoEnabled()) log->info(text());
}

}  // namespace xml
}  // namespace vuko

#endif
