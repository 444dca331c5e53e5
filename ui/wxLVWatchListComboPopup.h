#pragma once

#include "ui/wxLVMultiComboPopupBase.h"

/// The watch-list picker's list: name and description of each list, several
/// chosen at once.
class wxLVWatchListComboPopup : public wxLVMultiComboPopupBase
{
public:
    /// Lists the table's first two columns.
    void SetDataTable(const DataTable* table) override;
    /// No row or cell attributes: the list's own look.
    wxItemAttr* OnGetItemColumnAttr(long, long) const override { return nullptr; }
};
