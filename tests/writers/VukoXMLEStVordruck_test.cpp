#include "writers/VukoXMLEStVordruck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "tests/writers/EstTestFall.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"

namespace {

using vuko::xml::VukoXMLEStFeld;
using vuko::xml::VukoXMLEStVordruckV0;
using vuko::xml::VukoXMLEStVordruckV1;

// Derives the value from the number, so nr 2 gives wert="w2" and each child in the expected XML
// can be traced to its field. The index is padded when written: 9 becomes "09".
boost::shared_ptr<VukoXMLEStFeld> feld(const std::string& nr, int index) {
    return boost::shared_ptr<VukoXMLEStFeld>(new VukoXMLEStFeld("X", nr, "w" + nr, index, 1, 0, 0));
}

TEST(VordruckName, KindBecomesKinderOnlyForTheExactName) {
    const struct {
        const char* gegeben;
        const char* gespeichert;
    } faelle[] = {{"Kind", "Kinder"}, {"kind", "kind"}, {"Kind ", "Kind "}, {"Kinder", "Kinder"}, {"", ""}};
    // The match is exact: a lower-case first letter or a trailing blank prevents the change, and
    // "Kinder" does not change again. V1 has no argument for lfdNrDS and shows 1, while V0 shows
    // the 7 it is given.
    for (const auto& f : faelle) {
        const VukoXMLEStVordruckV1 v(f.gegeben, 4, 2, 0);
        EXPECT_EQ(v.toString(), std::string(f.gespeichert) + "(SN: 4, IDX: 2, LfdNrDS: 1, USB: 0, NrFelder: 0)");
        const VukoXMLEStVordruckV0 alt(f.gegeben, 4, 2, 0, 7);
        EXPECT_EQ(alt.toString(), std::string(f.gespeichert) + "(SN: 4, IDX: 2, LfdNrDS: 7, USB: 0, NrFelder: 0)");
    }
}

TEST(VordruckText, CountsFieldsAndShowsAllNumbers) {
    VukoXMLEStVordruckV1 v("Kind", 4, 2, 0);
    v.felder.push_back(feld("1", 1));
    v.felder.push_back(feld("2", 1));
    v.felder.push_back(feld("3", 1));
    EXPECT_EQ(v.toString(), "Kinder(SN: 4, IDX: 2, LfdNrDS: 1, USB: 0, NrFelder: 3)");
    // Four different numbers make a mix-up visible: USB is the third of them in the constructor
    // but the last in the text, and lfdNrDS the other way round.
    const VukoXMLEStVordruckV0 alt("A", -1, -2, -3, -4);
    EXPECT_EQ(alt.toString(), "A(SN: -1, IDX: -2, LfdNrDS: -4, USB: -3, NrFelder: 0)");
    const VukoXMLEStVordruckV1 leer;
    EXPECT_EQ(leer.toString(), "(SN: 0, IDX: 0, LfdNrDS: 1, USB: 0, NrFelder: 0)");
    const VukoXMLEStVordruckV0 leerAlt;
    EXPECT_EQ(leerAlt.toString(), "(SN: 0, IDX: 0, LfdNrDS: 0, USB: 0, NrFelder: 0)");
}

TEST(VordruckElement, CurrentLayoutHoldsFieldsInListOrder) {
    est_test::Dokument doc;
    // Only the name and the running number 2 reach the Vordruck element; sort number 4 and USB 3
    // do not appear in it.
    VukoXMLEStVordruckV1 v("Kind", 4, 2, 3);
    // appended against the fields' own ordering
    v.felder.push_back(feld("2", 9));
    v.felder.push_back(feld("1", 1));
    v.felder.push_back(feld("2", 9));
    EXPECT_EQ(est_test::text(v.toDom(doc.get())), "<Vordruck xmlns=\"urn:morvex:filing\" lfdNr=\"2\" name=\"Kinder\">"
                                                  "<Feld format=\"X\" index=\"09\" nr=\"2\" wert=\"w2\"/>"
                                                  "<Feld format=\"X\" index=\"01\" nr=\"1\" wert=\"w1\"/>"
                                                  "<Feld format=\"X\" index=\"09\" nr=\"2\" wert=\"w2\"/></Vordruck>");
}

TEST(VordruckElement, WithoutFieldsAndNegativeNumber) {
    est_test::Dokument doc;
    // An empty name is still written as name="", unlike the empty texts of a Kennzahl, whose
    // attributes are left out.
    const VukoXMLEStVordruckV1 v("", 0, -1, 0);
    EXPECT_EQ(est_test::text(v.toDom(doc.get())), "<Vordruck xmlns=\"urn:morvex:filing\" lfdNr=\"-1\" name=\"\"/>");
    // The running number 3 becomes lfdNrVordruck and the last argument 2 becomes lfdNrDS. The Data
    // child is written even when there are no fields.
    const VukoXMLEStVordruckV0 alt("A", 0, 3, 0, 2);
    EXPECT_EQ(est_test::text(alt.toDom(doc.get())),
              "<NDSD xmlns=\"urn:morvex:filing\" Vordruckname=\"A\" lfdNrDS=\"2\" lfdNrVordruck=\"3\"><Data/></NDSD>");
}

TEST(VordruckElement, LegacyLayoutPutsFieldsIntoData) {
    est_test::Dokument doc;
    VukoXMLEStVordruckV0 alt("Kind", 1, 2, 0, 5);
    alt.felder.push_back(feld("1", 1));
    alt.felder.push_back(boost::shared_ptr<VukoXMLEStFeld>(new vuko::xml::VukoXMLEStFeldV0("B", "2", "x", 3, 1, 0, 0)));
    // every field class writes its Feld element here
    EXPECT_EQ(est_test::text(alt.toDom(doc.get())),
              "<NDSD xmlns=\"urn:morvex:filing\" Vordruckname=\"Kinder\" lfdNrDS=\"5\" lfdNrVordruck=\"2\"><Data>"
              "<Feld format=\"X\" index=\"01\" nr=\"1\" wert=\"w1\"/>"
              "<Feld format=\"B\" index=\"03\" nr=\"2\" wert=\"x\"/></Data></NDSD>");
}

TEST(VordruckElement, EveryCallBuildsANewTree) {
    est_test::Dokument doc;
    VukoXMLEStVordruckV1 v("A", 0, 1, 0);
    v.felder.push_back(feld("1", 1));
    // Nothing is cached: two calls leave two separate trees in the same document, equal in text
    // but sharing neither the form element nor its first child.
    xercesc::DOMElement* erstes = v.toDom(doc.get());
    xercesc::DOMElement* zweites = v.toDom(doc.get());
    EXPECT_NE(erstes, zweites);
    EXPECT_EQ(est_test::text(erstes), est_test::text(zweites));
    EXPECT_NE(erstes->getFirstChild(), zweites->getFirstChild());
}

TEST(VordruckElement, DebugLinesPerField) {
    // Records are kept in shared state, so it is reset first; otherwise lines from earlier tests
    // could count towards the six expected below.
    vuko::standin::resetLoggers();
    vuko::standin::setDebugEnabled(*vuko::logger::Logger::getInstance("vuko.xml.writers.est.vordruck"), true);
    est_test::Dokument doc;
    VukoXMLEStVordruckV1 v("A", 0, 1, 0);
    v.felder.push_back(feld("0100", 1));
    xercesc::DOMElement* element = v.toDom(doc.get());
    std::vector<std::string> texte;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.writers.est.vordruck")) texte.push_back(r.text);
    // One enter line, four lines for the single field and one leave line. The ASSERT ends the test
    // on any other count, which keeps the indexing below in range.
    ASSERT_EQ(texte.size(), 6u);
    EXPECT_EQ(texte[0], "enter VukoXMLEStVordruck::privateToDom");
    EXPECT_EQ(texte[1], "Feld erzeugen.");
    EXPECT_EQ(texte[2], "Feld 0100 erzeugt.");
    // The log names nodes by their address as a decimal number, so the expected text is built from
    // the tree that was just returned.
    const std::string feldId = std::to_string(reinterpret_cast<std::uintptr_t>(element->getFirstChild()));
    const std::string vordruckId = std::to_string(reinterpret_cast<std::uintptr_t>(element));
    EXPECT_EQ(texte[3], "Feld (" + feldId + ") an Vordruck(" + vordruckId + ") h\344ngen.");
    EXPECT_EQ(texte[4], "Feld angeh\344ngt");
    EXPECT_EQ(texte[5], "leave VukoXMLEStVordruck::privateToDom");
    vuko::standin::resetLoggers();
}

TEST(VordruckOrdnung, ByUsbThenSortNumberThenRunningNumber) {
    // USB outranks the sort number: a has 99 but USB 0, and so comes before b with 1 and USB 1.
    const VukoXMLEStVordruckV1 a("A", 99, 1, 0);
    const VukoXMLEStVordruckV1 b("B", 1, 1, 1);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);
    EXPECT_FALSE(b < a);
    // With equal USB the sort number decides: 1 comes before 2, although c has the larger running
    // number.
    const VukoXMLEStVordruckV1 c("C", 1, 5, 0);
    const VukoXMLEStVordruckV1 d("D", 2, 1, 0);
    EXPECT_TRUE(c < d);
    const VukoXMLEStVordruckV1 e("E", 2, 2, 0);
    EXPECT_TRUE(d < e);
    EXPECT_FALSE(e < d);
    // name and lfdNrDS take no part
    const VukoXMLEStVordruckV1 f("F", 2, 2, 0);
    // V0 and V1 forms can be compared with each other, and == means the same place in the order,
    // not the same content.
    const VukoXMLEStVordruckV0 g("G", 2, 2, 0, 9);
    EXPECT_TRUE(f == g);
    EXPECT_FALSE(f < g);
    EXPECT_FALSE(f > g);
    // The numbers compare as signed values, so USB -1 comes before USB 0.
    const VukoXMLEStVordruckV1 neg("N", 0, -1, -1);
    EXPECT_TRUE(neg < a);
}

TEST(VordruckLogger, Category) {
    vuko::standin::resetLoggers();
    const VukoXMLEStVordruckV1 v;
    ASSERT_NE(v.getLogger(), nullptr);
    EXPECT_EQ(v.getLogger()->getCategory(), "vuko.xml.writers.est.vordruck");
}

}  // namespace
