/*
 * Checks that the smart pointers and delete functions for Xerces documents and strings give memory
 * back to the manager it came from. The fixture installs a tracking memory manager as the platform
 * default, so allocations made by the library land in its set of live blocks. Tests compare that
 * set before and after the last owner goes away.
 */
#include "vukoxml/DomResourceHandles.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <set>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace {

// Keeps track of the blocks it hands out, so that a test sees what was given back.
class TrackingMemoryManager : public xercesc::MemoryManager {
public:
    // Memory for exceptions is tracked like the rest.
    xercesc::MemoryManager* getExceptionMemoryManager() override { return this; }
    void* allocate(XMLSize_t size) override {
        void* block = ::operator new(size);
        live.insert(block);
        return block;
    }
    void deallocate(void* block) override {
        if (block == nullptr) return;
        // A block that is not in the set either came from elsewhere or was already given back;
        // TearDown expects none of these.
        if (live.erase(block) == 0) ++foreignReleases;
        ::operator delete(block);
    }
    bool holds(const void* block) const { return live.count(block) != 0; }
    std::size_t liveBlocks() const { return live.size(); }

    std::set<const void*> live;
    int foreignReleases = 0;
};

// Starts the platform with the tracking manager as its default memory manager.
class DomResourceHandlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        xercesc::XMLPlatformUtils::Initialize(xercesc::XMLUni::fgXercescDefaultLocale, nullptr, nullptr, &memory);
        // Xerces takes over the manager only on its first initialisation. Had the platform been
        // running already, the tests would count nothing, so they stop here.
        ASSERT_EQ(xercesc::XMLPlatformUtils::fgMemoryManager, &memory);
        implementation = xercesc::DOMImplementationRegistry::getDOMImplementation(u"LS");
        ASSERT_NE(implementation, nullptr);
    }
    void TearDown() override {
        EXPECT_EQ(memory.foreignReleases, 0);
        xercesc::XMLPlatformUtils::Terminate();
    }

    // A member of the fixture, so it outlives Terminate, which still releases blocks through it.
    TrackingMemoryManager memory;
    xercesc::DOMImplementation* implementation = nullptr;
};

TEST_F(DomResourceHandlesTest, DocumentSharedByThreePointersIsReleasedOnceByTheLast) {
    // The platform holds blocks of its own, so the test compares with this count and not with
    // zero.
    const std::size_t before = memory.liveBlocks();
    xercesc::DOMDocument* document = implementation->createDocument(u"urn:morvex:filing", u"Morvex", nullptr);
    document->getDocumentElement()->appendChild(document->createElementNS(u"urn:morvex:filing", u"DatenTeil"));
    ASSERT_GT(memory.liveBlocks(), before);
    {
        boost::shared_ptr<xercesc::DOMDocument> owner = getDOMDocumentSPtr(document);
        boost::shared_ptr<xercesc::DOMDocument> copy1 = owner;
        {
            boost::shared_ptr<xercesc::DOMDocument> copy2(copy1);
            EXPECT_EQ(owner.use_count(), 3);
        }
        // Drops the first owner while copy1 remains, so nothing may be released yet.
        owner.reset();
        copy1->getDocumentElement();  // the tree is still there
        EXPECT_GT(memory.liveBlocks(), before);
    }
    // Every block of the document and its tree went back exactly once.
    EXPECT_EQ(memory.liveBlocks(), before);
}

TEST_F(DomResourceHandlesTest, DeleteDOMDocumentLeavesNullAlone) {
    deleteDOMDocument(nullptr);
    boost::shared_ptr<xercesc::DOMDocument> empty = getDOMDocumentSPtr(nullptr);
    EXPECT_EQ(empty.get(), nullptr);
}

TEST_F(DomResourceHandlesTest, TranscodedStringGoesBackToTheManagerThatAllocatedIt) {
    // Without a manager argument transcode allocates from the platform default, here the tracking
    // one.
    XMLCh* text = xercesc::XMLString::transcode("Steuerfall");
    ASSERT_TRUE(memory.holds(text));
    {
        boost::shared_ptr<XMLCh> owner = getXCharPointer(text);
        boost::shared_ptr<XMLCh> copy = owner;
        // The copy alone must keep the string alive.
        owner.reset();
        EXPECT_TRUE(xercesc::XMLString::equals(copy.get(), u"Steuerfall"));
        EXPECT_TRUE(memory.holds(text));
    }
    EXPECT_FALSE(memory.holds(text));
}

TEST_F(DomResourceHandlesTest, DeleteXMLChReleasesThroughTheDefaultManager) {
    XMLCh* text = xercesc::XMLString::replicate(u"Nutzdaten");
    ASSERT_TRUE(memory.holds(text));
    deleteXMLCh(text);
    EXPECT_FALSE(memory.holds(text));
    // Nothing is asserted afterwards; the call only has to return.
    deleteXMLCh(nullptr);
}

}  // namespace
