// The rules of the launcher's connection settings: what the dialog shows for
// a configuration and what its Save stores; and the progress it draws.
#include <gtest/gtest.h>

#include "engine/DeploymentHosts.h"
#include "launcher/LauncherConfig.h"
#include "launcher/LauncherProgress.h"
#include "launcher/LauncherSettingsForm.h"

namespace
{
// One configuration and the form it should load into. Choices count from 1:
// LauncherTradingHosts[2] is server choice 3, and 6 stands for a custom server. For the stream
// server 1 is \"Auto\" and 2 is a typed address.
struct LoadCase
{
    // Used as the last part of the test's name, so it has to be unique and made of letters, digits
    // and underscores, as GoogleTest demands.
    const char* name;
    wxString server;
    wxString streamServer;
    int serverChoice;
    // True just for choice 6. With a built-in host the custom field is disabled and its text is
    // empty.
    bool customEnabled;
    wxString customServer;
    int streamChoice;
    bool customStreamEnabled;
    wxString customStream;
};

class LauncherSettingsLoad : public ::testing::TestWithParam<LoadCase>
{
};
} // namespace

// Loads the form from a configuration and compares each field. The ports and the update server are
// the same in every case, since they pass through as they are whatever the server choice.
TEST_P(LauncherSettingsLoad, FromConfig)
{
    const LoadCase& c = GetParam();
    LauncherConfig config;
    config.m_Server = c.server;
    config.m_StreamServer = c.streamServer;
    config.m_Port = "8080";
    config.m_SecurePort = "8443";
    config.m_UpdateServer = "10.0.0.9";
    const LauncherSettingsForm form = LauncherSettingsForm::Load(config);
    EXPECT_EQ(form.server, c.serverChoice);
    EXPECT_EQ(form.customServerEnabled, c.customEnabled);
    EXPECT_EQ(form.customServer, c.customServer);
    EXPECT_EQ(form.streamServer, c.streamChoice);
    EXPECT_EQ(form.customStreamServerEnabled, c.customStreamEnabled);
    EXPECT_EQ(form.customStreamServer, c.customStream);
    EXPECT_EQ(form.port, "8080");
    EXPECT_EQ(form.sslPort, "8443");
    EXPECT_EQ(form.updateServer, "10.0.0.9");
}

// Hosts and \"Auto\" are compared exactly, case included: a built-in host in capitals becomes
// choice 6 and \"auto\" is taken as an address. This way the text the user stored is shown
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherSettingsLoad,
    ::testing::Values(
        LoadCase{"FirstHost", DeploymentHosts::LauncherTradingHosts[0], "Auto", 1, false, "", 1, false, ""},
        LoadCase{"MainHostIsServer2", DeploymentHosts::MainTradingHost, "Auto", 2, false, "", 1, false, ""},
        LoadCase{"ThirdHost", DeploymentHosts::LauncherTradingHosts[2], "Auto", 3, false, "", 1, false, ""},
        LoadCase{"FifthHost", DeploymentHosts::LauncherTradingHosts[4], "Auto", 5, false, "", 1, false, ""},
        LoadCase{"UnknownHostIsCustom", "10.0.0.5", "Auto", 6, true, "10.0.0.5", 1, false, ""},
        LoadCase{"HostInOtherCaseIsCustom", "TRADE.TICKORA.EXAMPLE", "Auto", 6, true, "TRADE.TICKORA.EXAMPLE",
                 1, false, ""},
        LoadCase{"EmptyServerIsCustom", "", "Auto", 6, true, "", 1, false, ""},
        LoadCase{"LowerCaseAutoIsAnAddress", DeploymentHosts::MainTradingHost, "auto", 2, false, "", 2, true,
                 "auto"},
        LoadCase{"StreamAddress", DeploymentHosts::MainTradingHost, "10.0.0.6", 2, false, "", 2, true,
                 "10.0.0.6"}),
    [](const ::testing::TestParamInfo<LoadCase>& p) { return p.param.name; });

// Runs the opposite direction, from form to configuration. The choice decides what is stored, and
// the custom text counts only where the choice asks for it.
TEST(LauncherSettingsForm, StoreTakesBuiltInHostsOrTheCustomTextAsTyped)
{
    struct Case
    {
        int server;
        wxString customServer;
        int stream;
        wxString customStream;
        wxString expectServer;
        wxString expectStream;
    };
    const Case cases[] = {
        // Custom text kept while "Server 1" is chosen: the host is stored, not the text.
        {1, "10.0.0.5", 1, "", DeploymentHosts::LauncherTradingHosts[0], "Auto"},
        {3, "", 2, "10.0.0.6", DeploymentHosts::LauncherTradingHosts[2], "10.0.0.6"},
        {6, "10.0.0.5", 2, "", "10.0.0.5", ""},
        // An empty custom server is stored empty: updates then use the update server alone.
        {6, "", 1, "x", "", "Auto"},
        // A choice outside the list stores the custom text, and leaves the stream server.
        {0, "typed", 3, "ignored", "typed", "unchanged"},
    };
    for (const Case& c : cases)
    {
        LauncherConfig config;
        // A marker that no valid choice would store; stream choice 3 must leave it in place.
        config.m_StreamServer = "unchanged";
        LauncherSettingsForm form;
        form.server = c.server;
        form.customServer = c.customServer;
        form.streamServer = c.stream;
        form.customStreamServer = c.customStream;
        // Text that is no port must still arrive in the configuration as typed, and the empty
        // fields below must replace the defaults.
        form.port = "not a number";
        form.sslPort = "";
        form.updateServer = "";
        form.Store(config);
        EXPECT_EQ(config.m_Server, c.expectServer) << c.server;
        EXPECT_EQ(config.m_StreamServer, c.expectStream) << c.stream;
        EXPECT_EQ(config.m_Port, "not a number") << "nothing is validated";
        EXPECT_EQ(config.m_SecurePort, "");
        EXPECT_EQ(config.m_UpdateServer, "");
    }
}

TEST(LauncherProgress, GaugeAndLine)
{
    struct Case
    {
        int current;
        int total;
        // Whole percent, rounded down and held between 0 and 100.
        int gauge;
    };
    // 2 of 3 is 66.67 percent and gives 66, while 13 of 12 is held at 100. A total of 0 or less
    // gives 0 instead of a division. In the last case current times 100 doesn't fit in 32 bits, so
    // the product needs a wider type.
    const Case cases[] = {
        {0, 0, 0},  {3, 0, 0},  {0, -1, 0},    {0, 12, 0},    {3, 12, 25},
        {1, 3, 33}, {2, 3, 66}, {12, 12, 100}, {13, 12, 100}, {2147483647, 2147483647, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(LauncherProgress::Gauge(c.current, c.total), c.gauge) << c.current << " of " << c.total;

    EXPECT_EQ(LauncherProgress::Line(3, 12, "login-00.png"), "3 of 12 login-00.png");
    // With no file name the space after the total stays, so the text is not trimmed.
    EXPECT_EQ(LauncherProgress::Line(0, 0, ""), "0 of 0 ");
}
