/*
 * Keeps three strings, a number and two ids, that are filled by a constructor, by initial or by
 * the single setters, and joins them into one marked text without checking or trimming a value.
 */
#include "vukoxml/XmlSteuerSchluessel.h"

namespace vuko {
namespace xml {

XmlSteuerSchluessel::XmlSteuerSchluessel() = default;

XmlSteuerSchluessel::XmlSteuerSchluessel(const std::string& steuerNr_) : steuerNr(steuerNr_) {}

XmlSteuerSchluessel::XmlSteuerSchluessel(const std::string& steuerNr_, const std::string& steuerId1_,
                                         const std::string& steuerId2_)
    : steuerNr(steuerNr_), steuerId1(steuerId1_), steuerId2(steuerId2_) {}

// With two arguments the first one is steuerId1, not steuerNr as in the other forms; steuerNr
// stays empty.
XmlSteuerSchluessel::XmlSteuerSchluessel(const std::string& steuerId1_, const std::string& steuerId2_)
    : steuerId1(steuerId1_), steuerId2(steuerId2_) {}

XmlSteuerSchluessel::XmlSteuerSchluessel(const XmlSteuerSchluessel& other)
    : steuerNr(other.steuerNr), steuerId1(other.steuerId1), steuerId2(other.steuerId2) {}

XmlSteuerSchluessel::~XmlSteuerSchluessel() = default;

std::string XmlSteuerSchluessel::toString() const {
    // A marker stays even when its part is empty: with only the number "12" set the text is
    // "#N#12#Id1##Id2#".
    return "#N#" + steuerNr + "#Id1#" + steuerId1 + "#Id2#" + steuerId2;
}

void XmlSteuerSchluessel::initial(const std::string& steuerNr_, const std::string& steuerId1_,
                                  const std::string& steuerId2_) {
    steuerNr = steuerNr_;
    steuerId1 = steuerId1_;
    steuerId2 = steuerId2_;
}

void XmlSteuerSchluessel::setSteuerNr(const std::string& value) { steuerNr = value; }
void XmlSteuerSchluessel::setSteuerId1(const std::string& value) { steuerId1 = value; }
void XmlSteuerSchluessel::setSteuerId2(const std::string& value) { steuerId2 = value; }

}  // namespace xml
}  // namespace vuko
