#pragma once

#include <wx/defs.h>
#include <wx/event.h>

/// Binds a layout's handlers, or unbinds them, from one list: the layout
/// calls its list once with true in the constructor and once with false in
/// the destructor, so it unbinds exactly what it bound, in the same order.
class HandlerLinks
{
public:
    explicit HandlerLinks(bool bind) : m_Bind(bind) {}

    /// `source`'s events of `type` (from window `id`, any by default) to `method` of `handler`.
    template <typename EventTag, typename Method, typename Handler>
    void operator()(wxEvtHandler* source, const EventTag& type, Method method, Handler* handler,
                    int id = wxID_ANY) const
    {
        if (m_Bind)
            source->Bind(type, method, handler, id);
        else
            source->Unbind(type, method, handler, id);
    }

private:
    bool m_Bind;
};
