/*
 * Stacks two texts, a line and a note from top to bottom, all without content at first.
 */
#include "panels/account/RewardsPanelUI.h"

#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

RewardsPanelUI::RewardsPanelUI(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* lines = new wxBoxSizer(wxVERTICAL);
    // These texts start empty, and RewardsPanel recolours them through the member pointers.
    m_RewardsText = new wxStaticText(this, wxID_ANY, wxEmptyString);
    lines->Add(m_RewardsText, 0, wxALL | wxEXPAND, 1);
    m_PaidText = new wxStaticText(this, wxID_ANY, wxEmptyString);
    lines->Add(m_PaidText, 0, wxALL | wxEXPAND, 1);
    m_RewardsLine = new wxStaticLine(this, wxID_ANY);
    lines->Add(m_RewardsLine, 0, wxALL | wxEXPAND, 1);
    m_RewardsNote = new wxStaticText(this, wxID_ANY, wxEmptyString);
    lines->Add(m_RewardsNote, 0, wxALL | wxEXPAND, 1);
    // Without a border flag such as wxALL the border of 1 has no effect here, unlike in the rows
    // above.
    top->Add(lines, 1, wxEXPAND, 1);
    SetSizer(top);
    top->Fit(this);
}
