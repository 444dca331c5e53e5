#include "ui/TIKOProSpinCtrlDouble.h"

#include <utility>

#include "platform/gtk/SpinButton.h"

wxIMPLEMENT_DYNAMIC_CLASS(TIKOProSpinCtrlDouble, wxSpinCtrlDouble);

void TIKOProSpinCtrlDouble::ReadAs(NumberFieldKind kind, const std::locale& numbers)
{
    m_Reading.Use(std::move(kind), numbers);
    LetSpinTakeAnyText(*this);
    // Setting the value it holds writes it anew, through GTKOutput.
    SetValue(static_cast<double>(SpinHeldValue(*this)));
}

wxSpinCtrlDouble::GTKInputResult TIKOProSpinCtrlDouble::GTKInput(double* value) const
{
    const GTKInputResult own = wxSpinCtrlDouble::GTKInput(value);
    if (own != GTKInput_Default || !m_Reading.InUse())
        return own;
    *value = m_Reading.Input(*this, GetTextValue());
    return GTKInput_Converted;
}

bool TIKOProSpinCtrlDouble::GTKOutput(wxString* text) const
{
    if (wxSpinCtrlDouble::GTKOutput(text))
        return true;
    if (!m_Reading.InUse())
        return false;
    *text = m_Reading.Output(*this, GetTextValue());
    return true;
}
