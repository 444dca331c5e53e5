/*
 * Keeps the fixed statement layout in a constant table and copies it, behind one row named by the
 * caller, into rows that own their strings. The order of the table is the display order and also
 * the order in which the model computes derived rows, so "Net Debt" has to stay above "Net Debt to
 * EBITDA". No state is kept between calls.
 */
#include "panels/research/core/FinancialStatementRow.h"

#include <iterator>

namespace
{
// Scales are divisors: 2,500,000,000 becomes 2,500.
constexpr double kMillion = 1000000;
// Dividing by 0.01 turns a fraction into a percentage: 0.0725 becomes 7.25.
constexpr double kPercent = 0.01;

// Uses plain pointers to literals so that the whole table can be a compile-time constant;
// StatementRows makes the owning strings.
struct StatementRowEntry
{
    // For an Item this has to equal the reply's item name exactly, including case, or the row is
    // not shown. For a Derived row it has to be one of the keys that
    // FinancialStatementModel::Derive compares with, as an unknown one adds no row.
    const char* key;
    const char* label;
    StatementRowKind kind;
    // Must not be 0, since values are divided by it; headings carry 1 and have no values to scale.
    double scale;
    int decimals;
};

using SK = StatementRowKind;

// A null key is a blank separator; its key and label are blanks, one more
// than the separator before it.
constexpr StatementRowEntry kStatementRowEntries[] = {
    {nullptr, nullptr, SK::Heading, 1, 0},
    {"DESCRIPTIVE", "DESCRIPTIVE", SK::Heading, 1, 0},
    {"STCK_PRICE", "Last Price", SK::Item, 1, 0},
    {"OUTS_SHARE", "Outstanding Shares (Million)", SK::Item, kMillion, 0},
    {"Market Capitalization", "Market Capitalization (Million)", SK::Derived, kMillion, 0},
    {nullptr, nullptr, SK::Heading, 1, 0},
    {"BALANCE SHEET", "BALANCE SHEET", SK::Heading, 1, 0},
    {"ACC_RECEIV", "Asset Receivable (Million)", SK::Item, kMillion, 0},
    {"TOTAL_ASSETS", "Total Asset (Million)", SK::Item, kMillion, 0},
    {"TOT_AST_GRWT", "Total Asset Growth (%)", SK::Item, kPercent, 2},
    {"TOT_LIAB", "Total Liabilities (Million)", SK::Item, kMillion, 0},
    {"TOT_LIAB_GRWT", "Total Liabilities Growth (%)", SK::Item, kPercent, 2},
    {"Total_Equity", "Total Equities (Million)", SK::Item, kMillion, 0},
    {"TOT_EQ_GRWT", "Total Equities Growth (%)", SK::Item, kPercent, 2},
    {"Net Debt", "Net Debt (Million)", SK::Derived, kMillion, 0},
    {nullptr, nullptr, SK::Heading, 1, 0},
    {"INCOME STATEMENT", "INCOME STATEMENT", SK::Heading, 1, 0},
    {"OPR_PRFT", "Operating Profit (Million)", SK::Item, kMillion, 0},
    {"INC_BFR_TX", "Pretax Income (Million)", SK::Item, kMillion, 0},
    {"NET_INC", "Net Income (Million)", SK::Item, kMillion, 0},
    {"NET_INC_GRWT", "Net Income Growth (%)", SK::Item, kPercent, 2},
    {"TOT_SL", "Total Sales (Million)", SK::Item, kMillion, 0},
    {"GRS_PRFT", "Gross Profit (Million)", SK::Item, kMillion, 0},
    {"EV/EBITDA", "EV/EBITDA", SK::Item, 1, 2},
    {nullptr, nullptr, SK::Heading, 1, 0},
    {"CASH FLOW", "CASH FLOW", SK::Heading, 1, 0},
    {"CASH_F_OA", "Operating Cash Flow (Million)", SK::Item, kMillion, 0},
    {"CASH_F_FA", "Cash From Financing Act (Million)", SK::Item, kMillion, 0},
    {"CASH_F_IA", "Cash From Investing Act (Million)", SK::Item, kMillion, 0},
    {"NET_CASH_FLW_ACTIVITIES", "Free Cash Flow (Million)", SK::Item, kMillion, 0},
    {"BVPS_Equity_to_Parent_Entity", "BVPS", SK::Item, 1, 2},
    {"CASH_EQUIVALENTS", "Cash Equivalents(Million)", SK::Item, kMillion, 0},
    {"CEPS", "CEPS", SK::Item, 1, 2},
    {nullptr, nullptr, SK::Heading, 1, 0},
    {"EARNINGS", "EARNINGS", SK::Heading, 1, 0},
    {"EPS_QRTR", "EPS", SK::Item, 1, 2},
    {"CURR_EPS(TTM)", "EPS 12M", SK::Item, 1, 2},
    {nullptr, nullptr, SK::Heading, 1, 0},
    {"DEBT RATIO", "DEBT RATIO", SK::Heading, 1, 0},
    {"LT_DEBTS", "Long Term Debt (Million)", SK::Item, kMillion, 0},
    {"DER_Equity_to_Parent_Entity", "Debt to Equity Ratio", SK::Item, 1, 2},
    {nullptr, nullptr, SK::Heading, 1, 0},
    {"VALUATION", "VALUATION", SK::Heading, 1, 0},
    {"PER", "PER", SK::Item, 1, 2},
    {"PBV", "PBV", SK::Item, 1, 2},
    {nullptr, nullptr, SK::Heading, 1, 0},
    {"MARGIN", "MARGIN", SK::Heading, 1, 0},
    {"GRS_PRFT_MRGN", "Gross Margin (%)", SK::Item, kPercent, 2},
    {"OPR_PRFT_MRGN", "Operating Margin (%)", SK::Item, kPercent, 2},
    {"NET_PRFT_MRGN", "Net Margin (%)", SK::Item, kPercent, 2},
    {nullptr, nullptr, SK::Heading, 1, 0},
    {"PROFITABILITY", "PROFITABILITY", SK::Heading, 1, 0},
    {"ROA", "Return On Asset (%)", SK::Item, kPercent, 2},
    {"ROE_Equity_to_Parent_Entity", "Return On Equity (%)", SK::Item, kPercent, 2},
    {nullptr, nullptr, SK::Heading, 1, 0},
    {"LEVERAGE", "LEVERAGE", SK::Heading, 1, 0},
    {"ICR", "Interest Coverage Ratio", SK::Item, 1, 2},
    {"Net Debt to EBITDA", "Net Debt to EBITDA (Million)", SK::Derived, kMillion, 1},
};
} // namespace

std::vector<FinancialStatementRow> StatementRows(const std::string& firstKey, const std::string& firstLabel)
{
    std::vector<FinancialStatementRow> rows;
    // The extra place is for the caller's row: 58 entries plus 1 give 59, so the vector does not
    // grow while it is filled.
    rows.reserve(std::size(kStatementRowEntries) + 1);
    // Being an Item, this row is missing from the display when the values table holds no row of
    // `firstKey`.
    rows.push_back({firstKey, firstLabel, StatementRowKind::Item, 1, 0});
    std::string blanks;
    for (const StatementRowEntry& entry : kStatementRowEntries)
    {
        // Has to be tested before the strings are built, because constructing a std::string from a
        // null pointer is undefined.
        if (entry.key == nullptr)
        {
            // Grows before it is used, so the first separator has one blank and the third has
            // three. Equal keys would clash in the display table, whose key column holds them.
            blanks += ' ';
            rows.push_back({blanks, blanks, entry.kind, entry.scale, entry.decimals});
        }
        else
        {
            rows.push_back({entry.key, entry.label, entry.kind, entry.scale, entry.decimals});
        }
    }
    return rows;
}
