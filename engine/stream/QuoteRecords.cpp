// Stock quotes and the reference lists that name, classify and colour them:
// the stock list, the remark definitions and the notation definitions. All
// quotes share one table; a quote reads what it needs of the reference
// tables, each under its own lock, before it locks its row.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/stream/QuoteRecords.h"

#include "engine/accounts/Accounts.h"
#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/reference/RemarkNotations.h"
#include "engine/stream/FreshRow.h"
#include "engine/stream/MarketColumns.h"
#include "engine/stream/StreamColour.h"
#include "engine/stream/StreamLookup.h"
#include "stream/IndicativePriceRecord.h"
#include "stream/QuoteRecord.h"
#include "stream/RemarkRecord.h"
#include "stream/StockListRecord.h"

namespace
{
namespace Q = QuoteColumn;

// What a stock's remark string must hold before each part of it is read.
constexpr std::size_t StatusLength = 3;
constexpr std::size_t ClassifiedLength = 16;
constexpr std::size_t IndexedLength = 25;
constexpr std::size_t WatchListLength = 30;

// Positions in a remark string: the trading board, the sector (and with the
// next character the sub-sector), the notation letters and the watch list.
constexpr std::size_t BoardPosition = 4;
constexpr std::size_t SectorPosition = 14;
constexpr std::size_t SubSectorPosition = 15;
constexpr std::size_t NotationsPosition = 18;
constexpr std::size_t NotationsLength = 12;
constexpr std::size_t WatchListPosition = 29;

// Indicative volumes come in shares; the table shows lots.
constexpr double IndicativeSharesPerLot = 100;

/// The row key of the definition of the characters at a position of a remark string.
std::string RemarkKeyAt(std::size_t position, std::string_view characters)
{
    return RemarkRecord::KeyOf(static_cast<int>(position), characters);
}

/// A colour written as a hexadecimal number in the 0x00BBGGRR form, read
/// as strtoul reads it (blanks, a sign and "0x" allowed, up to the first
/// other character). Plain digits, as the lists write colours, are read by
/// std::from_chars, at a fraction of strtoul's cost.
int HexColour(const std::string& text)
{
    unsigned long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
    if (error == std::errc() && stop == end)
        return static_cast<int>(value);
    return static_cast<int>(std::strtoul(text.c_str(), nullptr, 16));
}

/// A text that may be absent; it keeps its buffer while it is.
struct OptionalText
{
    bool Present = false;
    std::string Value;
};

/// What a quote takes from the reference lists as they stand. One is kept
/// per thread and refilled for every quote, so that its texts reuse their
/// buffers instead of allocating for each record.
struct QuoteReference
{
    bool Listed = false;
    std::string Name;
    std::string Remarks; ///< the stock's second remark string
    std::string Status;
    std::string Index;
    short Lq45 = 0;
    short Syariah = 0;
    double TotalShares = 0;
    /// A remark string of 16 characters on gives the colour, sector, sub-sector and board.
    bool Classified = false;
    /// Text colour of the code, sector, sub-sector and name.
    int Colour = StreamColour::White;
    std::string ColourText;
    OptionalText Sector;
    OptionalText SubSector;
    OptionalText TradeBoard;
    OptionalText WatchList;
};

/// Writes a decoded index list back into the stock list while the list's
/// own is still empty, so that later quotes need not decode it again.
void StoreIndexList(ReferenceData& reference, const std::string& code, const std::string& index)
{
    if (index.empty())
        return;
    DataTable& stocks = reference.GetStockListTable();
    DataTable::ScopedLock lock(stocks);
    DataRow* row = stocks.FindRow(code);
    if (!row || !row->GetCell(StockListColumn::Index).ToString().empty())
        return;
    row->SetString(StockListColumn::Index, index);
    stocks.IncrementVersion();
}

/// Reads the stock list row of the code and the definitions its remark
/// string points at into `reference`. A deflated quote shows the notation
/// letters as its watch list; a plain one the watch list's name.
void ReadQuoteReference(ReferenceData& lists, const std::string& code, bool deflated,
                        QuoteReference& reference)
{
    reference.Listed = false;
    reference.Classified = false;
    for (OptionalText* text :
         {&reference.Sector, &reference.SubSector, &reference.TradeBoard, &reference.WatchList})
        text->Present = false;
    std::string& remarks = reference.Remarks;
    {
        const DataTable& stocks = lists.GetStockListTable();
        DataTable::ScopedLock lock(stocks);
        const DataRow* row = stocks.FindRow(code);
        if (!row)
            return;
        reference.Listed = true;
        row->GetString(StockListColumn::Name, reference.Name);
        row->GetString(StockListColumn::Remarks2, remarks);
        row->GetString(StockListColumn::Index, reference.Index);
        row->GetShort(StockListColumn::Lq45, reference.Lq45);
        row->GetShort(StockListColumn::Syariah, reference.Syariah);
        row->GetDouble(StockListColumn::TotalShares, reference.TotalShares);
    }

    const std::string_view characters(remarks);
    reference.Status.assign(remarks.size() >= StatusLength ? characters.substr(0, 2)
                                                           : std::string_view("  "));
    if (remarks.size() >= ClassifiedLength)
    {
        reference.Classified = true;
        reference.Colour = StreamColour::White;
        const std::string sectorKey = RemarkKeyAt(SectorPosition, characters.substr(SectorPosition, 1));
        if (StreamLookup::FindNotationColourDescription(lists, sectorKey, reference.ColourText) &&
            !reference.ColourText.empty())
            reference.Colour = HexColour(reference.ColourText);

        // A plain quote's watch list is a remark too (30 characters are past 16).
        const bool watchList = !deflated && remarks.size() >= WatchListLength;
        // The sub-sector's definitions are keyed by both characters, the sector's and its own.
        StreamLookup::DescriptionLookup lookups[] = {
            {sectorKey, &reference.Sector.Value},
            {RemarkKeyAt(SubSectorPosition, characters.substr(SectorPosition, 2)),
             &reference.SubSector.Value},
            {RemarkKeyAt(BoardPosition, characters.substr(BoardPosition, 1)), &reference.TradeBoard.Value},
            {watchList ? RemarkKeyAt(WatchListPosition, characters.substr(WatchListPosition, 1))
                       : std::string(),
             &reference.WatchList.Value},
        };
        StreamLookup::FindRemarkDescriptions(lists, std::span(lookups, watchList ? 4 : 3));
        // Only a definition with a description counts.
        const auto described = [](const StreamLookup::DescriptionLookup& lookup)
        {
            return lookup.Found && !lookup.Description->empty();
        };
        reference.Sector.Present = described(lookups[0]);
        reference.SubSector.Present = described(lookups[1]);
        reference.TradeBoard.Present = described(lookups[2]);
        reference.WatchList.Present = watchList && described(lookups[3]);
    }
    if (deflated && remarks.size() >= WatchListLength)
    {
        reference.WatchList.Present = true;
        reference.WatchList.Value.assign(characters.substr(NotationsPosition, NotationsLength));
    }
    if (reference.Index.empty() && remarks.size() >= IndexedLength)
    {
        reference.Index = RemarkNotations::DecodeRemarks(lists, remarks);
        StoreIndexList(lists, code, reference.Index);
    }
}

/// The quote row code "." board, begun when the table lacks it. Table lock held.
DataRow* QuoteRow(DataTable& table, const std::string& code, const std::string& board)
{
    std::string id;
    id.reserve(code.size() + 1 + board.size());
    id.append(code).append(1, '.').append(board);
    if (DataRow* row = table.FindRow(id))
        return row;
    DataRow* row = BeginFreshRow(table);
    row->SetString(Q::Id, id);
    row->SetString(Q::Code, code);
    row->SetString(Q::Board, board);
    row->SetFloat(Q::Previous, 0);
    return row;
}

void WriteReference(DataRow& row, const QuoteReference& reference, bool syariahAccount)
{
    if (!reference.Listed)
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
        row.SetString(Q::Name, reference.Name);
    row.SetString(Q::Status, reference.Status);
    if (reference.Classified)
    {
        for (const int column : {Q::Code, Q::Sector, Q::SubSector, Q::Name})
            row.SetTextColour(column, reference.Colour);
        for (const auto& [column, text] :
             {std::pair{Q::Sector, &reference.Sector}, std::pair{Q::SubSector, &reference.SubSector},
              std::pair{Q::TradeBoard, &reference.TradeBoard}})
            if (text->Present)
                row.SetString(column, text->Value);
    }
    if (reference.WatchList.Present)
        row.SetString(Q::WatchList, reference.WatchList.Value);
    row.SetString(Q::Index, reference.Index);
    row.SetShort(Q::Lq45, reference.Lq45);
    if (syariahAccount)
    {
        const bool strike = reference.Syariah != 1;
        row.SetStrikethrough(Q::Id, strike);
        row.SetStrikethrough(Q::Code, strike);
    }
}

/// A price coloured against the previous price and marked when it moved.
void WriteMarkedPrice(DataRow& row, int column, float price, float previous)
{
    if (row.GetCell(column).ToFloat() != price)
        row.SetHighlight(column);
    row.SetFloat(column, price);
    row.SetTextColour(column, StreamColour::Direction(price, previous));
}

/// The prices and the change; `totalShares` for the deflated form, which
/// also carries the market capitalisation.
void WritePrices(DataRow& row, const QuoteRecord& quote, std::optional<double> totalShares)
{
    const float previous = quote.Previous;
    row.SetFloat(Q::Previous, previous);
    row.SetFloat(Q::Open, quote.Open);
    row.SetTextColour(Q::Open, StreamColour::Direction(quote.Open, previous));
    // The last price is marked for every new trade, even at the same price.
    if (quote.Frequency != row.GetCell(Q::Frequency).ToInt())
        row.SetHighlight(Q::Close);
    row.SetFloat(Q::Close, quote.Last);
    row.SetTextColour(Q::Close, StreamColour::Direction(quote.Last, previous));
    if (totalShares)
        row.SetDouble(Q::MarketCap,
                      static_cast<double>(quote.Last > 0 ? quote.Last : previous) * *totalShares);
    WriteMarkedPrice(row, Q::High, quote.High, previous);
    WriteMarkedPrice(row, Q::Low, quote.Low, previous);
    WriteMarkedPrice(row, Q::BestBidPrice, quote.BestBidPrice, previous);
    WriteMarkedPrice(row, Q::BestOfferPrice, quote.BestOfferPrice, previous);
    row.SetDouble(Q::BestBidVolume, quote.BestBidVolume);
    row.SetDouble(Q::BestOfferVolume, quote.BestOfferVolume);

    // Before the first trade (or without a previous price) there is no change to show.
    const bool traded = quote.Last > 0 && previous > 0;
    const float change = traded ? quote.Last - previous : 0.0f;
    const float changePercent = traded ? (quote.Last - previous) * 100.0f / previous : 0.0f;
    const int colour = traded ? StreamColour::Direction(quote.Last, previous) : StreamColour::Yellow;
    row.SetFloat(Q::Change, change);
    row.SetTextColour(Q::Change, colour);
    row.SetFloat(Q::ChangePercent, changePercent);
    row.SetTextColour(Q::ChangePercent, colour);
}

void WriteNet(DataRow& row, int column, double net)
{
    row.SetDouble(column, net);
    row.SetTextColour(column, StreamColour::Direction(net, 0));
}

void WriteTotals(DataRow& row, const QuoteRecord& quote)
{
    row.SetDouble(Q::LastVolume, quote.LastVolume);
    row.SetInt(Q::Frequency, quote.Frequency);
    row.SetDouble(Q::Volume, quote.Volume);
    row.SetDouble(Q::Value, quote.Value);
    const auto writeSide = [&row](int first, const QuoteRecord::Side& side)
    {
        row.SetInt(first, side.Frequency);
        row.SetDouble(first + 1, side.Volume);
        row.SetDouble(first + 2, side.Value);
    };
    writeSide(Q::DomesticBuyFrequency, quote.DomesticBuy);
    writeSide(Q::DomesticSellFrequency, quote.DomesticSell);
    writeSide(Q::ForeignBuyFrequency, quote.ForeignBuy);
    writeSide(Q::ForeignSellFrequency, quote.ForeignSell);
    WriteNet(row, Q::DomesticNetVolume, quote.DomesticBuy.Volume - quote.DomesticSell.Volume);
    WriteNet(row, Q::DomesticNetValue, quote.DomesticBuy.Value - quote.DomesticSell.Value);
    WriteNet(row, Q::ForeignNetVolume, quote.ForeignBuy.Volume - quote.ForeignSell.Volume);
    WriteNet(row, Q::ForeignNetValue, quote.ForeignBuy.Value - quote.ForeignSell.Value);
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

void WriteDefinition(DataTable& table, const DefinitionColumns& columns, const RemarkRecord& definition)
{
    const std::string key = definition.Key();
    DataTable::ScopedLock lock(table);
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
}

/// Leading and trailing blanks removed.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
} // namespace

void QuoteRecords::Quote(std::uint8_t type, std::span<const std::uint8_t> record)
{
    const auto quote = QuoteRecord::FromBytes(record);
    if (!quote || quote->Code.empty() || quote->Board.empty())
        return;
    const bool deflated = type == QuoteRecord::DeflatedType;
    thread_local QuoteReference reference;
    ReadQuoteReference(m_Reference, quote->Code, deflated, reference);
    const bool syariahAccount = m_Accounts.GetSyariahAccountFlag();

    DataTable& table = m_Market.GetStockQuoteTable().Table;
    DataTable::ScopedLock lock(table);
    DataRow* row = QuoteRow(table, quote->Code, quote->Board);
    WriteReference(*row, reference, syariahAccount);
    WritePrices(*row, *quote, deflated ? std::optional<double>(reference.TotalShares) : std::nullopt);
    WriteTotals(*row, *quote);
    table.CommitRow();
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

    namespace S = StockListColumn;
    DataTable& table = m_Reference.GetStockListTable();
    DataTable::ScopedLock lock(table);
    DataRow* row = table.FindRow(entry->Code);
    if (!row)
    {
        row = BeginFreshRow(table);
        row->SetString(S::Code, entry->Code);
    }
    row->SetString(S::Name, entry->Name);
    row->SetString(S::Remarks, entry->Remarks);
    row->SetString(S::Remarks2, entry->Remarks2);
    if (type == StockListRecord::SecondType)
        row->SetString(S::StockType, entry->StockType);
    else if (type == StockListRecord::DeflatedType && !entry->StockType.empty())
        row->SetString(S::StockType, Trimmed(entry->StockType));
    row->SetString(S::Index, index);
    table.CommitRow();
}

void QuoteRecords::Remark(std::uint8_t, std::span<const std::uint8_t> record)
{
    const auto definition = RemarkRecord::FromBytes(record);
    if (!definition || definition->Position <= 0)
        return;
    WriteDefinition(m_Reference.GetRemarkTable(), RemarkColumns, *definition);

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
    DataTable& table = definition->Position == static_cast<int>(SectorPosition)
                           ? m_Reference.GetNotationColourTable()
                           : m_Reference.GetNotationTable();
    WriteDefinition(table, NotationColumns, *definition);
}
