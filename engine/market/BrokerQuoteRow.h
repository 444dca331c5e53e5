#pragma once

#include <optional>
#include <string_view>

class DataRow;
struct BrokerFacts;

/// One board's figures of one broker: the eleven columns of a board's group
/// in the broker quote table (BrokerQuoteColumn) but the two nets, which are
/// worked out from them.
struct BrokerBoardFigures
{
    int TotalFrequency = 0;
    double TotalVolume = 0;
    double TotalValue = 0;
    int BuyFrequency = 0;
    double BuyVolume = 0;
    double BuyValue = 0;
    int SellFrequency = 0;
    double SellVolume = 0;
    double SellValue = 0;
};

/// How the live broker feed and the ranking of a past day write a broker's
/// row of the broker quote table, so that both leave it alike. Each works on
/// a row the caller holds under the table's lock.
namespace BrokerQuoteRow
{
/// The first column of the group of board "RG", "NG" or "TN" (exact, upper
/// case); none for any other text.
std::optional<int> BoardGroup(std::string_view board);

/// Writes `figures` into the group starting at `group`, with the nets
/// (buying less selling) coloured green, red or yellow by buying against selling.
void WriteBoard(DataRow& row, int group, const BrokerBoardFigures& figures);

/// Sets each total column to the sum of the three boards' columns as the row
/// holds them now (a cell the row lacks counts 0; frequencies as ints), the
/// two total nets coloured by their sign.
void SumTotals(DataRow& row);

/// A new row's name and the colour of its code and name from the broker
/// list's facts; nothing for a broker the list does not hold (null).
void NameNewRow(DataRow& row, const BrokerFacts* listing);
} // namespace BrokerQuoteRow
