#pragma once

#include <map>
#include <string>
#include <utility>

#include "sim/SimRequest.h"

/// The requests the simulated broker knows: a trading-server request is found
/// by its service path and its "request" name, a plain resource by its path
/// alone. Everything else is answered 404. Filled before the servers start,
/// read-only afterwards.
class SimRoutes
{
public:
    /// The trading server's service paths (the client's defaults).
    static constexpr const char* DataPath = "/tk2/tickoraData";
    static constexpr const char* OrderPath = "/tk2/oltOrder";
    static constexpr const char* StatusPath = "/tk2/orderStatus";
    /// The banner list on the banner storage host, and the folder of its pictures.
    static constexpr const char* BannerListPath = "/banners/tikopro3desktop.json";
    static constexpr const char* BannerFolder = "/banners/";

    /// A named request under a service path.
    void Add(const std::string& path, const std::string& name, SimHandler handler);
    /// A plain resource at a path.
    void AddPath(const std::string& path, SimHandler handler);
    /// Plain resources at every path that starts with `prefix` and has no
    /// route of its own; the longest matching prefix wins.
    void AddPrefix(const std::string& prefix, SimHandler handler);

    SimReply Dispatch(const SimRequest& request) const;

private:
    std::map<std::pair<std::string, std::string>, SimHandler> m_Handlers;
    std::map<std::string, SimHandler> m_Prefixes;
};
