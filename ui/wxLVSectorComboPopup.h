#pragma once

#include "ui/wxLVComboPopupBase.h"

/// The list of the sector, index and board pickers: one column of names.
class wxLVSectorComboPopup : public wxLVComboPopupBase
{
public:
    /// Lists the table's first column.
    void SetDataTable(const DataTable* table) override;
    /// No row or cell attributes: the list's own look.
    wxItemAttr* OnGetItemColumnAttr(long, long) const override { return nullptr; }
};
