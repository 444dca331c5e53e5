/*
 * Answers the account-side requests of the simulated broker: account list, PIN handling,
 * portfolio, margin limit, orders and trades. AddAccountRequests binds each request name to a
 * handler that enters the broker's state, through With or WithSessionAccount, and passes what it
 * finds to a builder in the unnamed namespace. The list builders write one JSON value per entry
 * into strings, which Lines joins into a text reply. The PIN requests share state with the margin
 * request: storePin sets a flag on the account, and marginPortf gives out a limit only while that
 * flag is set.
 */
#include <algorithm>

#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{

/// Replies of the list requests: one JSON value per line.
SimReply Lines(const std::vector<std::string>& lines)
{
    std::string body;
    for (const std::string& line : lines)
        body += line + "\n";
    // Every entry ends with a newline, the last one included, and an empty list gives an empty
    // body rather than an empty JSON array.
    return TextReply(body);
}

// Builds two runs of rows with the same seven columns: first the stocks, then the rights holdings.
// The values carry no names, so a column's position is its only meaning and both loops must keep
// the same order.
SimReply Portfolio(const SimBroker::State& state, const SimAccount& account)
{
    std::vector<std::string> lines;
    for (const auto& [code, holding] : account.portfolio)
    {
        // An entry can stay in the map with no shares left; it gets no row.
        if (holding.shares <= 0)
            continue;
        // The result is dereferenced directly, so every code held with a positive share count has
        // to be a stock the state knows.
        const SimStock& stock = *state.Stock(code);
        // The row is valued at the stock's previous price, the same one MarginPortfolio uses for
        // equity.
        const int last = stock.previous;
        SimJson json;
        json->StartObject();
        json->Key("data");
        json->StartArray();
        json.Text(code);
        json->Double(holding.averagePrice);
        json->Int(last);
        json->Int64(holding.shares);
        // Unrealised gain: 1,000 shares bought at an average of 950 with a price of 1,000 give
        // (1,000 - 950) * 1,000 = 50,000; a price below the average makes it negative.
        json->Double((last - holding.averagePrice) * static_cast<double>(holding.shares));
        // Market value scaled by the stock's haircut factor. Both operands are converted to double
        // first, so the product is not computed in integers. With 1,000 shares at 1,000 and a
        // factor of 0.5 the column is 500,000.
        json->Double(static_cast<double>(last) * static_cast<double>(holding.shares) * stock.Haircut());
        json->Int64(account.AvailableShares(code));
        json->EndArray();
        json->EndObject();
        lines.push_back(json.Take());
    }
    // The rights, warrants and PUPS held, at their exercise price.
    for (const auto& [code, shares] : account.rightsHoldings)
    {
        const auto instrument =
            std::find_if(state.rights.begin(), state.rights.end(),
                         [&code](const SimRightsInstrument& i) { return i.rightId == code; });
        // A holding whose instrument is not listed in the state still gets its row, priced at 0.
        const double price = instrument == state.rights.end() ? 0.0 : instrument->exPrice;
        SimJson json;
        json->StartObject();
        json->Key("data");
        json->StartArray();
        json.Text(code);
        json->Double(price);
        // The cast drops any fraction, so an exercise price of 125.5 appears as 125.5 in the
        // column before and as 125 here.
        json->Int(static_cast<int>(price));
        json->Int64(shares);
        // Gain and haircut value are fixed at zero for these holdings, and the full share count is
        // repeated as the available shares.
        json->Double(0.0);
        json->Int(0);
        json->Int64(shares);
        json->EndArray();
        json->EndObject();
        lines.push_back(json.Take());
    }
    return Lines(lines);
}

// Each order becomes an object with its id outside the positional array. Orders are written in the
// order the account stores them, with no filter on status.
SimReply Orders(const SimAccount& account)
{
    std::vector<std::string> lines;
    for (const SimOrder& order : account.orders)
    {
        SimJson json;
        json->StartObject();
        json->Key("id");
        json.Text(order.id);
        json->Key("data");
        json->StartArray();
        json.Text(order.time);
        json.Text(order.idxNumber);
        json.Text(order.stock);
        json->Int(order.side);
        json->Int(order.price);
        json->Int64(order.lots);
        json->Int64(order.balance);
        json->Int64(order.traded);
        json.Text(order.board);
        json->Int(order.status);
        json.Text(order.user);
        // The expiry is sent as a string, unlike the numeric price and lot columns.
        json.Text(std::to_string(order.expiry));
        json.Text(order.orderType);
        json.Text(order.note);
        // A negative value means no setting and is sent as an empty string. Zero counts as a
        // setting: 0 gives "1:0" and 5 gives "1:5".
        json.Text(order.autoFractions < 0 ? std::string() : "1:" + std::to_string(order.autoFractions));
        json.Text(order.groupId);
        json->EndArray();
        json->EndObject();
        lines.push_back(json.Take());
    }
    return Lines(lines);
}

SimReply Trades(const SimAccount& account)
{
    std::vector<std::string> lines;
    for (const SimTrade& trade : account.trades)
    {
        SimJson json;
        json->StartObject();
        json->Key("data");
        json->StartArray();
        json.Text(trade.id);
        json.Text(trade.time);
        json.Text(trade.stock);
        json->Int(trade.price);
        json->Int64(trade.lots);
        json->Int(trade.side);
        json->EndArray();
        json->EndObject();
        lines.push_back(json.Take());
    }
    return Lines(lines);
}

/// One line per account of the user: [id, type, display text, e-mail].
SimReply AccountList(const SimBroker::State& state, const SimUser& user)
{
    std::vector<std::string> lines;
    for (const std::string& id : user.accounts)
    {
        // at() throws for an id missing from the state, so each id in the user's list must have an
        // entry in state.accounts.
        const SimAccount& account = state.accounts.at(id);
        SimJson json;
        json->StartArray();
        json.Text(account.id);
        json.Text(account.type);
        json.Text(account.display);
        json.Text(account.email);
        json->EndArray();
        lines.push_back(json.Take());
    }
    return Lines(lines);
}

/// A margin account's limit is its trading limit; any other account is
/// offered a limit as large as its equity (cash plus holdings at the
/// reference price), so accounts fall on both sides of the broker's
/// 200,000,000 rupiah threshold. Only after the PIN was verified.
SimReply MarginPortfolio(const SimBroker::State& state, const SimAccount& account)
{
    if (!account.pinVerified)
        return TextReply("{\"status\":\"error\",\"message\":\"PIN not verified\"}\n");
    double limit = account.tradingLimit;
    if (account.type != "M")
    {
        // Holdings are added on top of the trading limit: a limit of 50,000,000 plus 1,000 shares
        // at 9,000 gives 59,000,000.
        for (const auto& [code, holding] : account.portfolio)
            limit += static_cast<double>(holding.shares) * state.Stock(code)->previous;
    }
    SimJson json;
    json->StartObject();
    json->Key("data");
    json->StartObject();
    json->Key("accountId");
    json.Text(account.id);
    json->Key("marginLimit");
    json->Double(limit);
    json->EndObject();
    json->EndObject();
    return TextReply(json.Take() + "\n");
}

/// The user keeps one trading PIN for all their accounts; the change names
/// one of them ("brokerAccount") and needs the PIN it replaces.
SimReply ChangePin(SimBroker::State& state, const SimRequest& request)
{
    const SimUser* sessionUser = state.SessionUser(request);
    if (sessionUser == nullptr)
        return kNoSession;
    // The session lookup yields a const user, so the same user is fetched again by id from the
    // state to get a reference that can be changed.
    SimUser& user = state.users.at(sessionUser->id);
    const std::string newPin = request.Param("newPin");
    // An account that is not found for this user, a wrong old PIN and an empty new PIN all give
    // the same "false", and the stored PIN stays as it was.
    if (state.AccountOf(user, request.Param("brokerAccount")) == nullptr ||
        request.Param("oldPin") != user.pin || newPin.empty())
        return TextReply("false");
    user.pin = newPin;
    return TextReply("true");
}
} // namespace

// The handlers hold the broker by reference, so it must outlive the routes they are registered in.
void AddAccountRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.Add(SimRoutes::StatusPath, "brokerAccountId",
               [&broker](const SimRequest& request)
               {
                   return broker.With(
                       [&](SimBroker::State& state)
                       {
                           const SimUser* user = state.SessionUser(request);
                           return user ? AccountList(state, *user) : kNoSession;
                       });
               });
    routes.Add(SimRoutes::StatusPath, "storePin",
               [&broker](const SimRequest& request)
               {
                   return WithSessionAccount(broker, request, kNoSession, kNoAccount,
                                             [&](SimBroker::State&, const SimUser& user, SimAccount& account)
                                             {
                                                 // The result is stored either way, so a wrong PIN
                                                 // also clears an earlier success. The PIN belongs to
                                                 // the user but the flag to the account, so verifying
                                                 // one account leaves the user's others unchanged.
                                                 account.pinVerified = request.Param("pin") == user.pin;
                                                 return TextReply(account.pinVerified ? "true" : "false");
                                             });
               });
    routes.Add(SimRoutes::DataPath, "changePin",
               [&broker](const SimRequest& request)
               { return broker.With([&](SimBroker::State& state) { return ChangePin(state, request); }); });
    // Compares no PIN: it reports the flag left by the last storePin for this account.
    routes.Add(SimRoutes::StatusPath, "isPinValid",
               [&broker](const SimRequest& request)
               {
                   return WithSessionAccount(broker, request, kNoSession, kNoAccount,
                                             [](SimBroker::State&, const SimUser&, SimAccount& account)
                                             { return TextReply(account.pinVerified ? "true" : "false"); });
               });
    routes.Add(SimRoutes::StatusPath, "viewPortfolio",
               [&broker](const SimRequest& request)
               {
                   return WithSessionAccount(broker, request, kNoSession, kNoAccount,
                                             [](SimBroker::State& state, const SimUser&, SimAccount& account)
                                             { return Portfolio(state, account); });
               });
    routes.Add(SimRoutes::StatusPath, "marginPortf",
               [&broker](const SimRequest& request)
               {
                   // The account is named twice; both must be the user's same account.
                   if (request.Param("custId") != request.Param("brokerAccountId"))
                       return kNoAccount;
                   // The names were compared before the session is looked at, so a request with
                   // differing names gets the no-account reply even without a session.
                   return WithSessionAccount(broker, request, kNoSession, kNoAccount,
                                             [](SimBroker::State& state, const SimUser&, SimAccount& account)
                                             { return MarginPortfolio(state, account); });
               });
    routes.Add(SimRoutes::StatusPath, "viewOrder",
               [&broker](const SimRequest& request)
               {
                   return WithSessionAccount(broker, request, kNoSession, kNoAccount,
                                             [](SimBroker::State&, const SimUser&, SimAccount& account)
                                             { return Orders(account); });
               });
    routes.Add(SimRoutes::StatusPath, "viewTradeDone",
               [&broker](const SimRequest& request)
               {
                   return WithSessionAccount(broker, request, kNoSession, kNoAccount,
                                             [](SimBroker::State&, const SimUser&, SimAccount& account)
                                             { return Trades(account); });
               });
}
