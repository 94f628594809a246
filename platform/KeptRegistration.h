#ifndef VUKOXML_PLATFORM_KEPTREGISTRATION_H
#define VUKOXML_PLATFORM_KEPTREGISTRATION_H

namespace vuko {
namespace vukoxml {
namespace xerces {

// A platform registration held by an object kept idle for later use (the parser the reading
// entry keeps between documents). It never holds the platform up alone: when a client goes
// and only the kept registration is left, `release` is called once and must let the kept
// object go, so the platform ends as it would have without it. Null gives the mark up.
// Count and hook are process-wide and unlocked, as the client count is.
void markKeptRegistration(void (*release)() noexcept);

}  // namespace xerces
}  // namespace vukoxml
}  // namespace vuko

#endif
