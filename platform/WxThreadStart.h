#pragma once

/// Call on the thread that is about to start a wxThread, before it starts it.
///
/// The toolkit keeps a list of its threads' own state behind a lock that is
/// made, once, by whichever thread first asks for its state: every wxThread
/// asks as it starts, and the GUI thread only at its first translated text.
/// Made by a new thread, that lock reaches the GUI thread through the
/// language's guard on a made-once object inside the toolkit, an ordering
/// the thread sanitizer cannot see in a library it did not build, and which
/// it then takes for a race on the lock itself. Asked for here first, the
/// state and its lock are the starting thread's own, made before the new
/// thread exists.
void PrepareWxThreadStart();
