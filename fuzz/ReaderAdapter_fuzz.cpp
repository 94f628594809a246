// The reading entry over arbitrary documents: header copy and one reading run.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz/AdapterRun.h"
#include "fuzz/FuzzSupport.h"
#include "vukoxml/VukoException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vuko_fuzz::resetProcessState();
    if (size == 0) return 0;
    // The first byte picks the input type and the schema check; the rest is the document.
    const uint8_t steuer = data[0];
    const vuko::xml::input_type_t typ = static_cast<vuko::xml::input_type_t>(steuer % 3);
    const std::string xml = vuko_fuzz::asString(data + 1, size - 1);
    vuko_fuzz::readThroughAdapter(typ, xml, (steuer & 0x04) != 0, false);
    vuko_fuzz::resetProcessState();
    return 0;
}
