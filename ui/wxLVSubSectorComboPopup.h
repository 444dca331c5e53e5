#pragma once

#include "ui/wxLVComboPopupBase.h"

/// The sub-sector picker's list: one column of names.
class wxLVSubSectorComboPopup : public wxLVComboPopupBase
{
public:
    /// Lists the table's first column.
    void SetDataTable(const DataTable* table) override;
    /// No row or cell attributes: the list's own look.
    wxItemAttr* OnGetItemColumnAttr(long, long) const override { return nullptr; }
};
