// The reference for users in docs/ says what the sources hold: every result code of the table
// is the header's, with its value, and every code of the header is in the table; every
// embedded-schema key listed loads, and a key not listed is refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXmlValidator.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The source tree: tests/fixtures lies two levels below it.
fs::path sourceRoot() { return fs::path(u8"" VUKO_TEST_FIXTURES).parent_path().parent_path(); }

// Every match of the pattern's two groups, in order.
std::vector<std::pair<std::string, std::string>> pairs(const std::string& text, const std::regex& pattern) {
    std::vector<std::pair<std::string, std::string>> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        found.emplace_back((*it)[1].str(), (*it)[2].str());
    }
    return found;
}

TEST(ReferenceTest, TheTableOfResultCodesIsTheHeaders) {
    const std::string header = readFile(sourceRoot() / "family/vukoutil/include/vukoutil/vuko_fehlercode.h");
    const std::string table = readFile(sourceRoot() / "docs/result-codes.md");
    std::map<std::string, std::string> declared;
    for (const auto& p : pairs(header, std::regex(R"((VUKO_[A-Z0-9_]+) = ([0-9]+))"))) declared[p.first] = p.second;
    std::map<std::string, std::string> documented;
    for (const auto& p : pairs(table, std::regex(R"(\n\| ([0-9]+) \| `(VUKO_[A-Z0-9_]+)` \|)"))) {
        EXPECT_TRUE(documented.emplace(p.second, p.first).second) << p.second << " listed twice";
    }
    ASSERT_FALSE(declared.empty());
    EXPECT_EQ(documented, declared);
    // The header's text agrees with the compiled enumeration.
    EXPECT_EQ(declared["VUKO_XML_SCHEMAFEHLER"], std::to_string(VUKO_XML_SCHEMAFEHLER));
    EXPECT_EQ(declared["VUKO_XML_HEADERPOINTER_NICHT_GESETZT"], std::to_string(VUKO_XML_HEADERPOINTER_NICHT_GESETZT));
}

TEST(ReferenceTest, EveryListedEmbeddedSchemaKeyLoads) {
    const std::string table = readFile(sourceRoot() / "docs/embedded-schemas.md");
    const auto rows = pairs(table, std::regex(R"(\n\| `([^`]+)` \| `([^`]+\.xsd)` \|)"));
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        VukoXmlValidator validator;
        ASSERT_NO_THROW(validator.useInternalSchema(row.first));
        // Loaded whole: a document of no schema's element gives that one error and no other.
        EXPECT_EQ(validator.checkXMLFromString("<?xml version=\"1.0\"?><x/>", "x"), 1) << validator.getErrorLog();
        EXPECT_NE(validator.getErrorLog().find("no declaration found for element 'x'"), std::string::npos)
            << validator.getErrorLog();
        EXPECT_EQ(validator.getErrors(), 1);
    }
    VukoXmlValidator validator;
    for (const char* unlisted : {"MorvexAnmeldungVZ_UNABHAENGIG", "th000008_extern.xsd", ""}) {
        try {
            validator.useInternalSchema(unlisted);
            ADD_FAILURE() << "'" << unlisted << "' loaded";
        } catch (const ::VukoException& e) {
            EXPECT_EQ(e.getCode(), VUKO_XML_ENTITY_NICHT_AUFGELOEST) << unlisted;
        }
    }
}

}  // namespace
