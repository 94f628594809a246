/*
 * Runs VukoXmlValidator against schemas from files and against embedded ones named by key, and
 * compares error counts, log texts and exceptions. A schema is loaded by its own call or by the
 * last argument of a check, serves later checks as well, and is dropped by resetParser. Several
 * tests also read the recorded log lines of the resolver, since a schema request leaves a line
 * there: no line means that a kept grammar was used. The helpers at the top build small list
 * documents, alter texts and split logs into lines.
 */
#include "vukoxml/VukoXmlValidator.h"

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "parsing/VukoContentHandler.h"
#include "parsing/VukoEntityResolver.h"

#include "support/Datenabholung.h"
#include "support/ListSchema.h"
#include "support/Peer.h"
#include "support/TestPaths.h"
#include "vukoutil/FileUtils.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"

namespace {

const char* const LISTE_NS = "urn:test:liste";

std::string liste(const std::string& eintraege) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Liste xmlns=\"urn:test:liste\">" + eintraege + "</Liste>";
}

using vuko_test::alsDatenabholung;

// Changes the first occurrence and leaves later ones alone. If the text is missing, the failure is
// recorded and the input comes back unchanged, so a case cannot pass unnoticed with an unaltered
// document. ASSERT_NE is not possible here because the function returns a value.
std::string ersetze(std::string text, const std::string& alt, const std::string& neu) {
    const std::string::size_type pos = text.find(alt);
    EXPECT_NE(pos, std::string::npos) << alt;
    if (pos != std::string::npos) {
        text.replace(pos, alt.size(), neu);
    }
    return text;
}

// A line counts when its line break is found; text after the last break is dropped. "a\nb\n" gives
// two lines, "a\nb" gives one.
std::vector<std::string> zeilen(const std::string& log) {
    std::vector<std::string> result;
    std::string::size_type start = 0;
    std::string::size_type ende;
    while ((ende = log.find('\n', start)) != std::string::npos) {
        result.push_back(log.substr(start, ende - start));
        start = ende + 1;
    }
    return result;
}

// Runs the test body in an empty working directory, so no schema file can be found on disk.
class LeeresArbeitsverzeichnis {
public:
    // If the current directory cannot be read, alt stays empty and the destructor does not try to
    // go back. EXPECT is used because the fatal assertions cannot stand in a constructor.
    LeeresArbeitsverzeichnis() {
        char buffer[4096];
        alt = getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
        EXPECT_EQ(chdir(vuko_test::temporaryDirectory().c_str()), 0);
    }
    // The working directory belongs to the whole process, so tests that run later would inherit
    // the temporary one if it were not restored here.
    ~LeeresArbeitsverzeichnis() {
        if (!alt.empty() && chdir(alt.c_str()) != 0) {
            ADD_FAILURE() << "chdir back failed";
        }
    }

private:
    std::string alt;
};

class VukoXmlValidatorTest : public ::testing::Test {
protected:
    // Comes before the body of each test, so tests that count log records or switch debugging on
    // begin from the same logger state.
    void SetUp() override { vuko::standin::resetLoggers(); }

    std::string schema() const { return vuko_test::fixturePath("parsing/validator_liste.xsd"); }
    std::string spec() const { return std::string(LISTE_NS) + " " + schema(); }
};

TEST_F(VukoXmlValidatorTest, SchemaSpecificationsThatLoad) {
    const std::vector<std::string> specs = {
        schema(),                                     // no blank: the whole text is the location
        spec(),                                       // namespace, blank, location
        std::string(LISTE_NS) + " file:" + schema(),  // a file: location
        "egal file:" + schema(),                      // the namespace plays no part
    };
    // A fresh validator for each form, so that a grammar loaded by one form cannot make the next
    // one pass.
    for (const std::string& s : specs) {
        SCOPED_TRACE(s);
        VukoXmlValidator validator;
        EXPECT_NO_THROW(validator.setNamespaceSchema(s));
        EXPECT_EQ(validator.checkXMLFromString(liste("<Eintrag>1</Eintrag>"), "XML-File"), 0)
            << validator._parser.getErrorLog();
    }
}

TEST_F(VukoXmlValidatorTest, IncludedFilesFindTheirOwnIncludesRelativeToThemselves) {
    VukoXmlValidator validator;
    vuko::standin::clearLogRecords();
    validator.setNamespaceSchema("urn:test:unterordner " +
                                 vuko_test::fixturePath("parsing/validator_unterordner/haupt.xsd"));
    // The resolver sees the ids as the schemas write them, so the nested one needs the
    // directory of the file that includes it.
    std::vector<std::string> angefragt;
    // Records come in the order of the requests. The first is for the main schema, whose path
    // depends on where the fixtures lie, so just the two nested ids are compared literally.
    for (const vuko::logger::LogRecord& r : vuko::standin::logRecordsOf("vuko.xml.readers")) {
        angefragt.push_back(r.text);
    }
    ASSERT_EQ(angefragt.size(), 3u);
    EXPECT_EQ(angefragt[1], "XML-Validierer: EER PublicId: '' SystemId: 'typen/zahl.xsd'");
    EXPECT_EQ(angefragt[2], "XML-Validierer: EER PublicId: '' SystemId: './basis.xsd'");
    const std::string kopf = "<?xml version=\"1.0\"?>\n<Wert xmlns=\"urn:test:unterordner\">";
    EXPECT_EQ(validator.checkXMLFromString(kopf + "12</Wert>", "gut"), 0) << validator._parser.getErrorLog();
    // The nested type is really in force: "zwoelf" is not a number and gives one error, while "12"
    // above passes.
    EXPECT_EQ(validator.checkXMLFromString(kopf + "zwoelf</Wert>", "schlecht"), 1);
}

// The message repeats the whole specification as it was passed in, namespace included, and not
// just the empty location.
TEST_F(VukoXmlValidatorTest, AFileLocationWithNothingAfterItIsRefused) {
    VukoXmlValidator validator;
    try {
        validator.setNamespaceSchema("urn:test:liste file:");
        FAIL() << "no exception";
    } catch (const VukoException& e) {
        EXPECT_EQ(e.getCode(), 610301001);
        EXPECT_EQ(e.toString(), "URL als Schemapfad: urn:test:liste file:");
    }
}

TEST_F(VukoXmlValidatorTest, APathWithABlankIsCutAtTheBlankUnlessItNamesAFile) {
    VukoXmlValidator validator;
    // No file of this name exists, so the text is split at the blank: the part up to "mit" is
    // taken as the namespace and "blank.xsd" as the location. A relative location is resolved
    // against the working directory, which is why the message shows getAbsolutePath("blank.xsd")
    // and not the temporary directory.
    const std::string pfad = vuko_test::temporaryDirectory() + "/mit blank.xsd";
    try {
        validator.setNamespaceSchema(pfad);
        FAIL() << "no exception";
    } catch (const VukoException& e) {
        EXPECT_EQ(e.getCode(), 610301001);
        const std::string geschnitten = vuko::vukoutil::getAbsolutePath("blank.xsd");
        EXPECT_EQ(e.toString(), "Schema '" + geschnitten +
                                    "' konnte nicht geladen werden.\nEC(1000): Fehler: " + geschnitten +
                                    ": 'Schemadokument '" + geschnitten + "' konnte nicht ge\303\266ffnet werden'");
    }
    // A schema text that names an existing file as a whole is that file, blanks included,
    // also after "file:".
    const std::string ordner = vuko_test::temporaryDirectory() + "/ein Ordner \303\244";
    // The folder name holds a blank and a non-ASCII letter in UTF-8. mkdir also fails when the
    // folder exists already, so the temporary directory must not contain it beforehand.
    ASSERT_EQ(mkdir(ordner.c_str(), 0700), 0);
    vuko_test::ListSchemaCopy kopie = vuko_test::listSchemaCopy(ordner);
    // Renaming the main file puts a second blank into the path, this time in the file name itself.
    kopie.main = ordner + "/die liste.xsd";
    ASSERT_NO_FATAL_FAILURE(vuko_test::writeListSchema(kopie, kopie.typesText));
    for (const std::string& text : {kopie.main, "file:" + kopie.main}) {
        SCOPED_TRACE(text);
        VukoXmlValidator ganz;
        EXPECT_EQ(ganz.checkXMLFromString(liste("<Eintrag>1</Eintrag>"), "XML-File", text), 0)
            << ganz._parser.getErrorLog();
        // The refused -1 shows that the schema was really loaded and applied, which the accepted
        // document alone would not prove.
        EXPECT_EQ(ganz.checkXMLFromString(liste("<Eintrag>-1</Eintrag>"), "XML-File", text), 1);
    }
    // The two-part form takes the location after the first blank as before.
    VukoXmlValidator zweiteilig;
    // This text has several blanks. The first one ends the namespace, and the later ones belong to
    // the path.
    EXPECT_EQ(zweiteilig.checkXMLFromString(liste("<Eintrag>1</Eintrag>"), "XML-File", "urn:test:liste " + kopie.main),
              0);
}

TEST_F(VukoXmlValidatorTest, ASchemaThatCannotBeLoadedLeavesTheValidatorUsable) {
    VukoXmlValidator validator;
    const std::string fehlt = vuko_test::temporaryDirectory() + "/fehlt.xsd";
    try {
        validator.setNamespaceSchema(fehlt);
        FAIL() << "no exception";
    } catch (const VukoException& e) {
        EXPECT_EQ(e.getCode(), 610301001);
        EXPECT_EQ(e.toString(), "Schema '" + fehlt + "' konnte nicht geladen werden.\nEC(1000): Fehler: " + fehlt +
                                    ": 'Schemadokument '" + fehlt + "' konnte nicht ge\303\266ffnet werden'");
    }
    // The failed load leaves no error behind: the same validator takes another schema and answers
    // 0.
    EXPECT_EQ(validator.checkXMLFromString(liste("<Eintrag>1</Eintrag>"), "XML-File", spec()), 0);
}

TEST_F(VukoXmlValidatorTest, ErrorsAreCountedWithTheNameAsSystemId) {
    VukoXmlValidator validator;
    const int n = validator.checkXMLFromString(liste("<Eintrag>-1</Eintrag><Eintrag>x</Eintrag>"), "XML-File", spec());
    EXPECT_EQ(n, 2);
    const std::vector<std::string> log = zeilen(validator._parser.getErrorLog());
    ASSERT_EQ(log.size(), 2u) << validator._parser.getErrorLog();
    for (const std::string& zeile : log) {
        EXPECT_EQ(zeile.compare(0, 39, "EC(1000): Fehler: XML-File in Zeile 2 i"), 0) << zeile;
    }
}

TEST_F(VukoXmlValidatorTest, ConsecutiveChecksCountSeparatelyAndKeepTheGrammar) {
    VukoXmlValidator validator;
    // Three checks give 2, 1 and 0, so counts are not added up. The second and third pass no
    // schema and rely on the grammar loaded by the first.
    EXPECT_EQ(validator.checkXMLFromString(liste("<Eintrag>-1</Eintrag><Eintrag>-2</Eintrag>"), "eins", spec()), 2);
    EXPECT_EQ(validator.checkXMLFromString(liste("<Eintrag>-1</Eintrag>"), "zwei"), 1);
    EXPECT_EQ(zeilen(validator._parser.getErrorLog()).size(), 1u);
    EXPECT_NE(validator._parser.getErrorLog().find("zwei in Zeile"), std::string::npos);
    EXPECT_EQ(validator.checkXMLFromString(liste("<Eintrag>3</Eintrag>"), "drei"), 0);
}

TEST_F(VukoXmlValidatorTest, AfterResetParserTheGrammarIsGone) {
    VukoXmlValidator validator;
    validator.setNamespaceSchema(spec());
    validator.resetParser();
    // With no grammar left the root element has no declaration, so even a correct document gets at
    // least one error.
    EXPECT_GE(validator.checkXMLFromString(liste("<Eintrag>1</Eintrag>"), "XML-File"), 1);
}

TEST_F(VukoXmlValidatorTest, ADocumentThatIsNotWellFormedCountsAFatalError) {
    VukoXmlValidator validator;
    // The end tag is cut off and runs into the closing tag of the root, which breaks
    // well-formedness. How many errors follow the fatal one is left open, hence the lower bound.
    const int n = validator.checkXMLFromString(liste("<Eintrag>1</Eintr"), "kaputt", spec());
    EXPECT_GE(n, 1);
    EXPECT_NE(validator._parser.getErrorLog().find("Fataler Fehler: kaputt in Zeile"), std::string::npos);
}

TEST_F(VukoXmlValidatorTest, DoCheckXmlUsesThePathAsName) {
    const std::string pfad = vuko_test::temporaryDirectory() + "/liste.xml";
    ASSERT_TRUE(vuko::vukoutil::writeString2File(pfad, liste("<Eintrag>-5</Eintrag>")));
    VukoXmlValidator validator;
    EXPECT_EQ(validator.checkXML(pfad, spec()), 1);
    EXPECT_NE(validator._parser.getErrorLog().find("Fehler: " + pfad + " in Zeile 2"), std::string::npos);
}

TEST_F(VukoXmlValidatorTest, AnUnreadableFileIsRefusedBeforeParsing) {
    VukoXmlValidator validator;
    // This check leaves a count of one behind, which the last assertion needs as a mark.
    EXPECT_EQ(validator.checkXMLFromString(liste("<Eintrag>-1</Eintrag>"), "vorher", spec()), 1);
    const std::string fehlt = vuko_test::temporaryDirectory() + "/fehlt.xml";
    try {
        validator.checkXML(fehlt);
        FAIL() << "no exception";
    } catch (const VukoException& e) {
        EXPECT_EQ(e.getCode(), 610301001);
        EXPECT_NE(e.toString().find(fehlt), std::string::npos) << e.toString();
    }
    // Still the count of the earlier check: the refusal comes before the parser's state is
    // cleared.
    EXPECT_EQ(validator._parser.getErrors(), 1);
}

TEST_F(VukoXmlValidatorTest, NoNamespaceSchemas) {
    VukoXmlValidator validator;
    const std::string frei = vuko_test::fixturePath("parsing/validator_ohne_namensraum.xsd");
    const std::string pfad = vuko_test::temporaryDirectory() + "/frei.xml";
    ASSERT_TRUE(vuko::vukoutil::writeString2File(pfad, "<Frei a=\"1\"><x/></Frei>"));
    EXPECT_EQ(validator.checkNoNsXML(pfad, frei), 0) << validator._parser.getErrorLog();
    // The same path now holds a root element the schema does not declare. checkXML gets no schema
    // here, so the error shows that the grammar from checkNoNsXML was kept.
    ASSERT_TRUE(vuko::vukoutil::writeString2File(pfad, "<Unfrei/>"));
    EXPECT_GE(validator.checkXML(pfad), 1);
}

TEST_F(VukoXmlValidatorTest, SchemaLocationHintsInTheDocumentAreNotFollowed) {
    // The hint names a schema that would accept the document; it must not be read.
    const std::string frei = vuko_test::fixturePath("parsing/validator_ohne_namensraum.xsd");
    const std::string dokument =
        "<Frei xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"" + frei +
        "\"/>";
    VukoXmlValidator validator;
    EXPECT_GE(validator.checkXMLFromString(dokument, "XML-File", spec()), 1);
    EXPECT_EQ(validator._parser.getErrorLog().find("Fehler: XML-File in Zeile 1"), 10u)
        << validator._parser.getErrorLog();
}

TEST_F(VukoXmlValidatorTest, ExternalEntitiesOfTheDocumentAreNeverRead) {
    const std::string geheim = vuko_test::fixturePath("parsing/validator_geheim.txt");
    const std::string dokument = "<?xml version=\"1.0\"?>\n<!DOCTYPE Liste [<!ENTITY e SYSTEM \"" + geheim +
                                 "\">]>\n<Liste xmlns=\"urn:test:liste\"><Eintrag>&e;</Eintrag></Liste>";
    VukoXmlValidator validator;
    const int n = validator.checkXMLFromString(dokument, "XML-File", spec());
    EXPECT_GE(n, 1);
    // The search is case-sensitive, so a message that merely quotes the lower-case file name does
    // not trip it.
    EXPECT_EQ(validator._parser.getErrorLog().find("GEHEIM"), std::string::npos) << validator._parser.getErrorLog();
}

// A handler that breaks off the parse at the first start tag, as an unexpected failure would.
class AbbrechenderHandler : public VukoContentHandler {
public:
    // std::runtime_error is not one of the Xerces exception types, so the validator has to cope
    // with a failure that does not come from the parser.
    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const, const xercesc::Attributes&) override {
        throw std::runtime_error("Abbruch im Handler");
    }
};

TEST_F(VukoXmlValidatorTest, AValidationCutShortIsNeverNoErrors) {
    VukoXmlValidator validator;
    validator.setNamespaceSchema(spec());
    // The handler is swapped in before initParserForCheck and after the schema has been loaded, so
    // that the parse gets as far as the start tag with everything else in order.
    validator._parser.setContentHandler(boost::make_shared<AbbrechenderHandler>());
    validator._parser.initParserForCheck();
    vuko::standin::clearLogRecords();
    // The document itself is valid, so the 1 stems from the exception alone. Returning the plain
    // number of validation errors would give 0 and look like success.
    EXPECT_EQ(validator.checkXMLFromString(liste("<Eintrag>1</Eintrag>"), "XML-File"), 1);
    EXPECT_EQ(validator._parser.getErrorLog(), "EC(1000): XML-Validierungsfehler: Ausnahmetext: Abbruch im Handler\n");
    std::vector<std::string> fehler;
    for (const vuko::logger::LogRecord& r : vuko::standin::logRecordsOf("vuko.xml.validator")) {
        if (r.level == vuko::logger::Level::Error) {
            fehler.push_back(r.text);
        }
    }
    // The same text reaches the logger without the "EC(1000): " prefix and without the line break,
    // and exactly once.
    EXPECT_EQ(fehler, std::vector<std::string>{"XML-Validierungsfehler: Ausnahmetext: Abbruch im Handler"});
}

TEST_F(VukoXmlValidatorTest, AnInternalSubsetIsRefusedWithEmbeddedSchemas) {
    const std::string dokument = "<?xml version=\"1.0\"?>\n<!DOCTYPE Morvex [<!ENTITY e SYSTEM \"fremd.txt\">]>\n"
                                 "<Morvex xmlns=\"urn:morvex:filing\">&e;</Morvex>";
    VukoXmlValidator validator;
    validator.useInternalSchema("MorvexErklaerungDatenVZ_UNABHAENGIG");
    EXPECT_GE(validator.checkXMLFromString(dokument, "XML-File"), 1);
    EXPECT_NE(validator._parser.getErrorLog().find("Fataler Fehler: XML-File in Zeile 2"), std::string::npos)
        << validator._parser.getErrorLog();
}

// The resolver's requests since the last clear: one per schema file read.
std::vector<std::string> schemaAnfragen() {
    std::vector<std::string> result;
    for (const vuko::logger::LogRecord& r : vuko::standin::logRecordsOf("vuko.xml.readers")) {
        // 16 is the length of the prefix. Other records of the same category are skipped, so
        // callers can take the size of the result as the number of requests.
        if (r.text.compare(0, 16, "XML-Validierer: ") == 0) {
            result.push_back(r.text);
        }
    }
    return result;
}

TEST_F(VukoXmlValidatorTest, AGrammarIsCompiledOnceWhileItsFilesAreUnchanged) {
    const vuko_test::ListSchemaCopy dateien = vuko_test::listSchemaCopy(vuko_test::temporaryDirectory());
    const std::string& haupt = dateien.main;
    const std::string& typen = dateien.types;
    const std::string& typText = dateien.typesText;
    // A fatal assertion inside the helper would end just the helper. The wrapper makes it end this
    // test too, which could not go on without the files.
    ASSERT_NO_FATAL_FAILURE(vuko_test::writeListSchema(dateien, typText));
    const std::string s = std::string(LISTE_NS) + " " + haupt;
    VukoXmlValidator validator;
    vuko::standin::clearLogRecords();
    EXPECT_EQ(validator.checkXMLFromString(liste("<Eintrag>1</Eintrag>"), "eins", s), 0);
    // One request for the main schema and one for the types file it includes.
    EXPECT_EQ(schemaAnfragen().size(), 2u);
    // The specification is passed again with each check, yet nothing may be requested, neither for
    // a valid nor for an invalid document.
    for (const char* name : {"zwei", "drei"}) {
        vuko::standin::clearLogRecords();
        EXPECT_EQ(validator.checkXMLFromString(liste("<Eintrag>1</Eintrag>"), name, s), 0);
        EXPECT_EQ(validator.checkXMLFromString(liste("<Eintrag>-1</Eintrag>"), name, s), 1);
        EXPECT_TRUE(schemaAnfragen().empty()) << name;
    }
    // An included file changed: every grammar is built again from the files as they are now.
    ASSERT_TRUE(vuko::vukoutil::writeString2File(typen, vuko_test::stricterListTypes(typText)));
    vuko::standin::clearLogRecords();
    // The entry 1 passed under the old types and fails under the stricter ones, so the result
    // shows that the new text is in force. Two requests mean that the main schema was read again
    // as well, although just the included file changed.
    EXPECT_EQ(validator.checkXMLFromString(liste("<Eintrag>1</Eintrag>"), "vier", s), 1);
    EXPECT_EQ(schemaAnfragen().size(), 2u);
    // Embedded schemas are compiled once as well.
    validator.useInternalSchema("MorvexKMVDatenVZ_UNABHAENGIG");
    // Cleared between the two calls, so that the first load does not count against the second.
    vuko::standin::clearLogRecords();
    validator.useInternalSchema("MorvexKMVDatenVZ_UNABHAENGIG");
    EXPECT_TRUE(schemaAnfragen().empty());
    EXPECT_EQ(validator.checkXMLFromString(alsDatenabholung(vuko_test::readFixture("writers/est_dokument.xml")), "est"),
              0)
        << validator._parser.getErrorLog();
}

TEST_F(VukoXmlValidatorTest, TheErrorsOfASchemaThatDoesNotCompileAreTheAnswerOfEveryCheck) {
    const std::string kaputt = vuko_test::fixturePath("parsing/vergleich/undefinierter-typ.xsd");
    VukoXmlValidator validator;
    // Unlike a file that cannot be opened, a schema that opens but has errors does not throw here.
    // Its errors are kept and come back with each check.
    EXPECT_NO_THROW(validator.setNamespaceSchema(kaputt));
    const std::string dokument = "<Text xmlns=\"urn:test:vergleich\">x</Text>";
    for (const char* name : {"eins", "zwei"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(validator.checkXMLFromString(dokument, name), 1);
        const std::vector<std::string> log = zeilen(validator._parser.getErrorLog());
        ASSERT_EQ(log.size(), 1u);
        // 29 is the length of the fixed text around the path: 18 characters for "EC(1000): Fehler:
        // " and 11 for " in Zeile 6".
        EXPECT_EQ(log[0].compare(0, 29 + kaputt.size(), "EC(1000): Fehler: " + kaputt + " in Zeile 6"), 0) << log[0];
    }
    // Loading it again keeps the one verdict, it does not add up.
    EXPECT_EQ(validator.checkXMLFromString(dokument, "drei", kaputt), 1);
    // The reset must drop the kept schema errors together with the grammars, otherwise the check
    // against the correct schema below could not answer 0.
    validator.resetParser();
    EXPECT_EQ(validator._parser.getErrorLog().find(kaputt), std::string::npos);
    EXPECT_EQ(validator.checkXMLFromString(dokument, "danach", vuko_test::fixturePath("parsing/vergleich/text.xsd")), 0)
        << validator._parser.getErrorLog();
}

TEST_F(VukoXmlValidatorTest, ANulCharacterAnywhereIsNotWellFormed) {
    struct Fall {
        const char* name;
        std::string dokument;
        std::string stelle;
        bool nulGenannt;  // inside the root the parser reports it in its own words
    };
    // Built by count because a string made from the literal "\0" would end at the NUL and be
    // empty.
    const std::string nul(1, '\0');
    const Fall faelle[] = {
        {"nach der Wurzel", liste("<Eintrag>1</Eintrag>") + nul, "in Zeile 2 in Spalte 59", true},
        {"vor weiterem Markup", liste("<Eintrag>1</Eintrag>") + "\n" + nul + "<Liste/>", "in Zeile 3 in Spalte 1",
         true},
        {"in der Wurzel", liste("<Eintrag>1</Eintrag>" + nul), "in Zeile 2", false},
    };
    VukoXmlValidator validator;
    validator.setNamespaceSchema(spec());
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_GE(validator.checkXMLFromString(fall.dokument, "n"), 1);
        EXPECT_NE(validator._parser.getErrorLog().find("Fataler Fehler: n " + fall.stelle), std::string::npos)
            << validator._parser.getErrorLog();
        // Compares two truth values, so the parser's wording must appear where nulGenannt is set
        // and must be absent where it is not.
        EXPECT_EQ(validator._parser.getErrorLog().find("invalid character 0x0") != std::string::npos, fall.nulGenannt);
    }
}

// Takes over the logger reset of the base fixture and adds the schema key as the test parameter.
class EmbeddedSchemaTest : public VukoXmlValidatorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EmbeddedSchemaTest, WrittenHeadersValidateAgainstTheEmbeddedSchemas) {
    const char* const dokumente[] = {
        "envelope/dokument-iso-8859-15.xml",  "envelope/dokument-utf-8.xml",     "writers/anmst_liste_zwei_faelle.xml",
        "writers/est_dokument.xml",           "writers/ftintern_dokument_0.xml", "writers/ftintern_dokument_8184.xml",
        "writers/ftintern_dokument_8185.xml",
    };
    // Declared before the validator, so the directory is already empty of schemas when the key is
    // resolved and is restored after the validator is gone.
    LeeresArbeitsverzeichnis leer;
    VukoXmlValidator validator;
    validator.useInternalSchema(GetParam());
    for (const char* name : dokumente) {
        SCOPED_TRACE(name);
        // The same documents must pass under each of the keys listed at the instantiation below.
        EXPECT_EQ(validator.checkXMLFromString(alsDatenabholung(vuko_test::readFixture(name)), name), 0)
            << validator._parser.getErrorLog();
    }
}

TEST_F(VukoXmlValidatorTest, TheEmbeddedSchemasCompileInXmllintAndTheWrittenHeadersValidateThere) {
    // The comparison needs an external program, so its absence skips the test instead of failing
    // it.
    if (!vuko_test::peerInstalled("xmllint")) {
        GTEST_SKIP() << "xmllint is not installed";
    }
    // The texts the library carries, under the names the schemas include each other by.
    const std::string verzeichnis = vuko_test::temporaryDirectory();
    const std::vector<std::pair<std::string, const char*>> schemas = {
        {"th000008_extern.xsd", vuko::xml::getTransferHeaderSchema()},
        {"ndh000010_extern.xsd", vuko::xml::getNutzdatenHeaderSchema()},
        {"headerbasis000002.xsd", vuko::xml::getHeaderBasisSchema()},
        {"datenabholung_4.xsd", vuko::xml::getDatenabholungSchema()},
        {"datenabholung_root.xsd", vuko::xml::getDatenabholungRootSchema()},
    };
    const std::string leer = verzeichnis + "/leer.xml";
    ASSERT_TRUE(vuko::vukoutil::writeString2File(leer, "<leer/>"));
    // Written in a loop of its own: the schemas include one another by file name, so they must all
    // be on disk before the first one is compiled.
    for (const auto& schema : schemas) {
        ASSERT_TRUE(vuko::vukoutil::writeString2File(verzeichnis + "/" + schema.first, schema.second));
    }
    for (const auto& schema : schemas) {
        SCOPED_TRACE(schema.first);
        // 5: the schema did not compile; 3: it compiled and the empty document is not valid.
        const std::string befehl = "xmllint --noout --nonet --schema '" + verzeichnis + "/" + schema.first + "' '" +
                                   leer + "' >/dev/null 2>&1";
        // Expecting 3 and not just a nonzero code tells a schema that compiles from one that does
        // not, since the dummy document is invalid in either case.
        EXPECT_EQ(vuko_test::runCommand(befehl), 3);
    }
    const char* const dokumente[] = {
        "envelope/dokument-iso-8859-15.xml",  "envelope/dokument-utf-8.xml",     "writers/anmst_liste_zwei_faelle.xml",
        "writers/est_dokument.xml",           "writers/ftintern_dokument_0.xml", "writers/ftintern_dokument_8184.xml",
        "writers/ftintern_dokument_8185.xml",
    };
    int nummer = 0;
    for (const char* name : dokumente) {
        SCOPED_TRACE(name);
        // Numbered names are used because the fixture names contain a slash and would point into
        // subfolders that do not exist here.
        const std::string datei = verzeichnis + "/dokument" + std::to_string(++nummer) + ".xml";
        ASSERT_TRUE(vuko::vukoutil::writeString2File(datei, alsDatenabholung(vuko_test::readFixture(name))));
        const std::string befehl =
            "xmllint --noout --nonet --schema '" + verzeichnis + "/datenabholung_root.xsd' '" + datei + "' 2>&1";
        EXPECT_EQ(vuko_test::runCommand(befehl), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(DataKindKeys, EmbeddedSchemaTest,
                         ::testing::Values("MorvexErklaerungDatenVZ_UNABHAENGIG", "MorvexFTDatenVZ_UNABHAENGIG",
                                           "MorvexLohn2DatenVZ_UNABHAENGIG", "MorvexKMVDatenVZ_UNABHAENGIG"));

TEST_F(VukoXmlValidatorTest, TheEmbeddedSchemasFindFaults) {
    const std::string gut = alsDatenabholung(vuko_test::readFixture("envelope/dokument-iso-8859-15.xml"));
    const std::string zwei = alsDatenabholung(vuko_test::readFixture("writers/anmst_liste_zwei_faelle.xml"));
    struct Fall {
        const char* name;
        std::string dokument;
    };
    // Each case alters one place, so an error can be traced to that rule. In the second case
    // ticket 43 becomes 42, which repeats the ticket of the other entry. Its base document is
    // shown to be valid by EmbeddedSchemaTest.
    const Fall faelle[] = {
        {"Datenabholung version 5", ersetze(gut, "<Datenabholung version=\"4\">", "<Datenabholung version=\"5\">")},
        {"doppeltes NutzdatenTicket", ersetze(zwei, "<NutzdatenTicket>43<", "<NutzdatenTicket>42<")},
        {"Kopfelemente vertauscht", ersetze(gut, "<Verfahren>MorvexAnmeldung</Verfahren><DatenArt>UStVA</DatenArt>",
                                            "<DatenArt>UStVA</DatenArt><Verfahren>MorvexAnmeldung</Verfahren>")},
        {"TransferHeader version 7", ersetze(gut, "<TransferHeader version=\"8\">", "<TransferHeader version=\"7\">")},
        {"NutzdatenHeader version 1",
         ersetze(gut, "<NutzdatenHeader version=\"10\">", "<NutzdatenHeader version=\"1\">")},
        {"HerstellerID mit vier Ziffern", ersetze(gut, "<HerstellerID>74931<", "<HerstellerID>7493<")},
        {"Testmerker unbekannt", ersetze(gut, "<Testmerker>700000004<", "<Testmerker>123<")},
        {"Abholung ohne id", ersetze(gut, " id=\"ab123cdefghijkmnopqrstuvwxyz0123\"", "")},
        {"Empfaenger-id X", ersetze(gut, "<Empfaenger id=\"F\">", "<Empfaenger id=\"X\">")},
    };
    LeeresArbeitsverzeichnis leer;
    VukoXmlValidator validator;
    validator.useInternalSchema("MorvexErklaerungDatenVZ_UNABHAENGIG");
    // The unaltered document has to pass first, otherwise the errors below could have some other
    // cause.
    ASSERT_EQ(validator.checkXMLFromString(gut, "gut"), 0) << validator._parser.getErrorLog();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_GE(validator.checkXMLFromString(fall.dokument, fall.name), 1);
        // The case name doubles as the document name, so the log entry found must belong to this
        // very check.
        EXPECT_NE(validator._parser.getErrorLog().find(std::string("Fehler: ") + fall.name + " in Zeile"),
                  std::string::npos)
            << validator._parser.getErrorLog();
    }
}

TEST_F(VukoXmlValidatorTest, AnInternalSchemaComesWhollyFromTheResolver) {
    LeeresArbeitsverzeichnis leer;
    VukoXmlValidator validator;
    vuko::standin::clearLogRecords();
    validator.useInternalSchema("MorvexErklaerungDatenVZ_UNABHAENGIG");
    std::set<std::string> angefragt;
    const std::string prefix = "XML-Validierer: EER PublicId: '' SystemId: '";
    for (const vuko::logger::LogRecord& r : vuko::standin::logRecordsOf("vuko.xml.readers")) {
        ASSERT_EQ(r.text.compare(0, prefix.size(), prefix), 0) << r.text;
        // The further 1 taken off the length removes the closing quote, which leaves the bare
        // system id.
        angefragt.insert(r.text.substr(prefix.size(), r.text.size() - prefix.size() - 1));
    }
    const std::set<std::string> erwartet = {"MorvexErklaerungDatenVZ_UNABHAENGIG", "./th000008_extern.xsd",
                                            "./ndh000010_extern.xsd", "./headerbasis000002.xsd",
                                            "./datenabholung_4.xsd"};
    // Sets are compared, so neither the order of the requests nor a repeated one matters, but an
    // id outside the list fails the test.
    EXPECT_EQ(angefragt, erwartet);
}

TEST_F(VukoXmlValidatorTest, AnUnknownInternalKeyIsRefused) {
    VukoXmlValidator validator;
    try {
        validator.useInternalSchema("MorvexAnmeldungVZ_UNABHAENGIG");
        FAIL() << "no exception";
    } catch (const VukoException& e) {
        // Either code is accepted; what matters is that an unknown key ends in an exception and
        // not in a validator without a schema.
        EXPECT_TRUE(e.getCode() == 610301201 || e.getCode() == 610301001) << e.getCode();
    }
}

TEST_F(VukoXmlValidatorTest, FileSchemasAndEmbeddedSchemasTogether) {
    VukoXmlValidator validator;
    validator.useInternalSchema("MorvexKMVDatenVZ_UNABHAENGIG");
    // The two schemas describe different namespaces, so the second load must not displace the
    // first. Both documents are checked after both loads for that reason.
    validator.setNamespaceSchema(spec());
    EXPECT_EQ(validator.checkXMLFromString(liste("<Eintrag>1</Eintrag>"), "liste"), 0);
    EXPECT_EQ(validator.checkXMLFromString(alsDatenabholung(vuko_test::readFixture("writers/est_dokument.xml")), "est"),
              0);
}

// The grammar cache holds one grammar per namespace: a second schema of a namespace that is
// loaded already is an error of every check, not a silence.
TEST_F(VukoXmlValidatorTest, ASecondSchemaOfALoadedNamespaceIsReported) {
    const vuko_test::ListSchemaCopy zweite = vuko_test::listSchemaCopy(vuko_test::temporaryDirectory());
    // The second copy has stricter types, under which the entry 1 would be refused. That makes it
    // visible which of the two schemas judges the document.
    ASSERT_NO_FATAL_FAILURE(vuko_test::writeListSchema(zweite, vuko_test::stricterListTypes(zweite.typesText)));
    VukoXmlValidator validator;
    validator.setNamespaceSchema(spec());
    const std::string gut = liste("<Eintrag>1</Eintrag>");
    ASSERT_EQ(validator.checkXMLFromString(gut, "XML-File"), 0);
    EXPECT_NO_THROW(validator.setNamespaceSchema(std::string(LISTE_NS) + " " + zweite.main));
    // Two rounds show that the message returns with each check and does not pile up. As it is the
    // sole entry, the document itself was accepted, that is, judged by the schema loaded first.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(validator.checkXMLFromString(gut, "XML-File"), 1);
        EXPECT_EQ(validator._parser.getErrorLog(),
                  "EC(1000): Fehler: " + zweite.main +
                      ": f\303\274r den Namensraum 'urn:test:liste' ist schon das Schema '" + schema() +
                      "' geladen; dieses wird nicht verwendet\n");
    }
    // Also when the namespace came in through an import of a schema loaded before.
    const std::string huelle = vuko_test::temporaryDirectory() + "/huelle.xsd";
    ASSERT_TRUE(vuko::vukoutil::writeString2File(
        huelle, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:test:huelle\">"
                "<xs:import namespace=\"urn:test:liste\" schemaLocation=\"" +
                    zweite.main + "\"/></xs:schema>"));
    VukoXmlValidator importiert;
    importiert.setNamespaceSchema(huelle);
    importiert.setNamespaceSchema(spec());
    EXPECT_EQ(importiert.checkXMLFromString(gut, "XML-File"), 1);
    // The message names the importing schema as the one already loaded, not the imported file that
    // holds the declarations.
    EXPECT_EQ(importiert._parser.getErrorLog(),
              "EC(1000): Fehler: " + schema() + ": f\303\274r den Namensraum 'urn:test:liste' ist schon das Schema '" +
                  huelle + "' geladen; dieses wird nicht verwendet\n");
    // The same schema again is no second schema.
    VukoXmlValidator einmal;
    // Loading the same specification twice must stay without a message, which sets a repeated load
    // apart from a true conflict.
    einmal.setNamespaceSchema(spec());
    einmal.setNamespaceSchema(spec());
    EXPECT_EQ(einmal.checkXMLFromString(gut, "XML-File"), 0);
}

// An embedded schema takes effect at once, also where a schema of its namespace was loaded
// from a file before.
TEST_F(VukoXmlValidatorTest, AnInternalSchemaTakesEffectAtOnce) {
    const std::string datei = vuko_test::temporaryDirectory() + "/locker.xsd";
    // The root element is declared without a type, which in XML Schema means any content is
    // allowed. The grammar therefore accepts documents the embedded schema refuses.
    ASSERT_TRUE(vuko::vukoutil::writeString2File(
        datei, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:morvex:filing\">"
               "<xs:element name=\"Morvex\"/></xs:schema>"));
    const std::string gut = alsDatenabholung(vuko_test::readFixture("envelope/dokument-iso-8859-15.xml"));
    const std::string falsch = ersetze(gut, "<Datenabholung version=\"4\">", "<Datenabholung version=\"5\">");
    VukoXmlValidator validator;
    validator.setNamespaceSchema(datei);
    // Confirms that the loose schema is in force: version 5 passes under it.
    ASSERT_EQ(validator.checkXMLFromString(falsch, "falsch"), 0) << validator._parser.getErrorLog();
    validator.useInternalSchema("MorvexErklaerungDatenVZ_UNABHAENGIG");
    // Version 5 now fails, so the embedded schema has replaced the one from the file. This differs
    // from two file schemas of one namespace, where the first stays and the second is reported.
    EXPECT_GE(validator.checkXMLFromString(falsch, "falsch"), 1);
    EXPECT_EQ(validator.checkXMLFromString(gut, "gut"), 0) << validator._parser.getErrorLog();
    // Other grammars stay.
    validator.setNamespaceSchema(spec());
    EXPECT_EQ(validator.checkXMLFromString(liste("<Eintrag>1</Eintrag>"), "liste"), 0)
        << validator._parser.getErrorLog();
    // Checked once more after the list schema was added, to show that this load leaves the
    // embedded grammar in place.
    EXPECT_EQ(validator.checkXMLFromString(gut, "gut"), 0) << validator._parser.getErrorLog();
}

TEST_F(VukoXmlValidatorTest, DebugTracesOfACheck) {
    vuko::standin::setAllDebugEnabled(true);
    VukoXmlValidator validator;
    vuko::standin::clearLogRecords();
    // No schema is loaded and the result is ignored, since the trace is the same subject whether
    // or not the document is valid.
    validator.checkXMLFromString(liste(""), "N");
    std::vector<std::string> texte;
    for (const vuko::logger::LogRecord& r : vuko::standin::logRecordsOf("vuko.xml.validator")) {
        texte.push_back(r.text);
    }
    const std::string trace = "int VukoXmlValidator::doCheckXmlFromString(std::string xml, std::string name=N)";
    // The order is part of the expectation: the old document is reset before the new one is set,
    // and the errors are read after the parse. The size is the byte length of the string passed
    // in.
    const std::vector<std::string> erwartet = {"enter " + trace,
                                               "_parser->resetDocument();",
                                               "_parser->setDocument(xml,name);",
                                               "xmlsize: " + std::to_string(liste("").size()) + " name: N",
                                               "_parser->parse();",
                                               "result = _parser->getErrors();",
                                               "leave " + trace};
    EXPECT_EQ(texte, erwartet);
}

}  // namespace
