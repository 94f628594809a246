#include "writers/VukoXMLAnmst.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOMElement.hpp>

#include "vukoxml/XercesClient.h"
#include "tests/writers/AnmstTestHilfen.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/standin/Logger.h"
#include "vukoutil/standin/VukoDate.h"
#include "vukoxml/KompressionsTyp.h"
#include "vukoxml/VerschluesselungsTyp.h"
#include "vukoxml/VukoException.h"

using anmst_test::anzahl;
using anmst_test::inhalte;
using anmst_test::neuerFall;
using vuko::data::SteuerfallListe;
using vuko::data::anmst::VUkOAnmeldeSteuerFall;
using vuko::vukoxml::xerces::XercesClient;

namespace {

class VukoXMLAnmstTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
        // The creation date is derived from this moment: 12 August 2011 appears as 20110812 in the
        // debug lines. With a running clock, two serializations could differ.
        vuko::standin::setFixedNow(vuko::util::date::VukoDate(2011, 8, 12, 10, 0, 0));
    }
    void TearDown() override {
        vuko::standin::clearFixedNow();
        vuko::standin::resetAll();
    }

    // A list of advance returns with the tickets 1, 2, ... and distinct tax numbers.
    static void fuelle(SteuerfallListe& liste, int anzahlFaelle) {
        // Counting starts at 1, so ticket and last digit agree: the second case has ticket 2 and
        // tax number 9198011310012. From 10 cases on the number would grow to 14 digits.
        for (int i = 1; i <= anzahlFaelle; ++i) {
            auto fall = neuerFall("58", "201107", "YYYYZZ", 58, "919801131001" + std::to_string(i));
            fall->setNutzdatenTicketNr(i);
            // release gives up ownership, so the pointer in the list stays valid after this
            // iteration. With get the case would be deleted at the end of the loop body.
            liste.add(fall.release());
        }
    }
    // The position counts from 0, so position 1 is the case with ticket 2. For null or an entry of
    // another class the cast yields null, and callers dereference the result directly; use it only
    // for entries made by fuelle.
    static VUkOAnmeldeSteuerFall* fallAn(SteuerfallListe& liste, int stelle) {
        return dynamic_cast<VUkOAnmeldeSteuerFall*>(*(liste.begin() + stelle));
    }
};

// ---------------------------------------------------------------- construction refused

struct Abweisung {
    const char* name;
    // Wrapped in a function so that construction happens inside the loop, after the client count
    // has been taken and within the try block.
    std::function<void()> konstruiere;
    std::string meldung;
};

TEST_F(VukoXMLAnmstTest, AbgewieseneKonstruktionen) {
    SteuerfallListe leer("MorvexAnmeldung");
    SteuerfallListe mitNull("MorvexAnmeldung");
    fuelle(mitNull, 1);
    mitNull.add(nullptr);
    SteuerfallListe mitEinkommensteuer("MorvexAnmeldung");
    fuelle(mitEinkommensteuer, 1);
    mitEinkommensteuer.add(new vuko::data::VUkOErklSteuerFall());
    SteuerfallListe klasseUndArtWidersprechen("MorvexAnmeldung");
    {
        auto erklaerung = new vuko::data::VUkOErklSteuerFall();
        erklaerung->steuerfallTyp = vuko::data::STEUERFALL_ANMELDUNG;
        klasseUndArtWidersprechen.add(erklaerung);
    }
    SteuerfallListe anmeldungAlsArt0("MorvexAnmeldung");
    fuelle(anmeldungAlsArt0, 2);
    fallAn(anmeldungAlsArt0, 1)->steuerfallTyp = vuko::data::STEUERFALL_ERKLAERUNG;
    SteuerfallListe ersterFehlerZaehlt("MorvexAnmeldung");
    ersterFehlerZaehlt.add(nullptr);
    ersterFehlerZaehlt.add(new vuko::data::VUkOErklSteuerFall());
    SteuerfallListe gut("MorvexAnmeldung");
    fuelle(gut, 2);
    auto fall = neuerFall("58", "201107", "YYYYZZ", 58);

    const std::vector<Abweisung> faelle = {
        {"null_fall", [] { VukoXMLAnmst d(static_cast<VUkOAnmeldeSteuerFall*>(nullptr), "send-NoSig"); },
         "Steuerfall NULL-Pointer \374bergeben!"},  // übergeben
        {"leere_liste", [&] { VukoXMLAnmst d(leer, "send-NoSig"); }, "Steuerfall Liste enthaelt keine Elemente ! "},
        {"null_in_liste", [&] { VukoXMLAnmst d(mitNull, "send-NoSig"); },
         "Steuerfall-Liste NULL-Pointer \374bergeben!"},  // übergeben
        {"einkommensteuer_in_liste", [&] { VukoXMLAnmst d(mitEinkommensteuer, "send-NoSig"); },
         "Steuerfall vom falschen Typ !"},
        {"klasse_passt_nicht_zur_art", [&] { VukoXMLAnmst d(klasseUndArtWidersprechen, "send-NoSig"); },
         "Steuerfall vom falschen Typ !"},
        {"anmeldung_mit_art_0", [&] { VukoXMLAnmst d(anmeldungAlsArt0, "send-NoSig"); },
         "Steuerfall vom falschen Typ !"},
        {"erster_fehler_entscheidet", [&] { VukoXMLAnmst d(ersterFehlerZaehlt, "send-NoSig"); },
         "Steuerfall-Liste NULL-Pointer \374bergeben!"},  // übergeben
        {"fall_mit_send_sig", [&] { VukoXMLAnmst d(fall.get(), "send-Sig"); },
         "VukoXML: Ung\374ltiger Vorgang: 'send-Sig'"},  // Ungültiger
        {"liste_mit_leerem_vorgang", [&] { VukoXMLAnmst d(gut, ""); }, "VukoXML: Unbekannter Vorgang: ''"},
        {"liste_mit_offline_vorgang", [&] { VukoXMLAnmst d(gut, "send-Auth-Offline"); },
         "VukoXML: Unbekannter Vorgang: 'send-Auth-Offline'"},
        {"kopie_eines_leeren_dokuments",
         [] {
             const VukoXMLAnmst leeresDokument;
             VukoXMLAnmst d(leeresDokument);
         },
         "Steuerfall NULL-Pointer \374bergeben!"},  // übergeben
    };

    XercesClient plattform;
    for (const Abweisung& f : faelle) {
        const std::uint32_t clientsVorher = XercesClient::getActiveClientCount();
        try {
            f.konstruiere();
            ADD_FAILURE() << f.name << ": no exception";
        } catch (const ::VukoException& e) {
            EXPECT_EQ(e.toString(), f.meldung) << f.name;
            EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER) << f.name;
        }
        // The half-built document has given its platform client back.
        EXPECT_EQ(XercesClient::getActiveClientCount(), clientsVorher) << f.name;
    }
}

// ---------------------------------------------------------------- construction accepted

TEST_F(VukoXMLAnmstTest, StandardKonstruktorOhneFall) {
    // A document may exist without a case. It can serve as the target of an assignment, but it can
    // be neither copied nor serialized.
    const VukoXMLAnmst d;
    EXPECT_EQ(d.getAnmstNds(), nullptr);
    EXPECT_EQ(d.getXmlVorgang(), "");
}

TEST_F(VukoXMLAnmstTest, FallKonstruktorSpeichertAbgebildetenVorgang) {
    auto fall = neuerFall("58", "201107", "YYYYZZ", 58);
    // Only "export" is changed, to "send-NoSig"; the other four values are stored as given. The
    // XML shows the stored value, not the input.
    const struct {
        const char* eingabe;
        const char* gespeichert;
    } vorgaenge[] = {{"send-Auth", "send-Auth"},
                     {"send-NoSig", "send-NoSig"},
                     {"export", "send-NoSig"},
                     {"qox-export", "qox-export"},
                     {"send-Auth-Part", "send-Auth-Part"}};
    for (const auto& v : vorgaenge) {
        // The same case serves five documents one after another, which works because a document
        // does not delete its case.
        const VukoXMLAnmst d(fall.get(), v.eingabe);
        EXPECT_EQ(d.getAnmstNds(), fall.get());
        EXPECT_EQ(d.getXmlVorgang(), v.gespeichert) << v.eingabe;
        const std::string xml = d.toXmlString();
        EXPECT_EQ(inhalte(xml, "Vorgang"), std::vector<std::string>{v.gespeichert}) << v.eingabe;
        EXPECT_EQ(anmst_test::parseFehler(xml), "") << v.eingabe;
    }
}

TEST_F(VukoXMLAnmstTest, AbgewiesenerVorgangLaesstDenGespeichertenStehen) {
    auto fall = neuerFall("58", "201107", "YYYYZZ", 58);
    VukoXMLAnmst d(fall.get(), "send-Auth");
    // The value has to be checked before it is stored. Otherwise the refused "send-Sig" would
    // remain in the document.
    EXPECT_THROW(d.setXmlVorgang("send-Sig"), ::VukoException);
    EXPECT_EQ(d.getXmlVorgang(), "send-Auth");
    // The setter maps in the same way as the constructor, so "export" is stored as "send-NoSig"
    // here too.
    d.setXmlVorgang("export");
    EXPECT_EQ(d.getXmlVorgang(), "send-NoSig");
}

TEST_F(VukoXMLAnmstTest, ListeVonDreiFaellen) {
    SteuerfallListe liste("MorvexAnmeldung");
    fuelle(liste, 3);
    const VukoXMLAnmst d(liste, "send-NoSig");
    // For a list, getAnmstNds returns the first case. The others show up only in the XML.
    EXPECT_EQ(d.getAnmstNds(), fallAn(liste, 0));
    const std::string xml = d.toXmlString();
    // The blank in the search text matches a start tag that carries attributes, while the closing
    // bracket in "<DatenTeil>" matches one without. Adding or removing attributes on these
    // elements would change the counts.
    EXPECT_EQ(anzahl(xml, "<TransferHeader "), 1);
    EXPECT_EQ(anzahl(xml, "<DatenTeil>"), 1);
    EXPECT_EQ(anzahl(xml, "<Nutzdatenblock>"), 3);
    EXPECT_EQ(anzahl(xml, "<NutzdatenHeader "), 3);
    EXPECT_EQ(inhalte(xml, "NutzdatenTicket"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(inhalte(xml, "Steuernummer"),
              (std::vector<std::string>{"9198011310011", "9198011310012", "9198011310013"}));
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
}

TEST_F(VukoXMLAnmstTest, ListeMitEinemFallGleichtDemFallKonstruktor) {
    SteuerfallListe liste("MorvexAnmeldung");
    fuelle(liste, 1);
    const VukoXMLAnmst ausListe(liste, "send-Auth");
    // Uses the very case from the list, so ticket, tax number and period are equal and a
    // difference could only come from the constructor.
    const VukoXMLAnmst ausFall(fallAn(liste, 0), "send-Auth");
    const std::string xml = ausListe.toXmlString();
    EXPECT_EQ(xml, ausFall.toXmlString());
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
}

TEST_F(VukoXMLAnmstTest, JedeSerialisierungGibtDasselbeDokument) {
    auto fall = neuerFall("58", "201107", "YYYYZZ", 58);
    const VukoXMLAnmst d(fall.get(), "send-NoSig");
    const std::string erste = d.toXmlString();
    // The second call must not append to what the first one left in the DOM. If it did, there
    // would be two transfer headers and the texts would differ.
    const std::string zweite = d.toXmlString();
    EXPECT_EQ(anzahl(erste, "<TransferHeader "), 1);
    EXPECT_EQ(zweite, erste);
    EXPECT_EQ(anmst_test::parseFehler(zweite), "");
}

TEST_F(VukoXMLAnmstTest, LeeresDokumentLaesstSichNichtSerialisieren) {
    const VukoXMLAnmst d;
    try {
        d.toXmlString();
        FAIL();
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.toString(),
                  "VukoXMLAnmst sollte ung\374ltiges Steuerfallobjekt(Nullpointer) in XML umwandeln.");  // ungültiges
        EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
    }
    EXPECT_FALSE(d.getDocumentElement()->hasChildNodes());
}

// ---------------------------------------------------------------- copy and assignment

TEST_F(VukoXMLAnmstTest, KopieNimmtNurDenErstenFallUndFrischeBeschreibungen) {
    // Three cases and three changed settings, so that everything a copy leaves behind can be seen.
    SteuerfallListe liste("MorvexAnmeldung");
    fuelle(liste, 3);
    VukoXMLAnmst original(liste, "export");
    original.setKompression(KompressionsTyp("ZIP", "x"));
    original.setVerschluesselung(VerschluesselungsTyp("NONE", "y"));
    original.setInputEncoding("UTF-8");

    // The copy takes over the first case and the stored Vorgang. Compression, encryption and input
    // encoding fall back to their defaults, and it gets a DOM document of its own.
    const VukoXMLAnmst kopie(original);
    EXPECT_EQ(kopie.getAnmstNds(), fallAn(liste, 0));
    EXPECT_EQ(kopie.getXmlVorgang(), "send-NoSig");
    EXPECT_EQ(kopie.getInputEncoding(), "ISO-8859-15");
    EXPECT_NE(kopie.getDocument(), original.getDocument());

    const std::string xml = kopie.toXmlString();
    EXPECT_EQ(anzahl(xml, "<Nutzdatenblock>"), 1);
    EXPECT_EQ(inhalte(xml, "Kompression"), std::vector<std::string>{"GZIP"});
    EXPECT_EQ(inhalte(xml, "Verschluesselung"), std::vector<std::string>{"PKCS#7v1.5"});
    // The original is serialized after the copy was made and keeps ZIP and NONE, so the defaults
    // of the copy did not reach it.
    const std::string xmlOriginal = original.toXmlString();
    EXPECT_EQ(inhalte(xmlOriginal, "Kompression"), std::vector<std::string>{"ZIP"});
    EXPECT_EQ(inhalte(xmlOriginal, "Verschluesselung"), std::vector<std::string>{"NONE"});
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
    EXPECT_EQ(anmst_test::parseFehler(xmlOriginal), "");
}

TEST_F(VukoXMLAnmstTest, ZuweisungNimmtFaelleUndVorgangBehaeltDieBasis) {
    SteuerfallListe liste("MorvexAnmeldung");
    fuelle(liste, 3);
    const VukoXMLAnmst quelle(liste, "send-Auth");

    VukoXMLAnmst ziel;
    ziel.setKompression(KompressionsTyp("ZIP", "x"));
    xercesc::DOMDocument* eigenesDokument = ziel.getDocument();
    // Assignment behaves differently from copying: it brings all three cases and the Vorgang, but
    // the target keeps its own DOM document and its ZIP setting. Replacing it with copy and swap
    // would lose both, and two of the cases.
    VukoXMLAnmst& ergebnis = (ziel = quelle);
    EXPECT_EQ(&ergebnis, &ziel);
    EXPECT_EQ(ziel.getAnmstNds(), fallAn(liste, 0));
    EXPECT_EQ(ziel.getXmlVorgang(), "send-Auth");
    EXPECT_EQ(ziel.getDocument(), eigenesDokument);

    const std::string xml = ziel.toXmlString();
    EXPECT_EQ(inhalte(xml, "NutzdatenTicket"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(inhalte(xml, "Kompression"), std::vector<std::string>{"ZIP"});
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
}

TEST_F(VukoXMLAnmstTest, ZuweisungErsetztDieEigeneListe) {
    SteuerfallListe drei("MorvexAnmeldung");
    fuelle(drei, 3);
    SteuerfallListe eins("MorvexAnmeldung");
    fuelle(eins, 1);
    // Both lists begin with ticket 1, so the number is changed to tell them apart. A single 77 in
    // the output proves that the three old cases were replaced and not extended.
    fallAn(eins, 0)->setNutzdatenTicketNr(77);
    VukoXMLAnmst ziel(drei, "send-NoSig");
    const VukoXMLAnmst quelle(eins, "send-Auth");
    ziel = quelle;
    const std::string xml = ziel.toXmlString();
    EXPECT_EQ(inhalte(xml, "NutzdatenTicket"), std::vector<std::string>{"77"});
    EXPECT_EQ(inhalte(xml, "Vorgang"), std::vector<std::string>{"send-Auth"});
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
}

TEST_F(VukoXMLAnmstTest, ZuweisungAnSichSelbstLaesstAllesStehen) {
    SteuerfallListe liste("MorvexAnmeldung");
    fuelle(liste, 3);
    VukoXMLAnmst d(liste, "send-Auth");
    // The reference makes the self-assignment less obvious to the compiler, which might otherwise
    // warn. An assignment that emptied its own list before copying would lose all three cases
    // here.
    VukoXMLAnmst& selbst = d;
    d = selbst;
    EXPECT_EQ(d.getAnmstNds(), fallAn(liste, 0));
    EXPECT_EQ(d.getXmlVorgang(), "send-Auth");
    const std::string xml = d.toXmlString();
    EXPECT_EQ(inhalte(xml, "NutzdatenTicket"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
}

TEST_F(VukoXMLAnmstTest, StandardDokumentAlsZuweisungszielWirdSchreibbar) {
    auto fall = neuerFall("64", "201109", "YYYYZZ", 64);
    VukoXMLAnmst ziel;
    // The temporary is destroyed at the end of this statement, before the document is written. The
    // target therefore needs its own record of the cases and must not point into the source. The
    // case itself lives on in fall.
    ziel = VukoXMLAnmst(fall.get(), "send-NoSig");
    const std::string xml = ziel.toXmlString();
    EXPECT_EQ(anzahl(xml, "<Lohnsteueranmeldung>"), 1);
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
}

// ---------------------------------------------------------------- cases stay the caller's

TEST_F(VukoXMLAnmstTest, DokumentLaesstDieFaelleLeben) {
    SteuerfallListe liste("MorvexAnmeldung");
    fuelle(liste, 2);
    {
        VukoXMLAnmst d(liste, "send-NoSig");
        EXPECT_EQ(anmst_test::parseFehler(d.toXmlString()), "");
    }
    // Runs after the document has been destroyed at the end of the block above. Each case must
    // still exist, since deleting them in the document as well would free them twice.
    for (auto* fall : liste) {
        EXPECT_TRUE(vuko::standin::istSteuerfallLebendig(fall));
    }
}

TEST_F(VukoXMLAnmstTest, FehlerImNutzdatenteilBeendetDieSerialisierung) {
    SteuerfallListe liste("MorvexAnmeldung");
    fuelle(liste, 2);
    // Only the second case is spoiled. The constructor does not look at the type, so the error
    // appears during serialization, and no text comes back even though the first case was in
    // order.
    fallAn(liste, 1)->setAnmeldetyp(10);
    const VukoXMLAnmst d(liste, "send-NoSig");
    try {
        d.toXmlString();
        FAIL();
    } catch (const VukoRuntimeException& e) {
        // The exception of the case builder passes through toXmlString with its type and message
        // unchanged.
        EXPECT_EQ(e.toString(), "Unbekannter Anmeldetyp im Steuerfall: '10'");
    }
}

TEST_F(VukoXMLAnmstTest, DebugZeilenDerSchritte) {
    vuko::standin::setDebugEnabled(*vuko::logger::Logger::getInstance("vuko.xml"), true);
    auto fall = neuerFall("58", "201107", "YYYYZZ", 58);
    const VukoXMLAnmst d(fall.get(), "send-NoSig");
    const std::string xml = d.toXmlString();
    std::vector<std::string> texte;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml")) {
        texte.push_back(r.text);
    }
    // The nesting shows in the order: each enter line has its leave line after those of the steps
    // it calls. The date line comes from the fixed clock.
    const std::vector<std::string> erwartet = {
        "enter VukoXMLAnmst::privateToDom()",
        "VukoXMLAnmst::privateToDom(): Transferheader in XML schreiben",
        "VukoXMLAnmst::privateToDom() : Transferheader ->setKompression",
        "VukoXMLAnmst::privateToDom(): Transferheader ->setVerschluesselung",
        "VukoXMLAnmst::privateToDom(): createDatenteil",
        "enter VukoXMLAnmst::createDatenteil()",
        "VukoXMLAnmst::createDatenteil(): VukoXMLNutzdatenHeader erzeugen.",
        "VukoXMLAnmst::createDatenteil(): VukoXMLNutzdatenHeader in DOM gewandelt.",
        "enter VukoXMLAnmst::makeNutzdaten()",
        "makeNutzdaten: Unterfallart: 58",
        "enter VukoXMLAnmst::makeAnmeldungssteuern()",
        "VukoXMLAnmst::makeNutzdaten(): Erzeuge Datenlieferant",
        "enter VukoXMLAnmst::makeDatenLieferant()",
        "leave VukoXMLAnmst::makeDatenLieferant()",
        "VukoXMLAnmst::makeNutzdaten(): getErstellungsZeitpunkt",
        "VukoXMLAnmst::makeNutzdaten(): get std::string erstellungsdatum ",
        "Erstellungsdatum: 20110812",
        "enter VukoXMLAnmst::makeSteuerfaelle()",
        "Steuerfallobjekt erzeugen",
        "Steuerfallobjekt in XML umwandeln",
        "leave VukoXMLAnmst::makeSteuerfaelle()",
        "leave VukoXMLAnmst::makeAnmeldungssteuern()",
        "leave VukoXMLAnmst::makeNutzdaten()",
        "leave VukoXMLAnmst::createDatenteil()",
        "leave VukoXMLAnmst::privateToDom()",
    };
    // Every step line appears, in this order, among the document's and its builders' lines.
    std::size_t gefunden = 0;
    // Walks through the log once and moves on in the expected list with every match, so other
    // lines may stand in between but the order has to hold. The size check stops it from reading
    // past the end when lines follow the last match.
    for (const std::string& t : texte) {
        if (gefunden < erwartet.size() && t == erwartet[gefunden]) {
            ++gefunden;
        }
    }
    // Names the first expected line that found no match. Later ones may well be in the log, but
    // they were not looked for any more.
    EXPECT_EQ(gefunden, erwartet.size()) << "missing: " << (gefunden < erwartet.size() ? erwartet[gefunden] : "");
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
}

}  // namespace
