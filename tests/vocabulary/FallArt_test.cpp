#include "vukoxml/FallArt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"

using vuko::logger::Level;
using vuko::logger::Logger;
using vuko::xml::FallArt;

namespace {

// One expected registry row. The five texts stand in the order of the FallArt constructor's
// arguments.
struct Zeile {
    const char* unterfallart;
    const char* datenart;
    const char* xmlDatenart;
    const char* verfahren;
    const char* kuerzel;
    // Not a constructor argument but the number the entry must end up with: -1 for the six
    // Unterfallarten in bescheidarten(), 11 for the other rows.
    int fallart;
};

// The registry, in order.
const std::vector<Zeile>& registerTabelle() {
    // The position of a row matters: a search by XML Datenart takes the first match, and some
    // tests index the registry directly, such as 18 for KapEStA. Being static, the table also
    // keeps pointers to its rows valid.
    static const std::vector<Zeile> tabelle = {
        {"10", "ESt", "ESt", "MorvexErklaerung", "SE", -1},
        {"12", "EStbeschraenkt", "EStbeschraenkt", "MorvexErklaerung", "SE", 11},
        {"13", "34a", "34a", "MorvexErklaerung", "SE", 11},
        {"20", "GewSt", "GewSt", "MorvexErklaerung", "SG", -1},
        {"21", "GewStZ", "GewStZ", "MorvexErklaerung", "SE", -1},
        {"30", "KSt", "KSt", "MorvexErklaerung", "SK", 11},
        {"31", "KSt", "KSt", "MorvexErklaerung", "SK", 11},
        {"32", "KSt", "KSt", "MorvexErklaerung", "SK", 11},
        {"33", "KSt", "KSt", "MorvexErklaerung", "SK", 11},
        {"39", "KSt", "KSt", "MorvexErklaerung", "SK", 11},
        {"50", "USt", "USt", "MorvexErklaerung", "SU", -1},
        {"77", "EUER", "EUER", "MorvexErklaerung", "SE", -1},
        {"90", "FEIN", "FEIN", "MorvexErklaerung", "SE", -1},
        {"95", "FEIN", "FEIN", "MorvexErklaerung", "SE", 11},
        {"64", "LStA", "LStA", "MorvexAnmeldung", "LA", 11},
        {"58", "UStVA", "UStVA", "MorvexAnmeldung", "UV", 11},
        {"57", "UStDV", "UStVA", "MorvexAnmeldung", "UV", 11},
        {"56", "UStSVZ", "UStVA", "MorvexAnmeldung", "UV", 11},
        {"KapEStA", "KapEStA", "KapEStA", "MorvexKapESt", "SE", 11},
        {"KapEStInvStG", "KapEStInvStG", "KapEStInvStG", "MorvexKapESt", "SE", 11},
        {"ZMDO", "ZMDO", "ZMDO", "MorvexExtern", "SE", 11},
        {"MorvexFTDaten", "MorvexFTDaten", "MorvexFTDaten", "MorvexDatenabholung", "", 11},
        {"MorvexErklaerungDaten", "MorvexErklaerungDaten", "MorvexErklaerungDaten", "MorvexDatenabholung", "", 11},
        {"MorvexLohn2Daten", "MorvexLohn2Daten", "MorvexLohn2Daten", "MorvexDatenabholung", "", 11},
        {"DUeAnmelden", "DUeAnmelden", "DUeAnmelden", "MorvexLohn2", "", 11},
        {"DUeAbmelden", "DUeAbmelden", "DUeAbmelden", "MorvexLohn2", "", 11},
        {"DUeUmmelden", "DUeUmmelden", "DUeUmmelden", "MorvexLohn2", "", 11},
        {"VVAM", "VVAM", "VVAM", "MorvexFTintern", "VVAM", 11},
        {"KFZD", "KFZD", "KFZD", "MorvexFTintern", "KFZD", 11},
        {"MorvexKMVDaten", "MorvexKMVDaten", "MorvexKMVDaten", "MorvexDatenabholung", "", 11},
    };
    return tabelle;
}

// Each pair is Unterfallart and Datenart, not XML Datenart: row 57 shows UStDV here although its
// XML Datenart is UStVA. A new registry row needs its pair here too.
const std::string LISTE =
    "[(10 , ESt)(12 , EStbeschraenkt)(13 , 34a)(20 , GewSt)(21 , GewStZ)(30 , KSt)(31 , KSt)(32 , KSt)"
    "(33 , KSt)(39 , KSt)(50 , USt)(77 , EUER)(90 , FEIN)(95 , FEIN)(64 , LStA)(58 , UStVA)(57 , UStDV)"
    "(56 , UStSVZ)(KapEStA , KapEStA)(KapEStInvStG , KapEStInvStG)(ZMDO , ZMDO)"
    "(MorvexFTDaten , MorvexFTDaten)(MorvexErklaerungDaten , MorvexErklaerungDaten)"
    "(MorvexLohn2Daten , MorvexLohn2Daten)(DUeAnmelden , DUeAnmelden)(DUeAbmelden , DUeAbmelden)"
    "(DUeUmmelden , DUeUmmelden)(VVAM , VVAM)(KFZD , KFZD)(MorvexKMVDaten , MorvexKMVDaten)]";

// "Mögliche" as ISO-8859-15 bytes.
std::string fehlermeldung(const std::string& text) {
    return "Unterfallart '" + text + "' wurde nicht gefunden. M\366gliche: " + LISTE;
}

// Changes ASCII letters only and leaves other bytes alone, whatever the locale.
std::string klein(const std::string& text) {
    std::string s = text;
    for (char& c : s) {
        // The sum is an int, hence the cast: 'K' is 75, and 75 - 65 + 97 gives 107, which is 'k'.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// Counterpart of klein, used with it to show that lookups ignore case.
std::string gross(const std::string& text) {
    std::string s = text;
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

void erwarteZeile(const FallArt& f, const Zeile& z) {
    EXPECT_EQ(f.getUnterfallartAsString(), z.unterfallart);
    EXPECT_EQ(f.getDatenart(), z.datenart);
    EXPECT_EQ(f.getXmlDatenart(), z.xmlDatenart);
    EXPECT_EQ(f.getVerfahren(), z.verfahren);
    EXPECT_EQ(f.getKuerzel(), z.kuerzel);
    EXPECT_EQ(f.fallart, z.fallart);
    EXPECT_FALSE(f.flag);
    // A filled row also reports itself as empty, so isEmpty cannot tell whether a FallArt carries
    // data.
    EXPECT_TRUE(f.isEmpty());
}

class FallArtTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }
    // Reset afterwards as well, so that debug switched on or a logger made unavailable does not
    // outlast the test.
    void TearDown() override { vuko::standin::resetLoggers(); }
};

TEST_F(FallArtTest, RegistryHoldsTheThirtyRowsInOrder) {
    // Needed before the next line: unterfallarten() only hands out the registry and does not fill
    // it.
    FallArt::staticInit();
    const std::vector<FallArt>& reg = FallArt::unterfallarten();
    ASSERT_EQ(reg.size(), registerTabelle().size());
    for (std::size_t i = 0; i < reg.size(); ++i) {
        SCOPED_TRACE(registerTabelle()[i].unterfallart);
        erwarteZeile(reg[i], registerTabelle()[i]);
    }
    // Exactly the Unterfallarten whose rows carry -1 in the table.
    EXPECT_EQ(FallArt::bescheidarten(), (std::set<std::string>{"10", "20", "21", "50", "77", "90"}));
    EXPECT_TRUE(FallArt::initialized());
    EXPECT_EQ(FallArt::validUnterfallartenAsString(), LISTE);
}

TEST_F(FallArtTest, LookupByUnterfallartFindsEveryRowIgnoringCase) {
    for (const Zeile& z : registerTabelle()) {
        // For "KapEStA" this tries "KapEStA", "kapesta" and "KAPESTA"; for a purely numeric key
        // the three are the same.
        for (const std::string& text : {std::string(z.unterfallart), klein(z.unterfallart), gross(z.unterfallart)}) {
            SCOPED_TRACE(text);
            const FallArt& f = FallArt::createFallArt(text);
            erwarteZeile(f, z);
            EXPECT_TRUE(FallArt::isValidUnterfallArt(text));
        }
    }
}

TEST_F(FallArtTest, LookupByXmlDatenartTakesTheFirstRowInOrder) {
    for (const Zeile& z : registerTabelle()) {
        // The expected entry is the first row that carries this XML Datenart.
        const Zeile* erste = nullptr;
        // Works out the expected entry from the table itself. The search cannot fail, because z is
        // one of the rows searched, so erste is set before it is used.
        for (const Zeile& k : registerTabelle()) {
            if (std::string(k.xmlDatenart) == z.xmlDatenart) {
                erste = &k;
                break;
            }
        }
        for (const std::string& text : {std::string(z.xmlDatenart), klein(z.xmlDatenart), gross(z.xmlDatenart)}) {
            SCOPED_TRACE(text);
            erwarteZeile(FallArt::createFallArtFromXmlart(text), *erste);
            EXPECT_TRUE(FallArt::isValidXmldatenart(text));
        }
    }
    EXPECT_EQ(FallArt::createFallArtFromXmlart("KSt").getUnterfallartAsString(), "30");
    EXPECT_EQ(FallArt::createFallArtFromXmlart("kst").getUnterfallartAsString(), "30");
    EXPECT_EQ(FallArt::createFallArtFromXmlart("FEIN").getUnterfallartAsString(), "90");
    // First means first in the registry, not the smallest number: 58 stands before 57 and 56,
    // which share the XML Datenart UStVA.
    EXPECT_EQ(FallArt::createFallArtFromXmlart("UStVA").getUnterfallartAsString(), "58");
}

TEST_F(FallArtTest, LookupsReturnReferencesIntoTheRegistry) {
    // Compares addresses, not contents: callers get the registry's own entry and no copy.
    EXPECT_EQ(&FallArt::createFallArt("10"), &FallArt::unterfallarten()[0]);
    EXPECT_EQ(&FallArt::createFallArt("kapesta"), &FallArt::unterfallarten()[18]);
    EXPECT_EQ(&FallArt::createFallArtFromXmlart("ustva"), &FallArt::unterfallarten()[15]);
}

TEST_F(FallArtTest, TextsOfEntries) {
    EXPECT_EQ(FallArt::createFallArt("10").toString(), "(Fallart: -1,10)");
    EXPECT_EQ(FallArt::createFallArt("12").toString(), "(Fallart: 11,12)");
    EXPECT_EQ(FallArt::createFallArt("12").getFallartAsString(), "11");
    EXPECT_EQ(FallArt::createFallArt("10").getFallartAsString(), "-1");
    EXPECT_EQ(FallArt::createFallArt("KapEStA").toString(), "(Fallart: 11,KapEStA)");
    EXPECT_EQ(FallArt::createFallArt("57").getUnterfallartAsInt(), 57);
    // The null entry has the number -1 and no Unterfallart, and its other texts read "invalid". It
    // is one shared object, as the address comparison below shows.
    EXPECT_EQ(FallArt::getNull().toString(), "(Fallart: -1,)");
    EXPECT_EQ(FallArt::getNull().getDatenart(), "invalid");
    EXPECT_EQ(FallArt::getNull().getVerfahren(), "invalid");
    EXPECT_EQ(FallArt::getNull().getXmlDatenart(), "invalid");
    EXPECT_EQ(FallArt::getNull().getKuerzel(), "invalid");
    EXPECT_EQ(FallArt::getNull().getUnterfallartAsString(), "");
    EXPECT_EQ(&FallArt::getNull(), &FallArt::getNull());
}

TEST_F(FallArtTest, UnknownTextsThrowWithTheWholeList) {
    struct Fall {
        const char* text;
        bool xml;
    };
    // The flag picks the lookup. "UStDV" is the Datenart of row 57, but that row's XML Datenart is
    // UStVA, so the XML lookup refuses it in either spelling.
    for (const Fall& f : {Fall{"99", false}, Fall{"", false}, Fall{"UStDV", true}, Fall{"ustdv", true},
                          Fall{"Bilanz", true}, Fall{"ESt ", false}}) {
        SCOPED_TRACE(f.text);
        try {
            if (f.xml) {
                FallArt::createFallArtFromXmlart(f.text);
            } else {
                FallArt::createFallArt(f.text);
            }
            // Reached only if the lookup did not throw; the failure is noted and the loop goes on
            // with the next text.
            ADD_FAILURE() << "no exception";
        } catch (const ::VukoException& e) {
            EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
            EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
            EXPECT_EQ(e.getMessage(), fehlermeldung(f.text));
            EXPECT_EQ(std::string(e.what()), fehlermeldung(f.text));
        }
    }
    // A failed lookup adds nothing to the registry.
    EXPECT_EQ(FallArt::unterfallarten().size(), 30u);
    EXPECT_FALSE(FallArt::isValidXmldatenart("UStDV"));
    EXPECT_FALSE(FallArt::isValidUnterfallArt("99"));
    const FallArt& f57 = FallArt::createFallArt("57");
    EXPECT_EQ(f57.getDatenart(), "UStDV");
    EXPECT_EQ(f57.getXmlDatenart(), "UStVA");
}

TEST_F(FallArtTest, FailedLookupWritesOneErrorLine) {
    EXPECT_THROW(FallArt::createFallArt("99"), ::VukoException);
    const auto records = vuko::standin::logRecordsOf("vuko.xml.data.FallArt");
    // With debug off, the error is the only line the lookup writes, and its text is the same as
    // the exception's message.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, Level::Error);
    EXPECT_EQ(records[0].text, fehlermeldung("99"));
}

TEST_F(FallArtTest, FailedLookupWithoutLoggerStillThrows) {
    // Without a logger the error line is dropped, but the caller still gets the exception with the
    // full message.
    vuko::standin::setLoggerUnavailable("vuko.xml.data.FallArt", true);
    try {
        FallArt::createFallArtFromXmlart("nix");
        ADD_FAILURE() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getMessage(), fehlermeldung("nix"));
    }
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.xml.data.FallArt").empty());
}

TEST_F(FallArtTest, LookupTracesWithDebugOn) {
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.xml.data.FallArt"), true);
    FallArt::createFallArtFromXmlart("kst");
    std::vector<std::string> texte;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.data.FallArt")) texte.push_back(r.text);
    EXPECT_EQ(texte,
              (std::vector<std::string>{"enter FallArt::staticInit", "leave FallArt::staticInit",
                                        "enter FallArt::createFallArt(kst)", "leave FallArt::createFallArt(kst)"}));
}

TEST_F(FallArtTest, ValidityTests) {
    EXPECT_TRUE(FallArt::isValidUnterfallArt("zmdo"));
    EXPECT_TRUE(FallArt::isValidUnterfallArt("ZMDO"));
    // 11 is a number that entries carry in fallart, not an Unterfallart, so it is not valid here.
    EXPECT_FALSE(FallArt::isValidUnterfallArt("11"));
    EXPECT_FALSE(FallArt::isValidUnterfallArt(""));
    // A Datenart of an entry counts when it is written exactly, though createFallArt refuses it.
    EXPECT_TRUE(FallArt::isValidUnterfallArt("UStDV"));
    EXPECT_FALSE(FallArt::isValidUnterfallArt("ustdv"));
    EXPECT_THROW(FallArt::createFallArt("UStDV"), ::VukoException);
    EXPECT_TRUE(FallArt::isValidXmldatenart("ustva"));
    // UStSVZ is the Datenart of row 56, whose XML Datenart is UStVA; this test looks at the XML
    // Datenart only.
    EXPECT_FALSE(FallArt::isValidXmldatenart("UStSVZ"));
    EXPECT_FALSE(FallArt::isValidXmldatenart(""));
}

TEST_F(FallArtTest, CanBeBescheid) {
    for (FallArt::Unterfallart k :
         {FallArt::UFA_10, FallArt::UFA_20, FallArt::UFA_21, FallArt::UFA_50, FallArt::UFA_77, FallArt::UFA_90}) {
        EXPECT_TRUE(FallArt::getCanBeBescheid(k)) << k;
    }
    for (FallArt::Unterfallart k :
         {FallArt::UFA_12, FallArt::UFA_13, FallArt::UFA_30, FallArt::UFA_95, FallArt::UFA_57, FallArt::UFA_64}) {
        EXPECT_FALSE(FallArt::getCanBeBescheid(k)) << k;
    }
}

TEST_F(FallArtTest, CopiesAndAssignment) {
    const FallArt& eintrag = FallArt::createFallArt("12");
    const FallArt kopie(eintrag);
    EXPECT_TRUE(kopie == eintrag);
    EXPECT_FALSE(kopie != eintrag);
    // The copy has an id of its own and is equal all the same: unlike with addresses, the id plays
    // no part in comparing.
    EXPECT_NE(kopie.getGlobalInstanceID(), eintrag.getGlobalInstanceID());
    EXPECT_EQ(kopie.toString(), "(Fallart: 11,12)");
    EXPECT_EQ(kopie.getKuerzel(), "SE");

    FallArt zugewiesen;
    zugewiesen = eintrag;
    // Assignment takes over the id as well, which copy construction does not.
    EXPECT_EQ(zugewiesen.getGlobalInstanceID(), eintrag.getGlobalInstanceID());
    EXPECT_TRUE(zugewiesen == eintrag);

    const FallArt mitFlag(eintrag, true);
    // This constructor keeps the texts of the entry but not its number: 11 becomes -1. With number
    // and flag different, the result is unequal to the entry.
    EXPECT_EQ(mitFlag.fallart, -1);
    EXPECT_TRUE(mitFlag.flag);
    EXPECT_EQ(mitFlag.getDatenart(), "EStbeschraenkt");
    EXPECT_FALSE(mitFlag == eintrag);
    EXPECT_TRUE(mitFlag != eintrag);
    // The copy constructor copies the flag as well.
    EXPECT_TRUE(FallArt(mitFlag).flag);
    EXPECT_EQ(FallArt(mitFlag).fallart, -1);

    FallArt veraendert(eintrag);
    veraendert.setEncoding("UTF-8");
    // The encoding is not copied: the copy starts with the default although its source was set to
    // UTF-8.
    EXPECT_EQ(FallArt(veraendert).getEncoding(), "ISO-8859-15");
}

TEST_F(FallArtTest, CallerBuiltEntriesDecideTheirNumberAgainstTheSet) {
    const FallArt f50("50", "USt", "USt", "MorvexErklaerung", "SU", false);
    EXPECT_EQ(f50.fallart, -1);
    const FallArt f51("51", "USt", "USt", "MorvexErklaerung", "SU", true);
    // 50 is in bescheidarten() and gets -1; 51 is not and gets 11, although the other texts are
    // the same. The last argument decides neither this number nor the flag, which stays false even
    // when true is passed.
    EXPECT_EQ(f51.fallart, 11);
    EXPECT_FALSE(f51.flag);
    // Entries built by a caller are measured against the registry but not added to it.
    EXPECT_EQ(FallArt::unterfallarten().size(), 30u);
}

TEST_F(FallArtTest, ConstructionTracesWithDebugOn) {
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.xml.data.FallArt"), true);
    const FallArt f("51", "a", "b", "c", "d", true);
    const FallArt n;
    std::vector<std::string> texte;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.data.FallArt")) texte.push_back(r.text);
    EXPECT_EQ(texte,
              (std::vector<std::string>{"construct FallArt(51,a,b,c,d,true)", "constructed FallArt(51,a,b,c,d,true)",
                                        "construct FallArt()", "constructed FallArt()"}));
}

TEST_F(FallArtTest, NoTracesWithDebugOffOrWithoutLogger) {
    FallArt::createFallArt("10");
    FallArt::getCanBeBescheid(FallArt::UFA_10);
    // With debug off, a successful lookup leaves no line at all; only a failed one writes its
    // error.
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.xml.data.FallArt").empty());
    vuko::standin::setAllDebugEnabled(true);
    // Debug is on for the loggers, but this one cannot be had: the lookup has to do without it and
    // still return the right entry.
    vuko::standin::setLoggerUnavailable("vuko.xml.data.FallArt", true);
    EXPECT_EQ(FallArt::createFallArt("20").getKuerzel(), "SG");
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.xml.data.FallArt").empty());
}

}  // namespace
