// The reading entry with schema checking on over arbitrary documents: every call answers
// with a code or a status; no exception escapes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/AdapterRun.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vuko_fuzz::resetProcessState();
    if (size == 0) return 0;
    const vuko::xml::input_type_t typ = static_cast<vuko::xml::input_type_t>(data[0] % 3);
    const std::string xml = vuko_fuzz::asString(data + 1, size - 1);
    vuko_fuzz::readThroughAdapter(typ, xml, true, true);
    vuko_fuzz::resetProcessState();
    return 0;
}
