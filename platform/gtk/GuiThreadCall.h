#pragma once

#include <functional>

/// Runs `call` once on the GUI thread, as soon as its main loop is done with
/// the event it is handling: ahead of the repaints and the toolkit's idle
/// work, behind which an event queued to a wx handler waits (it is handed
/// out only when the loop is idle). Any thread; the call is dropped unrun
/// when the loop never runs again.
void CallOnGuiThread(std::function<void()> call);
