#pragma once

#include <string>

#include "ui/CustomGridTableDT.h"

/// The combined portfolio's upper grid table (CombinedPortfolio) over its
/// stock table (DeclareCombinedStockTable): "No." (the row's number, sorted
/// as the stock code), "Stock", "Last", then six columns per account group,
/// the groups above the accounts' total hidden. GUI thread only.
class PortfolioGridTableDT : public CustomGridTableDT
{
public:
    using CustomGridTableDT::CustomGridTableDT;

    wxString GetValue(int row, int col) override;
    /// The row numbers are this table's, not the row view's.
    bool CellsFollowRowView() const override { return false; }

    /// The one-based number of a shown row whose key (grid column `keyColumn`)
    /// is not empty, else "": for the "No." column of a grid sorted by its key.
    static wxString RowNumber(const CustomGridTableDT& table, int row, int keyColumn);
};
