// The engine's rows of the stream topics against the protocol's table.
#include <gtest/gtest.h>

#include "engine/stream/StreamRecordHandlers.h"
#include "engine/subscriptions/EngineTopic.h"
#include "stream/StreamRecordKind.h"

TEST(EngineTopicTest, EveryRecordTheReceiverChecksHasAHandlerAndNoOtherDoes)
{
    // An int counter covers all 256 byte values; a std::uint8_t would wrap from 255 to 0 and the
    // loop would not end.
    for (int type = 0; type < 256; ++type)
    {
        const auto t = static_cast<std::uint8_t>(type);
        EXPECT_EQ(FindStreamRecordKind(t) != nullptr, FindRecordHandler(t) != nullptr) << type;
    }
}

TEST(EngineTopicTest, EveryTopicThatIsAskedForHasAPlaceToCountItsSubscribers)
{
    for (const StreamTopic& topic : StreamTopics())
    {
        const EngineTopic& row = EngineTopicOf(topic.Id);
        // Catches a lookup that lands on another topic's row.
        EXPECT_EQ(row.Id, topic.Id);
        // The comparison works both ways: a topic of another kind must have TopicHolder::None.
        const bool counted = topic.Kind == StreamTopicKind::Feed || topic.Kind == StreamTopicKind::Keyed;
        EXPECT_EQ(counted, row.Holder != TopicHolder::None) << static_cast<int>(topic.Id);
    }
}
