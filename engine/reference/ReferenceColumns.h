#pragma once

/// Column positions of the engine's reference and account tables, as the
/// engine declares them; loaders, stream records and helpers address cells by
/// these.

namespace StockListColumn
{
enum : int
{
    Code = 0,
    Name,
    Previous,
    Sector,
    SubSector,
    Colour,
    Lq45,
    Syariah,
    SharesLot,
    TotalShares,
    Remarks,
    Remarks2,
    StockType,
    Index,
};
} // namespace StockListColumn

namespace BrokerListColumn
{
enum : int
{
    Code = 0,
    Name,
    Type,
    Colour,
};
} // namespace BrokerListColumn

namespace EtfListColumn
{
enum : int
{
    Id = 0,
    Description,
    BufAccount,
    DealerId,
    TradeAccount,
    BuyUpPrice,
    SellDiscountPrice,
    Spread,
    Flags,
    Cash,
    MaxCU,
    UnitSize,
};
} // namespace EtfListColumn

namespace AccountColumn
{
enum : int
{
    Id = 0,
    Type,
    Display,
    PinValid,
    Email,
};
} // namespace AccountColumn

/// The remark table; its key "{:02d}.{}" is a remark position and character.
namespace RemarkColumn
{
enum : int
{
    Id = 0,
    Type,
    Value,
    Description,
    Start,
    End,
};
} // namespace RemarkColumn

/// The notation and notation-colour tables, keyed by column 1.
namespace NotationColumn
{
enum : int
{
    Description = 0,
    Id,
    Type,
    Value,
    Start,
    End,
};
} // namespace NotationColumn
