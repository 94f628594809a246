#include <algorithm>
#include <climits>
#include <cstdint>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <boost/xpressive/xpressive_dynamic.hpp>
#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include "platform/ConverterCache.h"
#include "platform/EncodingPattern.h"
#include "platform/ReadableEncoding.h"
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
    static const xp::sregex pattern =
        xp::sregex::compile("<\\?xml[ \\t\\r\\n]+version[ \\t\\r\\n]*=[ \\t\\r\\n]*[\"']\\d\\.[0-9]+[\"'][ \\t\\r\\n]+"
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
    {"\357\273\277", 3, "UTF-8", Family::Ascii},      {"\0\0\376\377", 4, "UTF-32BE", Family::Utf32BE},
    {"\377\376\0\0", 4, "UTF-32LE", Family::Utf32LE}, {"\376\377", 2, "UTF-16BE", Family::Utf16BE},
    {"\377\376", 2, "UTF-16LE", Family::Utf16LE},
};
const Mark PATTERNS[] = {
    {"\0\0\0<", 4, "UTF-32BE", Family::Utf32BE},       {"<\0\0\0", 4, "UTF-32LE", Family::Utf32LE},
    {"\0<\0?", 4, "UTF-16BE", Family::Utf16BE},        {"<\0?\0", 4, "UTF-16LE", Family::Utf16LE},
    {"\x4C\x6F\247\224", 4, "ibm-37", Family::Ebcdic},
};

bool startsWith(const std::string& text, const Mark& mark, std::size_t laenge = std::string::npos) {
    return text.compare(0, std::min(mark.length, laenge), mark.bytes, mark.length) == 0;
}

const char* familyDecoder(Family family) {
    switch (family) {
        case Family::Utf16LE: return "UTF-16LE";
        case Family::Utf16BE: return "UTF-16BE";
        case Family::Utf32LE: return "UTF-32LE";
        case Family::Utf32BE: return "UTF-32BE";
        case Family::Ebcdic: return "ibm-37";
        case Family::Ascii: break;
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
                          declarationPattern(), xp::regex_constants::match_continuous)) {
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

vuko::vukoxml::DeclaredEncoding vuko::vukoxml::findEncodingFamily(const std::string& xml, std::size_t laenge) {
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
    return found;
}

vuko::vukoxml::DeclaredEncoding vuko::vukoxml::findDeclaredEncoding(const std::string& xml, std::size_t laenge) {
    DeclaredEncoding found = findEncodingFamily(xml, laenge);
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
    const int32_t length =
        ucnv_convert("UTF-8", familyDecoder(found.family), &ascii[0], static_cast<int32_t>(ascii.size()), start.data(),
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

[[noreturn]] void conversionFailed(const std::string& target, const std::string& source, int status) {
    throw ::VukoException(conversionFailureText(target, source, status), VUKO_XML_FEHLER);
}

// A whole text in another code page; strict, a byte the source does not hold (or a
// sequence cut off at the end) and a character the target cannot keep are failures that
// name the character and where it stands.
std::string convertText(const std::string& target, const std::string& source, const std::string& text, bool strict) {
    if (!strict) {
        return XmlUtils::convertStringEncoding(target, source, TRANSLIT_SUBSTITUTE, text);
    }
    std::string result;
    std::string failure;
    if (iconvToStringStrict(target, source, text.data(), text.data() + text.size(), result, failure) != 0) {
        throw ::VukoException(failure, VUKO_XML_FEHLER);
    }
    return result;
}

// Refuses a target encoding in which written XML does not read back (the rule every
// writing path shares), and a name the XML grammar does not allow in a declaration.
void requireReadableEncoding(const char* operation, const std::string& encoding) {
    const vuko::vukoxml::EncodingVerdict verdict = vuko::vukoxml::readableEncoding(encoding);
    if (!verdict.readsBack) {
        throw ::VukoException(std::string(operation) + ": Im Encoding '" + encoding +
                                  "' geschriebenes XML kann nicht wieder gelesen werden (" + verdict.reason + ")",
                              VUKO_XERCES_AUSNAHME);
    }
}

// Whether the bytes are well-formed UTF-8 with at least one character beyond ASCII.
bool isUtf8BeyondAscii(const std::string& bytes) {
    bool beyond = false;
    const uint8_t* const text = reinterpret_cast<const uint8_t*>(bytes.data());
    const int32_t length = static_cast<int32_t>(std::min<std::size_t>(bytes.size(), INT32_MAX));
    for (int32_t at = 0; at < length;) {
        UChar32 c = 0;
        U8_NEXT(text, at, length, c);
        if (c < 0) {
            return false;
        }
        beyond = beyond || c >= 0x80;
    }
    return beyond;
}

// The declaration at the start of a text that has none with an encoding: one naming the
// encoding, or the name added to a declaration that gives only the version.
void declareEncoding(std::string& text, const std::string& encoding) {
    static const xp::sregex versionOnly = xp::sregex::compile(
        "<\\?xml[ \\t\\r\\n]+version[ \\t\\r\\n]*=[ \\t\\r\\n]*([\"'])[^\"']*\\1", xp::regex_constants::ECMAScript);
    xp::smatch match;
    if (xp::regex_search(text, match, versionOnly, xp::regex_constants::match_continuous)) {
        text.insert(static_cast<std::size_t>(match[0].second - text.begin()), " encoding=\"" + encoding + "\"");
    } else {
        text.insert(0, "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>");
    }
}

// Whether the declaration of a text without byte-order mark reads as itself in the
// encoding it names. Where it does not (UTF-16 named over 8-bit bytes, an EBCDIC name over
// ASCII), every character would be read as another; a name without converter is left to
// the conversion, which says so.
bool declarationInItsEncoding(const std::string& xml, const vuko::vukoxml::DeclaredEncoding& found) {
    if (!found.declared || found.markLength > 0) {
        return true;
    }
    // In the ASCII family up to the name's closing quote; otherwise as far as the
    // declaration was looked for.
    const std::string start =
        xml.substr(0, found.family == vuko::vukoxml::DeclaredEncoding::Family::Ascii ? found.nameEnd + 1 : 1024);
    std::string decoded;
    if (iconvToString("UTF-8", found.decoder(), start.data(), start.data() + start.size(), decoded) != 0) {
        return true;
    }
    const vuko::vukoxml::DeclaredEncoding again = vuko::vukoxml::findDeclaredEncoding(decoded);
    return again.family == vuko::vukoxml::DeclaredEncoding::Family::Ascii && again.declared && again.name == found.name;
}

// How a document is converted: strictly for the file functions, which read and write whole
// documents; with a declaration added where it has none.
struct DocumentConversion {
    bool strict = false;
    bool declare = false;
};

// convertXmlEncoding and the file functions. A byte-order mark, or the UTF-16/UTF-32 form
// of "<?" at the start, decides the source encoding; the declaration comes next and the
// assumed encoding last. A declaration that names another encoding than the mark is
// rewritten like any other, so that the text declares what it is.
std::string convertDocument(const std::string& targetEncoding, const std::string& xml,
                            const std::string& assumedEncoding, DocumentConversion how) {
    vuko::logger::Logger* logger = getXmlUtilsLogger();
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceEnter("XmlUtils::convertXmlEncoding");
    }
    const vuko::vukoxml::DeclaredEncoding found = vuko::vukoxml::findDeclaredEncoding(xml);
    if (!declarationInItsEncoding(xml, found)) {
        throw ::VukoException("Die Deklaration nennt '" + found.name + "', steht aber nicht in diesem Encoding",
                              VUKO_XML_FEHLER);
    }
    std::string sourceEncoding;
    if (found.namesEncoding()) {
        sourceEncoding = found.encoding();
    } else {
        sourceEncoding =
            found.family == vuko::vukoxml::DeclaredEncoding::Family::Ascii ? assumedEncoding : found.decoder();
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error("Keine Kodierungsinformationen im XML-Dokument gefunden! Nehme " + sourceEncoding + " an!");
        }
    }
    const bool unchanged = targetEncoding == sourceEncoding && !how.declare &&
                           (found.markLength == 0 || !found.declared || found.name == targetEncoding);
    if (unchanged) {
        if (logger != nullptr && logger->isDebugEnabled()) {
            debugFirst80(logger, "convertXmlEncoding: Dokument liegt im richtigen Encoding vor.", xml);
            logger->debug("convertXmlEncoding: Gebe Original zur\374ck.");  // zurück
        }
        if (how.strict) {
            convertText(targetEncoding, sourceEncoding, xml, true);  // every byte must be a character of it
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
        text = convertText("UTF-8", found.decoder(), xml.substr(found.markLength), how.strict);
        if (text.compare(0, 3, "\357\273\277") == 0) {
            text.erase(0, 3);
        }
        textEncoding = "UTF-8";
        declared = matchDeclaration(text, 0, nameBegin, nameEnd);
    }
    if (declared) {
        text.replace(nameBegin, nameEnd - nameBegin, targetEncoding);
    } else if (how.declare) {
        declareEncoding(text, targetEncoding);
    }
    std::string converted = textEncoding == targetEncoding && !how.strict
                                ? text
                                : convertText(targetEncoding, textEncoding, text, how.strict);
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceLeave("XmlUtils::convertXmlEncoding");
    }
    return converted;
}

void logReadFailure(const std::string& text) {
    vuko::logger::Logger* logger = getXmlUtilsLogger();
    if (logger != nullptr && logger->isErrorEnabled()) {
        logger->error(text);
    }
}

// Whether a declared name fits the byte-order mark's encoding: a name of the same Unicode
// form, in either byte order where the mark gives the order.
bool markAllows(const std::string& markEncoding, const std::string& declared) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* mark = getConverter(markEncoding, status);
    UConverter* named = getConverter(declared, status);
    if (U_FAILURE(status) || mark == nullptr || named == nullptr) {
        return false;
    }
    auto form = [](UConverterType type) {
        switch (type) {
            case UCNV_UTF16:
            case UCNV_UTF16_BigEndian:
            case UCNV_UTF16_LittleEndian: return 16;
            case UCNV_UTF32:
            case UCNV_UTF32_BigEndian:
            case UCNV_UTF32_LittleEndian: return 32;
            case UCNV_UTF8: return 8;
            default: return 0;
        }
    };
    const int markForm = form(ucnv_getType(mark));
    return markForm != 0 && markForm == form(ucnv_getType(named));
}

// Whether two names stand for the same code page of ICU.
bool sameCodePage(const std::string& first, const std::string& second) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* one = getConverter(first, status);
    const std::string oneName = one != nullptr ? ucnv_getName(one, &status) : first;
    UConverter* other = getConverter(second, status);
    return U_SUCCESS(status) && other != nullptr && oneName == ucnv_getName(other, &status);
}

}  // namespace

std::string XmlUtils::convertXmlEncoding(const std::string& targetEncoding, const std::string& xml,
                                         const std::string& assumedEncoding) {
    requireReadableEncoding("convertXmlEncoding", targetEncoding);
    return convertDocument(targetEncoding, xml, assumedEncoding, DocumentConversion());
}

namespace {

// checkXmlEncoding's body; the pattern is compiled where it is first needed unless the caller
// gives it compiled.
bool checkEncoding(const std::string& xml, std::string& errorText, const std::string& pattern,
                   const xp::sregex* compiled) {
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
    const bool matches =
        compiled != nullptr ? xp::regex_search(encoding, *compiled)
                            : xp::regex_search(encoding, xp::sregex::compile(pattern, xp::regex_constants::ECMAScript));
    if (matches) {
        if (logger != nullptr && logger->isDebugEnabled()) {
            debugFirst80(logger, "checkXmlEncoding: Dokument liegt im richtigen Encoding vor.", xml);
        }
        errorText.clear();
        return true;
    }
    errorText =
        "Das gefundene Encoding '" + encoding + "' der Datei entspricht nicht dem gesuchten Muster '" + pattern + "' !";
    if (logger != nullptr && logger->isErrorEnabled()) {
        logger->error(errorText);
    }
    return false;
}

}  // namespace

bool XmlUtils::checkXmlEncoding(const std::string& xml, std::string& errorText, const std::string& pattern) {
    return checkEncoding(xml, errorText, pattern, nullptr);
}

const char* const vuko::vukoxml::LATIN9_PATTERN = "^[Ii][Ss][Oo]-8859-15$";

const xp::sregex& vuko::vukoxml::latin9Pattern() {
    static const xp::sregex pattern = xp::sregex::compile(LATIN9_PATTERN, xp::regex_constants::ECMAScript);
    return pattern;
}

bool vuko::vukoxml::checkLatin9Declared(const std::string& xml, std::string& errorText) {
    return checkXmlEncodingCompiled(xml, errorText, LATIN9_PATTERN, latin9Pattern());
}

bool vuko::vukoxml::checkXmlEncodingCompiled(const std::string& xml, std::string& errorText, const std::string& pattern,
                                             const xp::sregex& compiled) {
    return checkEncoding(xml, errorText, pattern, &compiled);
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
        conversionFailed(targetEncoding, sourceEncoding, status);
    }
    return result;
}

std::string XmlUtils::convertLatin1ToUTF8(const std::string& text) {
    return convertStringEncoding("UTF-8", "ISO-8859-1", TRANSLIT_SUBSTITUTE, text);
}

// Never throws: every failure is logged with its reason and gives false. An undeclared
// file is read as XML 1.0 has it: a byte-order mark or the UTF-16/UTF-32 form of "<?"
// decides, and bytes that are well-formed UTF-8 beyond ASCII are UTF-8; only what is not
// UTF-8 is taken as ISO-8859-15, as stored files have always been.
bool XmlUtils::readXmlStringFromFile(const std::string& path, std::string& xml) {
    xml.clear();
    try {
        std::string content;
        bool read = false;
        try {
            read = vuko::vukoutil::readStringFromFile(path, content);
        } catch (const std::exception* error) {
            throwStdFailure(error != nullptr ? error->what() : nullptr);
        }
        if (!read || content.empty()) {
            logReadFailure("Could not read file: " + path);
            return false;
        }
        const vuko::vukoxml::DeclaredEncoding found = vuko::vukoxml::findDeclaredEncoding(content);
        if (found.markLength == content.size()) {
            logReadFailure("readXmlStringFromFile: " + path + ": Die Datei enth\344lt nach der Byte-Order-Mark (" +
                           found.markEncoding + ") nichts");
            return false;
        }
        if (found.markLength > 0 && found.declared && !markAllows(found.markEncoding, found.name)) {
            logReadFailure("readXmlStringFromFile: " + path + ": Die Byte-Order-Mark (" + found.markEncoding +
                           ") widerspricht der Deklaration '" + found.name + "'");
            return false;
        }
        const std::string assumed = isUtf8BeyondAscii(content) ? "UTF-8" : "ISO-8859-15";
        DocumentConversion how;
        how.strict = true;
        xml = convertDocument("UTF-8", content, assumed, how);
        return true;
    } catch (const std::exception& error) {
        logReadFailure("readXmlStringFromFile: " + path + ": " + error.what());
    } catch (...) {
        logReadFailure("readXmlStringFromFile: " + path + ": unbekannter Fehler");
    }
    xml.clear();
    return false;
}

bool XmlUtils::writeXmlStringToFile(const std::string& path, const std::string& xml) {
    return writeXmlStringToFile("ISO-8859-15", path, xml);
}

// A text that has no declaration with an encoding gets one naming the target, unless the
// target is ISO-8859-15 and the written bytes cannot be taken for UTF-8, so that the reader
// finds the encoding it was written in.
bool XmlUtils::writeXmlStringToFile(const std::string& targetEncoding, const std::string& path,
                                    const std::string& xml) {
    requireReadableEncoding("writeXmlStringToFile", targetEncoding);
    // A byte-order mark of the text is not written on: only a declaration names the encoding.
    const bool undeclared = !vuko::vukoxml::findDeclaredEncoding(xml).declared;
    DocumentConversion how;
    how.strict = true;
    how.declare = undeclared && !sameCodePage(targetEncoding, "ISO-8859-15");
    std::string converted = convertDocument(targetEncoding, xml, "ISO-8859-15", how);
    if (undeclared && !how.declare && isUtf8BeyondAscii(converted)) {
        declareEncoding(converted, targetEncoding);  // ISO-8859-15 writes the declaration as ASCII
    }
    try {
        return vuko::vukoutil::writeString2File(path, converted);
    } catch (const std::exception& error) {
        throwStdFailure(error.what());
    } catch (const std::exception* error) {
        throwStdFailure(error != nullptr ? error->what() : nullptr);
    }
}
