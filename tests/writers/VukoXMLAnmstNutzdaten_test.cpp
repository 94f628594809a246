/*
 * Checks the payload levels of the document builder, from makeNutzdaten through
 * makeAnmeldungssteuern down to the data supplier and the Steuerfall element. The tests call a
 * level directly and compare its serialised text, or render the whole document with toXmlString.
 * The kind of case and its period decide the art and version attributes, and kinds that are not
 * supported must raise an exception. For a list, the supplier comes from the first case, while
 * attributes, date and tax number follow each case. The fixture fixes the clock, since a case
 * without a creation time is dated with the current day.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOMDocumentFragment.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "tests/writers/AnmstTestHilfen.h"
#include "vukobasis/DatenLieferant.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/standin/Logger.h"
#include "vukoutil/standin/VukoDate.h"
#include "vukoxml/VukoException.h"
#include "writers/VukoXMLAnmst.h"

using anmst_test::inhalte;
using anmst_test::neuerFall;
using anmst_test::setzeFeld;
using vuko::data::anmst::VUkOAnmeldeSteuerFall;
using vuko::util::date::VukoDate;

namespace {

class AnmeldungssteuernTest : public ::testing::Test {
protected:
    // Loggers, switches and clock are shared by the whole process, so each test starts from a
    // reset state. The fixed day is the 20110812 that the tests expect for cases without a
    // creation time.
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
        vuko::standin::setFixedNow(VukoDate(2011, 8, 12, 10, 0, 0));
    }
    // Hands the shared state back, so that tests of other fixtures in the same process see neither
    // the fixed clock nor a switch left on.
    void TearDown() override {
        vuko::standin::clearFixedNow();
        vuko::standin::resetAll();
    }
};

// The start tag of a serialised element.
std::string starttag(xercesc::DOMElement* element) {
    const std::string text = anmst_test::text(element);
    // Cuts after the first '>', which is right as long as no attribute value contains one. If
    // there were none at all, npos + 1 wraps to 0 and the result is an empty string.
    return text.substr(0, text.find('>') + 1);
}

// ---------------------------------------------------------------- art and version

struct ArtVersion {
    const char* unterfallart;
    const char* zeitraum;
    const char* format;
    const char* art;
    const char* version;
};

// Found by GoogleTest through its name and argument type; without it a failing row would be shown
// as raw bytes.
void PrintTo(const ArtVersion& f, std::ostream* os) { *os << f.unterfallart << "/" << f.zeitraum; }

class ArtVersionTabelle : public AnmeldungssteuernTest, public ::testing::WithParamInterface<ArtVersion> {};

TEST_P(ArtVersionTabelle, AttributeDerAnmeldung) {
    const ArtVersion& p = GetParam();
    // The numeric type is taken from the kind, so rows need a numeric kind; std::stoi throws on
    // others. That is why the tests of refused kinds pass a plain 58 instead.
    auto fall = neuerFall(p.unterfallart, p.zeitraum, p.format, std::stoi(p.unterfallart));
    const VukoXMLAnmst d(fall.get(), "send-NoSig");
    EXPECT_EQ(
        starttag(d.makeAnmeldungssteuern(fall.get())),
        "<Anmeldungssteuern xmlns=\"" + anmst_test::NS + "\" art=\"" + p.art + "\" version=\"" + p.version + "\">");
    // The whole document carries the same attributes.
    const std::string xml = d.toXmlString();
    // Inside the document the element has no xmlns of its own, unlike the detached one above, so
    // the expected start tag differs.
    EXPECT_NE(xml.find(std::string("<Anmeldungssteuern art=\"") + p.art + "\" version=\"" + p.version + "\">"),
              std::string::npos);
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
}

// The version is normally the year followed by "01". Only kind 58 in the later part of 2011 gets
// "02": 201106 gives 201101 but 201107 gives 201102, and likewise period 42 against 43 and 51
// against 53. A bare year stays at "01". Kind 57 with 201107 and kind 64 with 201109 show that the
// other kinds do not switch, and 201007 and 201208 that other years do not. Rows on both sides of
// each border guard against a shift by one.
INSTANTIATE_TEST_SUITE_P(Faelle, ArtVersionTabelle,
                         ::testing::Values(ArtVersion{"58", "201106", "YYYYZZ", "UStVA", "201101"},
                                           ArtVersion{"58", "201107", "YYYYZZ", "UStVA", "201102"},
                                           ArtVersion{"58", "201112", "YYYYZZ", "UStVA", "201102"},
                                           ArtVersion{"58", "201142", "YYYYZZ", "UStVA", "201101"},
                                           ArtVersion{"58", "201143", "YYYYZZ", "UStVA", "201102"},
                                           ArtVersion{"58", "201144", "YYYYZZ", "UStVA", "201102"},
                                           ArtVersion{"58", "201151", "YYYYZZ", "UStVA", "201101"},
                                           ArtVersion{"58", "201153", "YYYYZZ", "UStVA", "201102"},
                                           ArtVersion{"58", "2011", "YYYY", "UStVA", "201101"},
                                           ArtVersion{"58", "201007", "YYYYZZ", "UStVA", "201001"},
                                           ArtVersion{"58", "201208", "YYYYZZ", "UStVA", "201201"},
                                           ArtVersion{"58", "201243", "YYYYZZ", "UStVA", "201201"},
                                           ArtVersion{"58", "2012", "YYYY", "UStVA", "201201"},
                                           ArtVersion{"57", "201107", "YYYYZZ", "UStVA", "201101"},
                                           ArtVersion{"57", "2011", "YYYY", "UStVA", "201101"},
                                           ArtVersion{"57", "2012", "YYYY", "UStVA", "201201"},
                                           ArtVersion{"64", "201109", "YYYYZZ", "LStA", "201101"},
                                           ArtVersion{"64", "201144", "YYYYZZ", "LStA", "201101"},
                                           ArtVersion{"64", "2011", "YYYY", "LStA", "201101"},
                                           ArtVersion{"64", "201212", "YYYYZZ", "LStA", "201201"}),
                         [](const ::testing::TestParamInfo<ArtVersion>& i) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores, for example ufa58_201107. A second row with the same
                             // kind and period would therefore clash.
                             return std::string("ufa") + i.param.unterfallart + "_" + i.param.zeitraum;
                         });

// ---------------------------------------------------------------- refused kinds

// Counts the calls of the Anmeldungssteuern level.
class ZaehlendesDokument : public VukoXMLAnmst {
public:
    using VukoXMLAnmst::VukoXMLAnmst;
    // Works because makeNutzdaten reaches this level by a virtual call; the base still does the
    // real work.
    xercesc::DOMElement* makeAnmeldungssteuern(VUkOAnmeldeSteuerFall* steuerfall) const override {
        ++aufrufe;
        return VukoXMLAnmst::makeAnmeldungssteuern(steuerfall);
    }
    // Mutable because the counted method is const.
    mutable int aufrufe = 0;
};

TEST_F(AnmeldungssteuernTest, NutzdatenNurFuer58_57_64) {
    // "56" is a known kind that has no payload here. "058" equals 58 as a number but is refused,
    // so the kind is compared as text.
    for (const char* unterfallart : {"56", "10", "058", "UStVA", "", "99"}) {
        // The numeric type stays at a valid 58, so the refusal can only come from the kind.
        auto fall = neuerFall(unterfallart, "201107", "YYYYZZ", 58);
        const ZaehlendesDokument d(fall.get(), "send-NoSig");
        try {
            d.makeNutzdaten(fall.get());
            ADD_FAILURE() << unterfallart;
        } catch (const VukoXMLException& e) {
            EXPECT_EQ(e.toString(),
                      std::string("Ung\374ltige Unterfallart im Steuerfall: '") + unterfallart + "' !");  // Ungültige
            EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
        }
        // No call may have been counted: the kind is checked before the level below starts to
        // build anything.
        EXPECT_EQ(d.aufrufe, 0) << unterfallart;
        // The whole serialisation fails too (for kinds outside the registry already at the
        // transfer header).
        EXPECT_THROW(d.toXmlString(), ::VukoException) << unterfallart;
    }
}

TEST_F(AnmeldungssteuernTest, AnmeldungssteuernNurFuerBekannteFallarten) {
    // "x58" contains a valid kind but is refused, so a partial match is not enough.
    for (const char* unterfallart : {"99", "", "x58"}) {
        auto fall = neuerFall(unterfallart, "201107", "YYYYZZ", 58);
        const VukoXMLAnmst d(fall.get(), "send-NoSig");
        try {
            d.makeAnmeldungssteuern(fall.get());
            ADD_FAILURE() << unterfallart;
        } catch (const VukoXMLException& e) {
            EXPECT_EQ(e.toString(),
                      std::string("Ung\374ltige Unterfallart im Steuerfall: '") + unterfallart + "' !");  // Ungültige
        }
    }
    // A registered kind that the payload level refuses still gets its attributes here.
    auto fall = neuerFall("56", "2011", "YYYY", 56);
    const VukoXMLAnmst d(fall.get(), "send-NoSig");
    EXPECT_EQ(starttag(d.makeAnmeldungssteuern(fall.get())),
              "<Anmeldungssteuern xmlns=\"" + anmst_test::NS + "\" art=\"UStVA\" version=\"201101\">");
}

// ---------------------------------------------------------------- the whole payload

TEST_F(AnmeldungssteuernTest, NutzdatenEinesFalls) {
    auto fall = neuerFall("58", "201107", "YYYYZZ", 58);
    fall->setDatenLieferant(DatenLieferant("Kanzlei", "Hauptstr. 1", "80000", "M\374nchen"));
    // Telephone and e-mail are read from the fields of the case, while name, street, postcode and
    // town come from the DatenLieferant object.
    setzeFeld(*fall, "DATENLIEFERANT_TELEFON", "089");
    setzeFeld(*fall, "DATENLIEFERANT_EMAIL", "a@b.de");
    setzeFeld(*fall, "81", "100");
    const VukoXMLAnmst d(fall.get(), "send-NoSig");
    xercesc::DOMElement* nutzdaten = d.makeNutzdaten(fall.get());
    EXPECT_EQ(nutzdaten->getParentNode(), nullptr);
    EXPECT_EQ(anmst_test::parseFehlerElement(anmst_test::text(nutzdaten)), "");
    // The case has no creation time, so the date is the fixed day. Period 201107 is split into
    // Jahr 2011 and Zeitraum 07 and also yields version 201102. Only the outermost element carries
    // the xmlns.
    EXPECT_EQ(anmst_test::text(nutzdaten),
              "<Nutzdaten xmlns=\"" + anmst_test::NS +
                  "\"><Anmeldungssteuern art=\"UStVA\" version=\"201102\"><DatenLieferant><Name>Kanzlei</Name>"
                  "<Strasse>Hauptstr. 1</Strasse><PLZ>80000</PLZ><Ort>M\374nchen</Ort><Telefon>089</Telefon>"
                  "<Email>a@b.de</Email></DatenLieferant><Erstellungsdatum>20110812</Erstellungsdatum>"
                  "<Steuerfall><Umsatzsteuervoranmeldung><Jahr>2011</Jahr><Zeitraum>07</Zeitraum>"
                  "<Steuernummer>9198011310010</Steuernummer><Kz81>100</Kz81></Umsatzsteuervoranmeldung>"
                  "</Steuerfall></Anmeldungssteuern></Nutzdaten>");
}

// One row: the supplier object, extra case fields as key and value, and the expected children; an
// empty inhalt stands for an element without children.
struct LieferantFall {
    const char* name;
    DatenLieferant lieferant;
    std::vector<std::pair<std::string, std::string>> felder;
    std::string inhalt;
};

TEST_F(AnmeldungssteuernTest, DatenLieferantTabelle) {
    // Has telephone and e-mail in the object itself. Neither may be written, because only the
    // DATENLIEFERANT_ fields of the case count for them.
    DatenLieferant mitEmailImObjekt("N", "", "", "");
    mitEmailImObjekt.setEmail("x@y");
    mitEmailImObjekt.setTelefon("030");
    const std::vector<LieferantFall> faelle = {
        {"ohne_strasse_mit_telefon",
         DatenLieferant("Kanzlei", "", "80000", "M"),
         {{"DATENLIEFERANT_TELEFON", "089"}},
         "<Name>Kanzlei</Name><PLZ>80000</PLZ><Ort>M</Ort><Telefon>089</Telefon>"},
        {"telefon_gefunden_aber_leer",
         DatenLieferant("Kanzlei", "S", "P", "O"),
         {{"DATENLIEFERANT_TELEFON", ""}},
         "<Name>Kanzlei</Name><Strasse>S</Strasse><PLZ>P</PLZ><Ort>O</Ort>"},
        {"nur_email", DatenLieferant(), {{"DATENLIEFERANT_EMAIL", "e@f"}}, "<Email>e@f</Email>"},
        {"telefon_und_email_des_objekts_zaehlen_nicht", mitEmailImObjekt, {}, "<Name>N</Name>"},
        {"alles_leer", DatenLieferant(), {}, ""},
    };
    // The rows show that an empty part is left out instead of written as an empty tag, even when
    // its field exists: DATENLIEFERANT_TELEFON with "" gives no Telefon. With nothing set, the
    // DatenLieferant element itself still appears.
    for (const LieferantFall& f : faelle) {
        auto fall = neuerFall("58", "201107", "YYYYZZ", 58);
        fall->setDatenLieferant(f.lieferant);
        for (const auto& feld : f.felder) {
            setzeFeld(*fall, feld.first, feld.second);
        }
        const VukoXMLAnmst d(fall.get(), "send-NoSig");
        // An element without children is serialised as a single closed tag, so this row needs its
        // own expected form.
        const std::string erwartet =
            f.inhalt.empty() ? "<DatenLieferant xmlns=\"" + anmst_test::NS + "\"/>"
                             : "<DatenLieferant xmlns=\"" + anmst_test::NS + "\">" + f.inhalt + "</DatenLieferant>";
        EXPECT_EQ(anmst_test::text(d.makeDatenLieferant()), erwartet) << f.name;
    }
}

TEST_F(AnmeldungssteuernTest, ErstellungsdatumAusDemFallSonstHeute) {
    auto mitDatum = neuerFall("58", "201107", "YYYYZZ", 58);
    // One second before midnight at the end of a month: the day must stay 20110731 and not roll
    // over.
    mitDatum->setErstellungsZeitpunkt(VukoDate(2011, 7, 31, 23, 59, 59));
    auto ohneDatum = neuerFall("58", "201107", "YYYYZZ", 58);
    auto wahrOhneDatum = neuerFall("58", "201107", "YYYYZZ", 58);
    // Third situation beside a set and an unset creation time: the switch is on but there is no
    // date, so the current day must be used here too.
    vuko::standin::setErstellungsZeitpunktOhneDatum(*wahrOhneDatum, true);
    const struct {
        // Borrowed pointers; the unique_ptrs above keep the cases alive while the loop runs.
        VUkOAnmeldeSteuerFall* fall;
        const char* datum;
    } faelle[] = {{mitDatum.get(), "20110731"}, {ohneDatum.get(), "20110812"}, {wahrOhneDatum.get(), "20110812"}};
    for (const auto& f : faelle) {
        const VukoXMLAnmst d(f.fall, "send-NoSig");
        // Comparing with a list of one entry also proves that the date is written exactly once.
        EXPECT_EQ(inhalte(anmst_test::text(d.makeAnmeldungssteuern(f.fall)), "Erstellungsdatum"),
                  std::vector<std::string>{f.datum});
    }
}

TEST_F(AnmeldungssteuernTest, ListeSchreibtDenLieferantenDesErstenFallsInJedenBlock) {
    vuko::data::SteuerfallListe liste("MorvexAnmeldung");
    auto erster = neuerFall("58", "201107", "YYYYZZ", 58, "1111");
    erster->setDatenLieferant(DatenLieferant("Erster", "", "", ""));
    setzeFeld(*erster, "DATENLIEFERANT_TELEFON", "111");
    erster->setErstellungsZeitpunkt(VukoDate(2011, 8, 1));
    auto zweiter = neuerFall("64", "201109", "YYYYZZ", 64, "2222");
    // Neither this name nor the telephone 222 may reach the output; the second block repeats
    // "Erster" and 111.
    zweiter->setDatenLieferant(DatenLieferant("Zweiter", "", "", ""));
    setzeFeld(*zweiter, "DATENLIEFERANT_TELEFON", "222");
    // The unique_ptrs are empty from here on, so the cases must not be used through them any more.
    liste.add(erster.release());
    liste.add(zweiter.release());

    const VukoXMLAnmst d(liste, "send-NoSig");
    const std::string xml = d.toXmlString();
    const std::string lieferant = "<DatenLieferant><Name>Erster</Name><Telefon>111</Telefon></DatenLieferant>";
    EXPECT_EQ(anmst_test::anzahl(xml, lieferant), 2);
    EXPECT_EQ(xml.find("Zweiter"), std::string::npos);
    // Unlike the supplier, the date belongs to each case: the first brings 1 August, the second
    // has none and gets the fixed day.
    EXPECT_EQ(inhalte(xml, "Erstellungsdatum"), (std::vector<std::string>{"20110801", "20110812"}));
    EXPECT_NE(xml.find("<Anmeldungssteuern art=\"UStVA\" version=\"201102\">"), std::string::npos);
    EXPECT_NE(xml.find("<Anmeldungssteuern art=\"LStA\" version=\"201101\">"), std::string::npos);
    EXPECT_EQ(inhalte(xml, "Steuernummer"), (std::vector<std::string>{"1111", "2222"}));
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
}

TEST_F(AnmeldungssteuernTest, FragmentHaeltGenauDasSteuerfallElement) {
    auto fall = neuerFall("58", "201107", "YYYYZZ", 58);
    const VukoXMLAnmst d(fall.get(), "send-NoSig");
    xercesc::DOMDocumentFragment* fragment = d.makeSteuerfaelle(fall.get());
    ASSERT_NE(fragment, nullptr);
    // DOM refuses to insert nodes from a foreign document, so the fragment has to belong to the
    // builder's own document.
    EXPECT_EQ(fragment->getOwnerDocument(), d.getDocument());
    ASSERT_NE(fragment->getFirstChild(), nullptr);
    // First and last child being the same node means there is exactly one.
    EXPECT_EQ(fragment->getFirstChild(), fragment->getLastChild());
    EXPECT_EQ(starttag(static_cast<xercesc::DOMElement*>(fragment->getFirstChild())),
              "<Steuerfall xmlns=\"" + anmst_test::NS + "\">");
}

TEST_F(AnmeldungssteuernTest, FehlerDesFallelementsGehtDurch) {
    auto fall = neuerFall("58", "201107", "YYYYZZ", 58);
    // Makes the innermost step fail. The exception must pass through the payload levels with its
    // type and text unchanged, so that the real cause is reported.
    vuko::standin::setOhneIterator(*fall, true);
    const VukoXMLAnmst d(fall.get(), "send-NoSig");
    try {
        d.makeNutzdaten(fall.get());
        FAIL();
    } catch (const VukoXMLException& e) {
        EXPECT_EQ(e.toString(), "Es konnte kein SteuerFallFeldWerteIterator erzeugt werden.");
    }
}

}  // namespace
