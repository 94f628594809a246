// The test-marker and case-kind checks on arbitrary raw texts: an answer, or the library's
// exception where the checks document one.

#include <algorithm>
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
    std::string erwartet;
    const bool gleich = hasMatchingTestmerker(zeichen, erwartet);
    vuko_fuzz::require(checkTestmerkerInternal(zeichen.c_str(), puffer.data()) == gleich,
                       "checkTestmerkerInternal: another verdict than hasMatchingTestmerker");
    // The message as far as the buffer's capacity less one (62 here) holds it; the places
    // from there on keep what they held.
    const std::size_t geschrieben = std::min<std::size_t>(erwartet.size(), puffer.size() - 2);
    vuko_fuzz::require(erwartet.compare(0, geschrieben, puffer.data(), geschrieben) == 0 &&
                           (geschrieben == puffer.size() - 2 || puffer[geschrieben] == '\0') &&
                           puffer[puffer.size() - 2] == 'x' && puffer.back() == '\0',
                       "checkTestmerkerInternal: another message than hasMatchingTestmerker");
    vuko::io::checks::FormaleChecks checks;
    std::string gefunden;
    checks.containsSteuerzeichen(text, gefunden);
    vuko_fuzz::resetProcessState();
    return 0;
}
