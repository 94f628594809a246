#ifndef VUKOBASIS_MTID_H
#define VUKOBASIS_MTID_H

#include <deque>
#include <string>

#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace common {

// A transfer id: every construction makes a new one, 32 characters long.
class VUKOBASIS_EXPORT MTID {
public:
    MTID();
    explicit MTID(const std::string& text) : wert(text) {}

    const std::string& getStringValue() const { return wert; }

    // --- stand-in controls -----------------------------------------------------------------
    // Default values are "MT" followed by a 30-digit running number: MT000…0001, MT000…0002, …
    // Queued texts are handed out first, one per construction (any length, for odd values).
    static void setNaechsteWerte(const std::deque<std::string>& werte);
    // Clears the queue and restarts the running number at 1.
    static void resetStandIn();
    static long anzahlErzeugt();

private:
    std::string wert;
};

}  // namespace common
}  // namespace vuko

#endif
