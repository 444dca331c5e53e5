#include "orders/EtfFields.h"

#include <wx/settings.h>
#include <wx/textctrl.h>

namespace EtfFields
{
wxTextCtrl* ReadOnly(wxWindow* parent, const wxString& text, long align)
{
    return new wxTextCtrl(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                          wxTE_READONLY | wxBORDER_STATIC | align);
}

wxTextCtrl* Caption(wxWindow* parent, const wxString& text)
{
    wxTextCtrl* caption = ReadOnly(parent, text, wxTE_CENTRE);
    caption->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    return caption;
}

std::string Upper(const wxString& text)
{
    return text.Upper().utf8_string();
}
} // namespace EtfFields
