// The element records and paths the pull parser hands out, against a plain reference walk
// (a std::map of child counts per open element) over documents with many, colliding and
// prefixed names.

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/TestPaths.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoXMLParser.h"
#include "vukoxml/XercesClient.h"

namespace {

// What the parser reports for an opened element.
struct Opened {
    std::string uri;
    std::string name;
    std::string qname;
    std::string path;
    // "{uri}local(qname)=value;" per attribute, in document order.
    std::string attributes;

    bool operator==(const Opened& other) const {
        return uri == other.uri && name == other.name && qname == other.qname && path == other.path &&
               attributes == other.attributes;
    }
};

std::ostream& operator<<(std::ostream& out, const Opened& o) {
    return out << "{" << o.uri << "}" << o.name << " (" << o.qname << ") " << o.path << " " << o.attributes;
}

std::string describeAttribute(const std::string& uri, const std::string& local, const std::string& qname,
                              const std::string& value) {
    return "{" + uri + "}" + local + "(" + qname + ")=" + value + ";";
}

// Every opened element of a walk over the document, with the path after its step.
std::vector<Opened> walk(VukoXMLParser& parser, const std::string& xml) {
    parser.setDocument(xml, "t");
    std::vector<Opened> seen;
    bool more = parser.parseFirst();
    while (more) {
        more = parser.parseNext();
        if (parser.hasNewElement()) {
            const VukoParserElementData& record = parser.getLastElementData();
            std::string attributes;
            for (const auto& a : record.getAttributes()) {
                attributes += describeAttribute(a.getUri(), a.getLocalName(), a.getQname(), a.getValue());
            }
            seen.push_back(
                Opened{record.getUri(), record.getName(), record.getQname(), parser.getCurrentXpath(), attributes});
        }
    }
    EXPECT_EQ(0, parser.getErrors()) << parser.getErrorLog();
    return seen;
}

std::vector<Opened> walk(const std::string& xml) {
    VukoXMLParser parser;
    return walk(parser, xml);
}

class ElementPathsTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }
    vuko::vukoxml::xerces::XercesClient client;
};

TEST_F(ElementPathsTest, APrefixedSiblingCountsByItsLocalName) {
    // Steps count same-named siblings by local name; the prefix plays no part in the path.
    const std::vector<std::string> prefixes = {"j", "k", "a", "ns", "p1", "xy", "zz", "q"};
    for (const std::string& prefix : prefixes) {
        SCOPED_TRACE(prefix);
        const std::string xml = "<Meldung><Feld>a</Feld><Kz403>b</Kz403><" + prefix + ":Feld xmlns:" + prefix +
                                "=\"urn:x\">c</" + prefix + ":Feld></Meldung>";
        const std::vector<Opened> expected = {
            {"", "Meldung", "Meldung", "/Meldung[1]", ""},
            {"", "Feld", "Feld", "/Meldung[1]/Feld[1]", ""},
            {"", "Kz403", "Kz403", "/Meldung[1]/Kz403[1]", ""},
            {"urn:x", "Feld", prefix + ":Feld", "/Meldung[1]/Feld[2]", ""},
        };
        EXPECT_EQ(expected, walk(xml));
    }
}

TEST_F(ElementPathsTest, TheLastElementNameStaysThroughLaterSteps) {
    // Readers keep the name of the element they read while they walk over its children.
    VukoXMLParser parser;
    parser.setDocument("<Meldung><Feld>a<Kz403>b</Kz403><j:Feld xmlns:j=\"urn:x\"/>c</Feld></Meldung>", "t");
    ASSERT_TRUE(parser.parseFirst());
    ASSERT_TRUE(parser.parseUntilFound("Feld"));
    const std::string& name = parser.getLastElementName();
    EXPECT_EQ("Feld", name);
    ASSERT_TRUE(parser.parseUntilFound("Kz403"));
    EXPECT_EQ("Kz403", parser.getLastElementName());
    EXPECT_EQ("Kz403", parser.getLastElementData().getName());
    EXPECT_EQ("Feld", name);
    while (parser.parseNext()) {
    }
    EXPECT_EQ("Feld", name);
    EXPECT_EQ("Feld", parser.getLastElementName());
}

TEST_F(ElementPathsTest, ThePrefixedSiblingFixture) {
    const std::vector<Opened> seen = walk(vuko_test::readFixture("parsing/prefixed-sibling.xml"));
    ASSERT_EQ(4u, seen.size());
    EXPECT_EQ((Opened{"urn:x", "Feld", "j:Feld", "/Meldung[1]/Feld[2]", ""}), seen[3]);
}

TEST_F(ElementPathsTest, EveryShortPrefixKeepsTheNamesApart) {
    // All prefixes of one and two letters, each in a document of its own.
    std::string letters = "abcdefghijklmnopqrstuvwxyz";
    std::vector<std::string> prefixes;
    for (char a : letters) {
        prefixes.push_back(std::string(1, a));
        for (char b : letters) prefixes.push_back(std::string(1, a) + b);
    }
    int wrong = 0;
    for (const std::string& prefix : prefixes) {
        const std::string xml = "<Meldung><Feld>a</Feld><Kz403>b</Kz403><" + prefix + ":Feld xmlns:" + prefix +
                                "=\"urn:x\">c</" + prefix + ":Feld></Meldung>";
        const std::vector<Opened> seen = walk(xml);
        if (seen.size() != 4 || seen[3].path != "/Meldung[1]/Feld[2]" || seen[3].name != "Feld" ||
            seen[3].qname != prefix + ":Feld") {
            ADD_FAILURE() << prefix << ": " << (seen.size() == 4 ? seen[3] : Opened());
            if (++wrong > 5) break;
        }
    }
}

// A plain model of the document: elements with a namespace index (0: none), a prefix
// index (0: none) and a local name.
struct Attribute {
    std::size_t prefix;  // into ATTRIBUTE_PREFIXES
    std::string local;
    std::string value;
};

struct Node {
    std::size_t ns;
    std::size_t prefix;
    std::string local;
    std::vector<Node> children;
    std::vector<Attribute> attributes;
};

// Namespaces that begin with one another, so that one element's namespace is compared with
// a longer and a shorter one of the element before.
const std::vector<std::string> NAMESPACES = {"", "urn:a", "urn:ab", "urn:b", "urn:abc"};
const std::vector<std::string> PREFIXES = {"", "a", "b", "c", "aa", "j", "k"};
// Attribute prefixes, bound once on the root: none, x (urn:a) and y (urn:ab).
const std::vector<std::string> ATTRIBUTE_PREFIXES = {"", "x", "y"};
const std::vector<std::string> ATTRIBUTE_NAMESPACES = {"", "urn:a", "urn:ab"};

std::string attributeQname(const Attribute& a) {
    return a.prefix == 0 ? a.local : ATTRIBUTE_PREFIXES[a.prefix] + ":" + a.local;
}

// The document text of a node; every prefixed element declares its own prefix, and an
// unprefixed element in a namespace declares it as the default.
void write(const Node& node, std::string& out, bool root = true) {
    const std::string qname = node.prefix == 0 ? node.local : PREFIXES[node.prefix] + ":" + node.local;
    out += "<" + qname;
    if (root) out += " xmlns:x=\"urn:a\" xmlns:y=\"urn:ab\"";
    for (const Attribute& a : node.attributes) out += " " + attributeQname(a) + "=\"" + a.value + "\"";
    if (node.prefix != 0) {
        out += " xmlns:" + PREFIXES[node.prefix] + "=\"" + NAMESPACES[node.ns] + "\"";
    } else {
        out += " xmlns=\"" + NAMESPACES[node.ns] + "\"";
    }
    if (node.children.empty() && node.local.size() % 2 == 0) {
        out += "/>";
        return;
    }
    out += ">";
    for (const Node& child : node.children) write(child, out, false);
    out += "</" + qname + ">";
}

// The reference answers: one map of child counts per open element, by local name.
void reference(const Node& node, const std::string& parentPath, std::map<std::string, int>& siblings,
               std::vector<Opened>& out) {
    const int index = ++siblings[node.local];
    const std::string path = parentPath + "/" + node.local + "[" + std::to_string(index) + "]";
    std::string attributes;
    for (const Attribute& a : node.attributes) {
        attributes += describeAttribute(ATTRIBUTE_NAMESPACES[a.prefix], a.local, attributeQname(a), a.value);
    }
    out.push_back(Opened{NAMESPACES[node.ns], node.local,
                         node.prefix == 0 ? node.local : PREFIXES[node.prefix] + ":" + node.local, path, attributes});
    std::map<std::string, int> children;
    for (const Node& child : node.children) reference(child, path, children, out);
}

// Names that agree in length and in their first and last eight bytes, differing only in the
// middle; plus plain short names.
std::vector<std::string> namePool(std::size_t colliding, std::size_t plain) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < colliding; ++i) {
        std::string middle = std::to_string(i);
        middle.insert(0, 6 - middle.size(), '0');
        names.push_back("Feldname" + middle + "Endstueck");
    }
    for (std::size_t i = 0; i < plain; ++i) names.push_back("K" + std::to_string(i));
    return names;
}

// The walk's records are those of the reference, element by element.
void expectAgrees(const Node& root, const std::vector<Opened>& seen) {
    std::vector<Opened> expected;
    std::map<std::string, int> top;
    reference(root, "", top, expected);
    ASSERT_EQ(expected.size(), seen.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(expected[i], seen[i]) << "element " << i;
    }
}

Node randomTree(std::mt19937& random, const std::vector<std::string>& names, std::size_t elements) {
    Node root{0, 0, "Wurzel", {}, {}};
    std::vector<Node*> open = {&root};
    for (std::size_t n = 0; n < elements; ++n) {
        // Mostly stay or go deeper a little, sometimes close.
        while (open.size() > 1 && random() % 4 == 0) open.pop_back();
        if (open.size() > 12) open.pop_back();
        // Few distinct names per parent now and then, so that siblings repeat.
        const std::size_t pick = random() % 3 == 0 ? random() % 4 : random() % names.size();
        Node child{random() % NAMESPACES.size(), 0, names[pick], {}, {}};
        // Up to four attributes of distinct local names, often those of the element before.
        const std::size_t attributeCount = random() % 5;
        for (std::size_t a = 0; a < attributeCount; ++a) {
            const std::string local = random() % 2 == 0 ? names[a] : names[a + 4 + random() % (names.size() - 8)];
            bool taken = false;
            for (const Attribute& other : child.attributes) taken = taken || other.local == local;
            if (!taken) {
                child.attributes.push_back(
                    Attribute{random() % 4 == 0 ? 1 + random() % 2 : 0, local, "v" + std::to_string(random() % 1000)});
            }
        }
        // About a third of the elements are prefixed; a prefix needs a namespace.
        if (random() % 3 == 0) {
            if (child.ns == 0) child.ns = 1 + random() % (NAMESPACES.size() - 1);
            child.prefix = 1 + random() % (PREFIXES.size() - 1);
        }
        open.back()->children.push_back(child);
        // Only the newest child of the innermost element may become the next parent, so the
        // pointers stay valid (the vector is not touched again while it is open).
        if (random() % 2 == 0) open.push_back(&open.back()->children.back());
    }
    return root;
}

TEST_F(ElementPathsTest, RandomDocumentsAgreeWithThePlainReference) {
    std::mt19937 random(20270105);
    // More distinct names than any small cache holds, with colliding ones among them.
    const std::vector<std::string> names = namePool(700, 700);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const Node root = randomTree(random, names, 3000);
        std::string xml;
        write(root, xml);
        expectAgrees(root, walk(xml));
    }
}

TEST_F(ElementPathsTest, CollidingSiblingNamesAreCountedApart) {
    // Siblings whose names share length and both ends, each name twice.
    const std::vector<std::string> names = namePool(5000, 0);
    Node root{0, 0, "Wurzel", {}, {}};
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& name : names) root.children.push_back(Node{0, 0, name, {}, {}});
    }
    std::string xml;
    write(root, xml);
    expectAgrees(root, walk(xml));
}

TEST_F(ElementPathsTest, OneParserReadsDocumentsOfManyNamesAsNewOnesDo) {
    // Documents of more distinct names than the parser keeps from one document to the next,
    // read in turn on one parser made ready for each (as the readers' shared parser is, or
    // through the public reset): each gives what a new parser gives.
    std::mt19937 random(2501);
    const std::vector<std::string> many = namePool(12000, 12000);
    const std::vector<std::string> few = namePool(20, 20);
    std::vector<Node> roots;
    for (int n = 0; n < 2; ++n) roots.push_back(randomTree(random, n == 0 ? many : few, n == 0 ? 30000 : 500));
    VukoXMLParser shared;
    for (int round = 0; round < 4; ++round) {
        for (std::size_t n = 0; n < roots.size(); ++n) {
            SCOPED_TRACE(std::to_string(round) + " " + std::to_string(n));
            std::string xml;
            write(roots[n], xml);
            if (round % 2 == 0) {
                shared.prepareNextDocument();
            } else {
                shared.reset();
            }
            expectAgrees(roots[n], walk(shared, xml));
        }
    }
}

TEST_F(ElementPathsTest, ANameRefusedMidwayLeavesTheParserSoundForTheNext) {
    // A name ISO-8859-15 cannot hold ends the walk; it is not kept, and the next document on
    // the same parser reads as on a new one, also where it uses the names met before.
    std::mt19937 random(2502);
    const std::vector<std::string> names = namePool(50, 50);
    const Node root = randomTree(random, names, 400);
    std::string xml;
    write(root, xml);
    const std::vector<std::string> refusedNames = {"Feld\304\200", "\305\201", "K1\360\237\230\200"};
    for (const std::string& bad : refusedNames) {
        SCOPED_TRACE(bad);
        const std::string refused = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Wurzel><K1/>"
                                    "<Feldname000001Endstueck/><" +
                                    bad + " a=\"1\"/><K2/></Wurzel>";
        for (const bool prepared : {true, false}) {
            VukoXMLParser shared;
            shared.setDocument(refused, "t");
            bool more = shared.parseFirst();
            while (more) more = shared.parseNext();
            EXPECT_GT(shared.getErrors(), 0);
            if (prepared) {
                shared.prepareNextDocument();
            } else {
                shared.reset();
            }
            expectAgrees(root, walk(shared, xml));
        }
    }
}

}  // namespace
