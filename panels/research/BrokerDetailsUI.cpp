/*
 * Stacks the broker picker over a content row that takes all the remaining height and is left
 * empty for the derived panel to fill.
 */
#include "panels/research/BrokerDetailsUI.h"

#include <wx/sizer.h>

#include "ui/TIKOProBrokerCombo.h"

BrokerDetailsUI::BrokerDetailsUI(wxWindow* parent, const ReferenceData& reference, wxWindowID /*id*/,
                                 const wxPoint& pos, const wxSize& size, long /*style*/, const wxString& name)
    : CustomPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL, name)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    m_BrokerCombo = new TIKOProBrokerCombo(this, reference, TIKOProBrokerCombo::BrokerId, wxEmptyString);
    top->Add(m_BrokerCombo, 1, wxEXPAND | wxALL, 0);
    column->Add(top, 0, wxEXPAND, 0);
    m_ContentSizer = new wxBoxSizer(wxHORIZONTAL);
    column->Add(m_ContentSizer, 1, wxEXPAND, 0);
    SetSizer(column);
    Layout();
    // Fit resizes the panel to the sizer's minimum, so the `size` passed in is only a starting
    // value.
    column->Fit(this);
}
