// Declaration encodings of arbitrary texts: detection, checking and conversion.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/XmlUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vuko_fuzz::resetProcessState();
    if (size == 0) return 0;
    static const char* const kodierungen[] = {"UTF-8", "ISO-8859-15", "ISO-8859-1", "UTF-16"};
    // The first byte picks the target and the assumed encoding; the rest is the text.
    const std::string ziel = kodierungen[data[0] & 0x03];
    const std::string angenommen = kodierungen[(data[0] >> 2) & 0x03];
    const std::string xml = vuko_fuzz::asString(data + 1, size - 1);
    try {
        XmlUtils::hasXmlEncoding(xml);
        std::string fehler;
        XmlUtils::checkXmlEncoding(xml, fehler, "^[Ii][Ss][Oo]-8859-15$");
        XmlUtils::checkXmlEncoding(xml, fehler, "^[Uu][Tt][Ff]-8$");
        XmlUtils::convertXmlEncoding(ziel, xml, angenommen);
    } catch (const std::exception&) {
    }
    vuko_fuzz::resetProcessState();
    return 0;
}
