/*
 * Keeps handlers in two sorted maps; a request tries its exact path and name first, then, if it
 * has no name, the prefixes, and otherwise ends in a 404.
 */
#include "sim/SimRoutes.h"

void SimRoutes::Add(const std::string& path, const std::string& name, SimHandler handler)
{
    m_Handlers[{path, name}] = std::move(handler);
}

void SimRoutes::AddPath(const std::string& path, SimHandler handler)
{
    m_Handlers[{path, std::string()}] = std::move(handler);
}

void SimRoutes::AddPrefix(const std::string& prefix, SimHandler handler)
{
    m_Prefixes[prefix] = std::move(handler);
}

SimReply SimRoutes::Dispatch(const SimRequest& request) const
{
    const auto it = m_Handlers.find({request.path, request.name});
    if (it != m_Handlers.end())
        return it->second(request);
    // A named request never falls back to a prefix: an unknown name under "/banners/" gets the
    // 404.
    if (request.name.empty())
    {
        // Sorted, so the longer of two matching prefixes comes later.
        const SimHandler* best = nullptr;
        for (const auto& [prefix, handler] : m_Prefixes)
            if (request.path.compare(0, prefix.size(), prefix) == 0)
                best = &handler;
        if (best != nullptr)
            return (*best)(request);
    }
    return SimReply{404, "Not Found", "text/plain", {}};
}
