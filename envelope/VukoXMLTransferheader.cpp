#include "vukoxml/VukoXMLTransferheader.h"

#include "envelope/VukoXMLTransferHeaderV8.h"
#include "envelope/VukoXMLTransferHeaderV8_0.h"
#include "vocabulary/KonstantenVersionClient.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/FallArt.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/XmlUtils.h"

namespace {

const char* const HEADER_LOGGER = "vuko.xml.vukoxmltransferheader";

// A missing logger counts as debug off, so after a true result the pointer can be used without a
// further null check.
bool debugAn(vuko::logger::Logger* logger) { return logger != nullptr && logger->isDebugEnabled(); }

::VukoException unbekannteVersion(int version) {
    // The exception is returned and not thrown; the callers write the throw themselves, which ends
    // their path without a return value.
    return ::VukoException("Unbekannte Versionsnummer: " + vuko::vukoutil::int2String(version), VUKO_XML_FEHLER);
}

// The supplier comes as a pointer because the address overload has no plain text to log; for null
// its line is left out.
void protokolliereWerte(vuko::logger::Logger* logger, const std::string& verfahren, const std::string& datenart,
                        const std::string& testmerker, const std::string& versionClient,
                        const std::string* datenlieferant, const std::string& xmlVorgang) {
    // Leaving early also avoids building the message strings below when debug is off.
    if (!debugAn(logger)) {
        return;
    }
    logger->debug("createTransferHeader Verfahren: " + verfahren);
    logger->debug("createTransferHeader Datenart: " + datenart);
    logger->debug("createTransferHeader Testmerker: " + testmerker);
    logger->debug("createTransferHeader VersionClient: " + versionClient);
    if (datenlieferant != nullptr) {
        logger->debug("createTransferHeader Datenlieferant: " + *datenlieferant);
    }
    logger->debug("createTransferHeader Vorgang: " + xmlVorgang);
}

// A header of the given version; the data supplier comes as text or as an address.
template <class Datenlieferant>
VukoXMLTransferheader* neuerHeader(int version, const std::string& verfahren, const std::string& datenart,
                                   const std::string& testmerker, const std::string& versionClient,
                                   const Datenlieferant& datenlieferant, const vuko::xml::Hersteller& hersteller,
                                   const std::string& xmlVorgang, const Veranlagungszeitraum& zeitraum,
                                   const Unterfallart& unterfallart) {
    if (version == 7) {
        return new VukoXMLTransferHeaderV8_0(verfahren, datenart, xmlVorgang, testmerker, versionClient, datenlieferant,
                                             hersteller, zeitraum, unterfallart);
    }
    if (version == 8) {
        return new VukoXMLTransferHeaderV8(verfahren, datenart, xmlVorgang, testmerker, versionClient, datenlieferant,
                                           hersteller, zeitraum, unterfallart);
    }
    throw unbekannteVersion(version);
}

}  // namespace

VukoXMLTransferheader::VukoXMLTransferheader() : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()) {}

VukoXMLTransferheader::VukoXMLTransferheader(const VukoXMLTransferheader& other) : VukoXML(other) {}

VukoXMLTransferheader::~VukoXMLTransferheader() {}

// Short form that takes the period and the data kind from this header and passes them to the
// overload doing the work.
xercesc::DOMElement* VukoXMLTransferheader::makeZusatz(xercesc::DOMDocument* doc) const {
    return makeZusatz(getVeranlagungsjahr(), getDatenart(), doc);
}

// A marker that stands for "no Testmerker". appendTestmerker compares with it and then leaves the
// element out, whereas an empty text does not match and still gets an element. As a local static
// it is built on first use and the returned reference stays valid.
const std::string& VukoXMLTransferheader::TESTMERKER_NICHT_GESETZT() {
    static const std::string marker("###TESTMERKER_NICHT_GESETZT###");
    return marker;
}

// Without a version the header is made as version 8.
VukoXMLTransferheader* VukoXMLTransferheader::createTransferHeader(vuko::data::VUkOSteuerFallBase* steuerfall,
                                                                   const std::string& p_xmlVorgang) {
    return createTransferHeader(8, steuerfall, p_xmlVorgang);
}

VukoXMLTransferheader* VukoXMLTransferheader::createTransferHeader(int version,
                                                                   vuko::data::VUkOSteuerFallBase* steuerfall,
                                                                   const std::string& p_xmlVorgang) {
    vuko::logger::Logger* logger = vuko::logger::Logger::getInstance(HEADER_LOGGER);
    const Unterfallart fallUfa = steuerfall->getUnterfallart();
    if (debugAn(logger)) {
        logger->traceEnter(
            "VukoXMLTransferheader::createTransferHeader(\t\tint version,\t\tVUkOSteuerFallBase_ptr steuerfall,"
            "\t\tstd::string p_xmlVorgang)");
        logger->debug("Fallart wird erzeugt. ufa: " + fallUfa.text);
    }
    const vuko::xml::FallArt fallArt(vuko::xml::FallArt::createFallArt(fallUfa.text));
    const vuko::xml::Hersteller hersteller("", "", steuerfall->getHerstellerID());
    const std::string testmerker = steuerfall->getTestmerker();
    if (debugAn(logger)) {
        logger->debug("createTransferHeader(Steuerfall) Verfahren: " + fallArt.getVerfahren());
        logger->debug("createTransferHeader(Steuerfall) Datenart: " + fallArt.getXmlDatenart());
        logger->debug("createTransferHeader(Steuerfall) Testmerker: " + testmerker);
        logger->debug("createTransferHeader(Steuerfall) Vorgang: " + p_xmlVorgang);
        logger->debug("createTransferHeader");
    }
    return createTransferHeader(version, fallArt.getVerfahren(), fallArt.getXmlDatenart(), testmerker,
                                vuko::xml::VERSIONCLIENT_NICHT_ANGEGEBEN,
                                XmlUtils::getDatenlieferant(steuerfall->getHerstellerID()), hersteller, p_xmlVorgang,
                                steuerfall->steuerFallId.veranlagungszeitraum, steuerfall->steuerFallId.unterfallart);
}

VukoXMLTransferheader* VukoXMLTransferheader::createTransferHeader(
    const std::string& verfahren, const std::string& datenart, const std::string& testmerker,
    const std::string& versionClient, const std::string& datenlieferant, const vuko::xml::Hersteller& hersteller,
    const std::string& xmlVorgang, const Veranlagungszeitraum& zeitraum, const Unterfallart& unterfallart) {
    return createTransferHeader(8, verfahren, datenart, testmerker, versionClient, datenlieferant, hersteller,
                                xmlVorgang, zeitraum, unterfallart);
}

VukoXMLTransferheader* VukoXMLTransferheader::createTransferHeader(
    int version, const std::string& verfahren, const std::string& datenart, const std::string& testmerker,
    const std::string& versionClient, const std::string& datenlieferant, const vuko::xml::Hersteller& hersteller,
    const std::string& xmlVorgang, const Veranlagungszeitraum& zeitraum, const Unterfallart& unterfallart) {
    protokolliereWerte(vuko::logger::Logger::getInstance(HEADER_LOGGER), verfahren, datenart, testmerker, versionClient,
                       &datenlieferant, xmlVorgang);
    return neuerHeader(version, verfahren, datenart, testmerker, versionClient, datenlieferant, hersteller, xmlVorgang,
                       zeitraum, unterfallart);
}

VukoXMLTransferheader* VukoXMLTransferheader::createTransferHeader(
    const std::string& verfahren, const std::string& datenart, const std::string& testmerker,
    const std::string& versionClient, const vuko::xml::Adresse& datenlieferant, const vuko::xml::Hersteller& hersteller,
    const std::string& xmlVorgang, const Veranlagungszeitraum& zeitraum, const Unterfallart& unterfallart) {
    return createTransferHeader(8, verfahren, datenart, testmerker, versionClient, datenlieferant, hersteller,
                                xmlVorgang, zeitraum, unterfallart);
}

VukoXMLTransferheader* VukoXMLTransferheader::createTransferHeader(
    int version, const std::string& verfahren, const std::string& datenart, const std::string& testmerker,
    const std::string& versionClient, const vuko::xml::Adresse& datenlieferant, const vuko::xml::Hersteller& hersteller,
    const std::string& xmlVorgang, const Veranlagungszeitraum& zeitraum, const Unterfallart& unterfallart) {
    protokolliereWerte(vuko::logger::Logger::getInstance(HEADER_LOGGER), verfahren, datenart, testmerker, versionClient,
                       nullptr, xmlVorgang);
    return neuerHeader(version, verfahren, datenart, testmerker, versionClient, datenlieferant, hersteller, xmlVorgang,
                       zeitraum, unterfallart);
}

VukoXMLTransferheader* VukoXMLTransferheader::copyTransferHeader(VukoXMLTransferheader* source) {
    vuko::logger::Logger* logger = vuko::logger::Logger::getInstance(HEADER_LOGGER);
    const int version = source->getVersion();
    if (version == 8) {
        if (debugAn(logger)) {
            logger->debug("Copy VukoXMLTransferHeaderV8 Version 8");
        }
        if (const VukoXMLTransferHeaderV8* v8 = dynamic_cast<const VukoXMLTransferHeaderV8*>(source)) {
            return new VukoXMLTransferHeaderV8(*v8);
        }
    } else if (version == 7) {
        if (debugAn(logger)) {
            logger->debug("Copy VukoXMLTransferHeaderV8_0 Version 7");
        }
        if (const VukoXMLTransferHeaderV8_0* v7 = dynamic_cast<const VukoXMLTransferHeaderV8_0*>(source)) {
            return new VukoXMLTransferHeaderV8_0(*v7);
        }
    } else {
        throw unbekannteVersion(version);
    }
    throw ::VukoException(
        "Versionsnummer " + vuko::vukoutil::int2String(version) +
            " und Klassentyp von VukoXMLTransferheader-Parameter passen nicht. Cast nicht m\366glich. ",  // möglich
        VUKO_XML_FEHLER);
}

// Counterpart to the new in the create and copy functions. The destructor is virtual, so deleting
// through the base type works for both classes, and null is allowed.
void VukoXMLTransferheader::release(VukoXMLTransferheader* header) { delete header; }
