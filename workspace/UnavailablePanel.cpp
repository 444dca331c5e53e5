/*
 * Shows a fixed message in place of a panel while holding the window type and parameter it was
 * given.
 */
#include "workspace/UnavailablePanel.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

UnavailablePanel::UnavailablePanel(wxWindow* parent, int windowType, const wxString& param)
    : CustomPanel(parent, wxID_ANY), m_Param(param)
{
    WindowType = windowType;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // This spacer and the one below the text share the spare height equally, centring the message.
    sizer->AddStretchSpacer();
    sizer->Add(new wxStaticText(this, wxID_ANY, _("not available yet")), 0, wxALIGN_CENTER_HORIZONTAL);
    sizer->AddStretchSpacer();
    SetSizer(sizer);
}

bool UnavailablePanel::SetParam(const wxString& param)
{
    m_Param = param;
    return true;
}
