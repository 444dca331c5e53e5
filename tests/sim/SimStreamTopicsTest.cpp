// The simulator's list of the stream topics it holds, read through its
// control interface while the engine subscribes and leaves over a real
// stream connection.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "engine/subscriptions/Subscriptions.h"
#include "stream/StreamRecordType.h"
#include "tests/support/SimProcess.h"
#include "tests/support/StreamLogin.h"
#include "tests/support/WaitFor.h"

namespace sim_stream_topics_test
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SimStreamTopicsTest : public SimBrokerTest
{
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against an engine that
    // is not logged in. TearDown still runs.
    void SetUp() override { ASSERT_TRUE(StartEngineOnStream(m_Engine, m_Sim.StreamPort(), "demo01")); }

    // Stops the engine's thread while m_Engine and the simulator in the base class still exist,
    // since both are destroyed only after TearDown.
    void TearDown() override { m_Engine.StopThread(); }

    TIKOProClass m_Engine;
};

TEST_F(SimStreamTopicsTest, ListsTheTopicsHeldNowByTheTerminalsKeys)
{
    EXPECT_THAT(m_Sim.StreamTopics(), IsEmpty());

    Subscriptions& subscriptions = m_Engine.GetSubscriptions();
    ASSERT_TRUE(subscriptions.Subscribe(StreamTopicId::OrderBook, "OB.BBCA.RG"));
    subscriptions.SubscribeQuotes("SQ.TLKM.RG");
    ASSERT_TRUE(subscriptions.Subscribe(StreamTopicId::OrderTracking, "BBCA.RG.B.9800"));
    subscriptions.SubscribeFeed(StreamTopicId::RunningTrade);
    // Subscriptions travel over the connection, so the list is polled until it has four entries.
    // ElementsAre then checks the order too, which is the order of subscribing, with the feed
    // listed by its type number.
    ASSERT_TRUE(WaitFor([&] { return m_Sim.StreamTopics().size() == 4; }));
    EXPECT_THAT(m_Sim.StreamTopics(), ElementsAre("OB.BBCA.RG", "SQ.TLKM.RG", "BBCA.RG.B.9800", "type:52"));

    // A second subscriber sends nothing; the last one leaving ends the topic.
    ASSERT_TRUE(subscriptions.Subscribe(StreamTopicId::OrderBook, "OB.BBCA.RG"));
    subscriptions.Unsubscribe(StreamTopicId::OrderBook, "OB.BBCA.RG");
    subscriptions.UnsubscribeQuotes("SQ.TLKM.RG");
    // The order book was taken twice and left once, so only the quote topic goes and four becomes
    // three.
    ASSERT_TRUE(WaitFor([&] { return m_Sim.StreamTopics().size() == 3; }));
    EXPECT_THAT(m_Sim.StreamTopics(), ElementsAre("OB.BBCA.RG", "BBCA.RG.B.9800", "type:52"));

    // The second leave matches the second Subscribe and takes the order book to no subscribers.
    subscriptions.Unsubscribe(StreamTopicId::OrderBook, "OB.BBCA.RG");
    subscriptions.Unsubscribe(StreamTopicId::OrderTracking, "BBCA.RG.B.9800");
    subscriptions.UnsubscribeFeed(StreamTopicId::RunningTrade);
    ASSERT_TRUE(WaitFor([&] { return m_Sim.StreamTopics().empty(); }));
}
} // namespace sim_stream_topics_test
