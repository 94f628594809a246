/*
 * Holds one process-wide string that the setter replaces and settings objects read at call time,
 * so a change also reaches objects that already exist.
 */
#include "vukoutil/Einstellungen.h"
#include "vukoutil/standin/Einstellungen.h"

namespace vuko {
namespace vukoutil {

namespace {
std::string& configuredTestmerker() {
    // Never deleted, so static destructors can still read it.
    static std::string* value = new std::string();
    return *value;
}
}  // namespace

Einstellungen::Einstellungen() = default;
Einstellungen::~Einstellungen() = default;

std::string Einstellungen::testTestmerker() const { return configuredTestmerker(); }

}  // namespace vukoutil

namespace standin {

void setEinstellungenTestmerker(const std::string& testmerker) { vuko::vukoutil::configuredTestmerker() = testmerker; }

}  // namespace standin
}  // namespace vuko
