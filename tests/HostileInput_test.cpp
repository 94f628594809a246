// The attack documents of fixtures/attacks run against every entry point that parses:
// each must answer with its failure code and the parser's reason, never read anything the
// document names, and never expand an entity.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "parsing/VukoContentHandler.h"
#include "support/TestPaths.h"
#include "tests/parsing/ParserTestSupport.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoException.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/CheckXML.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLParser.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "vukoxml/XPathEvaluator.h"

namespace {

const std::string DOCTYPE = "Eine DOCTYPE-Deklaration ist nicht erlaubt";
const std::string NESTING = "Elemente sind tiefer als 256 Ebenen verschachtelt";

// One attack and what each entry point answers.
struct Attack {
    std::string fixture;
    long readCode;          // readFromString, leseTransferHeader of the adapter
    std::string reason;     // in getLastErrors(), the pull walk's log and CheckXML's text; "" for none
    long messageCode;       // createTransferHeaderString
    bool xpathRefuses;      // the XPath evaluator holds no document
    std::string runReason;  // in getLastErrors() after the adapter's reading run, when the headers were read
};

std::ostream& operator<<(std::ostream& out, const Attack& a) { return out << a.fixture; }

const std::vector<Attack> ATTACKS = {
    {"amplification-text.xml", 610301006, DOCTYPE, 610301006, true, ""},
    {"amplification-attribute.xml", 610301006, DOCTYPE, 610301006, true, ""},
    {"billion-laughs.xml", 610301006, DOCTYPE, 610301006, true, ""},
    {"billion-laughs-attribute.xml", 610301006, DOCTYPE, 610301006, true, ""},
    {"external-entity.xml", 610301006, DOCTYPE, 610301006, true, ""},
    {"parameter-entity.xml", 610301006, DOCTYPE, 610301006, true, ""},
    {"external-dtd.xml", 610301006, DOCTYPE, 610301006, true, ""},
    {"truncated.xml", 610301006, "input ended before all started tags were ended", 610301252, true, ""},
    {"truncated-in-header.xml", 610301006, "input ended before all started tags were ended", 610301252, true, ""},
    {"undeclared-entity.xml", 610301006, "entity 'unbekannt' not found", 610301006, true, ""},
    {"nul-byte.xml", 610301006, "invalid character 0x0", 610301006, true, ""},
    {"nesting-before-header.xml", 610301006, NESTING, 610301006, true, ""},
    // Harmless to the header readers, which stop after the headers; the reading run fails.
    {"nesting-300.xml", 0, "", 0, true, NESTING},
    // Markup the parsers refuse as they read it, before they hold it.
    {"attribute-too-long.xml", 610301006, "Attributwert laenger als 1048576 Bytes", 610301006, true, ""},
    {"many-attributes-in-header.xml", 610301006, "mehr als 10000 Attribute an einem Element", 610301006, true, ""},
    // Behind the headers: the header readers stop before it; the reading run fails.
    {"many-attributes.xml", 0, "", 0, true, "mehr als 10000 Attribute an einem Element"},
};

class HostileInputTest : public ::testing::TestWithParam<Attack> {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
        xml = vuko_test::readFixture("attacks/" + GetParam().fixture);
    }
    std::string xml;
};

TEST_P(HostileInputTest, ReadFromStringGivesTheCodeAndTheParsersReason) {
    VukoXMLTransferheader* th = nullptr;
    VukoXMLNutzdatenHeader* ndh = nullptr;
    EXPECT_EQ(GetParam().readCode, VukoXMLReader::readFromString(xml, &th, &ndh));
    std::unique_ptr<VukoXMLTransferheader> t(th);
    std::unique_ptr<VukoXMLNutzdatenHeader> n(ndh);
    if (GetParam().readCode != 0) {
        EXPECT_EQ(nullptr, th);
        EXPECT_EQ(nullptr, ndh);
    }
    if (!GetParam().reason.empty()) {
        // The parser's message with its line and column.
        const std::string& errors = VukoXMLReader::getLastErrors();
        EXPECT_NE(std::string::npos, errors.find(GetParam().reason)) << errors;
        EXPECT_NE(std::string::npos, errors.find(" in Zeile ")) << errors;
        EXPECT_NE(std::string::npos, errors.find(" in Spalte ")) << errors;
    }
}

TEST_P(HostileInputTest, CreateTransferHeaderStringGivesTheCodeAndLeavesTheText) {
    std::string fehlertext;
    std::string nachricht = xml;
    boost::shared_ptr<VukoXMLTransferheader> alt;
    const long code = VukoXMLTransferheader::createTransferHeaderString(
        fehlertext, nachricht, "MorvexErklaerung", "ESt", "10", "send-Auth", "700000001", "12345", "Lieferant", "ZERT",
        "9.9", alt, Veranlagungszeitraum("2023", "YYYY"), "2024010112345678901");
    EXPECT_EQ(GetParam().messageCode, code) << fehlertext;
    if (code != 0) {
        EXPECT_EQ(xml, nachricht);
    }
    if (code == 610301006) {
        EXPECT_NE(std::string::npos, fehlertext.find(GetParam().reason)) << fehlertext;
    }
}

TEST_P(HostileInputTest, AdapterGivesTheCodeAndNoHeader) {
    for (vuko::xml::input_type_t typ : {vuko::xml::INPUT_TYPE_UNBEKANNT, vuko::xml::INPUT_TYPE_NDS}) {
        SCOPED_TRACE(typ);
        std::unique_ptr<vuko::xml::VUkOXMLReaderAdapter> adapter(
            vuko::xml::VUkOXMLReaderAdapter::createAdapter(typ, xml));
        VukoXMLTransferheader* kopie = nullptr;
        EXPECT_EQ(GetParam().readCode, adapter->leseTransferHeader(kopie));
        std::unique_ptr<VukoXMLTransferheader> k(kopie);
        if (GetParam().readCode != 0) {
            EXPECT_EQ(nullptr, kopie);
        }
        // Schema checking on: the reading run ends as not readable, without a case.
        adapter->aktiviereSchemapruefung(true);
        vuko::data::SteuerfallListe liste;
        AufzeichnendesPruefErgebnis pruefergebnis;
        VukoXMLReader::setLastErrors("");
        EXPECT_EQ(1, adapter->leseDatensaetze(liste, pruefergebnis));
        EXPECT_EQ(0u, liste.size());
        if (!GetParam().runReason.empty()) {
            EXPECT_NE(std::string::npos, VukoXMLReader::getLastErrors().find(GetParam().runReason))
                << VukoXMLReader::getLastErrors();
        }
    }
}

TEST_P(HostileInputTest, PullWalkAndValidationCountTheParsersError) {
    if (GetParam().reason.empty()) {
        GTEST_SKIP() << "no parser error in this document";
    }
    for (bool validating : {false, true}) {
        SCOPED_TRACE(validating ? "check mode" : "reading mode");
        VukoXMLParser parser(validating);
        parser.setDocument(xml, GetParam().fixture);
        vuko_test::walkAll(parser);
        EXPECT_GE(parser.getFatalErrors(), 1);
        EXPECT_NE(std::string::npos, parser.getErrorLog().find(GetParam().reason)) << parser.getErrorLog();
        EXPECT_FALSE(parser.parseNext());
    }
    char* text = nullptr;
    const std::string xsd = vuko_test::fixturePath("parsing/validator_liste.xsd");
    EXPECT_EQ(610301200, CheckXML(0, xml.c_str(), xsd.c_str(), &text));
    ASSERT_NE(nullptr, text);
    // The text form ends at a NUL byte; what comes before it is cut, which is an error too.
    if (xml.find('\0') == std::string::npos) {
        EXPECT_NE(std::string::npos, std::string(text).find(GetParam().reason)) << text;
    }
    delete[] text;
}

TEST_P(HostileInputTest, XPathEvaluatorRefusesTheDocument) {
    vuko::vukoxml::XPathEvaluator evaluator(xml.data(), xml.size());
    // "." answers with the root's text whenever the evaluator holds a document.
    if (GetParam().xpathRefuses) {
        EXPECT_THROW(evaluator.extrahiereXPath("."), vuko::exception::VukoException);
    } else {
        EXPECT_NO_THROW(evaluator.extrahiereXPath("."));
    }
}

std::string testName(const ::testing::TestParamInfo<Attack>& info) {
    std::string name;
    for (char c : info.param.fixture.substr(0, info.param.fixture.size() - 4)) {
        name += (c == '-') ? '_' : c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Attacks, HostileInputTest, ::testing::ValuesIn(ATTACKS), testName);

// The evaluator's attribute limit holds at its edge.
TEST(XPathAttributeLimit, AtTheLimitAnsweredAboveRefused) {
    vuko::standin::resetLoggers();
    for (unsigned long count : {vuko::vukoxml::XPathEvaluator::MAX_ATTRIBUTES_PER_ELEMENT,
                                vuko::vukoxml::XPathEvaluator::MAX_ATTRIBUTES_PER_ELEMENT + 1}) {
        SCOPED_TRACE(count);
        std::string xml = "<A";
        for (unsigned long i = 0; i < count; ++i) {
            xml += " a" + std::to_string(i) + "=\"v\"";
        }
        xml += "><B>ok</B></A>";
        vuko::vukoxml::XPathEvaluator evaluator(xml.data(), xml.size());
        if (count <= vuko::vukoxml::XPathEvaluator::MAX_ATTRIBUTES_PER_ELEMENT) {
            EXPECT_EQ("ok", evaluator.extrahiereXPath("B"));
        } else {
            EXPECT_THROW(evaluator.extrahiereXPath("B"), vuko::exception::VukoException);
        }
    }
}

}  // namespace
