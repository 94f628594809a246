#include "vukoxml/XmlModuleLogger.h"

namespace {
// Not owned: loggers belong to the utility library. A null lookup is not kept.
vuko::logger::Logger* moduleLogger = nullptr;
}  // namespace

vuko::logger::Logger* getXmlModuleLogger() {
    if (moduleLogger == nullptr) {
        moduleLogger = vuko::logger::Logger::getInstance("vuko.vukoxml");
    }
    return moduleLogger;
}
