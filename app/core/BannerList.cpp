#include "app/core/BannerList.h"

#include <string_view>

#include <rapidjson/document.h>

#include "transport/CacheFileName.h"
#include "transport/ReplyLines.h"
#include "ui/core/NumberText.h"

namespace
{
using JsonValue = rapidjson::Value;

constexpr int TickerBackColour = 0xFFFFFF;
/// Ticker banners start as if last updated this long ago, so the main window
/// updates them at its first chance.
constexpr std::chrono::seconds TickerFirstUpdateAge{50};

/// A member of the banner object when it is a text; null when missing or of another kind.
const JsonValue* TextMember(const JsonValue& banner, const char* name)
{
    const auto member = banner.FindMember(name);
    return member != banner.MemberEnd() && member->value.IsString() ? &member->value : nullptr;
}

void ReadText(const JsonValue& banner, const char* name, std::string& field)
{
    if (const JsonValue* value = TextMember(banner, name))
        field.assign(value->GetString(), value->GetStringLength());
}

BannerItem ReadBanner(const JsonValue& banner, BannerKind kind, std::chrono::steady_clock::time_point now)
{
    BannerItem item;
    if (kind == BannerKind::Ticker)
    {
        item.BackColour = TickerBackColour;
        item.LastUpdate = now - TickerFirstUpdateAge;
        item.FirstUpdate = 1;
        item.Sharia = -1;
    }
    if (!banner.IsObject())
        return item;

    ReadText(banner, "img", item.ImageUrl);
    ReadText(banner, "target", item.Target);
    ReadText(banner, "title", item.Title);
    if (kind == BannerKind::Popup)
        return item;

    ReadText(banner, "tooltip", item.Tooltip);
    std::string colour;
    ReadText(banner, "bgcolor", colour);
    if (!colour.empty())
        item.BackColour = ParseHexColour(colour);
    if (kind == BannerKind::Ticker)
    {
        const auto sharia = banner.FindMember("sharia");
        if (sharia != banner.MemberEnd() && sharia->value.IsBool())
            item.Sharia = sharia->value.GetBool() ? 1 : 0;
    }
    return item;
}
} // namespace

std::vector<BannerEntry> ParseBannerList(const std::string& text, std::chrono::steady_clock::time_point now)
{
    static constexpr struct
    {
        const char* Array;
        BannerKind Kind;
    } Arrays[] = {
        {"loginBanners", BannerKind::Login},
        {"tickerBanners", BannerKind::Ticker},
        {"afterLoginPopupBanners", BannerKind::Popup},
    };

    std::vector<BannerEntry> banners;
    ReplyLines lines(text);
    for (std::string_view line; lines.Next(line);)
    {
        rapidjson::Document doc;
        // Without recursion, so a hostile nesting depth cannot exhaust the stack.
        if (doc.Parse<rapidjson::kParseIterativeFlag>(line.data(), line.size()).HasParseError())
            break;
        if (!doc.IsObject())
            continue;
        for (const auto& array : Arrays)
        {
            const auto member = doc.FindMember(array.Array);
            if (member == doc.MemberEnd() || !member->value.IsArray())
                continue;
            for (const JsonValue& banner : member->value.GetArray())
            {
                // Only the login dialog keeps a place for an element that is no banner.
                if (banner.IsObject() || array.Kind == BannerKind::Login)
                    banners.push_back({array.Kind, ReadBanner(banner, array.Kind, now)});
            }
        }
    }
    return banners;
}

std::string BannerImageFile(const std::string& imageUrl)
{
    return CacheFileOfUrl(imageUrl, "banner", "Tempfile.bmp");
}
