/*
 * Checks the registry of embedded schema texts and the resolver that serves them by system id.
 * Both are driven from the shared table EINTRAEGE, which pairs a key with the function returning
 * its text. Known keys come back as in-memory sources with a fixed encoding, and unknown ones
 * raise an exception unless they start with an ampersand. The fixture resets the loggers before
 * each test, so log records can be counted exactly.
 */
#include "parsing/VukoEntityResolver.h"

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/BinInputStream.hpp>

#include "parsing/SchemaLimits.h"
#include "platform/StrX.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/XercesClient.h"

namespace {

using vuko::xml::VukoEntityResolver;

// An XML-character copy of a UTF-8 text for resolver calls.
class XmlText {
public:
    explicit XmlText(const std::string& text) : chars(nullptr) { transcodeToXMLCh(&chars, text); }
    // Frees the array made in the constructor. The pointer from get() is valid only while this
    // object lives, so the tests keep a named XmlText across the resolver call.
    ~XmlText() { delete[] chars; }
    const XMLCh* get() const { return chars; }
    XmlText(const XmlText&) = delete;
    XmlText& operator=(const XmlText&) = delete;

private:
    XMLCh* chars;
};

// Returns the complete content of a source. makeStream hands over a new stream that the caller
// must delete, and the source has to outlive this call.
std::string readAll(xercesc::InputSource& source) {
    std::unique_ptr<xercesc::BinInputStream> stream(source.makeStream());
    std::string content;
    XMLByte buffer[4096];
    XMLSize_t got = 0;
    // Zero bytes read marks the end. A text of 5000 bytes arrives as 4096, then 904, then 0.
    // Appending by length matters because the buffer is not null-terminated and keeps old bytes
    // behind a short read.
    while ((got = stream->readBytes(buffer, sizeof buffer)) > 0) {
        content.append(reinterpret_cast<const char*>(buffer), got);
    }
    return content;
}

class VukoEntityResolverTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }

    vuko::vukoxml::xerces::XercesClient client;
    VukoEntityResolver resolver;
};

// The getter is stored rather than its text, so a test can compare the registry's pointer with the
// getter's pointer.
struct Eintrag {
    const char* key;
    const char* (*text)();
};

// Eight keys lead to five texts, as the last four rows share the root schema. The leading "./"
// belongs to the key, because the lookup is exact.
const Eintrag EINTRAEGE[] = {
    {"./th000008_extern.xsd", vuko::xml::getTransferHeaderSchema},
    {"./ndh000010_extern.xsd", vuko::xml::getNutzdatenHeaderSchema},
    {"./headerbasis000002.xsd", vuko::xml::getHeaderBasisSchema},
    {"./datenabholung_4.xsd", vuko::xml::getDatenabholungSchema},
    {"MorvexErklaerungDatenVZ_UNABHAENGIG", vuko::xml::getDatenabholungRootSchema},
    {"MorvexFTDatenVZ_UNABHAENGIG", vuko::xml::getDatenabholungRootSchema},
    {"MorvexLohn2DatenVZ_UNABHAENGIG", vuko::xml::getDatenabholungRootSchema},
    {"MorvexKMVDatenVZ_UNABHAENGIG", vuko::xml::getDatenabholungRootSchema},
};

TEST_F(VukoEntityResolverTest, EveryKeyServesItsTextAsIso885915) {
    for (const Eintrag& eintrag : EINTRAEGE) {
        SCOPED_TRACE(eintrag.key);
        // Both sides are const char*, so this compares addresses: the registry must hand out the
        // getter's own text and not an equal copy.
        EXPECT_EQ(vuko::xml::getEmbeddedSchema(eintrag.key), eintrag.text());
        // The library's own schemas keep the limits set for a caller's schema.
        EXPECT_EQ(vuko::xml::schemaLimitViolation(eintrag.text(), eintrag.key), "");
        XmlText systemId(eintrag.key);
        std::unique_ptr<xercesc::InputSource> source(resolver.resolveEntity(nullptr, systemId.get()));
        ASSERT_NE(source, nullptr);
        ASSERT_NE(dynamic_cast<xercesc::MemBufInputSource*>(source.get()), nullptr);
        // The source carries the key as its system id. It becomes the base for references inside
        // that schema.
        EXPECT_EQ(StrX(source->getSystemId()).toString(), eintrag.key);
        EXPECT_EQ(StrX(source->getEncoding()).toString(), "ISO-8859-15");
        // Content is compared as strings, including the length, so a terminating null byte served
        // along with the text would fail here.
        EXPECT_EQ(readAll(*source), std::string(eintrag.text()));
    }
}

TEST_F(VukoEntityResolverTest, TheFourDataKindKeysShareTheRootSchema) {
    const char* root = vuko::xml::getEmbeddedSchema("MorvexErklaerungDatenVZ_UNABHAENGIG");
    // An ASSERT, because a std::string is built from this pointer below and must not be given
    // null.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(vuko::xml::getEmbeddedSchema("MorvexFTDatenVZ_UNABHAENGIG"), root);
    EXPECT_EQ(vuko::xml::getEmbeddedSchema("MorvexLohn2DatenVZ_UNABHAENGIG"), root);
    EXPECT_EQ(vuko::xml::getEmbeddedSchema("MorvexKMVDatenVZ_UNABHAENGIG"), root);
    const std::string text(root);
    EXPECT_NE(text.find("<xs:include schemaLocation=\"./th000008_extern.xsd\"/>"), std::string::npos);
    // Positions in the text fix the order of the includes: transfer header, then ndh000010, then
    // datenabholung_4.
    EXPECT_LT(text.find("./th000008_extern.xsd"), text.find("./ndh000010_extern.xsd"));
    EXPECT_LT(text.find("./ndh000010_extern.xsd"), text.find("./datenabholung_4.xsd"));
}

TEST_F(VukoEntityResolverTest, TheTransferHeaderTextDeclaresIso88591AndIsServedAsIso885915) {
    const std::string text(vuko::xml::getTransferHeaderSchema());
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    // Compared from the first byte, since an XML declaration is valid only at the very start of a
    // document. The encoding given to the source is checked for all keys in the table test above.
    EXPECT_EQ(text.substr(0, declaration.size()), declaration);
}

// The registry answers an unknown key with null, while the resolver turns the same case into an
// exception. The last line is the counter-check: the first name is found once "./" stands in
// front.
TEST_F(VukoEntityResolverTest, UnknownKeysAreNullInTheRegistry) {
    EXPECT_EQ(vuko::xml::getEmbeddedSchema("th000008_extern.xsd"), nullptr);
    EXPECT_EQ(vuko::xml::getEmbeddedSchema("MorvexAnmeldungVZ_UNABHAENGIG"), nullptr);
    EXPECT_EQ(vuko::xml::getEmbeddedSchema(""), nullptr);
    EXPECT_NE(vuko::xml::getEmbeddedSchema("./th000008_extern.xsd"), nullptr);
}

TEST_F(VukoEntityResolverTest, UnknownSystemIdsAreRefusedExactly) {
    // Near misses of real keys: the prefix missing, a similar name, other letter case. The
    // absolute path and the empty id show that nothing else is tried as a fallback.
    const char* const unbekannt[] = {"th000008_extern.xsd", "MorvexAnmeldungVZ_UNABHAENGIG", "./TH000008_EXTERN.XSD",
                                     "/etc/hostname", ""};
    for (const char* key : unbekannt) {
        SCOPED_TRACE(key);
        XmlText systemId(key);
        try {
            std::unique_ptr<xercesc::InputSource> source(resolver.resolveEntity(nullptr, systemId.get()));
            // ADD_FAILURE records the failure and goes on, so the remaining keys are still tested.
            ADD_FAILURE() << "no exception";
        } catch (const VukoXMLException& e) {
            EXPECT_EQ(e.getCode(), 610301201);
            // The message repeats the id unchanged, and an empty id gives "Entity ''". Here "ö" is
            // the single Latin-1 byte \366, so the expected text must not be rewritten as UTF-8.
            EXPECT_EQ(e.toString(), std::string("Entity '") + key + "' konnte nicht aufgel\366st werden.");
        }
    }
}

TEST_F(VukoEntityResolverTest, UnknownIdsStartingWithAmpersandAreLeftToTheParser) {
    XmlText systemId("&fremd;");
    // In Xerces a null source from a resolver means that the parser applies its own default
    // handling.
    EXPECT_EQ(resolver.resolveEntity(nullptr, systemId.get()), nullptr);
}

TEST_F(VukoEntityResolverTest, EveryRequestIsLoggedAtInfoLevel) {
    XmlText publicId("-//Test//Oeffentlich");
    XmlText systemId("./ndh000010_extern.xsd");
    std::unique_ptr<xercesc::InputSource> source(resolver.resolveEntity(publicId.get(), systemId.get()));
    // A null public id is logged as an empty text between the quotes, not left out of the line.
    std::unique_ptr<xercesc::InputSource> ohnePublicId(resolver.resolveEntity(nullptr, systemId.get()));
    const std::vector<vuko::logger::LogRecord> records = vuko::standin::logRecordsOf("vuko.xml.readers");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].level, vuko::logger::Level::Info);
    EXPECT_EQ(records[0].text,
              "XML-Validierer: EER PublicId: '-//Test//Oeffentlich' SystemId: './ndh000010_extern.xsd'");
    EXPECT_EQ(records[1].text, "XML-Validierer: EER PublicId: '' SystemId: './ndh000010_extern.xsd'");
}

TEST_F(VukoEntityResolverTest, TheSchemaTextsArePureAscii) {
    // The resolver forces ISO-8859-15, so any non-ASCII byte would change its meaning.
    for (const Eintrag& eintrag : EINTRAEGE) {
        SCOPED_TRACE(eintrag.key);
        for (const char* p = eintrag.text(); *p != '\0'; ++p) {
            // The top bit is set in every byte from 0x80 up: 'a' is 0x61 and gives 0, while 0xF6
            // gives 0x80 and fails.
            ASSERT_EQ(static_cast<unsigned char>(*p) & 0x80, 0);
        }
    }
}

}  // namespace
