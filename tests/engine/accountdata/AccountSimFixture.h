#pragma once

#include <string>

#include <gtest/gtest.h>

#include "sim/SimRequest.h"
#include "tests/login/core/LoginSimFixture.h"

/// demo01's regular account, which the account tests act on.
inline constexpr const char* kRegularAccount = "0011D0001";

/// demo01 logged in at the test's own simulator, its accounts loaded and
/// the regular account's PIN verified.
class AccountSimFixture : public LoginSimFixture
{
protected:
    AccountSimFixture()
    {
        login3thread worker;
        EXPECT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        EXPECT_EQ(m_Engine.LoadAccList(), 1);
        EXPECT_EQ(m_Engine.StorePin(kRegularAccount, "246810"), 1);
    }

    /// The last request of that name the broker received.
    SimRequest Last(const std::string& name) const
    {
        SimRequest last;
        for (const SimRequest& request : m_Sim.Received())
        {
            if (request.name == name)
                last = request;
        }
        return last;
    }
};
