/*
 * Decides whether a test marker means a real case, by a replaceable rule or, while none is set, by
 * the built-in one.
 */
#include "vukobasis/Echtfall.h"

#include "vukobasis/standin/Echtfall.h"
#include "vukoutil/StringUtils.h"

namespace vuko {

namespace {
std::function<bool(const std::string&, bool)>& regel() {
    static std::function<bool(const std::string&, bool)> r;
    return r;
}
}  // namespace

bool istEchtfall(const std::string& testmerker, bool flag) {
    if (regel()) return regel()(testmerker, flag);
    const std::string t = vuko::vukoutil::trim(testmerker, " ");
    // Blank or nine zeros count as real; flag has no influence here.
    return t.empty() || t == "000000000";
}

namespace standin {
void setEchtfallRegel(std::function<bool(const std::string&, bool)> r) { regel() = std::move(r); }
}  // namespace standin

}  // namespace vuko
