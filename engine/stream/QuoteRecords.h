#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/stream/HeldReference.h"
#include "stream/QuoteRecord.h"

class Accounts;
class DataRow;
class DataTable;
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
    /// What a quote row shows of the reference facts: the snapshot they came
    /// from and the form of quote they were written for.
    struct ShownFacts
    {
        std::uint64_t Serial = 0;
        bool Deflated = false;
        bool SyariahAccount = false;
        bool operator==(const ShownFacts&) const = default;
    };
    /// Whether the stored `row` of the quote table (lock held) already shows
    /// the facts as `now` would write them; notes that it will from here on.
    bool StillShown(const DataTable& table, const DataRow& row, const ShownFacts& now);

    MarketData& m_Market;
    ReferenceData& m_Reference;
    const Accounts& m_Accounts;
    HeldReference m_Held;
    /// The quote being written, read in place of a fresh view per record:
    /// a view begins zeroed, and zeroing it for every record cost more than
    /// a share of the quote's own writes. Every read fills every field.
    QuoteRecordView m_QuoteView;
    /// Each stored quote row's facts as last written: a quote writes the
    /// name, status, sector, notation and index columns only when the facts
    /// or the form changed since. A busy market's quotes bring the same facts
    /// again and again, and writing them for each took about an eighth of
    /// the engine thread's work on a record beyond its inflate.
    struct ShownSlot
    {
        const DataRow* Row = nullptr;
        ShownFacts Facts;
    };
    /// The slot of m_Shown that holds `row`, or the empty one where it goes.
    ShownSlot& ShownSlotOf(const DataRow* row);
    std::vector<ShownSlot> m_Shown; ///< a power-of-two count of slots, or none yet
    std::size_t m_ShownCount = 0;
    /// The quote table's layout that m_Shown's rows stand in.
    std::uint64_t m_ShownLayout = 0;
};
