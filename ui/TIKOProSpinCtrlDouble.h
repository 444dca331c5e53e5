#pragma once

#include <wx/spinctrl.h>

#include "ui/SpinTextReading.h"

/// A spin control of decimals whose text is read as ReadingSpin reads it
/// ("2,5" in the Indonesian format). GUI thread only.
class TIKOProSpinCtrlDouble : public ReadingSpin<wxSpinCtrlDouble>
{
public:
    TIKOProSpinCtrlDouble() = default;
    using ReadingSpin<wxSpinCtrlDouble>::ReadingSpin;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(TIKOProSpinCtrlDouble);
};
