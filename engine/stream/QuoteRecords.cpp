// Stock quotes and the reference lists that name, classify and colour them:
// the stock list, the remark definitions and the notation definitions. All
// quotes share one table; a quote reads what it needs of the reference
// lists as the reference cache last decoded them, before it locks its row.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/stream/QuoteRecords.h"

#include "engine/accounts/Accounts.h"
#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceCache.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/reference/RemarkNotations.h"
#include "engine/stream/FreshRow.h"
#include "engine/stream/MarketColumns.h"
#include "engine/stream/StreamColour.h"
#include "stream/IndicativePriceRecord.h"
#include "stream/QuoteRecord.h"
#include "stream/RemarkRecord.h"
#include "stream/StockListRecord.h"

namespace
{
namespace Q = QuoteColumn;

// What a stock's remark string must hold before the index list is decoded.
constexpr std::size_t IndexedLength = 25;
// The remark string's position of the sector, whose definitions name sectors.
constexpr std::size_t SectorPosition = 14;
constexpr std::size_t SubSectorPosition = 15;

// Indicative volumes come in shares; the table shows lots.
constexpr double IndicativeSharesPerLot = 100;

/// The quote row code "." board, begun when the table lacks it (then
/// `*begun` is set, when given). Table lock held.
DataRow* QuoteRow(DataTable& table, std::string_view code, std::string_view board, bool* begun = nullptr)
{
    std::string id;
    id.reserve(code.size() + 1 + board.size());
    id.append(code).append(1, '.').append(board);
    if (DataRow* row = table.FindRow(id))
        return row;
    if (begun)
        *begun = true;
    DataRow* row = BeginFreshRow(table);
    row->SetString(Q::Id, id);
    row->SetString(Q::Code, code);
    row->SetString(Q::Board, board);
    row->SetFloat(Q::Previous, 0);
    return row;
}

/// Asks for the cache lines from `first` up to (not including) `end`, for writing or only for reading.
template <bool ForWriting>
void PrefetchLines(const void* first, const void* end)
{
    constexpr std::uintptr_t Line = 64;
    const auto stop = reinterpret_cast<std::uintptr_t>(end);
    for (std::uintptr_t at = reinterpret_cast<std::uintptr_t>(first) & ~(Line - 1); at < stop; at += Line)
        __builtin_prefetch(reinterpret_cast<const void*>(at), ForWriting ? 1 : 0);
}

/// Asks for all the cells a quote writes at once (all but the key's, the
/// board's and the indicative prices'), their colours and change marks: a busy market's
/// rows are mostly out of the cache, where fetching them one dependent read
/// after another costs more than the writing itself, and the lines it does
/// not write would only crowd out those it does. The row holds a cell for
/// every column.
void PrefetchCells(const DataRow& row)
{
    const CellValue* cells = row.GetCells();
    PrefetchLines<true>(cells + Q::Status, cells + Q::WatchList + 1);
    PrefetchLines<true>(cells + Q::MarketCap, cells + Q::MarketCap + 1);
    PrefetchLines<true>(cells + Q::TradeBoard, cells + Q::TradeBoard + 1);
    const std::vector<int>& colours = row.GetTextColours();
    PrefetchLines<true>(colours.data(), colours.data() + colours.size());
    const std::vector<std::uint8_t>& marks = row.GetHighlightBits();
    PrefetchLines<true>(marks.data(), marks.data() + marks.size());
}

void WriteReference(DataRow& row, const StockFacts* stock, bool deflated, bool syariahAccount)
{
    if (!stock)
    {
        // An unlisted stock shows sector number 0 where a listed one shows its sector's name.
        row.SetShort(Q::Sector, 0);
        row.SetString(Q::SubSector, {});
        row.SetString(Q::Name, {});
        row.SetString(Q::Status, {});
        row.SetShort(Q::Lq45, 0);
        row.SetStrikethrough(Q::Id, false);
        row.SetStrikethrough(Q::Code, false);
        return;
    }
    // A text cell reads as its length through ToInt: no copy of the name to test it.
    if (row.GetCell(Q::Name).ToInt() == 0)
        row.SetString(Q::Name, stock->Name);
    row.SetString(Q::Status, stock->Status);
    if (stock->Classified)
    {
        for (const int column : {Q::Code, Q::Sector, Q::SubSector, Q::Name})
            row.SetTextColour(column, stock->Colour);
        for (const auto& [column, text] :
             {std::pair{Q::Sector, &stock->Sector}, std::pair{Q::SubSector, &stock->SubSector},
              std::pair{Q::TradeBoard, &stock->TradeBoard}})
            if (text->Present)
                row.SetString(column, text->Value);
    }
    // A deflated quote shows the notation letters as its watch list; a plain
    // one the watch list's name.
    const OptionalText& watchList = deflated ? stock->DeflatedWatchList : stock->PlainWatchList;
    if (watchList.Present)
        row.SetString(Q::WatchList, watchList.Value);
    row.SetString(Q::Index, stock->Index);
    row.SetShort(Q::Lq45, stock->Lq45);
    if (syariahAccount)
    {
        const bool strike = stock->Syariah != 1;
        row.SetStrikethrough(Q::Id, strike);
        row.SetStrikethrough(Q::Code, strike);
    }
}

/// A value and its colour, unchecked: every column the quote writes lies
/// below the count of a row it has begun or found (Quote checks it once).
template <typename T>
void PutColoured(DataRow& row, int column, T value, int colour)
{
    row.CellBelowCount(column).Assign(value);
    row.TextColourBelowCount(column) = colour;
}

/// A price coloured against the previous price and marked when it moved.
void WriteMarkedPrice(DataRow& row, int column, float price, float previous)
{
    if (row.GetCell(column).ToFloat() != price)
        row.SetHighlightBelowCount(column);
    PutColoured(row, column, price, StreamColour::Direction(price, previous));
}

/// The prices and the change, unchecked as PutColoured.
void WritePrices(DataRow& row, const QuoteRecordView& quote)
{
    const float previous = quote.Previous;
    row.CellBelowCount(Q::Previous).Assign(previous);
    PutColoured(row, Q::Open, quote.Open, StreamColour::Direction(quote.Open, previous));
    // The last price is marked for every new trade, even at the same price.
    if (quote.Frequency != row.GetCell(Q::Frequency).ToInt())
        row.SetHighlightBelowCount(Q::Close);
    PutColoured(row, Q::Close, quote.Last, StreamColour::Direction(quote.Last, previous));
    WriteMarkedPrice(row, Q::High, quote.High, previous);
    WriteMarkedPrice(row, Q::Low, quote.Low, previous);
    WriteMarkedPrice(row, Q::BestBidPrice, quote.BestBidPrice, previous);
    WriteMarkedPrice(row, Q::BestOfferPrice, quote.BestOfferPrice, previous);
    row.CellBelowCount(Q::BestBidVolume).Assign(quote.BestBidVolume);
    row.CellBelowCount(Q::BestOfferVolume).Assign(quote.BestOfferVolume);

    // Before the first trade (or without a previous price) there is no change to show.
    const bool traded = quote.Last > 0 && previous > 0;
    const float change = traded ? quote.Last - previous : 0.0f;
    const float changePercent = traded ? (quote.Last - previous) * 100.0f / previous : 0.0f;
    const int colour = traded ? StreamColour::Direction(quote.Last, previous) : StreamColour::Yellow;
    PutColoured(row, Q::Change, change, colour);
    PutColoured(row, Q::ChangePercent, changePercent, colour);
}

/// The totals, unchecked as PutColoured.
void WriteTotals(DataRow& row, const QuoteRecordView& quote)
{
    const auto put = [&row](int column, auto value)
    {
        row.CellBelowCount(column).Assign(value);
    };
    const auto writeNet = [&row](int column, double net)
    {
        PutColoured(row, column, net, StreamColour::Direction(net, 0));
    };
    put(Q::LastVolume, quote.LastVolume);
    put(Q::Frequency, quote.Frequency);
    put(Q::Volume, quote.Volume);
    put(Q::Value, quote.Value);
    const auto writeSide = [&put](int first, const QuoteRecord::Side& side)
    {
        put(first, side.Frequency);
        put(first + 1, side.Volume);
        put(first + 2, side.Value);
    };
    writeSide(Q::DomesticBuyFrequency, quote.DomesticBuy);
    writeSide(Q::DomesticSellFrequency, quote.DomesticSell);
    writeSide(Q::ForeignBuyFrequency, quote.ForeignBuy);
    writeSide(Q::ForeignSellFrequency, quote.ForeignSell);
    writeNet(Q::DomesticNetVolume, quote.DomesticBuy.Volume - quote.DomesticSell.Volume);
    writeNet(Q::DomesticNetValue, quote.DomesticBuy.Value - quote.DomesticSell.Value);
    writeNet(Q::ForeignNetVolume, quote.ForeignBuy.Volume - quote.ForeignSell.Volume);
    writeNet(Q::ForeignNetValue, quote.ForeignBuy.Value - quote.ForeignSell.Value);
}

/// Where a definition's fields lie in the remark table and in the two notation tables.
struct DefinitionColumns
{
    int Id;
    int Type;
    int Value;
    int Description;
    int Start;
    int End;
};

constexpr DefinitionColumns RemarkColumns{RemarkColumn::Id,          RemarkColumn::Type,  RemarkColumn::Value,
                                          RemarkColumn::Description, RemarkColumn::Start, RemarkColumn::End};
constexpr DefinitionColumns NotationColumns{NotationColumn::Id,    NotationColumn::Type,
                                            NotationColumn::Value, NotationColumn::Description,
                                            NotationColumn::Start, NotationColumn::End};

/// Writes a definition into its table and notes the write to the
/// reference cache as a change of `list`.
void WriteDefinition(ReferenceData& reference, DataTable& table, ReferenceCache::ChangedList list,
                     const DefinitionColumns& columns, const RemarkRecord& definition)
{
    const std::string key = definition.Key();
    std::uint64_t before = 0;
    std::uint64_t after = 0;
    {
        DataTable::ScopedLock lock(table);
        before = table.GetGeneration();
        DataRow* row = table.FindRow(key);
        if (!row)
            row = BeginFreshRow(table);
        row->SetString(columns.Id, key);
        row->SetInt(columns.Type, definition.Position);
        row->SetString(columns.Value, definition.Value);
        row->SetString(columns.Description, definition.Description);
        row->SetInt(columns.Start, definition.Start);
        row->SetInt(columns.End, definition.End);
        table.CommitRow();
        after = table.GetGeneration();
    }
    reference.GetCache().NoteDefinitionChange(list, definition.Position, definition.Value, before, after);
}

/// Leading and trailing blanks removed.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// A stock-list entry into its row (begun when the list lacks it), with
/// `index` as its index list. The list's lock held.
void WriteStockListEntry(DataTable& table, std::uint8_t type, const StockListRecord& entry,
                         const std::string& index)
{
    namespace S = StockListColumn;
    DataRow* row = table.FindRow(entry.Code);
    if (!row)
    {
        row = BeginFreshRow(table);
        row->SetString(S::Code, entry.Code);
    }
    row->SetString(S::Name, entry.Name);
    row->SetString(S::Remarks, entry.Remarks);
    row->SetString(S::Remarks2, entry.Remarks2);
    if (type == StockListRecord::SecondType)
        row->SetString(S::StockType, entry.StockType);
    else if (type == StockListRecord::DeflatedType && !entry.StockType.empty())
        row->SetString(S::StockType, Trimmed(entry.StockType));
    row->SetString(S::Index, index);
    table.CommitRow();
}
} // namespace

void QuoteRecords::Quote(std::uint8_t type, std::span<const std::uint8_t> record)
{
    QuoteRecordView& quote = m_QuoteView;
    if (!QuoteRecordView::Read(record, quote) || quote.Code.empty() || quote.Board.empty())
        return;
    const bool deflated = type == QuoteRecord::DeflatedType;
    // Taken before the table's lock: bringing the facts up to date may lock the lists.
    const ReferenceSnapshot& reference = m_Held.Get();
    const bool syariahAccount = m_Accounts.GetSyariahAccountFlag();

    DataTable& table = m_Market.GetStockQuoteTable().Table;
    DataTable::ScopedLock lock(table);
    bool begun = false;
    DataRow* row = QuoteRow(table, quote.Code, quote.Board, &begun);
    // A row begun or found here holds a cell for every column (the table's
    // schema is the quote's own); the unchecked writes below rely on it.
    if (row->GetCellCount() <= Q::TradeBoard) [[unlikely]]
        return;
    PrefetchCells(*row);
    // The stock's facts are looked up while the row's cells arrive, and read
    // only after the prices and totals are written: their misses overlap the
    // row's instead of adding to them. The columns do not overlap, so the
    // order of the writes shows nowhere. Valid to the end, read in place.
    const StockFacts* stock = reference.FindStock(quote.Code);
    const bool writeReference =
        begun || !StillShown(table, *row, {reference.GetSerial(), deflated, syariahAccount});
    // For reading only: the facts are shared with every thread that holds the snapshot.
    if (stock && writeReference)
        PrefetchLines<false>(stock, stock + 1);
    WritePrices(*row, quote);
    WriteTotals(*row, quote);
    if (writeReference)
        WriteReference(*row, stock, deflated, syariahAccount);
    // Only the deflated form carries the market capitalisation; an unlisted
    // stock has no shares to count.
    if (deflated)
        row->CellBelowCount(Q::MarketCap)
            .Assign(static_cast<double>(quote.Last > 0 ? quote.Last : quote.Previous) *
                    (stock ? stock->TotalShares : 0.0));
    table.CommitRow();
}

bool QuoteRecords::StillShown(const DataTable& table, const DataRow& row, const ShownFacts& now)
{
    // Rows are only appended while the layout stays; a cleared or shortened
    // table may give a row's place to another stock's row.
    if (table.GetLayout() != m_ShownLayout || m_Shown.empty())
    {
        m_Shown.assign(std::max<std::size_t>(m_Shown.size(), 1024), ShownSlot{});
        m_ShownCount = 0;
        m_ShownLayout = table.GetLayout();
    }
    ShownSlot& slot = ShownSlotOf(&row);
    if (slot.Row == &row)
    {
        const bool same = slot.Facts == now;
        slot.Facts = now;
        return same;
    }
    slot = {&row, now};
    // Kept at most half full, so that a search ends soon at an empty slot.
    if (++m_ShownCount * 2 > m_Shown.size())
    {
        std::vector<ShownSlot> old(m_Shown.size() * 2);
        old.swap(m_Shown);
        for (const ShownSlot& kept : old)
            if (kept.Row)
                ShownSlotOf(kept.Row) = kept;
    }
    return false;
}

QuoteRecords::ShownSlot& QuoteRecords::ShownSlotOf(const DataRow* row)
{
    // An open table of the rows' addresses: a multiply and mostly one cache
    // line per quote, where a node map chased a pointer.
    const std::size_t mask = m_Shown.size() - 1;
    for (std::size_t i = (reinterpret_cast<std::uintptr_t>(row) * 0x9E3779B97F4A7C15ULL) >> 32 & mask;;
         i = (i + 1) & mask)
        if (m_Shown[i].Row == row || m_Shown[i].Row == nullptr)
            return m_Shown[i];
}

void QuoteRecords::IndicativePrice(std::uint8_t, std::span<const std::uint8_t> record)
{
    const auto indicative = IndicativePriceRecord::FromBytes(record);
    if (!indicative || indicative->Code.empty() || indicative->Board.empty())
        return;

    DataTable& table = m_Market.GetStockQuoteTable().Table;
    DataTable::ScopedLock lock(table);
    DataRow* row = QuoteRow(table, indicative->Code, indicative->Board);
    const float previous = row->GetCell(Q::Previous).ToFloat();
    const auto writePrice = [&](int column, float price)
    {
        row->SetFloat(column, price);
        row->SetTextColour(column, StreamColour::Direction(price, previous));
    };
    writePrice(Q::EquilibriumPrice, indicative->EquilibriumPrice);
    writePrice(Q::BidPrice, indicative->BidPrice);
    writePrice(Q::OfferPrice, indicative->OfferPrice);
    row->SetDouble(Q::EquilibriumVolume, indicative->EquilibriumVolume / IndicativeSharesPerLot);
    row->SetDouble(Q::BidVolume, indicative->BidVolume / IndicativeSharesPerLot);
    row->SetDouble(Q::OfferVolume, indicative->OfferVolume / IndicativeSharesPerLot);
    table.CommitRow();
}

void QuoteRecords::StockList(std::uint8_t type, std::span<const std::uint8_t> record)
{
    const auto entry = StockListRecord::FromBytes(type, record);
    if (!entry || entry->Code.empty())
        return;
    // The deflated list names every board; the terminal lists the regular and cash markets.
    if (type == StockListRecord::DeflatedType && entry->Board != "RG" && entry->Board != "TN")
        return;
    // Decoded before the stock list is locked: it reads the remark and notation tables.
    std::string index;
    if (type != StockListRecord::Type && entry->Remarks2.size() >= IndexedLength)
        index = RemarkNotations::DecodeRemarks(m_Reference, entry->Remarks2);

    DataTable& table = m_Reference.GetStockListTable();
    std::uint64_t before = 0;
    std::uint64_t after = 0;
    {
        DataTable::ScopedLock lock(table);
        before = table.GetGeneration();
        WriteStockListEntry(table, type, *entry, index);
        after = table.GetGeneration();
    }
    // The quotes after this entry see it through the reference facts of
    // this entry alone, brought up to date, not through a rebuild of all.
    m_Reference.GetCache().NoteStockChange(entry->Code, before, after);
}

void QuoteRecords::Remark(std::uint8_t, std::span<const std::uint8_t> record)
{
    const auto definition = RemarkRecord::FromBytes(record);
    if (!definition || definition->Position <= 0)
        return;
    WriteDefinition(m_Reference, m_Reference.GetRemarkTable(), ReferenceCache::ChangedList::Remarks,
                    RemarkColumns, *definition);

    // The sector and sub-sector pickers read the names from the maps.
    const bool sector = definition->Position == static_cast<int>(SectorPosition);
    if (!sector && definition->Position != static_cast<int>(SubSectorPosition))
        return;
    const int number = static_cast<std::uint16_t>(std::atoi(definition->Value.c_str()));
    if (sector)
        m_Reference.SetSectorName(number, definition->Description);
    else
        m_Reference.SetSubSectorName(number, definition->Description);
}

void QuoteRecords::Notation(std::uint8_t, std::span<const std::uint8_t> record)
{
    const auto definition = RemarkRecord::FromBytes(record);
    if (!definition || definition->Position <= 0)
        return;
    // The definitions of the sector position carry the colours of the stocks' codes.
    const bool colours = definition->Position == static_cast<int>(SectorPosition);
    WriteDefinition(
        m_Reference, colours ? m_Reference.GetNotationColourTable() : m_Reference.GetNotationTable(),
        colours ? ReferenceCache::ChangedList::NotationColours : ReferenceCache::ChangedList::Notations,
        NotationColumns, *definition);
}
