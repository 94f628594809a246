// No compiled source holds a byte beyond ASCII inside a narrow string or character literal, so
// that the bytes of every text are the same whatever execution charset a compiler uses: texts
// beyond ASCII are written as escaped ISO-8859-15 bytes ("f\374r"). Wide and UTF-8 literals
// (L"", u"", U"", u8"") have a fixed encoding and may hold any character; comments may too.
// The embedded schema texts become raw literals, so they must be ASCII throughout.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool beyondAscii(char c) { return static_cast<unsigned char>(c) > 0x7F; }

bool identifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Line numbers (from 1) of the narrow literals that hold a byte beyond ASCII.
std::vector<int> narrowLiteralsBeyondAscii(const std::string& text) {
    std::vector<int> found;
    int line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto advanceTo = [&](std::size_t end) {
        for (; i < end && i < n; ++i) {
            if (text[i] == '\n') ++line;
        }
    };
    while (i < n) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            const std::size_t end = text.find('\n', i);
            advanceTo(end == std::string::npos ? n : end);
            continue;
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            advanceTo(end == std::string::npos ? n : end + 2);
            continue;
        }
        if (c != '"' && c != '\'') {
            advanceTo(i + 1);
            continue;
        }
        // The literal's prefix: the identifier characters right before the quote.
        std::size_t start = i;
        while (start > 0 && identifierChar(text[start - 1])) --start;
        const std::string prefix = text.substr(start, i - start);
        const bool raw = c == '"' && !prefix.empty() && prefix.back() == 'R';
        const std::string encoding = raw ? prefix.substr(0, prefix.size() - 1) : prefix;
        if (c == '\'' && !encoding.empty() && encoding != "u8" && encoding != "u" && encoding != "U" &&
            encoding != "L") {
            advanceTo(i + 1);  // a digit separator (1'000) or the end of an identifier
            continue;
        }
        const bool narrow = encoding.empty();
        const int firstLine = line;
        std::size_t end;
        if (raw) {
            const std::size_t open = text.find('(', i);
            const std::string closing = ")" + text.substr(i + 1, open - i - 1) + "\"";
            const std::size_t close = text.find(closing, open);
            end = close == std::string::npos ? n : close + closing.size();
        } else {
            end = i + 1;
            while (end < n && text[end] != c && text[end] != '\n') {
                if (text[end] == '\\') ++end;
                ++end;
            }
            end = end < n ? end + 1 : n;
        }
        bool beyond = false;
        for (std::size_t k = i; k < end; ++k) beyond = beyond || beyondAscii(text[k]);
        if (narrow && beyond) found.push_back(firstLine);
        advanceTo(end);
    }
    return found;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The source tree: tests/fixtures lies two levels below it.
fs::path sourceRoot() { return fs::path(u8"" VUKO_TEST_FIXTURES).parent_path().parent_path(); }

TEST(SourceCharsetTest, ScannerFindsNarrowLiteralsBeyondAscii) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> lines;
    };
    const std::vector<Case> cases = {
        {"plain string", "auto a = \"f\303\274r\";\n", {1}},
        {"plain character", "\nchar c = '\374';\n", {2}},
        {"escaped bytes", "auto a = \"f\\xFCr\";\n", {}},
        {"in a line comment", "auto a = 1;  // f\303\274r \"x\"\n", {}},
        {"in a block comment", "/* \"f\303\274r\"\n */ auto a = \"x\";\n", {}},
        {"after an escaped quote", "auto a = \"\\\"\303\274\";\n", {1}},
        {"raw string over lines", "auto a = R\"x(\n)\" \303\274\n)x\";\n", {1}},
        {"prefixed raw string", "auto a = u8R\"(\303\274)\";\n", {}},
        {"wide and unicode", "auto a = L\"\303\274\"; auto b = u\"\303\274\"; auto c = U'\303\274';\n", {}},
        {"utf-8 literal", "auto a = u8\"\303\274\";\n", {}},
        {"digit separator", "long n = 1'000'000; auto a = \"\303\274\";\n", {1}},
        {"second literal on a later line", "auto a = \"x\";\nauto b = \"y\" \"\303\244\";\n", {2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(narrowLiteralsBeyondAscii(c.text), c.lines) << c.name;
    }
}

TEST(SourceCharsetTest, NoCompiledSourceDependsOnTheExecutionCharset) {
    const fs::path root = sourceRoot();
    ASSERT_TRUE(fs::exists(root / "CMakeLists.txt")) << root;
    // Everything compiled with the project's options; examples/ is compiled as a user's code is
    // and converts its UTF-8 texts at run time.
    const std::vector<std::string> dirs = {"platform", "vocabulary", "envelope", "writers", "parsing", "checks",
                                           "readers",  "include",    "family",   "bench",   "fuzz",    "tests"};
    int files = 0;
    for (const std::string& dir : dirs) {
        for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
            const fs::path& path = entry.path();
            const std::string ext = path.extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".xsd")) {
                continue;
            }
            if (path.string().find("/tests/fixtures/") != std::string::npos) continue;
            ++files;
            const std::string text = readFile(path);
            if (ext == ".xsd") {
                if (path.parent_path() != root / "parsing" / "schemas") continue;
                std::size_t at = 0;
                while (at < text.size() && !beyondAscii(text[at])) ++at;
                EXPECT_EQ(at, text.size()) << path << ": embedded schema text beyond ASCII at byte " << at;
                continue;
            }
            for (int line : narrowLiteralsBeyondAscii(text)) {
                ADD_FAILURE() << path.string() << ":" << line
                              << ": literal beyond ASCII; write its ISO-8859-15 bytes as octal escapes";
            }
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
