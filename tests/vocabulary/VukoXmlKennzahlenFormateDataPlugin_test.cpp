#include "vukobasis/standin/VUkOUfaVzDatenService.h"
#include "vukoxml/VukoXmlKennzahlenFormateDataPlugin.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "vukobasis/FeldFormat.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/KennzahlMetaInformation.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/VUkOUfaVzDatenService.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLKennzahlenFormate.h"

using vuko::logger::Level;
using vuko::logger::Logger;
using vuko::service::UfaVzDatenService;
using vuko::xml::VukoXmlKennzahlenFormateDataPlugin;

namespace {

// Of the three values only stellen decides whether a value is converted: the empty field number
// with 'R', 2 and 5 is treated like Kz81 with 'B', 2 and 14.
vuko::data::KennzahlMetaInformation meta(char format, int stellen, long maxLaenge) {
    vuko::data::KennzahlMetaInformation m;
    m.setFeldFormat(vuko::vukobasis::FeldFormat(format, stellen));
    m.setMaxLaenge(maxLaenge);
    return m;
}

// The registered data and the log records live outside the fixture, so SetUp clears them before
// each test; otherwise one test's data would answer another's lookups.
class KennzahlKonverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
        // Case kind 58 in 2012: Kz81 has two decimal places (known only under the exact key
        // (0, "81", 0, 0)), Kz83 none, Kz89 has a format but is unknown to the service, Kz90 is
        // known but has no format; "Kz" asks for the empty field number.
        vuko::service::UfaVzDaten daten;
        // Registered under the full key instead of the name, so the Kz81 cases of kind 58 succeed
        // only if the converter asks with zeros in the other three parts.
        daten.metaJeSchluessel.push_back({FeldSchluessel(0, "81", 0, 0), meta('B', 2, 14)});
        daten.metaJeName["83"] = meta('B', 0, 10);
        daten.metaJeName["89"] = meta('B', 2, 10);
        daten.metaJeName[""] = meta('R', 2, 5);
        daten.kennzahlen = {"81", "83", "90", ""};
        vuko::standin::setUfaVzDaten(Unterfallart("58"), 2012, daten);
        // Another case kind for every year, Kz81 with two decimal places.
        vuko::service::UfaVzDaten alle;
        alle.metaJeName["81"] = meta('B', 2, 14);
        alle.kennzahlen = {"81"};
        // Year 0 is the wildcard: "LStA" is found for 2012 and 2099 alike, and also for a period
        // that could not be parsed.
        vuko::standin::setUfaVzDaten(Unterfallart("LStA"), 0, alle);
        // Read as a starting value, so that services made by earlier tests do not enter the
        // difference.
        erzeugtVorher = vuko::standin::anzahlUfaVzDatenServicesErzeugt();
    }

    // Every call made a service and deleted it again.
    void expectServicesDeleted(long aufrufe) {
        // aufrufe counts the calls that found a service, including those that threw later on. A
        // call refused because there is no service adds nothing.
        EXPECT_EQ(vuko::standin::anzahlUfaVzDatenServicesErzeugt() - erzeugtVorher, aufrufe);
        EXPECT_EQ(vuko::standin::anzahlUfaVzDatenServicesLebend(), 0);
    }

    // The reference is bound when the fixture is constructed, before SetUp runs. The converter is
    // shared by the tests and not owned here.
    const VukoXmlKennzahlenFormateDataPlugin& k = *derKennzahlenKonverter();
    long erzeugtVorher = 0;
};

// kennzahl carries its two-character prefix; the lookup uses what follows it, "81" for "Kz81".
struct Umwandlung {
    const char* kennzahl;
    const char* wert;
    const char* erwartet;
};

TEST_F(KennzahlKonverterTest, CentFormBecomesXmlFormForTwoDecimalFields) {
    const Umwandlung faelle[] = {
        {"Kz81", "12345", "123.45"},
        {"Kz81", "100", "1.00"},
        {"Kz81", "12", ".12"},
        {"Kz81", "-12345", "-123.45"},
        {"Kz81", "123.45", "123.45"},
        {"Kz81", "1.2345", "1.2345"},
        {"Kz81", "5", "0.05"},
        {"Kz81", "-5", "-0.05"},
        {"Kz81", "+5", "+0.05"},
        {"Kz81", "0", "0.00"},
        {"Kz81", "-12", "-.12"},
        {"Kz81", "+12345", "+123.45"},
        {"Kz83", "12345", "12345"},
        {"Kz83", "123,45", "123,45"},
        {"Kz83", "", ""},
        {"Kz83", "5", "5"},
    };
    long aufrufe = 0;
    for (const Umwandlung& f : faelle) {
        EXPECT_EQ(k.transformKennzahl(f.kennzahl, f.wert, "58", "2012"), f.erwartet) << f.kennzahl << " " << f.wert;
        EXPECT_EQ(k.transformKennzahlToMdsFormat(f.kennzahl, f.wert, "58", "2012"), f.erwartet);
        EXPECT_EQ(k.transformKennzahlToXmlFormat(f.kennzahl, f.wert, "58", "2012"), f.erwartet);
        aufrufe += 3;
    }
    expectServicesDeleted(aufrufe);
}

TEST_F(KennzahlKonverterTest, XmlFormBecomesCentFormForTwoDecimalFields) {
    const Umwandlung faelle[] = {
        {"Kz81", "123.45", "12345"},
        {"Kz81", "0.50", "050"},
        {"Kz81", "-123.45", "-12345"},
        {"Kz81", ".12", "12"},
        {"Kz81", "123.4", "123.4"},
        {"Kz81", "12.345", "12.345"},
        {"Kz81", "-0.05", "-005"},
        {"Kz81", "0.05", "005"},
        {"Kz81", "+0.05", "+005"},
        {"Kz81", "-.05", "-05"},
        {"Kz83", "12345", "12345"},
        {"Kz83", "123,45", "123,45"},
        {"Kz83", "", ""},
    };
    for (const Umwandlung& f : faelle) {
        EXPECT_EQ(k.transformKennzahlForInput(f.kennzahl, f.wert, "58", "2012"), f.erwartet)
            << f.kennzahl << " " << f.wert;
    }
    expectServicesDeleted(static_cast<long>(sizeof(faelle) / sizeof(faelle[0])));
}

// transform only answers the question and leaves the value alone: "1" is accepted here, although
// converting a single character for Kz81 raises std::out_of_range.
TEST_F(KennzahlKonverterTest, TransformSaysWhetherTheFieldHasTwoDecimals) {
    EXPECT_TRUE(k.transform("Kz81", "1", "58", "2012"));
    EXPECT_FALSE(k.transform("Kz83", "1", "58", "2012"));
    // Only the first four characters of the period count.
    EXPECT_TRUE(k.transform("Kz81", "1", "58", "201205"));
    EXPECT_TRUE(k.transform("Kz81", "1", "LStA", "2099"));
    expectServicesDeleted(4);

    // Requests are recorded in call order, so the last one belongs to "LStA" and the one before it
    // to period "201205".
    const auto& anfragen = vuko::standin::ufaVzAnfragen();
    ASSERT_FALSE(anfragen.empty());
    EXPECT_EQ(anfragen.back().unterfallart.text, "LStA");
    // A case kind that is not a number has code -99 and is told apart by its text.
    EXPECT_EQ(anfragen.back().unterfallart.code, -99);
    EXPECT_EQ(anfragen.back().veranlagungszeitraum.jahr, 2099);
    EXPECT_EQ(anfragen.back().veranlagungszeitraum.text, "2099");
    EXPECT_EQ(anfragen[anfragen.size() - 2].unterfallart.code, 58);
    // The text is "2012" although "201205" was passed, so the period is cut before it is parsed
    // and handed over.
    EXPECT_EQ(anfragen[anfragen.size() - 2].veranlagungszeitraum.text, "2012");
}

// "20x2" has the right length but fails at its third character. The conversion goes on with the
// flagged period, and the year-0 entry of "LStA" still answers.
TEST_F(KennzahlKonverterTest, AMisfittingPeriodIsPassedOnMarkedInvalid) {
    EXPECT_TRUE(k.transform("Kz81", "1", "LStA", "20x2"));
    const auto& anfragen = vuko::standin::ufaVzAnfragen();
    ASSERT_FALSE(anfragen.empty());
    EXPECT_EQ(anfragen.back().veranlagungszeitraum.ungueltig, 1);
    expectServicesDeleted(1);
}

// Only E is caught; an exception of another type leaves the helper and fails the test. E must be
// named by the caller, since it cannot be deduced from the arguments.
template <typename E>
void expectFehler(const std::function<void()>& aufruf, vuko_fehlercode code, const std::string& message) {
    try {
        aufruf();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const E& e) {
        EXPECT_EQ(e.toString(), message);
        EXPECT_EQ(e.getCode(), code);
        EXPECT_EQ(e.getErrorcode(), code);
    }
}

TEST_F(KennzahlKonverterTest, MissingDataServiceIsReportedBeforeTheKennzahlIsLookedAt) {
    const std::string message =
        "F\374r die Unterfallart '77' im Zeitraum '2012' konnte kein Datenservice gefunden werden.";  // Für
    EXPECT_EQ(message.substr(0, 4), std::string("F\374r "));
    expectFehler<VukoKennzahlNotFoundException>([this] { k.transformKennzahl("Kz81", "1", "77", "2012"); },
                                                VUKO_XML_FEHLER, message);
    expectFehler<VukoKennzahlNotFoundException>([this] { k.transformKennzahlForInput("K", "1", "77", "2012xx"); },
                                                VUKO_XML_FEHLER, message);
    expectFehler<VukoKennzahlNotFoundException>([this] { k.transform("", "", "77", "201"); }, VUKO_XML_FEHLER,
                                                "F\374r die Unterfallart '77' im Zeitraum '201' konnte kein "  // Für
                                                "Datenservice gefunden werden.");
    // The service of 58 is registered for 2012 only.
    expectFehler<VukoKennzahlNotFoundException>([this] { k.transformKennzahl("Kz81", "1", "58", "2013"); },
                                                VUKO_XML_FEHLER,
                                                "F\374r die Unterfallart '58' im Zeitraum '2013' konnte kein "  // Für
                                                "Datenservice gefunden werden.");
    expectServicesDeleted(0);
}

TEST_F(KennzahlKonverterTest, FieldWithoutFormatOrUnknownToTheServiceIsReported) {
    for (const char* kennzahl : {"Kz89", "Kz90", "Kz99"}) {
        const std::string nummer = std::string(kennzahl).substr(2);
        expectFehler<VukoKennzahlNotFoundException>(
            [this, kennzahl] { k.transformKennzahl(kennzahl, "1", "58", "2012"); }, VUKO_XML_FEHLER,
            "F\374r die Unterfallart '58' im Zeitraum '2012' konnte f\374r die Kennzahl: '" + nummer +  // Für, für
                "') kein Format gefunden werden.");
    }
    // The period's year in decimal: an invalid period has the year read so far.
    expectFehler<VukoKennzahlNotFoundException>(
        [this] { k.transformKennzahlForInput("Kz83", "1", "LStA", "2012"); }, VUKO_XML_FEHLER,
        "F\374r die Unterfallart 'LStA' im Zeitraum '2012' konnte f\374r die "  // Für, für
        "Kennzahl: '83') kein Format gefunden werden.");
    expectFehler<VukoKennzahlNotFoundException>(
        [this] { k.transform("Kz83", "1", "LStA", "20"); }, VUKO_XML_FEHLER,
        "F\374r die Unterfallart 'LStA' im Zeitraum '0' konnte f\374r die "  // Für, für
        "Kennzahl: '83') kein Format gefunden werden.");
    expectServicesDeleted(5);
}

TEST_F(KennzahlKonverterTest, KennzahlOfExactlyTwoCharactersAsksForTheEmptyFieldNumber) {
    EXPECT_EQ(k.transformKennzahl("Kz", "12345", "58", "2012"), "123.45");
    expectFehler<VukoKennzahlNotFoundException>(
        [this] { k.transformKennzahl("Kz", "1", "LStA", "2012"); }, VUKO_XML_FEHLER,
        "F\374r die Unterfallart 'LStA' im Zeitraum '2012' konnte f\374r die "  // Für, für
        "Kennzahl: '') kein Format gefunden werden.");
    expectServicesDeleted(2);
}

TEST_F(KennzahlKonverterTest, ShortKennzahlOrNonAmountIsRefusedWithTheText) {
    const struct {
        std::function<void()> aufruf;
        const char* message;
    } faelle[] = {
        {[this] { k.transformKennzahl("K", "12345", "58", "2012"); },
         "Die Kennzahl 'K' ist zu kurz f\374r eine Feldnummer."},
        {[this] { k.transformKennzahlForInput("", "1.00", "58", "2012"); },
         "Die Kennzahl '' ist zu kurz f\374r eine Feldnummer."},
        {[this] { k.transformKennzahl("Kz81", "", "58", "2012"); }, "Der Wert '' der Kennzahl 'Kz81' ist kein Betrag."},
        {[this] { k.transformKennzahl("Kz81", "-", "58", "2012"); },
         "Der Wert '-' der Kennzahl 'Kz81' ist kein Betrag."},
        {[this] { k.transformKennzahl("Kz81", "12,34", "58", "2012"); },
         "Der Wert '12,34' der Kennzahl 'Kz81' ist kein Betrag."},
        {[this] { k.transformKennzahl("Kz81", "1-2", "58", "2012"); },
         "Der Wert '1-2' der Kennzahl 'Kz81' ist kein Betrag."},
        {[this] { k.transformKennzahlForInput("Kz81", "1.234.56", "58", "2012"); },
         "Der Wert '1.234.56' der Kennzahl 'Kz81' ist kein Betrag."},
        {[this] { k.transformKennzahlForInput("Kz81", "1a.23", "58", "2012"); },
         "Der Wert '1a.23' der Kennzahl 'Kz81' ist kein Betrag."},
        {[this] { k.transformKennzahlForInput("Kz81", "-.", "58", "2012"); },
         "Der Wert '-.' der Kennzahl 'Kz81' ist kein Betrag."},
    };
    for (const auto& f : faelle) {
        expectFehler<::VukoException>(f.aufruf, VUKO_XML_FEHLER, f.message);
    }
    // Not a two-decimal field: short values pass.
    EXPECT_EQ(k.transformKennzahl("Kz83", "5", "58", "2012"), "5");
    expectServicesDeleted(static_cast<long>(sizeof(faelle) / sizeof(faelle[0])) + 1);
}

TEST_F(KennzahlKonverterTest, ValueWithoutDecimalPointIsRefusedOnInput) {
    for (const char* wert : {"12345", "123,45", ""}) {
        expectFehler<VukoKennzahlFalscherDezimaltrennerException>(
            [this, wert] { k.transformKennzahlForInput("Kz81", wert, "58", "2012"); }, VUKO_IO_READER_FORMALE_FEHLER,
            "In der Kennzahl 'Kz81' wurde der g\374ltige Dezimaltrenner '.' nicht gefunden!");  // gültige
    }
    expectServicesDeleted(3);
}

TEST_F(KennzahlKonverterTest, TheConverterIsOneObjectUsableThroughItsInterface) {
    // Compares addresses: repeated calls must return the same object.
    EXPECT_EQ(derKennzahlenKonverter(), derKennzahlenKonverter());
    const VukoXMLKennzahlenFormate* schnittstelle = derKennzahlenKonverter();
    EXPECT_EQ(schnittstelle->transformKennzahl("Kz81", "12345", "58", "2012"), "123.45");
    EXPECT_EQ(schnittstelle->transformKennzahlForInput("Kz81", "123.45", "58", "2012"), "12345");
}

// The two forwarding operations reach an override of transformKennzahl.
class EigenerKonverter : public VukoXmlKennzahlenFormateDataPlugin {
public:
    std::string transformKennzahl(const std::string& kennzahl, const std::string& wert, const std::string&,
                                  const std::string&) const override {
        // Returning the arguments shows that the forwarding operations hand both on unchanged and
        // in order.
        return "eigen:" + kennzahl + ":" + wert;
    }
};

// If the base version were called instead, "1" would be too short for Kz81 and raise
// std::out_of_range.
TEST_F(KennzahlKonverterTest, ForwardingOperationsDispatchVirtually) {
    const EigenerKonverter eigen;
    EXPECT_EQ(eigen.transformKennzahlToMdsFormat("Kz81", "1", "58", "2012"), "eigen:Kz81:1");
    EXPECT_EQ(eigen.transformKennzahlToXmlFormat("Kz81", "1", "58", "2012"), "eigen:Kz81:1");
}

TEST_F(KennzahlKonverterTest, DebugLinesNameTheArgumentsAndTheFieldFormat) {
    // The converter fetched its logger when it was built; make sure it exists.
    derKennzahlenKonverter();
    Logger* logger = Logger::getInstance("vuko.xml.kennzahlformate");
    ASSERT_NE(logger, nullptr);
    vuko::standin::setDebugEnabled(*logger, true);
    vuko::standin::clearLogRecords();
    k.transformKennzahlToXmlFormat("Kz81", "12345", "58", "2012");
    std::vector<std::string> texts;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.kennzahlformate")) {
        EXPECT_EQ(r.level, Level::Debug);
        texts.push_back(r.text);
    }
    const std::vector<std::string> erwartet = {
        "Kennzahl: 'Kz81' Wert: '12345' UFA: '58' Version: '2012'",
        "transformKennzahl:: Kennzahl: Kz81 Wert: 12345 Steuerart: 58 Zeitraum: 2012",
        "Kennzahltransformation: Kennzahl: Kz81 Feldformat: B Nachkommastellen: 2 MaxL\344nge: 14 Wert: 12345",  // MaxLänge
    };
    EXPECT_EQ(texts, erwartet);

    vuko::standin::setDebugEnabled(*logger, false);
    vuko::standin::clearLogRecords();
    k.transformKennzahlToXmlFormat("Kz81", "12345", "58", "2012");
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.xml.kennzahlformate").empty());
}

}  // namespace
