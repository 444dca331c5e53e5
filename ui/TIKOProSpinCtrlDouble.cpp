/*
 * Registers the class under wxSpinCtrlDouble, as ReadingSpin declares no class info.
 */
#include "ui/TIKOProSpinCtrlDouble.h"

wxIMPLEMENT_DYNAMIC_CLASS(TIKOProSpinCtrlDouble, wxSpinCtrlDouble);
