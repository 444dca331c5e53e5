// "newsContent": its URL, what a reply shows, and the session cookie it
// carries to the simulated broker.
#include <string>

#include <gtest/gtest.h>

#include "engine/research/NewsContentRequest.h"
#include "engine/servers/ServerSettings.h"
#include "tests/login/core/LoginSimFixture.h"

namespace news_content_test
{
TEST(NewsContentRequestTest, TheUrlAndWhatEachReplyShows)
{
    ServerSettings settings;
    settings.m_Server = "trade.tickora.example";
    settings.m_SecurePort = "8443";
    settings.m_DataURL = "/tk2/tickoraData";
    EXPECT_EQ(NewsContentRequest::Url(settings, 42),
              "https://trade.tickora.example:8443/tk2/tickoraData?request=newsContent&sequenceNo=42");

    // The status picks the text. 200 passes the body through, even an empty one. Status 1 puts the
    // body after the fixed sentence, because there it holds the transport's own error. 404 and 401
    // name only the number, so "Not Found" is not shown.
    const struct
    {
        int status;
        const char* body;
        const char* shown;
    } cases[] = {
        {200, "Indeks dibuka menguat.", "Indeks dibuka menguat."},
        {200, "", ""},
        {1, "Couldn't connect to server", "The article could not be loaded: Couldn't connect to server"},
        {404, "Not Found", "The article could not be loaded: HTTP status 404"},
        {401, "Invalid Session", "The article could not be loaded: HTTP status 401"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewsContentRequest::ArticleText(c.status, c.body), c.shown) << c.status;
}

class NewsContentSimTest : public LoginSimFixture
{
};

TEST_F(NewsContentSimTest, TheArticleComesWithTheSessionCookieOnly)
{
    OwnedRequest<thread_wrapper::getrequest_thread> worker;
    NewsContentRequest::Prepare(*worker, m_Engine.GetServers(), m_Engine.GetSession(), 1);
    RunToDone(*worker);
    EXPECT_EQ(worker->m_Code, 401) << "no session yet";

    // The worker from the refused run is used again, so Prepare must replace what that run left in
    // it. ASSERT stops the test if the login fails, since the checks after it need a session.
    login3thread login;
    ASSERT_EQ(Attempt(login, "demo01", "Tickora#01"), 1);
    NewsContentRequest::Prepare(*worker, m_Engine.GetServers(), m_Engine.GetSession(), 1);
    RunToDone(*worker);
    EXPECT_EQ(worker->m_Code, 200);
    EXPECT_NE(worker->m_Response.find("Perdagangan saham dibuka"), std::string::npos) << worker->m_Response;
    // Only the cookie's name is looked for; its value is left open.
    EXPECT_NE(LastSessionCookie("newsContent").find("JSESSIONID="), std::string::npos);

    // The session is the one that just brought 200, so 404 here concerns the sequence number, not
    // the login.
    NewsContentRequest::Prepare(*worker, m_Engine.GetServers(), m_Engine.GetSession(), 0);
    RunToDone(*worker);
    EXPECT_EQ(worker->m_Code, 404) << "no headline 0";
}
} // namespace news_content_test
