#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "support/TestPaths.h"
#include "tests/writers/MorvexFTinternTestHilfen.h"
#include "vukobasis/Bundesland.h"
#include "vukobasis/standin/Bundesland.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoException.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/MorvexXMLWriter.h"
#include "vukoxml/VukoException.h"
#include "writers/MorvexFTinternXML.h"
#include "writers/MorvexXMLWriterImpl.h"

using ftintern_test::beispielSatz;
using ftintern_test::setze;
using vuko::vukoxml::KodierungsStrategy;
using vuko::vukoxml::MorvexFTinternXML;
using vuko::vukoxml::MorvexXMLWriter;
using vuko::vukoxml::MorvexXMLWriterImpl;

namespace {

// The logged text is this prefix directly followed by the exception's own text, so its trailing
// blank counts.
const std::string PRAEFIX = "Ausnahme bei Erzeugung des XML aufgetreten: ";
const std::string FALSCHE_DATENART = "Falsche Datenart im Vorsatz. MorvexFTinternXML konnte nicht erzeugt werden!";

// The expected texts quote the fixture file's length ("101 statt 100 Bytes"), so changing the 100
// written in SetUp means changing them too.
class MorvexFTinternFehlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ftintern_test::standardZustand();
        verzeichnis = vuko_test::temporaryDirectory();
        datenDatei = verzeichnis + "/daten.bes";
        ftintern_test::schreibeDatei(datenDatei, ftintern_test::datenBytes(100));
    }

    std::string verzeichnis;
    // Appears character for character in the expected messages.
    std::string datenDatei;
};

// One way to fail: how the writer is made, the code both writer operations return and the
// text the string operation logs after its prefix.
struct Fehlerfall {
    std::string name;
    // Returns a raw pointer that the caller must own; the table loop puts it into a unique_ptr at
    // once.
    std::function<MorvexXMLWriter*(const std::string& datenDatei, const std::string& verzeichnis)> writer;
    int code;
    // A function rather than a string, because the texts contain paths that are known only once
    // SetUp has run.
    std::function<std::string(const std::string& datenDatei, const std::string& verzeichnis)> meldung;
};

// Overwrites the two characters at 0-based position 45, where the fixture record holds "VV".
// Creating the writer still succeeds with a bad code; the refusal comes with erzeugeXML.
MorvexXMLWriter* mitCode(const std::string& code, const std::string& datenDatei) {
    MorvexDatensatzV07 satz = beispielSatz();
    setze(satz, 45, code);
    return MorvexXMLWriter::erzeugeMorvexFTinternWriter(satz, datenDatei, "send-Auth");
}

// The factory call has no parameter for the encoding, so the document is built by hand, given the
// encoding and then wrapped. The cast lets identifiers through that stand for no encoding.
MorvexXMLWriter* mitKodierung(int kodierung, const std::string& datenDatei) {
    std::unique_ptr<MorvexFTinternXML> dokument(new MorvexFTinternXML(beispielSatz(), datenDatei, "send-Auth"));
    dokument->setDatenKodierung(static_cast<KodierungsStrategy::ID>(kodierung));
    MorvexXMLWriter* writer = new MorvexXMLWriterImpl<MorvexFTinternXML>(dokument.get());
    // Given up only once the writer exists: had its constructor thrown, the unique_ptr would still
    // free the document.
    dokument.release();
    return writer;
}

// Makes a lambda's deduced return type std::string instead of const char*.
std::string fest(const std::string& text) { return text; }

TEST_F(MorvexFTinternFehlerTest, FehlertabelleUeberDenWriter) {
    const std::vector<Fehlerfall> faelle = {
        {"Code vv", [](const std::string& d, const std::string&) { return mitCode("vv", d); }, 610001213,
         [](const std::string&, const std::string&) { return FALSCHE_DATENART; }},
        {"Code zwei Blanks", [](const std::string& d, const std::string&) { return mitCode("  ", d); }, 610001213,
         [](const std::string&, const std::string&) { return FALSCHE_DATENART; }},
        {"Code XX", [](const std::string& d, const std::string&) { return mitCode("XX", d); }, 610001213,
         [](const std::string&, const std::string&) { return FALSCHE_DATENART; }},
        {"Code zd", [](const std::string& d, const std::string&) { return mitCode("zd", d); }, 610001213,
         [](const std::string&, const std::string&) { return FALSCHE_DATENART; }},
        {"Datendatei nach dem Erstellen entfernt",
         [](const std::string& d, const std::string&) {
             MorvexXMLWriter* writer = MorvexXMLWriter::erzeugeMorvexFTinternWriter(beispielSatz(), d, "send-Auth");
             std::remove(d.c_str());
             return writer;
         },
         610301005,
         [](const std::string& d, const std::string&) { return "Datei " + d + " konnte nicht ge\366ffnet werden!"; }},
        {"Datendatei gewachsen",
         [](const std::string& d, const std::string&) {
             MorvexXMLWriter* writer = MorvexXMLWriter::erzeugeMorvexFTinternWriter(beispielSatz(), d, "send-Auth");
             ftintern_test::schreibeDatei(d, ftintern_test::datenBytes(101));
             return writer;
         },
         610001001,
         [](const std::string& d, const std::string&) {
             return "Datei " + d +
                    " hat 101 statt 100 Bytes: sie wurde seit der Erstellung des Dokuments ver\344ndert!";
         }},
        {"Datendatei geschrumpft",
         [](const std::string& d, const std::string&) {
             MorvexXMLWriter* writer = MorvexXMLWriter::erzeugeMorvexFTinternWriter(beispielSatz(), d, "send-Auth");
             ftintern_test::schreibeDatei(d, "");
             return writer;
         },
         610001001,
         [](const std::string& d, const std::string&) {
             return "Datei " + d + " hat 0 statt 100 Bytes: sie wurde seit der Erstellung des Dokuments ver\344ndert!";
         }},
        {"Verzeichnis statt Datei",
         [](const std::string&, const std::string& v) {
             return MorvexXMLWriter::erzeugeMorvexFTinternWriter(beispielSatz(), v, "send-Auth");
         },
         610001001,
         [](const std::string&, const std::string&) {
             return fest("Daten f\374r Element NDatei konnten nicht base64 kodiert werden!");
         }},
        {"Vorgang send-Sig",
         [](const std::string& d, const std::string&) {
             return MorvexXMLWriter::erzeugeMorvexFTinternWriter(beispielSatz(), d, "send-Sig");
         },
         610301001,
         [](const std::string&, const std::string&) { return fest("VukoXML: Ung\374ltiger Vorgang: 'send-Sig'"); }},
        {"Vorgang leer",
         [](const std::string& d, const std::string&) {
             return MorvexXMLWriter::erzeugeMorvexFTinternWriter(beispielSatz(), d, "");
         },
         610301001, [](const std::string&, const std::string&) { return fest("VukoXML: Unbekannter Vorgang: ''"); }},
        {"Vorgang send-Auth-Offline",
         [](const std::string& d, const std::string&) {
             return MorvexXMLWriter::erzeugeMorvexFTinternWriter(beispielSatz(), d, "send-Auth-Offline");
         },
         610301001,
         [](const std::string&, const std::string&) {
             return fest("VukoXML: Unbekannter Vorgang: 'send-Auth-Offline'");
         }},
        {"Kodierung 2", [](const std::string& d, const std::string&) { return mitKodierung(2, d); }, 610301001,
         [](const std::string&, const std::string&) {
             return fest("Keine Kodierung mit der Kennung 2 vorhanden! Element BDatei konnte nicht erzeugt werden!");
         }},
        {"Kodierung 0", [](const std::string& d, const std::string&) { return mitKodierung(0, d); }, 610301001,
         [](const std::string&, const std::string&) {
             return fest("Keine Kodierung mit der Kennung 0 vorhanden! Element BDatei konnte nicht erzeugt werden!");
         }},
        {"Kodierung -1", [](const std::string& d, const std::string&) { return mitKodierung(-1, d); }, 610301001,
         [](const std::string&, const std::string&) {
             return fest("Keine Kodierung mit der Kennung -1 vorhanden! Element BDatei konnte nicht erzeugt werden!");
         }},
    };
    for (const Fehlerfall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ftintern_test::schreibeDatei(datenDatei, ftintern_test::datenBytes(100));
        vuko::standin::clearLogRecords();
        std::unique_ptr<MorvexXMLWriter> writer(fall.writer(datenDatei, verzeichnis));
        ASSERT_NE(writer, nullptr);
        std::string xml = "unver\344ndert";  // unverändert
        EXPECT_EQ(writer->erzeugeXML(xml), fall.code);
        EXPECT_EQ(xml, "unver\344ndert");  // unverändert
        const std::vector<vuko::logger::LogRecord> records = vuko::standin::logRecordsOf("vuko.vukoxml");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].level, vuko::logger::Level::Error);
        EXPECT_EQ(records[0].text, PRAEFIX + fall.meldung(datenDatei, verzeichnis));

        std::ostringstream out;
        EXPECT_EQ(writer->erzeugeXML(out), fall.code);
    }
}

// The counterpart to the table: with nothing wrong both operations return 0, one after the other
// on the same writer.
TEST_F(MorvexFTinternFehlerTest, GelungenUeberDenWriter) {
    std::unique_ptr<MorvexXMLWriter> writer(
        MorvexXMLWriter::erzeugeMorvexFTinternWriter(beispielSatz(), datenDatei, "send-Auth"));
    ASSERT_NE(writer, nullptr);
    std::string xml;
    EXPECT_EQ(writer->erzeugeXML(xml), 0);
    // at(0) throws if NDatei is missing, which fails the test instead of reading past the end of
    // an empty vector.
    EXPECT_EQ(ftintern_test::base64Decode(ftintern_test::parse(xml).texte("NDatei").at(0)),
              ftintern_test::datenBytes(100));
    std::ostringstream out;
    EXPECT_EQ(writer->erzeugeXML(out), 0);
    EXPECT_EQ(ftintern_test::parse(out.str()).fehler, 0);
}

// What the factory refuses: the library's exception with a code and a text naming the
// path or the tax office, never a standard out-of-range or length error.
TEST_F(MorvexFTinternFehlerTest, DieFabrikWeistUngeeigneteEingabenAb) {
    const std::string ende = " MorvexFTinternXML konnte nicht erzeugt werden!";
    struct Fall {
        const char* name;
        std::string pfad;
        std::string finanzamt;
        const char* kurzName;
        int code;
        std::string meldung;
    };
    const std::vector<Fall> faelle = {
        {"fehlende Datendatei", verzeichnis + "/fehlt.bes", "9198", nullptr, 610301005,
         "Datei " + verzeichnis + "/fehlt.bes konnte nicht ge\366ffnet werden!"},
        {"relativer Pfad wie uebergeben", "./gibt/es/nicht.bes", "9198", nullptr, 610301005,
         "Datei ./gibt/es/nicht.bes konnte nicht ge\366ffnet werden!"},
        {"leerer Pfad", "", "9198", nullptr, 610301005, "Datei  konnte nicht ge\366ffnet werden!"},
        {"NUL im Pfad", datenDatei + std::string("\0.anders", 8), "9198", nullptr, 610301005,
         "Datei " + datenDatei + "\\x00.anders enth\344lt ein NUL-Zeichen und kann nicht ge\366ffnet werden!"},
        {"leeres Finanzamt", datenDatei, "    ", nullptr, 610301001, "Keine Finanzamtsnummer im Datensatz." + ende},
        {"unbekanntes Finanzamt", datenDatei, "1234", nullptr, 610301001,
         "Zur Finanzamtsnummer '1234' ist kein Bundesland bekannt." + ende},
        {"Kurzname X", datenDatei, "9198", "X", 610301001,
         "Der Kurzname 'X' des Bundeslands zur Finanzamtsnummer '9198' hat nicht 2 bis 10 Zeichen." + ende},
        {"Kurzname leer", datenDatei, "9198", "", 610301001,
         "Zur Finanzamtsnummer '9198' ist kein Bundesland bekannt." + ende},
        {"Kurzname mit 11 Zeichen", datenDatei, "9198", "ABCDEFGHIJK", 610301001,
         "Der Kurzname 'ABCDEFGHIJK' des Bundeslands zur Finanzamtsnummer '9198' hat nicht 2 bis 10 Zeichen." + ende},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const MorvexDatensatzV07 satz = ftintern_test::satzMitFinanzamt(fall.finanzamt, fall.kurzName);
        try {
            delete MorvexXMLWriter::erzeugeMorvexFTinternWriter(satz, fall.pfad, "send-Auth");
            ADD_FAILURE() << "keine Ausnahme";
        } catch (const vuko::exception::VukoException& e) {
            EXPECT_EQ(e.getErrorcode(), fall.code);
            EXPECT_EQ(std::string(e.what()), fall.meldung);
        } catch (...) {
            ADD_FAILURE() << "fremde Ausnahme";
        }
    }
    // A short name the description file takes but the transfer header schema does not list
    // is refused by the document, naming it; a listed one is written.
    vuko::standin::setBundeslandKurzName(91, "ABCDEFGHIJ");
    std::unique_ptr<MorvexXMLWriter> writer(
        MorvexXMLWriter::erzeugeMorvexFTinternWriter(beispielSatz(), datenDatei, "send-Auth"));
    std::string xml;
    vuko::standin::clearLogRecords();
    EXPECT_EQ(writer->erzeugeXML(xml), 610301001);
    bool genannt = false;
    for (const auto& r : vuko::standin::logRecords()) {
        genannt =
            genannt || r.text.find("'ABCDEFGHIJ' ist in Element TransferHeader/Empfaenger/Ziel") != std::string::npos;
    }
    EXPECT_TRUE(genannt);
    vuko::standin::setBundeslandKurzName(91, "BY");
    writer.reset(MorvexXMLWriter::erzeugeMorvexFTinternWriter(beispielSatz(), datenDatei, "send-Auth"));
    EXPECT_EQ(writer->erzeugeXML(xml), 0);
    EXPECT_NE(xml.find("<Ziel>BY</Ziel>"), std::string::npos);
}

// What the document holds after a failure: the transfer header stays appended when the
// record code is refused; nothing is appended when the Vorgang is refused.
TEST_F(MorvexFTinternFehlerTest, ZustandDesDokumentsNachDemFehler) {
    {
        MorvexDatensatzV07 satz = beispielSatz();
        setze(satz, 45, "vv");
        // Construction accepts the code "vv"; toXmlString refuses it.
        const MorvexFTinternXML dokument(satz, datenDatei, "send-Auth");
        try {
            dokument.toXmlString();
            FAIL() << "no exception";
        } catch (const vuko::exception::VukoException& e) {
            EXPECT_EQ(e.getErrorcode(), 610001213);
            EXPECT_EQ(std::string(e.what()), FALSCHE_DATENART);
        }
        xercesc::DOMElement* wurzel = dokument.getDocumentElement();
        ASSERT_EQ(wurzel->getChildNodes()->getLength(), 1u);
        EXPECT_EQ(ftintern_test::alsText(wurzel->getFirstChild()->getLocalName()), "TransferHeader");
        // The document's Datenart field does not decide.
        EXPECT_EQ(dokument.getDatenart(), "UNBEKANNT");
    }
    {
        MorvexDatensatzV07 satz = beispielSatz();
        setze(satz, 45, "XX");
        MorvexFTinternXML dokument(satz, datenDatei, "send-Auth");
        // Setting an accepted Datenart does not rescue a record whose code is XX.
        dokument.setDatenart("VVAM");
        EXPECT_THROW(dokument.toXmlString(), vuko::exception::VukoException);
    }
    {
        MorvexFTinternXML dokument(beispielSatz(), datenDatei, "send-Auth");
        // The reverse: the record says VV, so the field's value does no harm.
        dokument.setDatenart("UNBEKANNT");
        EXPECT_NO_THROW(dokument.toXmlString());
    }
    {
        // The constructor takes send-Sig without complaint; the Vorgang is checked when the
        // document is serialised, before the first element is appended.
        const MorvexFTinternXML dokument(beispielSatz(), datenDatei, "send-Sig");
        EXPECT_THROW(dokument.toXmlString(), ::VukoException);
        EXPECT_EQ(dokument.getDocumentElement()->getChildNodes()->getLength(), 0u);
    }
}

TEST_F(MorvexFTinternFehlerTest, FehlendeDateiMitPfadWieUebergeben) {
    const std::string pfad = verzeichnis + "//./entfernt.bes";
    ftintern_test::schreibeDatei(pfad, "x");
    const MorvexFTinternXML dokument(beispielSatz(), pfad, "send-Auth");
    std::remove(pfad.c_str());
    try {
        dokument.erzeugeNDateiElement();
        FAIL() << "no exception";
    } catch (const vuko::exception::VukoException& e) {
        EXPECT_EQ(e.getErrorcode(), 610301005);
        EXPECT_EQ(std::string(e.what()), "Datei " + pfad + " konnte nicht ge\366ffnet werden!");
    }
}

TEST_F(MorvexFTinternFehlerTest, UnbekannteKodierungVorJederVerwendung) {
    vuko::standin::setAllDebugEnabled(true);
    const MorvexFTinternXML dokument(beispielSatz(), datenDatei, "send-Auth");
    const std::string kategorie = dokument.getLogger()->getCategory();
    vuko::standin::clearLogRecords();
    std::istringstream eingabe("Inhalt");
    try {
        dokument.erzeugeEncodedElement("Probe", static_cast<KodierungsStrategy::ID>(7), eingabe);
        FAIL() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getErrorcode(), 610301001);
        EXPECT_EQ(e.toString(),
                  "Keine Kodierung mit der Kennung 7 vorhanden! Element Probe konnte nicht erzeugt werden!");
    }
    // Nothing was read or logged.
    EXPECT_EQ(eingabe.tellg(), 0);
    EXPECT_TRUE(vuko::standin::logRecordsOf(kategorie).empty());
}

TEST_F(MorvexFTinternFehlerTest, EingabeFehlerBeimKodieren) {
    const MorvexFTinternXML dokument(beispielSatz(), datenDatei, "send-Auth");
    std::istringstream eingabe("Inhalt");
    eingabe.setstate(std::ios::badbit);
    try {
        dokument.erzeugeEncodedElement("Probe", KodierungsStrategy::BASE64, eingabe);
        FAIL() << "no exception";
    } catch (const vuko::exception::VukoException& e) {
        EXPECT_EQ(e.getErrorcode(), 610001001);
        EXPECT_EQ(std::string(e.what()), "Daten f\374r Element Probe konnten nicht base64 kodiert werden!");
    }
}

}  // namespace
