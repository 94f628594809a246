// The parser kept between adapters: every document read after any other on the kept parser
// gives byte for byte what it gives on a new one; the kept parser never holds the platform up
// alone; a parser set up otherwise, shared or without other registrations is not kept.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "parsing/VukoContentHandler.h"
#include "readers/LeseErgebnis.h"
#include "readers/selection/ParserVorrat.h"
#include "readers/selection/SelectionTestSupport.h"
#include "support/TestPaths.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/XercesClient.h"

using vuko::vukoxml::xerces::XercesClient;
using vuko::xml::parserFuerDokument;
using vuko::xml::parserGehalten;
using vuko::xml::parserZurueckgeben;
using vuko::xml::VUkOXMLReaderAdapter;

namespace {

// Everything one adapter hands out for a document, as text.
std::string lies(const std::string& xml, vuko::xml::input_type_t typ) {
    VukoXMLReader::setLastErrors("vorher");
    std::unique_ptr<VUkOXMLReaderAdapter> a = selectiontest::adapter(xml, typ);
    std::unique_ptr<VukoXMLTransferheader> kopie;
    std::string aus = std::to_string(selectiontest::leseHeaderKopie(*a, kopie)) + "|" +
                      (kopie ? kopie->toXmlString() : "-") + "|" + VukoXMLReader::getLastErrors();
    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pe;
    aus += "\n" + std::to_string(a->leseDatensaetze(liste, pe));
    aus += faelleUndBefunde(liste, pe);
    liste.clear();
    return aus + "|" + VukoXMLReader::getLastErrors();
}

// The documents of repeated readings, and further attacks.
std::vector<std::string> texte() {
    std::vector<std::string> alle = selectiontest::vieleTexte();
    for (const char* angriff : {"external-entity.xml", "nesting-300.xml", "truncated.xml", "attribute-too-long.xml"}) {
        alle.push_back(vuko_test::readFixture(std::string("attacks/") + angriff));
    }
    return alle;
}

TEST(ParserVorratTest, EveryDocumentAfterEveryOtherReadsAsOnANewParser) {
    selectiontest::frischeDienste();
    const std::vector<std::string> alle = texte();
    for (const vuko::xml::input_type_t typ : {vuko::xml::INPUT_TYPE_UNBEKANNT, vuko::xml::INPUT_TYPE_NDS}) {
        // Without another registration no parser is kept: each adapter has a new one.
        ASSERT_EQ(XercesClient::getActiveClientCount(), 0u);
        std::vector<std::string> neu;
        for (const std::string& xml : alle) {
            neu.push_back(lies(xml, typ));
            ASSERT_FALSE(parserGehalten());
        }
        XercesClient plattform;
        for (std::size_t i = 0; i < alle.size(); ++i) {
            for (std::size_t j = 0; j < alle.size(); ++j) {
                SCOPED_TRACE(std::to_string(typ) + ": " + std::to_string(i) + " nach " + std::to_string(j));
                lies(alle[j], typ);
                EXPECT_EQ(neu[i], lies(alle[i], typ));
            }
        }
        // A sound document leaves its parser kept.
        lies(alle[0], typ);
        EXPECT_TRUE(parserGehalten());
    }
    EXPECT_FALSE(parserGehalten());
}

TEST(ParserVorratTest, RandomCutsInRandomOrderReadAsOnANewParser) {
    selectiontest::frischeDienste();
    const std::vector<std::string> alle = texte();
    std::mt19937 zufall(4711);
    std::vector<std::string> folge;
    for (int k = 0; k < 150; ++k) {
        const std::string& text = alle[zufall() % alle.size()];
        folge.push_back(zufall() % 3 == 0 || text.empty() ? text : text.substr(0, zufall() % text.size()));
    }
    ASSERT_EQ(XercesClient::getActiveClientCount(), 0u);
    std::vector<std::string> neu;
    for (const std::string& xml : folge) neu.push_back(lies(xml, vuko::xml::INPUT_TYPE_UNBEKANNT));
    XercesClient plattform;
    for (std::size_t k = 0; k < folge.size(); ++k) {
        EXPECT_EQ(neu[k], lies(folge[k], vuko::xml::INPUT_TYPE_UNBEKANNT)) << k;
    }
}

TEST(ParserVorratTest, TheKeptParserGoesWithTheLastOtherRegistration) {
    selectiontest::frischeDienste();
    const std::string anmst = vuko_test::readFixture("writers/anmst_liste_zwei_faelle.xml");
    ASSERT_EQ(XercesClient::getActiveClientCount(), 0u);
    {
        std::unique_ptr<XercesClient> erster(new XercesClient());
        XercesClient zweiter;
        lies(anmst, vuko::xml::INPUT_TYPE_UNBEKANNT);
        EXPECT_TRUE(parserGehalten());
        EXPECT_EQ(XercesClient::getActiveClientCount(), 3u);
        erster.reset();
        EXPECT_TRUE(parserGehalten());
    }
    EXPECT_FALSE(parserGehalten());
    EXPECT_EQ(XercesClient::getActiveClientCount(), 0u);
    EXPECT_FALSE(XercesClient::isInitalisiert());
    // The platform starts again for the next reading, as without a kept parser.
    const std::string wieder = lies(anmst, vuko::xml::INPUT_TYPE_UNBEKANNT);
    EXPECT_EQ(wieder.compare(0, 2, "0|"), 0) << wieder;
    EXPECT_FALSE(XercesClient::isInitalisiert());
}

TEST(ParserVorratTest, AParserAWalkBrokeOffWithAnExceptionIsNotKept) {
    selectiontest::frischeDienste();
    XercesClient plattform;
    const std::string anmst = vuko_test::readFixture("writers/anmst_liste_zwei_faelle.xml");
    lies(anmst, vuko::xml::INPUT_TYPE_UNBEKANNT);
    ASSERT_TRUE(parserGehalten());
    // The nesting limit ends the walk with an exception out of the handler.
    const std::string tief = vuko_test::readFixture("attacks/nesting-300.xml");
    const std::string ergebnis = lies(tief, vuko::xml::INPUT_TYPE_UNBEKANNT);
    EXPECT_EQ(ergebnis.compare(ergebnis.find('\n') + 1, 2, "1|"), 0) << ergebnis;
    EXPECT_FALSE(parserGehalten());
}

TEST(ParserVorratTest, OnlyASoleDefaultParserIsKept) {
    XercesClient plattform;
    ASSERT_FALSE(parserGehalten());
    {
        boost::shared_ptr<VukoXMLParser> anders(new VukoXMLParser());
        anders->setContentHandler(boost::make_shared<VukoContentHandler>());
        parserZurueckgeben(anders);
        EXPECT_FALSE(anders);
        EXPECT_FALSE(parserGehalten());
    }
    {
        boost::shared_ptr<VukoXMLParser> pruefend(new VukoXMLParser(true));
        parserZurueckgeben(pruefend);
        EXPECT_FALSE(parserGehalten());
    }
    {
        boost::shared_ptr<VukoXMLParser> p = parserFuerDokument();
        const boost::shared_ptr<VukoXMLParser> zweiterHalter = p;
        parserZurueckgeben(p);
        EXPECT_FALSE(parserGehalten());
    }
    {
        // The kept parser is handed out once, and a second one is not kept beside it.
        boost::shared_ptr<VukoXMLParser> a = parserFuerDokument();
        boost::shared_ptr<VukoXMLParser> b = parserFuerDokument();
        VukoXMLParser* ersterGehalten = a.get();
        parserZurueckgeben(a);
        EXPECT_TRUE(parserGehalten());
        parserZurueckgeben(b);
        boost::shared_ptr<VukoXMLParser> c = parserFuerDokument();
        EXPECT_EQ(c.get(), ersterGehalten);
        EXPECT_FALSE(parserGehalten());
        EXPECT_EQ(c->getInputName(), "");
    }
}

}  // namespace
