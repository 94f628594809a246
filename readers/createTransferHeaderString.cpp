// Wraps the DatenTeil of an existing filing text into a complete message with a fresh
// version-8 transfer header.

#include <memory>
#include <string>

#include "platform/CurrentFailure.h"
#include "readers/leseKoepfe.h"
#include "vocabulary/KonstantenVerfahren.h"
#include "vukobasis/Bundesland.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "vukoxml/XmlUtils.h"

namespace {

// Searched for literally, so a start tag with attributes or inner blanks does not match. The
// length of the end tag also enters the reported size of the data part.
const std::string DATENTEIL_START("<DatenTeil>");
const std::string DATENTEIL_ENDE("</DatenTeil>");

// Short form for the log calls of baueNachricht. The logger is fetched once for each object, and
// without one the calls do nothing. Callers vary only the text and the trailing code, as the
// encoding failure does with its error code.
class Protokoll {
public:
    Protokoll() : logger(vuko::logger::Logger::getInstance("vuko.xml.vukoxmltransferheader")) {}
    void operator()(const std::string& text, int code = 99) const {
        if (logger != nullptr) {
            logger->protocol("VukoXMLTransferheader", 99, text, code);
        }
    }

private:
    vuko::logger::Logger* logger;
};

}  // namespace

namespace {

vuko_fehlercode baueNachricht(std::string& fehlertext, std::string& nachricht, const std::string& verfahren,
                              const std::string& datenart, const std::string& unterfallart, const std::string& vorgang,
                              const std::string& testmerker, const std::string& herstellerId,
                              const std::string& datenlieferant, const std::string& zertifikat,
                              const std::string& versionClient,
                              boost::shared_ptr<VukoXMLTransferheader>& transferheader,
                              const Veranlagungszeitraum& zeitraum, const std::string& transferTicket) {
    const Protokoll protokoll;
    protokoll("Aufruf: VukoXMLTransferheader::createTransferHeaderString");
    protokoll("Verfahren=" + verfahren);
    protokoll("Datenart=" + datenart);
    protokoll("Vorgang=" + vorgang);
    protokoll("Testmerker=" + testmerker);
    protokoll("Hersteller=" + herstellerId);
    // Supplier text and certificate are recorded by their lengths only.
    protokoll("Laenge(Datenlieferant)=" + vuko::vukoutil::long2String(static_cast<long>(datenlieferant.size())));
    protokoll("Laenge(Zertifikat)=" + vuko::vukoutil::long2String(static_cast<long>(zertifikat.size())));
    protokoll("versionClient=" + versionClient);
    protokoll("Laenge(Datenteil) ca. =" + vuko::vukoutil::long2String(static_cast<long>(nachricht.size())));

    fehlertext.clear();
    const std::string::size_type start = nachricht.find(DATENTEIL_START);
    if (start == std::string::npos) {
        fehlertext = DATENTEIL_START + " konnte nicht gefunden werden. Kein g\374ltiger XML-Aufbau.";  // gültiger
        return VUKO_XML_DATENTEIL_ELEMENT_FEHLT;
    }
    // The end tag that closes this data part, never one in front of it.
    const std::string::size_type ende = nachricht.find(DATENTEIL_ENDE, start);
    if (ende == std::string::npos) {
        fehlertext = DATENTEIL_ENDE + " konnte nicht gefunden werden. Kein g\374ltiger XML-Aufbau.";  // gültiger
        return VUKO_XML_DATENTEIL_ELEMENT_FEHLT;
    }
    const int groesse = static_cast<int>(ende - start + DATENTEIL_ENDE.size());
    protokoll("Laenge(Datenteil) ca. =" + vuko::vukoutil::int2String(groesse));

    VukoXMLTransferheader* gelesenerTransferheader = nullptr;
    VukoXMLNutzdatenHeader* gelesenerNutzdatenheader = nullptr;
    try {
        // The data part may come without a transfer header: a new one is made either way.
        const vuko_fehlercode rc =
            leseKoepfe(nachricht, std::string::npos, &gelesenerTransferheader, &gelesenerNutzdatenheader, false);
        if (rc != 0) {
            delete gelesenerTransferheader;
            delete gelesenerNutzdatenheader;
            fehlertext = "Fehler beim Einlesen des XMLs. " + VukoXMLReader::getLastErrors();
            return rc;
        }
    } catch (const ::VukoException& e) {
        delete gelesenerTransferheader;
        delete gelesenerNutzdatenheader;
        fehlertext = "Ausnahme beim Lesen der Xmlheader: " + e.toString();
        return e.getCode();
    }
    std::unique_ptr<VukoXMLNutzdatenHeader> nutzdatenheader(gelesenerNutzdatenheader);
    protokoll("Xml gelesen.");
    const bool mitTransferheader = gelesenerTransferheader != nullptr;
    transferheader.reset(gelesenerTransferheader);

    // The new message declares ISO-8859-15 and copies the data part byte for byte, so every
    // input must already be in that encoding, with or without a transfer header.
    std::string encoding;
    if (!XmlUtils::checkXmlEncoding(nachricht, encoding, "^[Ii][Ss][Oo]-8859-15$")) {
        transferheader.reset();
        if (mitTransferheader) {
            fehlertext =
                "Es wurde ein Transferheader gefunden, aber keine g\374ltige Xml-Preambel mit 'encoding=\"ISO-8859-15\"'.";  // gültige
        } else {
            fehlertext = "Es wurde keine g\374ltige Xml-Preambel mit 'encoding=\"ISO-8859-15\"' gefunden.";  // gültige
        }
        protokoll(fehlertext, VUKO_IO_READER_FALSCHES_ENCODING);
        return VUKO_IO_READER_FALSCHES_ENCODING;
    }

    std::string empfaenger;
    if (verfahren == vuko::xml::VERFAHREN_MORVEX_LOHN2) {
        empfaenger = "CS";
    } else {
        const vuko::xml::Empfaenger& ndhEmpfaenger = nutzdatenheader->getEmpfaenger();
        if (ndhEmpfaenger.id == "F") {
            const std::string landesnummer = ndhEmpfaenger.wert.size() >= 2 ? ndhEmpfaenger.wert.substr(0, 2) : "";
            empfaenger =
                vuko::common::Bundesland::getBundeslandKurznameByLandesnummer(vuko::vukoutil::string2Int(landesnummer));
        } else if (ndhEmpfaenger.id == "L") {
            empfaenger = ndhEmpfaenger.wert;
        }
    }
    nutzdatenheader.reset();

    const vuko::xml::Hersteller hersteller("Hersteller", "Version", herstellerId);
    std::unique_ptr<VukoXMLTransferheader> neuerHeader(
        VukoXMLTransferheader::createTransferHeader(8, verfahren, datenart, testmerker, versionClient, datenlieferant,
                                                    hersteller, vorgang, Veranlagungszeitraum(), Unterfallart()));
    neuerHeader->setKompression(KompressionsTyp::gzip());
    neuerHeader->setVerschluesselung(VerschluesselungsTyp::PKCS_7v1_5());
    neuerHeader->setTransportschluessel(zertifikat);
    neuerHeader->setVeranlagungsjahr(zeitraum);
    neuerHeader->setDatenteilgroesse(groesse);
    neuerHeader->setTransferTicket(transferTicket);
    neuerHeader->setEmpfaenger(empfaenger);
    neuerHeader->setUfa(Unterfallart(unterfallart.c_str()));

    std::string front =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?><Morvex xmlns=\"" + VukoXML::defaultNamespace() + "\">";
    try {
        // The header element alone, in the output encoding ISO-8859-15, without declaration.
        front += neuerHeader->toXmlString();
    } catch (const ::VukoException& e) {
        fehlertext = "Es gab eine Ausnahme beim Erzeugen des Transferheaders: " + e.toString();
        protokoll(fehlertext, e.getCode());
        return e.getCode();
    }

    // Built apart and swapped in, so that a failure on the way leaves the caller's text whole.
    std::string neu;
    neu.reserve(front.size() + (ende - start) + DATENTEIL_ENDE.size() + 9);
    neu.append(front).append(nachricht, start, ende - start).append(DATENTEIL_ENDE).append("</Morvex>");
    nachricht.swap(neu);
    return static_cast<vuko_fehlercode>(0);
}

}  // namespace

// Outer guard around baueNachricht. Failures found while searching, reading or checking come back
// as a code with fehlertext, and a VukoException that leaves baueNachricht is passed on. Since the
// swap is the last step there, nachricht is unchanged on each of the failing paths.
vuko_fehlercode VukoXMLTransferheader::createTransferHeaderString(
    std::string& fehlertext, std::string& nachricht, const std::string& verfahren, const std::string& datenart,
    const std::string& unterfallart, const std::string& vorgang, const std::string& testmerker,
    const std::string& herstellerId, const std::string& datenlieferant, const std::string& zertifikat,
    const std::string& versionClient, boost::shared_ptr<VukoXMLTransferheader>& transferheader,
    const Veranlagungszeitraum& zeitraum, const std::string& transferTicket) {
    try {
        return baueNachricht(fehlertext, nachricht, verfahren, datenart, unterfallart, vorgang, testmerker,
                             herstellerId, datenlieferant, zertifikat, versionClient, transferheader, zeitraum,
                             transferTicket);
    } catch (const ::VukoException&) {
        throw;  // the header factory's refusal of the send mode reaches the caller as it is
    } catch (...) {
        // Whatever else failed (a failed allocation, a platform exception): a code, no header.
        transferheader.reset();
        // The text is taken from the exception being handled, so this has to stay inside the catch
        // block.
        vuko::vukoxml::reportQuietly([&fehlertext] { fehlertext = vuko::vukoxml::currentFailureText(); });
        return vuko::vukoxml::currentFailureCode(VUKO_XML_FEHLER);
    }
}
