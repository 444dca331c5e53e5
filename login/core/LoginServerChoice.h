#pragma once

#include <string_view>

/// The login dialog's server index: which built-in trading host the
/// configured one is. Indices 0 to 6 follow DeploymentHosts::TradingHosts
/// (0 the main host, also under its second name, 1 the backup host by name,
/// 2 to 6 the backup addresses); 7 is any other host, used as configured.
/// Hosts are compared exactly, case included. Any thread.
namespace LoginServerChoice
{
inline constexpr int CustomServer = 7;

/// 0 to 6 for a built-in host, CustomServer for any other.
int ServerIndexOfHost(std::string_view host);
/// The built-in host of index 0 to 6 (index 0: the main host's first name);
/// nullptr for CustomServer and any other index.
const char* HostOfServerIndex(int index);
} // namespace LoginServerChoice
