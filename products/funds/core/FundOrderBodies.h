#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// The JSON bodies the fund panel sends when the customer orders or opens a
/// fund investor account: a subscription (subscribeV2), a redemption
/// (redeemV2) and the questionnaire's answers (createIFUA). Each body is one
/// compact object, its keys in a fixed order, its texts escaped by
/// RapidJSON; accounts go as JSON integers read with ParseInt (a text
/// without a leading number is 0), amounts and units in the shortest form
/// that reads back the same, a whole number with ".0". Any thread.
namespace FundOrderBodies
{
/// The fund service knows the desktop program by this "clientSource".
inline constexpr int kClientSource = 5;

/// `when` in local time as "%Y-%m-%dT%H:%M:%S" followed by the local offset
/// from UTC with a ":" between its hours and minutes: "2024-01-02T09:05:07+07:00",
/// "...-05:30". The orders' "clientTime" and the agreement's "agreed_to_terms".
std::string ClientTime(std::time_t when);

/// What a subscription carries.
struct Subscription
{
    std::string tradingAccount;
    /// The session's user id.
    std::string customerId;
    /// The product's id; none when the order starts from a holding.
    std::optional<std::int64_t> fundId;
    std::string fundsInvestCode;
    /// The bank account that pays, as chosen in the order dialog.
    std::string sourceBankAccount;
    std::string clientIp;
    /// Rupiah.
    double amount = 0;
    double nav = 0;
    std::string clientTime;
};

/// {"tradingAcc","customerId","fundId" (when given),"fundsInvestCode",
/// "SourceBankAccNo","clientSource","clientIP","valueBuy","clientNAV","clientTime"}.
std::string SubscriptionBody(const Subscription& order);

/// What a redemption carries.
struct Redemption
{
    std::string tradingAccount;
    std::string customerId;
    std::string fundCode;
    /// The bank account the proceeds go to, as chosen in the order dialog.
    std::string destinationBankAccount;
    std::string clientIp;
    double units = 0;
    /// The holding's "free" units: redeeming as many or more sells all.
    double freeUnits = 0;
    double nav = 0;
    std::string clientTime;
};

/// {"tradingAcc","customerId","fundCode","DestBankAccNo","clientSource",
/// "clientIP","unitToRedeem","isSellAllUnit","clientNAV","clientTime"}.
std::string RedemptionBody(const Redemption& order);

/// One answered question: its id and the label of the option chosen.
using RiskAnswer = std::pair<std::string, std::string>;

/// {"customer_no","agreed_to_terms","risk_profile":[{"question_id","value"}
/// per answer, in the order given]}.
std::string CreateIfuaBody(const std::string& account, const std::string& agreedToTerms,
                           const std::vector<RiskAnswer>& answers);
} // namespace FundOrderBodies
