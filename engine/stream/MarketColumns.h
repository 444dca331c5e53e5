#pragma once

/// Column positions of the engine's market-wide tables, as the engine
/// declares them; the record handlers write cells by these. The running
/// trade has the columns of a time-and-sales topic (TradeLineColumn).

namespace QuoteColumn
{
enum : int
{
    Id = 0,
    Code,
    Board,
    Status,
    Previous,
    Open,
    Close,
    High,
    Low,
    BestBidVolume,
    BestBidPrice,
    BestOfferPrice,
    BestOfferVolume,
    Change,
    ChangePercent,
    LastVolume,
    Frequency,
    Volume,
    Value,
    DomesticBuyFrequency,
    DomesticBuyVolume,
    DomesticBuyValue,
    DomesticSellFrequency,
    DomesticSellVolume,
    DomesticSellValue,
    DomesticNetVolume,
    DomesticNetValue,
    ForeignBuyFrequency,
    ForeignBuyVolume,
    ForeignBuyValue,
    ForeignSellFrequency,
    ForeignSellVolume,
    ForeignSellValue,
    ForeignNetVolume,
    ForeignNetValue,
    Lq45,
    Sector,
    SubSector,
    Name,
    Index,
    WatchList,
    EquilibriumPrice,
    EquilibriumVolume,
    MarketCap,
    BidPrice,
    BidVolume,
    OfferPrice,
    OfferVolume,
    TradeBoard,
};
} // namespace QuoteColumn

/// The index table; the world-index table has the same columns up to ChangePercent.
namespace IndexColumn
{
enum : int
{
    Code = 0,
    Previous,
    Open,
    Close,
    High,
    Low,
    Change,
    ChangePercent,
    Frequency,
    Volume,
    Value,
};
} // namespace IndexColumn

namespace WorldIndexColumn
{
constexpr int Code = IndexColumn::Code;
constexpr int Previous = IndexColumn::Previous;
constexpr int Open = IndexColumn::Open;
constexpr int Close = IndexColumn::Close;
constexpr int High = IndexColumn::High;
constexpr int Low = IndexColumn::Low;
constexpr int Change = IndexColumn::Change;
constexpr int ChangePercent = IndexColumn::ChangePercent;
constexpr int Volume = 8;
constexpr int Region = 9;
constexpr int LastUpdate = 10;
} // namespace WorldIndexColumn

/// The broker quote table: the broker, then four groups of eleven columns,
/// the totals over the boards first, then each board's own.
namespace BrokerQuoteColumn
{
constexpr int Code = 0;
constexpr int Name = 1;
/// The first column of each group.
constexpr int Total = 2;
constexpr int Regular = 13;
constexpr int Negotiated = 24;
constexpr int Cash = 35;
constexpr int GroupSize = 11;
/// Offsets of a column inside its group.
constexpr int TotalFrequency = 0;
constexpr int TotalVolume = 1;
constexpr int TotalValue = 2;
constexpr int BuyFrequency = 3;
constexpr int BuyVolume = 4;
constexpr int BuyValue = 5;
constexpr int SellFrequency = 6;
constexpr int SellVolume = 7;
constexpr int SellValue = 8;
constexpr int NetVolume = 9;
constexpr int NetValue = 10;
} // namespace BrokerQuoteColumn

namespace CurrencyColumn
{
enum : int
{
    Code = 0,
    Base,
    LastUsd,
    LastIdr,
    Bid,
    Ask,
};
} // namespace CurrencyColumn

namespace NewsColumn
{
enum : int
{
    Sequence = 0,
    RecordTime,
    Source,
    Title,
};
} // namespace NewsColumn
