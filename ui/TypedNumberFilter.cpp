#include "ui/TypedNumberFilter.h"

#include <wx/event.h>
#include <wx/spinctrl.h>
#include <wx/textentry.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "ui/core/NumberText.h"

TypedNumberFilter::TypedNumberFilter(NumberFieldKind kind, const std::locale& numbers, double* value)
    : m_Kind(std::move(kind)), m_Numbers(numbers), m_Value(value)
{
    Bind(wxEVT_CHAR, &TypedNumberFilter::OnChar, this);
}

TypedNumberFilter::TypedNumberFilter(const TypedNumberFilter& other)
    : wxValidator(other), m_Kind(other.m_Kind), m_Numbers(other.m_Numbers), m_Value(other.m_Value)
{
    Bind(wxEVT_CHAR, &TypedNumberFilter::OnChar, this);
}

wxObject* TypedNumberFilter::Clone() const
{
    return new TypedNumberFilter(*this);
}

bool TypedNumberFilter::Validate(wxWindow* /*parent*/)
{
    return true;
}

bool TypedNumberFilter::TransferToWindow()
{
    if (m_Value == nullptr)
        return true;
    // Without grouping: the program's own writes into these fields (a step,
    // a price from the ladder) are plain digits too.
    std::string text = FormatNumber(m_Numbers, m_Kind.decimals, *m_Value);
    ReplaceAll(text, std::string(1, std::use_facet<std::numpunct<char>>(m_Numbers).thousands_sep()), "");
    if (auto* entry = dynamic_cast<wxTextEntry*>(GetWindow()))
        entry->SetValue(wxString::FromUTF8(text));
    return true;
}

bool TypedNumberFilter::TransferFromWindow()
{
    if (m_Value == nullptr)
        return true;
    wxString text;
    if (const auto* entry = dynamic_cast<const wxTextEntry*>(GetWindow()))
        text = entry->GetValue();
    else if (const auto* spin = dynamic_cast<const wxSpinCtrlBase*>(GetWindow()))
        text = spin->GetTextValue();
    if (const std::optional<double> value = ReadTypedNumber(text.utf8_string(), m_Numbers, m_Kind).Value())
        *m_Value = *value;
    return true;
}

void TypedNumberFilter::OnChar(wxKeyEvent& event)
{
    event.Skip();
    const int key = event.GetUnicodeKey();
    // Keys that are no character (the arrows, the function keys), control
    // characters (Backspace, Tab, Enter, the Ctrl shortcuts) and Alt
    // shortcuts edit, move or command: they pass.
    if (key == WXK_NONE || key < WXK_SPACE || key == WXK_DELETE || event.AltDown())
        return;
    if (TakesCharacter(static_cast<char32_t>(key), m_Numbers, m_Kind))
        return;
    event.Skip(false);
    if (!IsSilent())
        wxBell();
}
