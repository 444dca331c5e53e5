#pragma once

#include <wx/icon.h>

/// The launcher window's icon, carried in the program ("ICONTIKOPRO"); not
/// OK when it cannot be decoded (no PNG handler registered). GUI thread only.
wxIcon LauncherIcon();
