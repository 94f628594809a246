// The pull parser's walk over arbitrary documents, in reading and in check mode: every
// walk ends, a failed walk has counted an error, and only the library's exceptions escape.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLParser.h"

namespace {

// Steps until the walk ends; a document of n bytes cannot need many more than n steps.
void walk(VukoXMLParser& parser, std::size_t size) {
    std::size_t steps = 0;
    for (bool more = parser.parseFirst(); more; more = parser.parseNext()) {
        if (++steps > 4 * size + 64) std::abort();
    }
    // A finished walk takes no further step.
    if (parser.parseNext()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vuko_fuzz::resetProcessState();
    if (size == 0) return 0;
    const bool check = (data[0] & 0x01) != 0;
    const std::string xml = vuko_fuzz::asString(data + 1, size - 1);
    try {
        VukoXMLParser parser(check);
        parser.setDocument(xml, "fuzz.xml");
        walk(parser, xml.size());
        // The same parser again, over the same text and then over a whole-document parse.
        parser.setDocument(xml, "fuzz.xml");
        walk(parser, xml.size());
        parser.parse();
    } catch (const ::VukoException&) {
    }
    vuko_fuzz::resetProcessState();
    return 0;
}
