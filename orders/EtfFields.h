#pragma once

#include <string>

#include <wx/string.h>

class wxTextCtrl;
class wxWindow;

/// The read-only, bordered text fields the ETF windows show their captions
/// and figures in, and how they read a picker. GUI thread only.
namespace EtfFields
{
/// A read-only field with a static border, its text aligned by `align`
/// (0 or wxTE_LEFT, wxTE_CENTRE, wxTE_RIGHT).
wxTextCtrl* ReadOnly(wxWindow* parent, const wxString& text, long align = 0);
/// A caption field on the system's tooltip background.
wxTextCtrl* Caption(wxWindow* parent, const wxString& text);
/// A picker's text upper-cased, as the ETF topics are keyed and looked up.
std::string Upper(const wxString& text);
} // namespace EtfFields
