#pragma once

#include <wx/spinctrl.h>

#include "ui/SpinTextReading.h"

/// A spin control known to the class registry as "TIKOProSpinCtrl", so
/// layouts may create it by name. Given a field kind (ReadAs, as NumberField
/// gives it), its text is read with the one reading of a typed number and
/// never rewritten into another value when it is left (SpinTextReading);
/// until then it reads as the toolkit does. GUI thread only.
class TIKOProSpinCtrl : public wxSpinCtrl
{
public:
    TIKOProSpinCtrl() = default;
    using wxSpinCtrl::wxSpinCtrl;

    /// The text is read as `kind` in `numbers` from now on, and rewritten once in that form (the toolkit
    /// wrote it in its own).
    void ReadAs(NumberFieldKind kind, const std::locale& numbers);
    /// What the text reads as now: GetValue keeps the held value for a text
    /// that does not read, and puts a number beyond the range to its limit.
    TypedNumber ReadText() const { return m_Reading.Read(GetTextValue()); }

    GTKInputResult GTKInput(double* value) const override;
    bool GTKOutput(wxString* text) const override;

private:
    SpinTextReading m_Reading;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(TIKOProSpinCtrl);
};
