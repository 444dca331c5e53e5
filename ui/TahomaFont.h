#pragma once

#include <wx/font.h>

/// The program's dialog face: "Tahoma" at `pointSize`, or, where the desktop
/// has no Tahoma (most Linux desktops), the GUI font at that size, upright.
/// GUI thread only.
wxFont TahomaOrGuiFont(int pointSize, wxFontWeight weight = wxFONTWEIGHT_NORMAL);
