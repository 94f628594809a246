/*
 * Checks the builder base that holds a pair of two texts and makes an element from it, the first
 * text being the element name and the second its content. The tests cover an empty value, names
 * that XML does not allow, and what happens to the encoding when a pair or a whole builder is
 * copied.
 */
#include "writers/VukoXMLAnmstDatenPaar.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/writers/AnmstTestHilfen.h"
#include "vukoxml/VukoException.h"

namespace {

// The builder leaves toDom abstract; this subclass exists only to construct one.
class DatenPaarBuilder : public VukoXMLAnmstDatenPaar {
public:
    using VukoXMLAnmstDatenPaar::VukoXMLAnmstDatenPaar;
    // Not called by these tests, which go straight to createDatenPaarElement; the null result is
    // therefore never used.
    xercesc::DOMElement* toDom(xercesc::DOMDocument*) const override { return nullptr; }
};

class VukoXMLAnmstDatenPaarTest : public ::testing::Test {
protected:
    anmst_test::DomDokument dom;
};

TEST_F(VukoXMLAnmstDatenPaarTest, ElementNachErstemTextMitZweitemAlsInhalt) {
    const DatenPaarBuilder builder("Kz81", "100");
    EXPECT_EQ(builder.getDatenPaar().getKennzahl(), "Kz81");
    EXPECT_EQ(builder.getDatenPaar().getWert(), "100");
    xercesc::DOMElement* element = builder.createDatenPaarElement(dom.sptr());
    EXPECT_EQ(element->getParentNode(), nullptr);
    EXPECT_EQ(anmst_test::text(element), "<Kz81 xmlns=\"" + anmst_test::NS + "\">100</Kz81>");
}

TEST_F(VukoXMLAnmstDatenPaarTest, LeererWertGibtLeeresElement) {
    const DatenPaarBuilder builder("Kz83", "");
    EXPECT_EQ(anmst_test::text(builder.createDatenPaarElement(dom.sptr())), "<Kz83 xmlns=\"" + anmst_test::NS + "\"/>");
}

// An XML name may neither start with a digit nor be empty, so the "Kz" prefix has to be in the
// pair already; "81" is not completed to "Kz81". The message also quotes the value, which helps to
// find the field.
TEST_F(VukoXMLAnmstDatenPaarTest, ZiffernAmAnfangScheiternAmNamen) {
    for (const char* name : {"81", ""}) {
        const DatenPaarBuilder builder(name, "100");
        try {
            builder.createDatenPaarElement(dom.sptr());
            FAIL() << name;
        } catch (const ::VukoException& e) {
            EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
            EXPECT_EQ(e.toString(),
                      std::string("Ung\374ltiger Elementname: ") + name + "! Wert: \"100\"");  // Ungültiger
        }
    }
}

TEST_F(VukoXMLAnmstDatenPaarTest, KodierungFolgtDemGehaltenenPaar) {
    // The held copy of a pair gets a fresh base, whose encoding is "ISO-8859-15"; the
    // builder's input encoding follows that copy.
    AnmstDatenPaar paar("Kz81", "\244");
    // The lone byte \244 is the euro sign in ISO-8859-15 but is not valid UTF-8, so the value
    // survives only if the builder reads it in the encoding of its held copy.
    paar.setEncoding("UTF-8");
    const DatenPaarBuilder builder(paar);
    EXPECT_EQ(builder.getDatenPaar().getEncoding(), "ISO-8859-15");
    EXPECT_EQ(builder.getInputEncoding(), "ISO-8859-15");
    EXPECT_EQ(anmst_test::text(builder.createDatenPaarElement(dom.sptr())),
              "<Kz81 xmlns=\"" + anmst_test::NS + "\">\244</Kz81>");
}

TEST_F(VukoXMLAnmstDatenPaarTest, KopieNimmtNurDasPaar) {
    DatenPaarBuilder quelle("Kz81", "100");
    quelle.setInputEncoding("UTF-8");
    // The UTF-8 setting of the source stays behind: the copy starts with the default input
    // encoding and a client ID other than 0.
    const DatenPaarBuilder kopie(quelle);
    EXPECT_EQ(kopie.getDatenPaar().getKennzahl(), "Kz81");
    EXPECT_EQ(kopie.getDatenPaar().getWert(), "100");
    EXPECT_EQ(kopie.getInputEncoding(), "ISO-8859-15");
    EXPECT_NE(kopie.getClientID(), 0u);
}

}  // namespace
