#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// The state of one ETF order of a customer: 408 bytes, plain only. Units
/// are creation units, volumes shares, values rupiah.
struct EtfOrderRecord
{
    static constexpr std::size_t Size = 408;
    static constexpr std::uint8_t Type = 30;

    std::string CustomerId;     ///< up to 8 bytes
    std::string OrderId;        ///< up to 16 bytes
    std::uint8_t Status = 0;    ///< 1 open, 2 matched, 5 cancelled
    std::uint8_t OrderType = 0; ///< 0 batch, 1 underlying, 2 primary
    char Option = 0;
    std::uint8_t Side = 0; ///< 0 buy, 1 sell
    char SourceId = 0;
    char WithdrawSourceId = 0;
    std::int32_t OrderDate = 0;
    std::int32_t OrderTime = 0;
    std::int32_t LastExecDate = 0;
    std::int32_t LastExecTime = 0;
    double Nav = 0;
    double LastNav = 0;
    std::int64_t OrderedUnits = 0;
    std::int64_t RemainingUnits = 0;
    std::int64_t TradedUnits = 0;
    std::int64_t OrderedVolume = 0;
    std::int64_t RemainingVolume = 0;
    std::int64_t TradedVolume = 0;
    std::int64_t DoneVolume = 0;
    std::int64_t TradedValue = 0;
    std::int64_t DoneValue = 0;
    std::string Reference;      ///< the parent order's id, up to 16 bytes
    std::string BufferAccount;  ///< up to 16 bytes
    std::string TradingAccount; ///< up to 16 bytes
    std::string EtfCode;        ///< up to 32 bytes
    std::string InputUser;      ///< up to 64 bytes
    std::string WithdrawnBy;    ///< up to 64 bytes
    std::string Ip;             ///< up to 32 bytes
    std::string WithdrawIp;     ///< up to 32 bytes

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<EtfOrderRecord> FromBytes(std::span<const std::uint8_t> data);
};
