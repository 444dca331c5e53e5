#include "login/WaitDlgUI.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

WaitDlgUI::WaitDlgUI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    m_Message = new wxStaticText(this, wxID_ANY, "Mohon Menunggu Sebentar", wxDefaultPosition, wxDefaultSize,
                                 wxST_NO_AUTORESIZE);
    m_Message->Wrap(-1);
    sizer->Add(m_Message, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    SetSizerAndFit(sizer);
    Centre(wxBOTH);
}
