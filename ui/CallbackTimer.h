#pragma once

#include <functional>
#include <utility>

#include <wx/timer.h>

/// A wxTimer that calls a function instead of sending an event: the timer a
/// foundation (PolledRequest, GridPanel) owns for itself, so the window
/// using it binds nothing and starts no timer of its own. GUI thread only;
/// stopped when it goes.
class CallbackTimer : public wxTimer
{
public:
    explicit CallbackTimer(std::function<void()> onTick) : m_OnTick(std::move(onTick)) {}

    void Notify() override { m_OnTick(); }

private:
    std::function<void()> m_OnTick;
};
