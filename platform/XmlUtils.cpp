/*
 * Loads a whole file into a string: the path is checked first, then the bytes go through a C
 * buffer into the result, and a failed check or read ends in a VukoFileAccessException.
 */
#include "vukoxml/XmlUtils.h"

#include <cstdlib>

#include "platform/XmlUtilsLogger.h"
#include "vukoutil/FileUtils.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoException.h"

XmlUtils::XmlUtils() = default;

XmlUtils::~XmlUtils() = default;

// Joins directory and fileName as they stand, so a directory must bring its own trailing
// separator.
bool XmlUtils::checkPath(std::string fileName, std::string directory) {
    if (!vuko::vukoutil::fileExists(directory + fileName)) {
        return false;
    }
    return vuko::vukoutil::fileAccess(directory + fileName, 4) != -1;
}

std::string XmlUtils::fileToString(const std::string& path) {
    vuko::logger::Logger* logger = getXmlUtilsLogger();
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceEnter("XmlUtils::fileToString");
    }
    std::string result;
    if (!checkPath(path, "")) {
        throw VukoFileAccessException(path + " konnte nicht ge\366ffnet werden");  // geöffnet
    }
    char* buffer = nullptr;
    long count = vuko::vukoutil::readBinaryFromFile(path, buffer);
    // A count of 0 is refused like a negative one, so the caller never gets an empty string.
    if (count <= 0) {
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error("Could not read file: " + path);
        }
        // Still null if the reader never set it, which free accepts.
        std::free(buffer);
        throw VukoFileAccessException(path + " konnte nicht ge\366ffnet werden");  // geöffnet
    }
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug("Read " + vuko::vukoutil::long2String(count) + " bytes");
    }
    // The explicit length keeps zero bytes in the content; the copy must come before the free.
    result.assign(buffer, static_cast<std::string::size_type>(count));
    std::free(buffer);
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceLeave("XmlUtils::fileToString");
    }
    return result;
}
