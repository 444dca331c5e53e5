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

/// The page every path shows, under its own title.
constexpr const char* kChartTemplate = "/chart.html";

struct ChartPageNeeds
{
    const char* path;
    const char* title;
    /// The query parameter that carries the session id; none for a page without one.
    const char* sessionParam;
    bool randomId;
};

constexpr ChartPageNeeds kChartPages[] = {
    {"/chartIQ/stx-advanced-https.html", "Technical Chart", "sesId", false},
    {"/chartIQ/version8/delv-quick-v2.html", "Technical Chart (Beta)", "sessionId", false},
    {"/tradingview.html", "Trading View", "sessionId", false},
    {"/chartIQ/version8/quickchart.html", "Quick Chart", nullptr, true},
    {"/tradingview_quick.html", "Quick Chart (TradingView)", "sessionId", true},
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

/// The marks of the page, each replaced once.
void ChartFill(std::string& page, const std::string& mark, const std::string& text)
{
    if (const auto at = page.find(mark); at != std::string::npos)
        page.replace(at, mark.size(), text);
}

SimReply ChartPage(const SimBroker::State& state, const ChartPageNeeds& needs, const SimRequest& request)
{
    if (needs.randomId && !ChartIsRandomId(request.Param("rndId")))
        return kBadBody;
    if (needs.sessionParam != nullptr)
    {
        const auto session = state.sessions.find(request.Param(needs.sessionParam));
        if (session == state.sessions.end() || !session->second.live)
            return kChartSessionExpired;
    }
    std::string page = state.chartPages.at(kChartTemplate);
    ChartFill(page, "{title}", needs.title);
    ChartFill(page, "{closes}", ChartCloses(state));
    return SimReply{200, page, "text/html; charset=utf-8", {}};
}
} // namespace

void AddChartRequests(SimRoutes& routes, SimBroker& broker)
{
    for (const ChartPageNeeds& needs : kChartPages)
    {
        routes.AddPath(needs.path,
                       [&broker, &needs](const SimRequest& request) {
                           return broker.With([&](SimBroker::State& state)
                                              { return ChartPage(state, needs, request); });
                       });
    }
    // The pages' scripts as they are.
    const std::vector<std::string> scripts = broker.With(
        [](SimBroker::State& state)
        {
            std::vector<std::string> all;
            for (const auto& file : state.chartPages)
                if (file.first != kChartTemplate)
                    all.push_back(file.first);
            return all;
        });
    for (const std::string& path : scripts)
    {
        routes.AddPath(
            path,
            [&broker, path](const SimRequest&)
            {
                return broker.With(
                    [&](SimBroker::State& state) {
                        return SimReply{200, state.chartPages.at(path), "text/javascript; charset=utf-8", {}};
                    });
            });
    }
}
