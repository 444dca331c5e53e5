#include "ui/GuiThreadWake.h"

#include <utility>

#include "platform/gtk/GuiThreadCall.h"

/// What a worker's waker holds: the object to wake, cleared when it goes.
/// Both are touched on the GUI thread only (the worker merely posts a call
/// that carries the link), so no lock is needed and none is held while the
/// wake-up runs (which may show a modal message).
struct GuiThreadWake::Link
{
    GuiThreadWake* owner = nullptr;
};

GuiThreadWake::GuiThreadWake(std::function<void()> onWake)
    : m_OnWake(std::move(onWake)), m_Link(std::make_shared<Link>())
{
    m_Link->owner = this;
}

GuiThreadWake::~GuiThreadWake()
{
    // Calls still posted find no owner and do nothing.
    m_Link->owner = nullptr;
}

std::function<void()> GuiThreadWake::Waker() const
{
    return [link = m_Link]
    {
        CallOnGuiThread(
            [link]
            {
                if (link->owner != nullptr)
                    link->owner->m_OnWake();
            });
    };
}
