#include "vukoxml/VukoXMLNutzdatenHeader.h"

#include "envelope/VukoXMLNutzdatenHeaderV10.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/MorvexVorsatz.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/XmlUtils.h"

namespace {

// Product name and version that every header made from a case or a Vorsatz names.
const char* const PRODUKT_NAME = "VUkO";
const char* const PRODUKT_VERSION = "17, 4, 6, 64001";

// Refuses every version but "10" and "000010"; writes the creation debug line.
void pruefeVersion(const std::string& version) {
    if (version != "10" && version != "000010") {
        throw ::VukoException("Nicht unterst\374tzte Nutzdatenheader-Version: " + version,  // unterstützte
                              VUKO_XML_NUTZDATENHEADER_VERSION);
    }
    vuko::logger::Logger* logger = vuko::logger::Logger::getInstance("vukoxml");
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug("Create VukoXMLNutzdatenHeader Version 10");
    }
}

}  // namespace

VukoXMLNutzdatenHeader::VukoXMLNutzdatenHeader() : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()) {}

// Takes over just the input encoding; the root name is set anew, and the header's values are left
// to the derived class.
VukoXMLNutzdatenHeader::VukoXMLNutzdatenHeader(const VukoXMLNutzdatenHeader& source)
    : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()) {
    setInputEncoding(source.getInputEncoding());
}

VukoXMLNutzdatenHeader::~VukoXMLNutzdatenHeader() {}

VukoXMLNutzdatenHeader* VukoXMLNutzdatenHeader::createNutzdatenHeader(vuko::data::VUkOSteuerFallBase* fall,
                                                                      const std::string& ticket,
                                                                      const std::string& vorgang) {
    return createNutzdatenHeader("10", fall, ticket, vorgang);
}

VukoXMLNutzdatenHeader* VukoXMLNutzdatenHeader::createNutzdatenHeader(const std::string& version,
                                                                      vuko::data::VUkOSteuerFallBase* fall,
                                                                      const std::string& ticket,
                                                                      const std::string& vorgang) {
    // fall is used without a null test, so it must point to a case. It is read before the version
    // is tested, so its getters run even for a version that is then refused.
    const vuko::xml::Empfaenger empfaenger(vuko::vukoutil::long2String(fall->getFinanzamtsnummer()), "F");
    const vuko::xml::Hersteller hersteller(PRODUKT_NAME, PRODUKT_VERSION, fall->getHerstellerID());
    // The full factories take vorgang before ticket, the reverse of this one; both are strings, so
    // the compiler would accept a mix-up. The type that getDatenlieferant returns decides between
    // the string and the Adresse overload.
    return createNutzdatenHeader(version, vorgang, ticket, empfaenger, hersteller,
                                 XmlUtils::getDatenlieferant(fall->getHerstellerID()));
}

VukoXMLNutzdatenHeader* VukoXMLNutzdatenHeader::createNutzdatenHeader(const MorvexVorsatz& vorsatz,
                                                                      const std::string& ticket,
                                                                      const std::string& vorgang) {
    return createNutzdatenHeader("10", vorsatz, ticket, vorgang);
}

VukoXMLNutzdatenHeader* VukoXMLNutzdatenHeader::createNutzdatenHeader(const std::string& version,
                                                                      const MorvexVorsatz& vorsatz,
                                                                      const std::string& ticket,
                                                                      const std::string& vorgang) {
    // The recipient id is taken from the Vorsatz as it is, without the number conversion that a
    // case needs.
    const vuko::xml::Empfaenger empfaenger(vorsatz.getEmpfaengerID(), "F");
    const vuko::xml::Hersteller hersteller(PRODUKT_NAME, PRODUKT_VERSION, vorsatz.getHerstellerID());
    // The manufacturer id serves twice: inside hersteller and as the argument that yields the data
    // supplier.
    return createNutzdatenHeader(version, vorgang, ticket, empfaenger, hersteller,
                                 XmlUtils::getDatenlieferant(vorsatz.getHerstellerID()));
}

VukoXMLNutzdatenHeader* VukoXMLNutzdatenHeader::createNutzdatenHeader(const std::string& version,
                                                                      const std::string& vorgang,
                                                                      const std::string& ticket,
                                                                      const vuko::xml::Empfaenger& empfaenger,
                                                                      const vuko::xml::Hersteller& hersteller,
                                                                      const std::string& datenlieferant) {
    // Must come before the new: a refused version throws here, and no header has been allocated
    // yet.
    pruefeVersion(version);
    // version is passed on as given, so "000010" is not reduced to "10" here.
    return new VukoXMLNutzdatenHeaderV10(version, vorgang, ticket, empfaenger, hersteller, datenlieferant);
}

VukoXMLNutzdatenHeader* VukoXMLNutzdatenHeader::createNutzdatenHeader(const std::string& version,
                                                                      const std::string& vorgang,
                                                                      const std::string& ticket,
                                                                      const vuko::xml::Empfaenger& empfaenger,
                                                                      const vuko::xml::Hersteller& hersteller,
                                                                      const vuko::xml::Adresse& datenlieferant) {
    // Repeats the test because this overload, which takes an Adresse instead of a plain string,
    // does not go through the one above.
    pruefeVersion(version);
    return new VukoXMLNutzdatenHeaderV10(version, vorgang, ticket, empfaenger, hersteller, datenlieferant);
}
