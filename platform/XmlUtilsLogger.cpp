/*
 * Keeps the looked-up pointer in a function-local static, so even a null result is never retried.
 */
#include "platform/XmlUtilsLogger.h"

#include <string>

namespace {
const std::string XMLUTILS_LOGGER_CATEGORY = "vuko.xml.util.xmlutils";
}

vuko::logger::Logger* getXmlUtilsLogger() {
    static vuko::logger::Logger* const logger = vuko::logger::Logger::getInstance(XMLUTILS_LOGGER_CATEGORY);
    return logger;
}
