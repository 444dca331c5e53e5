#pragma once

#include <wx/spinctrl.h>

#include "ui/SpinTextReading.h"

/// TIKOProSpinCtrl's reading for a spin control of decimals: given a field
/// kind (ReadAs), its text is read with the one reading of a typed number in
/// the user's locale ("2,5" in Indonesian) and never rewritten into another
/// value when it is left (SpinTextReading). GUI thread only.
class TIKOProSpinCtrlDouble : public wxSpinCtrlDouble
{
public:
    TIKOProSpinCtrlDouble() = default;
    using wxSpinCtrlDouble::wxSpinCtrlDouble;

    /// The text is read as `kind` in `numbers` from now on, and rewritten once in that form (the toolkit
    /// wrote it in its own).
    void ReadAs(NumberFieldKind kind, const std::locale& numbers);
    /// What the text reads as now (GetValue keeps the held value for a text that does not read).
    TypedNumber ReadText() const { return m_Reading.Read(GetTextValue()); }

    GTKInputResult GTKInput(double* value) const override;
    bool GTKOutput(wxString* text) const override;

private:
    SpinTextReading m_Reading;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(TIKOProSpinCtrlDouble);
};
