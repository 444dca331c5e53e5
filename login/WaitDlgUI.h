#pragma once

#include <wx/dialog.h>

class wxStaticText;

/// The waiting box of the login: a small dialog without title or frame that
/// says "Mohon Menunggu Sebentar" on one line, shown without a modal loop
/// while the login request runs.
class WaitDlgUI : public wxDialog
{
public:
    explicit WaitDlgUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = 0);

protected:
    wxStaticText* m_Message = nullptr;
};
