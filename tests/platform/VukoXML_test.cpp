#include "vukoxml/VukoXML.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include "platform/XmlZeichen.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoException.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/DomResourceHandles.h"
#include "vukoxml/VukoException.h"

namespace {

using vuko::logger::Level;
using vuko::logger::Logger;
using vuko::logger::LogRecord;

// A builder whose element is a single "Probe"; enough to reach every operation of the base.
class ProbeBuilder : public VukoXML {
public:
    ProbeBuilder() : VukoXML("Probe") {}
    ProbeBuilder(const std::string& nameSpace, const std::string& rootName) : VukoXML(nameSpace, rootName) {}
    // The element is created but not hung into doc, so the caller gets a detached node that doc
    // owns.
    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override { return createElement("Probe", doc); }
};

// A builder whose toDom fails with a rejected element name.
class FailingBuilder : public VukoXML {
public:
    FailingBuilder() : VukoXML("Probe") {}
    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override { return createElement("1falsch", doc); }
};

// Returns copies in logging order, so a later clearLogRecords cannot change a result already
// taken. The level must match exactly: asking for Debug leaves out Trace lines.
std::vector<LogRecord> records(Level level) {
    std::vector<LogRecord> selected;
    for (const LogRecord& record : vuko::standin::logRecordsOf("vuko.xml")) {
        if (record.level == level) {
            selected.push_back(record);
        }
    }
    return selected;
}

// An empty result means nothing was logged at that level under "vuko.xml"; lines of other loggers
// would not show up here.
std::vector<std::string> texts(Level level) {
    std::vector<std::string> result;
    for (const LogRecord& record : records(level)) {
        result.push_back(record.text);
    }
    return result;
}

// Null and empty text both become an empty string, so a check that must tell them apart has to
// look at the raw pointer, as the attribute test does for the namespace.
std::u16string u16(const XMLCh* text) { return text == nullptr ? std::u16string() : std::u16string(text); }

class VukoXMLTest : public ::testing::Test {
protected:
    // Runs after the builder member has been constructed, so the reset comes after that builder
    // has already fetched its logger.
    void SetUp() override {
        vuko::standin::resetLoggers();
        document = getDOMDocumentSPtr(builder.createDocument());
    }
    // Runs while both members still exist; the document and the builder are destroyed only after
    // this reset.
    void TearDown() override { vuko::standin::resetLoggers(); }

    // Declared before the document because members are destroyed in reverse order: the document is
    // released while this builder still counts as a client of the XML platform.
    ProbeBuilder builder;
    boost::shared_ptr<xercesc::DOMDocument> document;
};

TEST_F(VukoXMLTest, ConstructionSetsTheDefaults) {
    EXPECT_EQ(builder.getInputEncoding(), "ISO-8859-15");
    EXPECT_EQ(builder.getOutputEncoding(), "ISO-8859-15");
    EXPECT_EQ(builder.getXmlnamespace(), "urn:morvex:filing");
    EXPECT_EQ(builder.getRootElementName(), "Probe");
    // Compares pointers. The builder took its logger before SetUp reset the loggers, so this also
    // needs the reset to keep the logger object in place.
    EXPECT_EQ(builder.getLogger(), Logger::getInstance("vuko.xml"));

    ProbeBuilder other("urn:anders", "Wurzel");
    EXPECT_EQ(other.getXmlnamespace(), "urn:anders");
    EXPECT_EQ(other.getRootElementName(), "Wurzel");
}

TEST_F(VukoXMLTest, StaticConstants) {
    EXPECT_EQ(VukoXML::SIG(), "send-Sig");
    EXPECT_EQ(VukoXML::AUTH(), "send-Auth");
    EXPECT_EQ(VukoXML::AUTH_PART(), "send-Auth-Part");
    EXPECT_EQ(VukoXML::AUTH_OFFLINE(), "send-Auth-Offline");
    EXPECT_EQ(VukoXML::AUTH_OFFLINE_PART(), "send-Auth-Offline-Part");
    EXPECT_EQ(VukoXML::NO_SIG(), "send-NoSig");
    EXPECT_EQ(VukoXML::QOX_EXPORT(), "qox-export");
    EXPECT_EQ(VukoXML::EXPORT(), "export");
    EXPECT_EQ(VukoXML::DEFAULT_INTERNAL_STRING_ENCODING(), "UTF-8");
    EXPECT_EQ(VukoXML::DEFAULT_INPUT_STRING_ENCODING(), "ISO-8859-15");
    EXPECT_EQ(VukoXML::DEFAULT_TARGET_STRING_ENCODING(), "ISO-8859-15");
    EXPECT_EQ(VukoXML::defaultNamespace(), "urn:morvex:filing");
    EXPECT_EQ(VukoXML::DEFAULT_ROOT_ELEMENT_NAME(), "Morvex");
    // Same address on both calls: the accessor hands out a reference to one lasting string, not a
    // new one per call.
    EXPECT_EQ(&VukoXML::SIG(), &VukoXML::SIG());
}

TEST_F(VukoXMLTest, CreateDocumentPutsTheRootIntoTheNamespace) {
    xercesc::DOMElement* root = document->getDocumentElement();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(u16(root->getTagName()), u"Probe");
    EXPECT_EQ(u16(root->getNamespaceURI()), u"urn:morvex:filing");

    boost::shared_ptr<xercesc::DOMDocument> other = getDOMDocumentSPtr(builder.createDocument("Anders"));
    EXPECT_EQ(u16(other->getDocumentElement()->getTagName()), u"Anders");
    EXPECT_EQ(u16(other->getDocumentElement()->getNamespaceURI()), u"urn:morvex:filing");

    // The two-argument form takes its texts as UTF-8, without the input conversion.
    boost::shared_ptr<xercesc::DOMDocument> third =
        getDOMDocumentSPtr(builder.createDocument("Gr\303\266\303\237e", "urn:dritter"));
    EXPECT_EQ(u16(third->getDocumentElement()->getTagName()), u"Gr\u00F6\u00DFe");
    EXPECT_EQ(u16(third->getDocumentElement()->getNamespaceURI()), u"urn:dritter");
}

// --- Name check and error table --------------------------------------------------------

struct RejectedName {
    // One row holds the name and the full message of each of three calls, since each call words
    // the same refusal differently.
    std::string name;
    std::string elementText;       // createElement(name, doc)
    std::string elementValueText;  // createElement(name, "Wert", doc)
    std::string attributeText;     // addAttributeToElement(name, "Wert", ...)
};

TEST_F(VukoXMLTest, NamesStartingWithADigitOrEmptyAreRejectedBeforeAnythingIsCreated) {
    const std::vector<RejectedName> table = {
        {"1a", "createElement(name): Ung\374ltiger Elementname: 1a",
         "Ung\374ltiger Elementname: 1a! Wert: \"Wert\"",  // Ungültiger
         "Ung\374ltiger Attributname: 1a"},                // Ungültiger
        {"123", "createElement(name): Ung\374ltiger Elementname: 123",
         "Ung\374ltiger Elementname: 123! Wert: \"Wert\"",  // Ungültiger
         "Ung\374ltiger Attributname: 123"},                // Ungültiger
        {"", "createElement(name): Ung\374ltiger Elementname: ",
         "Ung\374ltiger Elementname: ! Wert: \"Wert\"",  // Ungültiger
         "Ung\374ltiger Attributname: "},                // Ungültiger
        {"9Kz", "createElement(name): Ung\374ltiger Elementname: 9Kz",
         "Ung\374ltiger Elementname: 9Kz! Wert: \"Wert\"",  // Ungültiger
         "Ung\374ltiger Attributname: 9Kz"},                // Ungültiger
    };
    xercesc::DOMElement* root = document->getDocumentElement();
    for (const RejectedName& row : table) {
        SCOPED_TRACE("name '" + row.name + "'");
        vuko::standin::clearLogRecords();
        try {
            builder.createElement(row.name, document.get());
            ADD_FAILURE() << "no exception";
        } catch (const ::VukoException& e) {
            EXPECT_EQ(e.getMessage(), row.elementText);
            EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
            EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
        }
        try {
            builder.createElement(row.name, "Wert", document.get());
            ADD_FAILURE() << "no exception";
        } catch (const ::VukoException& e) {
            EXPECT_EQ(e.getMessage(), row.elementValueText);
            EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
        }
        try {
            builder.addAttributeToElement(row.name, "Wert", root, document.get());
            ADD_FAILURE() << "no exception";
        } catch (const ::VukoException& e) {
            EXPECT_EQ(e.getMessage(), row.attributeText);
            EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
        }
        EXPECT_TRUE(texts(Level::Error).empty());
        EXPECT_EQ(root->getAttributes()->getLength(), 0u);
        EXPECT_EQ(root->getFirstChild(), nullptr);
    }
}

TEST_F(VukoXMLTest, AcceptedNamesReachTheDomInTheBuildersNamespace) {
    const std::vector<std::pair<std::string, std::u16string>> table = {
        {"Adresse", u"Adresse"},
        {"Kz09a1", u"Kz09a1"},
        {"Gr\366\337e", u"Gr\u00F6\u00DFe"},  // ISO-8859-15 bytes, converted to UTF-8 before Xerces sees them (Größe)
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.first);
        xercesc::DOMElement* element = builder.createElement(row.first, document.get());
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(u16(element->getTagName()), row.second);
        EXPECT_EQ(u16(element->getNamespaceURI()), u"urn:morvex:filing");
        EXPECT_EQ(element->getParentNode(), nullptr);
        EXPECT_EQ(element->getOwnerDocument(), document.get());
    }
}

TEST_F(VukoXMLTest, NameThatXercesRefusesGivesTheDomExceptionText) {
    const std::string xercesMessage = "invalid or illegal XML character";
    try {
        // "-x" is neither empty nor starts with a digit, so it passes the builder's own check and
        // is refused only when the DOM creates the element.
        builder.createElement("-x", document.get());
        ADD_FAILURE() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getMessage(), "CreateElement(name):DOMException: " + xercesMessage);
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
    }
    EXPECT_EQ(texts(Level::Error), std::vector<std::string>{"CreateElement(name):DOMException: " + xercesMessage});

    // The form with a value passes the inner failure on after its own error line.
    vuko::standin::clearLogRecords();
    try {
        builder.createElement("-x", "Wert", document.get());
        ADD_FAILURE() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getMessage(), "CreateElement(name):DOMException: " + xercesMessage);
    }
    // Two lines for one failure: the inner createElement(name) logs first, then the outer form
    // logs and rethrows. The extra parentheses keep the macro from splitting the braced list at
    // its comma.
    EXPECT_EQ(texts(Level::Error), (std::vector<std::string>{"CreateElement(name):DOMException: " + xercesMessage,
                                                             "createElement unknown Exception"}));

    // The attribute form writes nothing to the log.
    vuko::standin::clearLogRecords();
    try {
        builder.addAttributeToElement("-x", "Wert", document->getDocumentElement(), document.get());
        ADD_FAILURE() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getMessage(), "addAttributeToElement: DOMException: " + xercesMessage);
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
    }
    EXPECT_TRUE(texts(Level::Error).empty());
    EXPECT_EQ(document->getDocumentElement()->getAttributes()->getLength(), 0u);
}

TEST_F(VukoXMLTest, BrokenUtf8InputIsRefusedNamingTheByteAndThePlace) {
    // A lead byte followed by a byte that cannot continue it; "utf-8" is the same encoding.
    const std::string broken = "a\303(";
    for (const char* encoding : {"UTF-8", "utf-8", "utf8"}) {
        SCOPED_TRACE(encoding);
        builder.setInputEncoding(encoding);
        vuko::standin::clearLogRecords();
        try {
            builder.createElement("Wert", broken, document.get());
            ADD_FAILURE() << "no exception";
        } catch (const ::VukoException& e) {
            EXPECT_EQ(e.getMessage(), std::string("Ung\374ltiges Zeichen 0xC3 in Element Wert (nicht in der "
                                                  "Eingabekodierung ") +
                                          encoding + ")");
            EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
            EXPECT_EQ(texts(Level::Error), std::vector<std::string>{"createElement unknown Exception"});
        }
        vuko::standin::clearLogRecords();
        try {
            builder.createElement("N" + broken, document.get());
            ADD_FAILURE() << "no exception";
        } catch (const ::VukoException& e) {
            EXPECT_EQ(e.getMessage(), std::string("Ung\374ltiges Zeichen 0xC3 in Elementname Na\303( (nicht in der "
                                                  "Eingabekodierung ") +
                                          encoding + ")");
            EXPECT_TRUE(texts(Level::Error).empty());
        }
    }
}

TEST_F(VukoXMLTest, UnknownInputEncodingPassesTheConversionFailureUnchanged) {
    builder.setInputEncoding("keine-solche-Kodierung");
    try {
        builder.createElement("Name", document.get());
        ADD_FAILURE() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getMessage(), "Konvertierung von 'keine-solche-Kodierung' nach 'UTF-8': kein Konverter f\374r "
                                  "'keine-solche-Kodierung' (U_FILE_ACCESS_ERROR)");
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
    }
    vuko::standin::clearLogRecords();
    EXPECT_THROW(builder.createElement("Name", "Wert", document.get()), ::VukoException);
    EXPECT_EQ(texts(Level::Error), std::vector<std::string>{"createElement unknown Exception"});
}

// --- Values and attributes --------------------------------------------------------------

TEST_F(VukoXMLTest, ValuesAreConvertedFromTheInputEncoding) {
    xercesc::DOMElement* empty = builder.createElement("Leer", "", document.get());
    EXPECT_EQ(empty->getFirstChild(), nullptr);

    xercesc::DOMElement* latin9 = builder.createElement("Name", "M\374ller \244 \246", document.get());  // Müller, €, Š
    ASSERT_NE(latin9->getFirstChild(), nullptr);
    EXPECT_EQ(latin9->getFirstChild()->getNodeType(), xercesc::DOMNode::TEXT_NODE);
    EXPECT_EQ(latin9->getFirstChild()->getNextSibling(), nullptr);
    EXPECT_EQ(u16(latin9->getTextContent()), u"M\u00FCller \u20AC \u0160");

    builder.setInputEncoding("UTF-8");
    xercesc::DOMElement* utf8 = builder.createElement("Fremd", "\304\200\360\237\230\200", document.get());
    EXPECT_EQ(u16(utf8->getTextContent()), u"\u0100\U0001F600");
}

TEST_F(VukoXMLTest, InputAndOutputConversion) {
    EXPECT_EQ(builder.toInternal("abc"), "abc");
    EXPECT_EQ(builder.toInternal("\344\244"), "\303\244\342\202\254");  // ä€
    EXPECT_EQ(builder.toExternal("\303\244\342\202\254"), "\344\244");  // ä€
    EXPECT_EQ(builder.toInternal(""), "");

    // The input conversion is strict whatever the spelling of the encoding: a byte that the
    // encoding does not hold is refused, never passed on or replaced. The output side
    // leaves "UTF-8" alone and sends "utf-8" through the converter.
    builder.setInputEncoding("UTF-8");
    builder.setOutputEncoding("UTF-8");
    EXPECT_EQ(builder.toInternal("a\303\274b"), "a\303\274b");
    EXPECT_THROW(builder.toInternal("a\377b"), vuko::vukoxml::UngueltigesXmlZeichen);
    EXPECT_EQ(builder.toExternal("a\377b"), "a\377b");
    builder.setInputEncoding("utf-8");
    builder.setOutputEncoding("utf-8");
    EXPECT_EQ(builder.toInternal("a\303\274b"), "a\303\274b");
    try {
        builder.toInternal("a\377b");
        ADD_FAILURE() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getMessage(), "Ung\374ltiges Zeichen 0xFF in Text (nicht in der Eingabekodierung utf-8)");
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
    }
    EXPECT_EQ(builder.toExternal("a\377b"), "a\357\277\275b");
    EXPECT_EQ(builder.getInputEncoding(), "utf-8");
    EXPECT_EQ(builder.getOutputEncoding(), "utf-8");
    builder.setInputEncoding("US-ASCII");
    EXPECT_THROW(builder.toInternal("M\374ller"), vuko::vukoxml::UngueltigesXmlZeichen);
}

TEST_F(VukoXMLTest, AttributesReplaceTheirNamesakeAndMayBeEmpty) {
    xercesc::DOMElement* element = builder.createElement("Element", document.get());
    builder.addAttributeToElement("art", "erster", element, document.get());
    builder.addAttributeToElement("art", "zweiter", element, document.get());
    builder.addAttributeToElement("leer", "", element, document.get());
    builder.addAttributeToElement("gr\366\337e", "gro\337", element, document.get());  // größe, groß
    EXPECT_EQ(element->getAttributes()->getLength(), 3u);
    EXPECT_EQ(u16(element->getAttribute(u"art")), u"zweiter");
    xercesc::DOMAttr* leer = element->getAttributeNode(u"leer");
    ASSERT_NE(leer, nullptr);
    EXPECT_EQ(u16(leer->getValue()), u"");
    EXPECT_EQ(leer->getNamespaceURI(), nullptr);
    EXPECT_EQ(u16(element->getAttribute(u"gr\u00F6\u00DFe")), u"gro\u00DF");
}

TEST_F(VukoXMLTest, SharedPointerFormsBehaveLikeTheRawForms) {
    xercesc::DOMElement* element = builder.createElement("Element", document);
    xercesc::DOMElement* withValue = builder.createElement("Mit", "Wert", document);
    builder.addAttributeToElement("a", "b", element, document);
    EXPECT_EQ(element->getOwnerDocument(), document.get());
    EXPECT_EQ(u16(withValue->getTextContent()), u"Wert");
    EXPECT_EQ(u16(element->getAttribute(u"a")), u"b");
    // The overloads keep no copy of the shared pointer. The returned elements are plain pointers
    // into the document and become invalid once it is released.
    EXPECT_EQ(document.use_count(), 1);
    EXPECT_THROW(builder.createElement("1", document), ::VukoException);
}

// --- Debug output ------------------------------------------------------------------------

TEST_F(VukoXMLTest, DebugLinesOfElementsWithValues) {
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.xml"), true);
    builder.createElement("Kurz", "123456789", document.get());
    EXPECT_EQ(texts(Level::Debug), std::vector<std::string>{"createElement(Kurz): String: '123456789'"});

    vuko::standin::clearLogRecords();
    builder.createElement("Lang", "1234567890", document.get());
    EXPECT_EQ(texts(Level::Debug),
              (std::vector<std::string>{"createElement from ISO-8859-15 to UTF-8", "Originalstring: 1234567890",
                                        "createElement(Lang): String: '1234567890'"}));

    // The converted value is shown as UTF-8.
    vuko::standin::clearLogRecords();
    builder.createElement("Umlaut", "\344", document.get());  // ä
    EXPECT_EQ(texts(Level::Debug), std::vector<std::string>{"createElement(Umlaut): String: '\303\244'"});

    vuko::standin::clearLogRecords();
    builder.createElement("Leer", "", document.get());
    EXPECT_TRUE(texts(Level::Debug).empty());
}

TEST_F(VukoXMLTest, DebugLinesNeverShowSecretValues) {
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.xml"), true);
    const std::string key = "GEHEIMER-SCHLUESSEL";
    for (const std::string name : {"TransportSchluessel", "SchluesselRueckuebermittlung"}) {
        vuko::standin::clearLogRecords();
        xercesc::DOMElement* element = builder.createElement(name, key, document.get());
        EXPECT_EQ(u16(element->getTextContent()), u"GEHEIMER-SCHLUESSEL");
        EXPECT_EQ(texts(Level::Debug),
                  (std::vector<std::string>{"createElement from ISO-8859-15 to UTF-8",
                                            "Originalstring: L\344nge: 19",                            // Länge
                                            "createElement(" + name + "): String: 'L\344nge: 19'"}));  // Länge
    }
}

// --- Send modes ---------------------------------------------------------------------------

TEST_F(VukoXMLTest, CheckXmlVorgangTable) {
    struct Row {
        std::string input;
        std::string result;  // empty: refused with message
        std::string message;
    };
    const std::vector<Row> table = {
        {"send-Auth", "send-Auth", ""},
        {"send-NoSig", "send-NoSig", ""},
        {"export", "send-NoSig", ""},
        {"qox-export", "qox-export", ""},
        {"send-Auth-Part", "send-Auth-Part", ""},
        {"send-Sig", "", "VukoXML: Ung\374ltiger Vorgang: 'send-Sig'"},  // Ungültiger
        {"send-Auth-Offline", "", "VukoXML: Unbekannter Vorgang: 'send-Auth-Offline'"},
        {"send-Auth-Offline-Part", "", "VukoXML: Unbekannter Vorgang: 'send-Auth-Offline-Part'"},
        {"send-NoSig-Offline", "", "VukoXML: Unbekannter Vorgang: 'send-NoSig-Offline'"},
        {"send-NoSig-Offline-Part", "", "VukoXML: Unbekannter Vorgang: 'send-NoSig-Offline-Part'"},
        {"UNBEKANNT", "", "VukoXML: Unbekannter Vorgang: 'UNBEKANNT'"},
        {"SEND-AUTH", "", "VukoXML: Unbekannter Vorgang: 'SEND-AUTH'"},
        {"Export", "", "VukoXML: Unbekannter Vorgang: 'Export'"},
        {"send-nosig", "", "VukoXML: Unbekannter Vorgang: 'send-nosig'"},
        {"send-sig", "", "VukoXML: Unbekannter Vorgang: 'send-sig'"},
        {"send-Auth ", "", "VukoXML: Unbekannter Vorgang: 'send-Auth '"},
        {"", "", "VukoXML: Unbekannter Vorgang: ''"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE("input '" + row.input + "'");
        vuko::standin::clearLogRecords();
        if (!row.result.empty()) {
            EXPECT_EQ(builder.checkXmlVorgang(row.input), row.result);
            EXPECT_TRUE(texts(Level::Error).empty());
            continue;
        }
        try {
            builder.checkXmlVorgang(row.input);
            ADD_FAILURE() << "no exception";
        } catch (const ::VukoException& e) {
            EXPECT_EQ(e.getMessage(), row.message);
            EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
        }
        EXPECT_EQ(texts(Level::Error), std::vector<std::string>{row.message});
    }
}

// --- Life cycle ------------------------------------------------------------------------------

TEST_F(VukoXMLTest, CopyHasAClientOfItsOwnAndTheSourcesSettings) {
    // Both encodings are moved away from the default, so a copy that merely fell back to defaults
    // would be noticed.
    builder.setInputEncoding("UTF-8");
    builder.setOutputEncoding("UTF-16");
    const std::uint32_t before = VukoXML::getNumberOfClients();
    {
        // The copy lives in its own block so that its destructor has run before the count is read
        // again.
        ProbeBuilder copy(builder);
        EXPECT_EQ(VukoXML::getNumberOfClients(), before + 1);
        EXPECT_NE(copy.getClientID(), builder.getClientID());
        // The number given to a new client equals the count after it has registered: with one
        // builder alive the copy gets 2.
        EXPECT_EQ(copy.getClientID(), before + 1);
        EXPECT_EQ(copy.getInputEncoding(), "UTF-8");
        EXPECT_EQ(copy.getOutputEncoding(), "UTF-16");
        EXPECT_EQ(copy.getXmlnamespace(), builder.getXmlnamespace());
        EXPECT_EQ(copy.getRootElementName(), "Probe");
        EXPECT_EQ(copy.getLogger(), builder.getLogger());
    }
    EXPECT_EQ(VukoXML::getNumberOfClients(), before);
    // The fixture's builder is still alive, so the end of the copy must not shut the platform
    // down.
    EXPECT_TRUE(VukoXML::isInitialized());
    EXPECT_FALSE(VukoXML::isTerminated());
}

TEST_F(VukoXMLTest, TracesOfConstructionCopyAndDestruction) {
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.xml"), true);
    {
        ProbeBuilder first;
        ProbeBuilder copy(first);
    }
    // Copying traces the same pair of lines as normal construction. The fixture's builder adds
    // none, since it was built before the reset and outlives this check.
    EXPECT_EQ(texts(Level::Trace),
              (std::vector<std::string>{"construct VukoXML", "constructed VukoXML", "construct VukoXML",
                                        "constructed VukoXML", "destruct VukoXML", "destruct VukoXML"}));
    vuko::standin::clearLogRecords();
    // Reading the count writes a debug line itself, so the log is cleared first and this one call
    // should leave exactly one line.
    VukoXML::getNumberOfClients();
    ASSERT_EQ(texts(Level::Debug).size(), 1u);
    // The second call inside this check logs another line, but it is appended, so index 0 still
    // refers to the first call.
    EXPECT_EQ(texts(Level::Debug)[0], "getNumberOfClients() = " + std::to_string(VukoXML::getNumberOfClients()));
}

TEST_F(VukoXMLTest, BuilderWithoutLoggerStillRegistersWithThePlatform) {
    // Affects builders made from here on; the fixture's builder obtained its logger earlier.
    vuko::standin::setLoggerUnavailable("vuko.xml", true);
    const std::uint32_t before = VukoXML::getNumberOfClients();
    {
        ProbeBuilder silent;
        EXPECT_EQ(silent.getLogger(), nullptr);
        ProbeBuilder copy(silent);
        EXPECT_EQ(copy.getLogger(), nullptr);
        EXPECT_EQ(VukoXML::getNumberOfClients(), before + 2);
        // The refusal normally logs an error before throwing. Without a logger the exception must
        // still arrive instead of a null pointer being used.
        EXPECT_THROW(copy.checkXmlVorgang("send-Sig"), ::VukoException);
        EXPECT_EQ(copy.toXmlString(), "<Probe xmlns=\"urn:morvex:filing\"/>");
    }
    EXPECT_EQ(VukoXML::getNumberOfClients(), before);
    // Looks at the records of every logger, so a line diverted to some other logger would be
    // caught too.
    EXPECT_TRUE(vuko::standin::logRecords().empty());
}

// --- toXmlString -----------------------------------------------------------------------------

TEST_F(VukoXMLTest, ToXmlStringWritesTheElementWithoutDeclaration) {
    EXPECT_EQ(builder.toXmlString(), "<Probe xmlns=\"urn:morvex:filing\"/>");
    // The argument is stored in the builder, not used for this call alone. The order of the checks
    // matters: the same call without argument now gives "urn:neu".
    EXPECT_EQ(builder.toXmlString("urn:neu"), "<Probe xmlns=\"urn:neu\"/>");
    EXPECT_EQ(builder.getXmlnamespace(), "urn:neu");
    EXPECT_EQ(builder.toXmlString(), "<Probe xmlns=\"urn:neu\"/>");
    xercesc::DOMElement* later = builder.createElement("Spaeter", document.get());
    // Later elements take the new namespace even in a document whose root was created under the
    // old one.
    EXPECT_EQ(u16(later->getNamespaceURI()), u"urn:neu");
}

TEST_F(VukoXMLTest, ToXmlStringPassesTheBuildersFailureOn) {
    FailingBuilder failing;
    try {
        failing.toXmlString();
        ADD_FAILURE() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getMessage(), "createElement(name): Ung\374ltiger Elementname: 1falsch");  // Ungültiger
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
    }
}

}  // namespace
