#include "parsing/ScannerChoice.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/XmlDeclaration.h"

namespace vuko {
namespace vukoxml {
namespace parser {

namespace {

// Whether every byte below 0x80 is the ASCII character in the named encoding.
bool asciiEncoding(std::string name) {
    for (char& c : name) c = c == '_' ? '-' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto digitsFrom = [&name](std::size_t at, std::size_t most) {
        return name.size() > at && name.size() - at <= most &&
               std::all_of(name.begin() + static_cast<long>(at), name.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    };
    static const char* const names[] = {"UTF-8", "UTF8", "US-ASCII", "ASCII", "LATIN1", "LATIN-1", "LATIN9", "LATIN-9"};
    for (const char* known : names) {
        if (name == known) return true;
    }
    for (const char* prefix : {"ISO-8859-", "ISO8859-"}) {
        if (name.compare(0, std::strlen(prefix), prefix) == 0) return digitsFrom(std::strlen(prefix), 2);
    }
    for (const char* prefix : {"WINDOWS-125", "CP125"}) {
        if (name.compare(0, std::strlen(prefix), prefix) == 0) return digitsFrom(std::strlen(prefix), 1);
    }
    return false;
}

// Whether the text's declaration, if it has one, names an encoding of that kind. Elsewhere
// (UTF-7, an EBCDIC code page named after an ASCII start, a name the list does not hold) '<'
// and '!' may stand in the text as other bytes.
bool declaresAsciiEncoding(const char* xml, std::size_t laenge) {
    const std::size_t at = laenge >= 3 && std::memcmp(xml, "\357\273\277", 3) == 0 ? 3 : 0;
    if (laenge - at < 5 || std::memcmp(xml + at, "<?xml", 5) != 0) return true;
    // A declaration is short: one that does not end soon is left to the full scanner.
    const std::string_view head(xml + at, std::min<std::size_t>(laenge - at, 256));
    const std::size_t close = head.find("?>");
    if (close == std::string_view::npos) return false;
    const std::string_view declaration = head.substr(0, close);
    std::size_t i = declaration.find("encoding");
    if (i == std::string_view::npos) return true;
    const auto blanks = [&] {
        while (i < declaration.size() && std::strchr(" \t\r\n", declaration[i]) != nullptr) ++i;
    };
    i += 8;
    blanks();
    if (i >= declaration.size() || declaration[i] != '=') return false;
    ++i;
    blanks();
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) return false;
    const std::size_t end = declaration.find(declaration[i], i + 1);
    if (end == std::string_view::npos) return false;
    return asciiEncoding(std::string(declaration.substr(i + 1, end - i - 1)));
}

}  // namespace

bool wellFormedScanSuffices(const char* xml, std::size_t laenge) {
    // The family shows in the first bytes (a byte-order mark or the declaration's start).
    const std::string start(xml, std::min<std::size_t>(laenge, 16));
    if (findEncodingFamily(start).family != DeclaredEncoding::Family::Ascii) return false;
    if (!declaresAsciiEncoding(xml, laenge)) return false;
    // A NUL byte stands for a text in wider units without a mark, or for a fault: the full
    // scanner reports either as it always has.
    if (std::memchr(xml, 0, laenge) != nullptr) return false;
    static const char COMMENT[] = "<!--";
    static const char CDATA[] = "<![CDATA[";
    const char* const begin = xml;
    const char* const end = begin + laenge;
    // '!' is rare in filing documents: each one is looked at with the byte before it.
    for (const char* p = begin; p < end;) {
        const char* mark = static_cast<const char*>(std::memchr(p, '!', static_cast<std::size_t>(end - p)));
        if (mark == nullptr) break;
        if (mark > begin && mark[-1] == '<') {
            const std::size_t rest = static_cast<std::size_t>(end - (mark - 1));
            const bool comment = rest >= 4 && std::memcmp(mark - 1, COMMENT, 4) == 0;
            const bool cdata = rest >= 9 && std::memcmp(mark - 1, CDATA, 9) == 0;
            if (!comment && !cdata) return false;
        }
        p = mark + 1;
    }
    return true;
}

}  // namespace parser
}  // namespace vukoxml
}  // namespace vuko
