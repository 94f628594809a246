#include "platform/XmlZeichen.h"

#include "vukoutil/vuko_fehlercode.h"

namespace vuko {
namespace vukoxml {

namespace {

bool istUngueltig(unsigned char zeichen) {
    return zeichen < 0x20 && zeichen != 0x09 && zeichen != 0x0A && zeichen != 0x0D;
}

std::string hex(unsigned char zeichen) {
    static const char ZIFFERN[] = "0123456789ABCDEF";
    return std::string("0x") + ZIFFERN[zeichen >> 4] + ZIFFERN[zeichen & 0x0F];
}

// The place as the message shows it: a name that holds such a byte itself shows "?" there.
std::string lesbar(std::string ort) {
    for (char& c : ort) {
        if (istUngueltig(static_cast<unsigned char>(c))) {
            c = '?';
        }
    }
    return ort;
}

}  // namespace

UngueltigesXmlZeichen::UngueltigesXmlZeichen(unsigned char zeichen, const std::string& ort)
    : ::VukoException("Ung\xFCltiges Zeichen " + hex(zeichen) + " in " + lesbar(ort) + " (in XML 1.0 nicht darstellbar)",  // Ungültiges
                      VUKO_XML_FEHLER) {}

UngueltigesXmlZeichen::~UngueltigesXmlZeichen() noexcept {}

std::size_t findeUngueltigesXmlZeichen(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (istUngueltig(static_cast<unsigned char>(text[i]))) {
            return i;
        }
    }
    return std::string::npos;
}

}  // namespace vukoxml
}  // namespace vuko
