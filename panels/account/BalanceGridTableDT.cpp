/*
 * Supplies a grid's cell texts and column labels, overriding the base table for the row-number
 * column and for rows holding a combined ratio. Ratio cells are read raw from the row view and
 * formatted here, while the other cells fall through to the base class.
 */
#include "panels/account/BalanceGridTableDT.h"

#include <string>

#include "panels/account/PortfolioGridTableDT.h"
#include "panels/account/core/CombinedPortfolioMerge.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "ui/core/GridRowView.h"
#include "ui/core/NumberText.h"

namespace
{
constexpr int kItemColumn = 1;
constexpr int kFirstValueColumn = 2;
} // namespace

BalanceGridTableDT::BalanceGridTableDT(const std::locale& numbers, int reserve, const DataTable& accounts)
    : CustomGridTableDT(numbers, reserve), m_Numbers(numbers), m_Accounts(accounts)
{
}

wxString BalanceGridTableDT::GetValue(int row, int col)
{
    if (col == 0)
        return PortfolioGridTableDT::RowNumber(*this, row, kItemColumn);
    if (col < kFirstValueColumn || !IsCombinedRatioItem(GetRowView().GetCellText(row, kItemColumn)))
        return CustomGridTableDT::GetValue(row, col);
    double value = 0;
    GetRowView().GetCellValue(row, col, &value);
    return wxString::FromUTF8(FormatNumber(m_Numbers, 2, value));
}

wxString BalanceGridTableDT::GetColLabelValue(int col)
{
    if (col == 0)
        return "No.";
    if (col == kItemColumn)
        return "Items";
    if (col < kFirstValueColumn)
        return CustomGridTableDT::GetColLabelValue(col);
    // The lock spans the lookup and the read of the id, since `account` points into the table.
    // With two accounts, columns 2 and 3 ask for rows 0 and 1; column 4 asks for row 2, gets null
    // and becomes "Total".
    DataTable::ScopedLock lock(m_Accounts);
    const DataRow* account = m_Accounts.GetRow(col - kFirstValueColumn);
    if (account == nullptr)
        return "Total";
    std::string id;
    account->GetString(0, id);
    return wxString::FromUTF8(id);
}
