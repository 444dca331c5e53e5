#include "sim/SimRoutes.h"

void SimRoutes::Add(const std::string& path, const std::string& name, SimHandler handler)
{
    m_Handlers[{path, name}] = std::move(handler);
}

void SimRoutes::AddPath(const std::string& path, SimHandler handler)
{
    m_Handlers[{path, std::string()}] = std::move(handler);
}

SimReply SimRoutes::Dispatch(const SimRequest& request) const
{
    const auto it = m_Handlers.find({request.path, request.name});
    if (it == m_Handlers.end())
        return SimReply{404, "Not Found", "text/plain", {}};
    return it->second(request);
}
