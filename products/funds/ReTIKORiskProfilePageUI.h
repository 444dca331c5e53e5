#pragma once

#include <wx/panel.h>

class wxBoxSizer;
class wxStaticText;

/// Layout of one question of the risk-profile questionnaire: the question's
/// number label ("1" at first) and its text in a row, and below them the
/// sizer the option buttons go into. Always tab-traversable. GUI thread only.
class ReTIKORiskProfilePageUI : public wxPanel
{
public:
    ReTIKORiskProfilePageUI(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxSize(-1, -1), const wxString& name = wxEmptyString);

    wxStaticText* m_questionIdLabel = nullptr;
    wxStaticText* m_questionLabel = nullptr;
    wxBoxSizer* m_optionsSizer = nullptr;

protected:
    /// No window yet, for the class registry's two-step creation.
    ReTIKORiskProfilePageUI() = default;
};
