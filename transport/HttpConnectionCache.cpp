#include "transport/HttpConnectionCache.h"

#include <curl/curl.h>

namespace
{
// A burst of the main window's timers sends a handful of requests to the
// trading server at once; more idle connections than that would only be
// held open for nothing.
constexpr size_t kIdleLanesPerOrigin = 6;
} // namespace

struct HttpConnectionCache::Lane
{
    CURLM* multi = nullptr;
    CURLSH* sessions = nullptr;
};

HttpConnectionCache::HttpConnectionCache() = default;

HttpConnectionCache::~HttpConnectionCache()
{
    // Every transfer has ended (each held the cache while it ran).
    m_Idle.clear();
}

void HttpConnectionCache::DeleteLane(Lane* lane)
{
    if (lane == nullptr)
        return;
    // The connections go before the share their sessions came from.
    curl_multi_cleanup(lane->multi);
    curl_share_cleanup(lane->sessions);
    delete lane;
}

HttpConnectionCache::LanePtr HttpConnectionCache::Take(const std::string& origin)
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        const auto found = m_Idle.find(origin);
        if (found != m_Idle.end() && !found->second.empty())
        {
            LanePtr lane = std::move(found->second.back());
            found->second.pop_back();
            return lane;
        }
    }
    LanePtr lane(new Lane, &DeleteLane);
    lane->multi = curl_multi_init();
    lane->sessions = curl_share_init();
    if (lane->multi == nullptr || lane->sessions == nullptr)
        return LanePtr(nullptr, &DeleteLane);
    // One transfer at a time runs on a lane, all to one origin: one
    // connection is all it can use again.
    curl_multi_setopt(lane->multi, CURLMOPT_MAXCONNECTS, 1L);
    // A TLS session stays with the lane whose connection made it. Shared
    // between lanes, one session object of the TLS library was used by
    // connections on several threads at once: one copied it (on a new
    // ticket from the server) while another dropped the last reference and
    // freed it, the two ordered only by that library's reference count,
    // whose relaxed decrement orders nothing by the language's rules.
    // libcurl itself later stopped handing live session objects between
    // connections. A lane's transfers never overlap and a lane changes
    // threads only under m_Lock, so its share needs no lock. Resolved names
    // stay in the lane's multi handle.
    curl_share_setopt(lane->sessions, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    return lane;
}

void HttpConnectionCache::Give(const std::string& origin, LanePtr lane)
{
    if (!lane)
        return;
    LanePtr dropped(nullptr, &DeleteLane);
    std::lock_guard<std::mutex> lock(m_Lock);
    std::vector<LanePtr>& lanes = m_Idle[origin];
    if (lanes.size() >= kIdleLanesPerOrigin)
    {
        // The least recently used goes: its connection is the likeliest to
        // have been closed by the server already.
        dropped = std::move(lanes.front());
        lanes.erase(lanes.begin());
    }
    lanes.push_back(std::move(lane));
}

void* HttpConnectionCache::MultiOf(const Lane& lane)
{
    return lane.multi;
}

void* HttpConnectionCache::SessionsOf(const Lane& lane)
{
    return lane.sessions;
}

std::string HttpConnectionCache::OriginOf(const std::string& url)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return {};
    const size_t end = url.find_first_of("/?#", scheme + 3);
    return url.substr(0, end);
}
