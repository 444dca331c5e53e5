/*
 * Translates between the stored connection settings and the numbered choices of a dialog. Load
 * finds the choice that stands for a stored text, and Store turns the choice back into text. Both
 * use the same host list, so its order decides what each number means.
 */
#include "launcher/LauncherSettingsForm.h"

#include <cstddef>

#include "engine/DeploymentHosts.h"
#include "launcher/LauncherConfig.h"

namespace
{
constexpr const char* kAutoStreamText = "Auto";
}

LauncherSettingsForm LauncherSettingsForm::Load(const LauncherConfig& config)
{
    LauncherSettingsForm form;
    // Custom stands unless the loop finds the host.
    form.server = kCustomServer;
    const auto& hosts = DeploymentHosts::LauncherTradingHosts;
    for (std::size_t i = 0; i < hosts.size(); ++i)
    {
        if (config.m_Server == hosts[i])
        {
            // Choices count from 1 and the array from 0: hosts[1] is choice 2, and Store subtracts
            // the 1 again.
            form.server = static_cast<int>(i) + 1;
            break;
        }
    }
    if (form.server == kCustomServer)
    {
        form.customServerEnabled = true;
        form.customServer = config.m_Server;
    }
    form.port = config.m_Port;
    form.sslPort = config.m_SecurePort;
    form.updateServer = config.m_UpdateServer;
    if (config.m_StreamServer == kAutoStreamText)
        form.streamServer = kAutoStream;
    else
    {
        form.streamServer = kStreamAddress;
        form.customStreamServerEnabled = true;
        form.customStreamServer = config.m_StreamServer;
    }
    return form;
}

void LauncherSettingsForm::Store(LauncherConfig& config) const
{
    const auto& hosts = DeploymentHosts::LauncherTradingHosts;
    if (server >= 1 && server <= static_cast<int>(hosts.size()))
        config.m_Server = hosts[static_cast<std::size_t>(server - 1)];
    else
        config.m_Server = customServer;
    config.m_Port = port;
    config.m_SecurePort = sslPort;
    config.m_UpdateServer = updateServer;
    // An address typed as "Auto" is stored like the choice itself, so the next Load shows it as
    // Auto.
    if (streamServer == kAutoStream)
        config.m_StreamServer = kAutoStreamText;
    else if (streamServer == kStreamAddress)
        config.m_StreamServer = customStreamServer;
}
