/*
 * Makes the ETF windows' text fields and upper-cases picker text. Caption builds on ReadOnly and
 * FitToText, which can be called again later because it only ever widens.
 */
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
    caption->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    // The whole caption: a field sized by the toolkit cut "Cash Balance" to "Cash Balanc".
    FitToText(*caption);
    return caption;
}

bool FitToText(wxTextCtrl& field)
{
    const int width = field.GetSizeFromTextSize(field.GetTextExtent(field.GetValue())).x;
    // An unset minimum is -1, so a first call sets it. With a minimum of 120, a text needing 100
    // changes nothing and one needing 150 raises it to 150.
    if (field.GetMinSize().x >= width)
        return false;
    field.SetMinSize(wxSize(width, field.GetMinSize().y));
    return true;
}

std::string Upper(const wxString& text)
{
    return text.Upper().utf8_string();
}
} // namespace EtfFields
