#pragma once

#include <wx/spinctrl.h>

#include "ui/SpinTextReading.h"

/// A spin control of whole numbers known to the class registry as
/// "TIKOProSpinCtrl", so layouts may create it by name; its text is read as
/// ReadingSpin reads it. GUI thread only.
class TIKOProSpinCtrl : public ReadingSpin<wxSpinCtrl>
{
public:
    TIKOProSpinCtrl() = default;
    using ReadingSpin<wxSpinCtrl>::ReadingSpin;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(TIKOProSpinCtrl);
};
