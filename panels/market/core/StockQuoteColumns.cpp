/*
 * Holds the columns of the stock quote grid as one constant table and declares them to a
 * GridRowView. DeclareStockQuoteColumns walks the table from top to bottom, turns each entry into
 * a GridColumn and hands it to AddColumn, so the order of the entries is the order of declaration.
 * FilterOf links an entry's filter slot to one of the filters the caller supplies.
 * StockQuoteColumnEntrys exposes the same table, so both routes see the same columns in the same
 * order.
 */
#include "panels/market/core/StockQuoteColumns.h"

#include <wx/defs.h>

#include "engine/stream/MarketColumns.h"
#include "ui/core/GridRowView.h"

namespace
{
namespace Q = QuoteColumn;
using Slot = StockQuoteFilterSlot;
using Shown = StockQuoteColumnShown;

// Red is in the lowest byte: 0xFF9933 has blue FF, green 99 and red 33, which is (51,153,255).
// Swapping the ends would give orange.
constexpr int kGrey = 0xCCCCCC;   // (204,204,204)
constexpr int kViolet = 0xEE82EE; // (238,130,238)
constexpr int kYellow = 0x00FFFF; // (255,255,0)
constexpr int kBlue = 0xFF9933;   // (51,153,255)

// Short names for the table's yes-or-no fields. They are all plain bool, so the compiler accepts
// one in the wrong place: Up in the alignment field would simply align right.
constexpr bool L = false;
constexpr bool R = true;
constexpr bool Up = true;
constexpr bool Down = false;
constexpr bool Keep = true;
constexpr bool Drop = false;
constexpr bool Sum = true;
constexpr bool NoSum = false;

// Each entry gives label, data column, width, right alignment, text colour, first sort direction,
// whether zeros stay in the sort, decimals, summing, filter slot and visibility. "No." has data
// column -1, as it reads no engine column. The net columns are summed like the buy and sell ones
// but keep their zeros in the sort. "Index" and "Board" are not shown, yet are declared because
// their filters need a column to belong to.
constexpr StockQuoteColumnEntry kColumns[] = {
    {"No.", -1, 50, R, kGrey, Up, Keep, 0, NoSum, Slot::None, Shown::Yes},
    {"Code", Q::Code, 50, L, kGrey, Up, Keep, -1, NoSum, Slot::None, Shown::Yes},
    {"Name", Q::Name, 200, L, kGrey, Up, Keep, -1, NoSum, Slot::None, Shown::Yes},
    {"Mkt", Q::Board, 40, L, kGrey, Up, Keep, -1, NoSum, Slot::Board, Shown::Yes},
    {"Special Notations", Q::WatchList, 10, L, kGrey, Up, Keep, -1, NoSum, Slot::Notations, Shown::Yes},
    {"Mkt Cap", Q::MarketCap, 120, R, kViolet, Down, Drop, 0, Sum, Slot::None, Shown::Yes},
    {"Prev", Q::Previous, 80, R, kYellow, Down, Keep, 0, NoSum, Slot::None, Shown::Yes},
    {"Open", Q::Open, 80, R, kYellow, Down, Keep, 0, NoSum, Slot::None, Shown::Yes},
    {"Last", Q::Close, 80, R, kYellow, Down, Keep, 0, NoSum, Slot::None, Shown::Yes},
    {"High", Q::High, 80, R, kYellow, Down, Keep, 0, NoSum, Slot::None, Shown::Yes},
    {"Low", Q::Low, 80, R, kYellow, Down, Keep, 0, NoSum, Slot::None, Shown::Yes},
    {"BVol", Q::BestBidVolume, 100, R, kGrey, Down, Keep, 0, NoSum, Slot::None, Shown::Yes},
    {"Bid", Q::BestBidPrice, 80, R, kYellow, Down, Keep, 0, NoSum, Slot::None, Shown::Yes},
    {"Offer", Q::BestOfferPrice, 80, R, kYellow, Down, Keep, 0, NoSum, Slot::None, Shown::Yes},
    {"OVol", Q::BestOfferVolume, 100, R, kGrey, Down, Keep, 0, NoSum, Slot::None, Shown::Yes},
    {"+/-", Q::Change, 80, R, kYellow, Down, Keep, 0, NoSum, Slot::None, Shown::Yes},
    {"(%)", Q::ChangePercent, 60, R, kYellow, Down, Keep, 2, NoSum, Slot::None, Shown::Yes},
    {"L Vol", Q::LastVolume, 60, R, kGrey, Down, Keep, 0, NoSum, Slot::None, Shown::Yes},
    {"Freq", Q::Frequency, 80, R, kBlue, Down, Drop, -1, Sum, Slot::None, Shown::Yes},
    {"Vol", Q::Volume, 80, R, kGrey, Down, Drop, 0, Sum, Slot::None, Shown::Yes},
    {"Val", Q::Value, 100, R, kViolet, Down, Drop, 0, Sum, Slot::None, Shown::Yes},
    {"Dom B Freq", Q::DomesticBuyFrequency, 60, R, kBlue, Down, Drop, -1, Sum, Slot::None, Shown::Yes},
    {"Dom B Vol", Q::DomesticBuyVolume, 80, R, kGrey, Down, Drop, 0, Sum, Slot::None, Shown::Yes},
    {"Dom B Val", Q::DomesticBuyValue, 100, R, kViolet, Down, Drop, 0, Sum, Slot::None, Shown::Yes},
    {"Dom S Freq", Q::DomesticSellFrequency, 60, R, kBlue, Down, Drop, -1, Sum, Slot::None, Shown::Yes},
    {"Dom S Vol", Q::DomesticSellVolume, 80, R, kGrey, Down, Drop, 0, Sum, Slot::None, Shown::Yes},
    {"Dom S Val", Q::DomesticSellValue, 100, R, kViolet, Down, Drop, 0, Sum, Slot::None, Shown::Yes},
    {"Dom N Vol", Q::DomesticNetVolume, 80, R, kYellow, Down, Keep, 0, Sum, Slot::None, Shown::Yes},
    {"Dom N Val", Q::DomesticNetValue, 100, R, kYellow, Down, Keep, 0, Sum, Slot::None, Shown::Yes},
    {"Fgn B Freq", Q::ForeignBuyFrequency, 60, R, kBlue, Down, Drop, -1, Sum, Slot::None, Shown::Yes},
    {"Fgn B Vol", Q::ForeignBuyVolume, 80, R, kGrey, Down, Drop, 0, Sum, Slot::None, Shown::Yes},
    {"Fgn B Val", Q::ForeignBuyValue, 100, R, kViolet, Down, Drop, 0, Sum, Slot::None, Shown::Yes},
    {"Fgn S Freq", Q::ForeignSellFrequency, 60, R, kBlue, Down, Drop, -1, Sum, Slot::None, Shown::Yes},
    {"Fgn S Vol", Q::ForeignSellVolume, 80, R, kGrey, Down, Drop, 0, Sum, Slot::None, Shown::Yes},
    {"Fgn S Val", Q::ForeignSellValue, 100, R, kViolet, Down, Drop, 0, Sum, Slot::None, Shown::Yes},
    {"Fgn N Vol", Q::ForeignNetVolume, 80, R, kYellow, Down, Keep, 0, Sum, Slot::None, Shown::Yes},
    {"Fgn N Val", Q::ForeignNetValue, 100, R, kYellow, Down, Keep, 0, Sum, Slot::None, Shown::Yes},
    {"Sector", Q::Sector, 120, L, kGrey, Up, Keep, -1, NoSum, Slot::Sector, Shown::Yes},
    {"Subsector", Q::SubSector, 120, L, kGrey, Up, Keep, -1, NoSum, Slot::SubSector, Shown::HiddenByPanel},
    {"Index", Q::Index, 10, L, kGrey, Up, Keep, -1, NoSum, Slot::Index, Shown::No},
    {"Board", Q::TradeBoard, 10, L, kGrey, Up, Keep, -1, NoSum, Slot::TradeBoard, Shown::No},
};

// The slot keeps the constant table free of pointers, which exist only once a caller has made its
// filters. A filter the caller left null comes back as null, just as for a column without a slot.
CustomGridFilter* FilterOf(Slot slot, const StockQuoteFilterSet& filters)
{
    switch (slot)
    {
    case Slot::Board:
        return filters.board;
    case Slot::Notations:
        return filters.notations;
    case Slot::Sector:
        return filters.sector;
    case Slot::SubSector:
        return filters.subSector;
    case Slot::Index:
        return filters.index;
    case Slot::TradeBoard:
        return filters.tradeBoard;
    // Named instead of using a default, so that a compiler that warns about unhandled enumerators
    // can point out a newly added slot.
    case Slot::None:
        break;
    }
    return nullptr;
}
} // namespace

// The span refers to the static table, so it stays valid for the whole run and callers may keep
// it.
std::span<const StockQuoteColumnEntry> StockQuoteColumnEntrys()
{
    return kColumns;
}

// Each call adds the full set without looking at what the view already holds, so it belongs once
// in a view's setup.
void DeclareStockQuoteColumns(GridRowView& rows, const StockQuoteFilterSet& filters)
{
    for (const StockQuoteColumnEntry& entry : kColumns)
    {
        GridColumn column;
        column.label = entry.label;
        // HiddenByPanel counts as visible here: "Subsector" is declared visible and hiding it is
        // left to the panel, while Shown::No starts hidden.
        column.visible = entry.shown != Shown::No;
        column.width = entry.width;
        column.dataColumn = entry.dataColumn;
        column.horizontalAlign = entry.rightAligned ? wxALIGN_RIGHT : wxALIGN_LEFT;
        column.verticalAlign = wxALIGN_CENTRE_VERTICAL;
        column.textColour = entry.textColour;
        column.backColour = 0;
        column.defaultAscending = entry.ascending;
        // -1 and 0 both become precision 0, so the column no longer tells "Freq" (-1) from "Vol"
        // (0); code that needs the difference must read the entry.
        column.precision = entry.decimals < 0 ? 0 : entry.decimals;
        // Independent of showZero below: "Vol" still displays a zero although its zeros are marked
        // to stay out of the sort.
        column.includeEmptyInSort = entry.keepZero;
        column.showZero = true;
        column.summaryType = entry.sum ? SummaryType::Sum : SummaryType::None;
        // The pointer is passed on as it is, so the column refers to the caller's own filter
        // object.
        column.filter = FilterOf(entry.filter, filters);
        column.sortable = true;
        // The column is built afresh on each pass, so nothing reads it after the move.
        rows.AddColumn(std::move(column));
    }
}
