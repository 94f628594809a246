#include "writers/VukoXMLAddresse.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/writers/AnmstTestHilfen.h"
#include "vukoxml/VukoException.h"

namespace {

using vuko::xml::Adresse;
using vuko::xml::VukoXMLAddresse;

// Start tag of an element that is serialised on its own: with no parent to declare the namespace,
// it carries the xmlns itself, while its children do not repeat it.
std::string oeffnend(const std::string& name) { return "<" + name + " xmlns=\"" + anmst_test::NS + "\">"; }

class VukoXMLAddresseTest : public ::testing::Test {
protected:
    anmst_test::DomDokument dom;
};

TEST_F(VukoXMLAddresseTest, NurTelefonGibtEinKind) {
    Adresse adresse;
    adresse.telefon = "0301234";
    const VukoXMLAddresse builder("Berater", adresse);
    EXPECT_EQ(builder.getElementName(), "Berater");
    xercesc::DOMElement* element = builder.toDom(dom.get());
    EXPECT_EQ(element->getParentNode(), nullptr);
    EXPECT_EQ(anmst_test::text(element), oeffnend("Berater") + "<Telefon>0301234</Telefon></Berater>");
}

TEST_F(VukoXMLAddresseTest, AlleNeunzehnTexteInFesterFolge) {
    // Arguments in the field order of Adresse: role, then designation to e-mail.
    const Adresse adresse("Rolle", "bez", "vors", "zus", "nach", "vor", "str", "hnr", "hzus", "azus", "ort", "plz",
                          "aplz", "land", "pfort", "pf", "pfplz", "gk", "tel", "mail");
    const VukoXMLAddresse builder("Unternehmer", adresse);
    const std::string text = anmst_test::text(builder.toDom(dom.get()));
    // The output order is not the constructor order: "vors", "zus", "nach", "vor" go in, but Name
    // and Vorname come out before Namensvorsatz and Namenszusatz. Of the twenty arguments the role
    // "Rolle" is the one not written.
    EXPECT_EQ(text, oeffnend("Unternehmer") +
                        "<Bezeichnung>bez</Bezeichnung><Name>nach</Name><Vorname>vor</Vorname>"
                        "<Namensvorsatz>vors</Namensvorsatz><Namenszusatz>zus</Namenszusatz><Str>str</Str>"
                        "<Hausnummer>hnr</Hausnummer><HNrZusatz>hzus</HNrZusatz>"
                        "<AnschriftenZusatz>azus</AnschriftenZusatz><Ort>ort</Ort><PLZ>plz</PLZ>"
                        "<AuslandsPLZ>aplz</AuslandsPLZ><Land>land</Land><PostfachOrt>pfort</PostfachOrt>"
                        "<Postfach>pf</Postfach><PostfachPLZ>pfplz</PostfachPLZ><GKPLZ>gk</GKPLZ>"
                        "<Telefon>tel</Telefon><Email>mail</Email></Unternehmer>");
    EXPECT_EQ(anmst_test::parseFehlerElement(text), "");
}

TEST_F(VukoXMLAddresseTest, NachnameVorNamensvorsatz) {
    Adresse adresse;
    adresse.namensvorsatz = "von";
    adresse.nachname = "Muster";
    const VukoXMLAddresse builder("Berater", adresse);
    EXPECT_EQ(anmst_test::text(builder.toDom(dom.get())),
              oeffnend("Berater") + "<Name>Muster</Name><Namensvorsatz>von</Namensvorsatz></Berater>");
}

// Role and data supplier are not address texts, so setting just these two yields no child and the
// element collapses to an empty tag.
TEST_F(VukoXMLAddresseTest, NurRolleUndDatenlieferantGibtLeeresElement) {
    Adresse adresse;
    adresse.adressart = "Berater";
    adresse.datenlieferant = "Lieferant";
    const VukoXMLAddresse builder("Berater", adresse);
    EXPECT_EQ(anmst_test::text(builder.toDom(dom.get())), "<Berater xmlns=\"" + anmst_test::NS + "\"/>");
}

// The test for "is set" is emptiness, not blankness: one space counts as a value and is not
// trimmed.
TEST_F(VukoXMLAddresseTest, LeerzeichenWirdUnveraendertGeschrieben) {
    Adresse adresse;
    adresse.ort = " ";
    const VukoXMLAddresse builder("Berater", adresse);
    EXPECT_EQ(anmst_test::text(builder.toDom(dom.get())), oeffnend("Berater") + "<Ort> </Ort></Berater>");
}

TEST_F(VukoXMLAddresseTest, BuilderBehaeltEineKopieDerAdresse) {
    Adresse adresse;
    adresse.plz = "10115";
    const VukoXMLAddresse builder("Berater", adresse);
    // Changing the source after construction must not reach the builder, or the output would show
    // 99999.
    adresse.plz = "99999";
    EXPECT_EQ(anmst_test::text(builder.toDom(dom.get())), oeffnend("Berater") + "<PLZ>10115</PLZ></Berater>");
}

TEST_F(VukoXMLAddresseTest, OhneElementnamenScheitert) {
    const VukoXMLAddresse builder;
    EXPECT_EQ(builder.getElementName(), "");
    try {
        builder.toDom(dom.get());
        FAIL();
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
        // The name is appended after the colon, so the message ends in a blank when the name is
        // empty.
        EXPECT_EQ(e.toString(), "createElement(name): Ung\374ltiger Elementname: ");  // Ungültiger
    }
}

// A subclass that renames the element: toDom asks for the name through its slot.
class Umbenannt : public VukoXMLAddresse {
public:
    using VukoXMLAddresse::VukoXMLAddresse;
    std::string getElementName() const override { return "Anders"; }
};

TEST_F(VukoXMLAddresseTest, ElementnameKommtUeberDieVirtuelleOperation) {
    Adresse adresse;
    adresse.email = "a@b";
    // "Berater" goes to the base constructor, yet the override wins and both tags read "Anders".
    const Umbenannt builder("Berater", adresse);
    EXPECT_EQ(anmst_test::text(builder.toDom(dom.get())), oeffnend("Anders") + "<Email>a@b</Email></Anders>");
}

}  // namespace
