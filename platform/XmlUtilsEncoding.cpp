#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <boost/xpressive/xpressive_dynamic.hpp>
#include <unicode/ucnv.h>

#include "platform/XmlDeclaration.h"
#include "platform/XmlUtilsLogger.h"
#include "platform/iconvToString.h"
#include "vukoutil/FileUtils.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/XmlUtils.h"

namespace xp = boost::xpressive;

namespace {

// The declaration at the start of a text, as the XML grammar writes it: blanks around "="
// and either quote (also mixed, as the library has always taken). Group 1 is the quote
// that opens the encoding name, group 2 the name.
const xp::sregex& declarationPattern() {
    static const xp::sregex pattern = xp::sregex::compile(
        "<\\?xml[ \\t\\r\\n]+version[ \\t\\r\\n]*=[ \\t\\r\\n]*[\"']\\d\\.[0-9]+[\"'][ \\t\\r\\n]+"
        "encoding[ \\t\\r\\n]*=[ \\t\\r\\n]*([\"'])([^\"'<>]*)[\"']",
        xp::regex_constants::ECMAScript);
    return pattern;
}

struct Mark {
    const char* bytes;
    std::size_t length;
    const char* encoding;
    vuko::vukoxml::DeclaredEncoding::Family family;
};

using Family = vuko::vukoxml::DeclaredEncoding::Family;

// Byte-order marks, UTF-32 before UTF-16 (FF FE starts both), then the first bytes of "<?"
// in the encodings a parser recognises without a mark.
const Mark MARKS[] = {
    {"\xEF\xBB\xBF", 3, "UTF-8", Family::Ascii},         {"\0\0\xFE\xFF", 4, "UTF-32BE", Family::Utf32BE},
    {"\xFF\xFE\0\0", 4, "UTF-32LE", Family::Utf32LE},    {"\xFE\xFF", 2, "UTF-16BE", Family::Utf16BE},
    {"\xFF\xFE", 2, "UTF-16LE", Family::Utf16LE},
};
const Mark PATTERNS[] = {
    {"\0\0\0<", 4, "UTF-32BE", Family::Utf32BE}, {"<\0\0\0", 4, "UTF-32LE", Family::Utf32LE},
    {"\0<\0?", 4, "UTF-16BE", Family::Utf16BE},   {"<\0?\0", 4, "UTF-16LE", Family::Utf16LE},
    {"\x4C\x6F\xA7\x94", 4, "ibm-37", Family::Ebcdic},
};

bool startsWith(const std::string& text, const Mark& mark, std::size_t laenge = std::string::npos) {
    return text.compare(0, std::min(mark.length, laenge), mark.bytes, mark.length) == 0;
}

const char* familyDecoder(Family family) {
    switch (family) {
        case Family::Utf16LE:
            return "UTF-16LE";
        case Family::Utf16BE:
            return "UTF-16BE";
        case Family::Utf32LE:
            return "UTF-32LE";
        case Family::Utf32BE:
            return "UTF-32BE";
        case Family::Ebcdic:
            return "ibm-37";
        case Family::Ascii:
            break;
    }
    return "";
}

// Whether the declaration pattern matches at from within the first laenge bytes; fills the
// name's positions.
bool matchDeclaration(const std::string& text, std::size_t from, std::size_t& nameBegin, std::size_t& nameEnd,
                      std::size_t laenge = std::string::npos) {
    const std::size_t ende = std::min(laenge, text.size());
    if (from > ende) {
        return false;
    }
    xp::smatch match;
    if (!xp::regex_search(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(ende), match,
                          declarationPattern(),
                          xp::regex_constants::match_continuous)) {
        return false;
    }
    nameBegin = static_cast<std::size_t>(match[2].first - text.begin());
    nameEnd = static_cast<std::size_t>(match[2].second - text.begin());
    return true;
}

void debugFirst80(vuko::logger::Logger* logger, const char* first, const std::string& xml) {
    logger->debug(first);
    logger->debug("Die ersten 80 Zeichen:\n" + xml.substr(0, 80));
}

[[noreturn]] void throwStdFailure(const char* what) {
    throw ::VukoException(what != nullptr ? what : "", VUKO_XML_FEHLER);
}

}  // namespace

std::string vuko::vukoxml::DeclaredEncoding::decoder() const {
    if (!markEncoding.empty()) {
        return markEncoding;
    }
    if (family == Family::Ebcdic && declared) {
        return name;
    }
    return family == Family::Ascii ? name : familyDecoder(family);
}

vuko::vukoxml::DeclaredEncoding vuko::vukoxml::findDeclaredEncoding(const std::string& xml, std::size_t laenge) {
    DeclaredEncoding found;
    for (const Mark& mark : MARKS) {
        if (startsWith(xml, mark, laenge)) {
            found.family = mark.family;
            found.markLength = mark.length;
            found.markEncoding = mark.encoding;
            break;
        }
    }
    if (found.markLength == 0) {
        for (const Mark& pattern : PATTERNS) {
            if (startsWith(xml, pattern, laenge)) {
                found.family = pattern.family;
                break;
            }
        }
    }
    if (found.family == Family::Ascii) {
        found.declared = matchDeclaration(xml, found.markLength, found.nameBegin, found.nameEnd, laenge);
        if (found.declared) {
            found.name = xml.substr(found.nameBegin, found.nameEnd - found.nameBegin);
        }
        return found;
    }
    // Read the start in the family's own form; a declaration is short.
    const std::string start = xml.substr(found.markLength, std::min<std::size_t>(1024, laenge - found.markLength));
    std::string ascii(start.size() * 3 + 16, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_convert("UTF-8", familyDecoder(found.family), &ascii[0],
                                        static_cast<int32_t>(ascii.size()), start.data(),
                                        static_cast<int32_t>(start.size()), &status);
    if (U_FAILURE(status)) {
        return found;
    }
    ascii.resize(static_cast<std::size_t>(length));
    std::size_t begin = 0;
    std::size_t end = 0;
    found.declared = matchDeclaration(ascii, 0, begin, end);
    if (found.declared) {
        found.name = ascii.substr(begin, end - begin);
    }
    return found;
}

namespace {

[[noreturn]] void conversionFailed(int status) {
    int error = errno;
    throw ::VukoException("uconv_string(rc: " + vuko::vukoutil::long2String(status) + "): " + std::strerror(error) +
                              " errno: " + vuko::vukoutil::long2String(error),
                          VUKO_XML_FEHLER);
}

// A whole text in another code page; strict, a byte the source does not hold (or a
// sequence cut off at the end) and a character the target cannot hold are failures.
std::string convertText(const std::string& target, const std::string& source, const std::string& text, bool strict) {
    if (!strict) {
        return XmlUtils::convertStringEncoding(target, source, TRANSLIT_SUBSTITUTE, text);
    }
    std::string result;
    if (text.empty()) {
        return result;
    }
    errno = 0;
    const int status = iconvToString(target, source, text.data(), text.data() + text.size(), result, false, true);
    if (status != 0) {
        conversionFailed(status);
    }
    return result;
}

// convertXmlEncoding; strict for the file functions, which read and write whole documents.
std::string convertDocument(const std::string& targetEncoding, const std::string& xml,
                            const std::string& assumedEncoding, bool strict) {
    vuko::logger::Logger* logger = getXmlUtilsLogger();
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceEnter("XmlUtils::convertXmlEncoding");
    }
    const vuko::vukoxml::DeclaredEncoding found = vuko::vukoxml::findDeclaredEncoding(xml);
    std::string sourceEncoding;
    if (found.namesEncoding()) {
        sourceEncoding = found.encoding();
    } else {
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error("Keine Kodierungsinformationen im XML-Dokument gefunden! Nehme " + assumedEncoding + " an!");
        }
        sourceEncoding = assumedEncoding;
    }
    if (targetEncoding == sourceEncoding) {
        if (logger != nullptr && logger->isDebugEnabled()) {
            debugFirst80(logger, "convertXmlEncoding: Dokument liegt im richtigen Encoding vor.", xml);
            logger->debug("convertXmlEncoding: Gebe Original zur\xFC" "ck.");  // zurück
        }
        return xml;
    }
    // The text without its byte-order mark, in a code page of the ASCII family: a text in
    // UTF-16, UTF-32 or EBCDIC is read into UTF-8 first. The name in its declaration is then
    // replaced by the target name and everything else is copied unchanged.
    std::string text;
    std::string textEncoding;
    bool declared = false;
    std::size_t nameBegin = 0;
    std::size_t nameEnd = 0;
    if (found.family == vuko::vukoxml::DeclaredEncoding::Family::Ascii) {
        text = xml.substr(found.markLength);
        textEncoding = sourceEncoding;
        declared = found.declared;
        if (declared) {
            nameBegin = found.nameBegin - found.markLength;
            nameEnd = found.nameEnd - found.markLength;
        }
    } else {
        text = convertText("UTF-8", found.decoder(), xml.substr(found.markLength), strict);
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            text.erase(0, 3);
        }
        textEncoding = "UTF-8";
        declared = matchDeclaration(text, 0, nameBegin, nameEnd);
    }
    if (declared) {
        text.replace(nameBegin, nameEnd - nameBegin, targetEncoding);
    }
    std::string converted = textEncoding == targetEncoding ? text : convertText(targetEncoding, textEncoding, text, strict);
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceLeave("XmlUtils::convertXmlEncoding");
    }
    return converted;
}

}  // namespace

std::string XmlUtils::convertXmlEncoding(const std::string& targetEncoding, const std::string& xml,
                                         const std::string& assumedEncoding) {
    return convertDocument(targetEncoding, xml, assumedEncoding, false);
}

bool XmlUtils::checkXmlEncoding(const std::string& xml, std::string& errorText, const std::string& pattern) {
    vuko::logger::Logger* logger = getXmlUtilsLogger();
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceEnter("XmlUtils::checkXmlEncoding");
    }
    const vuko::vukoxml::DeclaredEncoding found = vuko::vukoxml::findDeclaredEncoding(xml);
    if (!found.namesEncoding()) {
        errorText = "Keine Kodierungsinformationen im XML-Dokument gefunden! Erwarte " + pattern + " !";
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error(errorText);
        }
        return false;
    }
    std::string encoding = found.encoding();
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
    return vuko::vukoxml::findDeclaredEncoding(xml).declared;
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
        conversionFailed(status);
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
    xml = convertDocument("UTF-8", content, "ISO-8859-15", true);
    return true;
}

bool XmlUtils::writeXmlStringToFile(const std::string& path, const std::string& xml) {
    return writeXmlStringToFile("ISO-8859-15", path, xml);
}

bool XmlUtils::writeXmlStringToFile(const std::string& targetEncoding, const std::string& path,
                                    const std::string& xml) {
    std::string converted = convertDocument(targetEncoding, xml, "ISO-8859-15", true);
    try {
        return vuko::vukoutil::writeString2File(path, converted);
    } catch (const std::exception& error) {
        throwStdFailure(error.what());
    } catch (const std::exception* error) {
        throwStdFailure(error != nullptr ? error->what() : nullptr);
    }
}
