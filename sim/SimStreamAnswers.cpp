// What the simulated stream server sends when a topic is subscribed: the
// topic's current state, in the deflated form the live server uses.
#include "SimStreamAnswers.h"

#include <optional>

#include "BookLevelRecord.h"
#include "StreamRecordType.h"

namespace
{
constexpr std::uint8_t Subscribe = 1;
constexpr int BookDepth = 5;

std::string BoardText(std::uint8_t board)
{
    switch (board)
    {
    case 1:
        return "RG";
    case 2:
        return "TN";
    case 3:
        return "NG";
    default:
        return {};
    }
}

/// The reference price of a listed stock asked for on the regular or cash
/// board; none for anything else (the negotiated market has no book here).
std::optional<int> Reference(SimBroker& broker, const SubscriptionRecord& request)
{
    if (request.Action != Subscribe || (request.Board != 1 && request.Board != 2))
        return std::nullopt;
    return broker.With(
        [&](SimBroker::State& state) -> std::optional<int>
        {
            const SimStock* stock = state.Stock(request.StockCode);
            return stock ? std::optional<int>(stock->previous) : std::nullopt;
        });
}

SimStreamServer::Record Deflated(std::uint8_t type, const BookLevelRecord& level)
{
    return {type, level.ToBytes(), true};
}

/// Five bid levels from the reference price down and five offers above it,
/// one price step apart; lots and order counts vary with the level.
std::vector<SimStreamServer::Record> OrderBook(SimBroker& broker, std::uint8_t type,
                                               const SubscriptionRecord& request)
{
    const std::optional<int> previous = Reference(broker, request);
    if (!previous)
        return {};
    const std::string board = BoardText(request.Board);
    std::vector<SimStreamServer::Record> levels;
    int bid = *previous;
    int offer = *previous;
    for (int i = 0; i < BookDepth; ++i)
    {
        offer += SimTickSize(offer);
        levels.push_back(Deflated(type, {'B', board, request.StockCode, static_cast<float>(bid),
                                         static_cast<double>(150 * (i + 1) + 37 * i * i), 3 + 2 * i}));
        levels.push_back(Deflated(type, {'O', board, request.StockCode, static_cast<float>(offer),
                                         static_cast<double>(120 * (i + 1) + 53 * i), 2 + 3 * i}));
        bid -= SimTickSize(bid - 1);
    }
    return levels;
}

/// The day's trades at the reference price and one step either side.
std::vector<SimStreamServer::Record> TradeBook(SimBroker& broker, std::uint8_t type,
                                               const SubscriptionRecord& request)
{
    const std::optional<int> previous = Reference(broker, request);
    if (!previous)
        return {};
    const std::string board = BoardText(request.Board);
    const int step = SimTickSize(*previous);
    return {Deflated(type, {'T', board, request.StockCode, static_cast<float>(*previous - step), 840, 17}),
            Deflated(type, {'T', board, request.StockCode, static_cast<float>(*previous), 2310, 46}),
            Deflated(type, {'T', board, request.StockCode, static_cast<float>(*previous + step), 560, 12})};
}
} // namespace

void AddStreamAnswers(SimStreamServer& server, SimBroker& broker)
{
    server.SetAnswer(StreamRecordType::OrderBook,
                     [&broker](std::uint8_t type, const SubscriptionRecord& request)
                     { return OrderBook(broker, type, request); });
    server.SetAnswer(StreamRecordType::TradeBook,
                     [&broker](std::uint8_t type, const SubscriptionRecord& request)
                     { return TradeBook(broker, type, request); });
}
