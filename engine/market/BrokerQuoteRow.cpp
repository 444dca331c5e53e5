/*
 * Turns one broker's figures into the cells of its row in the broker quote table. A caller looks
 * up the first column of a board's group, writes that group, then sums the totals. The sum reads
 * the cells back from the row, so it has to come after the write. Locking and committing are left
 * to the caller.
 */
#include "engine/market/BrokerQuoteRow.h"

#include <cstdint>

#include "engine/reference/ReferenceCache.h"
#include "engine/stream/MarketColumns.h"
#include "engine/stream/StreamColour.h"
#include "tables/DataRow.h"

namespace Col = BrokerQuoteColumn;

std::optional<int> BrokerQuoteRow::BoardGroup(std::string_view board)
{
    if (board == "RG")
        return Col::Regular;
    if (board == "NG")
        return Col::Negotiated;
    if (board == "TN")
        return Col::Cash;
    return std::nullopt;
}

void BrokerQuoteRow::WriteBoard(DataRow& row, int group, const BrokerBoardFigures& f)
{
    row.SetInt(group + Col::TotalFrequency, f.TotalFrequency);
    row.SetDouble(group + Col::TotalVolume, f.TotalVolume);
    row.SetDouble(group + Col::TotalValue, f.TotalValue);
    row.SetInt(group + Col::BuyFrequency, f.BuyFrequency);
    row.SetDouble(group + Col::BuyVolume, f.BuyVolume);
    row.SetDouble(group + Col::BuyValue, f.BuyValue);
    row.SetInt(group + Col::SellFrequency, f.SellFrequency);
    row.SetDouble(group + Col::SellVolume, f.SellVolume);
    row.SetDouble(group + Col::SellValue, f.SellValue);
    // Buying 500 and selling 800 shows -300, coloured by comparing the two sides.
    row.SetDouble(group + Col::NetVolume, f.BuyVolume - f.SellVolume);
    row.SetTextColour(group + Col::NetVolume, StreamColour::Direction(f.BuyVolume, f.SellVolume));
    row.SetDouble(group + Col::NetValue, f.BuyValue - f.SellValue);
    row.SetTextColour(group + Col::NetValue, StreamColour::Direction(f.BuyValue, f.SellValue));
}

void BrokerQuoteRow::SumTotals(DataRow& row)
{
    // The nets are summed like the other columns: board nets of 200, -50 and 0 give 150, the same
    // as total buying less total selling.
    for (int offset = 0; offset < Col::GroupSize; ++offset)
    {
        const bool frequency =
            offset == Col::TotalFrequency || offset == Col::BuyFrequency || offset == Col::SellFrequency;
        // Three int cells are added in 64 bits, so the addition itself cannot overflow.
        std::int64_t count = 0;
        double sum = 0;
        for (const int group : {Col::Regular, Col::Negotiated, Col::Cash})
        {
            // Each column read as its own type: an int cell reads as 0 through ToDouble.
            if (frequency)
                count += row.GetCell(group + offset).ToInt();
            else
                sum += row.GetCell(group + offset).ToDouble();
        }
        if (frequency)
            row.SetInt(Col::Total + offset, static_cast<int>(count));
        else
            row.SetDouble(Col::Total + offset, sum);
        // The nets are not frequencies, so their total is in sum, and comparing it with 0 gives
        // its sign.
        if (offset == Col::NetVolume || offset == Col::NetValue)
            row.SetTextColour(Col::Total + offset, StreamColour::Direction(sum, 0));
    }
}

void BrokerQuoteRow::NameNewRow(DataRow& row, const BrokerFacts* listing)
{
    if (listing == nullptr)
        return;
    row.SetString(Col::Name, listing->Name);
    row.SetTextColour(Col::Code, listing->Colour);
    row.SetTextColour(Col::Name, listing->Colour);
}
