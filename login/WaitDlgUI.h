#pragma once

#include "ui/DialogBase.h"

class wxStaticText;

/// The waiting box of the login: a small dialog without title or frame that
/// says "Mohon Menunggu Sebentar" on one line and, below it, the step in
/// progress, shown without a modal loop while the login request and the
/// loading after it run. The login dialog's own "Cancel" stays usable beside it.
class WaitDlgUI : public DialogBase
{
public:
    explicit WaitDlgUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = 0);

    /// The step line; empty hides it. The box keeps its place on its owner.
    void SetStep(const wxString& step);
    wxString GetStep() const;

protected:
    wxStaticText* m_Message = nullptr;
    wxStaticText* m_Step = nullptr;
};
