#ifndef VUKOUTIL_BASEENCODE_H
#define VUKOUTIL_BASEENCODE_H

#include <cstddef>

#include "vukoutil/vukoutil_export.h"

namespace vuko {
namespace vukoutil {

class VUKOUTIL_EXPORT BaseEncode {
public:
    // Writes the Base64 text of in (standard alphabet, '=' padding) into out, broken
    // into lines of lineLength characters separated by '\n' (no break after the last
    // line; lineLength <= 0 means no breaks). Returns the number of characters written.
    // out must hold Base64EncodedLength(length, lineLength) characters.
    static int Base64Encode(char* out, const unsigned char* in, int length, int lineLength);
    static std::size_t Base64EncodedLength(std::size_t length, int lineLength);
};

}  // namespace vukoutil
}  // namespace vuko

#endif
