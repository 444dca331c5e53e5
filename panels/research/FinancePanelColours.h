#pragma once

#include <string>

class wxWindow;

/// Gives `window` the financial and corporate panels' background and text colours:
/// (0,0,0) on (255,255,255) for "Material", (0,0,0) on (240,240,240) for
/// "Dark", (16,16,16) on (192,192,192) for any other name. The skin names
/// are compared with their translations. GUI thread only.
void SetFinanceColours(wxWindow& window, const std::string& skin);
