#pragma once

#include <string>
#include <vector>

/// What a statement row shows.
enum class StatementRowKind
{
    /// A section heading or a blank separator: a label without values.
    Heading = 0,
    /// One item of the report service's reply, shown only when a period
    /// (or a compared stock) carried it.
    Item = 1,
    /// A value computed from items: "Market Capitalization", "Net Debt",
    /// "Net Debt to EBITDA".
    Derived = 2,
};

/// One row of the statement layout both financial panels show.
struct FinancialStatementRow
{
    /// The item code the row shows, or the row's own key (headings, blank
    /// rows and derived values); keys are distinct within the layout.
    std::string key;
    /// The text of the row's description cell.
    std::string label;
    StatementRowKind kind = StatementRowKind::Heading;
    /// Divisor applied to a value before it is shown: 1,000,000 for the
    /// "(Million)" rows, 0.01 (that is, times 100) for the "(%)" rows.
    double scale = 1;
    /// Decimals of the shown value.
    int decimals = 0;
};

/// The 59 rows of the statement layout in display order. Row 0 is an Item
/// row with `firstKey` and `firstLabel` ("Period" for the report of one
/// stock, "STOCK"/"Stock" for the comparison); the ten blank separators
/// have keys and labels of one to ten blanks in order, so no two keys are
/// the same. Any thread.
std::vector<FinancialStatementRow> StatementRows(const std::string& firstKey, const std::string& firstLabel);
