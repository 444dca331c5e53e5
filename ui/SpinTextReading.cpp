/*
 * Turns a spin control's text into a number and back, sharing one remembered pair: the last text
 * read and the number answered for it. Input records the pair and Output compares against it.
 */
#include "ui/SpinTextReading.h"

#include <utility>

#include "platform/gtk/SpinButton.h"
#include "ui/core/NumberText.h"

void SpinTextReading::Use(NumberFieldKind kind, const std::locale& numbers, wxWindow& spin)
{
    m_Kind = std::move(kind);
    m_Numbers = numbers;
    // A text read under the former kind or locale must not pass as just read under the new one.
    m_ReadText.reset();
    LetSpinTakeAnyText(spin);
}

double SpinTextReading::Held(const wxWindow& spin)
{
    return SpinHeldValue(spin);
}

TypedNumber SpinTextReading::Read(const wxString& text) const
{
    return ReadTypedNumber(text.utf8_string(), m_Numbers, m_Kind.value_or(NumberFieldKind()));
}

double SpinTextReading::Input(const wxWindow& spin, const wxString& text) const
{
    const TypedNumber reading = Read(text);
    m_ReadText = text;
    m_Answered = reading.Clean() ? reading.value : SpinHeldValue(spin);
    return m_Answered;
}

wxString SpinTextReading::Output(const wxWindow& spin, const wxString& text) const
{
    const double held = SpinHeldValue(spin);
    // With 5 held, a refused "abc" is answered 5 and stays; once an arrow makes the value 6, the
    // two differ and the text is written anew.
    if (m_ReadText == text && m_Answered == held)
        return text;
    m_ReadText.reset();
    const int decimals = m_Kind ? m_Kind->decimals : 0;
    std::string written = FormatNumber(m_Numbers, decimals, held);
    // With "." as the separator, a formatted "1.234,5" becomes "1234,5".
    ReplaceAll(written, std::string(1, std::use_facet<std::numpunct<char>>(m_Numbers).thousands_sep()), "");
    return wxString::FromUTF8(written);
}
