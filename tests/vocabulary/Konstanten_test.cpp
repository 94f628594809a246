/*
 * Pins the text, and where there is one the numeric code, of the shared constants for case kinds,
 * procedures, data kinds and test markers. Each larger group has a table that pairs the address of
 * a constant with its expected value written out again, so changing a constant without changing
 * its row fails the test. The comparisons are exact, including upper and lower case. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "vocabulary/KonstantenDatenart.h"
#include "vocabulary/KonstantenTestmerker.h"
#include "vocabulary/KonstantenUnterfallart.h"
#include "vocabulary/KonstantenVerfahren.h"
#include "vocabulary/KonstantenZeitraum.h"

namespace x = vuko::xml;

namespace {

// Single constants without a table. VERSIONCLIENT_LEER must really be empty, whereas
// VERSIONCLIENT_NICHT_ANGEGEBEN and VZ_UNABHAENGIG hold their own names as text.
TEST(KonstantenTest, SmallGroups) {
    EXPECT_EQ(x::VERSIONCLIENT_LEER.size(), 0u);
    EXPECT_EQ(x::VERSIONCLIENT_NICHT_ANGEGEBEN, "VERSIONCLIENT_NICHT_ANGEGEBEN");
    EXPECT_EQ(x::TESTMERKER_ECHTFALL, "000000000");
    // Built from a count, because nine blanks in a literal are hard to tell from eight or ten.
    EXPECT_EQ(x::NEUN_LEERZEICHEN, std::string(9, ' '));
    EXPECT_EQ(x::WERT_00200, "00200");
    EXPECT_EQ(x::VZ_UNABHAENGIG, "VZ_UNABHAENGIG");
}

TEST(KonstantenTest, CaseKindGroup) {
    // Points at the constant itself instead of copying it, so the check reads the object that
    // other code uses.
    struct Zeile {
        const Unterfallart* wert;
        const char* text;
        // Equals the number in the text for numeric case kinds, such as 57 for "57"; all named
        // kinds share -99.
        int code;
    };
    const std::vector<Zeile> tabelle = {
        {&x::UNTERFALLART_10, "10", 10},
        {&x::UNTERFALLART_12, "12", 12},
        {&x::UNTERFALLART_50, "50", 50},
        {&x::UNTERFALLART_20, "20", 20},
        {&x::UNTERFALLART_21, "21", 21},
        {&x::UNTERFALLART_58, "58", 58},
        {&x::UNTERFALLART_57, "57", 57},
        {&x::UNTERFALLART_64, "64", 64},
        {&x::UNTERFALLART_LSTB, "LSTB", -99},
        {&x::UNTERFALLART_PROTOKOLL_ANFORDERUNG, "ProtokollAnforderung", -99},
        {&x::UNTERFALLART_KONTOABFRAGE, "Kontoabfrage", -99},
        {&x::UNTERFALLART_REGISTRIERUNG, "Registrierung", -99},
        {&x::UNTERFALLART_ANTRAEGE_UND_RECHTE, "AntraegeUndRechte", -99},
        {&x::UNTERFALLART_ANTRAEGE_RECHTE_LOESCHEN, "AntraegeRechteLoeschen", -99},
        {&x::UNTERFALLART_30, "30", 30},
        {&x::UNTERFALLART_31, "31", 31},
        {&x::UNTERFALLART_32, "32", 32},
        {&x::UNTERFALLART_33, "33", 33},
        {&x::UNTERFALLART_90, "90", 90},
        {&x::UNTERFALLART_95, "95", 95},
        {&x::UNTERFALLART_77, "77", 77},
        {&x::UNTERFALLART_KAPESTA, "KapEStA", -99},
        {&x::UNTERFALLART_KAPESTINVSTG, "KapEStInvStG", -99},
        {&x::UNTERFALLART_BILANZ_5_0, "Bilanz_5_0", -99},
        {&x::UNTERFALLART_BILANZ_5_1, "Bilanz_5_1", -99},
        {&x::UNTERFALLART_ZMDO, "ZMDO", -99},
        {&x::UNTERFALLART_13, "13", 13},
        {&x::UNTERFALLART_MORVEX_ERKLAERUNG_DATEN, "MorvexErklaerungDaten", -99},
        {&x::UNTERFALLART_MORVEX_FT_DATEN, "MorvexFTDaten", -99},
        {&x::UNTERFALLART_MORVEX_LOHN2_DATEN, "MorvexLohn2Daten", -99},
        {&x::UNTERFALLART_DUE_ANMELDEN, "DUeAnmelden", -99},
        {&x::UNTERFALLART_DUE_ABMELDEN, "DUeAbmelden", -99},
        {&x::UNTERFALLART_DUE_UMMELDEN, "DUeUmmelden", -99},
        {&x::UNTERFALLART_VV, "VV", -99},
        {&x::UNTERFALLART_ZD, "ZD", -99},
        {&x::UNTERFALLART_LOHNERSATZLEISTUNG, "Lohnersatzleistung", -99},
        {&x::UNTERFALLART_ZUWENDUNGSBESTAETIGUNG, "Zuwendungsbestaetigung", -99},
        {&x::UNTERFALLART_MORVEX_KMV_DATEN, "MorvexKMVDaten", -99},
    };
    // Guards the table against a lost or doubled row. It does not notice a new constant, which
    // needs its own row and a higher count here.
    EXPECT_EQ(tabelle.size(), 38u);
    std::set<int> numerisch;
    for (const Zeile& z : tabelle) {
        // Adds the row's text to failures in this pass, as the loop alone would not show which
        // constant was wrong.
        SCOPED_TRACE(z.text);
        EXPECT_EQ(z.wert->text, z.text);
        EXPECT_EQ(z.wert->code, z.code);
        // The shared -99 is left out, so the set holds just the real codes.
        if (z.wert->code != -99) numerisch.insert(z.wert->code);
    }
    // Lists the 16 numeric codes independently of the table, so a code changed in both the
    // constant and its row still fails here. A std::set is sorted, so the order of the rows does
    // not matter.
    EXPECT_EQ(numerisch, (std::set<int>{10, 12, 13, 20, 21, 30, 31, 32, 33, 50, 57, 58, 64, 77, 90, 95}));
}

// Procedure names are plain strings without a code. The std::string is compared with the literal
// by content, not by address.
TEST(KonstantenTest, VerfahrenGroup) {
    const std::vector<std::pair<const std::string*, const char*>> tabelle = {
        {&x::VERFAHREN_MORVEX_EXTERN, "MorvexExtern"},
        {&x::VERFAHREN_MORVEX_LOHN, "MorvexLohn"},
        {&x::VERFAHREN_MORVEX_ANMELDUNG, "MorvexAnmeldung"},
        {&x::VERFAHREN_MORVEX_ERKLAERUNG, "MorvexErklaerung"},
        {&x::VERFAHREN_MORVEX_KAPEST, "MorvexKapESt"},
        {&x::VERFAHREN_MORVEX_BILANZ, "MorvexBilanz"},
        {&x::VERFAHREN_MORVEX_DATENABHOLUNG, "MorvexDatenabholung"},
        {&x::VERFAHREN_MORVEX_FT, "MorvexFT"},
        {&x::VERFAHREN_MORVEX_FTINTERN, "MorvexFTintern"},
        {&x::VERFAHREN_MORVEX_LOHN2, "MorvexLohn2"},
        {&x::VERFAHREN_MORVEX_KONTOABFRAGE, "MorvexKontoabfrage"},
        {&x::VERFAHREN_MORVEX_KMV, "MorvexKMV"},
        {&x::VERFAHREN_UNBEKANNT, "UNBEKANNT"},
    };
    for (const auto& z : tabelle) EXPECT_EQ(*z.first, z.second);
    // Procedure and data kind use the same text for the unknown value, "UNBEKANNT"; changing only
    // one of them breaks this.
    EXPECT_EQ(x::VERFAHREN_UNBEKANNT, x::DATENART_UNBEKANNT);
}

// Some data kinds differ from the case kind of a similar name and must not be swapped:
// DATENART_LSTB is "LStB" but UNTERFALLART_LSTB is "LSTB", and the single "Bilanz" stands beside
// the case kinds "Bilanz_5_0" and "Bilanz_5_1". Others, such as "Kontoabfrage", have the same text
// in both groups.
TEST(KonstantenTest, DatenartGroup) {
    const std::vector<std::pair<const std::string*, const char*>> tabelle = {
        {&x::DATENART_EST, "ESt"},
        {&x::DATENART_EST_BESCHRAENKT, "EStbeschraenkt"},
        {&x::DATENART_UST, "USt"},
        {&x::DATENART_GST, "GSt"},
        {&x::DATENART_GEWST, "GewSt"},
        {&x::DATENART_GEWSTZ, "GewStZ"},
        {&x::DATENART_KST, "KSt"},
        {&x::DATENART_FEIN, "FEIN"},
        {&x::DATENART_EUER, "EUER"},
        {&x::DATENART_34A, "34a"},
        {&x::DATENART_USTVA, "UStVA"},
        {&x::DATENART_LSTA, "LStA"},
        {&x::DATENART_LSTB, "LStB"},
        {&x::DATENART_PROTOKOLL_ANFORDERUNG, "ProtokollAnforderung"},
        {&x::DATENART_KONTOABFRAGE, "Kontoabfrage"},
        {&x::DATENART_REGISTRIERUNG, "Registrierung"},
        {&x::DATENART_ANTRAEGE_UND_RECHTE, "AntraegeUndRechte"},
        {&x::DATENART_ANTRAEGE_RECHTE_LOESCHEN, "AntraegeRechteLoeschen"},
        {&x::DATENART_MORVEX_LOHN2_DATEN, "MorvexLohn2Daten"},
        {&x::DATENART_DUE_ANMELDEN, "DUeAnmelden"},
        {&x::DATENART_DUE_ABMELDEN, "DUeAbmelden"},
        {&x::DATENART_DUE_UMMELDEN, "DUeUmmelden"},
        {&x::DATENART_KAPESTA, "KapEStA"},
        {&x::DATENART_KAPESTINVSTG, "KapEStInvStG"},
        {&x::DATENART_BILANZ, "Bilanz"},
        {&x::DATENART_MORVEX_FT_DATEN, "MorvexFTDaten"},
        {&x::DATENART_ZMDO, "ZMDO"},
        {&x::DATENART_MORVEX_ERKLAERUNG_DATEN, "MorvexErklaerungDaten"},
        {&x::DATENART_LOHNERSATZLEISTUNG, "Lohnersatzleistung"},
        {&x::DATENART_UNBEKANNT, "UNBEKANNT"},
        {&x::DATENART_VVAM, "VVAM"},
        {&x::DATENART_KFZD, "KFZD"},
        {&x::DATENART_ZUWENDUNGSBESTAETIGUNG, "Zuwendungsbestaetigung"},
        {&x::DATENART_MORVEX_KMV_DATEN, "MorvexKMVDaten"},
    };
    // As with the case kinds, a new constant needs a row and a higher count.
    EXPECT_EQ(tabelle.size(), 34u);
    for (const auto& z : tabelle) EXPECT_EQ(*z.first, z.second);
}

}  // namespace
