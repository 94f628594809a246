#ifndef VUKOXML_PLATFORM_DEBUGLOG_H
#define VUKOXML_PLATFORM_DEBUGLOG_H

#include <string>

#include "vukoutil/Logger.h"

namespace vuko {
namespace vukoxml {

// Debug records and traces behind the debug level test; a missing logger writes nothing.
// The text is taken as given (a literal stays one) and made a string only when the record is
// written: most calls find the level off.
template <typename Text>
inline void debug(vuko::logger::Logger* logger, const Text& text) {
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug(text);
    }
}

template <typename Text>
inline void traceEnter(vuko::logger::Logger* logger, const Text& text) {
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceEnter(text);
    }
}

template <typename Text>
inline void traceLeave(vuko::logger::Logger* logger, const Text& text) {
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceLeave(text);
    }
}

}  // namespace vukoxml
}  // namespace vuko

#endif
