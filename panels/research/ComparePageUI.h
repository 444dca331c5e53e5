#pragma once

#include <wx/panel.h>

class wxBoxSizer;

/// Layout of one stock slot of "Fin Compare": a panel with tab traversal
/// whose only content is a vertical box sizer. GUI thread only.
class ComparePageUI : public wxPanel
{
public:
    explicit ComparePageUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxSize(-1, -1), long style = wxTAB_TRAVERSAL,
                           const wxString& name = wxEmptyString);

    wxBoxSizer* m_Sizer = nullptr;
};
