// The connection settings as choices and back: what the settings dialog shows
// for a given configuration, and what it stores for given choices.
#include <gtest/gtest.h>

#include "app/core/ConnectionChoices.h"
#include "engine/DeploymentHosts.h"

namespace
{
// The first three values after the name go into the settings, the other five are what the dialog
// should show. The cases fill the struct by position, so a new field must be added to each of them
// in the same place.
struct ShownCase
{
    const char* name;
    wxString server;
    wxString streamServer;
    wxString streamPort;
    int serverChoice;
    wxString customServer;
    int streamChoice;
    wxString customStream;
    int channel;
};

class ConnectionChoicesShown : public ::testing::TestWithParam<ShownCase>
{
};
} // namespace

TEST_P(ConnectionChoicesShown, FromSettings)
{
    const ShownCase& c = GetParam();
    AppConfig::Values settings;
    settings.m_Server = c.server;
    settings.m_StreamServer = c.streamServer;
    settings.m_StreamPort = c.streamPort;
    const ConnectionChoices shown = ConnectionChoices::FromSettings(settings);
    EXPECT_EQ(shown.m_Server, c.serverChoice);
    EXPECT_EQ(shown.m_CustomServer, c.customServer);
    EXPECT_EQ(shown.m_StreamServer, c.streamChoice);
    EXPECT_EQ(shown.m_CustomStreamServer, c.customStream);
    EXPECT_EQ(shown.m_StreamChannel, c.channel);
}

// Server choices 1 to 7 are listed hosts and 8 is the custom one. For the stream server 1 is
// "Auto", 2 to 5 are listed hosts and 6 is custom. Channel 1 stands for port 9016 and 2 for 9017;
// any other port, here 9018, falls back to 1. The custom text is filled in just for a custom
// choice, so an empty stream server shows as choice 6 with empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionChoicesShown,
    ::testing::Values(
        ShownCase{"MainHostAndAuto", "trade.tickora.example", "Auto", "9016", 1, "", 1, "", 1},
        ShownCase{"BackupAndMainStreamOnMock", "trade-backup.tickora.example", "stream.tickora.example",
                  "9017", 2, "", 2, "", 2},
        ShownCase{"LastBackupAndLastStream", "203.0.113.16", "203.0.113.33", "9016", 7, "", 5, "", 1},
        ShownCase{"UnknownHostsAreCustom", "10.0.0.5", "10.0.0.6", "9016", 8, "10.0.0.5", 6, "10.0.0.6", 1},
        ShownCase{"AliasOfMainHostShowsAsCustom", "olt.tickora.example", "Auto", "9016", 8,
                  "olt.tickora.example", 1, "", 1},
        ShownCase{"EmptyStreamServerIsCustom", "trade.tickora.example", "", "9016", 1, "", 6, "", 1},
        ShownCase{"UnknownPortShowsLive", "trade.tickora.example", "Auto", "9018", 1, "", 1, "", 1}),
    [](const ::testing::TestParamInfo<ShownCase>& p) { return p.param.name; });

// The way back, from choices to settings. It is not a plain mirror of FromSettings, because a
// custom host can be stored under another name.
TEST(ConnectionChoices, ApplyTo)
{
    struct Case
    {
        int server;
        wxString customServer;
        int stream;
        wxString customStream;
        int channel;
        wxString wantServer, wantStream, wantPort;
    };
    // In the first row both custom texts say "ignored" while the choices are 1, so text left over
    // in the field of a custom host must not reach the settings. The fourth row shows the same
    // fields being used, with choices 8 and 6.
    const Case cases[] = {
        {1, "ignored", 1, "ignored", 1, "trade.tickora.example", "Auto", "9016"},
        {2, "", 2, "", 2, "trade-backup.tickora.example", "stream.tickora.example", "9017"},
        {7, "", 5, "", 1, "203.0.113.16", "203.0.113.33", "9016"},
        {8, "10.0.0.5", 6, "10.0.0.6", 2, "10.0.0.5", "10.0.0.6", "9017"},
        // The alias is stored as the main host; an empty custom stream server is
        // stored empty, which the next login treats as "Auto".
        {8, "olt.tickora.example", 6, "", 1, "trade.tickora.example", "", "9016"},
    };
    for (const Case& c : cases)
    {
        ConnectionChoices choices;
        choices.m_Server = c.server;
        choices.m_CustomServer = c.customServer;
        choices.m_StreamServer = c.stream;
        choices.m_CustomStreamServer = c.customStream;
        choices.m_StreamChannel = c.channel;
        choices.m_Port = "8080";
        // The spaces at both ends show that the path is stored without trimming.
        choices.m_DataPath = " as typed ";
        AppConfig::Values settings;
        choices.ApplyTo(settings);
        SCOPED_TRACE(c.wantServer.utf8_string());
        EXPECT_EQ(settings.m_Server, c.wantServer);
        EXPECT_EQ(settings.m_StreamServer, c.wantStream);
        EXPECT_EQ(settings.m_StreamPort, c.wantPort);
        EXPECT_EQ(settings.m_Port, "8080");
        EXPECT_EQ(settings.m_DataPath, " as typed ");
    }
}

TEST(ConnectionChoices, EveryKnownHostRoundTrips)
{
    // Pairs each trading host with each stream host, so a host added to either list is covered
    // without a change here. A host that FromSettings did not know would still pass as custom
    // text, but one stored under a wrong choice would not.
    for (const char* host : DeploymentHosts::TradingHosts)
        for (const char* stream : DeploymentHosts::StreamHosts)
        {
            AppConfig::Values settings;
            settings.m_Server = host;
            settings.m_StreamServer = stream;
            // Port 9017 is used because 9016 is also what an unknown port falls back to, so a port
            // lost on the way would show up.
            settings.m_StreamPort = "9017";
            // The result goes into a second object, so values left over from the input cannot pass
            // for stored ones.
            AppConfig::Values stored;
            ConnectionChoices::FromSettings(settings).ApplyTo(stored);
            EXPECT_EQ(stored.m_Server, host);
            EXPECT_EQ(stored.m_StreamServer, stream);
            EXPECT_EQ(stored.m_StreamPort, "9017");
        }
}
