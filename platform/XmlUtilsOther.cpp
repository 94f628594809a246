// The text, manufacturer, data-supplier and path operations of XmlUtils.
#include <memory>
#include <string>

#include <boost/shared_ptr.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUri.hpp>

#include "platform/DebugLog.h"
#include "platform/StrX.h"
#include "vukoxml/XercesClient.h"
#include "platform/XmlUtilsLogger.h"
#include "vukobasis/DatenLieferant.h"
#include "vukobasis/SecurityProvider.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/XmlUtils.h"

namespace {

using vuko::vukoxml::debug;

// Bytes allowed in the service's base string type, indexed by the unsigned byte value.
struct BaseStringTable {
    bool allowed[256];

    BaseStringTable() : allowed() {
        allowRange(0x20, 0x23);
        allowRange(0x25, 0x2A);
        allowRange(0x2C, 0x3B);
        allowRange(0x3F, 0x5D);
        allowRange(0x5F, 0x5F);
        allowRange(0x61, 0x7B);
        allowRange(0x7D, 0x7D);
        allowRange(0xA0, 0xA1);
        allowRange(0xA6, 0xA8);
        allowRange(0xAA, 0xAB);
        allowRange(0xB4, 0xB8);
        allowRange(0xBA, 0xD6);
        allowRange(0xD8, 0xF6);
        allowRange(0xF8, 0xFF);
    }

    void allowRange(unsigned int first, unsigned int last) {
        for (unsigned int b = first; b <= last; ++b) {
            allowed[b] = true;
        }
    }
};

const BaseStringTable BASE_STRING_TABLE;

const std::string::size_type BASE_STRING_MAX_LENGTH = 42;

// Space, tab, line feed, vertical tab, form feed, carriage return; nothing from 128 up.
bool isBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Bytes of a UTF-8 path that may stand in a URI path as they are.
bool isUriPathByte(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    switch (c) {
        case '-':
        case '.':
        case '_':
        case '~':
        case '!':
        case '$':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case ';':
        case '=':
        case ':':
        case '@':
        case '/': return true;
        default: return false;
    }
}

// Every other byte (blank, "%", "#", "?", backslash, brackets, bytes from 128 up) as %XX.
std::string percentEncode(const std::string& utf8) {
    static const char DIGITS[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(utf8.size());
    for (unsigned char c : utf8) {
        if (isUriPathByte(c)) {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded.push_back('%');
            encoded.push_back(DIGITS[c >> 4]);
            encoded.push_back(DIGITS[c & 0x0F]);
        }
    }
    return encoded;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The escapes of bytes from 128 up back as the bytes (UTF-8): Xerces takes each %XX of a
// file URI as one character of its own, so an escaped UTF-8 sequence would name another
// file, while the characters themselves are opened as they are.
std::string unescapeBeyondAscii(const std::string& uri) {
    std::string text;
    text.reserve(uri.size());
    for (std::size_t i = 0; i < uri.size(); ++i) {
        if (uri[i] == '%' && i + 2 < uri.size() && hexValue(uri[i + 1]) >= 8 && hexValue(uri[i + 2]) >= 0) {
            text.push_back(static_cast<char>(hexValue(uri[i + 1]) * 16 + hexValue(uri[i + 2])));
            i += 2;
        } else {
            text.push_back(uri[i]);
        }
    }
    return text;
}

}  // namespace

bool XmlUtils::checkBaseStringSType(const std::string& text) {
    if (text.empty() || text.size() > BASE_STRING_MAX_LENGTH) {
        return false;
    }
    if (isBlank(static_cast<unsigned char>(text.front())) || isBlank(static_cast<unsigned char>(text.back()))) {
        return false;
    }
    for (unsigned char c : text) {
        if (!BASE_STRING_TABLE.allowed[c]) {
            return false;
        }
    }
    return true;
}

std::string XmlUtils::replaceCharacters(const std::string& text, const std::string& characters,
                                        const std::string& replacement) {
    std::string result = text;
    if (result.empty() || characters.empty() || result.size() < characters.size()) {
        return result;
    }
    std::string::size_type position = result.find_first_of(characters, 0);
    while (position != std::string::npos) {
        result.replace(position, 1, replacement);
        position = result.find_first_of(characters, position + replacement.size());
    }
    return result;
}

bool XmlUtils::isMorvexFormular(const std::string& herstellerId) {
    const int number = vuko::vukoutil::string2Int(herstellerId);
    SecurityProvider provider;
    return provider.isHersteller(number, SecurityProvider::HERSTELLER_FORMULARPROGRAMM);
}

std::string XmlUtils::getDatenlieferant(const std::string& /*text*/) { return "Powered by VUkO"; }

std::string XmlUtils::formatiereDatenlieferantAlsXMLString(const DatenLieferant& lieferant) {
    const std::string blanks = " \t\r\n";
    const std::string name = vuko::vukoutil::trim(lieferant.getName(), blanks);
    const std::string strasse = vuko::vukoutil::trim(lieferant.getStrasse(), blanks);
    const std::string plz = vuko::vukoutil::trim(lieferant.getPlz(), blanks);
    const std::string ort = vuko::vukoutil::trim(lieferant.getOrt(), blanks);
    const std::string email = vuko::vukoutil::trim(lieferant.getEmail(), blanks);
    const std::string telefon = vuko::vukoutil::trim(lieferant.getTelefon(), blanks);
    return name + ";" + strasse + ";;;;" + plz + ";" + ort + ";;" + telefon + ";" + email;
}

// The path is converted to UTF-8 and every byte that a URI path cannot hold is
// percent-encoded, so that paths with blanks or umlauts give a URI too.
std::string XmlUtils::convertPathtoURI(const std::string& path) {
    vuko::logger::Logger* log = getXmlUtilsLogger();
    if (log != nullptr && log->isDebugEnabled()) {
        log->traceEnter("XmlUtils::convertPathtoURI");
    }
    std::string result;
    const std::string prefix = "file:///";
    const std::string text = prefix + path;
    vuko::vukoxml::xerces::XercesClient client;
    debug(log, "Convert Input(" + text + ")");
    XMLCh* uriText = nullptr;
    transcodeToXMLCh(&uriText, prefix + percentEncode(convertLatin1ToUTF8(path)));
    std::unique_ptr<XMLCh[]> uriTextHolder(uriText);
    try {
        debug(log, "Create URI");
        boost::shared_ptr<xercesc::XMLUri> uri(
            new xercesc::XMLUri(uriText, xercesc::XMLPlatformUtils::fgMemoryManager));
        uriTextHolder.reset();
        debug(log, "Get output");
        const XMLCh* full = uri->getUriText();
        debug(log, "Convert output");
        result = unescapeBeyondAscii(StrX(full).toString());
        debug(log, "Ergebnis: " + result);
    } catch (const xercesc::XMLException& e) {
        if (log != nullptr && log->isErrorEnabled()) {
            log->error("XmlUtils::convertPathtoURI; Exception message: " + StrX(e.getMessage()).toLatin9());
        }
        result.clear();
    }
    if (log != nullptr && log->isDebugEnabled()) {
        log->traceLeave("XmlUtils::convertPathtoURI");
    }
    return result;
}
