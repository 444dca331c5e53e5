/*
 * Registers the class under wxSpinCtrl, as ReadingSpin declares no class info.
 */
#include "ui/TIKOProSpinCtrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(TIKOProSpinCtrl, wxSpinCtrl);
