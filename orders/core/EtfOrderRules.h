#pragma once

#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "tables/TopicTable.h"

class DataTable;

/// The ETF order dialog's and the ETF order list's rules: what an entry
/// sends, the value a forecast ladder estimates and the list's totals. Pure
/// functions of their arguments; the table readers take the table's lock
/// themselves. Any thread.
namespace EtfOrderRules
{
/// The first of `topics` whose key is `key` byte for byte; null for none.
TopicTablePtr FindTopic(const std::vector<TopicTablePtr>& topics, const std::string& key);

/// The entire text as a whole decimal number (an optional sign, digits, no
/// blank); nothing for anything else or a number beyond 64 bits.
std::optional<long long> ReadWholeNumber(const std::string& text);

/// The value of `units` creation units by the ladder `ladder` (an ETF NAV
/// table): the first row in the order the rows were added whose UNIT is
/// positive and at most `units`, its BUYNAV for a buy (`sell` false), its
/// SELLNAV for a sell (0 when the row lacks it), times the units, 1000.0
/// and 100.0, truncated and written without grouping. "0" when no row
/// matches; nothing (the field keeps its text) for an empty ladder.
std::optional<std::string> Estimate(const DataTable& ladder, long long units, bool sell);

/// What Send makes of the entry, checked in this order: the units
/// (`unitText`) a whole positive number, else "Invalid Unit Creation
/// amount!"; with the limit ticked the limit NAV (`navText`) a positive
/// decimal number, else "Invalid NAV Limit!"; `etfListed` (the ETF text an
/// exact key of the ETF list), else "Invalid ETF Code!".
struct Entry
{
    /// The refusal; empty when the order may go.
    std::string error;
    /// "0" without a limit, else the limit NAV as typed.
    std::string navLimit;
};
Entry CheckEntry(const std::string& unitText, bool limitTicked, const std::string& navText, bool etfListed);

/// The list's totals over the matched ("M") BATCH orders: their TVAL, and by
/// side ("B", "S") their TVAL and OVOL.
struct Totals
{
    double buyValue = 0;
    double sellValue = 0;
    double totalValue = 0;
    double buyLots = 0;
    double sellLots = 0;
};
Totals SumMatchedBatches(const DataTable& orders);

/// The question before an ETF order goes, naming the order as the customer
/// entered it: "Do you really want to send this ETF Order?", then on the
/// next line "Buy XIIT: 7 units, account 0088E010" (Sell for a sell), and
/// ", NAV limit 512.5" when `navLimit` is not "0". `units` and `navLimit`
/// are written as the customer reads numbers ("1.500" in Indonesian). Lines
/// end in CR LF.
std::string Confirmation(bool sell, const std::string& etf, const std::string& units,
                         const std::string& account, const std::string& navLimit);

/// A figure as the balance box shows it: grouped by the locale, and its sign
/// as the customer reads it (0 when it shows as zero: green above, red below,
/// yellow at zero).
struct Figure
{
    std::string text;
    int sign = 0;
};
/// What a viewPortfolioBalance reply tells of the account: the first row of
/// a trading-limit table (TableSchemas::DeclareTradingLimit).
struct Balance
{
    std::string name;
    Figure cash;
    Figure cashAtT2;
    /// LIMITRATIO, two decimals.
    Figure ratio;
    Figure tradingLimit;
};
/// The balance from `limits`' first row (a missing cell counts as 0);
/// nothing for a table without rows. Takes the table's lock while it reads.
std::optional<Balance> ReadBalance(const DataTable& limits, const std::locale& numbers);
} // namespace EtfOrderRules
