#include "transport/HttpConnectionCache.h"

#include <array>
#include <stdexcept>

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
};

/// The share handle and one lock per kind of data it shares: libcurl calls
/// back to lock and unlock them from whichever thread runs a transfer.
struct HttpConnectionCache::SharedState
{
    CURLSH* share = nullptr;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;

    static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* user)
    {
        static_cast<SharedState*>(user)->locks.at(static_cast<size_t>(data)).lock();
    }
    static void Unlock(CURL*, curl_lock_data data, void* user)
    {
        static_cast<SharedState*>(user)->locks.at(static_cast<size_t>(data)).unlock();
    }
};

HttpConnectionCache::HttpConnectionCache() : m_Shared(std::make_unique<SharedState>())
{
    m_Shared->share = curl_share_init();
    if (m_Shared->share == nullptr)
        throw std::runtime_error("cannot initialize curlpp");
    curl_share_setopt(m_Shared->share, CURLSHOPT_LOCKFUNC, &SharedState::Lock);
    curl_share_setopt(m_Shared->share, CURLSHOPT_UNLOCKFUNC, &SharedState::Unlock);
    curl_share_setopt(m_Shared->share, CURLSHOPT_USERDATA, m_Shared.get());
    // Connections themselves stay in the lanes: libcurl's shared connection
    // cache is not safe for transfers that run at the same time on several
    // threads. Sessions and names are.
    curl_share_setopt(m_Shared->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(m_Shared->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
}

HttpConnectionCache::~HttpConnectionCache()
{
    // Every transfer has ended (each held the cache while it ran): the lanes
    // close their connections before the share their sessions came from goes.
    m_Idle.clear();
    curl_share_cleanup(m_Shared->share);
}

void HttpConnectionCache::DeleteLane(Lane* lane)
{
    if (lane == nullptr)
        return;
    curl_multi_cleanup(lane->multi);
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
    CURLM* multi = curl_multi_init();
    if (multi == nullptr)
        return LanePtr(nullptr, &DeleteLane);
    // One transfer at a time runs on a lane, all to one origin: one
    // connection is all it can use again.
    curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, 1L);
    return LanePtr(new Lane{multi}, &DeleteLane);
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

void* HttpConnectionCache::Share() const
{
    return m_Shared->share;
}

std::string HttpConnectionCache::OriginOf(const std::string& url)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return {};
    const size_t end = url.find_first_of("/?#", scheme + 3);
    return url.substr(0, end);
}
