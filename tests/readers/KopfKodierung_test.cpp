// The header reading told that the text declares its encoding gives what it gives when it
// looks itself, for every text whose declaration the reading entry's encoding check accepts.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/EncodingPattern.h"
#include "readers/leseKoepfe.h"
#include "support/TestPaths.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoXMLReader.h"

namespace {

std::string lies(const std::string& xml, std::string::size_type laenge, bool kodierungDeklariert) {
    VukoXMLReader::setLastErrors("vorher");
    VukoXMLTransferheader* th = nullptr;
    VukoXMLNutzdatenHeader* nh = nullptr;
    std::string aus = std::to_string(
        leseKoepfe(xml, laenge, &th, &nh, true, boost::shared_ptr<VukoXMLParser>(), kodierungDeklariert));
    if (th != nullptr) aus += "|" + th->toXmlString();
    if (nh != nullptr) aus += "|" + nh->getNutzdatenTicket();
    delete th;
    delete nh;
    return aus + "|" + VukoXMLReader::getLastErrors();
}

// The length of the text up to the end of its first payload header end tag, npos without one.
std::string::size_type bisKopfEnde(const std::string& text) {
    static const std::string ENDE = "</NutzdatenHeader>";
    const std::string::size_type pos = text.find(ENDE);
    return pos == std::string::npos ? pos : pos + ENDE.size();
}

TEST(KopfKodierungTest, ToldOrLookingGivesTheSame) {
    vuko::standin::resetLoggers();
    std::vector<std::string> texte;
    for (const char* datei : {"writers/anmst_liste_zwei_faelle.xml", "writers/est_dokument.xml",
                              "readers/mds_dokument.xml", "readers/nds_v0_dokument.xml"}) {
        const std::string gut = vuko_test::readFixture(datei);
        texte.push_back(gut);
        std::string klein = gut;
        klein.replace(klein.find("ISO-8859-15"), 3, "iso");
        texte.push_back(klein);
        std::string euro = gut;
        euro.insert(euro.find("</Nutzdaten>"), "<x>\244</x>");
        texte.push_back(euro);
        texte.push_back(gut.substr(0, gut.size() / 2));
        texte.push_back(gut.substr(0, gut.find("</NutzdatenHeader>")));
    }
    int geprueft = 0;
    for (const std::string& text : texte) {
        std::string meldung;
        if (!vuko::vukoxml::checkLatin9Declared(text, meldung)) continue;
        ++geprueft;
        for (const std::string::size_type laenge : {std::string::npos, bisKopfEnde(text)}) {
            EXPECT_EQ(lies(text, laenge, false), lies(text, laenge, true)) << text.substr(0, 80) << " " << laenge;
        }
    }
    EXPECT_EQ(geprueft, static_cast<int>(texte.size()));
}

}  // namespace
