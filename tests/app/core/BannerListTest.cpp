// Reading the banner list: banner kinds, members by kind, defaults, the line
// rules, and the picture names that must never leave the "banner" folder.
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/BannerList.h"

namespace
{
using Clock = std::chrono::steady_clock;

// A fixed moment makes the times in the result exact: the ticker's LastUpdate is compared for
// equality. It lies 1000 hours after the clock's zero, so taking 50 seconds off stays well above
// it.
const Clock::time_point Now = Clock::time_point(std::chrono::hours(1000));

std::vector<BannerKind> Kinds(const std::vector<BannerEntry>& banners)
{
    std::vector<BannerKind> kinds;
    for (const BannerEntry& banner : banners)
        kinds.push_back(banner.Kind);
    return kinds;
}

// The titles show both which banners were read and in what order. A banner without a title appears
// as an empty string, so it still counts in the comparison.
std::vector<std::string> Titles(const std::vector<BannerEntry>& banners)
{
    std::vector<std::string> titles;
    for (const BannerEntry& banner : banners)
        titles.push_back(banner.Item.Title);
    return titles;
}
} // namespace

TEST(BannerList, EachKindTakesItsOwnMembersAndDefaults)
{
    // The pieces join into a single line without breaks, since the parser takes each line as a
    // document of its own. Tickers stand first and login banners last, so an order copied from the
    // text would be noticed.
    const std::string list =
        R"({"tickerBanners":[)"
        R"({"img":"https://s/b/m.gif","target":"https://t/m","title":"Margin","tooltip":"Klik","bgcolor":"#0B2D62","sharia":false},)"
        R"({"title":"Syariah","sharia":true},{"title":"All","sharia":null},{"title":"Odd","sharia":1,"bgcolor":""}],)"
        R"("afterLoginPopupBanners":[{"img":"https://s/b/Margin.png","target":"https://t/p","title":"Promo","tooltip":"x","bgcolor":"#123"}],)"
        R"("loginBanners":[{"img":"https://s/b/l.png","target":"https://t/l","title":"Login","tooltip":"Tip","bgcolor":"#0F0"},{"title":"Plain"}],)"
        R"("otherBanners":[{"title":"ignored"}]})";
    const std::vector<BannerEntry> banners = ParseBannerList(list, Now);

    // The arrays are read login, ticker, popup, whatever their order in the line.
    ASSERT_EQ(Titles(banners),
              (std::vector<std::string>{"Login", "Plain", "Margin", "Syariah", "All", "Odd", "Promo"}));

    const BannerItem& login = banners[0].Item;
    EXPECT_EQ(login.ImageUrl, "https://s/b/l.png");
    EXPECT_EQ(login.Target, "https://t/l");
    EXPECT_EQ(login.Tooltip, "Tip");
    EXPECT_EQ(login.BackColour, 0x00FF00) << "#0F0 is #00FF00";
    EXPECT_TRUE(login.ImageFile.empty()) << "left to the image cache";
    EXPECT_EQ(login.FirstUpdate, 0);
    EXPECT_EQ(login.Sharia, 0);
    EXPECT_EQ(banners[1].Item.BackColour, 0x7F7F7F) << "a login banner without bgcolor";

    const BannerItem& margin = banners[2].Item;
    EXPECT_EQ(banners[2].Kind, BannerKind::Ticker);
    EXPECT_EQ(margin.Tooltip, "Klik");
    // "#0B2D62" has red 0B, green 2D and blue 62; with red lowest the number reads 62 2D 0B. The
    // login colour #0F0 could not show this, because it is the same in both directions.
    EXPECT_EQ(margin.BackColour, 0x622D0B) << "red in the low byte";
    EXPECT_EQ(margin.Sharia, 0);
    EXPECT_EQ(margin.FirstUpdate, 1);
    // A ticker starts with FirstUpdate 1 and a LastUpdate 50 seconds before the time passed in,
    // whereas login and popup banners have FirstUpdate 0.
    EXPECT_EQ(margin.LastUpdate, Now - std::chrono::seconds(50));
    EXPECT_EQ(banners[3].Item.Sharia, 1);
    EXPECT_EQ(banners[3].Item.BackColour, 0xFFFFFF) << "a ticker banner without bgcolor";
    EXPECT_EQ(banners[4].Item.Sharia, -1) << "null: everybody";
    EXPECT_EQ(banners[5].Item.Sharia, -1) << "not a boolean counts as missing";
    EXPECT_EQ(banners[5].Item.BackColour, 0xFFFFFF) << "an empty bgcolor keeps the default";

    const BannerItem& popup = banners[6].Item;
    EXPECT_EQ(banners[6].Kind, BannerKind::Popup);
    EXPECT_EQ(popup.ImageUrl, "https://s/b/Margin.png");
    EXPECT_EQ(popup.Target, "https://t/p");
    EXPECT_TRUE(popup.Tooltip.empty()) << "popups take no tooltip";
    // The popup in the list does give "#123", which would come out as 0x332211 if it were read.
    // The grey default shows that the member is passed over for this kind.
    EXPECT_EQ(popup.BackColour, 0x7F7F7F) << "nor a colour";
    EXPECT_EQ(popup.FirstUpdate, 0);
}

namespace
{
// One text and the titles expected from it. The name becomes part of the test's name, where
// GoogleTest allows letters, digits and underscores but no spaces.
struct LinesCase
{
    const char* name;
    std::string text;
    std::vector<std::string> titles;
};

// GoogleTest finds this by its argument type and uses it when it prints a parameter. Without it
// the whole struct would be dumped, including a text of more than 100000 characters.
void PrintTo(const LinesCase& c, std::ostream* out)
{
    *out << c.name;
}

// Appended, not added: g++ 12 warns falsely on adding to a temporary string at -O2.
std::string DeepNesting()
{
    // Round brackets choose the constructor that takes a count and a character; curly ones would
    // mean a list of characters. The 100000 open brackets are never closed, so the first line is
    // not JSON and the good second line is not reached.
    std::string text(100000, '[');
    text.append("\n{\"loginBanners\":[{\"title\":\"A\"}]}");
    return text;
}

class BannerListLines : public testing::TestWithParam<LinesCase>
{
};

TEST_P(BannerListLines, GiveTheBannersOfTheLinesReadBeforeTheFirstThatIsNotJson)
{
    EXPECT_EQ(Titles(ParseBannerList(GetParam().text, Now)), GetParam().titles);
}

// A line that is not JSON ends the reading, while a JSON line that is no object is merely skipped.
// So a document spread over lines gives nothing, as its first line is a lone "{", but "[1,2]" does
// not hide the banner after it. In NonObjectElements the login 7 becomes a banner with an empty
// title, while the ticker 7, the popup "x" and the null give none, leaving "", "A" and "P".
INSTANTIATE_TEST_SUITE_P(
    Texts, BannerListLines,
    testing::Values(
        LinesCase{"Empty", "", {}},
        LinesCase{"OneDocumentOverSeveralLines", "{\n\"loginBanners\":[{\"title\":\"A\"}]\n}\n", {}},
        LinesCase{"SecondLineNotJson", "{\"loginBanners\":[{\"title\":\"A\"}]}\n<html>\n", {"A"}},
        LinesCase{"NothingAfterTheFirstBadLine",
                  "{\"loginBanners\":[{\"title\":\"A\"}]}\noops\n{\"loginBanners\":[{\"title\":\"B\"}]}",
                  {"A"}},
        LinesCase{
            "LinesInOrderWithCarriageReturns",
            "{\"afterLoginPopupBanners\":[{\"title\":\"P\"}]}\r\n{\"loginBanners\":[{\"title\":\"L\"}]}\r\n",
            {"P", "L"}},
        LinesCase{"NonObjectLinesSkipped", "[1,2]\n\"text\"\n{\"loginBanners\":[{\"title\":\"A\"}]}", {"A"}},
        LinesCase{"MemberThatIsNoArray",
                  "{\"loginBanners\":{\"title\":\"A\"},\"tickerBanners\":[{\"title\":\"T\"}]}",
                  {"T"}},
        LinesCase{"NonObjectElements",
                  "{\"loginBanners\":[7,{\"title\":\"A\"}],\"tickerBanners\":[7],"
                  "\"afterLoginPopupBanners\":[\"x\",null,{\"title\":\"P\"}]}",
                  {"", "A", "P"}},
        LinesCase{"DeepNestingIsNoCrash", DeepNesting(), {}}),
    [](const testing::TestParamInfo<LinesCase>& param) { return param.param.name; });

TEST(BannerList, ANonObjectLoginElementIsAnEmptyBanner)
{
    const auto banners = ParseBannerList(R"({"loginBanners":[1,{"title":"A"}],"tickerBanners":[1]})", Now);
    // Two banners come from three elements: the number among the login banners still takes a place
    // with the defaults, the one among the tickers is dropped.
    EXPECT_EQ(Kinds(banners), (std::vector<BannerKind>{BannerKind::Login, BannerKind::Login}));
    EXPECT_TRUE(banners[0].Item.ImageUrl.empty());
    EXPECT_EQ(banners[0].Item.BackColour, 0x7F7F7F);
}

// An empty file means that the url gives no usable name, and so no picture is to be stored.
struct NameCase
{
    const char* url;
    const char* file;
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << '"' << c.url << '"';
}

class BannerImageFileTest : public testing::TestWithParam<NameCase>
{
};

TEST_P(BannerImageFileTest, IsAPlainNameInTheBannerFolderOrNone)
{
    const std::string file = BannerImageFile(GetParam().url);
    EXPECT_EQ(file, GetParam().file);
    if (!file.empty())
    {
        // lexically_normal resolves ".." in the text alone, without looking at the disk. A name
        // that climbed out, such as banner/../x, would become x and its parent would no longer be
        // "banner".
        EXPECT_EQ(std::filesystem::path(file).lexically_normal().parent_path(), "banner") << file;
    }
}

// The name is whatever follows the last slash, query included, so "promo.gif?v=2" is kept whole.
// Without any slash the shared Tempfile.bmp is used, which is why "a\b" gets a name while the
// backslash in "a\..\b.png" is refused. A colon, a tab, "." and ".." are refused too. "%2F" is not
// decoded and stays harmless text inside one name, and three dots are an ordinary name.
INSTANTIATE_TEST_SUITE_P(
    Urls, BannerImageFileTest,
    testing::Values(NameCase{"https://cdn.example/banners/Margin.png", "banner/Margin.png"},
                    NameCase{"https://cdn.example/b/promo.gif?v=2", "banner/promo.gif?v=2"},
                    NameCase{"Margin.png", "banner/Tempfile.bmp"}, NameCase{"a\\b", "banner/Tempfile.bmp"},
                    NameCase{"https://cdn.example/banners/", ""}, NameCase{"https://cdn.example/.", ""},
                    NameCase{"https://cdn.example/..", ""}, NameCase{"https://cdn.example/a\\..\\b.png", ""},
                    NameCase{"https://cdn.example/C:x.png", ""}, NameCase{"https://cdn.example/a\tb.png", ""},
                    NameCase{"https://cdn.example/..%2F..%2Fetc", "banner/..%2F..%2Fetc"},
                    NameCase{"https://cdn.example/...", "banner/..."}));
} // namespace
