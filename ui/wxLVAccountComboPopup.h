#pragma once

#include "ui/wxLVComboPopupBase.h"

/// The account picker's list: account id and type, searched by id.
class wxLVAccountComboPopup : public wxLVComboPopupBase
{
public:
    /// Lists the table's first two columns.
    void SetDataTable(const DataTable* table) override;
};
