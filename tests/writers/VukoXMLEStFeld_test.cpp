#include "writers/VukoXMLEStFeld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "tests/writers/EstTestFall.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include <xercesc/dom/DOMDocument.hpp>

namespace {

using vuko::xml::VukoXMLEStFeld;
using vuko::xml::VukoXMLEStFeldV0;
using vuko::xml::VukoXMLEStKennzahl;

// Number, value and sort keys are fixed, so a difference in the result can only come from the
// index.
VukoXMLEStFeld feldMitIndex(int index) { return VukoXMLEStFeld("X", "0100", "w", index, 1, 0, 0); }

TEST(FeldMzi, PadsOnlyASingleCharacter) {
    const struct {
        // Padding goes by the length of the text, not by the size of the number. -3 is below 10
        // but already has two characters, so it stays "-3"; a test for index < 10 would turn it
        // into "0-3".
        int index;
        const char* text;
    } faelle[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {99, "99"}, {123, "123"}, {-3, "-3"}, {-12, "-12"}};
    for (const auto& f : faelle) {
        EXPECT_EQ(feldMitIndex(f.index).getMZI(), f.text) << f.index;
    }
}

TEST(FeldKonstruktion, DefaultsAndTextConstructor) {
    const VukoXMLEStFeld leer;
    // A default field starts at index 1, not 0, while its sort keys start at 0.
    EXPECT_EQ(leer.index, 1);
    EXPECT_EQ(leer.sortKey1, 0);
    EXPECT_EQ(leer.sortKey2, 0);
    EXPECT_EQ(leer.sortKey3, 0);
    EXPECT_FALSE(leer.hasKennzahl);
    EXPECT_EQ(leer.format, "");

    std::string format = "L", index = "07", nr = "0100", wert = "12";
    // This constructor takes the index as text. "07" is stored as the number 7, and getMZI() pads
    // it back to "07".
    const VukoXMLEStFeld feld(format, index, nr, wert, 5, 6, 7);
    EXPECT_EQ(feld.index, 7);
    EXPECT_EQ(feld.getMZI(), "07");
    EXPECT_EQ(feld.format, "L");
    EXPECT_EQ(feld.nr, "0100");
    EXPECT_EQ(feld.wert, "12");
    // the last three arguments fill the keys in reverse order
    EXPECT_EQ(feld.sortKey3, 5);
    EXPECT_EQ(feld.sortKey2, 6);
    EXPECT_EQ(feld.sortKey1, 7);

    // The V0 class takes its arguments in the same order, so its keys are reversed too: 1 lands in
    // sortKey3 and 3 in sortKey1.
    const VukoXMLEStFeldV0 alt("B", "0200", "x", 12, 1, 2, 3);
    EXPECT_EQ(alt.index, 12);
    EXPECT_EQ(alt.sortKey3, 1);
    EXPECT_EQ(alt.sortKey1, 3);
}

TEST(FeldElement, WritesAllFourAttributesAlsoWhenEmpty) {
    est_test::Dokument doc;
    const VukoXMLEStFeld leer("", "", "", 1, 1, 0, 0);
    EXPECT_EQ(est_test::text(leer.toDom(doc.get())),
              "<Feld xmlns=\"urn:morvex:filing\" format=\"\" index=\"01\" nr=\"\" wert=\"\"/>");
    const VukoXMLEStFeld feld("L", "0100", " a\244 ", 7, 1, 0, 0);
    EXPECT_EQ(est_test::text(feld.toDom(doc.get())),
              "<Feld xmlns=\"urn:morvex:filing\" format=\"L\" index=\"07\" nr=\"0100\" wert=\" a\244 \"/>");
}

TEST(FeldElement, KzChildOnlyWithTheFlag) {
    est_test::Dokument doc;
    VukoXMLEStFeld feld("L", "0100", "1", 1, 1, 0, 0);
    std::string name = "100", sb = "1", usb = "", wert = "1";
    // Assigning a Kennzahl does not raise hasKennzahl, so the first output has no Kz child
    // although the object is filled.
    feld.kennzahl = VukoXMLEStKennzahl(name, sb, usb, wert);
    EXPECT_EQ(est_test::text(feld.toDom(doc.get())),
              "<Feld xmlns=\"urn:morvex:filing\" format=\"L\" index=\"01\" nr=\"0100\" wert=\"1\"/>");
    feld.hasKennzahl = true;
    EXPECT_EQ(est_test::text(feld.toDom(doc.get())),
              "<Feld xmlns=\"urn:morvex:filing\" format=\"L\" index=\"01\" nr=\"0100\" wert=\"1\">"
              "<Kz nr=\"100\" sb=\"1\" wert=\"1\"/></Feld>");
    // The flag alone decides. A default Kennzahl with the flag still set yields an empty Kz
    // element rather than none.
    feld.kennzahl = VukoXMLEStKennzahl();
    EXPECT_EQ(est_test::text(feld.toDom(doc.get())),
              "<Feld xmlns=\"urn:morvex:filing\" format=\"L\" index=\"01\" nr=\"0100\" wert=\"1\"><Kz/></Feld>");
}

TEST(FeldElement, TwoCallsGiveTwoElements) {
    est_test::Dokument doc;
    const VukoXMLEStFeld feld("X", "1", "2", 1, 1, 0, 0);
    // Compares pointers, not contents. A DOM node can have only one parent, so a cached element
    // could not be appended in two places.
    EXPECT_NE(feld.toDom(doc.get()), feld.toDom(doc.get()));
}

TEST(FeldElement, TracesAtDebugLevel) {
    vuko::standin::resetLoggers();
    est_test::Dokument doc;
    const VukoXMLEStFeld feld("X", "1", "2", 1, 1, 0, 0);
    feld.toDom(doc.get());
    // The first call ran without debug enabled and left nothing behind, so the two records counted
    // further down both come from the second call.
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.xml.writers.est.feld").empty());
    // The switch is set on the shared logger of this category, which the field looks up itself.
    // Enabling debug also lets the trace records through.
    vuko::standin::setDebugEnabled(*vuko::logger::Logger::getInstance("vuko.xml.writers.est.feld"), true);
    feld.toDom(doc.get());
    const auto records = vuko::standin::logRecordsOf("vuko.xml.writers.est.feld");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].level, vuko::logger::Level::Trace);
    // the stand-in logger marks traces with "enter " and "leave "
    EXPECT_EQ(records[0].text, "enter VukoXMLEStFeld::privateToDom");
    EXPECT_EQ(records[1].text, "leave VukoXMLEStFeld::privateToDom");
    // With the logger unavailable getLogger() returns null. Building the element must still work,
    // so each log call has to cope with a missing logger.
    vuko::standin::setLoggerUnavailable("vuko.xml.writers.est.feld", true);
    EXPECT_EQ(feld.getLogger(), nullptr);
    EXPECT_EQ(est_test::text(feld.toDom(doc.get())),
              "<Feld xmlns=\"urn:morvex:filing\" format=\"X\" index=\"01\" nr=\"1\" wert=\"2\"/>");
    vuko::standin::resetLoggers();
}

// privateToDom of the V0 class wants a shared pointer. A Xerces document is given back with
// release(), not delete, hence the custom deleter. Elements belong to the document, so the pointer
// must outlive every use of them.
boost::shared_ptr<xercesc::DOMDocument> geteiltesDokument(const VukoXMLEStFeld& halter) {
    return boost::shared_ptr<xercesc::DOMDocument>(halter.createDocument(),
                                                   [](xercesc::DOMDocument* d) { d->release(); });
}

TEST(FeldAltesLayout, DatenWithElevenChildren) {
    // Laenge is the character count of the value, so "1234" gives 4. FormatKZ repeats the field's
    // own format even when there is no Kennzahl, while the empty Kennzahl value gives LaengeKZ 0.
    const VukoXMLEStFeldV0 feld("B", "0100", "1234", 7, 1, 0, 0);
    auto doc = geteiltesDokument(feld);
    EXPECT_EQ(est_test::text(feld.privateToDom(doc)),
              "<Daten xmlns=\"urn:morvex:filing\"><Feldnummer>0100</Feldnummer><Feldindex>07</Feldindex>"
              "<Format>B</Format><Wert>1234</Wert><Laenge>4</Laenge><Sachbereich/><Untersachbereich/>"
              "<Kennzahl/><FormatKZ>B</FormatKZ><WertKZ/><LaengeKZ>0</LaengeKZ></Daten>");
}

TEST(FeldAltesLayout, EmptyValueAndKennzahlTexts) {
    VukoXMLEStFeldV0 feld("R", "0200", "", 12, 1, 0, 0);
    std::string name = "200", sb = "5", usb = "3", wert = "-12";
    // hasKennzahl stays false, yet the Daten layout below shows the Kennzahl texts: it does not
    // ask the flag. LaengeKZ counts the sign, so "-12" gives 3. The Feld layout at the end does
    // follow the flag and has no Kz child.
    feld.kennzahl = VukoXMLEStKennzahl(name, sb, usb, wert);
    auto doc = geteiltesDokument(feld);
    EXPECT_EQ(est_test::text(feld.privateToDom(doc)),
              "<Daten xmlns=\"urn:morvex:filing\"><Feldnummer>0200</Feldnummer><Feldindex>12</Feldindex>"
              "<Format>R</Format><Wert/><Laenge>0</Laenge><Sachbereich>5</Sachbereich>"
              "<Untersachbereich>3</Untersachbereich><Kennzahl>200</Kennzahl><FormatKZ>R</FormatKZ>"
              "<WertKZ>-12</WertKZ><LaengeKZ>3</LaengeKZ></Daten>");
    // the field's own element stays the Feld layout
    EXPECT_EQ(est_test::text(feld.toDom(doc.get())),
              "<Feld xmlns=\"urn:morvex:filing\" format=\"R\" index=\"12\" nr=\"0200\" wert=\"\"/>");
}

TEST(FeldAltesLayout, DebugMessagesPrecedeTheChildren) {
    vuko::standin::resetLoggers();
    vuko::standin::setDebugEnabled(*vuko::logger::Logger::getInstance("vuko.xml.writers.est.feld"), true);
    const VukoXMLEStFeldV0 feld("B", "0100", "1", 1, 1, 0, 0);
    auto doc = geteiltesDokument(feld);
    const xercesc::DOMElement* daten = feld.privateToDom(doc);
    const auto records = vuko::standin::logRecordsOf("vuko.xml.writers.est.feld");
    std::vector<std::string> texte;
    for (const auto& r : records) texte.push_back(r.text);
    ASSERT_EQ(texte.size(), 12u);
    EXPECT_EQ(texte[0], "enter VukoXMLEStFeldV0::privateToDom");
    const std::vector<std::string> mitte = {"Feldnummer",
                                            "Feldindex",
                                            "FeldFormat",
                                            "Feldwert",
                                            "VukoXMLEstAlt::createFeld() Kennzahl ",
                                            "Kennzahl Sachbereich",
                                            "Untersachbereich",
                                            "Kennzahl",
                                            "Kennzahlformat",
                                            "Wert der Kennzahl"};
    EXPECT_EQ(std::vector<std::string>(texte.begin() + 1, texte.begin() + 11), mitte);
    EXPECT_EQ(texte[11],
              "leave VukoXMLEStFeldV0::privateToDom -> " + std::to_string(reinterpret_cast<std::uintptr_t>(daten)));
    vuko::standin::resetLoggers();
}

TEST(FeldOrdnung, KeysThenIndexText) {
    // All three sort keys are equal, which leaves the decision to the index text.
    const VukoXMLEStFeld a("X", "1", "a", 100, 1, 0, 0);
    const VukoXMLEStFeld b("Y", "2", "b", 99, 1, 0, 0);
    // the index is compared as text: "100" < "99"
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(b > a);
    EXPECT_FALSE(a == b);

    // Padding makes the text order agree with the number order for 0 to 99: "09" sorts before
    // "10", whereas a bare "9" would sort after it.
    const VukoXMLEStFeld neun("X", "1", "a", 9, 1, 0, 0);
    const VukoXMLEStFeld zehn("X", "1", "a", 10, 1, 0, 0);
    EXPECT_TRUE(neun < zehn);

    // number, value and format take no part
    const VukoXMLEStFeld c("A", "10", "x", 5, 1, 0, 0);
    const VukoXMLEStFeld d("B", "20", "y", 5, 1, 0, 0);
    EXPECT_TRUE(c == d);
    EXPECT_FALSE(c < d);
    EXPECT_FALSE(d < c);
    EXPECT_FALSE(c > d);

    // sortKey1 decides first, then sortKey2, then sortKey3
    const VukoXMLEStFeld k1("X", "1", "a", 1, 9, 9, 1);
    const VukoXMLEStFeld k2("X", "1", "a", 1, 0, 0, 2);
    EXPECT_TRUE(k1 < k2);
    // Here sortKey1 is 0 on both sides, so sortKey2 decides with 1 against 2, and the 9 in
    // sortKey3 is not looked at.
    const VukoXMLEStFeld k3("X", "1", "a", 1, 9, 1, 0);
    const VukoXMLEStFeld k4("X", "1", "a", 1, 0, 2, 0);
    EXPECT_TRUE(k3 < k4);
    // Keys are signed numbers: -1 in sortKey3 sorts before 1.
    const VukoXMLEStFeld k5("X", "1", "a", 1, -1, 0, 0);
    EXPECT_TRUE(k5 < a);
    EXPECT_TRUE(a > k5);
}

}  // namespace
