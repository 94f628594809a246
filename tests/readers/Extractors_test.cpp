// Data-kind and period extractors and their selection by data kind.

#include <memory>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "readers/VukoXmlDatenabholungsExtractor.h"
#include "readers/VukoXmlDatenartExtractor.h"
#include "readers/VukoXmlKapestaExtractor.h"
#include "readers/VukoXmlKapestinExtractor.h"
#include "readers/VukoXmlMlo2Extractor.h"
#include "readers/VukoXmlZmExtractor.h"
#include "readers/getExtractor.h"

using namespace vuko::xml::reader;

namespace {

// Paths carry a position in brackets after each element name. The extractors are offered such a
// full path together with the element's text.
const std::string DATENART_PFAD = "/Morvex[1]/TransferHeader[1]/DatenArt[1]";
const std::string NUTZDATEN = "/Morvex[1]/DatenTeil[1]/Nutzdatenblock[1]/Nutzdaten[1]/";
const std::string KAPESTA_PFAD = NUTZDATEN + "KapEStA[1]/AnmZtr[1]";
const std::string KAPESTIN_PFAD = NUTZDATEN + "KapEStInvStG[1]/AnmZtr[1]";
// Ends in a slash so that the tests can append the last step, "quart[1]" or "jahr[1]".
const std::string ZM = NUTZDATEN + "zm[1]/unternehmer[1]/zm-zeilen[1]/mzr[1]/";

// Expected period, filled by position, so the field order matters: {1, 2023, 4, 15, 42,
// "20230415", 0} means kind 1, year 2023, month 4, day 15, quarter 42, the source text, and not
// invalid.
struct Erwartet {
    int art;
    int jahr;
    int zeitraum;
    int tag;
    // Quarters are written with a leading 4, so 41 is the first and 42 the second; -1 stands for
    // no quarter.
    int quartal;
    std::string text;
    int ungueltig;
};

// Compares field by field with EXPECT, so one failure still shows the state of the other fields.
// In a loop the caller sets SCOPED_TRACE, since the failure lines point here and not at the row.
void pruefeZeitraum(const Veranlagungszeitraum& vz, const Erwartet& e) {
    EXPECT_EQ(e.art, vz.art);
    EXPECT_EQ(e.jahr, vz.jahr);
    EXPECT_EQ(e.zeitraum, vz.zeitraum);
    EXPECT_EQ(e.tag, vz.tag);
    EXPECT_EQ(e.quartal, vz.quartal);
    EXPECT_EQ(e.text, vz.text);
    EXPECT_EQ(e.ungueltig, vz.ungueltig);
}

// The period given when none can be derived: kind 5 with empty text. It differs from a text that
// fails its pattern, which gives kind -1, keeps the text and sets ungueltig to 1.
const Erwartet STANDARD{5, 0, 0, 0, -1, "", 0};

}  // namespace

TEST(GetExtractor, ChoosesByExactDataKind) {
    struct Fall {
        std::string datenart;
        const std::type_info* typ;
    };
    const Fall faelle[] = {
        {"Datenart", &typeid(VukoXmlDatenartExtractor)},
        {"ZMDO", &typeid(VukoXmlZmExtractor)},
        {"KapEStA", &typeid(VukoXmlKapestaExtractor)},
        {"KapEStInvStG", &typeid(VukoXmlKapestinExtractor)},
        {"MorvexErklaerungDaten", &typeid(VukoXmlDatenabholungsExtractor)},
        {"MorvexFTDaten", &typeid(VukoXmlDatenabholungsExtractor)},
        {"MorvexLohn2Daten", &typeid(VukoXmlDatenabholungsExtractor)},
        {"MorvexKMVDaten", &typeid(VukoXmlDatenabholungsExtractor)},
        {"DUeAnmelden", &typeid(VukoXmlMlo2Extractor)},
        {"DUeAbmelden", &typeid(VukoXmlMlo2Extractor)},
        {"DUeUmmelden", &typeid(VukoXmlMlo2Extractor)},
    };
    for (const Fall& f : faelle) {
        boost::shared_ptr<VukoXmlRouterExtractor> e = getExtractor(f.datenart);
        // ASSERT, not EXPECT, because the pointer is dereferenced next and an unknown data kind
        // yields an empty one.
        ASSERT_TRUE(e) << f.datenart;
        // typeid reports the derived class only when it is applied to the object itself; on the
        // pointer it would name the pointer type, whatever the extractor is.
        const VukoXmlRouterExtractor& extractor = *e;
        EXPECT_EQ(*f.typ, typeid(extractor)) << f.datenart;
    }
    // The lookup respects case and does not trim: "datenart" and "Datenart " both miss, although
    // "Datenart" is known.
    for (const char* unbekannt : {"datenart", "UStVA", "ESt", "zmdo", "", "Datenart "}) {
        EXPECT_FALSE(getExtractor(unbekannt)) << unbekannt;
    }
}

TEST(DatenartExtractor, TakesTheTransferHeaderDataKind) {
    boost::shared_ptr<VukoXmlRouterExtractor> e = getExtractor("Datenart");
    EXPECT_FALSE(e->finished());
    EXPECT_TRUE(e->untersucheElementname("DatenArt"));
    EXPECT_FALSE(e->untersucheElementname("Datenart"));
    // The element name alone is not enough: a DatenArt below DatenTeil is refused, and its text
    // must not show up in the result.
    EXPECT_FALSE(e->untersucheElementpfad("/Morvex[1]/DatenTeil[1]/DatenArt[1]", "X"));
    EXPECT_EQ("", e->getResult());
    EXPECT_TRUE(e->untersucheElementpfad(DATENART_PFAD, "ESt"));
    EXPECT_TRUE(e->finished());
    EXPECT_EQ("ESt", e->getResult());
    // "ESt" does not fit "YYYY".
    pruefeZeitraum(e->getVeranlagungszeitraum(), {-1, 0, 0, 0, -1, "ESt", 1});
    e->reset();
    EXPECT_FALSE(e->finished());
    EXPECT_EQ("", e->getResult());
}

// "2023" fits the four-digit year pattern, so the data kind's text itself becomes a period of kind
// 0.
TEST(DatenartExtractor, YearLikeResultGivesAYearPeriod) {
    VukoXmlDatenartExtractor e;
    e.untersucheElementpfad(DATENART_PFAD, "2023");
    pruefeZeitraum(e.getVeranlagungszeitraum(), {0, 2023, 0, 0, -1, "2023", 0});
}

TEST(KapestaExtractor, ReadsYearAndFullDate) {
    VukoXmlKapestaExtractor e;
    EXPECT_TRUE(e.untersucheElementname("AnmZtr"));
    EXPECT_FALSE(e.untersucheElementname("KapEStA"));
    pruefeZeitraum(e.getVeranlagungszeitraum(), STANDARD);
    EXPECT_TRUE(e.untersucheElementpfad(KAPESTA_PFAD, "20230415"));
    // The result is only the first four characters, while the period below is built from all
    // eight: 2023, 04 and 15.
    EXPECT_EQ("2023", e.getResult());
    // Day set: kind 1, quarter of month 4.
    pruefeZeitraum(e.getVeranlagungszeitraum(), {1, 2023, 4, 15, 42, "20230415", 0});
    e.reset();
    EXPECT_FALSE(e.finished());
    EXPECT_EQ("", e.getResult());
    pruefeZeitraum(e.getVeranlagungszeitraum(), STANDARD);
}

TEST(KapestaExtractor, ShortValues) {
    VukoXmlKapestaExtractor jahr;
    EXPECT_TRUE(jahr.untersucheElementpfad(KAPESTA_PFAD, "2023"));
    EXPECT_EQ("2023", jahr.getResult());
    // A bare year finishes the extractor and is its result, yet gives no period here, unlike in
    // the KapEStInvStG extractor, where a year is enough.
    pruefeZeitraum(jahr.getVeranlagungszeitraum(), STANDARD);

    VukoXmlKapestaExtractor kurz;
    EXPECT_FALSE(kurz.untersucheElementpfad(KAPESTIN_PFAD, "20"));
    // Text shorter than a year is accepted and handed out whole, so taking the first four
    // characters must cope with less.
    EXPECT_TRUE(kurz.untersucheElementpfad(KAPESTA_PFAD, "20"));
    EXPECT_EQ("20", kurz.getResult());

    // Eight characters that are not all digits give the year but no period.
    VukoXmlKapestaExtractor buchstaben;
    buchstaben.untersucheElementpfad(KAPESTA_PFAD, "2023AB15");
    EXPECT_EQ("2023", buchstaben.getResult());
    pruefeZeitraum(buchstaben.getVeranlagungszeitraum(), STANDARD);
}

TEST(KapestinExtractor, ReadsTheYearOfTheDate) {
    VukoXmlKapestinExtractor e;
    EXPECT_FALSE(e.untersucheElementpfad(KAPESTA_PFAD, "20230415"));
    EXPECT_TRUE(e.untersucheElementpfad(KAPESTIN_PFAD, "20230415"));
    EXPECT_EQ("2023", e.getResult());
    // The same date gives kind 0 here and not kind 1, because the period is built from the
    // cut-down year "2023"; month and day are lost.
    pruefeZeitraum(e.getVeranlagungszeitraum(), {0, 2023, 0, 0, -1, "2023", 0});
    e.reset();
    EXPECT_FALSE(e.finished());
    EXPECT_EQ("", e.getResult());
}

TEST(ZmExtractor, PeriodByQuarterNumber) {
    struct Fall {
        std::string quart;
        Erwartet zeitraum;
    };
    // In the rows for "2" and "12" the period number is the value plus 40, so 42 and 52, and the
    // text is the year followed by it. "23" gives month 3, padded to "202303", which lies in
    // quarter 41. "5" stands for the whole year, while "7" and "0" give no period.
    const Fall faelle[] = {
        {"2", {3, 2023, 42, 0, 42, "202342", 0}},
        {"23", {2, 2023, 3, 0, 41, "202303", 0}},
        {"12", {6, 2023, 52, 0, 42, "202352", 0}},
        {"5", {0, 2023, 0, 0, -1, "2023", 0}},
        {"7", STANDARD},
        {"0", STANDARD},
    };
    for (const Fall& f : faelle) {
        VukoXmlZmExtractor e;
        // Storing the quarter returns false because the year is still missing; the year that
        // follows completes the extraction.
        EXPECT_FALSE(e.untersucheElementpfad(ZM + "quart[1]", f.quart));
        EXPECT_TRUE(e.untersucheElementpfad(ZM + "jahr[1]", "2023"));
        EXPECT_EQ("2023", e.getResult());
        SCOPED_TRACE(f.quart);
        pruefeZeitraum(e.getVeranlagungszeitraum(), f.zeitraum);
    }
}

// The extractor depends on the order quarter, then year. A year offered first is not remembered,
// so the quarter after it cannot finish the extraction, and the result stays at its initial
// "VZ_UNABHAENGIG".
TEST(ZmExtractor, YearBeforeQuarterIsNotTaken) {
    VukoXmlZmExtractor e;
    EXPECT_TRUE(e.untersucheElementname("jahr"));
    EXPECT_TRUE(e.untersucheElementname("quart"));
    EXPECT_FALSE(e.untersucheElementname("mzr"));
    EXPECT_EQ("VZ_UNABHAENGIG", e.getResult());
    EXPECT_FALSE(e.untersucheElementpfad(ZM + "jahr[1]", "2023"));
    EXPECT_FALSE(e.untersucheElementpfad(ZM + "quart[1]", "2"));
    EXPECT_FALSE(e.finished());
    EXPECT_EQ("VZ_UNABHAENGIG", e.getResult());
    // No year: "VZ_UNABHAENGIG" + "42" does not fit "YYYYZZ".
    pruefeZeitraum(e.getVeranlagungszeitraum(), {-1, 0, 0, 0, -1, "VZ_UNABHAENGIG42", 1});
    // After a reset the same object can be used again: quarter 1 and then 2024 give "2024" + "41".
    // The later offer of quarter 3 would make it 43 if it were still taken.
    e.reset();
    EXPECT_FALSE(e.untersucheElementpfad(ZM + "quart[1]", "1"));
    EXPECT_TRUE(e.untersucheElementpfad(ZM + "jahr[1]", "2024"));
    // Offers after the end change nothing.
    EXPECT_TRUE(e.untersucheElementpfad(ZM + "quart[1]", "3"));
    EXPECT_EQ("2024", e.getResult());
    pruefeZeitraum(e.getVeranlagungszeitraum(), {3, 2024, 41, 0, 41, "202441", 0});
}

// These extractors need nothing from the document, so they accept whatever name or path they are
// offered and keep their fixed result.
TEST(PeriodIndependentExtractors, FinishedAtOnce) {
    std::unique_ptr<VukoXmlRouterExtractor> extraktoren[] = {
        std::unique_ptr<VukoXmlRouterExtractor>(new VukoXmlDatenabholungsExtractor()),
        std::unique_ptr<VukoXmlRouterExtractor>(new VukoXmlMlo2Extractor())};
    for (auto& e : extraktoren) {
        EXPECT_TRUE(e->finished());
        EXPECT_EQ("VZ_UNABHAENGIG", e->getResult());
        pruefeZeitraum(e->getVeranlagungszeitraum(), STANDARD);
        EXPECT_TRUE(e->untersucheElementname("irgendwas"));
        EXPECT_TRUE(e->untersucheElementpfad("/a[1]", "x"));
        // Unlike with the other extractors, a reset does not lead back to an unfinished state.
        e->reset();
        EXPECT_TRUE(e->finished());
    }
}
