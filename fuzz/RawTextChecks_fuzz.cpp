// The test-marker and case-kind checks on arbitrary raw texts: an answer, or the library's
// exception where the checks document one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "vukoxml/FormaleChecks.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/checkEstUnterfallArten.h"
#include "vukoxml/checkTestmerkerInternal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vuko_fuzz::resetProcessState();
    const std::string text = vuko_fuzz::asString(data, size);
    std::string msg;
    hasMatchingTestmerker(text, msg);
    // A case kind that names only a data kind leaves as the registry's exception, as documented.
    try {
        checkEstUnterfallArten(text, msg);
    } catch (const ::VukoException&) {
    }
    try {
        verfahrenMatchesUnterfallart(text, msg);
    } catch (const ::VukoException&) {
    }
    try {
        datenartMatchesUnterfallart(text, msg);
    } catch (const ::VukoException&) {
    }
    // The C form: the text up to its first NUL, and a message buffer of 64 bytes.
    const std::string zeichen(text.c_str());
    std::vector<char> puffer(64, 'x');
    puffer.back() = '\0';
    checkTestmerkerInternal(zeichen.c_str(), puffer.data());
    vuko::io::checks::FormaleChecks checks;
    std::string gefunden;
    checks.containsSteuerzeichen(text, gefunden);
    vuko_fuzz::resetProcessState();
    return 0;
}
