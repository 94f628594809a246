#include "parsing/ScannerChoice.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/XmlDeclaration.h"

namespace vuko {
namespace vukoxml {
namespace parser {

bool wellFormedScanSuffices(const char* xml, std::size_t laenge) {
    // The family shows in the first bytes (a byte-order mark or the declaration's start).
    const std::string start(xml, std::min<std::size_t>(laenge, 16));
    if (findEncodingFamily(start).family != DeclaredEncoding::Family::Ascii) return false;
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
