/*
 * Calls CheckXML with texts and with files and compares the return code, the message array and the
 * protocol records it writes. The fixture resets the loggers before each test and owns the latest
 * message, which it releases before the next call and at the end. Refused arguments, unreadable
 * files and schemas that cannot be loaded have codes different from that of errors found while
 * validating, and the tests keep these apart. Several tests call repeatedly on purpose, because
 * grammars are kept between calls and must follow their files. Log records pile up until they are
 * cleared, so a test clears them before a call whose records it counts.
 */
#include "vukoxml/CheckXML.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ListSchema.h"
#include "support/TestPaths.h"
#include "support/UnbeginnableTexts.h"
#include "vukoutil/FileUtils.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoXmlValidator.h"

namespace {

// The umlauts are single Latin-1 bytes, unlike the UTF-8 umlauts in the messages about schema
// files. The length of 174 checked in Refusals depends on it: with three umlauts, UTF-8 would give
// 177.
const char* const EBILANZ_TEXT =
    "Schemavalidierung f\374r EBilanz wird von VukoCheckXML nicht unterst\374tzt. Die Verwendung der API-Funktion "
    "VukoBearbeiteVorgang beinhaltet f\374r EBilanz implizit Schemavalidierung.";

std::string liste(const std::string& eintraege) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Liste xmlns=\"urn:test:liste\">" + eintraege + "</Liste>";
}

// The part of a log record that differs from step to step. The parts that stay the same are
// checked in protokolle().
struct Protokoll {
    std::string text;
    int code;
    bool operator==(const Protokoll& other) const { return text == other.text && code == other.code; }
};

// GoogleTest finds this operator through the type's namespace and uses it to print readable values
// when a comparison of protocols fails.
std::ostream& operator<<(std::ostream& out, const Protokoll& p) {
    return out << "{" << p.text << ", " << p.code << "}";
}

// Gives the protocol records in the order they were logged and leaves out other levels such as
// traces. Context and number are checked on the way, so a test that calls this checks them too.
std::vector<Protokoll> protokolle() {
    std::vector<Protokoll> result;
    for (const vuko::logger::LogRecord& r : vuko::standin::logRecordsOf("vuko.xml.interface.checkxml")) {
        if (r.level == vuko::logger::Level::Protocol) {
            EXPECT_EQ(r.context, "CheckXML");
            EXPECT_EQ(r.number, 99);
            result.push_back(Protokoll{r.text, r.code});
        }
    }
    return result;
}

class CheckXMLTest : public ::testing::Test {
protected:
    // Loggers are shared by the whole process; without the reset a test would also see the records
    // of the tests before it.
    void SetUp() override { vuko::standin::resetLoggers(); }
    void TearDown() override { delete[] out; }

    // Runs CheckXML and keeps the message; out is released by the fixture with delete[].
    int check(int art, const char* xml, const char* xsd) {
        // The message of the previous call is released first. Setting the pointer to null then
        // lets the check below prove that this call handed back an array, which is required on
        // success and on refusal alike.
        delete[] out;
        out = nullptr;
        const int result = CheckXML(art, xml, xsd, &out);
        EXPECT_NE(out, nullptr);
        return result;
    }
    // Returns a copy, which stays usable after the next check() has released the array. The null
    // case needs its own text because a std::string must not be built from a null pointer.
    std::string message() const { return out == nullptr ? std::string("<null>") : std::string(out); }

    // This schema includes validator_liste_typen.xsd by a relative path, so a copy in another
    // folder needs that file beside it.
    std::string schema() const { return vuko_test::fixturePath("parsing/validator_liste.xsd"); }

    char* out = nullptr;
};

TEST_F(CheckXMLTest, AValidDocumentGivesZeroAndAnEmptyArray) {
    const std::string xml = liste("<Eintrag>1</Eintrag>");
    EXPECT_EQ(check(0, xml.c_str(), schema().c_str()), 0);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out[0], '\0');
    // The steps carry 99 and the closing "Ende" carries the return code. The document has 97
    // characters, so the cut at 120 leaves it whole here.
    const std::vector<Protokoll> erwartet = {{"XML-File: " + xml.substr(0, 120), 99},
                                             {"Schema-File: " + schema(), 99},
                                             {"Beginn", 99},
                                             {"XML-Datei wurde erfolgreich validiert...", 99},
                                             {"Ende", 0}};
    EXPECT_EQ(protokolle(), erwartet);
}

TEST_F(CheckXMLTest, SchemaErrorsGiveTheCountAndTheErrorLog) {
    const std::string xml = liste("<Eintrag>-1</Eintrag><Eintrag>x</Eintrag>");
    // The schema may be given as namespace and path separated by a blank, not just as a bare path.
    const std::string spec = "urn:test:liste " + schema();
    EXPECT_EQ(check(0, xml.c_str(), spec.c_str()), 610301200);
    VukoXmlValidator validator;
    // Runs the validator directly under the name XML-File, which CheckXML uses for a text. With
    // the same name both error logs agree letter by letter. The two errors come from -1 and x, one
    // for each entry.
    ASSERT_EQ(validator.checkXMLFromString(xml, "XML-File", spec), 2);
    EXPECT_EQ(message(), "XML-Datei wurde mit 2 Fehler(n) validiert.\n" + validator._parser.getErrorLog());
    EXPECT_NE(message().find("\nEC(1000): Fehler: XML-File in Zeile 2"), std::string::npos);
    const std::vector<Protokoll> p = protokolle();
    ASSERT_EQ(p.size(), 5u);
    // The protocol gets the headline with the count but not the error log, which goes only into
    // the message.
    EXPECT_EQ(p[3], (Protokoll{"XML-Datei wurde mit 2 Fehler(n) validiert.", 99}));
    EXPECT_EQ(p[4], (Protokoll{"Ende", 610301200}));
}

TEST_F(CheckXMLTest, AFileIsCheckedUnderItsPath) {
    const std::string pfad = vuko_test::temporaryDirectory() + "/liste.xml";
    ASSERT_TRUE(vuko::vukoutil::writeString2File(pfad, liste("<Eintrag>-1</Eintrag>")));
    EXPECT_EQ(check(1, pfad.c_str(), schema().c_str()), 610301200);
    // rfind with start 0 can match only at the beginning, so this tests a prefix. What follows the
    // place of the error is left open.
    EXPECT_EQ(
        message().rfind("XML-Datei wurde mit 1 Fehler(n) validiert.\nEC(1000): Fehler: " + pfad + " in Zeile 2", 0), 0u)
        << message();
    // The same path with new content must give a new verdict; the document is read again on the
    // second call.
    ASSERT_TRUE(vuko::vukoutil::writeString2File(pfad, liste("<Eintrag>1</Eintrag>")));
    EXPECT_EQ(check(1, pfad.c_str(), schema().c_str()), 0);
}

TEST_F(CheckXMLTest, Refusals) {
    const std::string xml = liste("<Eintrag>1</Eintrag>");
    const std::string fehlt = vuko_test::temporaryDirectory() + "/fehlt.xml";
    const std::string fehltSchema = vuko_test::temporaryDirectory() + "/fehlt.xsd";
    // xsdNull stands beside xsd because a std::string cannot express a null pointer. The xml
    // pointers refer to strings declared above, which must outlive the table.
    struct Fall {
        const char* name;
        int art;
        const char* xml;
        std::string xsd;
        bool xsdNull;
        int code;
        std::string text;
    };
    // The cases also fix the order of the checks. With both arguments null the message names the
    // schema, so that one is looked at first. The ebilanz path does not exist and is still refused
    // with its own code, so the path text decides before a file is opened.
    const Fall faelle[] = {
        {"xml null", 0, nullptr, schema(), false, 610001222, "Path2XML == NULL"},
        {"xsd null", 0, xml.c_str(), "", true, 610001222, "Path2XSD == NULL"},
        {"beide null", 0, nullptr, "", true, 610001222, "Path2XSD == NULL"},
        {"ebilanz", 0, xml.c_str(), "/nirgends/ebilanz/schema.xsd", false, 610001863, EBILANZ_TEXT},
        {"Art 2", 2, xml.c_str(), schema(), false, 610001222, "\334bergabeart ung\374ltig"},
        {"Art -1", -1, xml.c_str(), schema(), false, 610001222, "\334bergabeart ung\374ltig"},
        {"Datei fehlt", 1, fehlt.c_str(), schema(), false, 610001222,
         "Ausnahme beim Validieren: " + fehlt + " konnte nicht gelesen werden"},
        {"Schema fehlt", 0, xml.c_str(), fehltSchema, false, 610001222,
         "Ausnahme beim Validieren: Schema '" + fehltSchema + "' konnte nicht geladen werden.\nEC(1000): Fehler: " +
             fehltSchema + ": 'Schemadokument '" + fehltSchema + "' konnte nicht ge\303\266ffnet werden'"},
        {"file: ohne Pfad", 0, xml.c_str(), "urn:test:liste file:", false, 610001222,
         "Ausnahme beim Validieren: URL als Schemapfad: urn:test:liste file:"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Without this, the last record could belong to the case before.
        vuko::standin::clearLogRecords();
        EXPECT_EQ(check(fall.art, fall.xml, fall.xsdNull ? nullptr : fall.xsd.c_str()), fall.code);
        EXPECT_EQ(message(), fall.text);
        const std::vector<Protokoll> p = protokolle();
        ASSERT_FALSE(p.empty());
        // A refusal ends the protocol with its own text and the code 99, not with the return code
        // and not with "Ende".
        EXPECT_EQ(p.back(), (Protokoll{fall.text, 99}));
        EXPECT_NE(p.back().text, "Ende");
    }
    EXPECT_EQ(std::strlen(EBILANZ_TEXT), 174u);
}

TEST_F(CheckXMLTest, NullArgumentsAndEbilanzStopBeforeTheProtocolOfTheRun) {
    const std::string xml = liste("");
    // Here ebilanz is part of the file name, in Refusals it is a folder; either place is enough.
    // The single record shows that the run stopped before "XML-File:" and "Beginn" were written.
    EXPECT_EQ(check(0, xml.c_str(), "/x/ebilanz.xsd"), 610001863);
    EXPECT_EQ(protokolle(), (std::vector<Protokoll>{{EBILANZ_TEXT, 99}}));
    vuko::standin::clearLogRecords();
    EXPECT_EQ(check(0, nullptr, "/x.xsd"), 610001222);
    EXPECT_EQ(protokolle(), (std::vector<Protokoll>{{"Path2XML == NULL", 99}}));
}

// The mode is looked at later than null pointers and ebilanz: the run has already logged its input
// and "Beginn" when it is refused, and no "Ende" follows.
TEST_F(CheckXMLTest, AnInvalidModeComesAfterTheRunProtocol) {
    const std::string xml = liste("");
    EXPECT_EQ(check(2, xml.c_str(), schema().c_str()), 610001222);
    const std::vector<Protokoll> erwartet = {{"XML-File: " + xml.substr(0, 120), 99},
                                             {"Schema-File: " + schema(), 99},
                                             {"Beginn", 99},
                                             {"\334bergabeart ung\374ltig", 99}};
    EXPECT_EQ(protokolle(), erwartet);
}

TEST_F(CheckXMLTest, EBilanzInCapitalsIsValidatedNormally) {
    const std::string verzeichnis = vuko_test::temporaryDirectory();
    // The search for ebilanz heeds case, so this name gets through. The folder's path must not
    // contain the word in lower case, or the call would be refused.
    const std::string kopie = verzeichnis + "/EBilanz_liste.xsd";
    ASSERT_TRUE(vuko::vukoutil::writeString2File(kopie, vuko_test::readFixture("parsing/validator_liste.xsd")));
    // The copied schema includes this file relative to its own folder and could not be built
    // without it.
    ASSERT_TRUE(vuko::vukoutil::writeString2File(verzeichnis + "/validator_liste_typen.xsd",
                                                 vuko_test::readFixture("parsing/validator_liste_typen.xsd")));
    const std::string xml = liste("<Eintrag>2</Eintrag>");
    EXPECT_EQ(check(0, xml.c_str(), kopie.c_str()), 0) << message();
}

TEST_F(CheckXMLTest, OnlyTheFirst120CharactersOfTheXmlAreProtocolled) {
    std::string eintraege;
    for (int i = 0; i < 20; ++i) {
        eintraege += "<Eintrag>" + std::to_string(i) + "</Eintrag>";
    }
    const std::string xml = liste(eintraege);
    // Ten entries of 20 and ten of 21 characters plus 77 around them make 487, so the cut really
    // takes place. The check keeps the test from passing on a text that is too short.
    ASSERT_GT(xml.size(), 120u);
    EXPECT_EQ(check(0, xml.c_str(), schema().c_str()), 0);
    const std::vector<Protokoll> p = protokolle();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0].text, "XML-File: " + xml.substr(0, 120));
}

TEST_F(CheckXMLTest, SchemaLocationHintsAreNotFollowed) {
    const std::string frei = vuko_test::fixturePath("parsing/validator_ohne_namensraum.xsd");
    // The document names a schema of its own for the element Frei. The verdict must come from the
    // schema given to CheckXML, which does not accept this root.
    const std::string xml =
        "<Frei xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"" + frei +
        "\"/>";
    EXPECT_EQ(check(0, xml.c_str(), schema().c_str()), 610301200);
}

TEST_F(CheckXMLTest, AnAbortedValidationIsNeverSuccess) {
    const std::string geheim = vuko_test::fixturePath("parsing/validator_geheim.txt");
    // The entity e points to a local file. The run must end as an error, and the content of that
    // file must not reach the message.
    const std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE Liste [<!ENTITY e SYSTEM \"" + geheim +
                            "\">]>\n<Liste xmlns=\"urn:test:liste\"><Eintrag>&e;</Eintrag></Liste>";
    EXPECT_EQ(check(0, xml.c_str(), schema().c_str()), 610301200);
    // The search heeds case: the path holds the word in small letters, so a message that merely
    // names the path would not trip it.
    EXPECT_EQ(message().find("GEHEIM"), std::string::npos);
}

TEST_F(CheckXMLTest, ABrokenSchemaFileIsAFailureNotSuccess) {
    const std::string kaputt = vuko_test::temporaryDirectory() + "/kaputt.xsd";
    // The text breaks off inside a tag after 63 characters, so the message below places the error
    // in column 64. As the file is not well-formed XML, no grammar comes out of it and the call is
    // a failure to load, not a list of schema errors.
    ASSERT_TRUE(
        vuko::vukoutil::writeString2File(kaputt, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:elem"));
    const std::string xml = liste("<Eintrag>1</Eintrag>");
    EXPECT_EQ(check(0, xml.c_str(), kaputt.c_str()), 610001222);
    // With the reason and its place.
    EXPECT_EQ(message(), "Ausnahme beim Validieren: Schema '" + kaputt +
                             "' konnte nicht geladen werden.\nEC(1000): "
                             "Fataler Fehler: " +
                             kaputt +
                             " in Zeile 1 in Spalte 64: 'unexpected end of input'\nEC(1000): "
                             "Fataler Fehler: " +
                             kaputt + ": 'fatal error during schema scan'");
}

// A parse that the reader breaks off with an exception (bytes its decoder refuses) leaves the
// kept validator usable: the next valid document gives 0, as text and as a file.
TEST_F(CheckXMLTest, AParseBrokenOffLeavesTheKeptValidatorWhole) {
    const std::string ordner = vuko_test::temporaryDirectory();
    const std::string gut = liste("<Eintrag>1</Eintrag>");
    // Byte FF never occurs in UTF-8. C3 opens a two-byte character, but a tag follows. The third
    // text claims UTF-16 while being written in single bytes. In the fourth the length 25 is 20
    // for the entry, 1 for the NUL and 4 for the last element; without it the literal would end at
    // the NUL.
    const std::string kaputt[] = {
        liste("<Eintrag>1\377</Eintrag>"),
        liste("<Eintrag>1\303</Eintrag>"),
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Liste xmlns=\"urn:test:liste\"/>",
        liste(std::string("<Eintrag>1</Eintrag>\0<x/>", 25)),
    };
    for (int art : {0, 1}) {
        for (const std::string& xml : kaputt) {
            SCOPED_TRACE(std::to_string(art) + ": " + xml);
            const std::string datei = ordner + "/kaputt.xml";
            const std::string gutDatei = ordner + "/gut.xml";
            ASSERT_TRUE(vuko::vukoutil::writeString2File(datei, xml));
            ASSERT_TRUE(vuko::vukoutil::writeString2File(gutDatei, gut));
            // In mode 0 the text with the NUL arrives cut off before the closing tag of the root,
            // so it is refused for that reason instead. The test therefore asks for some error and
            // not for a certain code.
            EXPECT_NE(check(art, art == 0 ? xml.c_str() : datei.c_str(), schema().c_str()), 0);
            // Must come directly after the broken call, with the same schema, so that it meets
            // whatever state that call left behind.
            EXPECT_EQ(check(art, art == 0 ? gut.c_str() : gutDatei.c_str(), schema().c_str()), 0) << message();
        }
    }
}

// The resolver's requests since the last clear: one per schema file read.
std::size_t schemaAnfragen() {
    std::size_t n = 0;
    for (const vuko::logger::LogRecord& r : vuko::standin::logRecordsOf("vuko.xml.readers")) {
        // The prefix is 30 characters long, including the blank at its end. Shorter records
        // compare as unequal and are not counted.
        n += r.text.compare(0, 30, "XML-Validierer: EER PublicId: ") == 0 ? 1 : 0;
    }
    return n;
}

TEST_F(CheckXMLTest, TheGrammarOfASchemaIsKeptAcrossCalls) {
    // Works on a copy of its own: the files are changed and deleted below, and no earlier call can
    // have kept a grammar for these paths.
    const vuko_test::ListSchemaCopy dateien = vuko_test::listSchemaCopy(vuko_test::temporaryDirectory());
    const std::string& haupt = dateien.main;
    const std::string& typen = dateien.types;
    const std::string& typText = dateien.typesText;
    // A failed assertion inside the helper only leaves the helper. The macro around it ends this
    // test as well, since nothing below makes sense without the files.
    ASSERT_NO_FATAL_FAILURE(vuko_test::writeListSchema(dateien, typText));
    const std::string gut = liste("<Eintrag>1</Eintrag>");
    const std::string schlecht = liste("<Eintrag>-1</Eintrag>");
    vuko::standin::clearLogRecords();
    EXPECT_EQ(check(0, gut.c_str(), haupt.c_str()), 0);
    // One request for the main schema and one for the types file it includes.
    EXPECT_EQ(schemaAnfragen(), 2u);
    for (int i = 0; i < 3; ++i) {
        vuko::standin::clearLogRecords();
        EXPECT_EQ(check(0, gut.c_str(), haupt.c_str()), 0);
        EXPECT_EQ(check(0, schlecht.c_str(), haupt.c_str()), 610301200);
        EXPECT_EQ(
            message().rfind("XML-Datei wurde mit 1 Fehler(n) validiert.\nEC(1000): Fehler: XML-File in Zeile 2", 0), 0u)
            << message();
        // Counts over both calls since the clear. An invalid document must not cause a reload
        // either.
        EXPECT_EQ(schemaAnfragen(), 0u);
        // Another schema between the calls does not push this one out.
        EXPECT_EQ(check(0, gut.c_str(), schema().c_str()), 0);
    }
    // A changed file is read again.
    ASSERT_TRUE(vuko::vukoutil::writeString2File(typen, vuko_test::stricterListTypes(typText)));
    // The types file now refuses the value 1 that passed before. Both files are asked for again
    // although just one changed, because the grammar is rebuilt as a whole.
    vuko::standin::clearLogRecords();
    EXPECT_EQ(check(0, gut.c_str(), haupt.c_str()), 610301200);
    EXPECT_EQ(schemaAnfragen(), 2u);
    // A schema that cannot be loaded is not kept, and does not harm the next call.
    ASSERT_EQ(std::remove(haupt.c_str()), 0);
    EXPECT_EQ(check(0, gut.c_str(), haupt.c_str()), 610001222);
    ASSERT_NO_FATAL_FAILURE(vuko_test::writeListSchema(dateien, typText));
    // The files are back with their first content. The refused load in between must leave nothing
    // that would spoil this one.
    EXPECT_EQ(check(0, gut.c_str(), haupt.c_str()), 0) << message();
}

// The types text with a lower bound of 5 instead of 0: the same size, other content.
std::string gleichGrossStrenger(std::string typesText) {
    // Search text and replacement both have 9 characters, which keeps the size. The text must
    // contain the lower bound 0, since replace throws when find has no hit. The entry 1 passes
    // with bound 0 and fails with bound 5.
    typesText.replace(typesText.find("value=\"0\""), 9, "value=\"5\"");
    return typesText;
}

// A kept grammar is used again only while every file its load asked for is as it was then,
// byte for byte, and only for the same schema text in the same working directory.
TEST_F(CheckXMLTest, AKeptGrammarFollowsTheFilesItWasBuiltFrom) {
    char buffer[4096];
    // Remembered because the last case changes the working directory, which belongs to the whole
    // process and not to the test.
    const std::string arbeitsverzeichnis = getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
    struct Fall {
        const char* name;
        // Writes the files and answers the schema text to give.
        std::function<std::string(const std::string& ordner)> vorbereiten;
        // What changes between the two calls.
        std::function<void(const std::string& ordner)> aendern;
        // The return codes expected before and after the change, for the same document and the
        // same schema text.
        int erst;
        int dann;
    };
    // Names the files for a folder and supplies the types text, while the cases do the writing.
    // The first case depends on that: its types file must not exist yet.
    const auto kopie = [](const std::string& ordner) { return vuko_test::listSchemaCopy(ordner); };
    // A case that starts with an absent file expects 610301200 and not a failure to load, since
    // the main schema itself can be read. Going from there to 0 shows that the absence of a file
    // is remembered as well, not just the content of files that were found.
    const Fall faelle[] = {
        {"an included file that was missing is created",
         [&](const std::string& ordner) {
             // EXPECT and not ASSERT: an ASSERT contains a plain return, which does not compile in
             // a function that returns a value.
             EXPECT_TRUE(vuko::vukoutil::writeString2File(kopie(ordner).main,
                                                          vuko_test::readFixture("parsing/validator_liste.xsd")));
             return kopie(ordner).main;
         },
         [&](const std::string& ordner) {
             EXPECT_TRUE(vuko::vukoutil::writeString2File(kopie(ordner).types, kopie(ordner).typesText));
         },
         610301200, 0},
        {"an included file gets other content of the same size and its old modification time",
         [&](const std::string& ordner) {
             vuko_test::writeListSchema(kopie(ordner), kopie(ordner).typesText);
             return kopie(ordner).main;
         },
         [&](const std::string& ordner) {
             struct stat vorher;
             ASSERT_EQ(stat(kopie(ordner).types.c_str(), &vorher), 0);
             const std::string strenger = gleichGrossStrenger(kopie(ordner).typesText);
             ASSERT_EQ(strenger.size(), kopie(ordner).typesText.size());
             ASSERT_TRUE(vuko::vukoutil::writeString2File(kopie(ordner).types, strenger));
             // Puts the old times back after the write. Size and modification time are then both
             // unchanged, and only a comparison of the content can notice the new bound.
             const timespec zeiten[2] = {vorher.st_atim, vorher.st_mtim};
             ASSERT_EQ(utimensat(AT_FDCWD, kopie(ordner).types.c_str(), zeiten, 0), 0);
             struct stat nachher;
             ASSERT_EQ(stat(kopie(ordner).types.c_str(), &nachher), 0);
             // These checks guard the case itself. If the file system had rounded the time, the
             // change could be noticed by the time alone and the test would not show that the
             // content counts.
             ASSERT_EQ(nachher.st_size, vorher.st_size);
             ASSERT_EQ(nachher.st_mtim.tv_sec, vorher.st_mtim.tv_sec);
             ASSERT_EQ(nachher.st_mtim.tv_nsec, vorher.st_mtim.tv_nsec);
         },
         0, 610301200},
        {"a file two includes down that was missing is created",
         [&](const std::string& ordner) {
             std::string haupt = vuko_test::readFixture("parsing/validator_liste.xsd");
             // The 27 characters are the length of the include path being replaced. The chain now
             // runs from the main schema over mitte.xsd to the types file.
             haupt.replace(haupt.find("./validator_liste_typen.xsd"), 27, "mitte.xsd");
             EXPECT_TRUE(vuko::vukoutil::writeString2File(kopie(ordner).main, haupt));
             // The middle file exists from the start, so the absent file is one that an included
             // schema asks for, not the main schema.
             EXPECT_TRUE(vuko::vukoutil::writeString2File(
                 ordner + "/mitte.xsd",
                 "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:test:liste\">"
                 "<xs:include schemaLocation=\"validator_liste_typen.xsd\"/></xs:schema>"));
             return kopie(ordner).main;
         },
         [&](const std::string& ordner) {
             EXPECT_TRUE(vuko::vukoutil::writeString2File(kopie(ordner).types, kopie(ordner).typesText));
         },
         610301200, 0},
        {"a file imported by namespace and location that was missing is created",
         [&](const std::string& ordner) {
             // The outer schema declares nothing itself and only imports the list schema. Until
             // liste.xsd exists, the root element of the document is unknown.
             EXPECT_TRUE(vuko::vukoutil::writeString2File(
                 ordner + "/huelle.xsd",
                 "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:test:huelle\">"
                 "<xs:import namespace=\"urn:test:liste\" schemaLocation=\"liste.xsd\"/></xs:schema>"));
             return ordner + "/huelle.xsd";
         },
         [&](const std::string& ordner) {
             ASSERT_NO_FATAL_FAILURE(vuko_test::writeListSchema(kopie(ordner), kopie(ordner).typesText));
         },
         610301200, 0},
        {"an included file is deleted after a good load",
         [&](const std::string& ordner) {
             // The load succeeds first. After the deletion the kept grammar could still accept the
             // document, but the answer must be the one a fresh load would give.
             vuko_test::writeListSchema(kopie(ordner), kopie(ordner).typesText);
             return kopie(ordner).main;
         },
         [&](const std::string& ordner) { ASSERT_EQ(unlink(kopie(ordner).types.c_str()), 0); }, 0, 610301200},
        {"the same relative schema text in another working directory",
         [&](const std::string& ordner) {
             EXPECT_EQ(mkdir((ordner + "/a").c_str(), 0700), 0);
             EXPECT_EQ(mkdir((ordner + "/b").c_str(), 0700), 0);
             // Both folders hold the same file names, with bound 0 in a and bound 5 in b. The
             // schema text "liste.xsd" stays the same, so only the working directory tells the two
             // apart.
             vuko_test::writeListSchema(kopie(ordner + "/a"), kopie(ordner).typesText);
             vuko_test::writeListSchema(kopie(ordner + "/b"), gleichGrossStrenger(kopie(ordner).typesText));
             EXPECT_EQ(chdir((ordner + "/a").c_str()), 0);
             return std::string("liste.xsd");
         },
         [&](const std::string& ordner) { ASSERT_EQ(chdir((ordner + "/b").c_str()), 0); }, 0, 610301200},
    };
    const std::string xml = liste("<Eintrag>1</Eintrag>");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Taken anew for each case, since the cases reuse file names and some need a file to be
        // absent at first.
        const std::string ordner = vuko_test::temporaryDirectory();
        const std::string xsd = f.vorbereiten(ordner);
        // The three calls give the same schema text. The last one shows that the new verdict is
        // itself kept and not replaced by the earlier grammar.
        EXPECT_EQ(check(0, xml.c_str(), xsd.c_str()), f.erst) << message();
        f.aendern(ordner);
        EXPECT_EQ(check(0, xml.c_str(), xsd.c_str()), f.dann) << message();
        // And it stays so.
        EXPECT_EQ(check(0, xml.c_str(), xsd.c_str()), f.dann) << message();
        // Relative schema texts depend on this directory, so it is restored after each case,
        // including those that never left it.
        ASSERT_EQ(chdir(arbeitsverzeichnis.c_str()), 0);
    }
}

// Every schema and parse message carries its reason, and its place where it has one.
TEST_F(CheckXMLTest, MessagesCarryTheirReasonAndPlace) {
    const std::string ordner = vuko_test::fixturePath("parsing/meldungen/");
    const std::string fehlt = vuko_test::temporaryDirectory() + "/fehlt.xsd";
    struct Fall {
        const char* name;
        std::string xml;
        std::string xsd;
        int code;
        std::string text;
    };
    const Fall faelle[] = {
        {"a schema that is not well-formed", "<r xmlns=\"urn:test:meldungen\">x</r>", ordner + "nicht-wohlgeformt.xsd",
         610001222,
         "Ausnahme beim Validieren: Schema '" + ordner +
             "nicht-wohlgeformt.xsd' konnte nicht geladen werden.\n"
             "EC(1000): Fataler Fehler: " +
             ordner +
             "nicht-wohlgeformt.xsd in Zeile 4 in Spalte 3: 'expected end of tag "
             "'xs:element''\nEC(1000): Fataler Fehler: " +
             ordner + "nicht-wohlgeformt.xsd: 'fatal error during schema scan'"},
        {"a schema that breaks unique particle attribution", "<r xmlns=\"urn:test:meldungen\"><a>x</a><b>y</b></r>",
         ordner + "upa.xsd", 610301200,
         "XML-Datei wurde mit 1 Fehler(n) validiert.\nEC(1000): Fehler: " + ordner +
             "upa.xsd: 'complex type '__AnonC0' "
             "violates the unique particle attribution rule in its components 'a' and 'a''\n"},
        // A missing file's path is cut at a blank, so it stands in the temporary folder, not in the
        // checkout, whose path may hold one.
        {"a schema file that is not there", "<r xmlns=\"urn:test:meldungen\">x</r>", fehlt, 610001222,
         "Ausnahme beim Validieren: Schema '" + fehlt + "' konnte nicht geladen werden.\nEC(1000): Fehler: " + fehlt +
             ": 'Schemadokument '" + fehlt + "' konnte nicht ge\303\266ffnet werden'"},
        {"text after a comment after the root",
         "<?xml version=\"1.0\"?>\n<r xmlns=\"urn:test:meldungen\">x</r>\n<!-- -->y", ordner + "einfach.xsd", 610301200,
         "XML-Datei wurde mit 1 Fehler(n) validiert.\nEC(1000): Fataler Fehler: XML-File in Zeile 3 in Spalte 9: "
         "'comment or processing instruction expected'\n"},
        {"a first line that cannot be decoded", "<?xml version=\"1.0\" encoding=\"UTF-8\"?\303><r/>",
         ordner + "einfach.xsd", 610301200,
         "XML-Datei wurde mit 1 Fehler(n) validiert.\nEC(1000): Fataler Fehler: XML-File: 'unable to decode first line "
         "in entity 'XML-File''\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(check(0, f.xml.c_str(), f.xsd.c_str()), f.code) << message();
        EXPECT_EQ(message(), f.text);
        // An unknown place must be left out and not be given as zeros.
        EXPECT_EQ(message().find("Zeile 0 in Spalte 0"), std::string::npos) << message();
    }
}

TEST_F(CheckXMLTest, ASchemaThatDoesNotCompileGivesItsErrorsOnEveryCall) {
    const std::string kaputt = vuko_test::fixturePath("parsing/vergleich/falsche-facette.xsd");
    const std::string xml = "<Text xmlns=\"urn:test:vergleich\">x</Text>";
    // Unlike a schema that is not well-formed, this one can be read but has a wrong facet, hence
    // the code for schema errors. The second round matters because keeping the grammar could skip
    // the load that reports the errors; they must be given again.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(check(0, xml.c_str(), kaputt.c_str()), 610301200);
        EXPECT_EQ(message().rfind("XML-Datei wurde mit ", 0), 0u) << message();
        EXPECT_NE(message().find("\nEC(1000): Fehler: " + kaputt + " in Zeile 7"), std::string::npos) << message();
    }
}

TEST_F(CheckXMLTest, TextsTheReaderCannotBeginAreErrorsNotExceptions) {
    const std::string pfad = vuko_test::temporaryDirectory() + "/unlesbar.xml";
    const std::vector<std::string> texte = vuko_test::textsTheReaderCannotBegin("<Liste xmlns=\"urn:test:liste\"/>");
    for (const std::string& t : texte) {
        SCOPED_TRACE(::testing::PrintToString(t));
        // A text with a NUL would reach CheckXML cut short in mode 0, so such texts are tried only
        // as files.
        if (t.find('\0') == std::string::npos) {
            EXPECT_EQ(check(0, t.c_str(), schema().c_str()), 610301200);
            EXPECT_EQ(message().rfind("XML-Datei wurde mit 1 Fehler(n) validiert.\nEC(1000): Fataler Fehler: ", 0), 0u)
                << message();
            // The quotes belong to the reason, which names the entity that could not be read. For
            // a file the path takes this place, as checked further down.
            EXPECT_NE(message().find("'XML-File'"), std::string::npos) << message();
        }
        // The temporary stream is destroyed at the end of the statement, so the file is written
        // and closed before the next line reads it. Binary mode and the explicit size keep NULs
        // and odd bytes.
        std::ofstream(pfad.c_str(), std::ios::binary).write(t.data(), static_cast<std::streamsize>(t.size()));
        EXPECT_EQ(check(1, pfad.c_str(), schema().c_str()), 610301200);
        EXPECT_NE(message().find("EC(1000): Fataler Fehler: "), std::string::npos) << message();
        EXPECT_NE(message().find(pfad), std::string::npos) << message();
        // The next call is unharmed.
        const std::string gut = liste("<Eintrag>1</Eintrag>");
        // A reader that could not even begin must not spoil the validator that is kept for this
        // schema.
        EXPECT_EQ(check(0, gut.c_str(), schema().c_str()), 0) << message();
    }
}

TEST_F(CheckXMLTest, EntryAndExitTracesOnlyOnTheFullRun) {
    // Traces are written only with debug output switched on.
    vuko::standin::setDebugEnabled(*vuko::logger::Logger::getInstance("vuko.xml.interface.checkxml"), true);
    const std::string xml = liste("<Eintrag>1</Eintrag>");
    struct Fall {
        int art;
        std::vector<std::string> traces;
    };
    // Mode 2 is refused in the middle of the run, after the entry trace, and leaves without the
    // closing one.
    const Fall faelle[] = {{0, {"enter CheckXML", "leave CheckXML"}}, {2, {"enter CheckXML"}}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.art);
        vuko::standin::clearLogRecords();
        check(fall.art, xml.c_str(), schema().c_str());
        std::vector<std::string> traces;
        for (const vuko::logger::LogRecord& r : vuko::standin::logRecordsOf("vuko.xml.interface.checkxml")) {
            if (r.level == vuko::logger::Level::Trace) {
                traces.push_back(r.text);
            }
        }
        EXPECT_EQ(traces, fall.traces);
    }
}

TEST_F(CheckXMLTest, VersionGetters) {
    char produkt[32];
    // Filling the buffer first makes visible how far the getter writes.
    std::memset(produkt, 'x', sizeof produkt);
    EXPECT_EQ(getVukoSharedLibProductversion(produkt), produkt);
    EXPECT_EQ(std::string(produkt), "17, 4, 6, 64001");
    // The version text has 15 characters and its terminator stands at index 15. Index 16 must be
    // untouched, so a buffer of 16 bytes is enough for the caller.
    EXPECT_EQ(produkt[16], 'x');
    char datei[32];
    std::memset(datei, 'x', sizeof datei);
    EXPECT_EQ(getVukoSharedLibFileversion(datei), datei);
    EXPECT_EQ(std::string(datei), "2013, 3, 15, 0");
    // Here the text has 14 characters with the terminator at index 14, so index 15 is the first
    // byte that must keep its filling.
    EXPECT_EQ(datei[15], 'x');
}

}  // namespace
