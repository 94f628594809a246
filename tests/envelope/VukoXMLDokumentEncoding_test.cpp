// A filing document in an encoding that is not ASCII-compatible: the declaration comes out
// in the document's encoding (behind the byte-order mark the encoding writes), so that
// parsers read it back; encodings no reader would find are refused.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOMElement.hpp>

#include "support/ParseBack.h"
#include "support/Peer.h"
#include "vukoutil/VukoException.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLDokument.h"

namespace {

// Umlauts, the euro sign and a character beyond U+FFFF (given as UTF-8 input).
class KleinesDokument : public VukoXMLDokument {
public:
    KleinesDokument() { setInputEncoding("UTF-8"); }
    xercesc::DOMElement* privateToDom() const override {
        xercesc::DOMElement* element =
            createElement("Inhalt", "Gr\303\274\303\237e 12 \342\202\254 \360\237\230\200", getDocument());
        getDocumentElement()->appendChild(element);
        return getDocumentElement();
    }
};

const std::u16string EXPECTED = u"<{urn:morvex:filing}Morvex><{urn:morvex:filing}Inhalt>Gr\u00FC\u00DFe 12 \u20AC "
                                u"\U0001F600</></>";

TEST(VukoXMLDokumentEncodingTest, DocumentsInUtf16AndEbcdicReadBack) {
    struct Row {
        const char* encoding;
        std::string start;  // the first bytes: byte-order mark and "<?"
    };
    const std::vector<Row> table = {
        {"UTF-16", std::string("\377\376<\0?\0", 6)},
        {"UTF-16LE", std::string("<\0?\0", 4)},
        {"UTF-16BE", std::string("\0<\0?", 4)},
        {"IBM037", "\x4C\x6F\247\224"},
        {"IBM1047", "\x4C\x6F\247\224"},
        {"IBM1140", "\x4C\x6F\247\224"},
        {"ISO-8859-15", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?>\n<Morvex"},
    };
    const bool xmllint = vuko_test::peerInstalled("xmllint");
    for (const Row& row : table) {
        SCOPED_TRACE(row.encoding);
        KleinesDokument dokument;
        dokument.setOutputEncoding(row.encoding);
        const std::string text = dokument.toXmlString();
        EXPECT_EQ(text.substr(0, row.start.size()), row.start);
        EXPECT_TRUE(vuko_test::parsedTree(text) == EXPECTED);
        if (xmllint) {
            std::string utf8;
            EXPECT_EQ(vuko_test::runPeer("xmllint --encode UTF-8 {}", text, utf8), 0);
            EXPECT_TRUE(vuko_test::parsedTree(utf8) == EXPECTED);
        }
    }
}

TEST(VukoXMLDokumentEncodingTest, EncodingsNoReaderFindsAreRefused) {
    for (const char* encoding : {"UTF-32", "UTF-32LE", "UTF-32BE", "BOCU-1"}) {
        SCOPED_TRACE(encoding);
        KleinesDokument dokument;
        dokument.setOutputEncoding(encoding);
        try {
            dokument.toXmlString();
            ADD_FAILURE() << "no exception";
        } catch (const vuko::exception::VukoException& e) {
            EXPECT_EQ(e.getErrorcode(), VUKO_XERCES_AUSNAHME);
            EXPECT_EQ(e.getMessage(), std::string("erzeugeXMLFromDOMElement: Im Encoding '") + encoding +
                                          "' geschriebenes XML kann nicht wieder gelesen werden");
        }
    }
}

}  // namespace
