// An account's reports, worked out from its books at the moment of asking:
// the holdings at the reference prices, the cash before the movements and
// the trades' settlements two business days after each trade, with dates
// counted back and forward from today over the working week.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <rapidjson/document.h>

#include "sim/SimClock.h"
#include "sim/requests/SimDays.h"
#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{
using Day = std::chrono::sys_days;

// StandingOf(), WriteSchedule() and SimWithdrawableCash() count their days with numbers of their
// own, so a change here has to be carried over to them.
constexpr int SettlementDays = 2;

// Only weekends are skipped; a public holiday counts as a working day.
bool IsBusinessDay(Day day)
{
    const std::chrono::weekday weekday{day};
    return weekday != std::chrono::Saturday && weekday != std::chrono::Sunday;
}

/// Today when it is a working day, else the next one: the first day of the schedule.
Day FirstBusinessDay()
{
    // tm counts years from 1900 and months from 0, hence the two corrections. On a Saturday or
    // Sunday the result is the Monday after, and the reports here take that day as their "today".
    const std::tm local = SimExchangeNow();
    Day day = std::chrono::year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday;
    while (!IsBusinessDay(day))
        day += std::chrono::days(1);
    return day;
}

/// `count` working days after `day` (before it when negative).
Day AddBusinessDays(Day day, int count)
{
    // Steps one calendar day at a time and counts only the working ones: Thursday plus 2 is
    // Monday, Monday minus 1 is Friday. A count of 0 returns the day unchanged, even on a weekend,
    // so callers start from a working day.
    const std::chrono::days step(count < 0 ? -1 : 1);
    for (int left = std::abs(count); left > 0;)
    {
        day += step;
        if (IsBusinessDay(day))
            --left;
    }
    return day;
}

std::string DateText(Day day)
{
    const std::chrono::year_month_day date(day);
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

int DateDigits(Day day)
{
    // Year, month and day as one decimal number: 5 March 2024 is 2024 * 10000 + 3 * 100 + 5 =
    // 20240305.
    const std::chrono::year_month_day date(day);
    return static_cast<int>(date.year()) * 10000 +
           static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(date.day()));
}

/// A price on the exchange's step of its band.
int OnStepOf(const SimBroker::State& state, double price)
{
    // Rounds to a whole price of at least 50, then goes down to a multiple of the step for that
    // price: 1234 with a step of 5 is 246 * 5 = 1230.
    const int whole = std::max(50, static_cast<int>(std::lround(price)));
    const int step = state.PriceStep(whole);
    return whole / step * step;
}

bool IsBuy(int side)
{
    // Sides 0 and 2 are the buys; any other number is treated as a sell, here and in each sum
    // built on this.
    return side == 0 || side == 2;
}

/// The whole-rupiah fee of a trade.
std::int64_t Fee(const SimAccount& account, int side, double value)
{
    // The rates are fractions of the value: 1,000,000 at 0.0015 is a fee of 1,500.
    return std::llround(value * (IsBuy(side) ? account.buyFee : account.sellFee));
}

/// What a trade does to the cash when it settles: a buy pays its value and
/// fee, a sell receives its value less the fee.
std::int64_t SettlementAmount(const SimAccount& account, int side, double value)
{
    // With a value of 1,000,000, a buy with a fee of 1,500 gives -1,001,500 and a sell with a fee
    // of 2,500 gives 997,500. Value and fee are rounded separately, so the sum stays in whole
    // numbers.
    const auto whole = static_cast<std::int64_t>(std::llround(value));
    const std::int64_t fee = Fee(account, side, value);
    return IsBuy(side) ? -(whole + fee) : whole - fee;
}

// One change to the cash, negative when money leaves. The trade flag separates settlements from
// other movements, because the settlement schedule counts only the former.
struct Movement
{
    Day due;
    std::string description;
    std::int64_t amount = 0;
    bool trade = false;
};

/// Every movement of the account's cash by due date, today's trades included.
std::vector<Movement> CashMovements(const SimBroker::State& state, const SimAccount& account)
{
    const Day today = FirstBusinessDay();
    std::vector<Movement> movements;
    // These fall due on the day they were made, with no settlement delay.
    for (const SimCashMovement& m : account.movements)
        movements.push_back({AddBusinessDays(today, -m.daysAgo), m.description, m.amount, false});
    for (const SimPastTrade& t : account.history)
    {
        const double value = static_cast<double>(t.price) * static_cast<double>(t.shares);
        // Back to the trade's day, then forward to its settlement: a trade made 1 working day ago
        // is due tomorrow, one made 2 days ago is due today.
        movements.push_back({AddBusinessDays(AddBusinessDays(today, -t.daysAgo), SettlementDays),
                             fmt::format("{} {} {} lot @ {}", IsBuy(t.side) ? "Beli" : "Jual", t.stock,
                                         t.shares / state.sharesPerLot, t.price),
                             SettlementAmount(account, t.side, value), true});
    }
    for (const SimTrade& t : account.trades)
    {
        // Today's trades are kept in lots and the earlier ones in shares, so the lots are
        // multiplied out here, while the text above divides the shares.
        const double value = static_cast<double>(t.price) * static_cast<double>(t.lots * state.sharesPerLot);
        movements.push_back(
            {AddBusinessDays(today, SettlementDays),
             fmt::format("{} {} {} lot @ {}", IsBuy(t.side) ? "Beli" : "Jual", t.stock, t.lots, t.price),
             SettlementAmount(account, t.side, value), true});
    }
    // The stable sort keeps movements due on the same day in the order they were added, so the
    // running balance in CashFlow() comes out the same at every request.
    std::stable_sort(movements.begin(), movements.end(),
                     [](const Movement& a, const Movement& b) { return a.due < b.due; });
    return movements;
}

/// The cash once everything due by `day` has settled.
std::int64_t CashAt(const SimAccount& account, const std::vector<Movement>& movements, Day day)
{
    // The opening cash stands before all movements. From 10,000,000 with a buy of -1,001,500 due
    // in two days, today's cash is still 10,000,000 and the cash two working days on is 8,998,500.
    std::int64_t cash = account.openingCash;
    for (const Movement& m : movements)
    {
        if (m.due <= day)
            cash += m.amount;
    }
    return cash;
}

/// The account's figures at the reference prices.
struct Standing
{
    double stockValue = 0;
    // The stock value with each holding weighted by its stock's Haircut() factor.
    double haircutValue = 0;
    double todayTrades = 0;
    std::int64_t cash = 0;
    // Balances two and three working days ahead, once the movements due by then are counted.
    std::int64_t cashT2 = 0;
    std::int64_t cashT3 = 0;
    // Stays 0 for accounts not of type "M", for those without stock value and for those whose cash
    // at T + 3 is not negative. A debt of 2,000,000 against stock worth 8,000,000 gives 0.25.
    double ratio = 0;
};

Standing StandingOf(const SimBroker::State& state, const SimAccount& account)
{
    Standing s;
    for (const auto& [code, holding] : account.portfolio)
    {
        // The pointer is followed unchecked, so every code in a portfolio must be a stock the
        // state knows; FullPortfolio() relies on the same rule.
        const SimStock& stock = *state.Stock(code);
        const double value = static_cast<double>(stock.previous) * static_cast<double>(holding.shares);
        s.stockValue += value;
        s.haircutValue += value * stock.Haircut();
    }
    for (const SimTrade& t : account.trades)
        s.todayTrades += static_cast<double>(t.price) * static_cast<double>(t.lots * state.sharesPerLot);
    const std::vector<Movement> movements = CashMovements(state, account);
    const Day today = FirstBusinessDay();
    s.cash = CashAt(account, movements, today);
    s.cashT2 = CashAt(account, movements, AddBusinessDays(today, 2));
    s.cashT3 = CashAt(account, movements, AddBusinessDays(today, 3));
    // A margin account's debt against its collateral.
    if (account.type == "M" && s.stockValue > 0)
        s.ratio = static_cast<double>(std::max<std::int64_t>(-s.cashT3, 0)) / s.stockValue;
    return s;
}

std::int64_t OpenBuyShares(const SimBroker::State& state, const SimAccount& account, const std::string& code)
{
    std::int64_t shares = 0;
    for (const SimOrder& order : account.orders)
    {
        // Counts only orders with side 0 and status 1, and of those only the balance, turned from
        // lots into shares.
        if (order.stock == code && order.side == 0 && order.status == 1)
            shares += order.balance * state.sharesPerLot;
    }
    return shares;
}

// Writes the trades' settlements for today and the next three working days. Trades settled before
// today fall outside the four days, and movements that are not trades are passed over.
void WriteSchedule(SimJson& json, const std::vector<Movement>& movements)
{
    const Day today = FirstBusinessDay();
    json->Key("ARAP");
    json->StartObject();
    for (int n = 0; n < 4; ++n)
    {
        const Day day = AddBusinessDays(today, n);
        std::int64_t receivable = 0;
        std::int64_t payable = 0;
        for (const Movement& m : movements)
        {
            // Amounts are signed, so the sign picks the column and both columns hold positive
            // sums. A buy of -1,001,500 and a sell of 997,500 due the same day give AP 1,001,500,
            // AR 997,500 and Net -4,000.
            if (m.trade && m.due == day)
                (m.amount > 0 ? receivable : payable) += std::llabs(m.amount);
        }
        // Appended, not "T" + ...: GCC 12 at -O3 warns falsely on that insert
        // (stringop-overflow), and -Werror makes it fatal.
        std::string prefix = "T";
        prefix += std::to_string(n);
        json->Key((prefix + "Date").c_str());
        json->Int(DateDigits(day));
        json->Key((prefix + "AR").c_str());
        json->Int64(receivable);
        json->Key((prefix + "AP").c_str());
        json->Int64(payable);
        json->Key((prefix + "Net").c_str());
        json->Int64(receivable - payable);
    }
    json->EndObject();
}

SimReply FullPortfolio(const SimBroker::State& state, const SimUser& user, const SimAccount& account)
{
    const Standing s = StandingOf(state, account);
    SimJson json;
    json->StartObject();
    json->Key("isError");
    json->Int(0);
    WriteSchedule(json, CashMovements(state, account));
    json->Key("OLT_TL");
    json->Double(account.tradingLimit);
    json->Key("todayTrx");
    json->Int64(std::llround(s.todayTrades));
    json->Key("CurrentRatio");
    json->Double(s.ratio);
    json->Key("CurrentCash");
    json->Double(static_cast<double>(s.cash));
    json->Key("Name");
    json.Text(user.name);
    json->Key("cashT3");
    json->Double(static_cast<double>(s.cashT3));
    json->Key("portfStock");
    json->StartArray();
    // Numbers the holdings from 1 in the portfolio's order, so an id belongs to this reply and may
    // shift when the holdings change.
    int id = 1;
    for (const auto& [code, holding] : account.portfolio)
    {
        const SimStock& stock = *state.Stock(code);
        const double value = static_cast<double>(stock.previous) * static_cast<double>(holding.shares);
        json->StartObject();
        json->Key("stockCode");
        json.Text(code);
        json->Key("volume");
        json->Int64(holding.shares);
        json->Key("avg");
        json->Double(holding.averagePrice);
        json->Key("availVolume");
        json->Int64(account.AvailableShares(code));
        json->Key("openBuyVol");
        json->Int64(OpenBuyShares(state, account, code));
        json->Key("gainLoss");
        // Value at the reference price less the cost: 1,000 shares bought at 950 on average and
        // now at 1,000 give 50,000. Fees are not counted.
        json->Double(value - holding.averagePrice * static_cast<double>(holding.shares));
        json->Key("id");
        json->Int(id++);
        json->Key("haircutVal");
        json->Double(value * stock.Haircut());
        json->Key("lastPrice");
        json->Int(stock.previous);
        json->Key("haircut");
        json->Double(stock.Haircut());
        json->EndObject();
    }
    json->EndArray();
    json->EndObject();
    return TextReply(json.Take() + "\n");
}

// A bare array without keys: the reader knows each figure by its position alone, so nothing may be
// inserted or moved.
SimReply Balance(const SimBroker::State& state, const SimUser& user, const SimAccount& account)
{
    const Standing s = StandingOf(state, account);
    SimJson json;
    json->StartArray();
    json.Text(user.name);
    json->Double(account.tradingLimit);
    json->Double(s.ratio);
    json->Double(static_cast<double>(s.cash));
    json->Double(static_cast<double>(s.cashT3));
    json->Double(s.todayTrades);
    json->Double(s.stockValue);
    json->Int(0);
    json->Double(s.haircutValue);
    json->EndArray();
    return TextReply(json.Take() + "\n");
}

SimReply CashFlow(const SimBroker::State& state, const SimAccount& account)
{
    std::string body;
    // Runs from the opening cash through movements not yet due as well, so the last line shows the
    // balance after everything has settled, which may differ from today's cash. An account without
    // movements gets an empty body.
    std::int64_t balance = account.openingCash;
    for (const Movement& m : CashMovements(state, account))
    {
        balance += m.amount;
        SimJson json;
        json->StartArray();
        json.Text(DateText(m.due));
        json.Text(m.description);
        json->Int64(m.amount);
        json->Int64(balance);
        json->EndArray();
        body += json.Take() + "\n";
    }
    return TextReply(body);
}

SimReply TransactionLimit(const SimBroker::State& state, const SimAccount& account, const std::string& stock)
{
    // The stock only has to exist; the limits that follow are the account's and do not depend on
    // it.
    if (state.Stock(stock) == nullptr)
        return TextReply("Stock not found");
    const Standing s = StandingOf(state, account);
    SimJson json;
    json->StartObject();
    json->Key("CashT2");
    json->Double(static_cast<double>(s.cashT2));
    json->Key("TL");
    json->Double(account.tradingLimit);
    json->Key("FeeBuy");
    json->Double(account.buyFee);
    json->Key("FeeSell");
    json->Double(account.sellFee);
    json->Key("CashT0");
    json->Double(static_cast<double>(s.cash));
    json->EndObject();
    return TextReply(json.Take() + "\n");
}

/// A trade of the account's books on its working day.
struct DatedTrade
{
    Day day;
    SimPastTrade trade;
};

std::vector<DatedTrade> InMadeOrder(std::vector<DatedTrade> trades)
{
    // By day first, then by time of day. The times compare as text, which gives the right order as
    // long as they are zero-padded like "09:31:02".
    std::stable_sort(trades.begin(), trades.end(),
                     [](const DatedTrade& a, const DatedTrade& b)
                     { return a.day != b.day ? a.day < b.day : a.trade.time < b.trade.time; });
    return trades;
}

/// The earlier trades in the order they were made.
std::vector<DatedTrade> DatedHistory(const SimAccount& account)
{
    const Day today = FirstBusinessDay();
    std::vector<DatedTrade> trades;
    // The day is worked out once here, so that sorting and numbering compare real dates instead of
    // counts of days.
    for (const SimPastTrade& t : account.history)
        trades.push_back({AddBusinessDays(today, -t.daysAgo), t});
    return InMadeOrder(std::move(trades));
}

/// The earlier trades in the order they were made, numbered by day.
SimReply History(const SimAccount& account)
{
    const std::vector<DatedTrade> trades = DatedHistory(account);
    std::string body;
    int sequence = 0;
    for (std::size_t i = 0; i < trades.size(); ++i)
    {
        const auto& [day, t] = trades[i];
        // Starts again at 1 on each new day, which works only because the trades arrive sorted by
        // day.
        sequence = i > 0 && trades[i - 1].day == day ? sequence + 1 : 1;
        const double value = static_cast<double>(t.price) * static_cast<double>(t.shares);
        SimJson json;
        json->StartArray();
        json.Text(DateText(day) + " " + t.time);
        // The day's digits and a five-digit number: the third trade of 5 March 2024 is
        // "2024030500003".
        json.Text(fmt::format("{}{:05}", DateDigits(day), sequence));
        json.Text(t.stock);
        json.Text(std::to_string(t.side));
        json->Int(t.price);
        json->Int64(t.shares);
        json->Int64(Fee(account, t.side, value));
        json->EndArray();
        body += json.Take() + "\n";
    }
    return TextReply(body);
}

// Profit and loss: the books' trades of each stock walked in the order they
// were made from an opening position, the average buy price moving with
// each buy and each sell realising its gain or loss against it.

/// The tax on a sale, as a factor of its value.
constexpr double SalesTaxRate = 0.001;

/// The trades the profit and loss reads: the books' recent ones and, months
/// back, a round trip in each holding, some sold at a gain and some at a loss.
std::vector<DatedTrade> PnlTrades(const SimBroker::State& state, const SimAccount& account)
{
    // Starts from the books' earlier trades; today's own trades in account.trades are not among
    // them.
    std::vector<DatedTrade> trades = DatedHistory(account);
    const Day today = FirstBusinessDay();
    int index = 0;
    for (const auto& [code, holding] : account.portfolio)
    {
        // A fifth of the holding in whole lots, but at least one: 1,300 shares at 100 a lot are 13
        // lots, so 2 lots or 200 shares are traded.
        const std::int64_t lots = std::max<std::int64_t>(1, holding.shares / state.sharesPerLot / 5);
        const std::int64_t shares = lots * state.sharesPerLot;
        // Holdings at even positions buy at 0.95 and sell at 1.07 of their average price, a gain;
        // those at odd positions buy at 1.04 and sell at 0.96, a loss.
        const int bought = OnStepOf(state, holding.averagePrice * (index % 2 == 0 ? 0.95 : 1.04));
        const int sold = OnStepOf(state, holding.averagePrice * (index % 2 == 0 ? 1.07 : 0.96));
        // The first holding buys 75 working days back and sells 40 back. The gap shrinks by 2 days
        // per holding, so from index 18 (237 against 238) the sell comes first; PnlJournal()
        // allows for that in its opening position.
        trades.push_back(
            {AddBusinessDays(today, -(75 + 9 * index)), {0, "09:31:02", code, 0, bought, shares}});
        trades.push_back(
            {AddBusinessDays(today, -(40 + 11 * index)), {0, "14:12:45", code, 1, sold, shares}});
        ++index;
    }
    // Sorted again, because the round trips were appended after trades that are more recent than
    // they are.
    return InMadeOrder(std::move(trades));
}

/// One line of a stock's journal, with the position after it.
struct PnlLine
{
    Day day;
    std::string stock;
    /// "Buy", "Sell" or "Beg. Balance".
    std::string description;
    std::int64_t shares = 0;
    double price = 0;
    double commission = 0;
    double salesTax = 0;
    double value = 0;
    // Shares held once this line is done; the two averages below are likewise those after the
    // line.
    std::int64_t position = 0;
    double average = 0;
    // The average with the buying fees included, kept beside the plain one so that net profit is
    // measured against what the shares really cost.
    double netAverage = 0;
    double profit = 0;
    double netValue = 0;
    // Proceeds after fee and sales tax, less the cost at the net average.
    double netProfit = 0;
    double gainPercent = 0;
};

/// The journal of every stock (or `stock` alone) over [start, end]: each
/// stock's opening balance on `start`, then its buys and sells.
std::vector<PnlLine> PnlJournal(const SimBroker::State& state, const SimAccount& account,
                                const std::string& stock, Day start, Day end)
{
    // Must stay alive and unchanged while byStock is in use, since that map holds pointers into
    // it.
    const std::vector<DatedTrade> trades = PnlTrades(state, account);
    // The map orders the stocks by code, and within a stock the trades keep the order PnlTrades()
    // gave them.
    std::map<std::string, std::vector<const DatedTrade*>> byStock;
    for (const DatedTrade& t : trades)
    {
        if (stock.empty() || t.trade.stock == stock)
            byStock[t.trade.stock].push_back(&t);
    }
    std::vector<PnlLine> lines;
    for (const auto& [code, list] : byStock)
    {
        // The opening position is what the holding was before these trades,
        // and never less than what they sell before buying again.
        std::int64_t net = 0;
        // The deepest the running total falls below zero, starting at 0: a sell of 300 followed by
        // a buy of 500 ends at a net of 200 with a lowest of -300.
        std::int64_t lowest = 0;
        for (const DatedTrade* t : list)
        {
            net += IsBuy(t->trade.side) ? t->trade.shares : -t->trade.shares;
            lowest = std::min(lowest, net);
        }
        const auto held = account.portfolio.find(code);
        const std::int64_t holding = held == account.portfolio.end() ? 0 : held->second.shares;
        PnlLine now;
        now.stock = code;
        // With that net of 200 and a holding of 400, the books would open at 200, too few for the
        // first sell of 300, so the position opens at 300. This keeps it from ever going below
        // zero.
        now.position = std::max(holding - net, -lowest);
        // A stock no longer held has no average price, so its first trade's price stands in. The
        // list is never empty, because an entry is made only when a trade is added.
        now.average = held == account.portfolio.end() ? list.front()->trade.price : held->second.averagePrice;
        now.netAverage = now.average * (1 + account.buyFee);
        bool opened = false;
        // Adds the balance line from the position as it stands at the call. It runs once per
        // stock: before the first trade in the range, or after the loop when there is none.
        const auto open = [&](Day day)
        {
            PnlLine balance = now;
            balance.day = day;
            balance.description = "Beg. Balance";
            balance.shares = now.position;
            balance.price = now.average;
            balance.value = static_cast<double>(now.position) * now.average;
            balance.netValue = static_cast<double>(now.position) * now.netAverage;
            lines.push_back(balance);
            opened = true;
        };
        for (const DatedTrade* t : list)
        {
            // The trades are in date order, so nothing after this one can fall in the range.
            if (t->day > end)
                break;
            if (t->day >= start && !opened)
                open(start);
            // Begins as a copy of the position so far, so a sell keeps both averages unchanged.
            // Only position and averages are copied back to `now` below; its profit, fee and tax
            // stay 0 and never leak into the next line.
            PnlLine line = now;
            line.day = t->day;
            line.shares = t->trade.shares;
            line.price = t->trade.price;
            line.value = static_cast<double>(t->trade.shares) * t->trade.price;
            line.commission = static_cast<double>(Fee(account, t->trade.side, line.value));
            const double shares = static_cast<double>(t->trade.shares);
            const double before = static_cast<double>(now.position);
            if (IsBuy(t->trade.side))
            {
                line.description = "Buy";
                line.netValue = line.value + line.commission;
                line.position = now.position + t->trade.shares;
                // The average weighted by shares: 300 held at 1,000 and 100 bought at 1,200 give
                // 420,000 / 400 = 1,050. The position before is never negative, so a buy leaves a
                // divisor above zero.
                line.average = (before * now.average + line.value) / static_cast<double>(line.position);
                line.netAverage =
                    (before * now.netAverage + line.netValue) / static_cast<double>(line.position);
            }
            else
            {
                line.description = "Sell";
                // Charged on sells only and rounded to a whole amount: a sale of 1,070,000 is
                // taxed 1,070.
                line.salesTax = std::round(line.value * SalesTaxRate);
                line.netValue = line.value - line.commission - line.salesTax;
                line.position = now.position - t->trade.shares;
                // Measured against the average before the sale: 100 shares sold at 1,070 with an
                // average of 1,000 give a profit of 7,000 and a gain of 7 percent.
                line.profit = line.value - shares * now.average;
                line.netProfit = line.netValue - shares * now.netAverage;
                line.gainPercent = now.average > 0 ? line.profit / (shares * now.average) * 100.0 : 0.0;
            }
            // Also done for trades before `start`, which add no line but must move the position
            // and averages for the opening balance to be right.
            now.position = line.position;
            now.average = line.average;
            now.netAverage = line.netAverage;
            if (t->day >= start)
                lines.push_back(line);
        }
        // A stock without trades in the range still shows its balance, as left by the trades
        // before `start`.
        if (!opened)
            open(start);
    }
    return lines;
}

/// {"IsSuccess":false,"Message":message}, as the profit and loss refuse.
SimReply PnlRefused(const char* message)
{
    SimJson json;
    json->StartObject();
    json->Key("IsSuccess");
    json->Bool(false);
    json->Key("Message");
    json->String(message);
    json->EndObject();
    // A refusal goes out with status 200 like a success; the reader tells them apart by
    // "IsSuccess".
    return JsonReply(200, json.Take());
}

void PnlFigure(SimJson& json, const char* key, double value)
{
    json->Key(key);
    // Two decimals, with halves rounded away from zero: 1001.567 is written as 1001.57.
    json->Double(std::round(value * 100.0) / 100.0);
}

void PnlText(SimJson& json, const char* key, const std::string& value)
{
    json->Key(key);
    json.Text(value);
}

/// The realised profit and loss (the sells alone) or the whole journal of
/// the period, for every stock or the body's "SharesCode".
SimReply ProfitAndLoss(const SimBroker::State& state, const SimAccount& account, const SimRequest& request,
                       bool journal, bool perStock)
{
    rapidjson::Document body;
    body.Parse(request.body.c_str(), request.body.size());
    if (body.HasParseError() || !body.IsObject())
        return PnlRefused("Invalid request");
    // A field that is missing or not a string reads as empty text, so it is refused by the checks
    // below instead of needing one of its own.
    const auto text = [&body](const char* key)
    {
        const auto member = body.FindMember(key);
        return member != body.MemberEnd() && member->value.IsString() ? SimText(member->value)
                                                                      : std::string();
    };
    // The account comes from the session; the body has to name the same one.
    if (text("CustomerNo") != account.id)
        return PnlRefused("Customer does not match the account");
    const std::optional<Day> start = SimReadDay(text("StartDate"));
    const std::optional<Day> end = SimReadDay(text("EndDate"));
    if (!start || !end)
        return PnlRefused("Invalid date");
    if (*start > *end)
        return PnlRefused("Start date cannot be later than end date");
    // PnlJournal() takes an empty stock as "all stocks", so a request for one stock must be
    // refused when it names none. A code without trades passes and gives an empty "Result".
    const std::string stock = perStock ? text("SharesCode") : std::string();
    if (perStock && stock.empty())
        return PnlRefused("Invalid stock");

    SimJson json;
    json->StartObject();
    json->Key("IsSuccess");
    json->Bool(true);
    json->Key("Result");
    json->StartArray();
    for (const PnlLine& line : PnlJournal(state, account, stock, *start, *end))
    {
        // The sells are picked out only here, after the whole journal was walked, because their
        // profit depends on the averages the earlier buys left.
        if (!journal && line.description != "Sell")
            continue;
        json->StartObject();
        PnlText(json, "ClientNo", account.id);
        PnlText(json, "SharesCode", line.stock);
        PnlText(json, "TransDate", DateText(line.day) + "T00:00:00");
        PnlText(json, "TransDesc", line.description);
        if (!journal)
        {
            json->Key("VoucherSts");
            json->Int(1);
        }
        // An opening balance is neither a buy nor a sell, so its record has no such field.
        if (line.description != "Beg. Balance")
            PnlText(json, "BuySell", line.description == "Buy" ? "B" : "S");
        PnlFigure(json, "SharesVolume", static_cast<double>(line.shares));
        PnlFigure(json, "Price", line.price);
        if (journal)
        {
            PnlFigure(json, "Commission", line.commission);
            PnlFigure(json, "SalesTax", line.salesTax);
        }
        PnlFigure(json, "Value", line.value);
        if (journal)
        {
            PnlFigure(json, "TotalVolume", static_cast<double>(line.position));
            PnlFigure(json, "TotalValue", static_cast<double>(line.position) * line.average);
        }
        PnlFigure(json, "AvgBuyPrice", line.average);
        PnlFigure(json, "ProfitLoss", line.profit);
        PnlFigure(json, "NetValue", line.netValue);
        if (journal)
            PnlFigure(json, "NetTotalValue", static_cast<double>(line.position) * line.netAverage);
        PnlFigure(json, "NetAvgBuyPrice", line.netAverage);
        PnlFigure(json, "NetProfitLoss", line.netProfit);
        PnlFigure(json, "GainPercent", line.gainPercent);
        json->EndObject();
    }
    json->EndArray();
    json->EndObject();
    return JsonReply(200, json.Take() + "\n");
}

/// A report of the session's user's own account.
void AddReport(SimRoutes& routes, SimBroker& broker, const char* name,
               SimReply (*report)(const SimBroker::State&, const SimUser&, const SimAccount&,
                                  const SimRequest&))
{
    // The report is a plain function pointer, so the lambdas given to it cannot capture anything.
    // The broker is captured by reference and must outlive the routes.
    routes.Add(SimRoutes::StatusPath, name,
               [&broker, report](const SimRequest& request)
               {
                   return WithSessionAccount(
                       broker, request, kNoSession, kNoAccount,
                       [&](SimBroker::State& state, const SimUser& user, SimAccount& account)
                       { return report(state, user, account, request); });
               });
}
} // namespace

std::int64_t SimWithdrawableCash(const SimBroker::State& state, const SimAccount& account)
{
    // Cash the account owes at T + 1 or T + 2 is not its to take today, and
    // what it is owed then has not arrived: the lowest balance of the three
    // days is what it really has.
    const std::vector<Movement> movements = CashMovements(state, account);
    const Day today = FirstBusinessDay();
    std::int64_t cash = CashAt(account, movements, today);
    // With 5,000,000 today, 3,000,000 tomorrow and 6,000,000 the day after, 3,000,000 is left as
    // the base.
    for (int day = 1; day <= 2; ++day)
        cash = std::min(cash, CashAt(account, movements, AddBusinessDays(today, day)));
    for (const SimWithdrawal& withdrawal : account.withdrawals)
    {
        // Cash asked for in withdrawals still "Open" is held back, so the same money cannot be
        // asked for twice; withdrawals in another state are not deducted here.
        if (withdrawal.status == "Open")
            cash -= withdrawal.amount;
    }
    // An account in debt can withdraw 0, never a negative amount.
    return std::max<std::int64_t>(cash, 0);
}

int SimWithdrawalPayDay()
{
    // The working day after today's: Monday when asked on a Friday, but Tuesday on a Saturday,
    // since "today" is then already the Monday.
    return DateDigits(AddBusinessDays(FirstBusinessDay(), 1));
}

void AddAccountReportRequests(SimRoutes& routes, SimBroker& broker)
{
    AddReport(routes, broker, "viewPortfolioAI1",
              [](const SimBroker::State& state, const SimUser& user, const SimAccount& account,
                 const SimRequest&) { return FullPortfolio(state, user, account); });
    AddReport(routes, broker, "viewPortfolioBalance",
              [](const SimBroker::State& state, const SimUser& user, const SimAccount& account,
                 const SimRequest&) { return Balance(state, user, account); });
    AddReport(routes, broker, "viewCashFlow",
              [](const SimBroker::State& state, const SimUser&, const SimAccount& account, const SimRequest&)
              { return CashFlow(state, account); });
    AddReport(routes, broker, "viewTransactionLimit2",
              [](const SimBroker::State& state, const SimUser&, const SimAccount& account,
                 const SimRequest& request)
              { return TransactionLimit(state, account, request.Param("stockCode")); });
    AddReport(routes, broker, "viewHistoryTrade",
              [](const SimBroker::State&, const SimUser&, const SimAccount& account, const SimRequest&)
              { return History(account); });
    // Registers four routes from two flags, which also index the name table with false as 0 and
    // true as 1: journal without perStock is names[1][0], "pnlJournal".
    for (const bool journal : {false, true})
    {
        for (const bool perStock : {false, true})
        {
            static const std::string names[2][2] = {{"pnl", "pnlPerStock"},
                                                    {"pnlJournal", "pnlJournalPerStock"}};
            // The flags are captured by value, because the handler runs long after the loop
            // variables are gone.
            routes.Add(SimRoutes::StatusPath, names[journal][perStock],
                       [&broker, journal, perStock](const SimRequest& request)
                       {
                           // A missing account is refused in the JSON form of the other profit and
                           // loss refusals, where the reports above answer kNoAccount.
                           return WithSessionAccount(
                               broker, request, kNoSession, PnlRefused("Account not found"),
                               [&](SimBroker::State& state, const SimUser&, SimAccount& account)
                               { return ProfitAndLoss(state, account, request, journal, perStock); });
                       });
        }
    }
    // The account comes as "id" here.
    routes.Add(SimRoutes::StatusPath, "isConsolidate",
               [&broker](const SimRequest& request)
               {
                   // The session and account are still checked, but the answer is one flag of the
                   // whole state, the same for every account.
                   return WithSessionAccount(
                       broker, request, kNoSession, kNoAccount,
                       [](SimBroker::State& state, const SimUser&, SimAccount&)
                       { return TextReply(state.consolidating ? "1" : "0"); },
                       "id");
               });
}
