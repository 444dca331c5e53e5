/*
 * Serves one POST path that lists a customer's cash movements for a range of years, made up from
 * fixed tables. The body's shape, the date lengths and the type are checked first; only then is
 * the broker's lock taken to check the session and that its user holds the customer. A bad date or
 * type is therefore reported even without a session. Those refusals, and that of an unknown
 * customer, still answer 200, with a message and an empty result.
 */
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include <rapidjson/document.h>

#include "sim/SimClock.h"
#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{

int ThisYear()
{
    // tm_year counts from 1900. The simulator's clock is used so that the year agrees with its
    // other dates.
    return SimExchangeNow().tm_year + 1900;
}

std::string Member(const rapidjson::Document& body, const char* key)
{
    const auto member = body.FindMember(key);
    return member != body.MemberEnd() && member->value.IsString() ? SimText(member->value) : std::string();
}

// One row of a movement table. The day has no year, which Reply puts in front, the time may be
// empty, and a row with a null day ends the table.
struct FundMovement
{
    const char* day;
    const char* time;
    const char* description;
    double amount;
};

/// Two movements of each kind a year: one dated with a time, one without,
/// as the back office writes them; amounts grow with the customer number so
/// that two accounts' lists differ.
const FundMovement* Movements(const std::string& type)
{
    static const FundMovement deposits[] = {{"-02-10", "T09:15:00", "Setoran dana RDN", 10000000},
                                            {"-07-21", "", "Setoran dana RDN", 2500000},
                                            {nullptr, nullptr, nullptr, 0}};
    static const FundMovement withdrawals[] = {{"-03-05", "T14:02:11", "Penarikan dana ke rekening", 1500000},
                                               {"-09-30", "", "Penarikan dana ke rekening", 400000},
                                               {nullptr, nullptr, nullptr, 0}};
    static const FundMovement dividends[] = {{"-05-16", "", "Dividen tunai BBCA", 175000},
                                             {"-11-04", "T00:00:00", "Dividen tunai TLKM", 82500},
                                             {nullptr, nullptr, nullptr, 0}};
    if (type == "Deposit")
        return deposits;
    if (type == "Withdrawal")
        return withdrawals;
    if (type == "Dividen")
        return dividends;
    // The type must match exactly, letter case included; null tells the caller that it is unknown.
    return nullptr;
}

std::string Reply(const char* message, const FundMovement* movements, int customer, int from, int to)
{
    SimJson json;
    json->StartObject();
    json->Key("message");
    json->String(message);
    json->Key("result");
    json->StartArray();
    for (int year = from; movements != nullptr && year <= to; ++year)
    {
        // Only 2025 and the current year have movements. In 2026 a range from 2023 to 2026 lists
        // 2025 and 2026, and if both are the same year it is listed once. A range that ends before
        // it starts gives an empty result.
        if (year != 2025 && year != ThisYear())
            continue;
        for (const FundMovement* movement = movements; movement->day != nullptr; ++movement)
        {
            json->StartObject();
            json->Key("TransDate");
            // For 2025 the two deposits become "2025-02-10T09:15:00" and "2025-07-21".
            json.Text(std::to_string(year) + movement->day + movement->time);
            json->Key("TransDesc");
            json->String(movement->description);
            json->Key("Amount");
            // Customer 3 sees the deposit of 2,500,000 as 7,500,000.
            json->Double(movement->amount * customer);
            json->EndObject();
        }
    }
    json->EndArray();
    json->EndObject();
    return json.Take();
}

/// A JSON body naming one of the session user's customers by number, a
/// range of whole years and a type the broker knows.
SimReply FundHistory(SimBroker& broker, const SimRequest& request)
{
    if (request.method != "POST" || request.Header("Content-Type") != "application/json")
        return kBadBody;
    rapidjson::Document body;
    body.Parse(request.body.c_str(), request.body.size());
    if (body.HasParseError() || !body.IsObject() || !body.HasMember("customerNo") ||
        !body["customerNo"].IsInt())
        return kBadBody;
    const int customer = body["customerNo"].GetInt();
    const std::string from = Member(body, "transactionDateFrom");
    const std::string to = Member(body, "transactionDateTo");
    const FundMovement* movements = Movements(Member(body, "transactionType"));
    // Only the length is tested, ten characters as in "2025-02-10".
    if (from.size() != 10 || to.size() != 10)
        return JsonReply(200, Reply("Invalid date range", nullptr, 0, 0, 0));
    if (movements == nullptr)
        return JsonReply(200, Reply("Invalid transaction type", nullptr, 0, 0, 0));
    return broker.With(
        [&](SimBroker::State& state)
        {
            const SimUser* user = state.SessionUser(request);
            if (user == nullptr)
                return kNoSession;
            // atoi stops at the first character that is not a digit, so "2025-02-10" counts as
            // 2025 and month and day do not narrow the list.
            if (SimHoldsCustomer(*user, customer))
                return JsonReply(
                    200, Reply("OK", movements, customer, std::atoi(from.c_str()), std::atoi(to.c_str())));
            return JsonReply(200, Reply("Customer not found", nullptr, 0, 0, 0));
        });
}
} // namespace

void AddFundHistoryRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.AddPath("/tk2/dp/fundHistory",
                   [&broker](const SimRequest& request) { return FundHistory(broker, request); });
}
