/*
 * Translates between a trading host and its position in DeploymentHosts::TradingHosts, with
 * CustomServer for a host found neither there nor as the alias.
 */
#include "login/core/LoginServerChoice.h"

#include "engine/DeploymentHosts.h"

namespace LoginServerChoice
{
int ServerIndexOfHost(std::string_view host)
{
    // HostOfServerIndex turns the alias into the first table entry.
    if (host == DeploymentHosts::MainTradingHostAlias)
        return 0;
    for (std::size_t i = 0; i < DeploymentHosts::TradingHosts.size(); ++i)
    {
        if (host == DeploymentHosts::TradingHosts[i])
            return static_cast<int>(i);
    }
    return CustomServer;
}

const char* HostOfServerIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(DeploymentHosts::TradingHosts.size()))
        return nullptr;
    return DeploymentHosts::TradingHosts[static_cast<std::size_t>(index)];
}
} // namespace LoginServerChoice
