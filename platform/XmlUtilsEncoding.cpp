#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <boost/xpressive/xpressive_dynamic.hpp>

#include "platform/XmlUtilsLogger.h"
#include "platform/iconvToString.h"
#include "vukoutil/FileUtils.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/XmlUtils.h"

namespace xp = boost::xpressive;

namespace {

// Group 1: "<?xml" through the quote that opens the encoding value; group 2: the encoding
// name; group 3: the closing quote and everything after it.
const std::string& declarationPattern() {
    static const std::string pattern = "^(<\\?xml\\s+?version=[\"']\\d\\.\\d[\"']\\s+?encoding=[\"'])(.*?)([\"'].*>?)";
    return pattern;
}

xp::sregex compileDeclaration() { return xp::sregex::compile(declarationPattern(), xp::regex_constants::ECMAScript); }

void debugFirst80(vuko::logger::Logger* logger, const char* first, const std::string& xml) {
    logger->debug(first);
    logger->debug("Die ersten 80 Zeichen:\n" + xml.substr(0, 80));
}

[[noreturn]] void throwStdFailure(const char* what) {
    throw ::VukoException(what != nullptr ? what : "", VUKO_XML_FEHLER);
}

}  // namespace

std::string XmlUtils::convertXmlEncoding(const std::string& targetEncoding, const std::string& xml,
                                         const std::string& assumedEncoding) {
    vuko::logger::Logger* logger = getXmlUtilsLogger();
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceEnter("XmlUtils::convertXmlEncoding");
    }
    xp::sregex declaration = compileDeclaration();
    xp::smatch match;
    bool found = xp::regex_search(xml, match, declaration);
    std::string sourceEncoding;
    if (found) {
        sourceEncoding = match[2].str();
    } else {
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error("Keine Kodierungsinformationen im XML-Dokument gefunden! Nehme " + assumedEncoding + " an!");
        }
        sourceEncoding = assumedEncoding;
    }
    if (targetEncoding == sourceEncoding) {
        if (logger != nullptr && logger->isDebugEnabled()) {
            debugFirst80(logger, "convertXmlEncoding: Dokument liegt im richtigen Encoding vor.", xml);
            logger->debug("convertXmlEncoding: Gebe Original zurück.");
        }
        return xml;
    }
    // The text before the declaration, group 1, the target name and group 3 (which runs to
    // the end of the text). Built directly rather than through a replace format, so that no
    // character of the target name is read as a format directive.
    std::string rewritten;
    if (found) {
        rewritten.reserve(xml.size() + targetEncoding.size());
        rewritten.append(match.prefix().first, match.prefix().second);
        rewritten.append(match[1].first, match[1].second);
        rewritten.append(targetEncoding);
        rewritten.append(match[3].first, match[3].second);
        rewritten.append(match.suffix().first, match.suffix().second);
    } else {
        rewritten = xml;
    }
    std::string converted = convertStringEncoding(targetEncoding, sourceEncoding, TRANSLIT_SUBSTITUTE, rewritten);
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceLeave("XmlUtils::convertXmlEncoding");
    }
    return converted;
}

bool XmlUtils::checkXmlEncoding(const std::string& xml, std::string& errorText, const std::string& pattern) {
    vuko::logger::Logger* logger = getXmlUtilsLogger();
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceEnter("XmlUtils::checkXmlEncoding");
    }
    static const xp::sregex declaration = compileDeclaration();
    xp::smatch match;
    if (!xp::regex_search(xml, match, declaration)) {
        errorText = "Keine Kodierungsinformationen im XML-Dokument gefunden! Erwarte " + pattern + " !";
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error(errorText);
        }
        return false;
    }
    std::string encoding = match[2].str();
    xp::sregex wanted = xp::sregex::compile(pattern, xp::regex_constants::ECMAScript);
    if (xp::regex_search(encoding, wanted)) {
        if (logger != nullptr && logger->isDebugEnabled()) {
            debugFirst80(logger, "checkXmlEncoding: Dokument liegt im richtigen Encoding vor.", xml);
        }
        errorText.clear();
        return true;
    }
    errorText = "Das gefundene Encoding '" + encoding + "' der Datei entspricht nicht dem gesuchten Muster '" + pattern +
                "' !";
    if (logger != nullptr && logger->isErrorEnabled()) {
        logger->error(errorText);
    }
    return false;
}

bool XmlUtils::hasXmlEncoding(const std::string& xml) {
    vuko::logger::Logger* logger = getXmlUtilsLogger();
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceEnter("XmlUtils::hasXmlEncoding");
    }
    static const xp::sregex declaration = compileDeclaration();
    return xp::regex_search(xml, declaration);
}

std::string XmlUtils::convertStringEncoding(const std::string& targetEncoding, const std::string& sourceEncoding,
                                            TranslitAction /*action*/, const std::string& text) {
    std::string result;
    if (text.empty()) {
        return result;
    }
    errno = 0;
    // The text ends at its first NUL character. It is converted without a terminator, so
    // that a stateful target ends its shift run instead of encoding a NUL, and the result
    // keeps every byte of the target (UTF-16 and UTF-32 have zero bytes). The conversion is
    // iconv_string's, written straight into the string rather than through its doubled C
    // buffer.
    int status = iconvToString(targetEncoding, sourceEncoding, text.data(), text.data() + text.size(), result, true);
    if (status != 0) {
        int error = errno;
        throw ::VukoException("uconv_string(rc: " + vuko::vukoutil::long2String(status) + "): " + std::strerror(error) +
                                  " errno: " + vuko::vukoutil::long2String(error),
                              VUKO_XML_FEHLER);
    }
    return result;
}

std::string XmlUtils::convertLatin1ToUTF8(const std::string& text) {
    return convertStringEncoding("UTF-8", "ISO-8859-1", TRANSLIT_SUBSTITUTE, text);
}

bool XmlUtils::readXmlStringFromFile(const std::string& path, std::string& xml) {
    xml.clear();
    std::string content;
    bool read = false;
    try {
        read = vuko::vukoutil::readStringFromFile(path, content);
    } catch (const std::exception& error) {
        throwStdFailure(error.what());
    } catch (const std::exception* error) {
        throwStdFailure(error != nullptr ? error->what() : nullptr);
    }
    if (!read) {
        return false;
    }
    xml = convertXmlEncoding("UTF-8", content, "ISO-8859-15");
    return true;
}

bool XmlUtils::writeXmlStringToFile(const std::string& path, const std::string& xml) {
    return writeXmlStringToFile("ISO-8859-15", path, xml);
}

bool XmlUtils::writeXmlStringToFile(const std::string& targetEncoding, const std::string& path,
                                    const std::string& xml) {
    std::string converted = convertXmlEncoding(targetEncoding, xml, "ISO-8859-15");
    try {
        return vuko::vukoutil::writeString2File(path, converted);
    } catch (const std::exception& error) {
        throwStdFailure(error.what());
    } catch (const std::exception* error) {
        throwStdFailure(error != nullptr ? error->what() : nullptr);
    }
}
