#include "envelope/VukoXMLTransferheaderImpl.h"

#include <set>

#include <xercesc/dom/DOM.hpp>

#include "platform/XmlZeichen.h"
#include "vukobasis/SharedLibVersionInfo.h"
#include "vukoutil/Logger.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/FallArt.h"
#include "vukoxml/VukoException.h"

namespace {

const char* const HEADER_LOGGER = "vuko.xml.vukoxmltransferheader";
const char* const ZUSATZ_TRACE = "makeZusatz(vuko::vukoxml::DOMDocumentSPtr doc)";

// Message of a query that found no library or failed.
const std::string& keineBibliothekenGefunden() {
    // Used for an empty result and for a failed query alike, so both read the same to the caller.
    static const std::string text =
        "Bei der Suche nach Versionsinformationen wurden keine Vukobibliotheken oder Plugins gefunden.";
    return text;
}

// For the other case: libraries were found, but none of them has its flag set.
const char* const KEINE_VERSIONSINFORMATIONEN =
    "Bei den gefundenen Vukobibliotheken konnten keine Versionsinformationen ausgelesen werden.";

}  // namespace

// The address pointer gets an object here, and the methods below only put new objects in its
// place, so the getters dereference it without a null check.
VukoXMLTransferheaderImpl::VukoXMLTransferheaderImpl()
    : datenlieferantAdresse(new vuko::xml::Adresse()), datenteilgroesse(1) {}

VukoXMLTransferheaderImpl::~VukoXMLTransferheaderImpl() {}

const std::string& VukoXMLTransferheaderImpl::getXmlVorgang() const { return xmlVorgang; }

const std::string& VukoXMLTransferheaderImpl::getTransferTicket() const { return transferTicket; }

void VukoXMLTransferheaderImpl::setTransferTicket(const std::string& ticket) { transferTicket = ticket; }

const std::string& VukoXMLTransferheaderImpl::getEingangsdatum() const { return eingangsdatum; }

void VukoXMLTransferheaderImpl::setEingangsdatum(const std::string& datum) { eingangsdatum = datum; }

const std::string& VukoXMLTransferheaderImpl::getVerfahren() const { return verfahren; }

const std::string& VukoXMLTransferheaderImpl::getDatenart() const { return datenart; }

const std::string& VukoXMLTransferheaderImpl::getTestmerker() const { return testmerker; }

// The reference points into the held address and can become invalid once initVariables or
// tauscheDatenlieferantText replaces that address. The same holds for getDatenlieferantAdresse.
const std::string& VukoXMLTransferheaderImpl::getDatenlieferant() const {
    return datenlieferantAdresse->datenlieferant;
}

const vuko::xml::Adresse& VukoXMLTransferheaderImpl::getDatenlieferantAdresse() const { return *datenlieferantAdresse; }

// Exchanges the supplier text with the caller's string: text receives the old value and the
// address the new one. A second call with the same string undoes the first, which kopieStattQuelle
// uses to restore the source.
void VukoXMLTransferheaderImpl::tauscheDatenlieferantText(std::string& text) {
    // If another header holds the same address, this one first gets its own copy; otherwise the
    // swap would change the other header's supplier too.
    if (!datenlieferantAdresse.unique()) {
        datenlieferantAdresse.reset(new vuko::xml::Adresse(*datenlieferantAdresse));
    }
    datenlieferantAdresse->datenlieferant.swap(text);
}

// Returns a copy owned by the caller and, where possible, moves the supplier text into it, so a
// long text is not held twice. With "ABC" in the source, the swap leaves the source empty, the
// copy is made without the text, and the second swap gives "ABC" to the copy. After that path the
// source no longer has its supplier text, so it must not be written as a complete header.
VukoXMLTransferheader* VukoXMLTransferheaderImpl::kopieStattQuelle(VukoXMLTransferheader& quelle) {
    VukoXMLTransferheaderImpl* impl = dynamic_cast<VukoXMLTransferheaderImpl*>(&quelle);
    // An address another header shares is not changed: that one is copied as usual.
    if (impl == nullptr || !impl->datenlieferantAdresse.unique()) {
        return VukoXMLTransferheader::copyTransferHeader(&quelle);
    }
    // Must start empty: the swap puts this value into the source while it is being copied.
    std::string text;
    impl->tauscheDatenlieferantText(text);
    VukoXMLTransferheader* kopie = nullptr;
    try {
        kopie = VukoXMLTransferheader::copyTransferHeader(&quelle);
    } catch (...) {
        // The text now exists only in the local string and would be lost with it, so the source
        // gets it back before the exception goes on.
        impl->tauscheDatenlieferantText(text);
        throw;
    }
    VukoXMLTransferheaderImpl* ziel = dynamic_cast<VukoXMLTransferheaderImpl*>(kopie);
    if (ziel != nullptr) {
        ziel->tauscheDatenlieferantText(text);
        return kopie;
    }
    // A copy of another kind: the text goes back and the copy is made as usual.
    impl->tauscheDatenlieferantText(text);
    // This copy was made while the supplier text was taken out, so it is dropped in favour of a
    // second, complete one.
    delete kopie;
    return VukoXMLTransferheader::copyTransferHeader(&quelle);
}

const Veranlagungszeitraum& VukoXMLTransferheaderImpl::getVeranlagungsjahr() const { return veranlagungsjahr; }

void VukoXMLTransferheaderImpl::setVeranlagungsjahr(const Veranlagungszeitraum& zeitraum) {
    veranlagungsjahr = zeitraum;
}

const Unterfallart& VukoXMLTransferheaderImpl::getUfa() const { return ufa; }

void VukoXMLTransferheaderImpl::setUfa(const Unterfallart& unterfallart) {
    ufa.code = unterfallart.code;
    ufa.text = unterfallart.text;
}

int VukoXMLTransferheaderImpl::getDatenteilgroesse() const { return datenteilgroesse; }

void VukoXMLTransferheaderImpl::setDatenteilgroesse(int groesse) { datenteilgroesse = groesse; }

void VukoXMLTransferheaderImpl::setEmpfaenger(const std::string& empfaengerText) { empfaenger = empfaengerText; }

const std::string& VukoXMLTransferheaderImpl::getEmpfaenger() const { return empfaenger; }

const std::string& VukoXMLTransferheaderImpl::getVersionClient() const { return versionClient; }

const std::string& VukoXMLTransferheaderImpl::getHerstellerId() const { return hersteller.herstellerId; }

const vuko::xml::Hersteller& VukoXMLTransferheaderImpl::getHersteller() const { return hersteller; }

void VukoXMLTransferheaderImpl::setTransportschluessel(const std::string& schluessel) {
    transportschluessel = schluessel;
}

const std::string& VukoXMLTransferheaderImpl::getTransportschluessel() const { return transportschluessel; }

const std::string& VukoXMLTransferheaderImpl::getTaxonomieVersion() { return taxonomieVersion; }

void VukoXMLTransferheaderImpl::setTaxonomieVersion(const std::string& version) { taxonomieVersion = version; }

// What is stored is the result of checkXmlVorgang, which need not be the argument itself. Later
// comparisons, as in needsSigUser, work on that result.
void VukoXMLTransferheaderImpl::setXmlVorgang(const std::string& vorgang) { xmlVorgang = checkXmlVorgang(vorgang); }

void VukoXMLTransferheaderImpl::initVariables(const std::string& verfahrenText, const std::string& datenartText,
                                              const std::string& vorgang, const std::string& testmerkerText,
                                              const std::string& versionClientText, const std::string& datenlieferant,
                                              const vuko::xml::Hersteller& herstellerWert,
                                              const Veranlagungszeitraum& zeitraum, const Unterfallart& unterfallart) {
    verfahren = verfahrenText;
    datenart = datenartText;
    setXmlVorgang(vorgang);
    testmerker = testmerkerText;
    versionClient = versionClientText;
    boost::shared_ptr<vuko::xml::Adresse> adresse(new vuko::xml::Adresse());
    adresse->datenlieferant = datenlieferant;
    datenlieferantAdresse = adresse;
    hersteller.produktName = herstellerWert.produktName;
    hersteller.produktVersion = herstellerWert.produktVersion;
    hersteller.herstellerId = herstellerWert.herstellerId;
    veranlagungsjahr = zeitraum;
    ufa.code = unterfallart.code;
    ufa.text = unterfallart.text;
    taxonomieVersion.clear();
}

void VukoXMLTransferheaderImpl::initVariables(const std::string& verfahrenText, const std::string& datenartText,
                                              const std::string& vorgang, const std::string& testmerkerText,
                                              const std::string& versionClientText,
                                              const vuko::xml::Adresse& datenlieferant,
                                              const vuko::xml::Hersteller& herstellerWert,
                                              const Veranlagungszeitraum& zeitraum, const Unterfallart& unterfallart) {
    verfahren = verfahrenText;
    datenart = datenartText;
    setXmlVorgang(vorgang);
    testmerker = testmerkerText;
    versionClient = versionClientText;
    // The copy is made before the holder lets go: the argument may be the held address.
    boost::shared_ptr<vuko::xml::Adresse> adresse(new vuko::xml::Adresse(datenlieferant));
    datenlieferantAdresse = adresse;
    hersteller.produktName = herstellerWert.produktName;
    hersteller.produktVersion = herstellerWert.produktVersion;
    hersteller.herstellerId = herstellerWert.herstellerId;
    veranlagungsjahr = zeitraum;
    ufa.code = unterfallart.code;
    ufa.text = unterfallart.text;
}

void VukoXMLTransferheaderImpl::appendTestmerker(const std::string& testmerkerText, xercesc::DOMElement* parent,
                                                 xercesc::DOMDocument* doc) const {
    vuko::logger::Logger* headerLogger = vuko::logger::Logger::getInstance(HEADER_LOGGER);
    const std::string trace = "appendTestmerker(...) Testmerker: " + testmerkerText;
    if (headerLogger != nullptr && headerLogger->isDebugEnabled()) {
        headerLogger->traceEnter(trace);
    }
    // An empty or blank test marker is no test marker: the header schema refuses it as a
    // value and lets the element be left out.
    const bool leer = testmerkerText.find_first_not_of(" \t\r\n") == std::string::npos;
    if (testmerkerText != VukoXMLTransferheader::TESTMERKER_NICHT_GESETZT() && !leer) {
        if (headerLogger != nullptr && headerLogger->isDebugEnabled()) {
            headerLogger->debug("<Testmerker>" + testmerkerText + "</Testmerker> wird erzeugt.");
        }
        vuko::vukoxml::pruefeEinzeilig(getInputEncoding(), testmerkerText, "Element TransferHeader/Testmerker");
        parent->appendChild(vuko::vukoxml::mitOrt("Element TransferHeader/Testmerker",
                                                  [&] { return createElement("Testmerker", testmerkerText, doc); }));
    }
    if (headerLogger != nullptr && headerLogger->isDebugEnabled()) {
        headerLogger->traceLeave(trace);
    }
}

// True for the four AUTH forms and false for another Vorgang, SIG included. The match is on the
// exact text.
bool VukoXMLTransferheaderImpl::needsSigUser() const {
    const std::string& vorgang = getXmlVorgang();
    return vorgang == VukoXML::AUTH() || vorgang == VukoXML::AUTH_OFFLINE() ||
           vorgang == VukoXML::AUTH_OFFLINE_PART() || vorgang == VukoXML::AUTH_PART();
}

xercesc::DOMElement* VukoXMLTransferheaderImpl::makeZusatz(const Veranlagungszeitraum& zeitraum,
                                                           const std::string& datenartText,
                                                           xercesc::DOMDocument* doc) const {
    vuko::logger::Logger* headerLogger = vuko::logger::Logger::getInstance(HEADER_LOGGER);
    if (headerLogger != nullptr && headerLogger->isDebugEnabled()) {
        headerLogger->traceEnter(ZUSATZ_TRACE);
    }
    xercesc::DOMElement* erstellung = createElement("Erstellung", doc);
    xercesc::DOMElement* vuko = createElement("Vuko", doc);
    erstellung->appendChild(vuko);
    xercesc::DOMElement* version = createElement("Version", doc);
    if (headerLogger != nullptr && headerLogger->isDebugEnabled()) {
        headerLogger->debug("Versionsinformationen der Bibliotheken werden gesammelt.");
    }

    // A header without a case kind asks for the kind that belongs to the data kind.
    Unterfallart abfrageUfa(getUfa());
    if (abfrageUfa.text.empty() || abfrageUfa.text == "notset") {
        if (vuko::xml::FallArt::isValidXmldatenart(datenartText)) {
            abfrageUfa = Unterfallart(
                vuko::xml::FallArt::createFallArtFromXmlart(datenartText).getUnterfallartAsString().c_str());
        } else {
            abfrageUfa = Unterfallart(datenartText.c_str());
        }
    }

    std::set<SharedLibVersioninfoType> bibliotheken;
    try {
        Veranlagungszeitraum abfrageZeitraum(zeitraum);
        bibliotheken = getSharedLibVersionInfo(::vukobasis::vuko::data::VUKO_BINARY_LIST_MINDESTVERSION, &abfrageUfa,
                                               &abfrageZeitraum);
        if (headerLogger != nullptr) {
            headerLogger->protocol("vukoxml", 99, "Information f\374r Mindestversionspr\374fung wurden gesammelt.",
                                   0);  // für, Mindestversionsprüfung
        }
        if (bibliotheken.empty()) {
            throw ::VukoException(keineBibliothekenGefunden(), VUKO_XML_KEINE_VERSIONSINFO);
        }
    } catch (...) {
        throw ::VukoException(keineBibliothekenGefunden(), VUKO_XML_KEINE_VERSIONSINFO);
    }

    bool gefunden = false;
    for (const SharedLibVersioninfoType& bibliothek : bibliotheken) {
        if (bibliothek.flag) {
            version->appendChild(makeVersionsElement(bibliothek.libName, bibliothek.version, doc));
            gefunden = true;
        }
    }
    if (!gefunden) {
        throw ::VukoException(KEINE_VERSIONSINFORMATIONEN, VUKO_XML_KEINE_VERSIONSINFO);
    }

    vuko->appendChild(version);
    if (headerLogger != nullptr) {
        headerLogger->protocol("vukoxml", 99, "Information f\374r Mindestversionspr\374fung wurde erstellt.",
                               0);  // für, Mindestversionsprüfung
    }
    if (headerLogger != nullptr && headerLogger->isDebugEnabled()) {
        headerLogger->traceLeave(ZUSATZ_TRACE);
    }
    return erstellung;
}

xercesc::DOMElement* VukoXMLTransferheaderImpl::makeVersionsElement(const std::string& name, const std::string& version,
                                                                    xercesc::DOMDocument* doc) const {
    std::string versionText = version;
    if (versionText == "nicht vorhanden") {
        versionText.clear();
    }
    xercesc::DOMElement* lib = createElement("Lib", doc);
    vuko::vukoxml::mitOrt("Attribut name von Element Erstellung/Vuko/Version/Lib",
                          [&] { addAttributeToElement("name", name, lib, doc); });
    vuko::vukoxml::mitOrt("Attribut version von Element Erstellung/Vuko/Version/Lib (" + name + ")",
                          [&] { addAttributeToElement("version", versionText, lib, doc); });
    return lib;
}
