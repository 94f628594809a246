#include "parsing/SchemaLimits.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/Child.h"
#include "support/Sanitizer.h"
#include "support/TestPaths.h"
#include "vukoutil/FileUtils.h"
#include "vukoxml/CheckXML.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXmlValidator.h"

namespace {

// What a call in a child process gave: whether the child ended normally, the code and the
// text it reported.
struct ChildResult {
    bool ended = false;
    std::string how;
    int code = -1;
    std::string text;
};

// Runs call in a child process, so that a crash or a hang of the platform fails the test
// instead of ending the suite. The child has four minutes (and, in the plain build, 2 GiB).
ChildResult supervised(const std::function<int(std::string&)>& call) {
    const vuko_test::ChildResult child = vuko_test::inChild([&call] {
        ::alarm(240);
#if !VUKO_TEST_ASAN
        // A schema that exhausts memory fails this child, not the machine (the sanitizer's
        // shadow memory does not fit under such a bound, so only the plain build sets it).
        const rlimit memory{2UL << 30, 2UL << 30};
        ::setrlimit(RLIMIT_AS, &memory);
#endif
        std::string text;
        const int code = call(text);
        return std::to_string(code) + "\n" + text;
    });
    ChildResult result;
    result.how = child.how;
    const std::string::size_type newline = child.report.find('\n');
    if (!child.ended || newline == std::string::npos) {
        result.how = child.ended ? "no answer" : child.how;
        return result;
    }
    result.ended = true;
    result.code = std::stoi(child.report.substr(0, newline));
    result.text = child.report.substr(newline + 1);
    return result;
}

int checkXml(const std::string& xml, const std::string& schema, std::string& text) {
    char* out = nullptr;
    const int code = CheckXML(0, xml.c_str(), schema.c_str(), &out);
    text = out != nullptr ? out : "";
    delete[] out;
    return code;
}

std::string grenze(const std::string& name) { return vuko_test::fixturePath("parsing/grenzen/" + name); }

std::string dokument(const std::string& inhalt) { return "<r xmlns=\"urn:test:grenzen\">" + inhalt + "</r>"; }

std::string abgelehnt(const std::string& schema, int zeile, int spalte, const std::string& grund) {
    return "Ausnahme beim Validieren: Schema '" + schema + "' wird nicht uebersetzt: in Zeile " +
           std::to_string(zeile) + ", Spalte " + std::to_string(spalte) + " " + grund + ".";
}

const std::string JENSEITS = " liegt jenseits der Grenze von 10000 Knoten je Inhaltsmodell";
const std::string VERSCHACHTELT = "wiederholt eine Gruppe, die selbst eine unbeschraenkte Wiederholung enthaelt";
const std::string MEHRDEUTIG = "wiederholt eine Gruppe, deren eine Alternative mit einer anderen beginnt";

// Schemas that the platform cannot compile or match without exhausting memory or its stack,
// or without running for minutes: each gives a code with its reason, in a child process.
TEST(SchemaLimitsTest, SchemasThePlatformCannotSurviveAreRefusedWithTheirReason) {
    struct Fall {
        const char* schema;
        std::string xml;
        int code;
        std::string text;
    };
    const Fall faelle[] = {
        {"vorkommen-element.xsd", dokument("<a/>"), 610001222,
         abgelehnt(grenze("vorkommen-element.xsd"), 6, 70, "maxOccurs=\"100000000\"" + JENSEITS)},
        // The limits hold whatever the schema's encoding.
        {"vorkommen-utf16.xsd", dokument("<a/>"), 610001222,
         abgelehnt(grenze("vorkommen-utf16.xsd"), 6, 70, "maxOccurs=\"100000000\"" + JENSEITS)},
        {"vorkommen-gruppe.xsd", dokument("<a/>"), 610001222,
         abgelehnt(grenze("vorkommen-gruppe.xsd"), 12, 64, "maxOccurs=\"999999999\"" + JENSEITS)},
        {"vorkommen-auswahl.xsd", dokument("<a/>"), 610001222,
         abgelehnt(grenze("vorkommen-auswahl.xsd"), 5, 55, "maxOccurs=\"4294967296\"" + JENSEITS)},
        {"vorkommen-minimum.xsd", dokument("<a/>"), 610001222,
         abgelehnt(grenze("vorkommen-minimum.xsd"), 6, 91, "minOccurs=\"50000000\"" + JENSEITS)},
        {"vorkommen-beliebig.xsd", dokument("<a/>"), 610001222,
         abgelehnt(grenze("vorkommen-beliebig.xsd"), 6, 105, "maxOccurs=\"18446744073709551617\"" + JENSEITS)},
        {"vorkommen-produkt.xsd", dokument("<a/>"), 610001222,
         abgelehnt(grenze("vorkommen-produkt.xsd"), 6, 53,
                   "die Vorkommen der geschachtelten Partikel ergeben mehr als 10000 Knoten je Inhaltsmodell")},
        // A group reference multiplies the group's content by its bounds, also inside an extension.
        {"vorkommen-gruppenverweis.xsd", dokument("<a/>"), 610001222,
         abgelehnt(grenze("vorkommen-gruppenverweis.xsd"), 11, 63,
                   "die Vorkommen der geschachtelten Partikel ergeben mehr als 10000 Knoten je Inhaltsmodell")},
        {"vorkommen-erweiterung.xsd", dokument("<a/>"), 610001222,
         abgelehnt(grenze("vorkommen-erweiterung.xsd"), 17, 34,
                   "die Vorkommen der geschachtelten Partikel ergeben mehr als 10000 Knoten je Inhaltsmodell")},
        // The group may stand in another file of the load, read after the reference.
        {"vorkommen-gruppe-eingebunden.xsd", dokument("<a/>"), 610001222,
         abgelehnt(grenze("vorkommen-gruppe-eingebunden.xsd"), 7, 63,
                   "die Vorkommen der geschachtelten Partikel ergeben mehr als 10000 Knoten je Inhaltsmodell")},
        {"vorkommen-upa.xsd", dokument("<a/>"), 610001222,
         abgelehnt(grenze("vorkommen-upa.xsd"), 6, 82, "maxOccurs=\"2000000\"" + JENSEITS)},
        {"sequenzen-100000.xsd", dokument("<a/>"), 610001222,
         abgelehnt(grenze("sequenzen-100000.xsd"), 2, 6244,
                   "die Schachtelung der Schemaelemente ist tiefer als die Grenze von 512 Ebenen")},
        // Nesting through elements and their types counts as nesting of sequences does.
        {"typen-verschachtelt.xsd", dokument("<a/>"), 610001222,
         abgelehnt(grenze("typen-verschachtelt.xsd"), 3, 8538,
                   "die Schachtelung der Schemaelemente ist tiefer als die Grenze von 512 Ebenen")},
        // One above the bound that innerhalb.xsd keeps.
        {"vorkommen-knapp.xsd", dokument("<a/>"), 610001222,
         abgelehnt(grenze("vorkommen-knapp.xsd"), 6, 62, "maxOccurs=\"10001\"" + JENSEITS)},
        {"muster-verschachtelt.xsd", dokument("a"), 610001222,
         abgelehnt(grenze("muster-verschachtelt.xsd"), 6, 37, "das Muster '(a*)*c' " + VERSCHACHTELT)},
        {"muster-alternativen.xsd", dokument(std::string(40, 'a')), 610001222,
         abgelehnt(grenze("muster-alternativen.xsd"), 6, 39, "das Muster '(a|aa)*c' " + MEHRDEUTIG)},
        // Within the limits: bounds up to the limit and patterns without nested repetition.
        {"innerhalb.xsd", dokument("<a>x y</a><a>.1.22ab</a>"), 0, ""},
        {"innerhalb.xsd", dokument("<a> x</a>"), 610301200, "XML-Datei wurde mit 1 Fehler(n) validiert."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.schema);
        const std::string schema = grenze(f.schema);
        const std::string xml = f.xml;
        const ChildResult r = supervised([&](std::string& text) { return checkXml(xml, schema, text); });
        ASSERT_TRUE(r.ended) << r.how;
        EXPECT_EQ(r.code, f.code) << r.text;
        if (f.code == 610301200) {
            EXPECT_EQ(r.text.rfind(f.text, 0), 0u) << r.text;
        } else {
            EXPECT_EQ(r.text, f.text);
        }
    }
}

// A file that an included schema names is scanned too; after the refusal the validator
// still holds the grammars loaded before, whole.
TEST(SchemaLimitsTest, IncludedFilesAreScannedAndTheValidatorStaysWhole) {
    const ChildResult r = supervised([](std::string& text) {
        const std::string ordner = vuko_test::temporaryDirectory();
        const std::string haupt = ordner + "/haupt.xsd";
        vuko::vukoutil::writeString2File(
            haupt, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:test:grenzen\">"
                   "<xs:include schemaLocation=\"" +
                       grenze("vorkommen-element.xsd") + "\"/></xs:schema>");
        VukoXmlValidator validator;
        const std::string liste = vuko_test::fixturePath("parsing/validator_liste.xsd");
        const std::string gut = "<?xml version=\"1.0\"?>\n<Liste xmlns=\"urn:test:liste\"><Eintrag>1</Eintrag></Liste>";
        int vorher = validator.checkXMLFromString(gut, "XML-File", "urn:test:liste " + liste);
        try {
            validator.setNamespaceSchema("urn:test:grenzen " + haupt);
            text = "no refusal";
            return -1;
        } catch (const VukoException& e) {
            text = e.toString();
            if (e.getCode() != 610301001) {
                return -2;
            }
        }
        return vorher * 10 + validator.checkXMLFromString(gut, "XML-File");
    });
    ASSERT_TRUE(r.ended) << r.how;
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.text, abgelehnt(grenze("vorkommen-element.xsd"), 6, 70, "maxOccurs=\"100000000\"" + JENSEITS)
                          .substr(std::strlen("Ausnahme beim Validieren: ")));
}

TEST(SchemaLimitsTest, PatternRule) {
    struct Fall {
        const char* pattern;
        std::string grund;
    };
    const Fall faelle[] = {
        {"(a*)*c", VERSCHACHTELT},
        {"(a+)+", VERSCHACHTELT},
        {"(x(a{2,})?)*", VERSCHACHTELT},
        {"([0-9]+\\.)+", VERSCHACHTELT},
        {"(a|aa)*c", MEHRDEUTIG},
        {"(ab|ab)+", MEHRDEUTIG},
        {"(a|aa){3,}", MEHRDEUTIG},
        {"(a|a)*", MEHRDEUTIG},
        {"((a)*)*", VERSCHACHTELT},
        {"(a{1,}){2,}", VERSCHACHTELT},
        {"(\\d*)*", VERSCHACHTELT},
        {"[a*]*", ""},
        {"\\(a*\\)*", ""},
        {"(a*){0,3}", ""},
        {"(a*)?", ""},
        {"([^\\s](.*[^\\s])?)?", ""},
        {"(ab|ac)*", ""},
        {"([0-9]|[A-Z])*", ""},
        {"(\\(a\\)*)", ""},
        {"[(a*)*]*", ""},
        {"\\p{L}+(\\d{2})*", ""},
        {"(AT|BE)[0-9A-Z+*]{2,12}", ""},
        {"a{2}*", ""},
        {"", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pattern);
        EXPECT_EQ(vuko::xml::patternViolation(f.pattern), f.grund);
    }
}

}  // namespace
