#pragma once

#include <locale>
#include <optional>
#include <utility>

#include <wx/string.h>

#include "ui/core/TypedNumber.h"

class wxWindow;

/// How our spin controls (TIKOProSpinCtrl, TIKOProSpinCtrlDouble) read and
/// write their text once a field kind is given: the one reading of a typed
/// number instead of the toolkit's, which reads the C library's format,
/// stops at the first character it does not know ("1.000" lots in the
/// Indonesian format became 1) and puts a number beyond the range to its
/// limit without a word.
///
/// The toolkit asks for the text's number whenever it updates (the field
/// left, an arrow, Enter, GetValue): a clean text within the range gives its
/// number; any other text leaves the value the spin held. It then writes
/// the value back as text; the text the customer typed stays as typed when
/// it is the text just read and the value is still the one answered for it,
/// so neither a refused text nor a clean one is rewritten when the field is
/// left. A value that changed (an arrow, the program's SetValue) is written
/// without grouping, in the locale's decimal mark, with the kind's decimals.
///
/// A member of its spin control. GUI thread only.
class SpinTextReading
{
public:
    /// From now on the text of `spin` is read as `kind` in `numbers`, and
    /// every character typed reaches the key filter and the reading.
    void Use(NumberFieldKind kind, const std::locale& numbers, wxWindow& spin);
    bool InUse() const { return m_Kind.has_value(); }
    /// What `text` reads as (the reading not in use: a field of any whole number).
    TypedNumber Read(const wxString& text) const;
    /// The toolkit asks what `text` of `spin` stands for: the number, or the held value.
    double Input(const wxWindow& spin, const wxString& text) const;
    /// The toolkit writes the value `spin` holds, which shows `text` now: the text to show.
    wxString Output(const wxWindow& spin, const wxString& text) const;
    /// The value `spin` holds, its text not read again.
    static double Held(const wxWindow& spin);

private:
    std::optional<NumberFieldKind> m_Kind;
    std::locale m_Numbers;
    mutable std::optional<wxString> m_ReadText;
    mutable double m_Answered = 0;
};

/// A spin control of the toolkit's kind `Spin` (wxSpinCtrl, wxSpinCtrlDouble)
/// whose text, once it is given a field kind (ReadAs, as NumberField gives
/// it), is read with the one reading of a typed number and never rewritten
/// into another value when it is left (SpinTextReading); until then it reads
/// as the toolkit does. The base of TIKOProSpinCtrl and TIKOProSpinCtrlDouble.
/// GUI thread only.
template <class Spin>
class ReadingSpin : public Spin
{
public:
    ReadingSpin() = default;
    using Spin::Spin;

    /// The text is read as `kind` in `numbers` from now on, and written
    /// again once in that form (the toolkit wrote it in its own).
    void ReadAs(NumberFieldKind kind, const std::locale& numbers)
    {
        m_Reading.Use(std::move(kind), numbers, *this);
        // Setting the value it holds writes it anew, through GTKOutput.
        this->SetValue(static_cast<decltype(this->GetValue())>(SpinTextReading::Held(*this)));
    }
    /// What the text reads as now: GetValue keeps the held value for a text
    /// that does not read, and puts a number beyond the range to its limit.
    TypedNumber ReadText() const { return m_Reading.Read(this->GetTextValue()); }

    typename Spin::GTKInputResult GTKInput(double* value) const override
    {
        const typename Spin::GTKInputResult own = Spin::GTKInput(value);
        if (own != Spin::GTKInput_Default || !m_Reading.InUse())
            return own;
        *value = m_Reading.Input(*this, this->GetTextValue());
        return Spin::GTKInput_Converted;
    }
    bool GTKOutput(wxString* text) const override
    {
        if (Spin::GTKOutput(text))
            return true;
        if (!m_Reading.InUse())
            return false;
        *text = m_Reading.Output(*this, this->GetTextValue());
        return true;
    }

private:
    SpinTextReading m_Reading;
};
