#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/DeploymentHosts.h"
#include "login/core/LoginServerChoice.h"

using namespace LoginServerChoice;

TEST(LoginServerChoiceTest, ConfiguredHostToServerIndexAndBack)
{
    const std::vector<std::pair<std::string, int>> cases = {
        {DeploymentHosts::MainTradingHost, 0},
        {DeploymentHosts::MainTradingHostAlias, 0},
        {DeploymentHosts::TradingHosts[1], 1},
        {DeploymentHosts::TradingHosts[2], 2},
        {DeploymentHosts::TradingHosts[6], 6},
        // Exact comparison: a different case or a blank makes it another host.
        {"TRADE.tickora.example", CustomServer},
        {std::string(DeploymentHosts::MainTradingHost).append(" "), CustomServer},
        {DeploymentHosts::RetiredTradingHosts[0], CustomServer},
        {"127.0.0.1", CustomServer},
        {"", CustomServer},
    };
    for (const auto& [host, index] : cases)
        EXPECT_EQ(ServerIndexOfHost(host), index) << host;

    // Logging in on index 0 switches the alias to the main host's first name.
    EXPECT_STREQ(HostOfServerIndex(0), DeploymentHosts::MainTradingHost);
    for (int index = 1; index < CustomServer; ++index)
        EXPECT_EQ(ServerIndexOfHost(HostOfServerIndex(index)), index);
    EXPECT_EQ(HostOfServerIndex(CustomServer), nullptr);
    EXPECT_EQ(HostOfServerIndex(-1), nullptr);
}
