#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

/// One request as the simulated broker received it (and as tests read it
/// back from the simulator's log).
struct SimRequest
{
    std::string method;
    /// The path without the query.
    std::string path;
    /// The raw query, without "?".
    std::string query;
    std::string body;
    /// Headers sorted by name (case-insensitive), names as sent.
    std::vector<std::pair<std::string, std::string>> headers;
    /// Decoded parameters of the query and, for form bodies, of the body (the
    /// first occurrence of a key wins).
    std::map<std::string, std::string> params;
    /// The "request" parameter: the name of a trading-server request; empty for plain paths.
    std::string name;
    /// When the request had arrived whole: the machine's monotonic clock
    /// (std::chrono::steady_clock) in microseconds, comparable between the
    /// simulator and a client on the same machine.
    std::int64_t receivedUs = 0;
    /// When its reply was ready to be written back, on the same clock; 0
    /// while it is not, or when the connection was closed instead.
    std::int64_t answeredUs = 0;

    /// The first header of that name (case-insensitive), or "".
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
    /// A decoded parameter, or "".
    std::string Param(const std::string& key) const;
    /// The value of a cookie sent in the Cookie header, or "".
    std::string Cookie(const std::string& name) const;
};

/// What the simulated broker answers.
struct SimReply
{
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
};

using SimHandler = std::function<SimReply(const SimRequest&)>;

/// Decodes a percent-encoded query or form text ("+" is a blank).
std::string SimDecode(const std::string& text);
/// Adds the key=value pairs of a query or form text to `params` (first key wins).
void SimParseParams(const std::string& text, std::map<std::string, std::string>& params);
