#include "platform/TranscoderCache.h"

#include <gtest/gtest.h>

#include "vukoxml/VukoException.h"

namespace {

std::string lookupFailure(TranscoderCache& cache, const std::string& name) {
    try {
        cache.lookup(name);
    } catch (const VukoException& e) {
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
        return e.toString();
    }
    return "no exception";
}

TEST(TranscoderCacheTest, MatchesOnlyWhileItHoldsATranscoder) {
    TranscoderCache cache;
    EXPECT_EQ(cache.getEncoding(), "");
    EXPECT_FALSE(cache.getTranscoder());

    // The empty start name is no match for an empty request.
    EXPECT_EQ(lookupFailure(cache, ""), "StrX:: - Internal Error: Could not create -std::string transcoder.");
    EXPECT_FALSE(cache.getTranscoder());

    EXPECT_EQ(&cache.lookup("UTF-8"), &cache);
    boost::shared_ptr<xercesc::XMLTranscoder> held = cache.getTranscoder();
    ASSERT_TRUE(held);
    EXPECT_EQ(cache.lookup("UTF-8").getTranscoder(), held);

    // A failed switch leaves no name and no transcoder, and is tried again next time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(lookupFailure(cache, "no-such-encoding"),
                  "StrX:: - Internal Error: Could not create no-such-encoding-std::string transcoder.");
        EXPECT_EQ(cache.getEncoding(), "");
        EXPECT_FALSE(cache.getTranscoder());
    }
    EXPECT_TRUE(cache.lookup("ISO-8859-15").getTranscoder());
    EXPECT_EQ(cache.getEncoding(), "ISO-8859-15");
}

}  // namespace
