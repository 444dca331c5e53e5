#pragma once

#include <locale>

#include "ui/CustomGridTableDT.h"

class DataTable;

/// The combined portfolio's lower grid table (CombinedPortfolio) over its
/// balance table (DeclareCombinedBalanceTable): "No.", "Items", a column per
/// account labelled with its id, then "Total". The two ratio rows show two
/// decimals, every other row none; the rows show sorted by their item.
/// GUI thread only.
class BalanceGridTableDT : public CustomGridTableDT
{
public:
    /// `accounts` is the engine's account table, read for the labels; it and
    /// `numbers` outlive the table.
    BalanceGridTableDT(const std::locale& numbers, int reserve, const DataTable& accounts);

    wxString GetValue(int row, int col) override;
    wxString GetColLabelValue(int col) override;
    /// The row numbers and the ratio rows' decimals are this table's, not the row view's.
    bool CellsFollowRowView() const override { return false; }

private:
    const std::locale& m_Numbers;
    const DataTable& m_Accounts;
};
