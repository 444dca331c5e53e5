// What an ETF order sends and estimates, and the ETF order list's totals.
#include "orders/core/EtfOrderRules.h"

#include <charconv>
#include <cstdint>

#include <fmt/format.h>

#include "engine/stream/TopicColumns.h"
#include "tables/DataTable.h"
#include "ui/core/NumberText.h"

namespace
{
constexpr const char* kInvalidUnits = "Invalid Unit Creation amount!";
constexpr const char* kInvalidNav = "Invalid NAV Limit!";
constexpr const char* kInvalidEtf = "Invalid ETF Code!";

/// A cell of a row, or nothing when the row lacks it.
const CellValue* CellOf(const DataRow& row, int column)
{
    // Only the upper end is tested, so `column` must be 0 or more. The pointer leads into the row
    // and must not outlive the table's lock.
    return column < row.GetCellCount() ? &row.GetCell(column) : nullptr;
}

// Stricter than a number parser: a sign, a blank or an empty text fails.
bool IsDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

/// Digits with at most one decimal point among them, and above 0.
bool IsPositiveDecimal(const std::string& text)
{
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // "12" and ".5" pass. "5." fails for its empty fraction, and "1.2.3" fails because the split
    // at the first point leaves "2.3", which is not all digits.
    if ((whole.empty() && fraction.empty()) || (!whole.empty() && !IsDigits(whole)) ||
        (!fraction.empty() && !IsDigits(fraction)) || (point != std::string::npos && fraction.empty()))
        return false;
    // Only digits and a point are left here, so one nonzero digit proves the number is above 0
    // without converting it: "0.00" fails, "0.01" passes.
    return text.find_first_of("123456789") != std::string::npos;
}
} // namespace

namespace EtfOrderRules
{
TopicTablePtr FindTopic(const std::vector<TopicTablePtr>& topics, const std::string& key)
{
    for (const TopicTablePtr& topic : topics)
        if (topic && topic->Key == key)
            return topic;
    return nullptr;
}

std::optional<long long> ReadWholeNumber(const std::string& text)
{
    const char* first = text.data();
    const char* end = text.data() + text.size();
    // from_chars takes a minus but no plus.
    if (first != end && *first == '+' && end - first > 1 && first[1] != '-')
        ++first;
    long long value = 0;
    const auto [last, error] = std::from_chars(first, end, value);
    // The end test refuses trailing text such as "12a"; the error test catches a value too large
    // for long long.
    if (text.empty() || error != std::errc() || last != end)
        return std::nullopt;
    return value;
}

std::optional<std::string> Estimate(const DataTable& ladder, long long units, bool sell)
{
    namespace Col = EtfNavColumn;
    DataTable::ScopedLock lock(ladder);
    if (ladder.GetRowCount() == 0)
        return std::nullopt;
    for (int position = 0; position < ladder.GetRowCount(); ++position)
    {
        const DataRow* row = ladder.GetRow(position);
        const CellValue* unit = row == nullptr ? nullptr : CellOf(*row, Col::Unit);
        // The first row that fits wins, not the closest: with UNIT 1 before UNIT 5 and 7 units
        // asked, the row of 1 is used. The order of the ladder's rows therefore decides the
        // estimate.
        if (unit == nullptr || unit->ToInt() <= 0 || unit->ToInt() > units)
            continue;
        const CellValue* nav = CellOf(*row, sell ? Col::SellNav : Col::BuyNav);
        // Computed in double from the first factor on, so no integer product can overflow. For 2
        // units at a NAV of 10.5 this is 2 * 10.5 * 1000 * 100, written as "2100000".
        const double value =
            static_cast<double>(units) * (nav == nullptr ? 0.0 : nav->ToDouble()) * 1000.0 * 100.0;
        return fmt::format("{}", static_cast<std::int64_t>(value));
    }
    return std::string("0");
}

Entry CheckEntry(const std::string& unitText, bool limitTicked, const std::string& navText, bool etfListed)
{
    // The digit test comes first because ReadWholeNumber would accept "+5". A number too long for
    // it also ends as invalid units, as does "0" in the next test.
    const std::optional<long long> units = IsDigits(unitText) ? ReadWholeNumber(unitText) : std::nullopt;
    if (!units || *units <= 0)
        return {kInvalidUnits, {}};
    if (limitTicked && !IsPositiveDecimal(navText))
        return {kInvalidNav, {}};
    if (!etfListed)
        return {kInvalidEtf, {}};
    // Without the tick `navText` is neither checked nor sent, so leftover text in that field does
    // no harm.
    return {{}, limitTicked ? navText : "0"};
}

Totals SumMatchedBatches(const DataTable& orders)
{
    namespace Col = EtfOrderColumn;
    Totals totals;
    DataTable::ScopedLock lock(orders);
    for (int position = 0; position < orders.GetRowCount(); ++position)
    {
        const DataRow* row = orders.GetRow(position);
        if (row == nullptr)
            continue;
        std::string type;
        std::string status;
        std::string side;
        row->GetString(Col::OrderType, type);
        row->GetString(Col::OrderStatus, status);
        row->GetString(Col::Side, side);
        if (type != "BATCH" || status != "M")
            continue;
        // Both start at 0, so a cell that cannot be read adds nothing to the sums.
        double value = 0;
        double lots = 0;
        row->GetDouble(Col::TradedValue, value);
        row->GetDouble(Col::OrderedVolume, lots);
        // Added before the side is known: a batch with another side counts here alone. With 100
        // for "B", 40 for "S" and 10 for neither, the total is 150.
        totals.totalValue += value;
        if (side == "B")
        {
            totals.buyValue += value;
            totals.buyLots += lots;
        }
        else if (side == "S")
        {
            totals.sellValue += value;
            totals.sellLots += lots;
        }
    }
    return totals;
}
} // namespace EtfOrderRules

std::string EtfOrderRules::Confirmation(bool sell, const std::string& etf, const std::string& units,
                                        const std::string& account, const std::string& navLimit)
{
    std::string text = "Do you really want to send this ETF Order?\r\n";
    text += sell ? "Sell " : "Buy ";
    text += etf;
    text += ": ";
    text += units;
    text += units == "1" ? " unit" : " units";
    text += ", account ";
    text += account;
    // "0" is what CheckEntry returns for an order without a limit; the comparison is by text, so
    // "0.0" would be shown as a limit.
    if (navLimit != "0")
    {
        text += ", NAV limit ";
        text += navLimit;
    }
    return text + "\r\n";
}

namespace
{
EtfOrderRules::Figure FigureOf(const std::locale& numbers, int decimals, double value)
{
    EtfOrderRules::Figure figure{FormatNumber(numbers, decimals, value), 0};
    // The colour follows what the customer reads: a value that shows as zero is none.
    if (figure.text != FormatNumber(numbers, decimals, 0.0))
        figure.sign = value > 0 ? 1 : -1;
    return figure;
}
} // namespace

std::optional<EtfOrderRules::Balance> EtfOrderRules::ReadBalance(const DataTable& limits,
                                                                 const std::locale& numbers)
{
    DataTable::ScopedLock lock(limits);
    if (limits.GetRowCount() == 0)
        return std::nullopt;
    // The row count was tested under this same lock, so row 0 is still there to dereference.
    const DataRow& row = *limits.GetRow(0);
    // Holds a reference to the row, so it may be called only while the lock above is held.
    const auto number = [&row](const char* column)
    {
        double value = 0;
        row.GetDoubleByKey(column, value);
        return value;
    };
    Balance balance;
    row.GetStringByKey("NAME", balance.name);
    balance.cash = FigureOf(numbers, 0, number("CASHBALANCE"));
    balance.cashAtT2 = FigureOf(numbers, 0, number("DUEDATEBALANCE"));
    balance.ratio = FigureOf(numbers, 2, number("LIMITRATIO"));
    balance.tradingLimit = FigureOf(numbers, 0, number("TRADINGLIMIT"));
    return balance;
}
