/*
 * Logs in, prepares a password change over a request object that has been used before, runs it
 * against the simulator and then compares what was sent with what is left in memory.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "login/core/DataServiceRequest.h"
#include "login/core/PasswordChange.h"
#include "tests/login/core/LoginSimFixture.h"

namespace
{
using DataServiceRequestTest = LoginSimFixture;

// The password dialogs' requests carry passwords and codes in their bodies:
// the run sends the body whole and then overwrites it, keeping the reply.
TEST_F(DataServiceRequestTest, ThePreparedBodyIsSentWholeAndThenWiped)
{
    OwnedRequest<login3thread> login;
    ASSERT_EQ(Attempt(*login, "demo01", "Tickora#01"), 1);

    OwnedRequest<thread_wrapper::jsonrequest_thread> change;
    // Leftovers of an earlier run, to show that preparing the request clears the old code and
    // reply.
    change->m_Code = 200;
    change->m_Response = "an earlier answer";
    // Kept as a separate copy, because the request's own body is gone after the run.
    const std::string body = PasswordChange::RequestBody("demo01", "Tickora#01", "Kamboja#2024");
    PrepareDataServiceRequest(*change, m_Engine.GetServers(), m_Engine.GetSession(), "changePwd2", body);
    EXPECT_EQ(change->m_Url, m_Sim.Url("/tk2/tickoraData?request=changePwd2"));
    EXPECT_EQ(change->m_Code, 0);
    EXPECT_EQ(change->m_Response, "");
    RunToDone(*change);

    const std::vector<SimRequest> received = m_Sim.Received();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().name, "changePwd2");
    EXPECT_EQ(received.back().body, body);
    EXPECT_EQ(change->m_Code, 200);
    EXPECT_NE(change->m_Response, "") << "the reply stays for the dialog";
    EXPECT_EQ(change->m_PostFields, "");
    // Emptying a string can leave its old characters in the buffer. The search therefore covers
    // the whole capacity and not just the size, which is 0 here.
    for (const std::string_view secret : {"Tickora#01", "Kamboja#2024"})
        EXPECT_EQ(std::string_view(change->m_PostFields.data(), change->m_PostFields.capacity()).find(secret),
                  std::string_view::npos)
            << secret;
}
} // namespace
