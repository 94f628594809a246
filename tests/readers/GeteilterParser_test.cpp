// A parser shared from document to document reads each one as a new parser does, also after
// a document that broke off, was refused or was attacked.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "readers/LeseErgebnis.h"
#include "readers/anmst/AnmstTestDokument.h"
#include "readers/est/EstNdsTestDokumente.h"
#include "readers/est/EstXmlReaderTestSupport.h"
#include "readers/leseKoepfe.h"
#include "support/TestPaths.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/EstNdsXmlReader.h"
#include "vukoxml/EstXmlReader.h"
#include "vukoxml/VukoAmnstXmlReader.h"
#include "vukoxml/VukoXMLReader.h"

namespace {

// Each text of a list is read once without a parser handed in and then on one VukoXMLParser that
// has just read another text of the list, and the two results must be equal. The reading function
// flattens what a read hands back (code, headers, cases, findings, last-errors text) into one
// string, so a single comparison covers it. This is done for four readers in turn, and each gets a
// shared parser of its own, whose state may pile up over the whole run.
enum Leser { KOEPFE, ANMST, NDS, MDS };

// Everything a read hands back, as text.
std::string lies(Leser leser, const std::string& xml, const boost::shared_ptr<VukoXMLParser>& geteilt) {
    // The last-errors text is static and outlives a read. With a fixed text set first, a read that
    // leaves it alone gives the same string in both runs rather than the remains of the read
    // before.
    VukoXMLReader::setLastErrors("vorher");
    std::string aus;
    if (leser == KOEPFE) {
        VukoXMLTransferheader* th = nullptr;
        VukoXMLNutzdatenHeader* nh = nullptr;
        aus = std::to_string(leseKoepfe(xml, std::string::npos, &th, &nh, true, geteilt));
        // A header that was not handed out adds no part, so a header present in only one of the
        // two runs makes the strings differ.
        if (th != nullptr) aus += "|" + th->toXmlString();
        if (nh != nullptr) aus += "|" + nh->getNutzdatenTicket();
        delete th;
        delete nh;
    } else {
        vuko::data::SteuerfallListe liste;
        AufzeichnendesPruefErgebnis pe;
        VukoXMLTransferheader* th = nullptr;
        std::string verfahren;
        std::string datenart;
        long rc = 0;
        if (leser == ANMST) {
            rc = vuko::xml::reader::VukoAmnstXmlReader::readFromString(xml, liste, &th, verfahren, datenart, pe,
                                                                       geteilt, false);
        } else if (leser == NDS) {
            rc = vuko::xml::EstNdsXmlReader::readFromString(xml, liste, &th, verfahren, datenart, pe, geteilt, false);
        } else {
            rc = vuko::xml::EstXmlReader::readFromString(xml, liste, &th, verfahren, datenart, pe, geteilt, false);
        }
        aus = std::to_string(rc) + "|" + verfahren + "|" + datenart;
        if (th != nullptr) aus += "|" + th->toXmlString();
        delete th;
        // The cases must be turned into text before the list is cleared.
        aus += faelleUndBefunde(liste, pe);
        liste.clear();
    }
    return aus + "|" + VukoXMLReader::getLastErrors();
}

TEST(GeteilterParser, LiestJedesDokumentWieEinNeuer) {
    vuko::standin::resetLoggers();
    vuko::standin::resetAll();
    const std::string anmst = vuko_test::readFixture("writers/anmst_liste_zwei_faelle.xml");
    const std::string nds = vuko_test::readFixture("writers/est_dokument.xml");
    const std::string mds = vuko_test::readFixture("readers/mds_dokument.xml");
    std::vector<std::string> texte = {anmst, nds, mds, vuko_test::readFixture("readers/nds_v0_dokument.xml")};
    for (const char* angriff :
         {"billion-laughs.xml", "external-entity.xml", "nesting-300.xml", "truncated.xml", "truncated-in-header.xml",
          "many-attributes.xml", "attribute-too-long.xml", "undeclared-entity.xml"}) {
        texte.push_back(vuko_test::readFixture(std::string("attacks/") + angriff));
    }
    for (const std::string& gut : {anmst, nds, mds}) {
        texte.push_back(gut.substr(0, gut.size() / 2));
        texte.push_back(gut.substr(0, gut.find("</NutzdatenHeader>")));
        std::string kaputt = gut;
        // The mismatched tags go in just before the payload's end tag, so the headers in front of
        // them stay intact and the error comes late in the text.
        kaputt.insert(kaputt.find("</Nutzdaten>"), "<a></b>");
        texte.push_back(kaputt);
    }
    // Comments and processing instructions before the root and inside the payload.
    for (const std::string& gut : {anmst, nds, mds}) {
        std::string mit = gut;
        mit.insert(mit.find("?>") + 2, "<!-- vorne --><?vorne a=\"1\"?>");
        // The 11 is the length of the tag searched for, so the insert lands right behind it as the
        // payload's first content.
        mit.insert(mit.find("<Nutzdaten>") + 11, "<!-- mitten --><?mitten?>");
        texte.push_back(mit);
    }
    texte.push_back("");
    texte.push_back("kein XML");
    for (Leser leser : {KOEPFE, ANMST, NDS, MDS}) {
        SCOPED_TRACE(leser);
        std::vector<std::string> neu;
        for (const std::string& text : texte) neu.push_back(lies(leser, text, boost::shared_ptr<VukoXMLParser>()));
        const boost::shared_ptr<VukoXMLParser> geteilt(new VukoXMLParser());
        // Every text after every other: each one read on the shared parser after the one before.
        for (std::size_t i = 0; i < texte.size(); ++i) {
            for (std::size_t j = 0; j < texte.size(); ++j) {
                SCOPED_TRACE(std::to_string(i) + " nach " + std::to_string(j));
                // Only what this read leaves behind in the parser matters, so its result is
                // dropped. With 26 texts this makes 676 ordered pairs per reader, a text after
                // itself included.
                lies(leser, texte[j], geteilt);
                EXPECT_EQ(neu[i], lies(leser, texte[i], geteilt));
            }
        }
    }
}

}  // namespace
