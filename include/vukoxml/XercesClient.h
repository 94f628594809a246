#ifndef VUKOXML_XERCESCLIENT_H
#define VUKOXML_XERCESCLIENT_H

#include <cstdint>

#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace vukoxml {
namespace xerces {

// One registered user of the Xerces platform. The first client alive initialises the
// platform, the last one to go terminates it (when the clients had initialised it).
// Count and flag are process-wide and unlocked: callers serialise their calls.
class VUKOXML_EXPORT XercesClient {
public:
    XercesClient();
    // A copy is a registration of its own (counted by its own constructor and destructor),
    // never a member-wise copy that would be unregistered twice.
    XercesClient(const XercesClient& other);
    // Assignment keeps this client's own registration and id.
    XercesClient& operator=(const XercesClient& other);
    virtual ~XercesClient();

    // The active-client count right after this client registered.
    std::uint32_t getClientId() const;

    static std::uint32_t getActiveClientCount();
    // True while an initialisation made by the clients is in force.
    static bool isInitalisiert();

private:
    void registerClient();

    std::uint32_t clientId;
};

}  // namespace xerces
}  // namespace vukoxml
}  // namespace vuko

#endif
