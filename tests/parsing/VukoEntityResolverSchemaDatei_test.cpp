/*
 * Checks where schema references are looked up: on disk while a schema load runs, in the embedded
 * registry by key, or nowhere at all. The fixture's resolve() wraps a location and the schema
 * holding it in a Xerces resource identifier and takes ownership of the resolver's answer. A
 * SchemaLoadScope ties the resolver to the Fehlersammler for as long as the scope lives. Inside it
 * a missing file gives a null source plus a reported error line; outside it a file request raises
 * a VukoXMLException.
 */
#include "parsing/VukoEntityResolverSchemaDatei.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>

#include "platform/StrX.h"
#include "support/TestPaths.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/XercesClient.h"

namespace {

using vuko::xml::VukoEntityResolverSchemaDatei;
using xercesc::XMLResourceIdentifier;

// Owns one transcoded string. Copying is deleted because two objects holding the same pointer
// would both run delete[] on it.
class XmlText {
public:
    // The pointer starts as null and transcodeToXMLCh fills it through its address. The destructor
    // relies on that being an array that delete[] can free.
    explicit XmlText(const std::string& text) : chars(nullptr) { transcodeToXMLCh(&chars, text); }
    ~XmlText() { delete[] chars; }
    const XMLCh* get() const { return chars; }
    XmlText(const XmlText&) = delete;
    XmlText& operator=(const XmlText&) = delete;

private:
    XMLCh* chars;
};

// Keeps what a schema load reports.
class Fehlersammler : public xercesc::ErrorHandler {
public:
    void warning(const xercesc::SAXParseException& e) override { add("W", e); }
    void error(const xercesc::SAXParseException& e) override { add("E", e); }
    void fatalError(const xercesc::SAXParseException& e) override { add("F", e); }
    void resetErrors() override { lines.clear(); }
    std::vector<std::string> lines;

private:
    // Builds one line from severity, system id and message, such as "E /x/a.xsd: text". Tests
    // compare whole lines, so a change to this format breaks their expected strings.
    void add(const char* kind, const xercesc::SAXParseException& e) {
        lines.push_back(std::string(kind) + " " + StrX(e.getSystemId()).toString() + ": " +
                        StrX(e.getMessage()).toString());
    }
};

// GoogleTest builds a new fixture object for each test, so served files and collected errors do
// not carry over. The loggers live outside the fixture and are therefore reset in SetUp.
class VukoEntityResolverSchemaDateiTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }

    std::string schema() const { return vuko_test::fixturePath("parsing/validator_liste.xsd"); }
    std::string typen() const { return vuko_test::fixturePath("parsing/validator_liste_typen.xsd"); }

    // The resolver's answer to a reference of the given kind from the schema at base.
    std::unique_ptr<xercesc::InputSource> resolve(XMLResourceIdentifier::ResourceIdentifierType type,
                                                  const std::string& location, const std::string& base) {
        // Both texts are named locals because the Xerces identifier stores bare pointers. They
        // have to live until resolveEntity has returned.
        XmlText id(location);
        XmlText baseUri(base);
        // An empty string stands for "not given" and is passed as a null pointer, so a test can
        // ask for an import without a location or a top schema without a base.
        XMLResourceIdentifier resource(type, location.empty() ? nullptr : id.get(), nullptr, nullptr,
                                       base.empty() ? nullptr : baseUri.get());
        // The caller owns the source a Xerces resolver returns, hence the unique_ptr. A null
        // answer stays an empty pointer that tests can compare with nullptr.
        return std::unique_ptr<xercesc::InputSource>(resolver.resolveEntity(&resource));
    }

    // Declared ahead of the resolver, so it is constructed before it and destroyed after it.
    vuko::vukoxml::xerces::XercesClient client;
    VukoEntityResolverSchemaDatei resolver;
    Fehlersammler fehler;
};

TEST_F(VukoEntityResolverSchemaDateiTest, ALocationIsTakenRelativeToTheSchemaThatHoldsIt) {
    struct Fall {
        const char* location;
        const char* base;
        // Expected path; an empty text means that the pair of location and base leads to no file.
        const char* datei;
    };
    const Fall faelle[] = {
        {"typen.xsd", "/a/b/haupt.xsd", "/a/b/typen.xsd"},
        {"./typen.xsd", "/a/b/haupt.xsd", "/a/b/typen.xsd"},
        {"unter/typen.xsd", "/a/b/haupt.xsd", "/a/b/unter/typen.xsd"},
        {"../typen.xsd", "/a/b/haupt.xsd", "/a/typen.xsd"},
        {"./typen.xsd", "file:///a/b/haupt.xsd", "/a/b/typen.xsd"},
        {"/c/typen.xsd", "/a/b/haupt.xsd", "/c/typen.xsd"},
        {"file:///c/./typen.xsd", "/a/b/haupt.xsd", "/c/typen.xsd"},
        {"http://localhost/typen.xsd", "/a/b/haupt.xsd", ""},
        {"typen.xsd", "", ""},
        {"typen.xsd", "MorvexFTDatenVZ_UNABHAENGIG", ""},
        {"", "/a/b/haupt.xsd", ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.location) + " in " + fall.base);
        EXPECT_EQ(VukoEntityResolverSchemaDatei::schemaFileFor(fall.location, fall.base), fall.datei);
    }
}

TEST_F(VukoEntityResolverSchemaDateiTest, DuringALoadFilesComeFromDiskAndMissingOnesAreErrors) {
    // From here to the end of the test the resolver counts as loading, and its errors go to
    // fehler.
    vuko::xml::SchemaLoadScope scope(&resolver, &fehler);
    EXPECT_TRUE(resolver.isLoadingSchema());
    // The top schema arrives as an external entity without a base, so its own path is the complete
    // location.
    std::unique_ptr<xercesc::InputSource> top = resolve(XMLResourceIdentifier::ExternalEntity, schema(), "");
    ASSERT_NE(dynamic_cast<xercesc::MemBufInputSource*>(top.get()), nullptr);
    std::unique_ptr<xercesc::InputSource> include =
        resolve(XMLResourceIdentifier::SchemaInclude, "./validator_liste_typen.xsd", schema());
    ASSERT_NE(dynamic_cast<xercesc::MemBufInputSource*>(include.get()), nullptr);
    EXPECT_EQ(StrX(include->getSystemId()).toString(), typen());
    // Files are recorded in the order they were served: the top schema at index 0, its include at
    // index 1. The ASSERT guards the index access that follows.
    ASSERT_EQ(resolver.servedFiles().size(), 2u);
    EXPECT_EQ(resolver.servedFiles()[1].path, typen());
    EXPECT_TRUE(fehler.lines.empty());

    const std::string ordner = vuko_test::fixturePath("parsing/validator_unterordner");
    const std::string fehlt = vuko_test::fixturePath("parsing/fehlt.xsd");
    struct Fall {
        XMLResourceIdentifier::ResourceIdentifierType type;
        std::string location;
        // The name quoted in the message: the resolved path where the location leads to one,
        // otherwise the location as written, as in the http row.
        std::string gemeldet;
    };
    const Fall faelle[] = {
        {XMLResourceIdentifier::SchemaInclude, "./fehlt.xsd", fehlt},
        {XMLResourceIdentifier::SchemaImport, "fehlt.xsd", fehlt},
        {XMLResourceIdentifier::SchemaRedefine, "./fehlt.xsd", fehlt},
        // an embedded name is no file beside a file schema: no fall-back to the library's copy
        {XMLResourceIdentifier::SchemaInclude, "./th000008_extern.xsd",
         vuko_test::fixturePath("parsing/th000008_extern.xsd")},
        {XMLResourceIdentifier::SchemaInclude, "basis.xsd", vuko_test::fixturePath("parsing/basis.xsd")},
        {XMLResourceIdentifier::SchemaInclude, "validator_unterordner", ordner},
        {XMLResourceIdentifier::SchemaImport, "http://localhost/x.xsd", "http://localhost/x.xsd"},
    };
    // The caller's schema itself missing: reported under its own name.
    fehler.lines.clear();
    EXPECT_EQ(resolve(XMLResourceIdentifier::ExternalEntity, fehlt, ""), nullptr);
    // With no referring schema the error carries the missing file's own path as system id. The
    // bytes \303\266 are the UTF-8 form of "ö".
    EXPECT_EQ(fehler.lines, std::vector<std::string>{"E " + fehlt + ": Schemadokument '" + fehlt +
                                                     "' konnte nicht ge\303\266ffnet werden"});
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.location);
        // Cleared for each row, since the comparison below expects exactly one line.
        fehler.lines.clear();
        EXPECT_EQ(resolve(fall.type, fall.location, schema()), nullptr);
        // Here the system id is that of the schema holding the reference, while the message names
        // the target that could not be opened.
        EXPECT_EQ(fehler.lines, std::vector<std::string>{"E " + schema() + ": Schemadokument '" + fall.gemeldet +
                                                         "' konnte nicht ge\303\266ffnet werden"});
    }
}

// A null answer without an error line is the accepted result here, unlike a missing file, which is
// null with an error. The first call runs before the scope exists, the second one inside it.
TEST_F(VukoEntityResolverSchemaDateiTest, AnImportWithoutLocationIsLeftToThePlatform) {
    EXPECT_EQ(resolve(XMLResourceIdentifier::SchemaImport, "", "MorvexFTDatenVZ_UNABHAENGIG"), nullptr);
    vuko::xml::SchemaLoadScope scope(&resolver, &fehler);
    EXPECT_EQ(resolve(XMLResourceIdentifier::SchemaImport, "", schema()), nullptr);
    EXPECT_TRUE(fehler.lines.empty());
}

// The base decides where a reference is looked up. The same "./th000008_extern.xsd" is an error
// when the base is a file schema, as the load test above shows.
TEST_F(VukoEntityResolverSchemaDateiTest, EmbeddedSchemasServeOnlyWhereTheyAreNamed) {
    // Inside a schema that came from the registry, its references come from the registry too.
    vuko::xml::SchemaLoadScope scope(&resolver, &fehler);
    std::unique_ptr<xercesc::InputSource> embedded =
        resolve(XMLResourceIdentifier::SchemaInclude, "./th000008_extern.xsd", "MorvexFTDatenVZ_UNABHAENGIG");
    EXPECT_NE(dynamic_cast<xercesc::MemBufInputSource*>(embedded.get()), nullptr);
    EXPECT_TRUE(fehler.lines.empty());
}

// Without a scope both forms of file access end in an exception: a direct path, and an include
// that is served normally during a load. A registry key is still answered.
TEST_F(VukoEntityResolverSchemaDateiTest, OutsideALoadNoFileIsEverOpened) {
    EXPECT_FALSE(resolver.isLoadingSchema());
    try {
        resolve(XMLResourceIdentifier::ExternalEntity, vuko_test::fixturePath("parsing/validator_geheim.txt"), "");
        FAIL() << "no exception";
    } catch (const VukoXMLException& e) {
        EXPECT_EQ(e.getCode(), 610301201);
    }
    try {
        // FAIL leaves the test function at once, so a missing exception in either block also skips
        // the checks after it.
        resolve(XMLResourceIdentifier::SchemaInclude, "./validator_liste_typen.xsd", schema());
        FAIL() << "no exception";
    } catch (const VukoXMLException& e) {
        EXPECT_EQ(e.getCode(), 610301201);
    }
    std::unique_ptr<xercesc::InputSource> embedded =
        resolve(XMLResourceIdentifier::ExternalEntity, "MorvexFTDatenVZ_UNABHAENGIG", "");
    EXPECT_NE(dynamic_cast<xercesc::MemBufInputSource*>(embedded.get()), nullptr);
}

TEST_F(VukoEntityResolverSchemaDateiTest, TheLoadScopeEndsAlsoOnAnException) {
    try {
        // The scope sits inside the try block, so stack unwinding destroys it before the handler
        // runs. The check after the handler then sees the resolver back in its normal state.
        vuko::xml::SchemaLoadScope scope(&resolver, &fehler);
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(resolver.isLoadingSchema());
}

}  // namespace
