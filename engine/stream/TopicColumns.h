#pragma once

/// Column positions of the per-topic tables, as the subscriptions declare
/// them; the record handlers write cells by these.

namespace TradeBookColumn
{
enum : int
{
    Price = 0,
    Volume,
    Frequency,
};
} // namespace TradeBookColumn

namespace OrderBookColumn
{
enum : int
{
    Price = 0,
    BidVolume,
    BidFrequency,
    OfferVolume,
    OfferFrequency,
    IndicativeBidVolume,
    IndicativeOfferVolume,
};
} // namespace OrderBookColumn

namespace NegotiatedBookColumn
{
enum : int
{
    OrderId = 0,
    Price,
    BidVolume,
    Buyer,
    OfferVolume,
    Seller,
};
} // namespace NegotiatedBookColumn

/// The stock summary by broker and the broker summary by stock: the row key,
/// then three groups of ten columns (all investors, domestic, foreign).
namespace SummaryColumn
{
constexpr int Key = 0;
/// The first column of each group.
constexpr int All = 1;
constexpr int Domestic = 11;
constexpr int Foreign = 21;
/// Offsets of a column inside its group.
constexpr int BuyFrequency = 0;
constexpr int BuyVolume = 1;
constexpr int BuyValue = 2;
constexpr int BuyAverage = 3;
constexpr int SellFrequency = 4;
constexpr int SellVolume = 5;
constexpr int SellValue = 6;
constexpr int SellAverage = 7;
constexpr int NetVolume = 8;
constexpr int NetValue = 9;
} // namespace SummaryColumn

/// A time-and-sales topic; the running-trade table has the same columns.
namespace TradeLineColumn
{
enum : int
{
    LineNumber = 0,
    TradeTime,
    StockCode,
    BoardCode,
    Previous,
    Price,
    Volume,
    Change,
    ChangePercent,
    BuyerType,
    Buyer,
    Seller,
    SellerType,
    TradeType,
    StockType,
};
} // namespace TradeLineColumn

/// Both tables of a broker-detail topic.
namespace BrokerTradeColumn
{
enum : int
{
    TradeNumber = 0,
    TradeTime,
    StockCode,
    BoardCode,
    Price,
    Volume,
    Value,
    Counterparty,
};
} // namespace BrokerTradeColumn

namespace OrderTrackingColumn
{
enum : int
{
    OrderNumber = 0,
    OrderTime,
    Status,
    Volume,
    VolumeDone,
    VolumeBalance,
};
} // namespace OrderTrackingColumn

namespace EtfNavColumn
{
enum : int
{
    Unit = 0,
    UnitSize,
    CashComponent,
    Volume,
    CurrentValue,
    BuyValue,
    SellValue,
    CurrentNav,
    BuyNav,
    SellNav,
    BuySpread,
    SellSpread,
};
} // namespace EtfNavColumn

namespace EtfOrderColumn
{
enum : int
{
    OrderId = 0,
    OrderStatus,
    OrderType,
    OrderOption,
    Side,
    SourceId,
    WithdrawSourceId,
    OrderDate,
    OrderTime,
    LastExecDate,
    LastExecTime,
    Nav,
    LastNav,
    OrderedUnits,
    RemainingUnits,
    TradedUnits,
    OrderedVolume,
    RemainingVolume,
    TradedVolume,
    DoneVolume,
    TradedValue,
    DoneValue,
    Reference,
    CustomerId,
    BufferAccount,
    TradingAccount,
    EtfCode,
    InputUser,
    WithdrawnBy,
    Ip,
    WithdrawIp,
    Progress,
};
} // namespace EtfOrderColumn
