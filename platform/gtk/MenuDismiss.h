#pragma once

class wxMenu;

/// Closes `menu` where it is popped up, as a click outside it would: the
/// loop that shows it returns and no command is sent. Nothing happens to a
/// menu not shown. GUI thread.
void DismissMenu(wxMenu& menu);
