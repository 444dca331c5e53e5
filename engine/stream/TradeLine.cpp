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
    row.SetString(Col::TradeTime, trade.TradeTime);
    row.SetString(Col::StockCode, trade.Code);
    row.SetString(Col::BoardCode, trade.Board);
    row.SetDouble(Col::Previous, trade.Previous);
    row.SetDouble(Col::Price, trade.Price);
    row.SetInt(Col::Volume, StreamLookup::CutToInt(trade.Volume));

    const float change = trade.Price - trade.Previous;
    // Without a previous price there is no percentage to show; dividing by 0
    // would put inf or NaN in the grid.
    const bool hasPrevious = trade.Previous > 0;
    const float changePercent = hasPrevious ? change / trade.Previous * 100.0f : 0.0f;
    row.SetDouble(Col::Change, change);
    row.SetDouble(Col::ChangePercent, changePercent);
    const int direction = StreamColour::Direction(trade.Price, trade.Previous);
    row.SetTextColour(Col::Price, direction);
    row.SetTextColour(Col::Change, direction);
    row.SetTextColour(Col::ChangePercent, hasPrevious ? direction : StreamColour::Yellow);

    row.SetChar(Col::BuyerType, trade.BuyerType);
    row.SetTextColour(Col::BuyerType, InvestorColour(trade.BuyerType));
    row.SetChar(Col::SellerType, trade.SellerType);
    row.SetTextColour(Col::SellerType, InvestorColour(trade.SellerType));

    // A line shows one trade: a broker the list does not know gets the
    // column's colour, not the colour of the trade the line held before.
    row.SetString(Col::Buyer, trade.Buyer);
    row.SetTextColour(Col::Buyer, buyerColour.value_or(StreamColour::Default));
    row.SetString(Col::Seller, trade.Seller);
    row.SetTextColour(Col::Seller, sellerColour.value_or(StreamColour::Default));

    row.SetChar(Col::TradeType, trade.TradeType);
    row.SetShort(Col::StockType, 0);
}
