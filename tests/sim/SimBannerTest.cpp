// The simulated banner storage: the list points at pictures on the simulator
// itself, whichever name and port the client used.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "tests/support/SimProcess.h"
#include "transport/HttpTransport.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace
{
// Tests that follow the banner list as a client would: fetch it, read its three arrays, then
// request each picture it names. The simulator comes from the base class, so it exists before this
// constructor asks it for its CA file, and the transfers use that file for HTTPS.
class SimBannerTest : public SimBrokerTest
{
protected:
    SimBannerTest() { m_Settings.caBundle = m_Sim.CaFile(); }

    HttpLibrary m_Library;
    TransferSettings m_Settings;
};

TEST_F(SimBannerTest, TheListNamesPicturesOnTheSimulatorThatAreServed)
{
    const HttpReply list = HttpGet(m_Sim.Url("/banners/tikopro3desktop.json"), {}, m_Settings);
    ASSERT_TRUE(list.completed);
    ASSERT_EQ(list.status, 200);
    rapidjson::Document doc;
    ASSERT_FALSE(doc.Parse(list.body.c_str()).HasParseError()) << "one line, one JSON object";

    // The length is given so that exactly four bytes are compared. The hex escape ends after 89
    // because P is not a hex digit.
    const std::string png("\x89PNG", 4);
    const struct
    {
        const char* array;
        std::string signature;
    } kinds[] = {{"loginBanners", png}, {"tickerBanners", "GIF89a"}, {"afterLoginPopupBanners", png}};
    // Gathered over the banners of all three arrays, so one matching title in any of them is
    // enough.
    bool margin = false;
    for (const auto& kind : kinds)
    {
        // RapidJSON requires a member to exist before operator[] reads it, hence the HasMember
        // test first. A failure here ends the test before the loop below could read a missing
        // array.
        ASSERT_TRUE(doc.HasMember(kind.array) && doc[kind.array].IsArray()) << kind.array;
        ASSERT_GE(doc[kind.array].Size(), 2u) << kind.array;
        for (const rapidjson::Value& banner : doc[kind.array].GetArray())
        {
            const std::string img = banner["img"].GetString();
            EXPECT_THAT(img, StartsWith(m_Sim.Url("/banners/")));
            EXPECT_THAT(banner["target"].GetString(), StartsWith("https://"));
            const HttpReply picture = HttpGet(img, {}, m_Settings);
            EXPECT_EQ(picture.status, 200) << img;
            EXPECT_THAT(picture.body, StartsWith(kind.signature)) << img;
            margin = margin || std::string(banner["title"].GetString()).find("Margin") != std::string::npos;
        }
    }
    EXPECT_TRUE(margin) << "the main window looks for a margin banner";
    // Index 0 exists here because the loop has already asserted at least two entries in this
    // array.
    EXPECT_EQ(std::string(doc["afterLoginPopupBanners"][0]["img"].GetString()),
              m_Sim.Url("/banners/Margin.png"))
        << "the promotional dialog opens on this picture";
}

TEST_F(SimBannerTest, PicturesFollowTheHostTheClientUsedAndUnknownOnesAre404)
{
    const std::string localhost = "https://localhost:" + std::to_string(m_Sim.HttpsPort());
    const HttpReply list = HttpGet(localhost + "/banners/tikopro3desktop.json", {}, m_Settings);
    ASSERT_EQ(list.status, 200);
    // The surrounding quotes make this match a whole JSON string, so the link must begin with the
    // very host and port of the request.
    EXPECT_THAT(list.body, HasSubstr("\"" + localhost + "/banners/login-margin.png\""));
    EXPECT_EQ(list.body.find("{origin}"), std::string::npos);

    EXPECT_EQ(HttpGet(m_Sim.Url("/banners/none.png"), {}, m_Settings).status, 404);
    // The scripted reply serves one request: the first fetch gets 500 and the next gets the
    // picture again with 200.
    m_Sim.NextReply("/banners/Margin.png", 500, "Internal Server Error");
    EXPECT_EQ(HttpGet(m_Sim.Url("/banners/Margin.png"), {}, m_Settings).status, 500)
        << "tests steer pictures";
    EXPECT_EQ(HttpGet(m_Sim.Url("/banners/Margin.png"), {}, m_Settings).status, 200);
}
} // namespace
