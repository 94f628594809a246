#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <xercesc/dom/DOMDocumentFragment.hpp>

#include "tests/writers/EstTestFall.h"
#include "vukobasis/standin/SteuerFallFeldWerteIterator.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkOUfaVzDatenService.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLEst.h"
#include "writers/VukoXMLEStVordruck.h"

namespace {

using est_test::Wert;

const char* const KATEGORIE = "vuko.xml.writers.est.v1";

// Keeps the records of one level in the order they were logged, so comparing the vector checks
// text, count and sequence together.
std::vector<std::string> texte(vuko::logger::Level level, const std::string& kategorie = KATEGORIE) {
    std::vector<std::string> ergebnis;
    for (const auto& r : vuko::standin::logRecordsOf(kategorie)) {
        if (r.level == level) ergebnis.push_back(r.text);
    }
    return ergebnis;
}

struct OrdnungsFall {
    const char* name;
    std::vector<Wert> werte;
    std::vector<std::string> reihenfolge;
    std::map<std::string, int> hoechste;  // fixed highest running numbers
    std::string erwartet;                 // empty when the case cannot be written whole
    std::vector<std::string> fehlerzeilen;
};

// GoogleTest prints a failing parameter through this operator, which gives the row's name instead
// of a byte dump.
std::ostream& operator<<(std::ostream& out, const OrdnungsFall& f) { return out << f.name; }

// Every field "X<n>" belongs to form "X" ("K<n>" to "Kind").
void registriere(const std::vector<Wert>& werte, const std::vector<std::string>& reihenfolge) {
    std::vector<std::pair<std::string, vuko::common::Formular>> formulare;
    std::vector<est_test::Meta> metas;
    for (const Wert& w : werte) {
        // The form comes from the first letter: "B1" gives "B", "K3" gives "Kind". New rows must
        // follow this pattern, or their fields end up in a form that reihenfolge does not name.
        const std::string form = w.kennung[0] == 'K' ? "Kind" : w.kennung.substr(0, 1);
        formulare.push_back({w.kennung, vuko::common::Formular(form, 1)});
        metas.push_back(est_test::Meta(w.kennung));
    }
    std::vector<vuko::common::Formular> order;
    for (const std::string& n : reihenfolge) order.push_back(vuko::common::Formular(n, 1));
    est_test::registriereDienst(formulare, metas, order);
}

// Expected Error line for a refused form. ufa 10 and vz 2006 are fixed in the text, so it fits
// cases of those values only. The key is made of name, running number and Untersachbereich, as in
// C#idx:1#usb:0.
std::string verworfen(const std::string& schluessel, const std::string& grund) {
    return "VukoXMLEst::createVordrucke(): Vordruck " + schluessel + " wird nicht geschrieben (" + grund +
           ", ufa 10, vz 2006)";
}

class FormularReihenfolge : public ::testing::TestWithParam<OrdnungsFall> {
protected:
    void SetUp() override { est_test::standardZustand(); }
};

TEST_P(FormularReihenfolge, WritesFormsByUsbOrderPositionAndRunningNumber) {
    const OrdnungsFall& f = GetParam();
    auto fall = est_test::neuerFall("2006", "1", "", "", f.werte);
    for (const auto& h : f.hoechste) vuko::standin::setHoechsteLaufendeNr(*fall, h.first, h.second);
    registriere(f.werte, f.reihenfolge);
    const long erzeugt = vuko::standin::anzahlUfaVzDatenServicesErzeugt();
    const long geloescht = vuko::standin::anzahlUfaVzDatenServicesGeloescht();
    {
        VukoXMLEst est(fall.get(), "send-NoSig");
        if (f.fehlerzeilen.empty()) {
            EXPECT_EQ(est_test::uebersicht(est.createVordrucke()), f.erwartet);
        } else {
            // A form without a place fails the assembly, naming the form key.
            try {
                est.createVordrucke();
                ADD_FAILURE() << "no exception";
            } catch (const ::VukoException& e) {
                EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
                EXPECT_EQ(e.toString(), f.fehlerzeilen.at(0));
            }
        }
    }
    EXPECT_EQ(texte(vuko::logger::Level::Error), f.fehlerzeilen);
    EXPECT_EQ(vuko::standin::anzahlUfaVzDatenServicesErzeugt() - erzeugt, 1);
    EXPECT_EQ(vuko::standin::anzahlUfaVzDatenServicesGeloescht() - geloescht, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, FormularReihenfolge,
    ::testing::Values(
        OrdnungsFall{"EinWert", {Wert("A1", "x")}, {"A"}, {}, "A/1[A1]", {}},
        // A/1, A/1, B/1, A/2 with the order B, A: B/1, A/1 with both fields in delivery order, A/2
        OrdnungsFall{"BeispielAusDerReihenfolge",
                     {Wert("A1", "1"), Wert("A2", "2"), Wert("B1", "3", 1, 1, 0, true), Wert("A1", "4", 2, 1, 0, true)},
                     {"B", "A"},
                     {{"A", 2}, {"B", 1}},
                     "B/1[B1] A/1[A1,A2] A/2[A1]",
                     {}},
        // a USB-3 form comes after the forms of USB 0 and 1, whatever the form order says
        OrdnungsFall{"UsbVorFormularreihenfolge",
                     {Wert("A1", "1"), Wert("A2", "2", 1, 1, 3), Wert("B1", "3", 1, 1, 1, true)},
                     {"B", "A"},
                     {},
                     "A/1[A1] B/1[B1+] A/1[A2+]",
                     {}},
        OrdnungsFall{"FehltInDerReihenfolge",
                     {Wert("A1", "1"), Wert("C1", "2", 1, 1, 0, true)},
                     {"A"},
                     {},
                     "",
                     {verworfen("C#idx:1#usb:0", "Vordruck fehlt in der Formularreihenfolge")}},
        OrdnungsFall{"LfdNrUeberDerHoechsten",
                     {Wert("A1", "1"), Wert("A1", "2", 2), Wert("A1", "3", 3)},
                     {"A"},
                     {{"A", 2}},
                     "",
                     {verworfen("A#idx:3#usb:0", "LfdNr gr\366\337er als die h\366chste laufende Nummer 2")}},
        OrdnungsFall{"LfdNrNull",
                     {Wert("A1", "0", 0), Wert("A1", "1", 1)},
                     {"A"},
                     {},
                     "",
                     {verworfen("A#idx:0#usb:0", "LfdNr kleiner als 1")}},
        OrdnungsFall{"NameZweimalInDerReihenfolge",
                     {Wert("A1", "1"), Wert("B1", "2", 1, 1, 0, true)},
                     {"A", "B", "A"},
                     {},
                     "A/1[A1] B/1[B1] A/1[A1]",
                     {}},
        // keys and running-number lookup use "Kind"; only the element says "Kinder"
        OrdnungsFall{"KindWirdKinder",
                     {Wert("K1", "1"), Wert("K1", "2", 2), Wert("K1", "3", 3)},
                     {"Kind"},
                     {{"Kind", 2}, {"Kinder", 5}},
                     "",
                     {verworfen("Kind#idx:3#usb:0", "LfdNr gr\366\337er als die h\366chste laufende Nummer 2")}},
        // values of one form instance that stand apart still go into one form
        OrdnungsFall{"VerstreuteWerte",
                     {Wert("A1", "1"), Wert("B1", "2", 1, 1, 0, true), Wert("A2", "3", 1, 1, 0, true)},
                     {"A", "B"},
                     {},
                     "A/1[A1,A2] B/1[B1]",
                     {}},
        OrdnungsFall{"PositionInDerReihenfolge",
                     {Wert("A1", "1"), Wert("B1", "2", 1, 1, 0, true), Wert("C1", "3", 1, 1, 0, true)},
                     {"C", "B", "A"},
                     {},
                     "C/1[C1] B/1[B1] A/1[A1]",
                     {}},
        OrdnungsFall{"LaufendeNummernAufsteigend",
                     {Wert("A1", "3", 3), Wert("A1", "1", 1), Wert("A1", "2", 2)},
                     {"A"},
                     {},
                     "A/1[A1] A/2[A1] A/3[A1]",
                     {}},
        // huge Untersachbereich and running number: written without walking every number below them
        OrdnungsFall{"GrosseNummern",
                     {Wert("A1", "1", 2000000000, 1, 2000000000)},
                     {"A"},
                     {{"A", 2000000000}},
                     "A/2000000000[A1+]",
                     {}},
        OrdnungsFall{"GleicherNameUndNummerInZweiUsb",
                     {Wert("A1", "1", 1, 1, 0), Wert("A1", "2", 1, 1, 3)},
                     {"A"},
                     {},
                     "A/1[A1] A/1[A1+]",
                     {}}),
    [](const ::testing::TestParamInfo<OrdnungsFall>& p) { return std::string(p.param.name); });

class Zusammenstellung : public ::testing::Test {
protected:
    void SetUp() override { est_test::standardZustand(); }
};

TEST_F(Zusammenstellung, UnannouncedFormChangeWritesOneErrorLineAndGoesOn) {
    const std::vector<Wert> werte = {Wert("A1", "1"), Wert("B1", "2")};
    auto fall = est_test::neuerFall("2006", "1", "", "", werte);
    registriere(werte, {"A", "B"});
    vuko::standin::setVordruckwechselMelden(false);  // a basis library that does not announce it
    VukoXMLEst est(fall.get(), "send-NoSig");
    EXPECT_EQ(est_test::uebersicht(est.createVordrucke()), "A/1[A1] B/1[B1]");
    EXPECT_EQ(texte(vuko::logger::Level::Error),
              std::vector<std::string>{"Vordruck gewechselt von A zu B , aber st_it->isNeuerVordruck() liefert false"});
}

TEST_F(Zusammenstellung, ProtocolRecordPerStartingFormInstance) {
    const std::vector<Wert> werte = {Wert("A1", "1"), Wert("A2", "2"), Wert("A1", "3", 2),
                                     Wert("B1", "4", 2, 1, 0, true)};
    auto fall = est_test::neuerFall("2006", "1", "", "", werte);
    registriere(werte, {"A", "B"});
    VukoXMLEst est(fall.get(), "send-NoSig");
    est.createVordrucke();
    std::vector<std::string> protokoll;
    for (const auto& r : vuko::standin::logRecordsOf(KATEGORIE)) {
        if (r.level != vuko::logger::Level::Protocol) continue;
        EXPECT_EQ(r.context, "createVordrucke");
        EXPECT_EQ(r.number, 99);
        EXPECT_EQ(r.code, 99);
        protokoll.push_back(r.text);
    }
    // the first value starts no record unless it announces a new form
    EXPECT_EQ(protokoll, (std::vector<std::string>{"Erzeuge Vordruck \"A\" mit LfdNr \"2\"",
                                                   "Erzeuge Vordruck \"B\" mit LfdNr \"2\""}));
}

// The sixth argument of Wert is the new-form flag; set on the first value, it is enough for a
// record.
TEST_F(Zusammenstellung, FirstValueAnnouncingANewFormGivesARecord) {
    const std::vector<Wert> werte = {Wert("A1", "1", 1, 1, 0, true)};
    auto fall = est_test::neuerFall("2006", "1", "", "", werte);
    registriere(werte, {"A"});
    VukoXMLEst est(fall.get(), "send-NoSig");
    est.createVordrucke();
    EXPECT_EQ(texte(vuko::logger::Level::Protocol), std::vector<std::string>{"Erzeuge Vordruck \"A\" mit LfdNr \"1\""});
}

const char* const C_OHNE_PLATZ = "VukoXMLEst::createVordrucke(): Vordruck C#idx:1#usb:0 wird nicht geschrieben "
                                 "(Vordruck fehlt in der Formularreihenfolge, ufa 10, vz 2006)";

TEST_F(Zusammenstellung, WithoutLoggerTheResultIsTheSame) {
    const std::vector<Wert> werte = {Wert("A1", "1"), Wert("C1", "2", 1, 1, 0, true)};
    auto fall = est_test::neuerFall("2006", "1", "", "", werte);
    registriere(werte, {"A"});
    vuko::standin::setLoggerUnavailable(KATEGORIE, true);
    VukoXMLEst est(fall.get(), "send-NoSig");
    EXPECT_EQ(est.getLogger(), nullptr);
    try {
        est.createVordrucke();
        ADD_FAILURE() << "no exception";
    } catch (const VukoXMLException& e) {
        EXPECT_EQ(e.toString(), C_OHNE_PLATZ);
    }
    EXPECT_TRUE(vuko::standin::logRecordsOf(KATEGORIE).empty());
}

TEST_F(Zusammenstellung, ErrorLevelOffWritesNoErrorLines) {
    const std::vector<Wert> werte = {Wert("A1", "1"), Wert("C1", "2")};
    auto fall = est_test::neuerFall("2006", "1", "", "", werte);
    registriere(werte, {"A"});
    vuko::standin::setErrorEnabled(*vuko::logger::Logger::getInstance(KATEGORIE), false);
    VukoXMLEst est(fall.get(), "send-NoSig");
    try {
        est.createVordrucke();
        ADD_FAILURE() << "no exception";
    } catch (const VukoXMLException& e) {
        EXPECT_EQ(e.toString(), C_OHNE_PLATZ);
    }
    EXPECT_TRUE(texte(vuko::logger::Level::Error).empty());
}

// A negative Untersachbereich ends the whole call instead of refusing one form, so the valid A1
// yields no fragment either. The message names the field A2 with its running number 1 and mzi 7.
TEST_F(Zusammenstellung, NegativeUntersachbereichIsRefused) {
    const std::vector<Wert> werte = {Wert("A1", "1"), Wert("A2", "2", 1, 7, -1)};
    auto fall = est_test::neuerFall("2006", "1", "", "", werte);
    registriere(werte, {"A"});
    const long erzeugt = vuko::standin::anzahlUfaVzDatenServicesErzeugt();
    const long geloescht = vuko::standin::anzahlUfaVzDatenServicesGeloescht();
    VukoXMLEst est(fall.get(), "send-NoSig");
    const std::string meldung = "Negativer Untersachbereich -1 zu Feldkennung(A2),lfdNr(1),mzi(7),ufa(10),vz(2006)!";
    try {
        est.createVordrucke();
        FAIL() << "no exception";
    } catch (const VukoXMLException& e) {
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
        EXPECT_EQ(e.toString(), meldung);
    }
    // The thrown text is logged too, exactly once. The counters are read while est is alive, so
    // the service must be released as the exception leaves createVordrucke(), not by the
    // destructor.
    EXPECT_EQ(texte(vuko::logger::Level::Error), std::vector<std::string>{meldung});
    EXPECT_EQ(vuko::standin::anzahlUfaVzDatenServicesErzeugt() - erzeugt, 1);
    EXPECT_EQ(vuko::standin::anzahlUfaVzDatenServicesGeloescht() - geloescht, 1);
}

TEST_F(Zusammenstellung, MissingServiceIsTheLibraryExceptionWithItsOwnCode) {
    auto fall = est_test::neuerFall("2006", "1", "", "", {Wert("A1", "1")});
    VukoXMLEst est(fall.get(), "send-NoSig");
    // Handlers are tried from top to bottom. The one for VukoXMLException stands first so that the
    // wrong type counts as a failure before the more general handler could accept it.
    try {
        est.createVordrucke();
        FAIL() << "no exception";
    } catch (const VukoXMLException&) {
        FAIL() << "F1 is not an XML exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getCode(), VUKO_XML_FELDER_SCHREIBEN);
        EXPECT_EQ(e.getErrorcode(), VUKO_XML_FELDER_SCHREIBEN);
    }
}

// Both fragments are read after the second call. A DOM node has a single parent at a time, so a
// second call that reused the first call's nodes would leave the first fragment empty.
TEST_F(Zusammenstellung, EveryCallBuildsAnIndependentFragment) {
    const std::vector<Wert> werte = {Wert("A1", "1"), Wert("B1", "2", 1, 1, 0, true)};
    auto fall = est_test::neuerFall("2006", "1", "", "", werte);
    registriere(werte, {"A", "B"});
    VukoXMLEst est(fall.get(), "send-NoSig");
    xercesc::DOMDocumentFragment* erstes = est.createVordrucke();
    xercesc::DOMDocumentFragment* zweites = est.createVordrucke();
    EXPECT_NE(erstes, zweites);
    EXPECT_EQ(est_test::uebersicht(erstes), "A/1[A1] B/1[B1]");
    EXPECT_EQ(est_test::uebersicht(zweites), "A/1[A1] B/1[B1]");
    EXPECT_NE(erstes->getFirstChild(), zweites->getFirstChild());
}

// One value in one form gives exactly six Trace lines. createVordruck() has returned before
// createFeld() is entered, and both run inside createVordrucke(). The trailing blanks belong to
// the texts.
TEST_F(Zusammenstellung, TracesAtDebugLevel) {
    const std::vector<Wert> werte = {Wert("A1", "1")};
    auto fall = est_test::neuerFall("2006", "1", "", "", werte);
    registriere(werte, {"A"});
    vuko::standin::setDebugEnabled(*vuko::logger::Logger::getInstance(KATEGORIE), true);
    VukoXMLEst est(fall.get(), "send-NoSig");
    est.createVordrucke();
    const std::vector<std::string> traces = texte(vuko::logger::Level::Trace);
    const std::vector<std::string> erwartet = {
        "enter VukoXMLEst::createVordrucke() const ", "enter VukoXMLEst::createVordruck()",
        "leave VukoXMLEst::createVordruck()",         "enter VukoXMLEst::createFeld()  ",
        "leave VukoXMLEst::createFeld()  ",           "leave VukoXMLEst::createVordrucke() const "};
    EXPECT_EQ(traces, erwartet);
}

// Calls the factory step directly, with no values and no registered service. "Kind" becomes the
// element name Kinder, 2 shows up as IDX, 4 as SN and 3 as USB, while 17 does not appear in the
// text.
TEST_F(Zusammenstellung, CreateVordruckMakesACurrentLayoutForm) {
    auto fall = est_test::neuerFall("2006", "1", "", "", {});
    VukoXMLEst est(fall.get(), "send-NoSig");
    const boost::shared_ptr<vuko::xml::VukoXMLEStVordruck> v = est.createVordruck("Kind", 2, 17, 4, 3);
    ASSERT_TRUE(v);
    EXPECT_NE(dynamic_cast<vuko::xml::VukoXMLEStVordruckV1*>(v.get()), nullptr);
    EXPECT_EQ(v->toString(), "Kinder(SN: 4, IDX: 2, LfdNrDS: 1, USB: 3, NrFelder: 0)");
}

}  // namespace
