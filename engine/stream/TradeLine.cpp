#include "engine/stream/TradeLine.h"

#include "engine/stream/StreamColour.h"
#include "engine/stream/StreamLookup.h"
#include "engine/stream/TopicColumns.h"
#include "stream/TradeRecord.h"
#include "tables/DataRow.h"

namespace
{
int InvestorColour(char type)
{
    return type == 'D' ? StreamColour::DomesticInvestor : StreamColour::Yellow;
}
} // namespace

void FillTradeLine(DataRow& row, const TradeRecordView& trade, const std::optional<int>& buyerColour,
                   const std::optional<int>& sellerColour)
{
    namespace Col = TradeLineColumn;
    // One checked write gives a row its cells for every column (a ring's
    // line has them already); the rest are written unchecked, as a quote's
    // are: every trade writes a line's fifteen cells and seven colours.
    if (row.GetCellCount() <= Col::StockType && !row.SetShort(Col::StockType, 0)) [[unlikely]]
        return;
    const auto put = [&row](int column, auto value)
    {
        row.CellBelowCount(column).Assign(value);
    };
    const auto text = [&row](int column, std::string_view value)
    {
        row.CellBelowCount(column).AssignText(value);
    };
    const auto colour = [&row](int column, int value)
    {
        row.TextColourBelowCount(column) = value;
    };
    text(Col::TradeTime, trade.TradeTime);
    text(Col::StockCode, trade.Code);
    text(Col::BoardCode, trade.Board);
    put(Col::Previous, static_cast<double>(trade.Previous));
    put(Col::Price, static_cast<double>(trade.Price));
    put(Col::Volume, StreamLookup::CutToInt(trade.Volume));

    const float change = trade.Price - trade.Previous;
    // Without a previous price there is no percentage to show; dividing by 0
    // would put inf or NaN in the grid.
    const bool hasPrevious = trade.Previous > 0;
    const float changePercent = hasPrevious ? change / trade.Previous * 100.0f : 0.0f;
    put(Col::Change, static_cast<double>(change));
    put(Col::ChangePercent, static_cast<double>(changePercent));
    const int direction = StreamColour::Direction(trade.Price, trade.Previous);
    colour(Col::Price, direction);
    colour(Col::Change, direction);
    colour(Col::ChangePercent, hasPrevious ? direction : StreamColour::Yellow);

    put(Col::BuyerType, trade.BuyerType);
    colour(Col::BuyerType, InvestorColour(trade.BuyerType));
    put(Col::SellerType, trade.SellerType);
    colour(Col::SellerType, InvestorColour(trade.SellerType));

    // A line shows one trade: a broker the list does not know gets the
    // column's colour, not the colour of the trade the line held before.
    text(Col::Buyer, trade.Buyer);
    colour(Col::Buyer, buyerColour.value_or(StreamColour::Default));
    text(Col::Seller, trade.Seller);
    colour(Col::Seller, sellerColour.value_or(StreamColour::Default));

    put(Col::TradeType, trade.TradeType);
    put(Col::StockType, short(0));
}
