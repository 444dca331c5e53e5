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

    /// Shows or hides the box; a hide stays a hide even when it comes before
    /// the display has mapped the box (a request that answers at once).
    bool Show(bool show = true) override;

protected:
    wxStaticText* m_Message = nullptr;
    wxStaticText* m_Step = nullptr;

private:
    void OnShow(wxShowEvent& event);

    bool m_Wanted = false; // what the last Show() asked for
};
