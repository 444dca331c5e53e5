#include "ui/GuiThreadWake.h"

#include <mutex>
#include <utility>

/// What a worker's waker holds: the handler to queue on, cleared (under the
/// lock) before the handler goes, so no worker queues on a handler being
/// destroyed.
struct GuiThreadWake::Link
{
    std::mutex lock;
    wxEvtHandler* handler = nullptr;
};

GuiThreadWake::GuiThreadWake(std::function<void()> onWake)
    : m_OnWake(std::move(onWake)), m_Link(std::make_shared<Link>())
{
    m_Handler.Bind(wxEVT_THREAD, [this](wxThreadEvent&) { m_OnWake(); });
    m_Link->handler = &m_Handler;
}

GuiThreadWake::~GuiThreadWake()
{
    {
        const std::lock_guard<std::mutex> lock(m_Link->lock);
        m_Link->handler = nullptr;
    }
    // Events already queued are deleted with the handler, unhandled.
}

std::function<void()> GuiThreadWake::Waker() const
{
    return [link = m_Link]
    {
        const std::lock_guard<std::mutex> lock(link->lock);
        if (link->handler)
            link->handler->QueueEvent(new wxThreadEvent());
    };
}
