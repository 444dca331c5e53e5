#include "ui/TIKOProStockCombo.h"

#include "engine/reference/ReferenceData.h"
#include "ui/wxLVStockComboPopup.h"

TIKOProStockCombo::TIKOProStockCombo(wxWindow* parent, const ReferenceData& reference,
                                     const Accounts& accounts, wxWindowID id, const wxString& value,
                                     const wxPoint& pos, const wxSize& size, long style,
                                     const wxValidator& validator)
    : TIKOProComboBase(parent, id, value, pos, size, style, validator)
{
    AttachPopup(new wxLVStockComboPopup([&reference] { return reference.GetStockNames(); },
                                        reference.GetStockSearchDb(), accounts));
    // Every stock picker lists the stock list from the start; owners of
    // one-day accounts and the ETF pickers bind their own list over it.
    m_popup->SetDataTable(&reference.GetStockListTable());
}

void TIKOProStockCombo::SetDataTable(const DataTable* table)
{
    m_popup->SetDataTable(table);
}

int TIKOProStockCombo::SelectByText(const wxString& text, bool partial, bool flag)
{
    return SelectByTextRemembering(text, partial, flag);
}
