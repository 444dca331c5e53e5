#pragma once

class wxColour;
class wxMenuItem;

/// Gives a menu item's GTK widget a background and a text colour (the
/// toolkit has no item colours on GTK). GUI thread.
void SetMenuItemColours(wxMenuItem& item, const wxColour& background, const wxColour& text);
