// The chart host's pages: small pages of our own that draw a stock's recent
// closes and speak to the terminal as its web views expect (the page's
// globals "g_currStock" and "g_instType", a "wx_msg" message on load and on
// each stock picked).
#include <cctype>
#include <string>
#include <vector>

#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"

namespace
{
/// Closes a page draws.
constexpr int kChartDays = 60;

struct ChartPageNeeds
{
    const char* path;
    /// The query parameter that carries the session id; none for a page without one.
    const char* sessionParam;
    bool randomId;
};

constexpr ChartPageNeeds kChartPages[] = {
    {"/chartIQ/stx-advanced-https.html", "sesId", false},
    {"/chartIQ/version8/delv-quick-v2.html", "sessionId", false},
    {"/tradingview.html", "sessionId", false},
    {"/chartIQ/version8/quickchart.html", nullptr, true},
    {"/tradingview_quick.html", "sessionId", true},
};

const SimReply kChartSessionExpired{401,
                                    "<!DOCTYPE html><html><head><title>Session "
                                    "expired</title></head><body><p>Session expired</p></body></html>",
                                    "text/html; charset=utf-8",
                                    {}};

bool ChartIsRandomId(const std::string& text)
{
    if (text.empty() || text.size() > 64)
        return false;
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

/// {"AALI":[closes...],...} of every listed stock.
std::string ChartCloses(const SimBroker::State& state)
{
    SimJson json;
    json->StartObject();
    for (const auto& [code, stock] : state.stocks)
    {
        json->Key(code.c_str());
        json->StartArray();
        for (const int close : SimRecentCloses(state, stock, kChartDays))
            json->Int(close);
        json->EndArray();
    }
    json->EndObject();
    return json.Take();
}

SimReply ChartPage(const SimBroker::State& state, const std::string& path, const SimRequest& request)
{
    const std::string& body = state.chartPages.at(path);
    if (path.size() < 5 || path.compare(path.size() - 5, 5, ".html") != 0)
        return SimReply{200, body, "text/javascript; charset=utf-8", {}};
    for (const ChartPageNeeds& page : kChartPages)
    {
        if (path != page.path)
            continue;
        if (page.randomId && !ChartIsRandomId(request.Param("rndId")))
            return kBadBody;
        if (page.sessionParam != nullptr)
        {
            const auto session = state.sessions.find(request.Param(page.sessionParam));
            if (session == state.sessions.end() || !session->second.live)
                return kChartSessionExpired;
        }
    }
    std::string page = body;
    const std::string mark = "{closes}";
    if (const auto at = page.find(mark); at != std::string::npos)
        page.replace(at, mark.size(), ChartCloses(state));
    return SimReply{200, page, "text/html; charset=utf-8", {}};
}
} // namespace

void AddChartRequests(SimRoutes& routes, SimBroker& broker)
{
    const std::vector<std::string> paths = broker.With(
        [](SimBroker::State& state)
        {
            std::vector<std::string> all;
            for (const auto& page : state.chartPages)
                all.push_back(page.first);
            return all;
        });
    for (const std::string& path : paths)
    {
        routes.AddPath(path,
                       [&broker, path](const SimRequest& request) {
                           return broker.With([&](SimBroker::State& state)
                                              { return ChartPage(state, path, request); });
                       });
    }
}
