/*
 * Hands out one shared service object, or null while the switch is on, and counts the requests.
 */
#include "vukobasis/VUkOMasterDatenService.h"
#include "vukobasis/standin/VUkOMasterDatenService.h"

namespace vuko {

namespace {
bool& nullSchalter() {
    static bool ja = false;
    return ja;
}
long& anfragen() {
    static long n = 0;
    return n;
}
}  // namespace

namespace service {

VUkOMasterDatenService::~VUkOMasterDatenService() {}

VUkOMasterDatenService* getMasterDatenService() {
    // Counted before the switch is looked at, so a request answered with null counts too.
    ++anfragen();
    static VUkOMasterDatenService dienst;
    return nullSchalter() ? nullptr : &dienst;
}

}  // namespace service

namespace standin {
void setMasterDatenServiceNull(bool ja) { nullSchalter() = ja; }
long anzahlMasterDatenAnfragen() { return anfragen(); }
}  // namespace standin

}  // namespace vuko
