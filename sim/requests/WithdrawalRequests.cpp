// Cash withdrawals: the customer's bank accounts, the cash that may leave the
// fund account, and the requests. The PIN is judged from the session's own
// verification, never from the "pincek" the client asserts.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include <fmt/format.h>

#include "sim/SimClock.h"
#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{
/// The account's registered accounts: its default bank, its investor fund
/// account ("I") and a second bank.
struct SimBank
{
    std::string number;
    std::string bank;
    std::string branch;
    // "1" or "0" as text, since Banks writes it with Text like the other columns.
    const char* isDefault;
    // Submit refuses "I" as a destination, so cash cannot be withdrawn to the fund account it
    // comes from.
    const char* type;
};

// Nothing is stored: the numbers are derived from the account id on each call, so Submit finds the
// same ones that Banks listed. Id "0011D0001" gives the digits "00110001" and the default bank
// account "872000110001". The id needs at least four characters, or substr throws.
std::vector<SimBank> BanksOf(const SimAccount& account)
{
    const std::string digits = account.id.substr(0, 4) + account.id.substr(account.id.size() - 4);
    return {
        {"8720" + digits, "BANK CENTRAL ASIA", "KCU Sudirman", "1", "R"},
        {"0019" + digits, "BANK CENTRAL ASIA", "RDN", "0", "I"},
        {"1370" + digits, "BANK MANDIRI", "KC Thamrin", "0", "R"},
    };
}

std::string HolderOf(const SimAccount& account)
{
    // "0011D0001 - BUDI SANTOSO (SYARIAH)": the name after the id.
    const std::size_t dash = account.display.find(" - ");
    // In the example the separator starts at index 9, so the name starts at 12, past its three
    // characters. Without a separator the whole display text is taken, and a bracketed suffix is
    // cut off either way.
    std::string name = dash == std::string::npos ? account.display : account.display.substr(dash + 3);
    if (const std::size_t bracket = name.find(" ("); bracket != std::string::npos)
        name.resize(bracket);
    return name;
}

std::string Now()
{
    const std::tm local = SimExchangeNow();
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024 and 01.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

SimReply Message(const std::string& message)
{
    SimJson json;
    json->StartObject();
    json->Key("msg");
    json.Text(message);
    json->EndObject();
    return TextReply(json.Take() + "\n");
}

// Each line is an array without keys, so the order of the columns is the format and must stay as
// it is.
SimReply Banks(const SimAccount& account)
{
    std::string body;
    for (const SimBank& bank : BanksOf(account))
    {
        SimJson json;
        json->StartArray();
        json.Text(bank.number);
        json.Text(HolderOf(account));
        json.Text(bank.bank);
        json.Text(bank.branch);
        json.Text(bank.isDefault);
        json.Text(bank.type);
        json->EndArray();
        body += json.Take() + "\n";
    }
    return TextReply(body);
}

SimReply Info(const SimBroker::State& state, const SimAccount& account)
{
    SimJson json;
    json->StartObject();
    json->Key("recs");
    json->StartArray();
    json->StartObject();
    json->Key("ti");
    json->Int(1);
    json->Key("ddate");
    json->Int(SimWithdrawalPayDay());
    json->Key("value");
    // The same figure Submit checks the amount against, so the client is shown the limit that will
    // be applied.
    json->Int64(SimWithdrawableCash(state, account));
    json->EndObject();
    json->EndArray();
    json->EndObject();
    return TextReply(json.Take() + "\n");
}

/// Whole rupiah above 0, or 0.
std::int64_t AmountOf(const std::string& text)
{
    // Fifteen characters hold at most 999999999999999, far inside 64 bits, so strtoll cannot
    // overflow.
    if (text.empty() || text.size() > 15)
        return 0;
    char* end = nullptr;
    const long long amount = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be consumed: "5000" gives 5000, while "5000.50", "5,000" and "-5" give
    // 0, which Submit rejects as an invalid amount.
    return end == text.c_str() + text.size() && amount > 0 ? amount : 0;
}

// The checks run in a fixed order and the first failure gives the message, so an unverified PIN is
// reported before a bad amount. The account changes only after all of them pass.
SimReply Submit(const SimBroker::State& state, const SimUser& user, SimAccount& account,
                const SimRequest& request)
{
    if (request.Param("custId") != account.id)
        return Message("Account not found");
    if (!account.pinVerified)
        return Message("Rejected: PIN not verified");
    const std::int64_t amount = AmountOf(request.Param("amount"));
    if (amount <= 0)
        return Message("Rejected: invalid amount");
    if (amount > SimWithdrawableCash(state, account))
        return Message("Rejected: insufficient cash");
    const std::string number = request.Param("bankAccount");
    // Points into banks below, which therefore has to stay alive and unchanged until the
    // withdrawal has been filled.
    const SimBank* bank = nullptr;
    const std::vector<SimBank> banks = BanksOf(account);
    for (const SimBank& b : banks)
    {
        // type is a plain char pointer; the std::string makes this compare the text, not the
        // addresses.
        if (b.number == number && std::string(b.type) != "I")
            bank = &b;
    }
    if (bank == nullptr || request.Param("inWords").empty() || request.Param("payDate").empty())
        return Message("Rejected: incomplete request");
    SimWithdrawal withdrawal;
    // Ids count from 1 and stay unique because Cancel marks a withdrawal and leaves it in the
    // list: after three requests, one of them cancelled, the next is 4.
    withdrawal.id = static_cast<int>(account.withdrawals.size()) + 1;
    withdrawal.payDate = request.Param("payDate");
    withdrawal.updated = Now();
    withdrawal.user = user.id;
    // Bank details are copied into the record, so the list shows them as they were on submission.
    withdrawal.bankAccount = bank->number;
    withdrawal.bankAccountName = HolderOf(account);
    withdrawal.bankName = bank->bank;
    withdrawal.amount = amount;
    account.withdrawals.push_back(withdrawal);
    return Message("Request Accepted");
}

SimReply Cancel(SimAccount& account, const SimRequest& request)
{
    if (request.Param("custId") != account.id)
        return Message("Account not found");
    const std::string id = request.Param("id");
    for (SimWithdrawal& withdrawal : account.withdrawals)
    {
        // Compared as text, so "3" finds withdrawal 3 but "03" and "" find nothing.
        if (std::to_string(withdrawal.id) != id)
            continue;
        // Only an open request can be cancelled, so a second cancel of the same id is refused and
        // leaves its updated time alone.
        if (withdrawal.status != "Open")
            return Message("Request is not open");
        withdrawal.status = "Cancelled";
        withdrawal.updated = Now();
        return Message("Cancel Accepted");
    }
    return Message("Request not found");
}

SimReply List(const SimAccount& account)
{
    SimJson json;
    json->StartObject();
    json->Key("list");
    json->StartArray();
    for (const SimWithdrawal& w : account.withdrawals)
    {
        json->StartObject();
        json->Key("id");
        json->Int(w.id);
        // Pairs each key with a pointer to its text, which avoids copying the strings. They belong
        // to w and account, and both outlive the array.
        const std::pair<const char*, const std::string*> texts[] = {
            {"rqdate", &w.payDate},          {"txdate", &w.updated},
            {"inputUser", &w.user},          {"custId", &account.id},
            {"bankAccount", &w.bankAccount}, {"bankAccName", &w.bankAccountName},
            {"bankName", &w.bankName},       {"sdesc", &w.status},
        };
        for (const auto& [key, value] : texts)
        {
            json->Key(key);
            json.Text(*value);
        }
        json->Key("amount");
        json->Int64(w.amount);
        json->Key("swdtype");
        json.Text("RDN");
        json->EndObject();
    }
    json->EndArray();
    json->EndObject();
    return TextReply(json.Take() + "\n");
}

// Registers one request that needs a session and an account; WithSessionAccount takes the replies
// for when either is missing. The answer is a plain function pointer, so the lambdas passed below
// must not capture anything.
void AddWithdrawal(SimRoutes& routes, SimBroker& broker, const char* name,
                   SimReply (*answer)(SimBroker::State&, const SimUser&, SimAccount&, const SimRequest&))
{
    routes.Add(SimRoutes::StatusPath, name,
               [&broker, answer](const SimRequest& request)
               {
                   return WithSessionAccount(
                       broker, request, kNoSession, kNoAccount,
                       [&](SimBroker::State& state, const SimUser& user, SimAccount& account)
                       { return answer(state, user, account, request); });
               });
}
} // namespace

void AddWithdrawalRequests(SimRoutes& routes, SimBroker& broker)
{
    AddWithdrawal(routes, broker, "viewBankAccount",
                  [](SimBroker::State&, const SimUser&, SimAccount& account, const SimRequest&)
                  { return Banks(account); });
    AddWithdrawal(routes, broker, "wdInfo",
                  [](SimBroker::State& state, const SimUser&, SimAccount& account, const SimRequest&)
                  { return Info(state, account); });
    AddWithdrawal(routes, broker, "wdSubmitNew",
                  [](SimBroker::State& state, const SimUser& user, SimAccount& account,
                     const SimRequest& request) { return Submit(state, user, account, request); });
    AddWithdrawal(routes, broker, "wdCancel",
                  [](SimBroker::State&, const SimUser&, SimAccount& account, const SimRequest& request)
                  { return Cancel(account, request); });
    AddWithdrawal(routes, broker, "wdList",
                  [](SimBroker::State&, const SimUser&, SimAccount& account, const SimRequest&)
                  { return List(account); });
}
