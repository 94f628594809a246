#include "vukoxml/XercesClient.h"

#include <stdexcept>
#include <string>

#include <xercesc/util/PanicHandler.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "platform/KeptRegistration.h"
#include "platform/ReserveMemoryManager.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"

namespace vuko {
namespace vukoxml {
namespace xerces {

namespace {

std::uint32_t activeClients = 0;
bool initialisedByClients = false;
// Set when Initialize failed after Xerces had counted it: Xerces then neither starts again nor
// terminates safely, so every later client refuses instead of using a half-started platform.
bool startBroken = false;
// Lets the one kept registration go (markKeptRegistration); null while none is kept.
void (*releaseKept)() noexcept = nullptr;

const char* const START_BROKEN_TEXT =
    "Die XML-Plattform konnte nicht gestartet werden (Speicher erschoepft); sie ist in diesem Prozess nicht nutzbar.";

// Xerces' default panic handler prints and ends the process. This one throws, so that a
// failed start or a failed lock becomes the calling entry point's code.
class ThrowingPanicHandler : public xercesc::PanicHandler {
public:
    void panic(const xercesc::PanicHandler::PanicReasons reason) override {
        throw std::runtime_error(std::string("XML-Plattform: ") + xercesc::PanicHandler::getPanicReasonString(reason));
    }
};

ThrowingPanicHandler panicHandler;

vuko::logger::Logger* clientLogger() {
    static vuko::logger::Logger* const logger = vuko::logger::Logger::getInstance("vuko.vukoxml.XercesClient");
    return logger;
}

// Quiet under a failed allocation: it runs in the destructor and after the count changed.
void logActiveClients() noexcept {
    try {
        vuko::logger::Logger* logger = clientLogger();
        if (logger != nullptr && logger->isDebugEnabled()) {
            logger->debug("XercesClients active=" + vuko::vukoutil::long2String(static_cast<long>(activeClients)));
        }
    } catch (...) {
    }
}

}  // namespace

XercesClient::XercesClient() : clientId(0) { registerClient(); }

XercesClient::XercesClient(const XercesClient& /*other*/) : clientId(0) { registerClient(); }

XercesClient& XercesClient::operator=(const XercesClient& /*other*/) { return *this; }

XercesClient::~XercesClient() {
    --activeClients;
    logActiveClients();
    if (releaseKept != nullptr && activeClients == 1) {
        // Only the kept registration is left: it goes now, and with it the platform.
        void (*release)() noexcept = releaseKept;
        releaseKept = nullptr;
        release();
    }
    if (initialisedByClients && activeClients == 0) {
        xercesc::XMLPlatformUtils::Terminate();
        initialisedByClients = false;
    }
}

void XercesClient::registerClient() {
    if (!initialisedByClients) {
        if (startBroken) {
            throw std::runtime_error(START_BROKEN_TEXT);
        }
        // The manager is made before Initialize, so that its own failure leaves Xerces
        // untouched and the next client tries again. Its reserve carries the start over a
        // failed allocation.
        xercesc::MemoryManager* manager = vuko::vukoxml::parserMemoryManager();
        try {
            xercesc::XMLPlatformUtils::Initialize("de_DE.ISO-8859-15", nullptr, &panicHandler, manager);
        } catch (...) {
            startBroken = true;
            throw;
        }
        initialisedByClients = true;
    }
    clientId = ++activeClients;
    logActiveClients();
}

void markKeptRegistration(void (*release)() noexcept) { releaseKept = release; }

std::uint32_t XercesClient::getClientId() const { return clientId; }

std::uint32_t XercesClient::getActiveClientCount() { return activeClients; }

bool XercesClient::isInitalisiert() { return initialisedByClients; }

}  // namespace xerces
}  // namespace vukoxml
}  // namespace vuko
