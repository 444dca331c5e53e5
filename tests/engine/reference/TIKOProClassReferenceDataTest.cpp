/*
 * Checks two kinds of settings an engine holds without asking a server: the built-in sector lists
 * and the addresses made from the server settings. In both, a second call must replace what it
 * owns and leave alone what was set by other means.
 */
#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "engine/reference/ReferenceData.h"
#include "engine/servers/ServerSettings.h"

TEST(SectorList, WritesTheTenBuiltInSectorsAndLeavesOtherEntries)
{
    TIKOProClass engine;
    auto& ref = engine.GetReference();
    // Key 11 is not one the built-in list writes, so it has to survive. Key 10 is one, so its
    // stale entry has to be replaced.
    ref.SetSubSector(11, {"AGRI", "PLANTATION"});
    ref.SetSubSector(10, {"stale", "stale"});

    // Called twice to show that a repeat adds no second set of entries.
    engine.InitSectorList();
    engine.InitSectorList();
    const auto sectors = ref.GetSectors();
    const auto subSectors = ref.GetSubSectors();

    ASSERT_EQ(sectors.size(), 10u);
    EXPECT_EQ(sectors.at(0).Name, "ALL SECTORS");
    EXPECT_EQ(sectors.at(0).Colour, 0xFFFFFF);
    EXPECT_EQ(sectors.at(3).Name, "BASIC-IND, MANUFACTUR");
    EXPECT_EQ(sectors.at(3).Colour, 0xFCB7B7);
    EXPECT_EQ(sectors.at(7).Name, "INFRASTRUC");
    EXPECT_EQ(sectors.at(7).Colour, 0x8DFB82);
    EXPECT_EQ(sectors.at(9).Name, "TRADE");
    EXPECT_EQ(sectors.at(9).Colour, 0xFF9933);

    // Ten entries at the keys 0, 10, 20 up to 90, and the one at 11 set above.
    ASSERT_EQ(subSectors.size(), 11u);
    for (int n = 0; n < 10; ++n)
    {
        EXPECT_EQ(subSectors.at(10 * n).SectorName, sectors.at(n).Name) << n;
        EXPECT_EQ(subSectors.at(10 * n).SubSectorName, "ALL SUBSECTORS") << n;
    }
    EXPECT_EQ(subSectors.at(11).SubSectorName, "PLANTATION");
}

TEST(ServerSettings, DefaultPortAndBannerAddressOutliveTheConfiguredTexts)
{
    TIKOProClass engine;
    EXPECT_EQ(engine.GetServerSettings().m_BannerListUrl,
              "https://storage.tickora.example/banners/tikopro3desktop.json");
    // No default port has been set yet, so the address below names none, although 8443 is
    // configured.
    engine.SetServerSettings("trade.example", "80", "8443", "/data", "/order", "/status", "", "");
    EXPECT_EQ(engine.GetServerSettings().DefaultPortUrl("/data?request=x"),
              "https://trade.example/data?request=x");

    // Both are set before the second SetServerSettings call, which has to keep them while it
    // changes the host.
    engine.SetDefaultHttpsPort("9443");
    engine.SetBannerListUrl("https://127.0.0.1:9443/banners/list.json");
    engine.SetServerSettings("other.example", "80", "8443", "/data", "/order", "/status", "", "");
    const TIKOProClass::ServerSettings servers = engine.GetServerSettings();
    EXPECT_EQ(servers.DefaultPortUrl("/data"), "https://other.example:9443/data");
    EXPECT_EQ(servers.SecureUrl("/data"), "https://other.example:8443/data");
    EXPECT_EQ(servers.m_BannerListUrl, "https://127.0.0.1:9443/banners/list.json");
}
