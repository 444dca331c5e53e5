/*
 * Writes the JSON bodies of subscriptions, redemptions and IFUA creation, and the client time the
 * orders carry. The two orders share helpers for their opening, client and closing members, and
 * each adds its own members between them. The order of calls is the order of members in the text,
 * and FundOrderClose also ends the object, so it must come last.
 */
#include "products/funds/core/FundOrderBodies.h"

#include <array>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/requests/JsonTextMember.h"
#include "ui/core/NumberText.h"

namespace
{
using FundBodyWriter = rapidjson::Writer<rapidjson::StringBuffer>;

/// The members both orders open with.
void FundOrderAccount(FundBodyWriter& writer, const std::string& account, const std::string& customerId)
{
    writer.Key("tradingAcc");
    // The account goes out as a JSON number, so leading zeros in the text are not kept.
    writer.Int(ParseInt(account));
    JsonTextMember(writer, "customerId", customerId);
}

/// "clientSource" and "clientIP", which both orders carry in the same place.
void FundOrderClient(FundBodyWriter& writer, const std::string& clientIp)
{
    writer.Key("clientSource");
    writer.Int(FundOrderBodies::kClientSource);
    JsonTextMember(writer, "clientIP", clientIp);
}

/// "clientNAV" and "clientTime", which close both orders.
void FundOrderClose(FundBodyWriter& writer, double nav, const std::string& clientTime)
{
    writer.Key("clientNAV");
    writer.Double(nav);
    JsonTextMember(writer, "clientTime", clientTime);
    writer.EndObject();
}

std::string FundBodyText(const rapidjson::StringBuffer& buffer)
{
    return std::string(buffer.GetString(), buffer.GetSize());
}
} // namespace

std::string FundOrderBodies::ClientTime(std::time_t when)
{
    std::tm local{};
    // localtime_r fills the caller's own structure, so concurrent calls do not share a buffer as
    // they would with localtime.
    localtime_r(&when, &local);
    std::array<char, 32> date{};
    std::array<char, 16> zone{};
    const std::size_t dateLength = std::strftime(date.data(), date.size(), "%Y-%m-%dT%H:%M:%S", &local);
    const std::size_t zoneLength = std::strftime(zone.data(), zone.size(), "%z", &local);
    // "%z" gives "+0700"; the service reads the ISO form, "+07:00".
    std::string offset(zone.data(), zoneLength);
    // The colon goes in after the sign and two hour digits: "-0330" becomes "-03:30". An offset of
    // three characters or fewer is left as it is.
    constexpr std::size_t kSignAndHours = 3;
    if (offset.size() > kSignAndHours)
        offset.insert(kSignAndHours, 1, ':');
    return std::string(date.data(), dateLength) + offset;
}

std::string FundOrderBodies::SubscriptionBody(const Subscription& order)
{
    rapidjson::StringBuffer buffer;
    FundBodyWriter writer(buffer);
    // The matching EndObject is inside FundOrderClose.
    writer.StartObject();
    FundOrderAccount(writer, order.tradingAccount, order.customerId);
    // Without an id the member is left out altogether, not sent as null or 0.
    if (order.fundId)
    {
        writer.Key("fundId");
        writer.Int64(*order.fundId);
    }
    JsonTextMember(writer, "fundsInvestCode", order.fundsInvestCode);
    JsonTextMember(writer, "SourceBankAccNo", order.sourceBankAccount);
    FundOrderClient(writer, order.clientIp);
    writer.Key("valueBuy");
    writer.Double(order.amount);
    FundOrderClose(writer, order.nav, order.clientTime);
    return FundBodyText(buffer);
}

std::string FundOrderBodies::RedemptionBody(const Redemption& order)
{
    rapidjson::StringBuffer buffer;
    FundBodyWriter writer(buffer);
    writer.StartObject();
    FundOrderAccount(writer, order.tradingAccount, order.customerId);
    JsonTextMember(writer, "fundCode", order.fundCode);
    JsonTextMember(writer, "DestBankAccNo", order.destinationBankAccount);
    FundOrderClient(writer, order.clientIp);
    writer.Key("unitToRedeem");
    writer.Double(order.units);
    writer.Key("isSellAllUnit");
    // Derived here, not chosen by the caller: with 100 free units, an order for 100 or more gives
    // true and one for 99.5 gives false.
    writer.Bool(order.units >= order.freeUnits);
    FundOrderClose(writer, order.nav, order.clientTime);
    return FundBodyText(buffer);
}

std::string FundOrderBodies::CreateIfuaBody(const std::string& account, const std::string& agreedToTerms,
                                            const std::vector<RiskAnswer>& answers)
{
    rapidjson::StringBuffer buffer;
    FundBodyWriter writer(buffer);
    writer.StartObject();
    writer.Key("customer_no");
    writer.Int(ParseInt(account));
    JsonTextMember(writer, "agreed_to_terms", agreedToTerms);
    writer.Key("risk_profile");
    writer.StartArray();
    // Answers keep the order of the vector, and an empty one gives "risk_profile" as an empty
    // array. This body ends its own object, since it has none of the orders' closing members.
    for (const auto& [questionId, value] : answers)
    {
        writer.StartObject();
        JsonTextMember(writer, "question_id", questionId);
        JsonTextMember(writer, "value", value);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return FundBodyText(buffer);
}
