/*
 * Checks that the kind named in a filing's Vorsatz element fits its Verfahren and DatenArt, once
 * through a combined call and once through the two single checks. The filing texts come from
 * dokument or, for broken markup, from literals, and results are compared with the complete
 * message. The combined call turns check exceptions into message text and a false result, but lets
 * a registry exception out. The single checks throw and return false only for a mismatch. A
 * message preset to vorher shows whether a call left the caller's text alone.
 */
#include "vukoxml/checkEstUnterfallArten.h"

#include <gtest/gtest.h>

#include <string>

#include "checks/VukoXmlcheckException.h"
#include "vukoxml/FallArt.h"
#include "vukoxml/VukoException.h"

namespace {

// An income-tax filing text; an empty part leaves its element out.
std::string dokument(const std::string& verfahren, const std::string& datenart, const std::string& vorsatz) {
    // The parts are pasted in unescaped, and vorsatz is raw attribute text, so a caller controls
    // quotes, blanks and extra attributes. An empty vorsatz drops the element together with its
    // Jahr child.
    std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><Morvex><TransferHeader version=\"8\">";
    if (!verfahren.empty()) text += "<Verfahren>" + verfahren + "</Verfahren>";
    if (!datenart.empty()) text += "<DatenArt>" + datenart + "</DatenArt>";
    text += "</TransferHeader><DatenTeil><Nutzdaten><Jahressteuererklaerung>";
    if (!vorsatz.empty()) text += "<Vorsatz " + vorsatz + "><Jahr>2012</Jahr></Vorsatz>";
    return text + "</Jahressteuererklaerung></Nutzdaten></DatenTeil></Morvex>";
}

const std::string ERKL = "MorvexErklaerung";

// A full match empties the message of the combined call, whereas the single checks leave the
// caller's text as it was.
TEST(CheckEstUnterfallArtenTest, MatchingDocumentPasses) {
    std::string meldung = "vorher";
    EXPECT_TRUE(checkEstUnterfallArten(dokument(ERKL, "ESt", "unterfallart=\"10\""), meldung));
    EXPECT_EQ(meldung, "");
    std::string m = "vorher";
    // The attribute art in front shows that unterfallart need not come first, and that a name
    // equal to its ending is not taken for it.
    EXPECT_TRUE(verfahrenMatchesUnterfallart(dokument(ERKL, "ESt", "art=\"x\" unterfallart=\"10\""), m));
    EXPECT_EQ(m, "vorher");
    EXPECT_TRUE(datenartMatchesUnterfallart(dokument(ERKL, "ESt", "unterfallart=\"10\""), m));
    EXPECT_EQ(m, "vorher");
}

TEST(CheckEstUnterfallArtenTest, Results) {
    struct Fall {
        const char* name;
        std::string xml;
        bool ergebnis;
        // Compared byte for byte. Umlauts are octal escapes for their single ISO-8859-15 byte, so
        // the encoding of the source file does not matter; an escape ends after three digits,
        // which keeps the letter behind it separate.
        std::string meldung;
    };
    // Kind 58 belongs to MorvexAnmeldung and UStVA. Under MorvexErklaerung with ESt both checks
    // report, giving two lines; with UStVA only the procedure line remains. The text of a caught
    // exception gets a line feed in front even when nothing precedes it, and a mismatch text that
    // comes first does not. Attribute names must match whole and by case, whereas the value
    // kapesta is accepted in lower case, fits KapEStA, and is quoted as written.
    const Fall faelle[] = {
        {"other data kind", dokument(ERKL, "USt", "unterfallart=\"10\""), false,
         "Unterfallart 10 passt zu Datenart ESt nicht zu USt"},
        {"kind of another procedure and data kind", dokument(ERKL, "ESt", "unterfallart=\"58\""), false,
         "Unterfallart 58 passt zu Verfahren MorvexAnmeldung nicht zu MorvexErklaerung\n"
         "Unterfallart 58 passt zu Datenart UStVA nicht zu ESt"},
        {"kind of another procedure, same data kind", dokument(ERKL, "UStVA", "unterfallart=\"58\""), false,
         "Unterfallart 58 passt zu Verfahren MorvexAnmeldung nicht zu MorvexErklaerung"},
        {"other procedure", dokument("MorvexAnmeldung", "ESt", "unterfallart=\"10\""), false,
         "\nverfahrenMatchesUnterfallart ist nur f\374r das Verfahren MorvexErklaerung vorgesehen."},
        {"no Verfahren", dokument("", "ESt", "unterfallart=\"10\""), false, "\n<Verfahren> nicht gefunden."},
        {"no DatenArt", dokument(ERKL, "", "unterfallart=\"10\""), false, "\n<DatenArt> nicht gefunden."},
        {"no Vorsatz", dokument(ERKL, "ESt", ""), false, "\n<Vorsatz nicht gefunden."},
        {"attribute with capital U", dokument(ERKL, "ESt", "Unterfallart=\"10\""), false,
         "\nVorsatz-Element hat kein Attribut Unterfallart."},
        {"attribute in single quotes", dokument(ERKL, "ESt", "unterfallart='10'"), true, ""},
        {"blanks around the equals sign", dokument(ERKL, "ESt", "unterfallart = \"10\""), true, ""},
        {"a look-alike attribute before it", dokument(ERKL, "ESt", "altunterfallart=\"58\" unterfallart=\"10\""), true,
         ""},
        {"a single-quoted attribute before it", dokument(ERKL, "ESt", "unterfallart='10' vorgang=\"58\""), true, ""},
        {"a look-alike attribute with a longer name before it",
         dokument(ERKL, "ESt", "unterfallartX=\"58\" unterfallart=\"10\""), true, ""},
        {"a > in an attribute value before it", dokument(ERKL, "ESt", "vorgang=\"a>b\" unterfallart=\"10\""), true, ""},
        {"only a look-alike attribute", dokument(ERKL, "ESt", "altunterfallart=\"10\""), false,
         "\nVorsatz-Element hat kein Attribut Unterfallart."},
        {"attribute without quotes", dokument(ERKL, "ESt", "unterfallart=10"), false,
         "\nNach Attribut Unterfallart werden \" erwartet."},
        {"attribute without a value", dokument(ERKL, "ESt", "unterfallart"), false,
         "\nNach Attribut Unterfallart werden \" erwartet."},
        {"unknown kind", dokument(ERKL, "ESt", "unterfallart=\"11\""), false, "\nUnterfallart 11 ist nicht g\374ltig."},
        {"kind written in lower case", dokument(ERKL, "KapEStA", "unterfallart=\"kapesta\""), false,
         "Unterfallart kapesta passt zu Verfahren MorvexKapESt nicht zu MorvexErklaerung"},
        {"unclosed DatenArt", "<Verfahren>MorvexErklaerung</Verfahren><Vorsatz unterfallart=\"10\"><DatenArt>ESt",
         false, "\n</DatenArt> nicht gefunden."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Set anew for each row, so that a success has to clear the old text and a failure has to
        // replace it, not extend it.
        std::string meldung = "vorher";
        EXPECT_EQ(checkEstUnterfallArten(f.xml, meldung), f.ergebnis);
        EXPECT_EQ(meldung, f.meldung);
    }
}

TEST(CheckEstUnterfallArtenTest, DataKindMismatchAfterProcedureMismatchMessage) {
    // A procedure mismatch followed by an exception of the data-kind check.
    std::string meldung;
    const std::string xml = "<Verfahren>MorvexErklaerung</Verfahren><Vorsatz unterfallart=\"58\">";
    EXPECT_FALSE(checkEstUnterfallArten(xml, meldung));
    // The line already collected survives the exception, whose text follows after the same line
    // feed that leads the message when nothing was collected.
    EXPECT_EQ(meldung, "Unterfallart 58 passt zu Verfahren MorvexAnmeldung nicht zu MorvexErklaerung\n"
                       "<DatenArt> nicht gefunden.");
}

TEST(CheckEstUnterfallArtenTest, KindThatNamesOnlyADataKindLeavesAsRegistryException) {
    const std::string xml = dokument(ERKL, "ESt", "unterfallart=\"ESt\"");
    // The validity test accepts ESt, so the unknown-kind message cannot arise; the error comes
    // from the later lookup of the kind in the registry.
    EXPECT_TRUE(vuko::xml::FallArt::isValidUnterfallArt("ESt"));
    std::string meldung = "vorher";
    try {
        checkEstUnterfallArten(xml, meldung);
        // FAIL also returns from the test, so the message is compared only after the expected
        // exception.
        FAIL() << "no exception";
    } catch (const VukoXmlcheckException&) {
        // Handlers are tried in order, so a check exception ends up here and cannot pass as the
        // general one below.
        FAIL() << "a check exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getCode(), 610301001);
        EXPECT_EQ(e.toString(), "Unterfallart 'ESt' wurde nicht gefunden. M\366gliche: " +
                                    vuko::xml::FallArt::validUnterfallartenAsString());
    }
    EXPECT_EQ(meldung, "vorher");
}

// Called directly, the checks throw the bare text without a leading line feed and do not touch the
// message.
TEST(CheckEstUnterfallArtenTest, DirectCallsRaiseCheckExceptions) {
    struct Fall {
        const char* name;
        bool verfahren;  // verfahrenMatchesUnterfallart, else datenartMatchesUnterfallart
        std::string xml;
        std::string meldung;
        // True for missing elements or markup, which have their own exception type; a wrong
        // procedure or an unknown kind raises the general one.
        bool nichtGefunden;
    };
    // The third row has a wrong procedure and no DatenArt; the not-found text wins, which fixes
    // the order of the tests inside datenartMatchesUnterfallart. An empty kind counts as unknown
    // and leaves two blanks in a row in its message.
    const Fall faelle[] = {
        {"procedure, other procedure", true, dokument("X", "ESt", "unterfallart=\"10\""),
         "verfahrenMatchesUnterfallart ist nur f\374r das Verfahren MorvexErklaerung vorgesehen.", false},
        {"data kind, other procedure", false, dokument("X", "ESt", "unterfallart=\"10\""),
         "datenartMatchesUnterfallart ist nur f\374r das Verfahren MorvexErklaerung vorgesehen.", false},
        {"data kind, no DatenArt before the procedure test", false, dokument("X", "", "unterfallart=\"10\""),
         "<DatenArt> nicht gefunden.", true},
        {"procedure, no Verfahren", true, dokument("", "ESt", "unterfallart=\"10\""), "<Verfahren> nicht gefunden.",
         true},
        {"procedure, unknown kind", true, dokument(ERKL, "ESt", "unterfallart=\"\""),
         "Unterfallart  ist nicht g\374ltig.", false},
        {"data kind, no Vorsatz end", false, "<Verfahren>MorvexErklaerung</Verfahren><DatenArt>ESt</DatenArt><Vorsatz",
         "> nicht gefunden.", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::string meldung = "vorher";
        try {
            if (f.verfahren) {
                verfahrenMatchesUnterfallart(f.xml, meldung);
            } else {
                datenartMatchesUnterfallart(f.xml, meldung);
            }
            // Non-fatal, so the remaining rows still run.
            ADD_FAILURE() << "no exception";
        } catch (const VukoXmlcheckNotFoundException& e) {
            // The not-found handler comes first because a handler for a base class would take
            // derived exceptions too; the flag then tells the two types apart.
            EXPECT_TRUE(f.nichtGefunden);
            EXPECT_EQ(e.toString(), f.meldung);
            EXPECT_EQ(e.getCode(), 610301001);
        } catch (const VukoXmlcheckException& e) {
            EXPECT_FALSE(f.nichtGefunden);
            EXPECT_EQ(e.toString(), f.meldung);
            EXPECT_EQ(e.getCode(), 610301001);
            EXPECT_STREQ(e.what(), f.meldung.c_str());
        }
        EXPECT_EQ(meldung, "vorher");
    }
}

TEST(CheckEstUnterfallArtenTest, MismatchMessagesOfTheDirectCalls) {
    std::string meldung;
    // A mismatch is an ordinary result of a single check, false plus a text, and not an exception.
    EXPECT_FALSE(verfahrenMatchesUnterfallart(dokument(ERKL, "ESt", "unterfallart=\"64\""), meldung));
    EXPECT_EQ(meldung, "Unterfallart 64 passt zu Verfahren MorvexAnmeldung nicht zu MorvexErklaerung");
    // Emptied so that the next comparison does not depend on whether the call replaces or appends.
    meldung.clear();
    EXPECT_FALSE(datenartMatchesUnterfallart(dokument(ERKL, "ESt", "unterfallart=\"12\""), meldung));
    EXPECT_EQ(meldung, "Unterfallart 12 passt zu Datenart EStbeschraenkt nicht zu ESt");
}

}  // namespace
