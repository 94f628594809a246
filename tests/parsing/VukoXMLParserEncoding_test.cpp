// The encoding step of the pull parser: a declaration as the XML grammar writes it, a
// byte-order mark or the first bytes of a UTF-16 text tell the encoding; only a text that
// names none is read as ISO-8859-15.

#include "vukoxml/VukoXMLParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/parsing/ParserTestSupport.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"

using vuko::logger::Level;
using vuko::logger::Logger;

namespace {

const std::string NO_ENCODING_TEXT = "Keine Kodierungsinformationen im XML-Dokument gefunden! Nehme ISO-8859-15 an!";

int noEncodingRecords() {
    int count = 0;
    for (const auto& record : vuko::standin::logRecordsOf("vuko.xml.parser")) {
        count += record.level == Level::Error && record.text == NO_ENCODING_TEXT;
    }
    return count;
}

// A text as UTF-16 in little-endian order (the characters are below U+0100).
std::string utf16le(const std::string& latin1) {
    std::string bytes;
    for (const char c : latin1) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

TEST(VukoXMLParserEncodingTest, TheTextTellsItsEncoding) {
    struct Row {
        const char* name;
        std::string xml;
        int noEncodingRecords;
    };
    const std::string utf8Body = "<a>\303\244\342\202\254</a>";
    const std::vector<Row> table = {
        {"blanks around equals", "<?xml version = \"1.0\" encoding = \"UTF-8\" ?>" + utf8Body, 0},
        {"single quotes", "<?xml version='1.0' encoding='UTF-8'?>" + utf8Body, 0},
        {"byte-order mark with declaration", "\357\273\277<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + utf8Body, 0},
        {"byte-order mark alone", "\357\273\277" + utf8Body, 0},
        // U+00E4 and U+00DF (the euro sign is no Latin-1 character).
        {"UTF-16 without mark", utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\344\337</a>"), 0},
        {"UTF-16 mark without declaration", "\377\376" + utf16le("<a>\344\337</a>"), 0},
        {"no declaration: ISO-8859-15", "<a>\344\244</a>", 1},
        {"declaration after a comment: ISO-8859-15",
         "<!-- c --><?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\344\244</a>", 1},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        vuko::standin::resetLoggers();
        VukoXMLParser parser;
        parser.setDocument(row.xml, "t");
        EXPECT_EQ(noEncodingRecords(), row.noEncodingRecords);
        const std::string walk = vuko_test::walkAll(parser);
        // The comment row has a declaration in the wrong place: the walk then ends early.
        if (row.noEncodingRecords == 0 || row.xml[0] != '<' || row.xml[1] != '!') {
            EXPECT_EQ(walk, row.xml.find('\0') != std::string::npos ? "<a T(\344\337) >a" : "<a T(\344\244) >a");
        }
    }
}

}  // namespace
