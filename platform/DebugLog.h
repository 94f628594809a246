#ifndef VUKOXML_PLATFORM_DEBUGLOG_H
#define VUKOXML_PLATFORM_DEBUGLOG_H

#include <string>

#include "vukoutil/Logger.h"

namespace vuko {
namespace vukoxml {

// Debug records and traces behind the debug level test; a missing logger writes nothing.
inline void debug(vuko::logger::Logger* logger, const std::string& text) {
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug(text);
    }
}

inline void traceEnter(vuko::logger::Logger* logger, const std::string& text) {
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceEnter(text);
    }
}

inline void traceLeave(vuko::logger::Logger* logger, const std::string& text) {
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceLeave(text);
    }
}

}  // namespace vukoxml
}  // namespace vuko

#endif
