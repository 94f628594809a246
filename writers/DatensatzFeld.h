#ifndef VUKOXML_WRITERS_DATENSATZFELD_H
#define VUKOXML_WRITERS_DATENSATZFELD_H

#include <cstddef>
#include <cstring>
#include <string>

#include "vukobasis/MorvexDatensatzV07.h"

namespace vuko {
namespace vukoxml {

// The text of a field of the legacy transfer record at 0-based position pos: its characters
// as stored, up to the first zero byte, which pads the field (it ends this field's text only).
inline std::string datensatzFeld(const MorvexDatensatzV07& satz, std::size_t pos, std::size_t breite) {
    const char* anfang = satz.satz + pos;
    const void* null = std::memchr(anfang, '\0', breite);
    return std::string(anfang, null != nullptr ? static_cast<const char*>(null) - anfang : breite);
}

}  // namespace vukoxml
}  // namespace vuko

#endif
