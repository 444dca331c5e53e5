#pragma once

#include <wx/spinctrl.h>

/// A spin control known to the class registry as "TIKOProSpinCtrl", so
/// layouts may create it by name; it adds no behaviour of its own.
class TIKOProSpinCtrl : public wxSpinCtrl
{
public:
    TIKOProSpinCtrl() = default;
    using wxSpinCtrl::wxSpinCtrl;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(TIKOProSpinCtrl);
};
