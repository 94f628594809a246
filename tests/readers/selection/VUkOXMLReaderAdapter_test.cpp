#include "vukobasis/standin/VUkODatensatzReaderService.h"
#include "vukobasis/standin/getVerfahrenFromString.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "readers/selection/SelectionTestSupport.h"
#include "readers/selection/XMLReaderImplDatensatz.h"
#include "readers/selection/XMLReaderImplGeneric.h"
#include "support/TestPaths.h"
#include "vukobasis/VUkODatensatzReaderService.h"
#include "vukobasis/VUkOSteuerFallFactory.h"
#include "vukobasis/getVerfahrenFromString.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOSteuerFallFactory.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/standin/Logger.h"
#include "vukoutil/standin/VukoDate.h"
#include "vukoxml/EstNdsXmlReader.h"
#include "vukoxml/EstXmlReader.h"
#include "vukoxml/VukoAmnstXmlReader.h"

using selectiontest::dokument;
using vuko::service::DatensatzReaderDaten;
using vuko::service::DatensatzReaderSatz;
using vuko::xml::VUkOXMLReaderAdapter;
using Plugin = vuko::xml::XMLReaderImpl<vuko::service::DatensatzReaderService>;

namespace {

// Builds the data of one plug-in service with one record per result code, in the order given. An
// empty list still describes a service, just one without records. The tests below show the effect
// of the codes: 0 gives a case, 1 a faulty record, 2 formal errors, 3 declines the document and 7
// skips the record.
DatensatzReaderDaten daten(std::initializer_list<int> ergebnisse) {
    DatensatzReaderDaten d;
    for (int e : ergebnisse) {
        DatensatzReaderSatz s;
        s.ergebnis = e;
        d.saetze.push_back(s);
    }
    return d;
}

// Shared set-up for the adapter tests. The case list and the check result are members, so they
// collect over every reading within one test; counts expected after a second reading include what
// the first one left.
class AdapterTest : public ::testing::Test {
protected:
    // The procedure mapping is reset here on its own because frischeDienste does not cover it; a
    // mapping left by one test would otherwise change which candidates answer in the next. The
    // fixed date keeps the results independent of the day the tests run.
    void SetUp() override {
        selectiontest::frischeDienste();
        vuko::standin::resetVerfahrenAbbildung();
        vuko::standin::setFixedNow(vuko::util::date::VukoDate(2020, 6, 1));
    }
    // The fixed date lives outside the fixture, so it has to be lifted again or it would reach
    // tests that expect the real clock.
    void TearDown() override { vuko::standin::clearFixedNow(); }

    std::unique_ptr<VUkOXMLReaderAdapter> adapter(const std::string& xml,
                                                  vuko::xml::input_type_t typ = vuko::xml::INPUT_TYPE_UNBEKANNT) {
        return selectiontest::adapter(xml, typ);
    }

    // leseTransferHeader, with the handed-out copy kept for the test.
    vuko_fehlercode header(VUkOXMLReaderAdapter& a) {
        // The output pointer starts as a marker rather than null, so a call that leaves it alone
        // can be told from one that sets it to null.
        VukoXMLTransferheader* h = markierung();
        const vuko_fehlercode rc = a.leseTransferHeader(h);
        // The marker must never reach the unique_ptr, which would try to delete it. A real header
        // is taken over here, and the copy from the previous call is freed at the same time.
        kopie.reset(h == markierung() ? nullptr : h);
        ausgabeUnberuehrt = h == markierung();
        return rc;
    }
    // An address that is only compared and never dereferenced; no header object lives there.
    static VukoXMLTransferheader* markierung() { return reinterpret_cast<VukoXMLTransferheader*>(0x10); }

    std::unique_ptr<VukoXMLTransferheader> kopie;
    // True when the last header call did not write its output parameter at all, which is stricter
    // than the copy being empty.
    bool ausgabeUnberuehrt = false;
    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pruefergebnis;
};

// --- construction and the transfer header ------------------------------------------------

TEST_F(AdapterTest, KodierungIsoInJederSchreibungWirdAngenommen) {
    struct Fall {
        const char* deklaration;
        long code;
    };
    // The name of the encoding is compared without regard to case, but only ISO-8859-15 passes.
    // Its near neighbour ISO-8859-1, a declaration without an encoding and a missing declaration
    // all end in the same code.
    const Fall faelle[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>", 0},
        {"<?xml version=\"1.0\" encoding=\"iso-8859-15\"?>", 0},
        {"<?xml version=\"1.0\" encoding=\"Iso-8859-15\"?>", 0},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 610301108},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 610301108},
        {"<?xml version=\"1.0\"?>", 610301108},
        {"", 610301108},
    };
    for (const Fall& f : faelle) {
        // Clears the recorded requests too, so that the check for an empty request list below
        // speaks about this row alone.
        vuko::standin::resetDatensatzReader();
        std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(
            dokument("MorvexExtern", "ZMDO", "<VersionClient>1</VersionClient>", "<Nutzdaten/>", f.deklaration));
        EXPECT_EQ(f.code, header(*a)) << f.deklaration;
        if (f.code == 0) {
            ASSERT_TRUE(kopie) << f.deklaration;
            EXPECT_EQ("MorvexExtern", kopie->getVerfahren());
            EXPECT_EQ("ZMDO", kopie->getDatenart());
        } else {
            EXPECT_TRUE(ausgabeUnberuehrt) << f.deklaration;
            // A refused document answers 1 without asking a single plug-in service, and the
            // attempt does not replace the kept code, as the repeated header call shows.
            EXPECT_EQ(1, a->leseDatensaetze(liste, pruefergebnis)) << f.deklaration;
            EXPECT_EQ(f.code, header(*a)) << f.deklaration;
            EXPECT_TRUE(vuko::standin::datensatzReaderAnfragen().empty()) << f.deklaration;
        }
    }
}

TEST_F(AdapterTest, ProtokolliertDieSchritteDerKonstruktion) {
    // Both adapters are temporaries and are gone at the end of their statements. That is enough
    // here, because the steps are logged while constructing and the records stay in the logger.
    adapter(dokument("MorvexExtern", "ZMDO"));
    adapter(dokument("MorvexExtern", "ZMDO", "", "<Nutzdaten/>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    std::vector<std::pair<std::string, int>> gesehen;
    for (const vuko::logger::LogRecord& r : vuko::standin::logRecordsOf("vuko.vukoxml")) {
        if (r.level == vuko::logger::Level::Protocol && r.context == "VUkOXMLReaderAdapter") {
            EXPECT_EQ(99, r.number);
            gesehen.push_back({r.text, r.code});
        }
    }
    // The accepted document logs four steps, the refused one stops after two: when the encoding
    // check ends with 610301108, the header reading is not begun. Steps that start carry code 99,
    // steps that end carry their result. The umlauts are written as single ISO-8859 bytes in
    // octal, matching the log text byte for byte.
    const std::vector<std::pair<std::string, int>> erwartet = {
        {"Pr\374fe XML-Encoding", 99},    // Prüfe
        {"XML-Encoding gepr\374ft!", 0},  // geprüft
        {"Lese Transferheader und Nutzdatenheader", 99},
        {"Transferheader und Nutzdatenheader eingelesen.", 0},
        {"Pr\374fe XML-Encoding", 99},            // Prüfe
        {"XML-Encoding gepr\374ft!", 610301108},  // geprüft
    };
    EXPECT_EQ(erwartet, gesehen);
}

// A form feed is not a permitted character in XML 1.0. The code kept by the adapter is the header
// reader's own and not a general one, and it survives a failed attempt to read the records.
TEST_F(AdapterTest, SteuerzeichenGebenDenCodeDesHeaderlesers) {
    std::unique_ptr<VUkOXMLReaderAdapter> a =
        adapter(dokument("MorvexExtern", "ZMDO", "<VersionClient>1\x0C</VersionClient>"));
    EXPECT_EQ(610301014, header(*a));
    EXPECT_TRUE(ausgabeUnberuehrt);
    EXPECT_EQ(1, a->leseDatensaetze(liste, pruefergebnis));
    EXPECT_EQ(610301014, header(*a));
}

TEST_F(AdapterTest, VersionClientWirdGeprueftUndDerHeaderTrotzdemAusgegeben) {
    struct Fall {
        std::string zusatz;
        long code;
    };
    // The rows fix the limits of the value: 42 characters pass and 43 do not, a blank at either
    // end is refused, while blanks and commas inside, as in "17, 4, 6", are allowed.
    const Fall faelle[] = {
        {"<VersionClient>" + std::string(42, 'a') + "</VersionClient>", 0},
        {"<VersionClient>" + std::string(43, 'a') + "</VersionClient>", 610301006},
        {"<VersionClient>1.0 </VersionClient>", 610301006},
        {"<VersionClient> 1.0</VersionClient>", 610301006},
        {"<VersionClient>17, 4, 6</VersionClient>", 0},
    };
    for (const Fall& f : faelle) {
        // Without this the error messages of earlier rows would be counted again in the comparison
        // below.
        vuko::standin::clearLogRecords();
        std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(dokument("MorvexExtern", "ZMDO", f.zusatz));
        EXPECT_EQ(f.code, header(*a)) << f.zusatz;
        // Unlike the encoding and control character failures, a refused value still hands out the
        // header together with the error code, so a caller must take ownership even when the code
        // is not 0.
        ASSERT_TRUE(kopie) << f.zusatz;
        EXPECT_EQ("MorvexExtern", kopie->getVerfahren());
        // The kept code stays as it was: the same answer again.
        EXPECT_EQ(f.code, header(*a)) << f.zusatz;
        std::vector<std::string> fehler;
        for (const vuko::logger::LogRecord& r : vuko::standin::logRecordsOf("vuko.vukoxml")) {
            if (r.level == vuko::logger::Level::Error) fehler.push_back(r.text);
        }
        if (f.code == 0) {
            EXPECT_TRUE(fehler.empty());
        } else {
            // Cuts the value out of the element: the start tag has 15 characters and the end tag
            // 16, together 31. For "1.0 " the element has 35 characters, leaving the 4 of the
            // value including its trailing blank.
            const std::string wert = f.zusatz.substr(15, f.zusatz.size() - 31);
            const std::string meldung =
                "F\374r das XML Tag <VersionClient> wurde ein unerlaubter Wert ('" + wert + "') angegeben.";  // Für
            // The message is expected twice because the header was asked for twice: the value is
            // checked at each request, not once during construction.
            EXPECT_EQ((std::vector<std::string>{meldung, meldung}), fehler);
        }
    }
}

TEST_F(AdapterTest, OhneTransferHeaderNieErfolg) {
    // Well-formed and in the right encoding, but with a payload header only. A missing transfer
    // header has to become an error code, since a result of 0 would promise a header that does not
    // exist.
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><Morvex xmlns=\"urn:morvex:filing\"><DatenTeil>"
        "<Nutzdatenblock><NutzdatenHeader version=\"10\"><Empfaenger id=\"F\">9198</Empfaenger></NutzdatenHeader>"
        "<Nutzdaten/></Nutzdatenblock></DatenTeil></Morvex>";
    std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(xml);
    EXPECT_EQ(610301006, header(*a));
    EXPECT_TRUE(ausgabeUnberuehrt);
    EXPECT_EQ(1, a->leseDatensaetze(liste, pruefergebnis));
    EXPECT_EQ(610301006, header(*a));
    EXPECT_TRUE(vuko::standin::datensatzReaderAnfragen().empty());
}

TEST_F(AdapterTest, BehaeltEineEigeneKopieDesTextes) {
    vuko::standin::setDatensatzReader(Unterfallart("ZMDO"), 2012, daten({0}));
    std::unique_ptr<std::string> text(new std::string(dokument("MorvexExtern", "ZMDO")));
    const std::string erwartet = *text;
    std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(*text);
    // The caller's text is first overwritten and then freed before the records are read. An
    // adapter that held a reference or pointer into it would pass on a row of x or read freed
    // memory.
    text->assign(erwartet.size(), 'x');
    text.reset();
    EXPECT_EQ(0, a->leseDatensaetze(liste, pruefergebnis));
    ASSERT_EQ(1u, vuko::standin::datensatzReaderDokumente().size());
    EXPECT_EQ(erwartet, vuko::standin::datensatzReaderDokumente()[0].text);
    EXPECT_EQ(1u, liste.size());
}

// --- plug-in candidates ------------------------------------------------------------------

TEST_F(AdapterTest, FragtJedesJahrNeuesteZuerstUndBautEinenKandidatenJeDienst) {
    // The older service is registered first on purpose, so the order seen below comes from the
    // adapter's search and not from the order of registration.
    vuko::standin::setDatensatzReader(Unterfallart("ZMDO"), 2010, daten({0}));
    vuko::standin::setDatensatzReader(Unterfallart("ZMDO"), 2012, daten({3}));
    std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(dokument("MorvexExtern", "ZMDO"));
    EXPECT_EQ(0, a->leseDatensaetze(liste, pruefergebnis));
    const std::vector<vuko::standin::DatensatzReaderAnfrage>& anfragen = vuko::standin::datensatzReaderAnfragen();
    // One request for each year from 2025 down to 1998, 28 in all, although services exist for
    // only two of them. Index 0 is 2025, index 13 is 2012 and index 27 is 1998.
    ASSERT_EQ(2025u - 1998u + 1u, anfragen.size());
    for (size_t i = 0; i < anfragen.size(); ++i) {
        EXPECT_EQ(static_cast<int>(2025 - i), anfragen[i].veranlagungszeitraum.jahr);
        EXPECT_EQ(vuko::vukoutil::int2String(static_cast<int>(2025 - i)), anfragen[i].veranlagungszeitraum.text);
        EXPECT_EQ("ZMDO", anfragen[i].unterfallart.text);
        EXPECT_EQ(-99, anfragen[i].unterfallart.code);
    }
    // The 2012 service declines its record, then the 2010 service reads.
    EXPECT_EQ((std::vector<int>{2012, 2010}), vuko::standin::datensatzReaderFuellungen());
    EXPECT_EQ(1u, liste.size());
    std::list<boost::shared_ptr<vuko::xml::XMLReader>>& kandidaten = a->getReaders();
    // After a plug-in run the adapter holds no header: no candidates and no success.
    EXPECT_TRUE(kandidaten.empty());
    // The run itself ended with 0, but the header went to the plug-in candidates, so the request
    // for it now fails. This is asked before the second reading, because that reading replaces the
    // kept code with 610301001.
    EXPECT_EQ(610301006, header(*a));
    EXPECT_TRUE(ausgabeUnberuehrt);
    EXPECT_EQ(1, a->leseDatensaetze(liste, pruefergebnis));
    EXPECT_EQ(610301001, header(*a));
}

TEST_F(AdapterTest, KandidatenlisteNurAusPlugins) {
    // Services without records are enough here, as only the building of the candidates is looked
    // at and nothing is read.
    vuko::standin::setDatensatzReader(Unterfallart("UStVA"), 2012, daten({}));
    vuko::standin::setDatensatzReader(Unterfallart("UStVA"), 2019, daten({}));
    std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(dokument("MorvexAnmeldung", "UStVA"));
    std::list<boost::shared_ptr<vuko::xml::XMLReader>>& kandidaten = a->getReaders();
    ASSERT_EQ(2u, kandidaten.size());
    // With plug-in services found, the list holds no built-in candidate beside them, although
    // MorvexAnmeldung has one of its own.
    for (const auto& k : kandidaten) {
        EXPECT_NE(nullptr, dynamic_cast<Plugin*>(k.get()));
    }
    // Every call rebuilds the list: new services, the earlier ones released.
    const long erzeugt = vuko::standin::anzahlDatensatzReaderErzeugt();
    const long lebend = vuko::standin::anzahlDatensatzReaderLebend();
    EXPECT_EQ(2u, a->getReaders().size());
    EXPECT_EQ(erzeugt + 2, vuko::standin::anzahlDatensatzReaderErzeugt());
    EXPECT_EQ(lebend, vuko::standin::anzahlDatensatzReaderLebend());
    // Destroying the adapter releases the services of its current candidates as well.
    a.reset();
    EXPECT_EQ(lebend - 2, vuko::standin::anzahlDatensatzReaderLebend());
}

TEST_F(AdapterTest, FallartAusDerDatenart) {
    // Left open in the middle of the href value; the rows below add the taxonomy date and close
    // the element.
    const std::string schemaRef(
        "<Nutzdaten><link:schemaRef xmlns:link=\"http://www.xbrl.org/2003/linkbase\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" xlink:href=\"urn:morvex:taxonomie/taxonomies/de-gcd-");
    struct Fall {
        std::string verfahren;
        std::string datenart;
        std::string nutzdaten;
        std::string text;
        int code;
    };
    // For MorvexBilanz the sub-kind depends on the taxonomy date in the payload: 2011-09-14 gives
    // Bilanz_5_0, 2012-06-01 gives Bilanz_5_1, and without a reference it is Bilanz_5_1 too.
    // Elsewhere the data kind is taken over unchanged. A numeric kind such as "10" also yields the
    // number 10 as code, other texts give -99.
    const Fall faelle[] = {
        {"MorvexBilanz", "Bilanz", schemaRef + "2011-09-14/a.xsd\"/></Nutzdaten>", "Bilanz_5_0", -99},
        {"MorvexBilanz", "Bilanz", schemaRef + "2012-06-01/a.xsd\"/></Nutzdaten>", "Bilanz_5_1", -99},
        {"MorvexBilanz", "Bilanz", "<Nutzdaten/>", "Bilanz_5_1", -99},
        {"MorvexAnmeldung", "UStVA", "<Nutzdaten/>", "UStVA", -99},
        {"MorvexExtern", "10", "<Nutzdaten/>", "10", 10},
        {"MorvexExtern", "bilanz", "<Nutzdaten/>", "bilanz", -99},
    };
    for (const Fall& f : faelle) {
        vuko::standin::resetDatensatzReader();
        std::unique_ptr<VUkOXMLReaderAdapter> a =
            adapter(dokument(f.verfahren, f.datenart, "<VersionClient>1</VersionClient>", f.nutzdaten));
        ASSERT_EQ(0, header(*a)) << f.datenart;
        // Called for its side effect: building the candidates sends the requests that are examined
        // next, and every one of them must carry the same sub-kind.
        a->getReaders();
        ASSERT_FALSE(vuko::standin::datensatzReaderAnfragen().empty());
        for (const auto& anfrage : vuko::standin::datensatzReaderAnfragen()) {
            EXPECT_EQ(f.text, anfrage.unterfallart.text) << f.nutzdaten;
            EXPECT_EQ(f.code, anfrage.unterfallart.code) << f.nutzdaten;
        }
    }
}

// One row of the status table: the record results a service replays, then the expected return
// status, the code kept afterwards and the number of cases in the list. A code of 0 stands for a
// run that kept no error.
struct StatusFall {
    const char* name;
    std::vector<int> ergebnisse;
    int status;
    long code;
    size_t faelle;
};

class AdapterStatusTest : public AdapterTest, public ::testing::WithParamInterface<StatusFall> {};

TEST_P(AdapterStatusTest, StatusUndBehaltenerCode) {
    const StatusFall& f = GetParam();
    DatensatzReaderDaten d;
    for (int e : f.ergebnisse) {
        DatensatzReaderSatz s;
        s.ergebnis = e;
        d.saetze.push_back(s);
    }
    // A single service, so a document it declines finds no further candidate to take it.
    vuko::standin::setDatensatzReader(Unterfallart("ZMDO"), 2015, d);
    std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(dokument("MorvexExtern", "ZMDO"));
    EXPECT_EQ(f.status, a->leseDatensaetze(liste, pruefergebnis));
    EXPECT_EQ(f.faelle, liste.size());
    // The adapter holds no header now; the kept code (or the mend's code for 0) comes back.
    EXPECT_EQ(f.code == 0 ? 610301006 : f.code, header(*a));
}

// Status and code are separate answers. A faulty second record keeps the case read before it and
// gives status 1; formal errors give status 3 and still deliver their case. A lone service that
// declines ends in status 1 with no case, while a skipped record counts as success with an empty
// list.
INSTANTIATE_TEST_SUITE_P(Tabelle, AdapterStatusTest,
                         ::testing::Values(StatusFall{"Gelesen", {0, 0}, 0, 0, 2},
                                           StatusFall{"Fehlerhaft", {0, 1}, 1, 610301006, 1},
                                           StatusFall{"FormaleFehler", {2}, 3, 610301107, 1},
                                           StatusFall{"NichtZustaendigAmEndeDerListe", {3}, 1, 610301104, 0},
                                           StatusFall{"Uebersprungen", {7}, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<StatusFall>& p) { return std::string(p.param.name); });

TEST_F(AdapterTest, FabrikOhneFallGibtStatusEins) {
    vuko::standin::setDatensatzReader(Unterfallart("ZMDO"), 2015, daten({0}));
    // Makes the case factory return nothing for this kind of case, so the record itself is sound
    // and the failure lies only in creating the case for it.
    vuko::standin::setFactoryNullFuer(vuko::data::STEUERFALL_ERKLAERUNG, true);
    std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(dokument("MorvexExtern", "ZMDO"));
    EXPECT_EQ(1, a->leseDatensaetze(liste, pruefergebnis));
    EXPECT_EQ(610301001, header(*a));
    EXPECT_EQ(0u, liste.size());
    EXPECT_EQ("Pluggable Reader adapter: Der Steuerfall konnte nicht erzeugt werden!", VukoXMLReader::getLastErrors());
}

TEST_F(AdapterTest, AusnahmeImLaufGibtStatusEinsMitIhremCode) {
    DatensatzReaderDaten d = daten({0});
    DatensatzReaderSatz werfer;
    werfer.werfeCode = 610301010;
    // The throwing record comes second, so one complete case is already in the list when the run
    // breaks off; that case must stay there and remain alive.
    d.saetze.push_back(werfer);
    vuko::standin::setDatensatzReader(Unterfallart("ZMDO"), 2015, d);
    std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(dokument("MorvexExtern", "ZMDO"));
    EXPECT_EQ(1, a->leseDatensaetze(liste, pruefergebnis));
    EXPECT_EQ(1u, liste.size());
    EXPECT_EQ(0, pruefergebnis.anzahlToteFaelle());
    // The plug-in candidate had taken the header before it threw.
    EXPECT_EQ(610301010, header(*a));
    // The exception's text is the reason.
    EXPECT_NE(std::string::npos, VukoXMLReader::getLastErrors().find("Datensatzleser: Ausnahme beim Befuellen"))
        << VukoXMLReader::getLastErrors();
    EXPECT_TRUE(ausgabeUnberuehrt);
}

// --- built-in candidates -----------------------------------------------------------------

TEST_F(AdapterTest, EingebauteKandidatenNachVerfahren) {
    struct Fall {
        const char* verfahren;
        vuko::xml::input_type_t typ;
        std::vector<std::string> arten;
    };
    // Only MorvexErklaerung looks at the input type: NDS puts the NDS reader in front of the MDS
    // reader, the other types leave MDS alone. The procedure name is compared with its case, so
    // "morvexanmeldung" falls to the generic reader.
    const Fall faelle[] = {
        {"MorvexErklaerung", vuko::xml::INPUT_TYPE_NDS, {"NDS", "MDS"}},
        {"MorvexErklaerung", vuko::xml::INPUT_TYPE_UNBEKANNT, {"MDS"}},
        {"MorvexErklaerung", vuko::xml::INPUT_TYPE_MDS, {"MDS"}},
        {"MorvexAnmeldung", vuko::xml::INPUT_TYPE_NDS, {"Anmst"}},
        {"MorvexExtern", vuko::xml::INPUT_TYPE_NDS, {"Generisch"}},
        {"morvexanmeldung", vuko::xml::INPUT_TYPE_UNBEKANNT, {"Generisch"}},
    };
    for (const Fall& f : faelle) {
        // No plug-in service is registered in this test, which is what lets the built-in
        // candidates appear at all.
        std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(dokument(f.verfahren, "UStVA"), f.typ);
        std::vector<std::string> arten;
        for (const auto& k : a->getReaders()) {
            vuko::xml::XMLReader* p = k.get();
            // The checks are independent and not a chain, so a candidate that matched two reader
            // types would add two entries and fail the comparison.
            if (dynamic_cast<vuko::xml::XMLReaderImpl<vuko::xml::EstNdsXmlReader>*>(p)) arten.push_back("NDS");
            if (dynamic_cast<vuko::xml::XMLReaderImpl<vuko::xml::EstXmlReader>*>(p)) arten.push_back("MDS");
            if (dynamic_cast<vuko::xml::XMLReaderImpl<vuko::xml::reader::VukoAmnstXmlReader>*>(p))
                arten.push_back("Anmst");
            if (dynamic_cast<vuko::xml::XMLReaderImpl<vuko::xml::reader::VukoGenericXmlReader>*>(p))
                arten.push_back("Generisch");
            // Built-in candidates answer for their own procedure only.
            if (arten.back() != "Generisch") {
                EXPECT_TRUE(p->istZustaendig(f.verfahren));
                EXPECT_FALSE(p->istZustaendig("MorvexExtern"));
            }
        }
        EXPECT_EQ(f.arten, arten) << f.verfahren << " " << f.typ;
    }
}

TEST_F(AdapterTest, NichtZustaendigeKandidatenWerdenUebersprungen) {
    // Maps the document's procedure to another name, so the built-in candidate is still put in the
    // list but declares itself not responsible.
    vuko::standin::setVerfahrenAbbildung("MorvexAnmeldung", "Anders");
    std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(dokument("MorvexAnmeldung", "UStVA"));
    // Skipping every candidate is not an error: the status is 0 with no cases. This differs from a
    // plug-in that declines while reading, which ends in status 1.
    EXPECT_EQ(0, a->leseDatensaetze(liste, pruefergebnis));
    EXPECT_EQ(0u, liste.size());
    EXPECT_EQ((std::vector<std::string>{"MorvexAnmeldung"}), vuko::standin::verfahrenAnfragen());
    // Nothing ran: the header and the kept code are those from before.
    EXPECT_EQ(0, header(*a));
    ASSERT_TRUE(kopie);
    EXPECT_EQ("MorvexAnmeldung", kopie->getVerfahren());
}

}  // namespace

namespace {

// One document for comparing the adapter's header reading with a reading of the whole text.
struct KopfFall {
    const char* name;
    std::string xml;
    bool gelesen;  // the header reads without a failure
};

// Only the loggers need resetting, because these tests stop at the header and never ask for
// candidates.
class AdapterKopfTest : public ::testing::TestWithParam<KopfFall> {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }
};

// The adapter reads the headers from the text up to the end of the payload header; where
// that place lies inside a comment, a CDATA section or an instruction, or the body holds a
// control character, it answers exactly as the header reading of the whole text.
TEST_P(AdapterKopfTest, KopfLesenBisZumKopfendeGibtDasErgebnisDesGanzenTextes) {
    const std::string& xml = GetParam().xml;
    std::unique_ptr<vuko::xml::VUkOXMLReaderAdapter> a(
        vuko::xml::VUkOXMLReaderAdapter::createAdapter(vuko::xml::INPUT_TYPE_UNBEKANNT, xml));
    VukoXMLTransferheader* h = nullptr;
    const vuko_fehlercode rc = a->leseTransferHeader(h);
    std::unique_ptr<VukoXMLTransferheader> header(h);

    VukoXMLTransferheader* ganz = nullptr;
    VukoXMLNutzdatenHeader* nutzdaten = nullptr;
    // The reference result comes from the reader core on the full text. Both headers it hands out
    // belong to the caller, hence the unique_ptr for one and the delete for the other.
    vuko_fehlercode rcGanz = VukoXMLReader::readFromString(xml, &ganz, &nutzdaten);
    std::unique_ptr<VukoXMLTransferheader> headerGanz(ganz);
    delete nutzdaten;
    // The core can answer 0 and still deliver no transfer header. The adapter reports that as
    // faulty content, so the reference is adjusted before the codes are compared.
    if (rcGanz == 0 && !headerGanz) rcGanz = VUKO_XML_FEHLERHAFTER_INHALT;
    EXPECT_EQ(rcGanz, rc);
    // Agreement alone would also hold if both readings failed, so each row states as well whether
    // success is expected.
    EXPECT_EQ(GetParam().gelesen, rc == 0);
    ASSERT_EQ(static_cast<bool>(headerGanz), static_cast<bool>(header));
    if (header) {
        EXPECT_EQ(headerGanz->getVerfahren(), header->getVerfahren());
        EXPECT_EQ(headerGanz->getVersionClient(), header->getVersionClient());
    }
}

// The first rows place the payload header's end tag where it is not markup, so a plain text search
// finds it too early. In the body, a control character makes the header reading fail, whereas the
// mismatched tags of FehlerImRumpf do not.
INSTANTIATE_TEST_SUITE_P(
    Kopfende, AdapterKopfTest,
    ::testing::Values(
        KopfFall{"Gewoehnlich", dokument("MorvexAnmeldung", "UStVA"), true},
        KopfFall{"EndtagImKommentar",
                 dokument("MorvexAnmeldung", "UStVA", "<!-- </NutzdatenHeader> --><VersionClient>2.0</VersionClient>"),
                 true},
        KopfFall{"EndtagImCdata",
                 dokument("MorvexAnmeldung", "UStVA", "<VersionClient>1</VersionClient><![CDATA[</NutzdatenHeader>]]>"),
                 true},
        KopfFall{"EndtagInAnweisung",
                 dokument("MorvexAnmeldung", "UStVA", "<?pi </NutzdatenHeader> ?><VersionClient>3</VersionClient>"),
                 true},
        KopfFall{
            "SteuerzeichenImRumpf",
            dokument("MorvexAnmeldung", "UStVA", "<VersionClient>1</VersionClient>", "<Nutzdaten>\x01</Nutzdaten>"),
            false},
        KopfFall{
            "FehlerImRumpf",
            dokument("MorvexAnmeldung", "UStVA", "<VersionClient>1</VersionClient>", "<Nutzdaten><a></b></Nutzdaten>"),
            true},
        KopfFall{"OhneNutzdatenHeader",
                 "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><Morvex xmlns=\"urn:morvex:filing\"><TransferHeader "
                 "version=\"8\"><Verfahren>MorvexAnmeldung</Verfahren></TransferHeader></Morvex>",
                 false}),
    [](const ::testing::TestParamInfo<KopfFall>& p) { return std::string(p.param.name); });

}  // namespace

// --- a document the header reading refused ------------------------------------------------

// Both reading entries answer 1 and state the header reading's reason, whatever ran between.
TEST_F(AdapterTest, VerweigerterKopfGibtStatusEinsMitDemGrund) {
    struct Fall {
        std::string name;
        std::string xml;
    };
    const std::string gut = dokument("MorvexExtern", "ZMDO");
    // Each variant is the sound document with one thing changed, so the refusal can only come from
    // that change.
    std::string utf8 = gut;
    utf8.replace(utf8.find("ISO-8859-15"), 11, "UTF-8");
    std::string ohneKopf = gut;
    // The 17 is the length of the end tag, so the whole element goes, including both of its tags.
    ohneKopf.erase(ohneKopf.find("<TransferHeader"),
                   ohneKopf.find("</TransferHeader>") + 17 - ohneKopf.find("<TransferHeader"));
    std::string steuerzeichen = gut;
    steuerzeichen.insert(steuerzeichen.find("<DatenTeil>"), "\x01");
    std::vector<Fall> faelle = {
        {"UTF-8", utf8},
        {"ohne TransferHeader", ohneKopf},
        {"Steuerzeichen", steuerzeichen},
        {"nur Nutzdatenheader", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><NutzdatenHeader version=\"10\"/>"},
        {"abgeschnitten", gut.substr(0, gut.find("<DatenArt>") + 4)},
    };
    for (const char* angriff : {"billion-laughs.xml", "external-entity.xml", "nul-byte.xml", "truncated-in-header.xml",
                                "nesting-before-header.xml", "many-attributes-in-header.xml"}) {
        faelle.push_back({angriff, vuko_test::readFixture(std::string("attacks/") + angriff)});
    }
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A foreign text is set beforehand to show that construction replaces the last errors
        // instead of adding to them or leaving them. They are reached without an adapter object
        // and so are shared by all readings.
        VukoXMLReader::setLastErrors("vom Dokument davor");
        std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(f.xml);
        // Taken directly after construction, since any later reading may overwrite the shared
        // text.
        const std::string grund = VukoXMLReader::getLastErrors();
        EXPECT_FALSE(grund.empty());
        EXPECT_EQ(std::string::npos, grund.find("vom Dokument davor"));
        const vuko_fehlercode code = header(*a);
        EXPECT_NE(0, code);
        EXPECT_TRUE(ausgabeUnberuehrt);
        // The first pass goes through einlesen, the second through leseDatensaetze. The text is
        // overwritten before each one, so the adapter must have kept its reason and state it anew
        // both times.
        for (int lauf = 0; lauf < 2; ++lauf) {
            VukoXMLReader::setLastErrors("anderes");
            EXPECT_EQ(1, lauf == 0 ? a->einlesen(liste, pruefergebnis) : a->leseDatensaetze(liste, pruefergebnis));
            EXPECT_EQ(grund, VukoXMLReader::getLastErrors());
            // A refused document leaves no trace in the caller's objects: neither a case nor a
            // finding is added, and the kept code stays the same over both passes.
            EXPECT_EQ(0u, liste.size());
            EXPECT_TRUE(pruefergebnis.befunde().empty());
            EXPECT_EQ(code, header(*a));
        }
        // A sound document after the refused one reads without a word of the earlier one.
        std::unique_ptr<VUkOXMLReaderAdapter> b = adapter(gut);
        // The sound document clears the text during construction, so an empty last error can be
        // relied on after a successful header reading.
        EXPECT_EQ("", VukoXMLReader::getLastErrors());
        EXPECT_EQ(0, header(*b));
    }
}
