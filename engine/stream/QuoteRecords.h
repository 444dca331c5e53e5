#pragma once

#include <cstdint>
#include <span>

#include "engine/stream/HeldReference.h"
#include "stream/QuoteRecord.h"

class Accounts;
class MarketData;
class ReferenceData;

/// The handlers of stock quotes and of the reference lists that name,
/// classify and colour them: the stock list, the remark definitions and the
/// notation definitions. Engine thread.
class QuoteRecords
{
public:
    QuoteRecords(MarketData& market, ReferenceData& reference, const Accounts& accounts)
        : m_Market(market), m_Reference(reference), m_Accounts(accounts), m_Held(reference)
    {
    }

    /// A stock's quote (2, 36) into the quote table, keyed code "." board,
    /// with its name, status, sector, board and notation columns from the
    /// reference lists as they stand.
    void Quote(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A stock's indicative prices and volumes (72) into its quote row.
    void IndicativePrice(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A stock-list entry (25, 31, 35); type 35 only for boards "RG" and "TN".
    void StockList(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A remark definition (27, 56); positions 14 and 15 also name a sector and a sub-sector.
    void Remark(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A notation definition (28, 57); position 14 holds the notation colours.
    void Notation(std::uint8_t type, std::span<const std::uint8_t> record);

private:
    MarketData& m_Market;
    ReferenceData& m_Reference;
    const Accounts& m_Accounts;
    HeldReference m_Held;
    /// The quote being written, read in place of a fresh view per record:
    /// a view begins zeroed, and zeroing it for every record cost more than
    /// a share of the quote's own writes. Every read fills every field.
    QuoteRecordView m_QuoteView;
};
