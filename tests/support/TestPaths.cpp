#include "support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vuko_test {

// The folder is a file name as the system spells it (UTF-8), not a library text: the u8 prefix
// keeps its bytes whatever the execution character set, so a checkout under "ä" works.
std::string fixturePath(const std::string& relative) { return std::string(u8"" VUKO_TEST_FIXTURES) + "/" + relative; }

std::string readFixture(const std::string& relative) {
    // Binary mode keeps the bytes as they are, line ends included.
    std::ifstream in(fixturePath(relative), std::ios::binary);
    if (!in) {
        throw std::runtime_error("missing fixture " + relative);
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

namespace {
struct TemporaryRoot {
    std::filesystem::path path;
    TemporaryRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vukoxml-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer; path is taken
        // afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        path = pattern;
    }
    ~TemporaryRoot() {
        std::error_code ignored;
        // The error_code form does not throw on a failed removal, which in a destructor would end
        // the program.
        std::filesystem::remove_all(path, ignored);
    }
};
}  // namespace

std::string temporaryDirectory() {
    // Created on the first call and removed at normal program exit; the counter gives every call a
    // directory of its own.
    static TemporaryRoot root;
    static int counter = 0;
    std::filesystem::path dir = root.path / std::to_string(++counter);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace vuko_test
