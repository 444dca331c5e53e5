#pragma once

#include <wx/panel.h>

class wxStaticLine;
class wxStaticText;

/// Layout of the "Rewards" page (RewardsPanel): two lines of text, a line
/// and a note. Controls only. GUI thread only.
class RewardsPanelUI : public wxPanel
{
public:
    RewardsPanelUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                   const wxString& name = wxPanelNameStr);

    wxStaticText* m_RewardsText = nullptr;
    wxStaticText* m_PaidText = nullptr;
    wxStaticLine* m_RewardsLine = nullptr;
    wxStaticText* m_RewardsNote = nullptr;
};
