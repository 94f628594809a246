#include "vukoxml/XercesClient.h"

#include <xercesc/util/PlatformUtils.hpp>

#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"

namespace vuko {
namespace vukoxml {
namespace xerces {

namespace {

std::uint32_t activeClients = 0;
bool initialisedByClients = false;

vuko::logger::Logger* clientLogger() {
    static vuko::logger::Logger* const logger = vuko::logger::Logger::getInstance("vuko.vukoxml.XercesClient");
    return logger;
}

void logActiveClients() {
    vuko::logger::Logger* logger = clientLogger();
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug("XercesClients active=" + vuko::vukoutil::long2String(static_cast<long>(activeClients)));
    }
}

}  // namespace

XercesClient::XercesClient() : clientId(0) { registerClient(); }

XercesClient::XercesClient(const XercesClient& /*other*/) : clientId(0) { registerClient(); }

XercesClient& XercesClient::operator=(const XercesClient& /*other*/) { return *this; }

XercesClient::~XercesClient() {
    --activeClients;
    logActiveClients();
    if (initialisedByClients && activeClients == 0) {
        xercesc::XMLPlatformUtils::Terminate();
        initialisedByClients = false;
    }
}

void XercesClient::registerClient() {
    // The count is raised before Initialize: should Initialize throw, this client is never
    // destroyed and the count stays one too high, so the clients never terminate the platform
    // (a small leak, no early shutdown). The flag stays false and the next client retries.
    clientId = ++activeClients;
    logActiveClients();
    if (!initialisedByClients) {
        xercesc::XMLPlatformUtils::Initialize("de_DE.ISO-8859-15", nullptr, nullptr,
                                              xercesc::XMLPlatformUtils::fgMemoryManager);
        initialisedByClients = true;
    }
}

std::uint32_t XercesClient::getClientId() const { return clientId; }

std::uint32_t XercesClient::getActiveClientCount() { return activeClients; }

bool XercesClient::isInitalisiert() { return initialisedByClients; }

}  // namespace xerces
}  // namespace vukoxml
}  // namespace vuko
