#include "vukoutil/Einstellungen.h"

namespace vuko {
namespace vukoutil {

namespace {
std::string& configuredTestmerker() {
    static std::string* value = new std::string();
    return *value;
}
}  // namespace

Einstellungen::Einstellungen() = default;
Einstellungen::~Einstellungen() = default;

std::string Einstellungen::testTestmerker() const { return configuredTestmerker(); }

void Einstellungen::setTestmerker(const std::string& testmerker) { configuredTestmerker() = testmerker; }

}  // namespace vukoutil
}  // namespace vuko
