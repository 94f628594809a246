// The advance-return reader's implementation: the section walk, Kennzahl elements and the
// parties, seen through the reader's own error text and its case.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "readers/anmst/AnmstTestDokument.h"
#include "readers/anmst/VukoAnmstXmlReaderImpl.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"

using namespace anmst_test;

namespace {

// The implementation with its case and counters in reach.
class TestImpl : public vuko::xml::reader::VukoAnmstXmlReaderImpl {
public:
    // Hands out the reader's own pointer, not a copy. It has to be read before impl is reset,
    // since a new reader starts with its own state.
    vuko::data::anmst::VUkOAnmeldeSteuerFall* fall() const { return steuerfall; }
    const std::string& eigenerFehlertext() const { return errorText; }
    // The new case refuses values under this name.
    bool setSteuerfall() override {
        // The base call comes first because the refusal is attached to the case object that exists
        // after it. Its result is passed on unchanged, so the refusal only shows when the reader
        // later tries to store the named field.
        const bool ok = VukoAnmstXmlReaderImpl::setSteuerfall();
        if (!verweigert.empty()) vuko::standin::verweigereFeld(*steuerfall, verweigert);
        return ok;
    }
    // An empty name means that nothing is refused. The name has to be set before lese(), because
    // setSteuerfall() looks at it while the document is being read.
    std::string verweigert;
};

// Compares field names only. An entry counts whatever its value or index, so a field stored with
// an empty text is still found.
bool hatFeld(const vuko::data::VUkOSteuerFallBase& fall, const std::string& name) {
    for (const auto& w : vuko::standin::feldWerte(fall)) {
        if (w.schluessel.getName() == name) return true;
    }
    return false;
}

// Keeps the order and any repetition of feldWerte(), so a comparison with a fixed vector also
// checks the order of the fields.
std::vector<std::string> feldNamen(const vuko::data::VUkOSteuerFallBase& fall) {
    std::vector<std::string> namen;
    for (const auto& w : vuko::standin::feldWerte(fall)) namen.push_back(w.schluessel.getName());
    return namen;
}

// GoogleTest builds a new fixture for each test, but the rows of a table share one. A loop over
// rows therefore clears liste and installs a new reader itself, and also resets pe where the
// findings are counted.
class VukoAnmstXmlReaderImplTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
    }

    // Reads one document with the current impl. liste and pe belong to the fixture and are passed
    // in as they are, so a second call works on whatever the first one left. The transfer header
    // is dropped on return.
    vuko_fehlercode lese(const std::string& xml) {
        boost::shared_ptr<VukoXMLTransferheader> header;
        return impl->readAnmstFromString(xml, liste, header, pe);
    }

    // The case of a single block: the list's when it was accepted, else the one still held.
    const vuko::data::VUkOSteuerFallBase* ersterFall() const {
        // Looks at the first entry only. A test with two accepted blocks has to walk the list
        // itself, and a test that expects a refusal can ask impl->fall() directly.
        if (liste.size() > 0) return *liste.begin();
        return impl->fall();
    }

    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pe;
    // Held by pointer so that a table row can swap in a new reader, whose error text, counters and
    // held case start afresh.
    std::unique_ptr<TestImpl> impl{new TestImpl()};
};

}  // namespace

// The return value is the count after the call: false leaves it at 0, true raises it to 1, and the
// call without an argument counts as true and gives 2.
TEST_F(VukoAnmstXmlReaderImplTest, FormalErrorCounter) {
    EXPECT_EQ(0, impl->getFormaleFehler());
    EXPECT_EQ(0, impl->addFormalenFehler(false));
    EXPECT_EQ(1, impl->addFormalenFehler(true));
    EXPECT_EQ(2, impl->addFormalenFehler());
    EXPECT_EQ(2, impl->getFormaleFehler());
}

// Each row holds one fault and the complete error text it must produce. The block is refused as
// faulty content, yet the reader still holds the case it was filling.
TEST_F(VukoAnmstXmlReaderImplTest, SectionReportsOnTheReaderWithoutStoppingIt) {
    struct Fall {
        std::string name;
        std::string steuerfallInhalt;
        std::string meldung;
    };
    // The two orderings differ in cause but share one text: Unternehmer in front of Mandant, and a
    // second kind of return behind the first. In the row "Kz allein" nothing follows the letters
    // Kz, so no number is left to read.
    const std::vector<Fall> tabelle = {
        {"Parteien falsch geordnet",
         "<Berater><Name>B</Name></Berater><Unternehmer><Name>U</Name></Unternehmer><Mandant><Name>M</Name></Mandant>" +
             faelle(),
         "\nReihenfolge der optionalen Elemente Berater, Mandant, Unternehmer entspricht nicht der Schemaspezifikation."},
        {"zwei Arten", faelle() + art("<Kz82>1</Kz82>", "Lohnsteueranmeldung"),
         "\nReihenfolge der optionalen Elemente Berater, Mandant, Unternehmer entspricht nicht der Schemaspezifikation."},
        {"unbekanntes Element", "<Anhang>x</Anhang>" + faelle(), "\nUnerwartetes Element: Anhang"},
        {"Kz allein", faelle("<Kz>1</Kz>"), "\nKennzahlname zu kurz (Kz)"},
        {"Jahr kurz", art("<Jahr>11</Jahr><Zeitraum>07</Zeitraum><Steuernummer>9198011310010</Steuernummer>"),
         "\nWert im Element Jahr zu kurz. (11)"},
        {"Erstellungsdatum mit Punkten", "", "\nErstelldatum(10.08.2011) im falschen Format oder nicht gesetzt."},
    };
    for (const Fall& f : tabelle) {
        SCOPED_TRACE(f.name);
        liste.clear();
        impl.reset(new TestImpl());
        // An empty steuerfallInhalt marks the row whose fault lies outside the section. It gets a
        // default section and the creation date 10.08.2011 instead, so a new row with a really
        // empty section would not test what it says.
        const std::string xml = f.steuerfallInhalt.empty()
                                    ? dokument(block(anmeldung(steuerfall(), "UStVA", lieferant(), "10.08.2011")))
                                    : dokument(block(anmeldung(steuerfall(f.steuerfallInhalt))));
        EXPECT_EQ(VUKO_XML_FEHLERHAFTER_INHALT, lese(xml));
        // Equality instead of a search proves that the fault gives exactly one message and that
        // nothing is reported as a consequence of it.
        EXPECT_EQ(f.meldung, impl->eigenerFehlertext());
        EXPECT_EQ(0u, liste.size());
        ASSERT_NE(nullptr, impl->fall());
    }
}

// The return code is ignored on purpose: this order is an error, as the table above shows. What
// counts here is that all three parties are stored in spite of it.
TEST_F(VukoAnmstXmlReaderImplTest, PartiesInAnyOrderAreStillStored) {
    lese(dokument(block(anmeldung(steuerfall(
        "<Berater><Name>B</Name></Berater><Unternehmer><Name>U</Name></Unternehmer><Mandant><Name>M</Name></Mandant>" +
        faelle())))));
    ASSERT_NE(nullptr, impl->fall());
    EXPECT_TRUE(hatFeld(*impl->fall(), "BERATER_NACHNAME"));
    EXPECT_TRUE(hatFeld(*impl->fall(), "UNTERNEHMER_NACHNAME"));
    EXPECT_TRUE(hatFeld(*impl->fall(), "MANDANT_NAME"));
}

// Two kinds in one section are faulty content, so the return code is not looked at. The second
// kind must replace the first both in the case's own type and in its identity; a change to one of
// them alone would leave the two apart.
TEST_F(VukoAnmstXmlReaderImplTest, LaterKindOfReturnDecides) {
    lese(dokument(block(anmeldung(steuerfall(faelle() + art("<Kz82>1</Kz82>", "Lohnsteueranmeldung"))))));
    ASSERT_NE(nullptr, impl->fall());
    EXPECT_EQ(64, impl->fall()->getAnmeldetyp());
    EXPECT_EQ(64, impl->fall()->steuerFallId.unterfallart.getCode());
}

TEST_F(VukoAnmstXmlReaderImplTest, MandantFields) {
    struct Fall {
        std::string mandant;
        std::vector<std::string> felder;
    };
    // The expected names follow the order in which the fields come out of the case, not the order
    // of the elements. The last row reads number, handler, first name, name and still expects
    // MANDANT_NAME first and MANDANT_NUMMER last. An empty Mandant is accepted and stores nothing.
    const std::vector<Fall> tabelle = {
        {"<Mandant><Name>M</Name></Mandant>", {"MANDANT_NAME"}},
        {"<Mandant></Mandant>", {}},
        {"<Mandant><MandantenNr>7</MandantenNr><Bearbeiterkennzeichen>BK</Bearbeiterkennzeichen><Vorname>V</Vorname>"
         "<Name>N</Name></Mandant>",
         {"MANDANT_NAME", "MANDANT_VORNAME", "MANDANT_BEARBEITER_KENNZEICHEN", "MANDANT_NUMMER"}},
    };
    for (const Fall& f : tabelle) {
        SCOPED_TRACE(f.mandant);
        liste.clear();
        impl.reset(new TestImpl());
        ASSERT_EQ(0, lese(dokument(block(anmeldung(steuerfall(f.mandant + faelle(""))))))) << impl->getErrors();
        std::vector<std::string> mandantFelder;
        for (const std::string& n : feldNamen(*ersterFall())) {
            // The prefix has 8 characters. A shorter field name simply compares as different,
            // because position 0 is valid for every string.
            if (n.compare(0, 8, "MANDANT_") == 0) mandantFelder.push_back(n);
        }
        EXPECT_EQ(f.felder, mandantFelder);
    }
    // A child the client record does not know is reported, never passed over in silence.
    liste.clear();
    impl.reset(new TestImpl());
    EXPECT_EQ(
        VUKO_XML_FEHLERHAFTER_INHALT,
        lese(dokument(block(anmeldung(steuerfall("<Mandant><Name>N</Name><Sonst>x</Sonst></Mandant>" + faelle("")))))));
    EXPECT_NE(std::string::npos, impl->eigenerFehlertext().find("\nUnerwartetes Element: Sonst"));
    EXPECT_EQ(0u, liste.size());
}

// A party the case refuses ends the section in failure: never handed over as formal errors.
TEST_F(VukoAnmstXmlReaderImplTest, RefusedPartyIsAFailureEvenWithFindings) {
    // The period 07 is accepted elsewhere in these tests, while 13 is the row that brings a
    // finding. Both must end in VUKO_XML_FEHLER, so the refusal outranks the result for formal
    // errors.
    for (const char* zeitraum : {"07", "13"}) {
        SCOPED_TRACE(zeitraum);
        liste.clear();
        impl.reset(new TestImpl());
        // Has to follow the reset, since the new reader starts without a refused name, and has to
        // precede lese().
        impl->verweigert = "MANDANT_NAME";
        EXPECT_EQ(
            VUKO_XML_FEHLER,
            lese(dokument(block(anmeldung(steuerfall("<Mandant><Name>N</Name></Mandant>" + faelle("", zeitraum)))))));
        EXPECT_EQ(0u, liste.size());
    }
}

TEST_F(VukoAnmstXmlReaderImplTest, DocumentEndingInsideMandant) {
    std::string xml =
        dokument(block(anmeldung(steuerfall("<Mandant><Name>M</Name><Vorname>V</Vorname></Mandant>" + faelle()))));
    // Cuts in front of the Vorname start tag. The text then ends right behind the complete Name
    // element, with Mandant and everything around it still open.
    xml = xml.substr(0, xml.find("<Vorname>"));
    EXPECT_EQ(VUKO_XML_FEHLERHAFTER_INHALT, lese(xml));
    EXPECT_NE(std::string::npos, impl->eigenerFehlertext().find("\nUnerwartes Fileende!"));
    EXPECT_EQ(0u, liste.size());
}

TEST_F(VukoAnmstXmlReaderImplTest, DocumentEndingInsideSteuerfall) {
    std::string xml = dokument(block(anmeldung(steuerfall(faelle("<Kz81>1</Kz81><Kz82>2</Kz82>")))));
    // Kz81 is complete at the cut and Kz82 has not begun, so the end is met between two Kennzahl
    // elements and not inside a value.
    xml = xml.substr(0, xml.find("<Kz82>"));
    EXPECT_EQ(VUKO_XML_FEHLERHAFTER_INHALT, lese(xml));
    EXPECT_NE(std::string::npos,
              impl->eigenerFehlertext().find("\nUnerwartetes Fileende beim lesen eines 'Steuerfall' Elementes. "));
    ASSERT_NE(nullptr, impl->fall());
    // The post-processing still ran on what was read.
    EXPECT_TRUE(hatFeld(*impl->fall(), "SATZ_4_STEUERNUMMER"));
    EXPECT_EQ(0u, liste.size());
}

TEST_F(VukoAnmstXmlReaderImplTest, KennzahlValuesAreStoredAsRead) {
    // The three elements cover a value with sign, thousands point and decimal comma, a
    // self-closing element and an empty pair of tags. None of them is an error: the first is kept
    // character by character and the other two are stored as empty texts.
    ASSERT_EQ(0, lese(dokument(block(anmeldung(steuerfall(faelle("<Kz81>-1.234,56</Kz81><Kz66/><Kz67></Kz67>")))))));
    const auto* fall = ersterFall();
    bool da = false;
    EXPECT_EQ("-1.234,56", fall->getFeldWert(da, "81", 1, 1));
    // The text alone proves little here, because a missing field also reads as empty. The flag da,
    // set by the call, tells a stored empty value from an absent one.
    EXPECT_EQ("", fall->getFeldWert(da, "66", 1, 1));
    EXPECT_TRUE(da);
    EXPECT_EQ("", fall->getFeldWert(da, "67", 1, 1));
    EXPECT_TRUE(da);
    int leer = 0;
    // Empty Kennzahlen leave a trace in the log rather than in the return code. The total of two
    // covers both spellings, Kz66 and Kz67.
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.readers.anmst")) {
        if (r.context == "Kennzahl 'Kz66' wurde leer angegeben." ||
            r.context == "Kennzahl 'Kz67' wurde leer angegeben.") {
            ++leer;
            EXPECT_EQ(99, r.number);
            EXPECT_EQ(99, r.code);
        }
    }
    EXPECT_EQ(2, leer);
}

// Malformed numbers of the section are findings: no Kennzahl cut to five digits, no year 0.
TEST_F(VukoAnmstXmlReaderImplTest, MalformedNumbersAreFindings) {
    struct Fall {
        std::string jahr;
        std::string zeitraum;
        std::string kennzahlen;
        long befund;
        int jahrDerIdentitaet;
        std::string textDerIdentitaet;
    };
    // The identity text is year and period joined as read, while the year is kept as a number
    // beside it. So 2011 and 7 give "20117", and 02011 with 07 gives "0201107" but still the year
    // 2011. Kennzahl names with six or seven digits share the finding 100.
    const std::vector<Fall> tabelle = {
        {"2011", "7", "<Kz81>1</Kz81>", 75, 2011, "20117"},
        {"02011", "07", "<Kz81>1</Kz81>", 60, 2011, "0201107"},
        {"2011", "07", "<Kz81>1</Kz81><Kz123456>9</Kz123456>", 100, 2011, "201107"},
        {"2011", "07", "<Kz81>1</Kz81><Kz1234567>9</Kz1234567>", 100, 2011, "201107"},
    };
    for (const Fall& f : tabelle) {
        SCOPED_TRACE(f.jahr + "/" + f.zeitraum + "/" + f.kennzahlen);
        liste.clear();
        // Exactly one finding is expected per row, so those of the row before must be gone.
        pe.reset();
        impl.reset(new TestImpl());
        // Formal errors differ from faulty content: the code is not 0, but the case is handed over
        // in the list.
        EXPECT_EQ(VUKO_IO_READER_FORMALE_FEHLER,
                  lese(dokument(block(anmeldung(
                      steuerfall(art("<Jahr>" + f.jahr + "</Jahr><Zeitraum>" + f.zeitraum +
                                     "</Zeitraum><Steuernummer>9198011310010</Steuernummer>" + f.kennzahlen)))))));
        ASSERT_EQ(1u, liste.size());
        ASSERT_EQ(1u, pe.befunde().size());
        EXPECT_EQ(f.befund, pe.befunde()[0].ergebnis.getNummer());
        const auto& vz = ersterFall()->steuerFallId.veranlagungszeitraum;
        EXPECT_EQ(f.jahrDerIdentitaet, vz.getJahr());
        EXPECT_EQ(f.textDerIdentitaet, vz.getText());
        // Both overlong names, Kz123456 and Kz1234567, would turn into 12345 if they were cut to
        // five digits.
        for (const auto& w : vuko::standin::feldWerte(*ersterFall())) EXPECT_NE("12345", w.schluessel.getName());
    }
}

// The identity carries the period text as read.
TEST_F(VukoAnmstXmlReaderImplTest, IdentityCarriesThePeriodText) {
    EXPECT_EQ(0, lese(dokument(block(anmeldung(steuerfall(faelle("<Kz81>1</Kz81>", "07"))))))) << impl->getErrors();
    ASSERT_EQ(1u, liste.size());
    EXPECT_EQ("201107", ersterFall()->steuerFallId.veranlagungszeitraum.getText());
    EXPECT_EQ(7, ersterFall()->steuerFallId.veranlagungszeitraum.getZeitraum());
    EXPECT_FALSE(ersterFall()->steuerFallId.veranlagungszeitraum.isUngueltig());

    liste.clear();
    impl.reset(new TestImpl());
    // Without a Zeitraum element the period part becomes 00, so the year 2012 gives "201200". This
    // is accepted with the result 0, unlike a missing year.
    EXPECT_EQ(0, lese(dokument(block(anmeldung(
                     steuerfall(art("<Jahr>2012</Jahr><Steuernummer>9198011310010</Steuernummer><Kz81>1</Kz81>")))))))
        << impl->getErrors();
    ASSERT_EQ(1u, liste.size());
    EXPECT_EQ("201200", ersterFall()->steuerFallId.veranlagungszeitraum.getText());
    EXPECT_EQ("MorvexAnmeldung", liste.verfahren);
}

// An identity element with a child element keeps its own name: the child's name never becomes
// the key of the value.
TEST_F(VukoAnmstXmlReaderImplTest, IdentityElementWithAChildKeepsItsName) {
    struct Fall {
        std::string inhalt;
        std::string jahr;
        std::string steuernummer;
    };
    // In the first row the child is empty and has a name of its own. In the second a nested Jahr
    // with 1999 sits inside the tax number: if the child's name became the key, 1999 would replace
    // the year 2011 read before.
    const std::vector<Fall> tabelle = {
        {"<Jahr>2011<X/></Jahr><Zeitraum>07</Zeitraum><Steuernummer>9198011310010</Steuernummer>", "2011",
         "9198011310010"},
        {"<Jahr>2011</Jahr><Zeitraum>07</Zeitraum><Steuernummer>9198011310010<Jahr>1999</Jahr></Steuernummer>", "2011",
         "9198011310010"},
    };
    for (const Fall& f : tabelle) {
        SCOPED_TRACE(f.inhalt);
        liste.clear();
        pe.reset();
        impl.reset(new TestImpl());
        // The return code is left open, because only the stored values and the absence of finding
        // 10 matter here.
        lese(dokument(block(anmeldung(steuerfall(art(f.inhalt + "<Kz81>1</Kz81>"))))));
        ASSERT_NE(nullptr, ersterFall());
        EXPECT_EQ(2011, ersterFall()->steuerFallId.veranlagungszeitraum.getJahr());
        bool da = false;
        EXPECT_EQ(f.jahr, ersterFall()->getFeldWert(da, "SATZ_4_AZ_JAHR", 1, 1));
        EXPECT_EQ(f.steuernummer, ersterFall()->getFeldWert(da, "SATZ_4_STEUERNUMMER", 1, 1));
        for (const auto& b : pe.befunde()) EXPECT_NE(10, b.ergebnis.getNummer()) << b.meldung;
    }
}

// A missing year is a formal error, not a faulty document. The case still reaches the list, its
// period is marked invalid, and exactly one finding, number 29, reports it.
TEST_F(VukoAnmstXmlReaderImplTest, MissingJahrGivesAFlaggedPeriod) {
    EXPECT_EQ(VUKO_IO_READER_FORMALE_FEHLER,
              lese(dokument(block(
                  anmeldung(steuerfall(art("<Zeitraum>07</Zeitraum><Steuernummer>9198011310010</Steuernummer>")))))));
    ASSERT_EQ(1u, liste.size());
    EXPECT_TRUE(ersterFall()->steuerFallId.veranlagungszeitraum.isUngueltig());
    ASSERT_EQ(1u, pe.befunde().size());
    EXPECT_EQ(29, pe.befunde()[0].ergebnis.getNummer());
}

// A self-closing Steuerfall ends its section: the next block's values never reach its case.
TEST_F(VukoAnmstXmlReaderImplTest, SelfClosingSteuerfallEndsItsSection) {
    // The second block carries a Kennzahl 81 with the value 99. If the reader walked on past the
    // self-closing element, that value would turn up in the case of the first block.
    const std::string xml =
        dokument(block(anmeldung("<Steuerfall/>")) + block(anmeldung(steuerfall(faelle("<Kz81>99</Kz81>")))));
    EXPECT_EQ(VUKO_XML_FEHLERHAFTER_INHALT, lese(xml));
    ASSERT_NE(nullptr, impl->fall());
    EXPECT_FALSE(hatFeld(*impl->fall(), "81"));
    // Elements behind the section would be reported as unexpected if the walk had not stopped. The
    // empty section itself is reported with the text about the order of the parties.
    EXPECT_EQ(std::string::npos, impl->eigenerFehlertext().find("Unerwartetes Element"));
    EXPECT_NE(std::string::npos, impl->eigenerFehlertext().find("Reihenfolge der optionalen Elemente"));
    EXPECT_EQ(0u, liste.size());
}

// Fax is unknown and stands in second place, so the children behind it show that reading goes on
// after the error. Everything from Strasse to Email must still arrive, although the block as a
// whole is refused.
TEST_F(VukoAnmstXmlReaderImplTest, DatenLieferantChildren) {
    ASSERT_EQ(VUKO_XML_FEHLERHAFTER_INHALT,
              lese(dokument(block(anmeldung(steuerfall(), "UStVA",
                                            lieferant("<Name>N</Name><Fax>1</Fax><Strasse>S</Strasse><PLZ>1</PLZ>"
                                                      "<Ort>O</Ort><Telefon>T</Telefon><Email>E</Email>"))))));
    EXPECT_EQ("\nUnerwartetes Element: Fax", impl->eigenerFehlertext());
    ASSERT_NE(nullptr, impl->fall());
    const DatenLieferant l = impl->fall()->getDatenLieferant();
    EXPECT_EQ("N", l.getName());
    EXPECT_EQ("S", l.getStrasse());
    EXPECT_EQ("1", l.getPlz());
    EXPECT_EQ("O", l.getOrt());
    EXPECT_EQ("E", l.getEmail());
    EXPECT_EQ("T", l.getTelefon());
}

TEST_F(VukoAnmstXmlReaderImplTest, TestmerkerOnlyWhenSet) {
    // Nine zeros are a value like any other and must come back with all their digits, not as an
    // empty text.
    ASSERT_EQ(0, lese(dokument(block(), transferHeader("MorvexAnmeldung", "UStVA", "74931", "000000000"))));
    EXPECT_EQ("000000000", ersterFall()->getTestmerker());
    liste.clear();
    impl.reset(new TestImpl());
    std::string ohne = transferHeader();
    // Takes out the whole element by the length of the literal. The literal has to match the
    // default header: with another value of different length, the erase would cut into the
    // neighbouring element or leave a remainder.
    ohne.erase(ohne.find("<Testmerker>"), std::string("<Testmerker>700000004</Testmerker>").size());
    ASSERT_EQ(0, lese(dokument(block(), ohne)));
    EXPECT_EQ("", ersterFall()->getTestmerker());
}

TEST_F(VukoAnmstXmlReaderImplTest, OwnExceptionWithCode610301001BecomesFaultyXml) {
    // Nutzdatenblock without payload header: the element search of the reader core fails.
    const std::string xml = dokument("<Nutzdatenblock><Nutzdaten>" + anmeldung() + "</Nutzdaten></Nutzdatenblock>");
    EXPECT_EQ(VUKO_XML_FEHLERHAFTER_INHALT, lese(xml));
    // Asks for some text only, as the wording comes from the reader core and is not fixed here.
    EXPECT_FALSE(impl->eigenerFehlertext().empty());
}

// Each case starts without the section values of the case before it: its period, tax number
// and kind come from its own elements or are missing.
TEST_F(VukoAnmstXmlReaderImplTest, ValuesOfOneCaseNeverReachTheNext) {
    // The first case fills everything that could leak: year, period 41, tax number and a kind with
    // the code 56. The second brings only a Kennzahl, so any of those values found in it must come
    // from the first.
    const std::string erster = anmeldung(steuerfall(faelle("<Kz81>1</Kz81>", "41", "Umsatzsteuersondervorauszahlung")));
    const std::string zweiter = anmeldung(steuerfall(art("<Kz81>2</Kz81>")));
    lese(dokument(block(erster) + block(zweiter)));
    ASSERT_EQ(2u, liste.size()) << impl->getErrors();
    auto fall = liste.begin();
    const vuko::data::VUkOSteuerFallBase* eins = *fall;
    // The pointer to the first case is taken before the iterator moves on, since the same iterator
    // then serves for the second.
    const vuko::data::VUkOSteuerFallBase* zwei = *++fall;
    bool da = false;
    EXPECT_EQ("2011", eins->getFeldWert(da, "SATZ_4_AZ_JAHR", 1, 1));
    EXPECT_EQ("9198011310010", eins->getFeldWert(da, "SATZ_4_STEUERNUMMER", 1, 1));
    EXPECT_EQ(56, dynamic_cast<const vuko::data::anmst::VUkOAnmeldeSteuerFall*>(eins)->getAnmeldetyp());
    EXPECT_EQ("", zwei->getFeldWert(da, "SATZ_4_AZ_JAHR", 1, 1));
    EXPECT_EQ("", zwei->getFeldWert(da, "SATZ_4_STEUERNUMMER", 1, 1));
    // The missing period is stored as 00, while year and tax number read as empty. It is also read
    // with the indexes 0 and 0 instead of 1 and 1.
    EXPECT_EQ("00", zwei->getFeldWert(da, "SATZ_4_AZ_ZEITRAUM", 0, 0));
    EXPECT_NE(56, dynamic_cast<const vuko::data::anmst::VUkOAnmeldeSteuerFall*>(zwei)->getAnmeldetyp());
    EXPECT_TRUE(zwei->steuerFallId.veranlagungszeitraum.isUngueltig());
}
