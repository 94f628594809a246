// Runs in a process of its own: the client keeps the logger it finds at its first use.
#include "vukoxml/XercesClient.h"

#include <gtest/gtest.h>

#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"

using vuko::logger::Logger;
using vuko::vukoxml::xerces::XercesClient;

namespace {

TEST(XercesClientNoLoggerTest, ClientsWorkWithoutALogger) {
    vuko::standin::resetLoggers();
    vuko::standin::setAllDebugEnabled(true);
    vuko::standin::setLoggerUnavailable("vuko.vukoxml.XercesClient", true);
    {
        XercesClient a;
        XercesClient b;
        EXPECT_EQ(b.getClientId(), 2u);
        EXPECT_TRUE(XercesClient::isInitalisiert());
    }
    EXPECT_EQ(XercesClient::getActiveClientCount(), 0u);
    EXPECT_FALSE(XercesClient::isInitalisiert());
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.vukoxml.XercesClient").empty());
    vuko::standin::resetLoggers();
}

}  // namespace
