#include "panels/research/core/FinancialStatementRow.h"

#include <iterator>

namespace
{
constexpr double kMillion = 1000000;
constexpr double kPercent = 0.01;

struct RowSpec
{
    const char* key;
    const char* label;
    StatementRowKind kind;
    double scale;
    int decimals;
};

using K = StatementRowKind;

// A null key is a blank separator; its key and label are blanks, one more
// than the separator before it.
constexpr RowSpec kRows[] = {
    {nullptr, nullptr, K::Heading, 1, 0},
    {"DESCRIPTIVE", "DESCRIPTIVE", K::Heading, 1, 0},
    {"STCK_PRICE", "Last Price", K::Item, 1, 0},
    {"OUTS_SHARE", "Outstanding Shares (Million)", K::Item, kMillion, 0},
    {"Market Capitalization", "Market Capitalization (Million)", K::Derived, kMillion, 0},
    {nullptr, nullptr, K::Heading, 1, 0},
    {"BALANCE SHEET", "BALANCE SHEET", K::Heading, 1, 0},
    {"ACC_RECEIV", "Asset Receivable (Million)", K::Item, kMillion, 0},
    {"TOTAL_ASSETS", "Total Asset (Million)", K::Item, kMillion, 0},
    {"TOT_AST_GRWT", "Total Asset Growth (%)", K::Item, kPercent, 2},
    {"TOT_LIAB", "Total Liabilities (Million)", K::Item, kMillion, 0},
    {"TOT_LIAB_GRWT", "Total Liabilities Growth (%)", K::Item, kPercent, 2},
    {"Total_Equity", "Total Equities (Million)", K::Item, kMillion, 0},
    {"TOT_EQ_GRWT", "Total Equities Growth (%)", K::Item, kPercent, 2},
    {"Net Debt", "Net Debt (Million)", K::Derived, kMillion, 0},
    {nullptr, nullptr, K::Heading, 1, 0},
    {"INCOME STATEMENT", "INCOME STATEMENT", K::Heading, 1, 0},
    {"OPR_PRFT", "Operating Profit (Million)", K::Item, kMillion, 0},
    {"INC_BFR_TX", "Pretax Income (Million)", K::Item, kMillion, 0},
    {"NET_INC", "Net Income (Million)", K::Item, kMillion, 0},
    {"NET_INC_GRWT", "Net Income Growth (%)", K::Item, kPercent, 2},
    {"TOT_SL", "Total Sales (Million)", K::Item, kMillion, 0},
    {"GRS_PRFT", "Gross Profit (Million)", K::Item, kMillion, 0},
    {"EV/EBITDA", "EV/EBITDA", K::Item, 1, 2},
    {nullptr, nullptr, K::Heading, 1, 0},
    {"CASH FLOW", "CASH FLOW", K::Heading, 1, 0},
    {"CASH_F_OA", "Operating Cash Flow (Million)", K::Item, kMillion, 0},
    {"CASH_F_FA", "Cash From Financing Act (Million)", K::Item, kMillion, 0},
    {"CASH_F_IA", "Cash From Investing Act (Million)", K::Item, kMillion, 0},
    {"NET_CASH_FLW_ACTIVITIES", "Free Cash Flow (Million)", K::Item, kMillion, 0},
    {"BVPS_Equity_to_Parent_Entity", "BVPS", K::Item, 1, 2},
    {"CASH_EQUIVALENTS", "Cash Equivalents(Million)", K::Item, kMillion, 0},
    {"CEPS", "CEPS", K::Item, 1, 2},
    {nullptr, nullptr, K::Heading, 1, 0},
    {"EARNINGS", "EARNINGS", K::Heading, 1, 0},
    {"EPS_QRTR", "EPS", K::Item, 1, 2},
    {"CURR_EPS(TTM)", "EPS 12M", K::Item, 1, 2},
    {nullptr, nullptr, K::Heading, 1, 0},
    {"DEBT RATIO", "DEBT RATIO", K::Heading, 1, 0},
    {"LT_DEBTS", "Long Term Debt (Million)", K::Item, kMillion, 0},
    {"DER_Equity_to_Parent_Entity", "Debt to Equity Ratio", K::Item, 1, 2},
    {nullptr, nullptr, K::Heading, 1, 0},
    {"VALUATION", "VALUATION", K::Heading, 1, 0},
    {"PER", "PER", K::Item, 1, 2},
    {"PBV", "PBV", K::Item, 1, 2},
    {nullptr, nullptr, K::Heading, 1, 0},
    {"MARGIN", "MARGIN", K::Heading, 1, 0},
    {"GRS_PRFT_MRGN", "Gross Margin (%)", K::Item, kPercent, 2},
    {"OPR_PRFT_MRGN", "Operating Margin (%)", K::Item, kPercent, 2},
    {"NET_PRFT_MRGN", "Net Margin (%)", K::Item, kPercent, 2},
    {nullptr, nullptr, K::Heading, 1, 0},
    {"PROFITABILITY", "PROFITABILITY", K::Heading, 1, 0},
    {"ROA", "Return On Asset (%)", K::Item, kPercent, 2},
    {"ROE_Equity_to_Parent_Entity", "Return On Equity (%)", K::Item, kPercent, 2},
    {nullptr, nullptr, K::Heading, 1, 0},
    {"LEVERAGE", "LEVERAGE", K::Heading, 1, 0},
    {"ICR", "Interest Coverage Ratio", K::Item, 1, 2},
    {"Net Debt to EBITDA", "Net Debt to EBITDA (Million)", K::Derived, kMillion, 1},
};
} // namespace

std::vector<FinancialStatementRow> StatementRows(const std::string& firstKey, const std::string& firstLabel)
{
    std::vector<FinancialStatementRow> rows;
    rows.reserve(std::size(kRows) + 1);
    rows.push_back({firstKey, firstLabel, StatementRowKind::Item, 1, 0});
    std::string blanks;
    for (const RowSpec& spec : kRows)
    {
        if (spec.key == nullptr)
        {
            blanks += ' ';
            rows.push_back({blanks, blanks, spec.kind, spec.scale, spec.decimals});
        }
        else
        {
            rows.push_back({spec.key, spec.label, spec.kind, spec.scale, spec.decimals});
        }
    }
    return rows;
}
