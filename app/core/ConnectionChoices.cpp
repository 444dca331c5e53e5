/*
 * Translates between host names and numbered choices in both directions. A known host's number is
 * its position in a DeploymentHosts array plus a first value, so reordering an array changes the
 * numbers, and the custom values in the header have to stay beyond the last host.
 */
#include "app/core/ConnectionChoices.h"

#include "engine/DeploymentHosts.h"

namespace
{
// Choice value of `host` in `hosts` (numbered from `firstValue`), or 0.
template <class Hosts>
int ChoiceOf(const Hosts& hosts, int firstValue, const wxString& host)
{
    // The third stream host, with firstValue 2, gives 2 + 2 = 4. Zero can mean "not found" because
    // the choices start at 1.
    for (size_t i = 0; i < hosts.size(); ++i)
        if (host == hosts[i])
            return firstValue + static_cast<int>(i);
    return 0;
}

constexpr int FirstStreamHost = 2;
const wxString LivePort = "9016";
const wxString MockPort = "9017";
} // namespace

ConnectionChoices ConnectionChoices::FromSettings(const AppConfig::Values& settings)
{
    ConnectionChoices c;
    c.m_Server = ChoiceOf(DeploymentHosts::TradingHosts, 1, settings.m_Server);
    if (c.m_Server == 0)
    {
        c.m_Server = CustomServer;
        c.m_CustomServer = settings.m_Server;
    }
    c.m_Port = settings.m_Port;
    c.m_SecurePort = settings.m_SecurePort;
    c.m_PNServer = settings.m_PNServer;
    c.m_DataServer = settings.m_DataServer;
    c.m_DataPath = settings.m_DataPath;

    // An empty text is not taken for "Auto" here: like any host not in the array it becomes the
    // custom choice.
    if (settings.m_StreamServer == "Auto")
        c.m_StreamServer = AutoStream;
    else if (const int known =
                 ChoiceOf(DeploymentHosts::StreamHosts, FirstStreamHost, settings.m_StreamServer))
        c.m_StreamServer = known;
    else
    {
        c.m_StreamServer = CustomStreamServer;
        c.m_CustomStreamServer = settings.m_StreamServer;
    }
    c.m_StreamChannel = settings.m_StreamPort == MockPort ? MockChannel : LiveChannel;
    return c;
}

void ConnectionChoices::ApplyTo(AppConfig::Values& settings) const
{
    // Choice 2 stores TradingHosts[1]. A number that is neither custom nor within the array leaves
    // the setting as it was.
    if (IsCustomServer())
        settings.m_Server = m_CustomServer == DeploymentHosts::MainTradingHostAlias
                                ? wxString(DeploymentHosts::MainTradingHost)
                                : m_CustomServer;
    else if (m_Server >= 1 && m_Server <= static_cast<int>(DeploymentHosts::TradingHosts.size()))
        settings.m_Server = DeploymentHosts::TradingHosts[m_Server - 1];
    settings.m_Port = m_Port;
    settings.m_SecurePort = m_SecurePort;
    settings.m_PNServer = m_PNServer;
    settings.m_DataServer = m_DataServer;
    settings.m_DataPath = m_DataPath;

    // Here a number out of range is stored as "Auto", unlike the trading server above.
    if (IsCustomStreamServer())
        settings.m_StreamServer = m_CustomStreamServer;
    else if (m_StreamServer >= FirstStreamHost &&
             m_StreamServer < FirstStreamHost + static_cast<int>(DeploymentHosts::StreamHosts.size()))
        settings.m_StreamServer = DeploymentHosts::StreamHosts[m_StreamServer - FirstStreamHost];
    else
        settings.m_StreamServer = "Auto";
    // One of two ports is written, so a setting of "9020", shown as the live channel, is stored
    // back as "9016".
    settings.m_StreamPort = m_StreamChannel == LiveChannel ? LivePort : MockPort;
}
