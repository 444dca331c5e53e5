/*
 * Builds a picker with a fixed id and style over the broker popup, and passes table and searches
 * on to it.
 */
#include "ui/TIKOProBrokerCombo.h"

#include "engine/reference/ReferenceData.h"
#include "ui/wxLVBrokerComboPopup.h"

TIKOProBrokerCombo::TIKOProBrokerCombo(wxWindow* parent, const ReferenceData& reference, wxWindowID,
                                       const wxString& value, const wxPoint& pos, const wxSize& size, long,
                                       const wxValidator& validator)
    : TIKOProComboBase(parent, BrokerId, value, pos, size, BrokerStyle, validator)
{
    // The lambda holds a reference and fetches the names when called; the search db is fetched
    // once, here.
    AttachPopup(new wxLVBrokerComboPopup([&reference] { return reference.GetBrokerNames(); },
                                         reference.GetBrokerSearchDb()));
}

void TIKOProBrokerCombo::SetDataTable(const DataTable* table)
{
    m_popup->SetDataTable(table);
}

int TIKOProBrokerCombo::SelectByText(const wxString& text, bool partial, bool flag)
{
    // A hit changes the shown value even without `flag`, which only decides whether the row is
    // remembered.
    return SelectByTextRemembering(text, partial, flag);
}
