// What the simulated stream server answers to the list requests the terminal
// sends after its stream login, and the exchange its market feed publishes,
// both built from the broker's books so that the stream agrees with the
// HTTPS lists: the same stocks, sectors, indices and brokers.
#include "sim/SimStreamAnswers.h"

#include <fmt/format.h>
#include <rapidjson/document.h>

#include "sim/requests/SimEtfOrders.h"
#include "stream/RemarkRecord.h"
#include "stream/StockListRecord.h"
#include "stream/StreamTopic.h"

namespace
{
using Record = SimStreamServer::Record;

// The remark string's positions; the rest of its 32 characters are '-'.
constexpr std::size_t RemarkLength = 32;
constexpr std::size_t BoardPosition = 4;
constexpr std::size_t SectorPosition = 14;
constexpr char MainBoard = 'M';
/// A membership position holds 'A' plus the bits of the indices the stock is in.
constexpr char NoMembership = 'A';

/// What the characters of the status positions (2, 3), the trading-board
/// position and the notation positions (18 to 29) stand for. The fixture's
/// stocks carry them in their "remarks".
struct Meaning
{
    int Position;
    const char* Value;
    const char* Description;
};
constexpr Meaning Meanings[] = {
    {2, "S", "Suspended"},
    {2, "W", "Special monitoring"},
    {3, "C", "Cum dividend"},
    {3, "R", "Cum rights"},
    {4, "M", "Main Board"},
    {4, "D", "Development Board"},
    {4, "A", "Acceleration Board"},
    {4, "N", "New Economy Board"},
    {18, "B", "Bankruptcy petition"},
    {19, "M", "Debt payment suspension"},
    {20, "E", "Negative equity"},
    {21, "A", "Adverse audit opinion"},
    {22, "N", "Disclaimer of audit opinion"},
    {23, "D", "No revenue"},
    {24, "L", "Late financial report"},
    {25, "Y", "No general meeting held"},
    {26, "C", "Lawsuit against the company"},
    {27, "K", "Equity below listing rule"},
    {28, "Q", "Restricted activity"},
    {29, "X", "Special monitoring board"},
};

/// The bits of every index marked at each membership position.
std::map<int, int> MembershipBits(const SimBroker::State& books)
{
    std::map<int, int> bits;
    for (const SimIndex& index : books.indices)
        if (index.remarkPosition > 0)
            bits[index.remarkPosition] |= index.remarkBit;
    return bits;
}

/// The deflated form of a list's records.
std::uint8_t ListType(StreamTopicId list, std::size_t form = 0)
{
    return StreamTopicOf(list).Records[form].DeflatedType;
}

Record Deflated(std::uint8_t type, std::vector<std::uint8_t> bytes)
{
    return {type, std::move(bytes), true};
}

Record Definition(std::uint8_t type, int position, const std::string& value, const std::string& description)
{
    return Deflated(type, RemarkRecord{position, value, description, 0, 0}.ToBytes());
}

std::vector<Record> StockListRecords(const SimBroker::State& books)
{
    // The deflated entry, which names the board.
    const std::uint8_t type = ListType(StreamTopicId::StockList, 1);
    std::vector<Record> entries;
    for (const auto& [code, stock] : books.stocks)
    {
        const std::string remarks = SimRemarkString(stock, books);
        // One entry per board the stock is listed on; the terminal keeps those of the regular and cash
        // markets.
        for (const std::string& board : stock.boards)
            entries.push_back(Deflated(
                type, StockListRecord{code, board, stock.name, stock.stockType, "", remarks}.ToBytes(type)));
    }
    return entries;
}

std::vector<Record> Remarks(const SimBroker::State& books)
{
    const std::uint8_t type = ListType(StreamTopicId::Remarks);
    std::vector<Record> definitions;
    for (const Meaning& meaning : Meanings)
        definitions.push_back(Definition(type, meaning.Position, meaning.Value, meaning.Description));
    // A membership letter's description is the bits it stands for, as a decimal number.
    for (const auto& [position, bits] : MembershipBits(books))
        for (int mask = 0; mask <= bits; ++mask)
            if ((mask & ~bits) == 0)
                definitions.push_back(Definition(type, position,
                                                 std::string(1, static_cast<char>(NoMembership + mask)),
                                                 std::to_string(mask)));
    for (const auto& [number, sector] : books.sectors)
        definitions.push_back(
            Definition(type, static_cast<int>(SectorPosition), std::to_string(number), sector.name));
    for (const auto& [number, name] : books.subsectorNames)
        definitions.push_back(
            Definition(type, static_cast<int>(SectorPosition) + 1, std::to_string(number), name));
    return definitions;
}

std::vector<Record> Notations(const SimBroker::State& books)
{
    const std::uint8_t type = ListType(StreamTopicId::Notations);
    std::vector<Record> definitions;
    for (const SimIndex& index : books.indices)
        if (index.remarkPosition > 0)
            definitions.push_back(
                Definition(type, index.remarkPosition, std::to_string(index.remarkBit), index.code));
    // The sector position's notations are the colours of the sector's codes, in hexadecimal.
    for (const auto& [number, sector] : books.sectors)
        definitions.push_back(Definition(type, static_cast<int>(SectorPosition), std::to_string(number),
                                         fmt::format("{:06X}", sector.colour)));
    return definitions;
}

/// The ETF codes of the broker's ETF list.
std::vector<std::string> EtfCodes(const SimBroker::State& books)
{
    std::vector<std::string> codes;
    rapidjson::Document doc;
    doc.Parse(books.replies.at("etfInitList").c_str());
    if (doc.IsArray())
        for (const rapidjson::Value& etf : doc.GetArray())
            if (etf.IsObject() && etf.HasMember("ETFId") && etf["ETFId"].IsString())
                codes.emplace_back(etf["ETFId"].GetString());
    return codes;
}
} // namespace

std::string SimRemarkString(const SimStock& stock, const SimBroker::State& books)
{
    std::string remarks(RemarkLength, '-');
    remarks[BoardPosition] = MainBoard;
    for (const auto& [position, bits] : MembershipBits(books))
    {
        int mask = 0;
        for (const SimIndex& index : books.indices)
            if (index.remarkPosition == position &&
                std::find(index.members.begin(), index.members.end(), stock.code) != index.members.end())
                mask |= index.remarkBit;
        remarks[static_cast<std::size_t>(position)] = static_cast<char>(NoMembership + mask);
    }
    remarks[SectorPosition] = static_cast<char>('0' + stock.subsector / 10);
    remarks[SectorPosition + 1] = static_cast<char>('0' + stock.subsector % 10);
    for (const auto& [position, character] : stock.remarks)
        remarks[static_cast<std::size_t>(position)] = character;
    return remarks;
}

void AddStreamAnswers(SimStreamServer& server, SimBroker& broker)
{
    const auto list = [&broker](std::vector<Record> (*build)(const SimBroker::State&))
    {
        return [&broker, build](std::uint8_t, const SubscriptionRecord&)
        {
            return broker.With([build](SimBroker::State& books) { return build(books); });
        };
    };
    // Each list request is answered on the type it goes out on.
    const auto build = [](StreamTopicId id) -> std::vector<Record> (*)(const SimBroker::State&)
    {
        switch (id)
        {
        case StreamTopicId::StockList:
            return StockListRecords;
        case StreamTopicId::Remarks:
            return Remarks;
        case StreamTopicId::Notations:
            return Notations;
        default:
            return nullptr;
        }
    };
    for (const StreamTopic& topic : StreamTopics())
        if (topic.Kind == StreamTopicKind::ListRequest)
            if (const auto builder = build(topic.Id))
                server.SetAnswer(topic.SendTypes[0], list(builder));
}

std::unique_ptr<SimMarket> MakeSimMarket(SimBroker& broker, std::uint32_t seed)
{
    std::unique_ptr<SimMarket> market = broker.With(
        [seed](SimBroker::State& books)
        {
            std::vector<SimMarket::Listing> listings;
            for (const auto& [code, stock] : books.stocks)
            {
                SimMarket::Listing listing{code, stock.previous, stock.totalShares};
                // "RG" comes first in every listing; the market opens the others.
                listing.Boards.assign(stock.boards.begin() + (stock.boards.empty() ? 0 : 1),
                                      stock.boards.end());
                listings.push_back(std::move(listing));
            }
            SimMarket::MarketWide wide;
            for (const SimIndex& index : books.indices)
                wide.Indices.push_back({index.code, index.previous, index.members});
            for (const SimWorldIndex& index : books.worldIndices)
                wide.WorldIndices.push_back({index.code, index.region, index.previous});
            for (const SimRate& rate : books.rates)
                wide.Rates.push_back({rate.code, rate.base, rate.rate});
            for (const SimHeadline& headline : books.headlines)
                wide.Headlines.push_back({headline.source, headline.title});
            return std::make_unique<SimMarket>(
                listings, [bands = books.priceSteps](int price) { return SimPriceStepAt(bands, price); },
                books.brokers, EtfCodes(books), seed, std::move(wide));
        });
    market->SetPlacedEtfOrders([&broker](const std::string& customerId)
                               { return SimPlacedEtfOrders(broker, customerId); });
    return market;
}
