// Address blocks read into an Adresse.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "readers/ReaderTestSupport.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"

namespace {

// A TestReader is given a small XML text, moved to the address element and told to read it, and
// the tests check the filled Adresse together with the code, the reader's own error count and
// text, and whether input is left. Named child elements fill their own fields, while text standing
// directly in the address element gathers in datenlieferant. Recorded loggers are shared between
// tests, so they are reset before each one.
class ReadAddressTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }
};

// Copies of what the reader reports, because the reader itself is gone once the helper returns.
struct Ergebnis {
    int rc;
    vuko::xml::Adresse adresse;
    int fehler;
    std::string fehlertext;
    bool mehr;
};

Ergebnis lies(const std::string& xml, const std::string& art) {
    TestReader r;
    r.setzeDokument(xml);
    r.geheZu(art);
    Ergebnis e;
    // The error count, error text and remaining-input flag are fetched after this call, since it
    // is the reading that changes them.
    e.rc = r.readAddress(art, e.adresse);
    e.fehler = r.eigeneFehler();
    e.fehlertext = r.eigenerFehlertext();
    e.mehr = r.mehr();
    return e;
}

}  // namespace

TEST_F(ReadAddressTest, TextOnly) {
    Ergebnis e = lies("<R><DatenLieferant>\n  Powered by VUkO  \n</DatenLieferant></R>", "DatenLieferant");
    EXPECT_EQ(0, e.rc);
    EXPECT_EQ("DatenLieferant", e.adresse.adressart);
    EXPECT_EQ("Powered by VUkO", e.adresse.datenlieferant);
    // An address holding nothing but free text still counts as empty, so isEmpty does not tell
    // whether datenlieferant is filled.
    EXPECT_TRUE(e.adresse.isEmpty());
    EXPECT_EQ(0, e.fehler);
}

TEST_F(ReadAddressTest, AllParts) {
    // The Name behind the closing Berater tag must not be read: had the reading run past the end
    // tag, nachname would be "danach" and not "Muster".
    const std::string xml =
        "<R><Berater>\n <Bezeichnung>1</Bezeichnung><Namensvorsatz>2</Namensvorsatz><Namenszusatz>3</Namenszusatz>"
        "<Name>  Muster\t</Name><Vorname>5</Vorname><Str>6</Str><Hausnummer>7</Hausnummer><HNrZusatz>8</HNrZusatz>"
        "<AnschriftenZusatz>9</AnschriftenZusatz><Ort>10</Ort><PLZ>11</PLZ><AuslandsPLZ>12</AuslandsPLZ>"
        "<Land>13</Land><PostfachOrt>14</PostfachOrt><Postfach>15</Postfach><PostfachPLZ>16</PostfachPLZ>"
        "<GKPLZ>17</GKPLZ><Telefon>18</Telefon><Email>19</Email>\n</Berater><Name>danach</Name></R>";
    Ergebnis e = lies(xml, "Berater");
    EXPECT_EQ(0, e.rc);
    const vuko::xml::Adresse& a = e.adresse;
    EXPECT_EQ("Berater", a.adressart);
    // The pointers stand in the order of the elements in the text, so index i belongs to the value
    // i + 1: felder[9] is ort with "10". Index 3 is the exception, holding a name whose blanks and
    // tab are trimmed.
    const std::string* felder[] = {&a.bezeichnung,
                                   &a.namensvorsatz,
                                   &a.namenszusatz,
                                   &a.nachname,
                                   &a.vorname,
                                   &a.strasse,
                                   &a.hausnummer,
                                   &a.hsnrZusatz,
                                   &a.anschriftenZusatz,
                                   &a.ort,
                                   &a.plz,
                                   &a.auslandsPlz,
                                   &a.land,
                                   &a.postfachOrt,
                                   &a.postfach,
                                   &a.postfachPlz,
                                   &a.grosskundenPlz,
                                   &a.telefon,
                                   &a.email};
    EXPECT_EQ("1", *felder[0]);
    EXPECT_EQ("Muster", *felder[3]);
    for (int i = 4; i < 19; ++i) {
        EXPECT_EQ(std::to_string(i + 1), *felder[i]) << i;
    }
    EXPECT_EQ("", a.datenlieferant);
    EXPECT_FALSE(a.isEmpty());
    EXPECT_TRUE(e.mehr);
}

TEST_F(ReadAddressTest, FreeTextAroundPartsAndRepeatedParts) {
    Ergebnis e =
        lies("<R><DatenLieferant> vor <Name>A</Name><Name>B</Name><Ort/> nach </DatenLieferant></R>", "DatenLieferant");
    EXPECT_EQ(0, e.rc);
    // The part between them splits the free text in two. Each piece is trimmed and they are joined
    // without a blank: " vor " and " nach " give "vornach".
    EXPECT_EQ("vornach", e.adresse.datenlieferant);
    EXPECT_EQ("B", e.adresse.nachname);
    EXPECT_EQ("", e.adresse.ort);
}

TEST_F(ReadAddressTest, UnknownChildIsReportedAndItsTextKept) {
    Ergebnis e = lies("<R><DatenLieferant><Firma> F <Name>N</Name></Firma></DatenLieferant></R>", "DatenLieferant");
    EXPECT_EQ(0, e.rc);
    // An unknown child counts as an error, yet the code stays 0 and reading goes on inside it, so
    // the nested Name still fills its field. A caller must look at the error count as well as the
    // code.
    EXPECT_EQ(1, e.fehler);
    EXPECT_EQ("\nUnerwartes Element Firma beim Auslesen des Elements DatenLieferant !", e.fehlertext);
    EXPECT_EQ("F", e.adresse.datenlieferant);
    EXPECT_EQ("N", e.adresse.nachname);
}

TEST_F(ReadAddressTest, EmptyAddressElement) {
    Ergebnis e = lies("<R><DatenLieferant/></R>", "DatenLieferant");
    EXPECT_EQ(0, e.rc);
    EXPECT_EQ("", e.adresse.datenlieferant);
    EXPECT_TRUE(e.mehr);
}

TEST_F(ReadAddressTest, EndOfInput) {
    Ergebnis e = lies("<R><DatenLieferant>Text", "DatenLieferant");
    // Input that ends in the free text is reported by a returned code and one counted error, not
    // by an exception as it is inside a part.
    EXPECT_EQ(610301006, e.rc);
    EXPECT_FALSE(e.mehr);
    EXPECT_EQ(1, e.fehler);
    EXPECT_EQ("\nUnerwartetes Fileende beim Auslesen des Elements DatenLieferant !", e.fehlertext);
    EXPECT_EQ("DatenLieferant", e.adresse.adressart);

    // Inside a part the element reading fails.
    TestReader r;
    r.setzeDokument("<R><Berater><Ort>X</Ort><Name>abc");
    r.geheZu("Berater");
    vuko::xml::Adresse a;
    try {
        r.readAddress("Berater", a);
        ADD_FAILURE() << "no exception";
    } catch (const ::VukoException& ex) {
        EXPECT_EQ(610301006, ex.getCode());
        EXPECT_EQ("Unerwartetes Fileende. Schliessendes Tag von Element 'Name' nicht gefunden.", ex.toString());
    }
    // Fields are filled while reading, so after the exception the address keeps what came before
    // it, here the finished Ort.
    EXPECT_EQ("Berater", a.adressart);
    EXPECT_EQ("X", a.ort);

    // The short form drops the code and writes its debug line.
    vuko::standin::setAllDebugEnabled(true);
    TestReader d;
    d.setzeDokument("<R><DatenLieferant>Text");
    d.geheZu("DatenLieferant");
    vuko::xml::Adresse b;
    d.readDatenlieferant(b);
    EXPECT_FALSE(d.mehr());
    bool gefunden = false;
    for (const vuko::logger::LogRecord& rec : vuko::standin::logRecordsOf("vuko.xml.readers.VukoXMLReader")) {
        gefunden = gefunden || rec.text == "readDatenlieferant: Datenlieferanttext: " + b.datenlieferant;
    }
    EXPECT_TRUE(gefunden);
}

// Text split by comments, PIs or CDATA sections is one run: joined first, trimmed once.
TEST_F(ReadAddressTest, FreeTextSplitByMarkupKeepsItsInnerBlanks) {
    // Trimming before joining would lose the inner blank: "Max " and "Muster" would become
    // "MaxMuster". In the last form the joined run is "\n  Max Muster \n", and only its ends are
    // cut.
    const std::vector<std::string> formen = {
        "Max Muster",
        " Max Muster\n",
        "Max <!--x-->Muster",
        "Max<!--x--> Muster",
        "Max <?pi x?>Muster",
        "Max <![CDATA[Muster]]>",
        "<![CDATA[Max ]]>Muster",
        "Max<![CDATA[ ]]>Muster",
        "\n <!--a--> Max <!--b-->Muster <?c?>\n",
    };
    for (const std::string& form : formen) {
        SCOPED_TRACE(form);
        const Ergebnis e = lies("<R><DatenLieferant>" + form + "</DatenLieferant></R>", "DatenLieferant");
        EXPECT_EQ(0, e.rc);
        EXPECT_EQ("Max Muster", e.adresse.datenlieferant);
    }
    // Runs on either side of a part stay two pieces, each trimmed.
    const Ergebnis e = lies("<R><DatenLieferant> Max <!--x--> M <Name>N</Name> Muster <?p?> A </DatenLieferant></R>",
                            "DatenLieferant");
    // The first run " Max " + " M " trims to "Max  M" and the second to "Muster  A". Both keep
    // their double blank and meet without one.
    EXPECT_EQ("Max  MMuster  A", e.adresse.datenlieferant);
}
