#pragma once

#include <locale>
#include <optional>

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
    /// From now on the text is read as `kind` in `numbers`.
    void Use(NumberFieldKind kind, const std::locale& numbers);
    bool InUse() const { return m_Kind.has_value(); }
    /// What `text` reads as (the reading not in use: a field of any whole number).
    TypedNumber Read(const wxString& text) const;
    /// The toolkit asks what `text` of `spin` stands for: the number, or the held value.
    double Input(const wxWindow& spin, const wxString& text) const;
    /// The toolkit writes the value `spin` holds, which shows `text` now: the text to show.
    wxString Output(const wxWindow& spin, const wxString& text) const;

private:
    std::optional<NumberFieldKind> m_Kind;
    std::locale m_Numbers;
    mutable std::optional<wxString> m_ReadText;
    mutable double m_Answered = 0;
};
