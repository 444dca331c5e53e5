#include "panels/market/core/ChartPages.h"

#include <cstring>
#include <sstream>

#include <rapidjson/document.h>

std::string ChartPages::ChartHost(const std::string& chartServer)
{
    std::string host = chartServer;
    const std::size_t scheme = host.find("://");
    if (scheme != std::string::npos)
        host.erase(0, scheme + 3);
    // The scheme must be gone by now, or the search would stop at the slashes of "://" and leave
    // the scheme as the host.
    const std::size_t end = host.find_first_of("/?#");
    if (end != std::string::npos)
        host.erase(end);
    return host;
}

std::string ChartPages::PageAddress(Page page, const std::string& host, const std::string& sessionId,
                                    const std::string& randomId)
{
    // The ids are joined in as they are, so they must hold no character that has a meaning in a
    // query.
    std::string path;
    switch (page)
    {
    case Page::TechnicalChart:
        path = "/chartIQ/stx-advanced-https.html?sesId=" + sessionId;
        break;
    case Page::TechnicalChartBeta:
        path = "/chartIQ/version8/delv-quick-v2.html?sessionId=" + sessionId;
        break;
    case Page::TradingView:
        path = "/tradingview.html?theme=dark&sessionId=" + sessionId;
        break;
    case Page::QuickChart:
        path = "/chartIQ/version8/quickchart.html?rndId=" + randomId;
        break;
    case Page::QuickChartTV:
        path = "/tradingview_quick.html?theme=dark&rndId=" + randomId + "&sessionId=" + sessionId;
        break;
    }
    return "https://" + host + path;
}

std::string ChartPages::MakeRandomId(std::random_device& source)
{
    // Both bounds are inclusive: the 62 characters give 0 to 61, which keeps the terminating null
    // out of the ids.
    std::uniform_int_distribution<std::size_t> pick(0, std::strlen(kIdAlphabet) - 1);
    std::string id;
    id.reserve(kIdLength);
    for (std::size_t at = 0; at < kIdLength; ++at)
        id.push_back(kIdAlphabet[pick(source)]);
    return id;
}

std::string ChartPages::MakeRandomId()
{
    std::random_device source;
    return MakeRandomId(source);
}

std::optional<int> ChartPages::ApplyScriptMessage(const std::string& text, PageState& state)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        rapidjson::Document doc;
        doc.Parse(line.c_str(), line.size());
        // An empty line is a parse error too and ends the reading, but a newline at the very end
        // of the text yields no extra line.
        if (doc.HasParseError())
            return static_cast<int>(doc.GetParseError());
        if (!doc.IsObject())
            continue;
        const auto symbol = doc.FindMember("symbol");
        // Both fields are set anew by each object: {"type":3} gives the symbol "" and the type
        // "3", while a type written as 3.0 or as a text gives "1".
        state.symbol = symbol != doc.MemberEnd() && symbol->value.IsString() ? symbol->value.GetString() : "";
        const auto type = doc.FindMember("type");
        state.type =
            type != doc.MemberEnd() && type->value.IsInt() ? std::to_string(type->value.GetInt()) : "1";
    }
    return std::nullopt;
}

std::string ChartPages::ScriptErrorText(int code)
{
    return "ChartIQ: " + std::to_string(code);
}
