/*
 * A case of type STEUERFALL_ERKLAERUNG that adds seven texts and one integer to the base class.
 * The getters and setters follow one pattern: they pass a name to aufruf in the base class, which
 * logs it and runs the hook, and then read or assign the field. The values are neither checked nor
 * linked with one another, so the order of setting them does not matter.
 */
#include "vukobasis/VUkOErklSteuerFall.h"

namespace vuko {
namespace data {

// getIntAttribut gives this 0 until a value is set.
VUkOErklSteuerFall::VUkOErklSteuerFall() : VUkOSteuerFallBase(STEUERFALL_ERKLAERUNG), intAttribut(0) {}

VUkOErklSteuerFall::VUkOErklSteuerFall(const SteuerFallId& id)
    : VUkOSteuerFallBase(STEUERFALL_ERKLAERUNG, id), intAttribut(0) {}

VUkOErklSteuerFall::~VUkOErklSteuerFall() {}

std::string VUkOErklSteuerFall::getOrdNrArt() const {
    // This text is what later stands in the call log, so changing it changes what a reader of the
    // log finds.
    aufruf("getOrdNrArt");
    return ordNrArt;
}
void VUkOErklSteuerFall::setOrdNrArt(const std::string& v) {
    // The hook runs before the assignment, so it still finds the old value, and an exception
    // thrown from it leaves the field unchanged.
    aufruf("setOrdNrArt");
    ordNrArt = v;
}
std::string VUkOErklSteuerFall::getTeleNummer() const {
    aufruf("getTeleNummer");
    return teleNummer;
}
void VUkOErklSteuerFall::setTeleNummer(const std::string& v) {
    aufruf("setTeleNummer");
    teleNummer = v;
}
std::string VUkOErklSteuerFall::getProgrammVersion() const {
    aufruf("getProgrammVersion");
    return programmVersion;
}
void VUkOErklSteuerFall::setProgrammVersion(const std::string& v) {
    aufruf("setProgrammVersion");
    programmVersion = v;
}
std::string VUkOErklSteuerFall::getRueckuebermittlungBescheid() const {
    aufruf("getRueckuebermittlungBescheid");
    return rueckBescheid;
}
void VUkOErklSteuerFall::setRueckuebermittlungBescheid(const std::string& v) {
    aufruf("setRueckuebermittlungBescheid");
    rueckBescheid = v;
}
std::string VUkOErklSteuerFall::getRueckuebermittlungArt() const {
    aufruf("getRueckuebermittlungArt");
    return rueckArt;
}
void VUkOErklSteuerFall::setRueckuebermittlungArt(const std::string& v) {
    aufruf("setRueckuebermittlungArt");
    rueckArt = v;
}
std::string VUkOErklSteuerFall::getRueckuebermittlungAdresse() const {
    aufruf("getRueckuebermittlungAdresse");
    return rueckAdresse;
}
void VUkOErklSteuerFall::setRueckuebermittlungAdresse(const std::string& v) {
    aufruf("setRueckuebermittlungAdresse");
    rueckAdresse = v;
}
std::string VUkOErklSteuerFall::getRueckuebermittlungSchluessel() const {
    aufruf("getRueckuebermittlungSchluessel");
    return rueckSchluessel;
}
void VUkOErklSteuerFall::setRueckuebermittlungSchluessel(const std::string& v) {
    aufruf("setRueckuebermittlungSchluessel");
    rueckSchluessel = v;
}
int VUkOErklSteuerFall::getIntAttribut() const {
    aufruf("getIntAttribut");
    return intAttribut;
}
void VUkOErklSteuerFall::setIntAttribut(const int& v) {
    aufruf("setIntAttribut");
    intAttribut = v;
}

}  // namespace data
}  // namespace vuko
