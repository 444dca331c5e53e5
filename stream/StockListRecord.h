#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// One entry of the stream's stock list, in one of three layouts: type 25
/// (192 bytes, no board and no stock type), type 31 (192 bytes, with the
/// stock type) and type 35 (deflated, with the board; its second remark
/// string runs to the end of the record). Every field is text.
struct StockListRecord
{
    static constexpr std::uint8_t Type = 25;
    static constexpr std::uint8_t SecondType = 31;
    static constexpr std::uint8_t DeflatedType = 35;
    /// Size of the two plain forms, and the least the deflated form is written with.
    static constexpr std::size_t Size = 192;

    std::string Code;      ///< up to 16 bytes
    std::string Board;     ///< type 35 only, up to 4 bytes
    std::string Name;      ///< up to 84 (type 25) or 68 bytes
    std::string StockType; ///< types 31 and 35, up to 16 bytes
    std::string Remarks;   ///< up to 8 (type 25) or 12 bytes
    /// One character per remark position, from 0: status, board, index
    /// memberships, sector, sub-sector, notations. Up to 84 bytes (type 25),
    /// 80 (type 31) or the rest of the record (type 35).
    std::string Remarks2;

    /// The layout of the frame type; fields longer than their width are cut.
    /// Type 35 grows past Size when its second remark string needs it.
    std::vector<std::uint8_t> ToBytes(std::uint8_t type) const;
    /// None for another type, or when the data end before the layout does
    /// (type 35: before its second remark string begins).
    static std::optional<StockListRecord> FromBytes(std::uint8_t type, std::span<const std::uint8_t> data);
};
