#include "vukoxml/MorvexVorsatz.h"

#include "vukoutil/StringUtils.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/VukoException.h"

namespace {

// Made on first use and once.
const std::string& loggerKategorie() {
    static const std::string kategorie("vuko.xml.data.MorvexVorsatz");
    return kategorie;
}
const char* const GET_UNTERFALLART_TRACE = "std::string MorvexVorsatz::getUnterfallArt()";

}  // namespace

MorvexVorsatz::MorvexVorsatz()
    : vuko::xml::XmlVukoObject(false), logger(nullptr), fallArt(vuko::xml::FallArt::getNull()) {
    logger = vuko::logger::Logger::getInstance(loggerKategorie());
}

MorvexVorsatz::MorvexVorsatz(const vuko::xml::XmlSteuerSchluessel& schluessel, const std::string& jahrText)
    : vuko::xml::XmlVukoObject(false),
      logger(nullptr),
      fallArt(vuko::xml::FallArt::getNull()),
      jahr(jahrText),
      steuerSchluessel(schluessel) {
    logger = vuko::logger::Logger::getInstance(loggerKategorie());
    // An empty tax number leaves the recipient id empty. One of one to three characters makes
    // setEmpfaengerID throw, and the object is then not created.
    if (!steuerSchluessel.steuerNr.empty()) {
        setEmpfaengerID(steuerSchluessel.steuerNr);
    }
}

MorvexVorsatz::~MorvexVorsatz() {}

const std::string& MorvexVorsatz::quandrixVersion() {
    static const std::string version("VUkO: 2007.7.0.0");
    return version;
}

// Until a kind is set, fallArt is a copy of the null entry, whose names read "invalid".
std::string MorvexVorsatz::getVerfahren() const { return fallArt.getVerfahren(); }

std::string MorvexVorsatz::getDatenArt() const { return fallArt.getXmlDatenart(); }

std::string MorvexVorsatz::getUnterfallArt() const {
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceEnter(GET_UNTERFALLART_TRACE);
    }
    std::string text = fallArt.getUnterfallartAsString();
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceLeave(GET_UNTERFALLART_TRACE);
    }
    return text;
}

void MorvexVorsatz::setUnterfallArt(const std::string& ufa) {
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug("MorvexVorsatz::setUnterfallArt(" + ufa + ")");
    }
    // Throws for an unknown text before anything is assigned, so the previous kind stays. The
    // entry keeps the registry's spelling: "kapesta" is held as "KapEStA".
    const vuko::xml::FallArt eintrag(vuko::xml::FallArt::createFallArt(ufa));
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug("MorvexVorsatz::setUnterfallArt FallArt: " + eintrag.getFallartAsString());
    }
    setFallart(eintrag);
}

std::string MorvexVorsatz::getFallart() const { return fallArt.getFallartAsString(); }

// Takes over the given object without asking the registry, unlike setUnterfallArt.
void MorvexVorsatz::setFallart(const vuko::xml::FallArt& fallart) { fallArt = fallart; }

std::string MorvexVorsatz::getProgrammVersionEX() const { return programmVersionEX; }

void MorvexVorsatz::setProgrammVersionEX(const std::string& version) { programmVersionEX = version; }

// An empty name means not set and is replaced by the default on reading, so setting an empty text
// brings the default back. The version getter above has no such fallback and may return an empty
// text.
std::string MorvexVorsatz::getProgrammNameEX() const {
    if (programmNameEX.empty()) {
        return getDefaultProgrammNameEX();
    }
    return programmNameEX;
}

void MorvexVorsatz::setProgrammNameEX(const std::string& name) { programmNameEX = name; }

// Falls back to the built-in version text while none is set; the name getter below does the same
// with "UnknownQZ".
std::string MorvexVorsatz::getProgrammVersionQZ() const {
    if (programmVersionQZ.empty()) {
        return quandrixVersion();
    }
    return programmVersionQZ;
}

void MorvexVorsatz::setProgrammVersionQZ(const std::string& version) { programmVersionQZ = version; }

std::string MorvexVorsatz::getProgrammNameQZ() const {
    if (programmNameQZ.empty()) {
        return "UnknownQZ";
    }
    return programmNameQZ;
}

void MorvexVorsatz::setProgrammNameQZ(const std::string& name) { programmNameQZ = name; }

void MorvexVorsatz::setEmpfaengerID(const std::string& id) {
    if (id.length() < 4) {
        throw ::VukoException("Ung\374ltige EmpfaengerID: '" + id + "'", VUKO_XML_FEHLER);  // Ungültige
    }
    empfaengerID = id.substr(0, 4);
}

const std::string& MorvexVorsatz::getEmpfaengerID() const { return empfaengerID; }

void MorvexVorsatz::setJahr(const std::string& jahrText) { jahr = jahrText; }

std::string MorvexVorsatz::getJahr() const { return jahr; }

std::string MorvexVorsatz::getErstellDatum() const { return erstellDatum; }

void MorvexVorsatz::setErstellDatum(const std::string& datum) { erstellDatum = datum; }

std::string MorvexVorsatz::getNutzdatenTicket() const { return nutzdatenTicket; }

void MorvexVorsatz::setNutzdatenTicket(const std::string& ticket) { nutzdatenTicket = ticket; }

std::string MorvexVorsatz::getTransferticket() { return transferticket; }

void MorvexVorsatz::setTransferticket(const std::string& ticket) { transferticket = ticket; }
