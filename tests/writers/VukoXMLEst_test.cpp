#include "vukoxml/VukoXMLEst.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/dom/DOMElement.hpp>

#include "tests/writers/EstTestFall.h"
#include "vukobasis/standin/SecurityProvider.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/standin/Einstellungen.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLTransferheader.h"

namespace {

using est_test::Wert;

const std::string MTID_TEXT = "MT000000000000000000000000004711";

// The text between the first start tag and its end tag, or "<fehlt>" when the element is absent.
std::string inhalt(const std::string& xml, const std::string& element) {
    // auf holds the bare start tag, so an element written with attributes or in the short empty
    // form is reported as absent.
    const std::string auf = "<" + element + ">";
    const std::string::size_type anfang = xml.find(auf);
    if (anfang == std::string::npos) return "<fehlt>";
    // The search for the end tag begins at the start tag, so an equal end tag further up is not
    // taken.
    const std::string::size_type ende = xml.find("</" + element + ">", anfang);
    return xml.substr(anfang + auf.size(), ende - anfang - auf.size());
}

// Moves on by one character after a hit, so overlapping hits count too: "aa" occurs twice in
// "aaa".
std::size_t anzahl(const std::string& text, const std::string& teil) {
    std::size_t n = 0;
    for (std::string::size_type p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1)) ++n;
    return n;
}

// A case with one field in one form, served by the data service.
std::unique_ptr<vuko::data::VUkOErklSteuerFall> einfacherFall() {
    // Ownership goes to the caller. The registration is not part of the returned case, so
    // standardZustand has to run before this function, as the fixtures do in SetUp. The MTID set
    // here is what the payload ticket falls back to.
    auto fall = est_test::neuerFall("2006", "9198011310010", "", "", {Wert("0100", "1")});
    est_test::registriereDienst({{"0100", vuko::common::Formular("ESt1A", 1)}}, {est_test::Meta("0100")},
                                {vuko::common::Formular("ESt1A", 1)});
    vuko::standin::setID(*fall, vuko::common::MTID(MTID_TEXT));
    fall->setHerstellerId("74931");
    return fall;
}

// ticket is the text stored in the case; the last two fields are what header and payload make of
// it. art5 decides whether the manufacturer number of the case is registered for that kind.
struct TicketFall {
    const char* name;
    std::string ticket;
    bool art5;
    std::string transferTicket;  // "<fehlt>" when the header has none
    std::string nutzdatenTicket;
};

std::ostream& operator<<(std::ostream& out, const TicketFall& f) { return out << f.name; }

class Tickets : public ::testing::TestWithParam<TicketFall> {
protected:
    void SetUp() override { est_test::standardZustand(); }
};

// The getter returns the stored ticket untouched even where the document leaves it out or replaces
// it.
TEST_P(Tickets, TransferAndPayloadTicket) {
    const TicketFall& f = GetParam();
    auto fall = einfacherFall();
    fall->setTransferTicket(f.ticket);
    if (f.art5) vuko::standin::setHerstellerNummern(SecurityProvider::HERSTELLER_ART_5, {74931});
    VukoXMLEst est(fall.get(), "send-Auth");
    EXPECT_EQ(est.getTransferTicket(), f.ticket);
    const std::string xml = est.toXmlString();
    EXPECT_EQ(inhalt(xml, "TransferTicket"), f.transferTicket);
    EXPECT_EQ(inhalt(xml, "NutzdatenTicket"), f.nutzdatenTicket);
    EXPECT_EQ(est_test::parseFehler(xml), 0);
}

// Named by length, since the rules below depend on the number of characters. They stand above the
// table because it joins blanks to T16 and T19.
const std::string T16 = "1234567890123456";
const std::string T17 = "12345678901234567";
const std::string T19 = "1234567890123456789";

// The header gets a ticket when it has 19 characters and the manufacturer is of kind 5; 16, 17 and
// 20 characters leave the element out. The payload trims first: 17 or 19 characters are used,
// while 16 or none give the MTID. So T16 with a blank at the end has 17 characters as stored but
// 16 after trimming, and falls back. The payload ticket does not depend on the manufacturer kind.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, Tickets,
    ::testing::Values(TicketFall{"Laenge16", T16, true, "<fehlt>", MTID_TEXT},
                      TicketFall{"Laenge17", T17, true, "<fehlt>", T17},
                      TicketFall{"Laenge17MitLeerzeichenAmEnde", T16 + " ", true, "<fehlt>", MTID_TEXT},
                      TicketFall{"Leer", "", true, "<fehlt>", MTID_TEXT},
                      TicketFall{"Laenge19Art5", T19, true, T19, T19},
                      TicketFall{"Laenge19AndereArt", T19, false, "<fehlt>", T19},
                      TicketFall{"Laenge17AndereArt", T17, false, "<fehlt>", T17},
                      // the payload ticket is trimmed, the header gets the text as it is (20 characters)
                      TicketFall{"Laenge19MitLeerzeichenDavor", " " + T19, true, "<fehlt>", T19}),
    [](const ::testing::TestParamInfo<TicketFall>& p) { return std::string(p.param.name); });

class Dokument : public ::testing::Test {
protected:
    void SetUp() override { est_test::standardZustand(); }
};

TEST_F(Dokument, ManufacturerIdThatIsNoNumberAsksForZero) {
    auto fall = einfacherFall();
    fall->setHerstellerId("abc");
    fall->setTransferTicket(T19);
    vuko::standin::setHerstellerNummern(SecurityProvider::HERSTELLER_ART_5, {0});
    VukoXMLEst est(fall.get(), "send-Auth");
    // The header schema wants five digits: the document is refused naming the id.
    try {
        est.toXmlString();
        ADD_FAILURE() << "keine Ausnahme";
    } catch (const VukoException& e) {
        EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
        EXPECT_NE(std::string(e.what()).find("'abc' ist in Element TransferHeader/HerstellerID"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(vuko::standin::letzteHerstellerNummer(), 0);
    EXPECT_EQ(vuko::standin::letzteHerstellerArt(), 5);
}

// Pins the nesting and the version attributes by searching for the seams between neighbouring
// elements. The contents between the seams are left to other tests, so a change there does not
// break this one.
TEST_F(Dokument, FrameFromRootToPayload) {
    auto fall = einfacherFall();
    VukoXMLEst est(fall.get(), "send-NoSig");
    const std::string xml = est.toXmlString();
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?>\n<Morvex xmlns=\"urn:morvex:filing\">"
                        "<TransferHeader version=\"8\">",
                        0),
              0u)
        << xml;
    EXPECT_NE(xml.find("</TransferHeader><DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"10\">"),
              std::string::npos);
    EXPECT_NE(xml.find("</NutzdatenHeader><Nutzdaten><Jahressteuererklaerung version=\"1\"><Vorsatz "),
              std::string::npos);
    EXPECT_NE(xml.find("</Vorsatz><Vordruck lfdNr=\"1\" name=\"ESt1A\"><Feld format=\"X\" index=\"01\" nr=\"0100\" "
                       "wert=\"1\"/></Vordruck></Jahressteuererklaerung></Nutzdaten></Nutzdatenblock></DatenTeil>"
                       "</Morvex>"),
              std::string::npos)
        << xml;
    // The text must end with the root's end tag, without a line break after it.
    EXPECT_EQ(xml.back(), '>');
    EXPECT_EQ(inhalt(xml, "Vorgang"), "send-NoSig");
    EXPECT_EQ(est_test::parseFehler(xml), 0);
}

// "export" is accepted as a send mode but appears in the header under another name, unlike
// "send-NoSig", which is kept.
TEST_F(Dokument, ExportIsStoredAsSendNoSig) {
    auto fall = einfacherFall();
    VukoXMLEst est(fall.get(), "export");
    const std::string xml = est.toXmlString();
    EXPECT_EQ(inhalt(xml, "Vorgang"), "send-NoSig");
    EXPECT_EQ(est_test::parseFehler(xml), 0);
}

TEST_F(Dokument, RefusedSendModeEndsConstruction) {
    auto fall = einfacherFall();
    try {
        VukoXMLEst est(fall.get(), "send-Sig");
        FAIL() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
        EXPECT_EQ(e.toString(), "VukoXML: Ung\374ltiger Vorgang: 'send-Sig'");
    }
}

// The descriptors are set after construction and must still take effect, so the header has to read
// them when the document is built.
TEST_F(Dokument, DescriptorsOfTheDocumentGoIntoTheTransferHeader) {
    auto fall = einfacherFall();
    VukoXMLEst est(fall.get(), "send-NoSig");
    est.setKompression(KompressionsTyp("NONE", "x"));
    est.setVerschluesselung(VerschluesselungsTyp("KEINE", "y"));
    const std::string xml = est.toXmlString();
    EXPECT_EQ(inhalt(xml, "Kompression"), "NONE");
    EXPECT_EQ(inhalt(xml, "Verschluesselung"), "KEINE");
    EXPECT_EQ(est_test::parseFehler(xml), 0);
}

// Serialising must not add a second header or payload to the document built before. The comparison
// of the full texts works because the clock is fixed.
TEST_F(Dokument, SecondSerialisationGivesTheSameDocument) {
    auto fall = einfacherFall();
    VukoXMLEst est(fall.get(), "send-NoSig");
    const std::string erste = est.toXmlString();
    const std::string zweite = est.toXmlString();
    EXPECT_EQ(anzahl(erste, "<TransferHeader "), 1u);
    EXPECT_EQ(zweite, erste);
    EXPECT_EQ(est_test::parseFehler(zweite), 0);
}

// Construction accepts a null case and the transfer ticket reads as empty. The building steps and
// the payload ticket readers throw the same exception instead.
TEST_F(Dokument, WithoutCaseEveryBuildingStepFails) {
    VukoXMLEst est(nullptr, "send-NoSig");
    EXPECT_EQ(est.getTransferTicket(), "");
    // Runs one step and catches its exception, so a step that behaves wrongly is recorded and the
    // following ones are still checked.
    const auto pruefe = [](const std::function<void()>& schritt) {
        try {
            schritt();
            ADD_FAILURE() << "no exception";
        } catch (const ::VukoException& e) {
            EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
            EXPECT_EQ(e.toString(), "VukoXMLEst nicht initialisiert.");
        }
    };
    pruefe([&] { est.checkState(); });
    pruefe([&] { est.privateToDom(); });
    pruefe([&] { est.createDatenteil(); });
    pruefe([&] { est.createNutzdaten(); });
    pruefe([&] { est.createNutzdatenVorsatz(); });
    pruefe([&] { est.createVordrucke(); });
    pruefe([&] { est.toXmlString(); });
    // the ticket readers refuse too, rather than reading through a null case
    pruefe([&] { est.getNutzdatenTicket(); });
    pruefe([&] { est.createHashcodeFromSteuerfall(); });
    // This reader takes the case as an argument and does not refuse null; it answers with the
    // fixed clock.
    EXPECT_EQ(est.getErstellungsDatum(nullptr).getFormatted("%Y%m%d%H%M%S"), "20070305090503");
}

// Blanks around the stored payload ticket are kept by its getter. In the conversions, "L" drops
// sign, dot and comma, so -1.234,56 becomes 123456; "R" drops the separators but keeps the minus;
// "X" changes nothing. The last check shows that the argument itself is left alone.
TEST_F(Dokument, FixedValuesAndLogger) {
    auto fall = einfacherFall();
    fall->setNutzdatenTicket(" nicht benutzt ");
    VukoXMLEst est(fall.get(), "send-NoSig");
    EXPECT_EQ(est.getTransferheaderVersion(), 8);
    EXPECT_EQ(est.getNutzdatenheaderVersion(), "10");
    EXPECT_EQ(est.getVersion(), "1");
    EXPECT_EQ(est.getNutzdatenTicket(), " nicht benutzt ");
    ASSERT_NE(est.getLogger(), nullptr);
    EXPECT_EQ(est.getLogger()->getCategory(), "vuko.xml.writers.est.v1");
    const std::string wert = "-1.234,56";
    EXPECT_EQ(est.convertKennzahlWert(wert, "L"), "123456");
    EXPECT_EQ(est.convertKennzahlWert(wert, "R"), "-123456");
    EXPECT_EQ(est.convertKennzahlWert(wert, "X"), "-1.234,56");
    EXPECT_EQ(wert, "-1.234,56");
}

// Three sources in turn: no stored time gives the clock, a stored one is used, and a case that
// claims to have a time without delivering it gives the clock again.
TEST_F(Dokument, CreationDateOfTheCaseOrNow) {
    auto fall = einfacherFall();
    VukoXMLEst est(fall.get(), "send-NoSig");
    EXPECT_EQ(est.getErstellungsDatum(fall.get()).getFormatted("%Y%m%d%H%M%S"), "20070305090503");
    fall->setErstellungsZeitpunkt(vuko::util::date::VukoDate(2006, 11, 12, 13, 14, 15));
    EXPECT_EQ(est.getErstellungsDatum(fall.get()).getFormatted("%Y%m%d%H%M%S"), "20061112131415");
    // a case that answers "yes" but hands over no date
    vuko::standin::setErstellungsZeitpunktOhneDatum(*fall, true);
    EXPECT_EQ(est.getErstellungsDatum(fall.get()).getFormatted("%Y%m%d%H%M%S"), "20070305090503");
}

TEST_F(Dokument, PayloadTicketLogsAtDebugLevel) {
    auto fall = einfacherFall();
    vuko::standin::setDebugEnabled(*vuko::logger::Logger::getInstance("vuko.xml.writers.est.v1"), true);
    VukoXMLEst est(fall.get(), "send-NoSig");
    EXPECT_EQ(est.createHashcodeFromSteuerfall(), MTID_TEXT);
    std::vector<std::string> zeilen;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.writers.est.v1")) zeilen.push_back(r.text);
    EXPECT_EQ(zeilen, (std::vector<std::string>{"enter VukoXMLEst::createHashcodeFromSteuerfall()",
                                                "Create new Hashcode", "Created Hashcode: " + MTID_TEXT,
                                                "leave VukoXMLEst::createHashcodeFromSteuerfall()"}));
}

TEST_F(Dokument, BuildTracesAtDebugLevel) {
    auto fall = einfacherFall();
    fall->setTransferTicket(T17);
    VukoXMLEst est(fall.get(), "send-NoSig");
    vuko::standin::setDebugEnabled(*vuko::logger::Logger::getInstance("vuko.xml.writers.est.v1"), true);
    EXPECT_EQ(est_test::parseFehler(est.toXmlString()), 0);
    std::vector<std::string> zeilen;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.writers.est.v1")) {
        // leave out the lines of the Vorsatz and of the form assembly
        const bool vorsatzOderFormulare =
            r.text.find("createVordrucke()") != std::string::npos ||
            r.text.find("createVordruck()") != std::string::npos || r.text.find("createFeld()") != std::string::npos ||
            r.text.find("Vordruck ") != std::string::npos || r.text.find("Vordrucke:") != std::string::npos ||
            r.text.find("Feld ") != std::string::npos || r.text.find("Erstellung") != std::string::npos ||
            r.text.find("des Steuerfalls") != std::string::npos ||
            r.text.find("VukoXMLEst::createNutzdatenVorsatz() const ") != std::string::npos;
        if (!vorsatzOderFormulare) zeilen.push_back(r.text);
    }
    EXPECT_EQ(zeilen,
              (std::vector<std::string>{"enter vuko::vukoxml::DOMElementPtr VukoXMLEst::createDatenteil() const ",
                                        "enter VukoXMLEst::createHashcodeFromSteuerfall()", "Created Hashcode: " + T17,
                                        "leave VukoXMLEst::createHashcodeFromSteuerfall()",
                                        "enter VukoXMLEst::createNutzdaten() const", "createNutzdatenVorsatz() const",
                                        "createNutzdatenVordrucke() const", "leave VukoXMLEst::createNutzdaten() const",
                                        "leave vuko::vukoxml::DOMElementPtr VukoXMLEst::createDatenteil() const "}));
}

// Neither argument text is written: "123456789" gives nine zeros, and the empty text gives
// 700000004 once the settings hold that value. The settings are therefore read at each call. The
// parent is created by the writer's own document, because DOM nodes can be joined only within one
// document.
TEST_F(Dokument, TestmerkerElementFromTheSettings) {
    auto fall = einfacherFall();
    VukoXMLEst est(fall.get(), "send-NoSig");
    xercesc::DOMElement* eltern = est.createElement("Eltern", est.getDocument());
    est.appendTestmerker("123456789", eltern, est.getDocument());
    vuko::standin::setEinstellungenTestmerker("700000004");
    est.appendTestmerker("", eltern, est.getDocument());
    EXPECT_EQ(est_test::text(eltern), "<Eltern xmlns=\"urn:morvex:filing\"><Testmerker>000000000</Testmerker>"
                                      "<Testmerker>700000004</Testmerker></Eltern>");
}

}  // namespace
