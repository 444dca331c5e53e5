// Holds on the engine's subscriptions: made and released in pairs, whatever
// moves, resets and failed keys happen in between.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "engine/market/MarketData.h"
#include "engine/subscriptions/Subscriptions.h"
#include "ui/core/ScopedSubscription.h"

namespace
{
// Each test gets an engine of its own, so the counts start at zero and no hold leaks from one test
// into the next. The tests take holds in an inner block or reset them, then read the engine's own
// books to see that everything was given back.
class ScopedSubscriptionTest : public ::testing::Test
{
protected:
    Subscriptions& Concern() { return m_Engine.GetSubscriptions(); }
    std::size_t Registered() { return Concern().Registry().size(); }
    std::size_t TradeBooks() { return Concern().Topics(StreamTopicId::TradeBook).size(); }

    TIKOProClass m_Engine;
};

TEST_F(ScopedSubscriptionTest, AKeyedTopicIsHeldWithItsTableUntilTheHoldGoes)
{
    {
        // The inner block ends this hold's life, so the checks after it see what the destructor
        // did.
        const ScopedSubscription book =
            ScopedSubscription::Topic(Concern(), StreamTopicId::TradeBook, "TB.BBCA.RG");
        ASSERT_TRUE(book.IsHeld());
        ASSERT_NE(book.GetTable(), nullptr);
        EXPECT_EQ(book.GetTable()->Key, "TB.BBCA.RG");
        EXPECT_EQ(Registered(), 1u);
        EXPECT_EQ(TradeBooks(), 1u);

        // A second subscriber shares the topic; the first one's going keeps it.
        std::vector<ScopedSubscription> panels;
        panels.push_back(ScopedSubscription::Topic(Concern(), StreamTopicId::TradeBook, "TB.BBCA.RG"));
        // The same table pointer shows that the second hold joined the existing topic and did not
        // create another.
        EXPECT_EQ(panels.back().GetTable(), book.GetTable());
        // Destroys the second hold only. Both counts stay at 1 because the first still stands.
        panels.clear();
        EXPECT_EQ(Registered(), 1u);
        EXPECT_EQ(TradeBooks(), 1u);
    }
    EXPECT_EQ(Registered(), 0u) << "the last hold unsubscribed";
    EXPECT_EQ(TradeBooks(), 0u);
}

TEST_F(ScopedSubscriptionTest, MovesAndResetsReleaseExactlyOnce)
{
    ScopedSubscription first = ScopedSubscription::Topic(Concern(), StreamTopicId::OrderBook, "OB.TLKM.RG");
    ScopedSubscription moved(std::move(first));
    // Reads the moved-from hold deliberately: it must be empty, or both objects would release the
    // same subscription.
    EXPECT_FALSE(first.IsHeld());
    EXPECT_TRUE(moved.IsHeld());
    first = ScopedSubscription(); // releasing what holds nothing sends nothing
    EXPECT_EQ(Registered(), 1u);

    // Assigning a new stock to a panel's hold releases the old one first.
    moved = ScopedSubscription::Topic(Concern(), StreamTopicId::OrderBook, "OB.ASII.RG");
    // An ASSERT, because the next line dereferences begin(), which is not allowed on an empty
    // registry. One entry also shows that the TLKM hold was released.
    ASSERT_EQ(Registered(), 1u);
    EXPECT_EQ(Concern().Registry().begin()->second.Code, "ASII");

    moved.Reset();
    EXPECT_FALSE(moved.IsHeld());
    EXPECT_EQ(moved.GetTable(), nullptr);
    // A second Reset finds nothing held and must not release again.
    moved.Reset();
    EXPECT_EQ(Registered(), 0u);
}

TEST_F(ScopedSubscriptionTest, AKeyItsTopicDoesNotReadHoldsNothing)
{
    ScopedSubscription bad = ScopedSubscription::Topic(Concern(), StreamTopicId::TradeBook, "nonsense");
    EXPECT_FALSE(bad.IsHeld());
    EXPECT_EQ(bad.GetTable(), nullptr);
    // A refused key must leave no entry behind, as the empty hold has nothing to release later.
    EXPECT_EQ(Registered(), 0u);
    EXPECT_EQ(TradeBooks(), 0u);
}

TEST_F(ScopedSubscriptionTest, FeedsQuotesAndBrokersAreCountedPerHold)
{
    // A reference, so RefCount is read live, both while the holds stand and after they go.
    const TopicTable& indices = m_Engine.GetMarket().GetIndexTable();
    {
        const ScopedSubscription feed = ScopedSubscription::Feed(Concern(), StreamTopicId::Indices);
        const ScopedSubscription again = ScopedSubscription::Feed(Concern(), StreamTopicId::Indices);
        EXPECT_EQ(indices.RefCount, 2);
        // One hold covers both keys of the comma-separated list; its end must release each of
        // them.
        const ScopedSubscription quotes = ScopedSubscription::Quotes(Concern(), "SQ.BBCA.RG,SQ.TLKM.RG");
        EXPECT_EQ(Concern().QuoteKeyCount("SQ.TLKM.RG"), 1);
        const ScopedSubscription broker = ScopedSubscription::BrokerDetail(Concern(), "YP");
        ASSERT_NE(broker.GetBrokerDetail(), nullptr);
        EXPECT_EQ(Concern().BrokerDetails().size(), 1u);
    }
    // Two separate holds brought the count to 2, and each gives back one.
    EXPECT_EQ(indices.RefCount, 0);
    EXPECT_EQ(Concern().QuoteKeyCount("SQ.TLKM.RG"), 0);
    EXPECT_TRUE(Concern().BrokerDetails().empty());
    EXPECT_EQ(Registered(), 0u);
}
} // namespace
