// The dispatch of incoming records: every record form of every stream topic
// goes to the handler the topic's engine row names for it.
#include "engine/stream/StreamRecordHandlers.h"

#include "engine/subscriptions/EngineTopic.h"

namespace
{
// Flattens the topics' record forms into one table indexed by type. Form i of a topic pairs with
// handler i of its engine row, so both lists must keep the same order.
std::array<StreamRecordHandler, 256> IndexByType()
{
    // Value-initialised to null, which is how Dispatch recognises a type without a handler.
    std::array<StreamRecordHandler, 256> index{};
    for (const StreamTopic& topic : StreamTopics())
    {
        const EngineTopic& row = EngineTopicOf(topic.Id);
        for (std::size_t i = 0; i < topic.Records.size(); ++i)
        {
            // Both type numbers of a form share one handler; a 0 is skipped. If two forms name the
            // same type, the later one wins.
            const StreamRecordForm& form = topic.Records[i];
            for (const std::uint8_t type : {form.PlainType, form.DeflatedType})
                if (type != 0)
                    index[type] = row.Handlers[i].Value;
        }
    }
    return index;
}
} // namespace

StreamRecordHandlers::StreamRecordHandlers(Subscriptions& subscriptions, MarketData& market,
                                           ReferenceData& reference, ExchangeNotices& notices,
                                           const Accounts& accounts)
    : m_Books(subscriptions, market, reference), m_Trades(subscriptions, reference),
      m_Feeds(market, reference, subscriptions, accounts), m_Quotes(market, reference, accounts),
      m_Notices(notices, subscriptions), m_ByType(IndexByType())
{
}

StreamRecordHandler FindRecordHandler(std::uint8_t type)
{
    // Built once, on the first call, and only read afterwards.
    static const std::array<StreamRecordHandler, 256> byType = IndexByType();
    return byType[type];
}
