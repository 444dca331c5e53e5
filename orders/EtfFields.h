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
/// A caption field in the system's tooltip colours, at least as wide as its text.
wxTextCtrl* Caption(wxWindow* parent, const wxString& text);
/// Widens `field`'s minimum to its whole text; true when it grew. The
/// toolkit gives a field its padding only once it is on the screen, so the
/// width taken before that may fall short of the width then.
bool FitToText(wxTextCtrl& field);
/// A picker's text upper-cased, as the ETF topics are keyed and looked up.
std::string Upper(const wxString& text);
} // namespace EtfFields
