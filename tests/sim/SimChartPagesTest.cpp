// The simulated chart host's pages: shown only for a live session or a
// random id, and carrying the stocks' closes and the page's script.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "transport/HttpTransport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
// Tests that request the chart pages as a browser would, with the session id in the query and no
// cookies. The id therefore has to be taken out of a login made through the transport first.
class SimChartPagesTest : public SimBrokerTest
{
protected:
    SimChartPagesTest() { m_Settings.caBundle = m_Sim.CaFile(); }

    /// demo01's session id: the value of the login's JSESSIONID cookie.
    std::string SessionId()
    {
        HttpRequest login;
        login.method = HttpMethod::JsonPost;
        login.url = m_Sim.Url("/tk2/tickoraData?request=login3");
        login.body = R"({"user":"demo01","password":"Tickora#01"})";
        login.captureCookies = true;
        return SimSessionIdOf(PerformTransfer(login, m_Settings).cookies);
    }

    HttpLibrary m_Library;
    TransferSettings m_Settings;
};

TEST_F(SimChartPagesTest, PagesNeedALiveSessionOrARandomId)
{
    const std::string session = SessionId();
    ASSERT_FALSE(session.empty());
    // The session id goes by sesId on one page and sessionId on the others. A random id opens a
    // quick chart by itself, but a session id given with it must still be live: FFFF gets 401
    // despite a valid rndId. A malformed or absent rndId is a bad request, 400, and not an expired
    // session.
    const struct
    {
        std::string pathAndQuery;
        int status;
        const char* shows;
    } cases[] = {
        {"/chartIQ/stx-advanced-https.html?sesId=" + session, 200, "<title>Technical Chart</title>"},
        {"/chartIQ/version8/delv-quick-v2.html?sessionId=" + session, 200, "Technical Chart (Beta)"},
        {"/tradingview.html?theme=dark&sessionId=" + session, 200, "Trading View"},
        {"/chartIQ/version8/quickchart.html?rndId=AbC0123456789xZ", 200, "Quick Chart"},
        {"/tradingview_quick.html?theme=dark&rndId=AbC0123456789xZ&sessionId=" + session, 200,
         "Quick Chart (TradingView)"},
        {"/chartIQ/stx-advanced-https.html?sesId=0123456789ABCDEF", 401, "Session expired"},
        {"/tradingview.html?theme=dark", 401, "Session expired"},
        {"/tradingview_quick.html?theme=dark&rndId=AbC0123456789xZ&sessionId=FFFF", 401, "Session expired"},
        {"/chartIQ/version8/quickchart.html?rndId=..%2Fx", 400, ""},
        {"/chartIQ/version8/quickchart.html", 400, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pathAndQuery);
        // No cookies are passed, so the page can judge the session only by the query.
        const HttpReply page = HttpGet(m_Sim.Url(c.pathAndQuery), {}, m_Settings);
        ASSERT_TRUE(page.completed);
        EXPECT_EQ(page.status, c.status);
        EXPECT_THAT(page.body, HasSubstr(c.shows));
        if (c.status == 200)
        {
            // The quote after the brace means that the object has at least one stock in it.
            // Together with the check that no placeholder is left, this shows that the closes were
            // filled in.
            EXPECT_THAT(page.body, HasSubstr(R"(var g_closes = {")"));
            EXPECT_THAT(page.body, HasSubstr(R"("BBCA":[)"));
            EXPECT_THAT(page.body, Not(HasSubstr("{closes}")));
        }
    }
    // The script is served without any id, unlike the pages that use it.
    const HttpReply script = HttpGet(m_Sim.Url("/chart.js"), {}, m_Settings);
    EXPECT_EQ(script.status, 200);
    EXPECT_THAT(script.body, HasSubstr("var g_currStock"));
}
} // namespace
