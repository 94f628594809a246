// Comments, processing instructions and white space between two tags are nothing to a reader:
// every reader reads each such variant of its documents as it reads the plain document.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "readers/DirektLesen.h"
#include "readers/generic/GenericReaderTestSupport.h"
#include "readers/selection/SelectionTestSupport.h"
#include "support/TestPaths.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"

namespace {

using namespace reader_test;

// What a read hands back: code, cases with identity and fields, findings, last-errors text.
struct Ergebnis {
    long rc = 0;
    std::vector<std::string> faelle;
    std::vector<long> befunde;
    std::string letzteFehler;
};

// Flattens one read into plain strings and numbers, so that two reads can be compared with == and
// nothing in the result refers to the list, which is emptied before returning.
Ergebnis lies(Leser leser, const std::string& xml) {
    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pe;
    Ergebnis e;
    e.rc = reader_test::liesDirekt(leser, xml, liste, pe);
    for (const vuko::data::VUkOSteuerFallBase* fall : liste) {
        std::string text = fall->steuerFallId.toString();
        // Gives one line per case, the id followed by its fields, such as id|k1=v1|k2=v2. A
        // changed value, a missing field or another field order therefore shows up as a different
        // string.
        for (const auto& w : vuko::standin::feldWerte(*fall)) text += "|" + w.schluessel.toString() + "=" + w.wert;
        e.faelle.push_back(text);
    }
    for (const auto& b : pe.befunde()) e.befunde.push_back(b.ergebnis.getNummer());
    // The last-errors text is shared by the whole process and the next read may replace it, so it
    // is copied here, straight after the read.
    e.letzteFehler = VukoXMLReader::getLastErrors();
    liste.clear();
    return e;
}

// Every place between the root's start tag and its end tag where one tag ends and the next begins.
std::vector<std::string::size_type> luecken(const std::string& xml) {
    // Expects a root written as <Morvex. In "<Morvex><A>t</A></Morvex>" the search starts at 8,
    // just behind the root's start tag, and yields 8 and 16. Position 12 is left out because the
    // text t stands before that tag.
    std::vector<std::string::size_type> stellen;
    const std::string::size_type wurzel = xml.find("<Morvex");
    const std::string::size_type anfang = xml.find('>', wurzel) + 1;
    const std::string::size_type ende = xml.rfind("</Morvex>");
    // The end is included, so the place right before the root's end tag counts too.
    for (std::string::size_type i = anfang; i <= ende; ++i) {
        if (xml[i] == '<' && xml[i - 1] == '>') stellen.push_back(i);
    }
    return stellen;
}

// White space between a start tag and its own end tag would be the element's text.
bool leeresElement(const std::string& xml, std::string::size_type stelle) {
    // Only an end tag at this place can close an empty element. The tag before it must then be a
    // start tag, neither an end tag nor self-closing: "<A></A>" at 3 gives true, "<B/></A>" at 4
    // gives false because of the slash before the '>'.
    if (xml.compare(stelle, 2, "</") != 0) return false;
    const std::string::size_type start = xml.rfind('<', stelle - 1);
    return xml[start + 1] != '/' && xml[stelle - 2] != '/';
}

struct Dokument {
    std::string name;
    Leser leser;
    std::string xml;
};

class TaglueckenTest : public ::testing::Test {
protected:
    void SetUp() override {
        selectiontest::frischeDienste();
        selectiontest::nurLeeresMapping("MorvexErklaerungDaten", "");
    }
    // The mapping set for this fixture lives outside it, so it is put back for the tests that
    // follow.
    void TearDown() override { vuko::standin::resetXPathMapping(); }
};

TEST_F(TaglueckenTest, KommentarPiUndLeerraumZwischenZweiTagsAendernNichts) {
    const std::vector<Dokument> dokumente = {
        {"Anmeldungen", ANMST, vuko_test::readFixture("writers/anmst_liste_zwei_faelle.xml")},
        {"NDS", NDS, vuko_test::readFixture("writers/est_dokument.xml")},
        {"NDS aeltere Gestalt", NDS, vuko_test::readFixture("readers/nds_v0_dokument.xml")},
        {"MDS", MDS, vuko_test::readFixture("readers/mds_dokument.xml")},
        {"generisch", GENERISCH,
         generic_test::dokument("MorvexDatenabholung", "MorvexErklaerungDaten",
                                {"<Datenabholung><Abholung><Id>1</Id><Art>x</Art></Abholung></Datenabholung>"})},
    };
    const std::vector<std::string> einschuebe = {"<!--x-->", "<?pi x?>", " \n\t"};
    for (const Dokument& d : dokumente) {
        SCOPED_TRACE(d.name);
        const Ergebnis vorbild = lies(d.leser, d.xml);
        // Two empty results would compare as equal and prove nothing, so the plain document must
        // yield at least one case. The minimum number of gaps below guards the loop in the same
        // way.
        ASSERT_FALSE(vorbild.faelle.empty());
        const std::vector<std::string::size_type> stellen = luecken(d.xml);
        ASSERT_GT(stellen.size(), 20u);
        for (const std::string::size_type stelle : stellen) {
            for (const std::string& einschub : einschuebe) {
                // Only the white space variant starts with a blank. The comment and the processing
                // instruction are still tried inside empty elements, since they add no text.
                if (einschub[0] == ' ' && leeresElement(d.xml, stelle)) continue;
                // Each variant starts from a fresh copy, because an insertion would shift all
                // later positions.
                std::string xml = d.xml;
                xml.insert(stelle, einschub);
                // Shows about 40 bytes on either side of the insertion: with place 100 and 8
                // inserted bytes it prints 88 bytes from 60 on.
                SCOPED_TRACE(xml.substr(stelle > 40 ? stelle - 40 : 0, 80 + einschub.size()));
                const Ergebnis e = lies(d.leser, xml);
                EXPECT_EQ(vorbild.rc, e.rc);
                EXPECT_EQ(vorbild.faelle, e.faelle);
                EXPECT_EQ(vorbild.befunde, e.befunde);
                EXPECT_EQ(vorbild.letzteFehler, e.letzteFehler);
            }
        }
    }
}

}  // namespace
