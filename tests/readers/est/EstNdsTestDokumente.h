/*
 * Builds complete filing documents out of string pieces and runs the reader's static entry on
 * them. erklaerung joins a Vorsatz and the forms, and dokument puts that payload behind both
 * headers. Lauf then holds what one reading returns: list, header, texts, findings and code. The
 * pieces insert their arguments unescaped, so tests can pass markup or broken text on purpose.
 */
#ifndef VUKOXML_TESTS_READERS_EST_ESTNDSTESTDOKUMENTE_H
#define VUKOXML_TESTS_READERS_EST_ESTNDSTESTDOKUMENTE_H

#include <string>

#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukoxml/EstNdsXmlReader.h"
#include "vukoxml/VukoXMLTransferheader.h"

// Building blocks of NDS filing documents for the income-tax reader tests.
namespace estnds_test {

// Other arguments produce a header that does not fit the payload: Verfahren "MorvexAnmeldung"
// leads to 610301104, DatenArt "KSt" to 610301006. The length of this text also moves the error
// column that one reader test expects.
inline std::string transferHeader(const std::string& verfahren = "MorvexErklaerung",
                                  const std::string& datenart = "ESt") {
    return "<TransferHeader version=\"8\"><Verfahren>" + verfahren + "</Verfahren><DatenArt>" + datenart +
           "</DatenArt><Vorgang>send-Auth</Vorgang><TransferTicket>2006031234567890123</TransferTicket>"
           "<Testmerker>700000004</Testmerker><SigUser><Sig/></SigUser><HerstellerID>74931</HerstellerID>"
           "<DatenLieferant>Powered by VUkO</DatenLieferant><Datei><Verschluesselung>PKCS#7v1.5</Verschluesselung>"
           "<Kompression>GZIP</Kompression><DatenGroesse>1</DatenGroesse><TransportSchluessel/><Erstellung><Vuko>"
           "<Version><Lib name=\"vukobasis\" version=\"1.0.0\"/></Version></Vuko></Erstellung></Datei></TransferHeader>";
}

inline std::string nutzdatenHeader() {
    return "<NutzdatenHeader version=\"10\"><NutzdatenTicket>2006031234567890123</NutzdatenTicket>"
           "<Empfaenger id=\"F\">9198</Empfaenger><Hersteller><ProduktName>VUkO</ProduktName>"
           "<ProduktVersion>17, 4, 6, 64001</ProduktVersion></Hersteller><DatenLieferant>Powered by VUkO"
           "</DatenLieferant></NutzdatenHeader>";
}

// Tests search this text for "20130102", "<ID>" and the StNr to swap or insert content, and
// compare a log text with the identity values. Change those literals in both places.
inline std::string vorsatz(const std::string& zeitraum = "2012", const std::string& unterfallart = "10") {
    return "<Vorsatz unterfallart=\"" + unterfallart +
           "\" ordNrArt=\"S\" vorgang=\"01\"><StNr>9198011310010</StNr><ID>12345678901</ID>"
           "<IDEhefrau>98765432109</IDEhefrau><Zeitraum>" +
           zeitraum +
           "</Zeitraum><Erstelldatum>20130102</Erstelldatum><Erstellzeit>101112</Erstellzeit>"
           "<AbsName>Name</AbsName><AbsStr>Strasse</AbsStr><AbsPlz>80331</AbsPlz><AbsOrt>Ort</AbsOrt>"
           "<Copyright>Copy</Copyright><TeleNummer>Tel</TeleNummer><Programmversion>PV</Programmversion></Vorsatz>";
}

// The parameters run body first, but the Vorsatz is written before the body. An empty body still
// makes a declaration that yields a case.
inline std::string erklaerung(const std::string& rumpf, const std::string& kopf = vorsatz()) {
    return "<Jahressteuererklaerung version=\"1\">" + kopf + rumpf + "</Jahressteuererklaerung>";
}

// A whole document: the transfer header, then the data part with the given payload.
inline std::string dokument(const std::string& nutzdaten, const std::string& th = transferHeader()) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?><Morvex xmlns=\"urn:morvex:filing\">" + th +
           "<DatenTeil><Nutzdatenblock>" + nutzdatenHeader() + "<Nutzdaten>" + nutzdaten +
           "</Nutzdaten></Nutzdatenblock></DatenTeil></Morvex>";
}

// One call of the static entry with everything it hands back.
struct Lauf {
    vuko::data::SteuerfallListe liste;
    // Filled through its address by lies and owned by this struct, which deletes it.
    VukoXMLTransferheader* header = nullptr;
    // Starts with a visible text, so a value written by the entry can be told from an untouched
    // one.
    std::string verfahren = "alt";
    std::string datenart = "alt";
    // Keeps pointing at the case in liste after a reading; as a later member it is destroyed
    // before liste.
    AufzeichnendesPruefErgebnis pe;
    int rc = -1;

    Lauf() = default;
    // A copy would delete the same header a second time.
    Lauf(const Lauf&) = delete;
    Lauf& operator=(const Lauf&) = delete;
    ~Lauf() { delete header; }

    int lies(const std::string& xml) {
        rc = vuko::xml::EstNdsXmlReader::readFromString(xml, liste, &header, verfahren, datenart, pe);
        return rc;
    }
    // Gives nullptr for an empty list, for several cases and for a case of another type. Tests do
    // not delete the result.
    vuko::data::VUkOErklSteuerFall* fall() {
        if (liste.size() != 1) return nullptr;
        return dynamic_cast<vuko::data::VUkOErklSteuerFall*>(*liste.begin());
    }
};

}  // namespace estnds_test

#endif
