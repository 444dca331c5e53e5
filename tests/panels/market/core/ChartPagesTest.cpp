// The chart pages without a window: the addresses on the chart host, the
// quick charts' random ids and the script messages of their pages.
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <rapidjson/error/error.h>

#include "panels/market/core/ChartPages.h"

namespace chart_pages_test
{
using ChartPages::Page;

// PageAddress is given both ids for every page, and the address shows which it uses: the session
// id S1 for the technical charts and TradingView, the random id R2 for the quick chart, both for
// QuickChartTV. The parameter name differs too: the first page spells the session id sesId, the
// others that carry it sessionId.
TEST(ChartPages, EveryPageIsOnTheChartHostWithItsPortAndQuery)
{
    // The scheme, path and query are cut off and the port stays; a text without a scheme is taken
    // as the host itself.
    EXPECT_EQ(ChartPages::ChartHost("https://charts.example:8443/base?x=1"), "charts.example:8443");
    EXPECT_EQ(ChartPages::ChartHost("charts.example"), "charts.example");
    EXPECT_EQ(ChartPages::ChartHost(""), "");
    const std::string host = "127.0.0.1:9443";
    struct Case
    {
        Page page;
        std::string address;
    };
    const Case cases[] = {
        {Page::TechnicalChart, "https://127.0.0.1:9443/chartIQ/stx-advanced-https.html?sesId=S1"},
        {Page::TechnicalChartBeta, "https://127.0.0.1:9443/chartIQ/version8/delv-quick-v2.html?sessionId=S1"},
        {Page::TradingView, "https://127.0.0.1:9443/tradingview.html?theme=dark&sessionId=S1"},
        {Page::QuickChart, "https://127.0.0.1:9443/chartIQ/version8/quickchart.html?rndId=R2"},
        {Page::QuickChartTV,
         "https://127.0.0.1:9443/tradingview_quick.html?theme=dark&rndId=R2&sessionId=S1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartPages::PageAddress(c.page, host, "S1", "R2"), c.address);
}

TEST(ChartPages, IdsAreFifteenCharactersOfTheAlphabetAndManyMadeAtOnceAllDiffer)
{
    const std::string alphabet = ChartPages::kIdAlphabet;
    ASSERT_EQ(alphabet.size(), 62U);
    // The set drops repeats, so its size falls below 200 as soon as two ids are equal.
    std::set<std::string> ids;
    for (int i = 0; i < 200; ++i)
    {
        const std::string id = ChartPages::MakeRandomId();
        ASSERT_EQ(id.size(), 15U);
        EXPECT_EQ(id.find_first_not_of(alphabet), std::string::npos) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 200U) << "no time seed: ids made in the same second differ";
}

TEST(ChartPages, ScriptMessagesApplyLineByLineAndStopAtAMalformedOne)
{
    ChartPages::PageState state;
    // The second line ends after its colon, so the parser finds no value there. That parse error
    // is the return value, and what the first line set is kept.
    EXPECT_EQ(ChartPages::ApplyScriptMessage(R"({"symbol":"BBCA","type":2})"
                                             "\n"
                                             R"({"symbol":)",
                                             state),
              static_cast<int>(rapidjson::kParseErrorValueInvalid));
    EXPECT_EQ(state.symbol, "BBCA") << "the first line is applied";
    EXPECT_EQ(state.type, "2");

    // The state is carried over from the step above: TLKM replaces BBCA, then the empty second
    // line ends the run before ASII is reached.
    EXPECT_EQ(ChartPages::ApplyScriptMessage(R"({"symbol":"TLKM"})"
                                             "\n\n"
                                             R"({"symbol":"ASII"})",
                                             state),
              static_cast<int>(rapidjson::kParseErrorDocumentEmpty))
        << "an empty line is malformed";
    EXPECT_EQ(state.symbol, "TLKM");
    EXPECT_EQ(state.type, "1") << "no type reads 1";

    // nullopt means that no line failed to parse. The last line names no symbol and so clears
    // TLKM: an object replaces both fields, not just those it holds.
    EXPECT_EQ(ChartPages::ApplyScriptMessage("[1,2]\n\"text\"\n{\"type\":5}", state), std::nullopt);
    EXPECT_EQ(state.symbol, "") << "non-objects are skipped; no symbol reads empty";
    EXPECT_EQ(state.type, "5");
    EXPECT_EQ(ChartPages::ScriptErrorText(3), "ChartIQ: 3");
}
} // namespace chart_pages_test
