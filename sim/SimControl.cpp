/*
 * Keeps the scripted reply steps, the request log and the counts of held and released requests
 * under one mutex, so that a test and the server threads can work on them at once. Record()
 * returns a ticket that Answered() later uses to stamp the same entry. Sleepers and held requests
 * share one condition variable, and Shutdown() ends their waits for good, since not even Reset()
 * clears its flag.
 */
#include "sim/SimControl.h"

#include <chrono>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace
{
void WriteString(rapidjson::Writer<rapidjson::StringBuffer>& json, const std::string& text)
{
    json.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}
} // namespace

void SimControl::Push(const std::string& key, SimScriptStep step)
{
    const std::lock_guard lock(m_Mutex);
    m_Steps[key].push_back(std::move(step));
}

std::optional<SimScriptStep> SimControl::Take(const SimRequest& request)
{
    const std::lock_guard lock(m_Mutex);
    // A named request is looked up by its name alone; a step pushed under its path is not found.
    auto it = m_Steps.find(request.name.empty() ? request.path : request.name);
    if (it == m_Steps.end() || it->second.empty())
        return std::nullopt;
    SimScriptStep step = std::move(it->second.front());
    it->second.pop_front();
    return step;
}

std::size_t SimControl::Record(const SimRequest& request, const std::string& listener)
{
    if (m_ActivityLog)
        m_ActivityLog->Write(listener + " " + request.method + " " + request.path +
                             (request.name.empty() ? "" : " " + request.name));
    const std::lock_guard lock(m_Mutex);
    m_Log.push_back(request);
    // Zero means the caller gave no arrival time. The steady clock is used here and in Answered(),
    // so the two can be subtracted, but they are no time of day.
    if (m_Log.back().receivedUs == 0)
        m_Log.back().receivedUs = std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::steady_clock::now().time_since_epoch())
                                      .count();
    // After a Reset() that dropped 3 entries, the first new one gets ticket 3 + 1 - 1 = 3.
    return m_Forgotten + m_Log.size() - 1;
}

void SimControl::Answered(std::size_t ticket)
{
    const std::int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    const std::lock_guard lock(m_Mutex);
    // The first test also keeps the unsigned subtraction from wrapping on an old ticket.
    if (ticket >= m_Forgotten && ticket - m_Forgotten < m_Log.size())
        m_Log[ticket - m_Forgotten].answeredUs = now;
}

std::string SimControl::RequestsJson() const
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    const std::lock_guard lock(m_Mutex);
    json.StartArray();
    for (const SimRequest& request : m_Log)
    {
        json.StartObject();
        json.Key("method");
        WriteString(json, request.method);
        json.Key("path");
        WriteString(json, request.path);
        json.Key("query");
        WriteString(json, request.query);
        json.Key("request");
        WriteString(json, request.name);
        json.Key("headers");
        json.StartArray();
        for (const auto& [name, value] : request.headers)
        {
            json.StartArray();
            WriteString(json, name);
            WriteString(json, value);
            json.EndArray();
        }
        json.EndArray();
        json.Key("body");
        WriteString(json, request.body);
        json.Key("at_us");
        json.Int64(request.receivedUs);
        json.Key("answered_us");
        json.Int64(request.answeredUs);
        json.EndObject();
    }
    json.EndArray();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void SimControl::Reset()
{
    const std::lock_guard lock(m_Mutex);
    m_Steps.clear();
    // Counted before the log is cleared. m_Held stays, because each waiting thread takes its own
    // count back.
    m_Forgotten += m_Log.size();
    m_Log.clear();
    m_Releases.clear();
}

void SimControl::Release(const std::string& key)
{
    {
        const std::lock_guard lock(m_Mutex);
        ++m_Releases[key];
    }
    // Waiters on different keys share the condition variable, so waking just one could pick the
    // wrong thread.
    m_Wake.notify_all();
}

bool SimControl::WaitForRelease(const std::string& key)
{
    std::unique_lock lock(m_Mutex);
    ++m_Held[key];
    m_Wake.wait(lock, [&] { return m_ShuttingDown || m_Releases[key] > 0; });
    --m_Held[key];
    // Shutdown wins over a release that is there to take, and leaves it uncounted.
    if (m_ShuttingDown)
        return false;
    --m_Releases[key];
    return true;
}

int SimControl::Held(const std::string& key) const
{
    const std::lock_guard lock(m_Mutex);
    const auto held = m_Held.find(key);
    return held == m_Held.end() ? 0 : held->second;
}

bool SimControl::Sleep(std::chrono::milliseconds delay)
{
    std::unique_lock lock(m_Mutex);
    // wait_for returns the predicate's value, so a wake-up meant for a held request does not cut
    // the sleep short.
    return !m_Wake.wait_for(lock, delay, [this] { return m_ShuttingDown; });
}

void SimControl::Shutdown()
{
    {
        const std::lock_guard lock(m_Mutex);
        m_ShuttingDown = true;
    }
    m_Wake.notify_all();
}
