#include "ui/TIKOProSpinCtrl.h"

#include <utility>

#include "platform/gtk/SpinButton.h"

wxIMPLEMENT_DYNAMIC_CLASS(TIKOProSpinCtrl, wxSpinCtrl);

void TIKOProSpinCtrl::ReadAs(NumberFieldKind kind, const std::locale& numbers)
{
    m_Reading.Use(std::move(kind), numbers);
    LetSpinTakeAnyText(*this);
    // Setting the value it holds writes it anew, through GTKOutput.
    SetValue(static_cast<int>(SpinHeldValue(*this)));
}

wxSpinCtrl::GTKInputResult TIKOProSpinCtrl::GTKInput(double* value) const
{
    const GTKInputResult own = wxSpinCtrl::GTKInput(value);
    if (own != GTKInput_Default || !m_Reading.InUse())
        return own;
    *value = m_Reading.Input(*this, GetTextValue());
    return GTKInput_Converted;
}

bool TIKOProSpinCtrl::GTKOutput(wxString* text) const
{
    if (wxSpinCtrl::GTKOutput(text))
        return true;
    if (!m_Reading.InUse())
        return false;
    *text = m_Reading.Output(*this, GetTextValue());
    return true;
}
