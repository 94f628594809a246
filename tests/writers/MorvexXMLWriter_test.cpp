#include "vukobasis/standin/VUkOMasterDatenService.h"
#include "vukobasis/standin/VUkOUfaVzDatenService.h"
#include "vukoxml/MorvexXMLWriter.h"

#include <functional>
#include <iomanip>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "vukoxml/XercesClient.h"
#include "tests/writers/AnmstTestHilfen.h"
#include "vukobasis/Formular.h"
#include "vukobasis/KennzahlMetaInformation.h"
#include "vukobasis/MorvexDatensatzVA99.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/VUkOMasterDatenService.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/VUkOUfaVzDatenService.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/VukoException.h"
#include "vukoutil/standin/Logger.h"
#include "vukoutil/standin/VukoDate.h"
#include "vukoxml/VukoException.h"

using anmst_test::anzahl;
using anmst_test::inhalte;
using anmst_test::neuerFall;
using vuko::data::SteuerfallListe;
using vuko::data::VUkOErklSteuerFall;
using vuko::data::anmst::VUkOAnmeldeSteuerFall;
using vuko::vukoxml::MorvexXMLWriter;
using vuko::vukoxml::xerces::XercesClient;

namespace {

// Expected start of a document, including the line break after the declaration. Tests append
// "<Morvex" to it, so the root element has to follow directly on the next line.
const std::string DEKLARATION = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?>\n";

class MorvexXMLWriterTest : public ::testing::Test {
protected:
    // The resets come first; the fixed time and the form data are installed afterwards, so that
    // the reset cannot take them away again.
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
        vuko::standin::setFixedNow(vuko::util::date::VukoDate(2011, 8, 12, 10, 0, 0));
        // The data service of income-tax cases of kind 10: one form with one field.
        vuko::service::UfaVzDaten daten;
        // The key "0100", the kind 10 and the year 2010 have to agree with what
        // einkommensteuerFall() uses, because its single field is described by this entry. Change
        // them in both places together.
        daten.formulare["0100"] = vuko::common::Formular("ESt1A", 1);
        vuko::data::KennzahlMetaInformation meta;
        meta.setFeldFormat(vuko::vukobasis::FeldFormat('X', 0));
        meta.setVeranlagungszeitraum(Veranlagungszeitraum("2010", "YYYY"));
        daten.metaJeName["0100"] = meta;
        daten.reihenfolge.push_back(vuko::common::Formular("ESt1A", 1));
        vuko::standin::setUfaVzDaten(Unterfallart(10), 0, daten);
    }
    void TearDown() override {
        vuko::standin::clearFixedNow();
        vuko::standin::resetAll();
    }

    // Builds an income-tax case with one field. The tax number is the part that varies, which lets
    // list tests tell from the output which case was written.
    static std::unique_ptr<VUkOErklSteuerFall> einkommensteuerFall(const std::string& steuernummer) {
        std::unique_ptr<VUkOErklSteuerFall> fall(new VUkOErklSteuerFall(SteuerFallId(
            SteuerId(SteuerNummer(steuernummer), "", ""), Unterfallart(10), Veranlagungszeitraum("2010", "YYYY"))));
        // Uses the identifier "0100" for which SetUp() registered a form and a format.
        fall->setFeldWert(FeldSchluessel(0, "0100", 1, 1), "abc", 1);
        fall->setOrdNrArt("S");
        fall->setHerstellerId("74931");
        fall->setFinanzamtsnummer(9198);
        return fall;
    }

    // Builds a registration case with exactly one field, 81 = "100".
    // WriterLoeschenLaesstDenFallStehen relies on that count of one.
    static std::unique_ptr<VUkOAnmeldeSteuerFall> anmeldung(const std::string& steuernummer = "9198011310010") {
        auto fall = neuerFall("58", "201107", "YYYYZZ", 58, steuernummer);
        anmst_test::setzeFeld(*fall, "81", "100");
        return fall;
    }

    // The error lines of the library-wide logger.
    static std::vector<std::string> fehlerZeilen() {
        // Keeps the order of logging and drops records of other levels. Callers compare the whole
        // vector, so a surplus or repeated error line fails a test just as a missing one does.
        std::vector<std::string> zeilen;
        for (const auto& r : vuko::standin::logRecordsOf("vuko.vukoxml")) {
            if (r.level == vuko::logger::Level::Error) {
                zeilen.push_back(r.text);
            }
        }
        return zeilen;
    }
};

// ---------------------------------------------------------------- factory for one case

TEST_F(MorvexXMLWriterTest, EinkommensteuerFallGibtEinkommensteuerWriter) {
    auto fall = einkommensteuerFall("1111");
    std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
    ASSERT_NE(writer, nullptr);
    std::string xml;
    ASSERT_EQ(writer->erzeugeXML(xml), 0);
    // The 7 is the length of "<Morvex". Comparing from position 0 also covers output that is too
    // short: compare() then returns a nonzero value and the expectation fails without an
    // exception.
    EXPECT_EQ(xml.compare(0, DEKLARATION.size() + 7, DEKLARATION + "<Morvex"), 0);
    EXPECT_EQ(anzahl(xml, "<Jahressteuererklaerung"), 1);
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
}

TEST_F(MorvexXMLWriterTest, AnmeldungGibtAnmeldungsWriter) {
    auto fall = anmeldung();
    std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "export"));
    ASSERT_NE(writer, nullptr);
    std::string xml;
    ASSERT_EQ(writer->erzeugeXML(xml), 0);
    EXPECT_EQ(xml.compare(0, DEKLARATION.size() + 7, DEKLARATION + "<Morvex"), 0);
    // The blank after the name restricts the count to start tags with attributes; closing tags and
    // longer element names do not match.
    EXPECT_EQ(anzahl(xml, "<Anmeldungssteuern "), 1);
    // The case was requested with "export", yet the document carries "send-NoSig" as its Vorgang.
    // The accepted argument is therefore not copied unchanged into the XML.
    EXPECT_EQ(inhalte(xml, "Vorgang"), std::vector<std::string>{"send-NoSig"});
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
}

TEST_F(MorvexXMLWriterTest, AndereArtGibtKeinenWriter) {
    auto fall = anmeldung();
    // The object stays a registration case and just its type field changes, which shows that the
    // factory goes by steuerfallTyp. A value it does not know gives a null pointer and no
    // exception, so callers have to test the result.
    for (int art : {2, -1, 99}) {
        fall->steuerfallTyp = static_cast<vuko::data::VUkOSteuerfallType>(art);
        EXPECT_EQ(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"), nullptr) << art;
    }
}

// Type field and C++ class contradict each other, in both directions. The factory has to notice
// this with a checked cast and throw std::bad_cast before it returns a writer built on the wrong
// class.
TEST_F(MorvexXMLWriterTest, KlasseUndArtWidersprechenSich) {
    auto erklaerung = einkommensteuerFall("1111");
    erklaerung->steuerfallTyp = vuko::data::STEUERFALL_ANMELDUNG;
    auto anmeldeFall = anmeldung();
    anmeldeFall->steuerfallTyp = vuko::data::STEUERFALL_ERKLAERUNG;
    // Lives until the end of the test and is created before the baseline is read, so both readings
    // of the client count are taken under the same conditions. A writer part left behind by the
    // throwing factory would show up as a difference.
    XercesClient plattform;
    const std::uint32_t clients = XercesClient::getActiveClientCount();
    EXPECT_THROW(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*erklaerung, "send-NoSig"), std::bad_cast);
    EXPECT_THROW(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*anmeldeFall, "send-NoSig"), std::bad_cast);
    EXPECT_EQ(XercesClient::getActiveClientCount(), clients);
}

// Runs both kinds of case against three refused operations. The refusal already comes from the
// factory, not from erzeugeXML, and it comes as an exception with a code and a text.
TEST_F(MorvexXMLWriterTest, AbgewiesenerVorgangGehtDurchDieFabrik) {
    auto erklaerung = einkommensteuerFall("1111");
    auto anmeldeFall = anmeldung();
    XercesClient plattform;
    const std::uint32_t clients = XercesClient::getActiveClientCount();
    const vuko::data::VUkOSteuerFallBase* faelle[] = {erklaerung.get(), anmeldeFall.get()};
    for (const vuko::data::VUkOSteuerFallBase* fall : faelle) {
        // "send-NoSig-Offline" begins with an accepted name and is refused all the same, so the
        // name has to match as a whole. The empty string is treated as an unknown name.
        for (const char* vorgang : {"send-Sig", "", "send-NoSig-Offline"}) {
            try {
                // Reached with a pointer just when the factory wrongly accepts the operation;
                // delete then avoids a leak before the failure is recorded.
                delete MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, vorgang);
                ADD_FAILURE() << vorgang;
            } catch (const vuko::exception::VukoException& e) {
                EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
                // "send-Sig" is known but not allowed and gets its own word; the other two are
                // unknown. For the empty string the full text is "VukoXML: Unbekannter Vorgang:
                // ''". The escape \374 is the single byte for ü in ISO-8859-15, the encoding of
                // the messages.
                const std::string art =
                    std::string(vorgang) == "send-Sig" ? "Ung\374ltiger" : "Unbekannter";  // Ungültiger
                EXPECT_EQ(std::string(e.what()), "VukoXML: " + art + " Vorgang: '" + vorgang + "'");
            }
            // The document built before the refusal has been released.
            EXPECT_EQ(XercesClient::getActiveClientCount(), clients);
        }
    }
}

// The writer refers to the case without owning it. After the writer is deleted, the case must
// still be registered as alive and still hold its one field.
TEST_F(MorvexXMLWriterTest, WriterLoeschenLaesstDenFallStehen) {
    auto fall = anmeldung();
    MorvexXMLWriter* writer = MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig");
    std::string xml;
    EXPECT_EQ(writer->erzeugeXML(xml), 0);
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
    delete writer;
    EXPECT_TRUE(vuko::standin::istSteuerfallLebendig(fall.get()));
    EXPECT_EQ(vuko::standin::feldWerte(*fall).size(), 1u);
}

// ---------------------------------------------------------------- factory for a list

TEST_F(MorvexXMLWriterTest, ListeMorvexAnmeldungSchreibtJedenFall) {
    // The list name selects the behaviour: under "MorvexAnmeldung" one document takes in the whole
    // list, and the tax numbers appear in the order of adding.
    SteuerfallListe liste("MorvexAnmeldung");
    liste.add(anmeldung("1111").release());
    liste.add(anmeldung("2222").release());
    std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfallListe(liste, "send-NoSig"));
    ASSERT_NE(writer, nullptr);
    std::string xml;
    ASSERT_EQ(writer->erzeugeXML(xml), 0);
    EXPECT_EQ(inhalte(xml, "Steuernummer"), (std::vector<std::string>{"1111", "2222"}));
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
}

// Under "MorvexErklaerung" the first case alone goes into the document. The second is passed over
// without an error, so 1111 must be found in the text and 2222 must not.
TEST_F(MorvexXMLWriterTest, ListeMorvexErklaerungSchreibtNurDenErstenFall) {
    SteuerfallListe liste("MorvexErklaerung");
    liste.add(einkommensteuerFall("1111").release());
    liste.add(einkommensteuerFall("2222").release());
    std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfallListe(liste, "send-NoSig"));
    ASSERT_NE(writer, nullptr);
    std::string xml;
    ASSERT_EQ(writer->erzeugeXML(xml), 0);
    EXPECT_EQ(anzahl(xml, "<Jahressteuererklaerung"), 1);
    EXPECT_NE(xml.find("1111"), std::string::npos);
    EXPECT_EQ(xml.find("2222"), std::string::npos);
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
}

// The type of the first case decides on the writer, not the list name. A "MorvexErklaerung" list
// that starts with a registration gives a registration document, but with one case instead of two
// as under "MorvexAnmeldung".
TEST_F(MorvexXMLWriterTest, ListeMorvexErklaerungMitAnmeldungZuerst) {
    SteuerfallListe liste("MorvexErklaerung");
    liste.add(anmeldung("1111").release());
    liste.add(anmeldung("2222").release());
    std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfallListe(liste, "send-NoSig"));
    ASSERT_NE(writer, nullptr);
    std::string xml;
    ASSERT_EQ(writer->erzeugeXML(xml), 0);
    EXPECT_EQ(inhalte(xml, "Steuernummer"), std::vector<std::string>{"1111"});
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
}

// A first case of unknown type gives a null pointer here as well, just as the factory for one case
// does; a list that is empty or starts with a null entry throws instead.
TEST_F(MorvexXMLWriterTest, ListeMorvexErklaerungMitAndererArtZuerst) {
    SteuerfallListe liste("MorvexErklaerung");
    auto fall = anmeldung();
    fall->steuerfallTyp = static_cast<vuko::data::VUkOSteuerfallType>(2);
    liste.add(fall.release());
    EXPECT_EQ(MorvexXMLWriter::erzeugeWriterFromSteuerfallListe(liste, "send-NoSig"), nullptr);
}

// Table of lists for which the factory must throw. Unknown list names give
// VUKO_NICHT_IMPLEMENTIERT, while bad contents under a known name give VUKO_XML_FEHLER. The names
// are compared exactly: other case or a trailing blank is enough for a refusal.
TEST_F(MorvexXMLWriterTest, ListenDieAbgewiesenWerden) {
    struct Fall {
        const char* name;
        // Receives a freshly constructed list and sets both its name and its contents, so the
        // entries do not influence one another.
        std::function<void(SteuerfallListe&)> fuelle;
        vuko_fehlercode code;
        std::string meldung;
    };
    const std::vector<Fall> faelle = {
        {"anmeldung_klein_geschrieben", [](SteuerfallListe& l) { l.verfahren = "morvexanmeldung"; },
         VUKO_NICHT_IMPLEMENTIERT, "Die Funktion ist noch nicht implementiert."},
        {"anmeldung_mit_leerzeichen", [](SteuerfallListe& l) { l.verfahren = "MorvexAnmeldung "; },
         VUKO_NICHT_IMPLEMENTIERT, "Die Funktion ist noch nicht implementiert."},
        {"lohn", [](SteuerfallListe& l) { l.verfahren = "MorvexLohn"; }, VUKO_NICHT_IMPLEMENTIERT,
         "Die Funktion ist noch nicht implementiert."},
        {"ohne_verfahren", [](SteuerfallListe& l) { l.verfahren = ""; }, VUKO_NICHT_IMPLEMENTIERT,
         "Die Funktion ist noch nicht implementiert."},
        {"erklaerung_leer", [](SteuerfallListe& l) { l.verfahren = "MorvexErklaerung"; }, VUKO_XML_FEHLER,
         "Steuerfall Liste enthaelt keine Elemente ! "},
        {"erklaerung_null_zuerst",
         [](SteuerfallListe& l) {
             // The null entry has its own message, different from that of the empty list, so the
             // factory has to look at the pointer before it asks the case for its type.
             l.verfahren = "MorvexErklaerung";
             l.add(nullptr);
         },
         VUKO_XML_FEHLER, "Steuerfall-Liste NULL-Pointer \374bergeben!"},  // übergeben
        {"anmeldung_leer", [](SteuerfallListe& l) { l.verfahren = "MorvexAnmeldung"; }, VUKO_XML_FEHLER,
         "Steuerfall Liste enthaelt keine Elemente ! "},
        {"anmeldung_mit_einkommensteuer",
         [](SteuerfallListe& l) {
             // The wrong case comes second on purpose. The check must go past the first element,
             // or the income-tax case would end up in a registration document.
             l.verfahren = "MorvexAnmeldung";
             l.add(anmeldung().release());
             l.add(new VUkOErklSteuerFall());
         },
         VUKO_XML_FEHLER, "Steuerfall vom falschen Typ !"},
        {"anmeldung_mit_send_sig",
         [](SteuerfallListe& l) {
             l.verfahren = "MorvexAnmeldung";
             l.add(anmeldung().release());
         },
         VUKO_XML_FEHLER, "VukoXML: Ung\374ltiger Vorgang: 'send-Sig'"},  // Ungültiger
    };
    XercesClient plattform;
    for (const Fall& f : faelle) {
        SteuerfallListe liste;
        f.fuelle(liste);
        // One entry is correct as a list and fails by its operation alone; it is picked out by
        // name. Renaming that entry without changing this comparison would send "send-NoSig" and
        // break the expectation.
        const std::string vorgang = std::string(f.name) == "anmeldung_mit_send_sig" ? "send-Sig" : "send-NoSig";
        // Read anew for each entry after the list is filled, so the difference covers the factory
        // call alone.
        const std::uint32_t clients = XercesClient::getActiveClientCount();
        try {
            delete MorvexXMLWriter::erzeugeWriterFromSteuerfallListe(liste, vorgang);
            ADD_FAILURE() << f.name;
        } catch (const vuko::exception::VukoException& e) {
            EXPECT_EQ(e.getErrorcode(), f.code) << f.name;
            EXPECT_EQ(std::string(e.what()), f.meldung) << f.name;
        }
        EXPECT_EQ(XercesClient::getActiveClientCount(), clients) << f.name;
    }
}

// The factory for the old data record ends with the same text and code as an empty list. It throws
// the global ::VukoException, though, not vuko::exception::VukoException as the list factory does,
// so a handler for the one must not be assumed to cover the other.
TEST_F(MorvexXMLWriterTest, AltDatensatzEndetMitLeererListe) {
    const MorvexDatensatzVA99 datensatz;
    try {
        delete MorvexXMLWriter::erzeugeAnmeldesteuerXMLWriter(datensatz, "egal", "send-NoSig");
        FAIL();
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
        EXPECT_EQ(e.toString(), "Steuerfall Liste enthaelt keine Elemente ! ");
    }
}

// ---------------------------------------------------------------- result codes

struct Ausnahme {
    const char* name;
    std::function<void()> wirf;
    int code;
    std::string logZeile;
};

// No exception may leave erzeugeXML. Exceptions with a code pass it on, code 0 becomes
// VUKO_ALLGEMEINER_FEHLER, and so do standard exceptions and foreign types. Each row runs against
// both operations, since the string operation logs the error and the stream operation does not.
TEST_F(MorvexXMLWriterTest, AusnahmenWerdenZuErgebniscodes) {
    const std::string prefix = "Ausnahme bei Erzeugung des XML aufgetreten: ";
    // The two exception classes take their arguments in opposite order: code then text in
    // vuko::exception, text then code in the global one. An empty text leaves the bare prefix in
    // the log, and a thrown int has no text to offer, so it gets a fixed message without the
    // prefix.
    const std::vector<Ausnahme> faelle = {
        {"basis_ausnahme_610301010",
         [] { throw vuko::exception::VukoException(VUKO_XML_FELDER_SCHREIBEN, "Dienst fehlt"); },
         VUKO_XML_FELDER_SCHREIBEN, prefix + "Dienst fehlt"},
        {"eigene_ausnahme", [] { throw ::VukoException("eigener Fehler", VUKO_XML_DATEI_NICHT_GEOEFFNET); },
         VUKO_XML_DATEI_NICHT_GEOEFFNET, prefix + "eigener Fehler"},
        {"xml_ausnahme", [] { throw VukoXMLException("XML kaputt"); }, VUKO_XML_FEHLER, prefix + "XML kaputt"},
        // An exception without code is still a failure: never 0 without a document.
        {"basis_ausnahme_code_0",
         [] { throw vuko::exception::VukoException(static_cast<vuko_fehlercode>(0), "ohne Code"); },
         VUKO_ALLGEMEINER_FEHLER, prefix + "ohne Code"},
        {"eigene_ausnahme_code_0", [] { throw ::VukoException("eigener ohne Code", static_cast<vuko_fehlercode>(0)); },
         VUKO_ALLGEMEINER_FEHLER, prefix + "eigener ohne Code"},
        {"speicher", [] { throw std::bad_alloc(); }, VUKO_ALLGEMEINER_FEHLER, prefix + std::bad_alloc().what()},
        {"std_ohne_text", [] { throw std::runtime_error(""); }, VUKO_ALLGEMEINER_FEHLER, prefix},
        {"std_mit_text", [] { throw std::logic_error("Logik"); }, VUKO_ALLGEMEINER_FEHLER, prefix + "Logik"},
        {"zahl", [] { throw 7; }, VUKO_ALLGEMEINER_FEHLER, "Unbekannte Ausnahme bei Erzeugung des XML aufgetreten!"},
    };
    for (const Ausnahme& f : faelle) {
        for (bool strom : {false, true}) {
            // Log records accumulate across passes; without clearing, the exact comparison below
            // would also see the lines of earlier rows.
            vuko::standin::clearLogRecords();
            auto fall = anmeldung();
            // The hook is called with the name of an operation on the case and throws at one of
            // them. That operation is reached within erzeugeXML; if the factory reached it too,
            // the exception would escape there and end the test. The row f is captured by
            // reference and outlives the case.
            vuko::standin::setAufrufHook(*fall, [&f](const std::string& operation) {
                if (operation == "getNutzdatenTicketNr") f.wirf();
            });
            std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
            if (!strom) {
                // The string starts with a marker to show that a failed call leaves the target as
                // it was: neither emptied nor filled with a partial document.
                std::string xml = "vorher";
                EXPECT_EQ(writer->erzeugeXML(xml), f.code) << f.name;
                EXPECT_EQ(xml, "vorher") << f.name;
                EXPECT_EQ(fehlerZeilen(), std::vector<std::string>{f.logZeile}) << f.name;
            } else {
                std::ostringstream out;
                EXPECT_EQ(writer->erzeugeXML(out), f.code) << f.name;
                EXPECT_EQ(fehlerZeilen(), std::vector<std::string>{}) << f.name;
            }
            // The writer stays usable for deletion.
        }
    }
}

// With the error level of "vuko.vukoxml" switched off, the log line disappears but the result code
// stays. Callers can therefore rely on the code whatever the logging setup.
TEST_F(MorvexXMLWriterTest, OhneModulLoggerOderFehlerstufeWirdNichtsGeschrieben) {
    auto fall = anmeldung();
    vuko::standin::setAufrufHook(*fall, [](const std::string& operation) {
        if (operation == "getNutzdatenTicketNr") throw std::runtime_error("x");
    });
    std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
    vuko::standin::setErrorEnabled(*vuko::logger::Logger::getInstance("vuko.vukoxml"), false);
    std::string xml;
    EXPECT_EQ(writer->erzeugeXML(xml), VUKO_ALLGEMEINER_FEHLER);
    EXPECT_TRUE(fehlerZeilen().empty());
}

// The factory still succeeds without the master data service; the lack shows when the fields are
// written. It is reported as VUKO_XML_FELDER_SCHREIBEN rather than as the general XML error, and
// the target string keeps its old content.
TEST_F(MorvexXMLWriterTest, FehlenderStammdatenServiceIst610301010) {
    auto fall = anmeldung();
    vuko::standin::setMasterDatenServiceNull(true);
    std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
    std::string xml = "alt";
    EXPECT_EQ(writer->erzeugeXML(xml), VUKO_XML_FELDER_SCHREIBEN);
    EXPECT_EQ(xml, "alt");
    EXPECT_EQ(fehlerZeilen(), std::vector<std::string>{"Ausnahme bei Erzeugung des XML aufgetreten: Fehler in "
                                                       "VukoXMLAnmstSteuerfall::setKennzahlen(), "
                                                       "vuko::service::getMasterDatenService() liefert NULL"});
}

TEST_F(MorvexXMLWriterTest, UngueltigerElementnameIst610301001) {
    auto fall = anmeldung();
    // The field identifier becomes an element name, and an XML name cannot contain a blank. The
    // case is accepted by the factory and fails when the element is created.
    anmst_test::setzeFeld(*fall, "82 x", "1");
    std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
    std::string xml = "alt";
    EXPECT_EQ(writer->erzeugeXML(xml), VUKO_XML_FEHLER);
    EXPECT_EQ(xml, "alt");
}

// A byte that XML 1.0 cannot carry, in a Kennzahl, an address part, a client or supplier
// text or a header text: both operations fail with 610301001 and the text names the field
// or element and the byte; nothing is written cut at a NUL.
TEST_F(MorvexXMLWriterTest, ZeichenDieXmlNichtTraegtWerdenAbgewiesen) {
    // Common end of the messages. Below 0x20, XML 1.0 permits just tab, line feed and carriage
    // return, and the bytes used here, 0x00, 0x01, 0x0B and 0x1F, are outside that set.
    const std::string ende = " (in XML 1.0 nicht darstellbar)";
    struct Fall {
        const char* name;
        std::function<void(VUkOAnmeldeSteuerFall&)> vorbereiten;
        std::string meldung;
    };
    // The message depends on where the byte sits. A Kennzahl is named by its field, an address or
    // client part by field and element path, and supplier, tax number and header texts by the path
    // alone. The byte is printed as two upper-case hex digits, and a NUL within an identifier is
    // shown as a question mark.
    const std::vector<Fall> faelle = {
        {"NUL in einer Kennzahl",
         [](VUkOAnmeldeSteuerFall& f) {
             // The explicit length 4 keeps the characters after the NUL: 1, 2, NUL, 5. The literal
             // is split because "\05" would be read as one octal escape and give a single
             // character.
             anmst_test::setzeFeld(f, "83",
                                   std::string("12\0"
                                               "5",
                                               4));
         },
         "Ung\374ltiges Zeichen 0x00 in Feld 83" + ende},
        {"0x0B in einer Kennzahl",
         [](VUkOAnmeldeSteuerFall& f) {
             // Split for a similar reason: a hex escape takes in as many hex digits as follow, so
             // the b would otherwise become part of the byte.
             anmst_test::setzeFeld(f, "83",
                                   "a\x0B"
                                   "b");
         },
         "Ung\374ltiges Zeichen 0x0B in Feld 83" + ende},
        {"0x01 in einer Kennzahl", [](VUkOAnmeldeSteuerFall& f) { anmst_test::setzeFeld(f, "81", "a\x01"); },
         "Ung\374ltiges Zeichen 0x01 in Feld 81" + ende},
        {"NUL in einer Feldkennung",
         [](VUkOAnmeldeSteuerFall& f) { anmst_test::setzeFeld(f, std::string("83\0x", 4), "1"); },
         "Ung\374ltiges Zeichen 0x00 in Feldkennung 83?x" + ende},
        {"NUL in einem Adressteil",
         [](VUkOAnmeldeSteuerFall& f) { anmst_test::setzeFeld(f, "BERATER_ORT", std::string("Berl\0in", 7)); },
         "Ung\374ltiges Zeichen 0x00 in Feld BERATER_ORT (Element Berater/Ort)" + ende},
        {"NUL im Nachnamen des Beraters",
         [](VUkOAnmeldeSteuerFall& f) { anmst_test::setzeFeld(f, "BERATER_NACHNAME", std::string("M\0", 2)); },
         "Ung\374ltiges Zeichen 0x00 in Feld BERATER_NACHNAME (Element Berater/Name)" + ende},
        {"0x1F im Mandanten", [](VUkOAnmeldeSteuerFall& f) { anmst_test::setzeFeld(f, "MANDANT_NAME", "M\x1F"); },
         "Ung\374ltiges Zeichen 0x1F in Feld MANDANT_NAME (Element Mandant/Name)" + ende},
        {"NUL im Datenlieferanten",
         [](VUkOAnmeldeSteuerFall& f) { f.setDatenLieferant(DatenLieferant(std::string("A\0B", 3), "", "", "")); },
         "Ung\374ltiges Zeichen 0x00 in Element DatenLieferant/Name" + ende},
        {"0x0B in der Steuernummer",
         [](VUkOAnmeldeSteuerFall& f) { f.steuerFallId.steuerId.steuernummer = "9198\x0B"; },
         "Ung\374ltiges Zeichen 0x0B in Element Steuerfall/Umsatzsteuervoranmeldung/Steuernummer" + ende},
        {"NUL im Testmerker (Transferkopf)", [](VUkOAnmeldeSteuerFall& f) { f.setTestmerker(std::string("70\0", 3)); },
         "Ung\374ltiges Zeichen 0x00 in Element TransferHeader/Testmerker" + ende},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        vuko::standin::clearLogRecords();
        auto fall = anmeldung();
        // The bad byte is put in before the factory runs, and the factory still returns a writer.
        // The refusal is the task of erzeugeXML.
        f.vorbereiten(*fall);
        std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
        std::string xml = "alt";
        EXPECT_EQ(writer->erzeugeXML(xml), VUKO_XML_FEHLER);
        EXPECT_EQ(xml, "alt");
        // Checked before the stream call, so the single line belongs to the string operation.
        EXPECT_EQ(fehlerZeilen(), std::vector<std::string>{"Ausnahme bei Erzeugung des XML aufgetreten: " + f.meldung});
        std::ostringstream out;
        // Uses the same writer after its failed call. It has to fail again with the same code, and
        // the stream must not receive the part of the document before the bad byte.
        EXPECT_EQ(writer->erzeugeXML(out), VUKO_XML_FEHLER);
        EXPECT_EQ(out.str(), "");
    }
}

// ---------------------------------------------------------------- the stream operation

// A stream buffer that takes nothing.
class VerweigernderPuffer : public std::streambuf {
protected:
    // No put area is set, so single characters arrive here and blocks arrive in xsputn. Both
    // report that nothing was taken, which the ostream turns into an error state.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// Uses two writers on the same case, so each operation is the first call of its writer and the
// comparison does not depend on repeated output.
TEST_F(MorvexXMLWriterTest, StromErhaeltDenText) {
    auto fall = anmeldung();
    std::unique_ptr<MorvexXMLWriter> fuerText(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
    std::unique_ptr<MorvexXMLWriter> fuerStrom(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
    std::string xml;
    ASSERT_EQ(fuerText->erzeugeXML(xml), 0);
    std::ostringstream out;
    ASSERT_EQ(fuerStrom->erzeugeXML(out), 0);
    EXPECT_EQ(out.str(), xml);
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
}

TEST_F(MorvexXMLWriterTest, StromBreiteGiltWieBeiEinerStringAusgabe) {
    auto fall = anmeldung();
    std::unique_ptr<MorvexXMLWriter> fuerText(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
    std::unique_ptr<MorvexXMLWriter> fuerStrom(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
    std::string xml;
    ASSERT_EQ(fuerText->erzeugeXML(xml), 0);
    std::ostringstream out;
    // The width is three more than the document and the default alignment is right, so exactly
    // three fill characters come in front: a text of 100 bytes would be padded to 103. Unformatted
    // output with write() would ignore the width and fail this test.
    out << std::setfill('*') << std::setw(static_cast<int>(xml.size()) + 3);
    ASSERT_EQ(fuerStrom->erzeugeXML(out), 0);
    EXPECT_EQ(out.str(), "***" + xml);
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
}

// Three ways for a stream to fail, with the same result code for each: it has failed beforehand,
// its buffer refuses the text, or it throws by itself.
TEST_F(MorvexXMLWriterTest, GescheiterterStromIstEinFehler) {
    auto fall = anmeldung();
    {
        std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
        std::ostringstream schonGescheitert;
        // With failbit already set, the call must not report success for a document that never
        // reached the stream.
        schonGescheitert.setstate(std::ios::failbit);
        EXPECT_EQ(writer->erzeugeXML(schonGescheitert), VUKO_ALLGEMEINER_FEHLER);
        EXPECT_EQ(schonGescheitert.str(), "");
    }
    {
        std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
        VerweigernderPuffer puffer;
        std::ostream scheitertBeimSchreiben(&puffer);
        EXPECT_EQ(writer->erzeugeXML(scheitertBeimSchreiben), VUKO_ALLGEMEINER_FEHLER);
    }
    {
        std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
        VerweigernderPuffer puffer;
        std::ostream wirft(&puffer);
        // With this mask the stream throws std::ios_base::failure during output instead of just
        // setting a bit. The exception has to be caught inside erzeugeXML and turned into the
        // code.
        wirft.exceptions(std::ios::badbit | std::ios::failbit);
        EXPECT_EQ(writer->erzeugeXML(wirft), VUKO_ALLGEMEINER_FEHLER);
    }
    // The stream operation logs nothing.
    EXPECT_TRUE(fehlerZeilen().empty());
}

// ---------------------------------------------------------------- repeated output

// Asked again, or again after a failure, a writer gives the document a first call gives.
TEST_F(MorvexXMLWriterTest, ErneuterAufrufGibtDasselbeDokument) {
    // Combines the two questions, whether the first call fails and which operation is used, into
    // four rows that share one expected text.
    struct Fall {
        const char* name;
        bool ersterScheitert;
        bool strom;
    };
    const Fall faelle[] = {
        {"zweimal", false, false},
        {"nach einem Fehler", true, false},
        {"zweimal in einen Strom", false, true},
        {"nach einem Fehler in einen Strom", true, true},
    };
    // Reference text from a fresh case and a writer called once. The fixture's fixed time keeps
    // the time of day from causing differences between this document and the later ones.
    std::string erwartet;
    {
        auto fall = anmeldung();
        std::unique_ptr<MorvexXMLWriter> erster(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
        ASSERT_EQ(erster->erzeugeXML(erwartet), 0);
    }
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto fall = anmeldung();
        // The first call fails after the transfer header has been appended.
        bool scheitern = f.ersterScheitert;
        // Fails once at most: the flag is captured by reference and cleared before the throw,
        // since nothing after the throw would run. The second call then passes the same operation
        // undisturbed.
        vuko::standin::setAufrufHook(*fall, [&scheitern](const std::string& operation) {
            if (operation == "getNutzdatenTicketNr" && scheitern) {
                scheitern = false;
                throw std::runtime_error("einmal");
            }
        });
        std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
        std::string erste;
        std::ostringstream ersterStrom;
        // The conditional evaluates one branch, so exactly one operation runs per step and the
        // writer sees two calls in total.
        EXPECT_EQ(f.strom ? writer->erzeugeXML(ersterStrom) : writer->erzeugeXML(erste),
                  f.ersterScheitert ? VUKO_ALLGEMEINER_FEHLER : 0);
        std::string zweite;
        std::ostringstream zweiterStrom;
        ASSERT_EQ(f.strom ? writer->erzeugeXML(zweiterStrom) : writer->erzeugeXML(zweite), 0);
        EXPECT_EQ(f.strom ? zweiterStrom.str() : zweite, erwartet);
        // Together with the equality above, these counts hold for the repeated document too. A
        // writer that appended to the tree of its first call would deliver two headers or two data
        // parts.
        EXPECT_EQ(anzahl(erwartet, "<TransferHeader "), 1);
        EXPECT_EQ(anzahl(erwartet, "<DatenTeil>"), 1);
    }
}

}  // namespace
