/*
 * Builds complete XML documents from exchangeable pieces, runs EstXmlReader over them and turns
 * the outcome into values a test can compare. A test passes its field list through dokument() or
 * felderDokument(), gives the text to lies() and then inspects the returned Gelesen together with
 * the list and the result object it supplied. To check the stored fields it fetches a case with
 * erklaerung() and flattens it with feldwerte().
 */
#ifndef VUKOXML_TESTS_READERS_EST_ESTXMLREADERTESTSUPPORT_H
#define VUKOXML_TESTS_READERS_EST_ESTXMLREADERTESTSUPPORT_H

#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/EstXmlReader.h"
#include "vukoxml/VukoXMLTransferheader.h"

namespace mds_test {

// A const at namespace scope has internal linkage, so each source file that includes this header
// gets its own copy and no definitions clash.
const std::string TH_ERKLAERUNG =
    "<TransferHeader version=\"8\"><Verfahren>MorvexErklaerung</Verfahren><DatenArt>ESt</DatenArt>"
    "<Vorgang>send-Auth</Vorgang><TransferTicket>TT</TransferTicket><Testmerker>700000004</Testmerker>"
    "<HerstellerID>74931</HerstellerID><DatenLieferant>DL</DatenLieferant></TransferHeader>";

const std::string NDH_STANDARD =
    "<NutzdatenHeader version=\"10\"><NutzdatenTicket>T1</NutzdatenTicket><Empfaenger id=\"F\">9198</Empfaenger>"
    "<Hersteller><ProduktName>PN</ProduktName><ProduktVersion>PV</ProduktVersion></Hersteller>"
    "<DatenLieferant>Lieferant</DatenLieferant></NutzdatenHeader>";

const std::string VORSATZ_STANDARD =
    "<Vorsatz unterfallart=\"10\" ordNrArt=\"S\" vorgang=\"01\"><StNr>9198011310010</StNr>"
    "<Zeitraum>2012</Zeitraum><Erstelldatum>20130102</Erstelldatum><Erstellzeit>101112</Erstellzeit>"
    "<AbsName>Name</AbsName><AbsStr>Strasse</AbsStr><AbsPlz>12345</AbsPlz><AbsOrt>Ort</AbsOrt></Vorsatz>";

// Read back by feldwerte(), this is the entry (0, "10", 1, 1, "100", "").
const std::string FELD_STANDARD = "<Feld nr=\"10\" index=\"1\" lfdNr=\"1\" wert=\"100\"/>";

// A filing document with an MDS declaration: the Vorsatz and the field list inside the
// declaration, then what follows the declaration inside Nutzdaten and after the block.
inline std::string dokument(const std::string& vorsatz, const std::string& felder,
                            const std::string& nachErklaerung = "", const std::string& nachBlock = "",
                            const std::string& transferheader = TH_ERKLAERUNG,
                            const std::string& nutzdatenheader = NDH_STANDARD) {
    // The declared encoding must match the bytes in the tests: "\374" is one character in
    // ISO-8859-15 but would be malformed in a UTF-8 document.
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><Morvex xmlns=\"urn:morvex:filing\">" + transferheader +
           "<DatenTeil><Nutzdatenblock>" + nutzdatenheader + "<Nutzdaten><Jahressteuererklaerung version=\"1\">" +
           vorsatz + felder + "</Jahressteuererklaerung>" + nachErklaerung + "</Nutzdaten></Nutzdatenblock>" +
           nachBlock + "</DatenTeil></Morvex>";
}

inline std::string felderDokument(const std::string& felder) { return dokument(VORSATZ_STANDARD, felder); }

// Owns the transfer header, so a test need not free it; the unique_ptr also makes the struct
// movable but not copyable.
struct Gelesen {
    vuko_fehlercode rc;
    std::unique_ptr<VukoXMLTransferheader> th;
    std::string verfahren;
    std::string datenart;
};

inline Gelesen lies(const std::string& xml, vuko::data::SteuerfallListe& liste, PruefErgebnis& pe) {
    // A non-null start value that points to no object: the reader has to overwrite it on every
    // path, with a header or with null, because the unique_ptr below deletes whatever is left in
    // it.
    VukoXMLTransferheader* th = reinterpret_cast<VukoXMLTransferheader*>(0x1);
    Gelesen g;
    // Both strings start with a marker, so a test can tell an output the reader left alone from
    // one it emptied.
    g.verfahren = "vorher";
    g.datenart = "vorher";
    g.rc = vuko::xml::EstXmlReader::readFromString(xml, liste, &th, g.verfahren, g.datenart, pe);
    g.th.reset(th);
    return g;
}

// (Untersachbereich, name, index, lfdNr, value, alias) of every stored field.
typedef std::tuple<int, std::string, int, int, std::string, std::string> Feldwert;

// The key members are named differently from the XML attributes: index holds the Usb group, mzi
// the attribute index, and vordruckIndex the attribute lfdNr. Mixing them up would still compile,
// as all three go into int positions.
inline std::set<Feldwert> feldwerte(const vuko::data::VUkOSteuerFallBase& fall) {
    std::set<Feldwert> werte;
    for (const auto& w : vuko::standin::feldWerte(fall)) {
        werte.insert(Feldwert(w.schluessel.index, w.schluessel.name, w.schluessel.mzi, w.schluessel.vordruckIndex,
                              w.wert, w.alias));
    }
    return werte;
}

// Does no range check, so assert the list size first. The result is null when the case at that
// position is of another type.
inline vuko::data::VUkOErklSteuerFall* erklaerung(vuko::data::SteuerfallListe& liste, std::size_t i) {
    auto it = liste.begin() + static_cast<long>(i);
    return dynamic_cast<vuko::data::VUkOErklSteuerFall*>(*it);
}

}  // namespace mds_test

#endif
