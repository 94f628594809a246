/*
 * Checks the small SigUser element, which holds a single empty Sig child, both as finished text
 * and as DOM nodes. The namespace given to the constructor applies to parent and child, and a
 * default one is used if none is given. Elements are built inside a document supplied by the
 * caller, which must outlive them.
 */
#include "envelope/VukoXMLSigUser.h"

#include <gtest/gtest.h>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>

#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/DomResourceHandles.h"

namespace {

class VukoXMLSigUserTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }
};

TEST_F(VukoXMLSigUserTest, WholeTextInTheGivenNamespace) {
    VukoXMLSigUser sigUser("urn:morvex:filing:kopf");
    EXPECT_EQ(sigUser.getRootElementName(), "SigUser");
    // The text has no XML declaration and consists of ASCII characters, so switching the output
    // encoding leaves it unchanged.
    EXPECT_EQ(sigUser.toXmlString(), "<SigUser xmlns=\"urn:morvex:filing:kopf\"><Sig/></SigUser>");
    sigUser.setOutputEncoding("UTF-8");
    EXPECT_EQ(sigUser.toXmlString(), "<SigUser xmlns=\"urn:morvex:filing:kopf\"><Sig/></SigUser>");
}

TEST_F(VukoXMLSigUserTest, DefaultBuilderUsesTheServiceNamespace) {
    VukoXMLSigUser sigUser;
    // The root name reported here is "Morvex", yet the text still starts with SigUser, so the
    // element's tag does not depend on this name.
    EXPECT_EQ(sigUser.getRootElementName(), "Morvex");
    EXPECT_EQ(sigUser.getXmlnamespace(), "urn:morvex:filing");
    EXPECT_EQ(sigUser.toXmlString(), "<SigUser xmlns=\"urn:morvex:filing\"><Sig/></SigUser>");
}

TEST_F(VukoXMLSigUserTest, EveryCallMakesAFreshUnattachedElement) {
    VukoXMLSigUser sigUser("urn:kopf");
    boost::shared_ptr<xercesc::DOMDocument> document = getDOMDocumentSPtr(sigUser.createDocument());
    xercesc::DOMElement* first = sigUser.toDom(document.get());
    xercesc::DOMElement* second = sigUser.toDom(document.get());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    for (xercesc::DOMElement* element : {first, second}) {
        // The element is not appended to the document; placing it is left to the caller.
        EXPECT_EQ(element->getParentNode(), nullptr);
        EXPECT_EQ(std::u16string(element->getTagName()), u"SigUser");
        EXPECT_EQ(std::u16string(element->getNamespaceURI()), u"urn:kopf");
        EXPECT_EQ(element->getAttributes()->getLength(), 0u);
        EXPECT_EQ(element->getChildElementCount(), 1u);
        // First and last child being the same node rules out whitespace text beside Sig.
        ASSERT_EQ(element->getFirstChild(), element->getLastChild());
        xercesc::DOMElement* sig = element->getFirstElementChild();
        ASSERT_NE(sig, nullptr);
        EXPECT_EQ(std::u16string(sig->getTagName()), u"Sig");
        EXPECT_EQ(std::u16string(sig->getNamespaceURI()), u"urn:kopf");
        EXPECT_EQ(sig->getFirstChild(), nullptr);
        EXPECT_EQ(sig->getAttributes()->getLength(), 0u);
    }
}

}  // namespace
