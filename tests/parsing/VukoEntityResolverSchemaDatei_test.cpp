#include "parsing/VukoEntityResolverSchemaDatei.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>

#include "platform/StrX.h"
#include "support/TestPaths.h"
#include "vukoutil/Logger.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/XercesClient.h"

namespace {

using vuko::xml::VukoEntityResolverSchemaDatei;

class XmlText {
public:
    explicit XmlText(const std::string& text) : chars(nullptr) { transcodeToXMLCh(&chars, text); }
    ~XmlText() { delete[] chars; }
    const XMLCh* get() const { return chars; }
    XmlText(const XmlText&) = delete;
    XmlText& operator=(const XmlText&) = delete;

private:
    XMLCh* chars;
};

class VukoEntityResolverSchemaDateiTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::logger::Logger::reset(); }

    std::string schema() const { return vuko_test::fixturePath("parsing/validator_liste.xsd"); }
    std::string typen() const { return vuko_test::fixturePath("parsing/validator_liste_typen.xsd"); }

    vuko::vukoxml::xerces::XercesClient client;
    VukoEntityResolverSchemaDatei resolver;
};

TEST_F(VukoEntityResolverSchemaDateiTest, FilesAreNamedOnlyDuringASchemaLoad) {
    EXPECT_EQ(resolver.schemaFileFor(schema()), "");
    {
        vuko::xml::SchemaLoadScope scope(&resolver, schema());
        EXPECT_TRUE(resolver.isLoadingSchema());
        EXPECT_EQ(resolver.schemaFileFor(schema()), schema());
        EXPECT_EQ(resolver.schemaFileFor("file:" + schema()), schema());
        EXPECT_EQ(resolver.schemaFileFor("file://" + schema()), schema());
        EXPECT_EQ(resolver.schemaFileFor("./validator_liste_typen.xsd"), typen());
        EXPECT_EQ(resolver.schemaFileFor("validator_liste_typen.xsd"), typen());
        EXPECT_EQ(resolver.schemaFileFor("./fehlt.xsd"), "");
        EXPECT_EQ(resolver.schemaFileFor("http://localhost/validator_liste_typen.xsd"), "");
        EXPECT_EQ(resolver.schemaFileFor(""), "");
    }
    EXPECT_FALSE(resolver.isLoadingSchema());
    EXPECT_EQ(resolver.schemaFileFor("./validator_liste_typen.xsd"), "");
}

TEST_F(VukoEntityResolverSchemaDateiTest, DuringALoadFilesComeFromDiskAndMissingOnesGiveNothing) {
    vuko::xml::SchemaLoadScope scope(&resolver, schema());
    XmlText include("./validator_liste_typen.xsd");
    std::unique_ptr<xercesc::InputSource> source(resolver.resolveEntity(nullptr, include.get()));
    ASSERT_NE(dynamic_cast<xercesc::LocalFileInputSource*>(source.get()), nullptr);
    EXPECT_EQ(StrX(source->getSystemId()).toString(), typen());
    XmlText fehlt("./fehlt.xsd");
    EXPECT_EQ(resolver.resolveEntity(nullptr, fehlt.get()), nullptr);
    XmlText netz("http://localhost/x.xsd");
    EXPECT_EQ(resolver.resolveEntity(nullptr, netz.get()), nullptr);
    // Embedded keys without a file beside the schema still come from the library.
    XmlText eingebettet("./th000008_extern.xsd");
    std::unique_ptr<xercesc::InputSource> embedded(resolver.resolveEntity(nullptr, eingebettet.get()));
    EXPECT_NE(dynamic_cast<xercesc::MemBufInputSource*>(embedded.get()), nullptr);
}

TEST_F(VukoEntityResolverSchemaDateiTest, OutsideALoadNoFileIsEverOpened) {
    XmlText datei(vuko_test::fixturePath("parsing/validator_geheim.txt"));
    try {
        std::unique_ptr<xercesc::InputSource> source(resolver.resolveEntity(nullptr, datei.get()));
        FAIL() << "no exception";
    } catch (const VukoXMLException& e) {
        EXPECT_EQ(e.getCode(), 610301201);
    }
    XmlText eingebettet("MorvexFTDatenVZ_UNABHAENGIG");
    std::unique_ptr<xercesc::InputSource> embedded(resolver.resolveEntity(nullptr, eingebettet.get()));
    EXPECT_NE(dynamic_cast<xercesc::MemBufInputSource*>(embedded.get()), nullptr);
}

TEST_F(VukoEntityResolverSchemaDateiTest, TheLoadScopeEndsAlsoOnAnException) {
    try {
        vuko::xml::SchemaLoadScope scope(&resolver, schema());
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(resolver.isLoadingSchema());
}

}  // namespace
