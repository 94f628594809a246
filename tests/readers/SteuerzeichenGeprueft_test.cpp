// The readers' entry takes the caller's word that the whole text was screened for control
// characters: then they do not screen it again, otherwise they do.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/EstNdsXmlReader.h"
#include "vukoxml/EstXmlReader.h"
#include "vukoxml/VukoAmnstXmlReader.h"
#include "vukoxml/VukoXMLTransferheader.h"

namespace {

using Leser = std::function<vuko_fehlercode(const std::string&, bool)>;

// Turns a reader class's static readFromString into a plain function of text and flag, so that
// three different classes can stand in one table. Every call starts with a fresh list, header and
// findings, so no read sees what an earlier one left.
template <class T>
Leser leser() {
    return [](const std::string& xml, bool geprueft) {
        vuko::data::SteuerfallListe liste;
        VukoXMLTransferheader* header = nullptr;
        std::string verfahren;
        std::string datenart;
        AufzeichnendesPruefErgebnis pruefergebnis;
        const vuko_fehlercode rc = T::readFromString(xml, liste, &header, verfahren, datenart, pruefergebnis,
                                                     boost::shared_ptr<VukoXMLParser>(), geprueft);
        // The header comes back through a raw pointer that this code must free. It starts as null,
        // so the delete does nothing when a failed read has set no header.
        delete header;
        return rc;
    };
}

TEST(SteuerzeichenGeprueftTest, ReadersScreenTheTextOnlyWhenTheCallerDidNot) {
    // The 0x01 stands inside a comment, not in an element's text, so it is the screening of the
    // whole text that has to find it.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><Morvex xmlns=\"urn:morvex:filing\">"
                            "<!-- \x01 --></Morvex>";
    const struct {
        const char* name;
        Leser lies;
    } faelle[] = {{"MDS", leser<vuko::xml::EstXmlReader>()},
                  {"NDS", leser<vuko::xml::EstNdsXmlReader>()},
                  {"Anmst", leser<vuko::xml::reader::VukoAmnstXmlReader>()}};
    for (const auto& f : faelle) {
        EXPECT_EQ(VUKO_XML_STEUERZEICHEN, f.lies(xml, false)) << f.name;
        // Only the screening's own code is ruled out, not every failure: 0x01 is not allowed in
        // XML 1.0, so the parser may still refuse the text.
        EXPECT_NE(VUKO_XML_STEUERZEICHEN, f.lies(xml, true)) << f.name;
    }
}

}  // namespace
