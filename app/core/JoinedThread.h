#pragma once

#include <functional>

/// Runs `work` on a thread of its own and waits for it to end: the start-up
/// steps that block on a transfer run this way, one at a time, so that they
/// never overlap each other or the engine thread. When the system cannot
/// start another thread, `work` runs on the calling thread instead.
void RunOnJoinedThread(const std::function<void()>& work);
