/*
 * Decides which banners concern margin, builds the limit query and turns its reply into tooltip
 * text. The functions share no state: the reply to the address from MarginLimitUrl goes to
 * MarginTooltip, which reads it through ReadMarginLimit and picks the wording.
 */
#include "app/core/MarginBanner.h"

#include <rapidjson/document.h>

#include "transport/HttpTransport.h"
#include "transport/JsonLines.h"
#include "ui/core/NumberText.h"

bool MarginBanner::IsMarginBanner(const std::string& title)
{
    return title.find("Margin") != std::string::npos;
}

bool MarginBanner::IsMarginTarget(const std::string& target)
{
    return target.find("margin") != std::string::npos;
}

std::string MarginBanner::MarginLimitUrl(const std::string& baseUrl, const std::string& account)
{
    // Encoded once, because the same account fills both custId and brokerAccountId.
    const std::string encoded = PercentEncode(account);
    std::string url = baseUrl;
    url += "/tk2/orderStatus?request=marginPortf&custId=";
    url += encoded;
    url += "&brokerAccountId=";
    url += encoded;
    return url;
}

double MarginBanner::ReadMarginLimit(const std::string& reply, bool* found)
{
    double limit = 0;
    bool any = false;
    // A later line wins.
    ForEachJsonLine(reply,
                    [&](const rapidjson::Document& line)
                    {
                        if (!line.IsObject())
                            return;
                        const auto data = line.FindMember("data");
                        if (data == line.MemberEnd() || !data->value.IsObject())
                            return;
                        const auto value = data->value.FindMember("marginLimit");
                        // A limit that is not a number is skipped like a missing one, so an
                        // earlier line's value stands: 5 followed by "x" gives 5.
                        if (value != data->value.MemberEnd() && value->value.IsNumber())
                        {
                            limit = value->value.GetDouble();
                            any = true;
                        }
                    });
    if (found != nullptr)
        *found = any;
    return limit;
}

// Without a limit the value is 0, so a user without a margin account gets the equity text, and
// only a margin user sees the empty number. Exactly 200,000,000 already gets the offer, since the
// comparison is strict.
std::string MarginBanner::MarginTooltip(const std::string& reply, bool marginUser, const std::locale& locale)
{
    bool found = false;
    const double limit = ReadMarginLimit(reply, &found);
    const std::string limitText = found ? FormatNumber(locale, 0, limit) : std::string();
    std::string tip;
    if (marginUser)
    {
        tip = "Anda memiliki Rekening Margin dan limit Anda saat ini adalah Rp. ";
        tip += limitText;
    }
    else if (limit < 200000000.0)
        tip = "Nilai Ekuitas Anda saat ini belum mencukupi untuk mengajukan fasilitas margin. Klik untuk "
              "mengetahui persyaratan lebih lanjut";
    else
    {
        tip = "Limit margin yang dapat Anda peroleh saat ini adalah: Rp. ";
        tip += limitText;
        tip += " klik untuk mengajukan fasilitas margin";
    }
    return tip;
}
