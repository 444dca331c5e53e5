/*
 * Computes the prices, volumes, totals and limits of an order, and checks its input. Both price
 * list readers expand a range through PriceSteps. ReadVolume's lots feed the totals, and HasRoom
 * decides for the limit functions whether anything is left to spend. ReadCustLimit fills the two
 * amounts those functions take. The bounds in CheckOrder and CheckAmend match TruncatedInt, so a
 * checked lot is never clamped when it is written.
 */
#include "products/eipo/core/EIPOOrderRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include <fmt/format.h>
#include <rapidjson/document.h>

#include "products/core/JsonMembers.h"
#include "products/core/ProductReply.h"
#include "products/eipo/core/EIPORows.h"
#include "trading/PriceFractions.h"
#include "ui/core/NumberText.h"

namespace
{
/// 2^53: every whole amount up to it is exact in a double.
constexpr double kMostRupiah = 9'007'199'254'740'992.0;
} // namespace

std::vector<int> EIPOOrderRules::BookPriceList(const std::string& priceText)
{
    const std::size_t dash = priceText.find('-');
    const int low = ParseInt(priceText.substr(0, dash));
    int high = 0;
    if (dash != std::string::npos)
        high = ParseInt(priceText.substr(dash + 1, priceText.find('-', dash + 1) - dash - 1));
    if (low <= 0)
        return {};
    if (high <= 0 || low >= high)
        return {low};
    return PriceSteps(low, high);
}

std::vector<int> EIPOOrderRules::PriceSteps(int low, int high)
{
    std::vector<int> prices;
    // The bands of the exchange itself: a user's own step settings must not
    // change which prices the service accepts.
    const PriceFractions steps;
    // low is in the list whenever it is at most high, but high only when a step lands on it: with
    // a step of 5, 100 to 112 gives 100, 105 and 110.
    for (int price = low; price <= high;)
    {
        prices.push_back(price);
        const int next = steps.StepUp(price);
        // A step that does not move up would repeat this loop forever.
        if (next <= price)
            break;
        price = next;
    }
    return prices;
}

namespace
{
/// The int at the start of a price part: blanks, an optional sign, digits
/// up to the first other character; 0 without digits, clamped to an int.
int ReadPricePart(std::string_view part)
{
    std::size_t at = part.find_first_not_of(" \t");
    if (at == std::string_view::npos)
        return 0;
    const bool negative = part[at] == '-';
    if (part[at] == '+' || part[at] == '-')
        ++at;
    long long value = 0;
    // Capping at every digit keeps a long run of digits from overflowing. The cap is one above the
    // largest int so that a negative number can still reach the smallest one.
    for (; at < part.size() && part[at] >= '0' && part[at] <= '9'; ++at)
        value = std::min<long long>(value * 10 + (part[at] - '0'), std::numeric_limits<int>::max() + 1LL);
    value = negative ? -value : value;
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

EIPOOrderRules::AmendPrices EIPOOrderRules::AmendPriceList(const std::string& priceText, int oldPrice)
{
    // The parts are split on every hyphen, so a sign can only be a "+"; a
    // leading "-" leaves an empty first part.
    const std::string_view text = priceText;
    const std::size_t dash = text.find('-');
    const int low = ReadPricePart(text.substr(0, dash));
    int high = 0;
    if (dash != std::string_view::npos)
        high = ReadPricePart(text.substr(dash + 1, text.find('-', dash + 1) - dash - 1));
    AmendPrices list;
    if (low > 0 && high > 0 && high > low)
    {
        list.prices = PriceSteps(low, high);
        list.oldPrice = oldPrice;
        const auto found = std::find(list.prices.begin(), list.prices.end(), oldPrice);
        // With prices 100, 105 and 110, an old price of 105 selects 1; a price outside the steps
        // leaves -1.
        if (found != list.prices.end())
            list.selection = static_cast<int>(found - list.prices.begin());
        return list;
    }
    // The list has one entry even when low is 0 or less, where BookPriceList returns an empty one.
    list.prices = {low};
    list.oldPrice = low;
    return list;
}

EIPOOrderRules::ImageKind EIPOOrderRules::LogoImageKind(const std::string& path)
{
    struct Mark
    {
        const char* text;
        ImageKind kind;
    };
    static constexpr Mark kMarks[] = {
        {".bmp", ImageKind::Bmp},   {".BMP", ImageKind::Bmp},   {".png", ImageKind::Png},
        {".PNG", ImageKind::Png},   {".jpg", ImageKind::Jpeg},  {".JPG", ImageKind::Jpeg},
        {".jpeg", ImageKind::Jpeg}, {".JPEG", ImageKind::Jpeg},
    };
    // The order of the table decides, not the position in the path: "a.png.bmp" is Bmp. Mixed case
    // such as ".Png" matches nothing and is detected.
    for (const Mark& mark : kMarks)
        if (path.find(mark.text) != std::string::npos)
            return mark.kind;
    return ImageKind::Detect;
}

std::string EIPOOrderRules::WarrantText(int warrantRatio, int stockRatio)
{
    if (warrantRatio > 0 && stockRatio > 0)
        return fmt::format("{} warrant(s) for every {} stock(s)", warrantRatio, stockRatio);
    return "-";
}

NumberFieldKind EIPOOrderRules::VolumeKind()
{
    return NumberFieldKind::Whole(NumberFieldKind::kLargestExact);
}

EIPOOrderRules::Volume EIPOOrderRules::ReadVolume(const std::string& text, const std::locale& numbers)
{
    const TypedNumber typed = ReadTypedNumber(text, numbers, VolumeKind());
    // The refused text stays for the user to correct, and its 0 lots make CheckOrder ask for a
    // volume.
    if (typed.Refused())
        return {text, 0};
    return {FormatNumber(numbers, 0, typed.value), typed.value};
}

std::string EIPOOrderRules::TotalText(double price, double lots, const std::locale& numbers)
{
    return FormatNumber(numbers, 0, price * lots * kLotShares);
}

bool EIPOOrderRules::HasRoom(double bookLimit, double outstanding)
{
    // The first test matters when outstanding is negative: a limit of 0 would otherwise count as
    // room.
    return bookLimit > 0 && bookLimit > outstanding;
}

std::string EIPOOrderRules::LimitText(double bookLimit, double outstanding, const std::locale& numbers)
{
    const double room = HasRoom(bookLimit, outstanding) ? bookLimit - outstanding : 0;
    return "Rp. " + FormatNumber(numbers, 0, room);
}

std::int64_t EIPOOrderRules::AllLimitLots(double bookLimit, double outstanding, double price, double held)
{
    // Written as a negation so that NaN is refused too; a price of at least 1 also keeps the
    // divisor below from being zero.
    if (!HasRoom(bookLimit, outstanding) || !(price >= 1))
        return 0;
    // The amounts come from the service: whatever they hold, they are read
    // as whole rupiah within the range a double keeps exact.
    const auto whole = [](double amount)
    {
        // The clamp comes before the cast, since converting a double outside the integer's range
        // is undefined.
        return static_cast<std::int64_t>(std::clamp(std::trunc(amount), -kMostRupiah, kMostRupiah));
    };
    // Each term is at most 2^53 in size, so neither this sum nor the price times 100 can overflow.
    // With limit 1,000,000, outstanding 400,000, held 200,000 and price 150, the room is 800,000,
    // a lot costs 15,000 and the result is 53.
    const std::int64_t room = whole(held) + whole(bookLimit) - whole(outstanding);
    const std::int64_t lotPrice = whole(price) * kLotShares;
    return room > 0 ? room / lotPrice : 0;
}

double EIPOOrderRules::AmendRoom(double bookLimit, double outstanding, double held)
{
    // Without room the held amount does not count either: a limit equal to outstanding gives 0.
    return HasRoom(bookLimit, outstanding) ? held + (bookLimit - outstanding) : 0;
}

std::string EIPOOrderRules::CheckOrder(const OrderInput& input, bool checkPrice)
{
    constexpr double kMostLots = std::numeric_limits<int>::max();
    if (checkPrice && !(input.price >= 1 && input.price <= kMostLots))
        return "Please select Price";
    // A lot of 0.5 is refused, as it would truncate to 0, while 1.9 passes and goes out as 1.
    if (!(input.lot >= 1 && input.lot < kMostLots + 1))
        return "Please Enter Volume";
    if (!input.hasReadProspectus)
        return "Please Read the Prospectus";
    if (!input.agreedTnc)
        return "You Have to agree to the Terms and Conditions before submitting IPO Orders";
    return {};
}

std::string EIPOOrderRules::CheckAmend(double price, double lot, bool checkPrice)
{
    constexpr double kMostLots = std::numeric_limits<int>::max();
    constexpr double kLeastLots = std::numeric_limits<int>::min();
    if (checkPrice && !(price >= 1 && price <= kMostLots))
        return "Please select Price";
    // Zero and negative volumes pass here, unlike in CheckOrder; NaN fails the comparison and is
    // refused.
    if (!(lot >= kLeastLots && lot < kMostLots + 1))
        return "Please Enter Volume";
    return {};
}

EIPOOrderRules::LimitReading EIPOOrderRules::ReadCustLimit(int code, const std::string& body,
                                                           const std::string& account, double& bookLimit,
                                                           double& outstanding, const char* label)
{
    // Code 0: nothing was sent (no account), which reads as the empty reply it left.
    if (code != 0 && !EIPORows::IsReply(code))
        return {LimitOutcome::Unreadable, EIPORows::FailedReplyText(label, code, body)};
    rapidjson::Document document;
    if (const int error = ProductReplies::Parse(body, document); error != 0)
        return {LimitOutcome::Unreadable, EIPORows::ParseFailureText(label, error)};
    const JsonMembers reply(document);
    if (!document.IsObject() || !reply.HasText("custid"))
        return {};
    // The account is compared before anything is stored, so a reply for another account cannot
    // overwrite the current amounts.
    if (reply.Text("custid") != account)
        return {LimitOutcome::OtherAccount, "Different Account"};
    // Each amount is taken on its own: one that is absent or not a number keeps the caller's
    // value, and the outcome is still Stored.
    if (const rapidjson::Value* limit = reply.Find("booklimit"); limit != nullptr && limit->IsNumber())
        bookLimit = limit->GetDouble();
    if (const rapidjson::Value* used = reply.Find("outstanding"); used != nullptr && used->IsNumber())
        outstanding = used->GetDouble();
    return {LimitOutcome::Stored, {}};
}

int EIPOOrderRules::TruncatedInt(double value)
{
    // NaN would fail both range tests below and reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    if (truncated >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (truncated <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(truncated);
}
