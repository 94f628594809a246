/*
 * Answers version queries from process-wide state that tests can set. A call to
 * getSharedLibVersionInfo is recorded first, then the configured callback may throw, and what
 * remains is answered from the list set by the test or from a one-entry default.
 */
#include "vukobasis/SharedLibVersionInfo.h"
#include "vukobasis/standin/SharedLibVersionInfo.h"

#include <tuple>
#include "Aufzeichnung.h"

namespace {
struct VersionZustand {
    // Tells an empty list set on purpose from no list set: the first is returned as empty, the
    // second gives the default.
    bool gesetzt = false;
    std::set<SharedLibVersioninfoType> liste;
    std::function<void()> werfer;
    std::vector<vuko::standin::VersionInfoAnfrage> anfragen;
};
VersionZustand& zustand() {
    static VersionZustand z;
    return z;
}
std::set<SharedLibVersioninfoType> standardListe() {
    std::set<SharedLibVersioninfoType> liste;
    liste.insert(SharedLibVersioninfoType{true, "1.0.0", "", "vukobasis", 1});
    return liste;
}
}  // namespace

// The set treats two entries as duplicates when all five compared fields match; nummer decides the
// order first.
bool SharedLibVersioninfoType::operator<(const SharedLibVersioninfoType& other) const {
    return std::tie(nummer, libName, version, text, flag) <
           std::tie(other.nummer, other.libName, other.version, other.text, other.flag);
}

std::set<SharedLibVersioninfoType> getSharedLibVersionInfo(::vukobasis::vuko::data::VukoBinaryListId listId,
                                                           Unterfallart* unterfallart,
                                                           Veranlagungszeitraum* veranlagungszeitraum) {
    VersionZustand& z = zustand();
    // A null pointer is recorded as false plus a default-constructed value, so the record holds no
    // pointer of the caller's.
    vuko::standin::aufzeichnen(
        z.anfragen, vuko::standin::VersionInfoAnfrage{
                        static_cast<int>(listId), unterfallart != nullptr,
                        unterfallart != nullptr ? *unterfallart : Unterfallart(), veranlagungszeitraum != nullptr,
                        veranlagungszeitraum != nullptr ? *veranlagungszeitraum : Veranlagungszeitraum()});
    if (z.werfer) z.werfer();
    return z.gesetzt ? z.liste : standardListe();
}

namespace vuko {
namespace standin {
void setVersionInfo(const std::set<SharedLibVersioninfoType>& liste) {
    zustand().gesetzt = true;
    zustand().liste = liste;
}
void setVersionInfoWerfer(std::function<void()> werfer) { zustand().werfer = std::move(werfer); }
const std::vector<VersionInfoAnfrage>& versionInfoAnfragen() { return zustand().anfragen; }
void resetVersionInfo() { zustand() = VersionZustand(); }
}  // namespace standin
}  // namespace vuko
