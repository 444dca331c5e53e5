// The trading PIN's check and change: what each reply means, the exact
// bodies, and the round trip through the simulated broker.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/accounts/Accounts.h"
#include "engine/accounts/PinRequests.h"
#include "tests/login/core/LoginSimFixture.h"

namespace pin_requests_test
{
using ::testing::HasSubstr;

constexpr const char* Regular = "0011D0001";
constexpr const char* Syariah = "0011S0002";
constexpr const char* DemoPin = "246810";

/// An engine logged in as demo01 with its two accounts loaded.
class PinRequestsTest : public LoginSimFixture
{
protected:
    PinRequestsTest()
    {
        login3thread worker;
        EXPECT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        EXPECT_EQ(m_Engine.LoadAccList(), 1);
    }

    /// Points the engine at a host that cannot be reached and whose name, in
    /// the transfer's error text, holds "true".
    void PointAtUnreachableTrueHost()
    {
        m_Engine.SetServerSettings("true.localhost", "9016", "1", "/tk2/tickoraData", "/tk2/oltOrder",
                                   "/tk2/orderStatus", "", "");
    }
};

// Every way a reply can read, for the check (blocking, and the reader a
// polled worker's owner calls after a status 200) and for the change.
TEST_F(PinRequestsTest, WhatEachReplyMeans)
{
    enum class Reply
    {
        Served,
        FailedTransfer,
    };
    struct Case
    {
        const char* name;
        Reply reply;
        int status;
        std::string body;
        int flagBefore;
        int storeResult;
        int flagAfter;
        /// The PIN status text after -1 ("" for a case that leaves it).
        std::string statusText;
        int changeResult;
    };
    const Case cases[] = {
        {"true", Reply::Served, 200, "true", 0, 1, 1, "", 1},
        {"false", Reply::Served, 200, "false", 1, 1, 0, "", 0},
        {"both", Reply::Served, 200, "false true", 0, 1, 1, "", 1},
        {"message", Reply::Served, 200, "PIN locked", 1, -1, 1, "PIN locked", 0},
        {"empty", Reply::Served, 200, "", 1, -1, 1, "", 0},
        {"cut short", Reply::Served, 200, "tru", 0, -1, 0, "tru", 0},
        {"inside a word", Reply::Served, 200, "xtrue", 0, 1, 1, "", 1},
        {"gateway error", Reply::Served, 500, "true", 0, -1, 0, "The server answered with status 500.", 0},
        {"failed transfer", Reply::FailedTransfer, 0, "", 0, -1, 0, "true.localhost", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Engine.SetPinValid(Regular, c.flagBefore);
        m_Engine.GetAccounts().SetPinStatusText("(before)");
        if (c.reply == Reply::FailedTransfer)
        {
            PointAtUnreachableTrueHost();
        }
        else
        {
            m_Sim.NextReply("storePin", c.status, c.body);
            m_Sim.NextReply("changePin", c.status, c.body);
        }

        EXPECT_EQ(m_Engine.StorePin(Regular, DemoPin), c.storeResult);
        EXPECT_EQ(m_Engine.GetPinValid(Regular), c.flagAfter);
        // A served reply's text is kept exactly; a failed transfer's is the
        // transfer's error, which names the host among other words.
        if (c.storeResult == -1 && c.reply == Reply::Served)
            EXPECT_EQ(m_Engine.GetPinStatusText(), c.statusText);
        else if (c.storeResult == -1)
            EXPECT_THAT(m_Engine.GetPinStatusText(), HasSubstr(c.statusText));
        else
            EXPECT_EQ(m_Engine.GetPinStatusText(), "(before)") << "a decided check leaves the text";
        EXPECT_EQ(m_Engine.ChangePin(Regular, DemoPin, "135790"), c.changeResult);

        if (c.reply == Reply::Served && c.status == 200)
        {
            // The polled worker's owner reads the same reply the same way.
            m_Engine.SetPinValid(Regular, c.flagBefore);
            EXPECT_EQ(m_Engine.ParseStorePinReply(Regular, c.body), c.storeResult);
            EXPECT_EQ(m_Engine.GetPinValid(Regular), c.flagAfter);
            EXPECT_EQ(PinRequests::ReadChangePinReply(c.body), c.changeResult);
        }
    }
    EXPECT_EQ(m_Sim.Received("changePin").size(), 8u) << "the failed transfer reached nobody";
}

TEST_F(PinRequestsTest, AnUnknownAccountChangesNoRow)
{
    m_Engine.SetPinValid(Regular, 0);
    EXPECT_EQ(m_Engine.ParseStorePinReply("9999X9999", "true"), 1);
    EXPECT_EQ(m_Engine.GetPinValid("9999X9999"), 0) << "so the caller reports an invalid PIN";
    EXPECT_EQ(m_Engine.GetPinValid(Regular), 0);
    EXPECT_EQ(m_Engine.GetAccounts().GetAccountTable().GetRowCount(), 2);
}

// Values are percent-encoded, so that a PIN cannot add or replace a field.
TEST_F(PinRequestsTest, BodiesAreExactAndEncoded)
{
    EXPECT_EQ(PinRequests::StorePinBody("00 1+&=", "1 2+&=%"),
              "request=storePin&brokerAccountId=00%201%2B%26%3D&pin=1%202%2B%26%3D%25");
    EXPECT_EQ(PinRequests::ChangePinBody("00 1+&=", "1 2+", "3&=4 "),
              "request=changePin&brokerAccount=00%201%2B%26%3D&oldPin=1%202%2B&newPin=3%26%3D4%20");
    EXPECT_EQ(PinRequests::ChangePinBody("", "1", "2"), "request=changePin&brokerAccount=&oldPin=1&newPin=2");

    m_Sim.Reset();
    EXPECT_EQ(m_Engine.StorePin("A B", "1+2&pin=3"), -1) << "the broker lists no such account";
    EXPECT_EQ(m_Engine.ChangePin("A B", "1+2", "3 4"), 0);
    const auto sent = m_Sim.Received();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].path, "/tk2/orderStatus");
    EXPECT_EQ(sent[0].body, "request=storePin&brokerAccountId=A%20B&pin=1%2B2%26pin%3D3");
    EXPECT_EQ(sent[1].path, "/tk2/tickoraData") << "the change goes to the data path";
    EXPECT_EQ(sent[1].body, "request=changePin&brokerAccount=A%20B&oldPin=1%2B2&newPin=3%204");
    EXPECT_NE(sent[1].Header("Cookie"), "") << "both are requests of the session";
}

TEST_F(PinRequestsTest, TheBrokerChecksAndChangesThePin)
{
    EXPECT_EQ(m_Engine.StorePin(Regular, DemoPin), 1);
    EXPECT_EQ(m_Engine.GetPinValid(Regular), 1);
    EXPECT_EQ(m_Engine.GetPinValid(Syariah), 0) << "each account is verified on its own";
    EXPECT_EQ(m_Engine.StorePin(Regular, "000000"), 1);
    EXPECT_EQ(m_Engine.GetPinValid(Regular), 0);

    EXPECT_EQ(m_Engine.ChangePin(Regular, "000000", "864200"), 0) << "a wrong old PIN";
    EXPECT_EQ(m_Engine.ChangePin("9999X9999", DemoPin, "864200"), 0) << "not the user's account";
    EXPECT_EQ(m_Engine.ChangePin(Regular, DemoPin, "864200"), 1);
    EXPECT_EQ(m_Engine.StorePin(Syariah, DemoPin), 1);
    EXPECT_EQ(m_Engine.GetPinValid(Syariah), 0) << "the old PIN no longer verifies";
    EXPECT_EQ(m_Engine.StorePin(Syariah, "864200"), 1);
    EXPECT_EQ(m_Engine.GetPinValid(Syariah), 1);
}
} // namespace pin_requests_test
