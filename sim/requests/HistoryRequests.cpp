// Daily bars and date-range broker figures, made up from each stock's code
// and board so that every run and every request agree: a day's bar is the
// same whichever range asks for it.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <rapidjson/document.h>

#include "sim/requests/SimDays.h"
#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"

namespace
{
using Days = SimDay;

/// The bars reach this many weekdays back from today.
constexpr int kHistoryWeekdays = 261;
/// The longest range "stockSummary" answers, in days.
constexpr int kSummaryRangeDays = 180;

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string DayText(Days day)
{
    const std::chrono::year_month_day date(day);
    return fmt::format("{:02} {} {}", static_cast<unsigned>(date.day()),
                       kMonths[static_cast<unsigned>(date.month()) - 1], static_cast<int>(date.year()));
}

int OnStep(const SimBroker::State& state, int price)
{
    const int step = state.PriceStep(price);
    return std::max(step, price / step * step);
}

struct Bar
{
    Days day;
    int open, high, low, prev, close, frequency;
    double volume, value;
};

/// The stock's bars of the last year of weekdays, oldest first: a walk of
/// at most two percent a day that ends at today's previous close.
std::vector<Bar> Bars(const SimBroker::State& state, const SimStock& stock, const std::string& board)
{
    std::vector<Days> days;
    for (Days day = SimToday(); static_cast<int>(days.size()) < kHistoryWeekdays; day -= std::chrono::days(1))
    {
        if (SimIsWeekday(day))
            days.insert(days.begin(), day);
    }
    const std::uint64_t seed = SimHash(stock.code + "." + board, 7);
    // Walked backwards from the latest close so the last bar meets the board.
    std::vector<int> closes(days.size());
    int close = std::max(stock.previous, 50);
    for (std::size_t i = days.size(); i-- > 0;)
    {
        closes[i] = OnStep(state, close);
        const std::uint64_t roll = SimMix(seed + i);
        const int percent = static_cast<int>(roll % 5) - 2;
        close = std::max(50, close - close * percent / 100);
    }
    std::vector<Bar> bars;
    const std::int64_t lot = state.sharesPerLot;
    for (std::size_t i = 0; i < days.size(); ++i)
    {
        const std::uint64_t roll = SimMix(seed ^ (i * 0x9e3779b97f4a7c15ULL));
        Bar bar{};
        bar.day = days[i];
        bar.close = closes[i];
        bar.prev = i == 0 ? closes[i] : closes[i - 1];
        bar.open = OnStep(state, bar.prev + (static_cast<int>(roll % 3) - 1) * state.PriceStep(bar.prev));
        bar.high = std::max({bar.open, bar.close, bar.prev}) +
                   state.PriceStep(bar.close) * static_cast<int>(roll % 4);
        bar.low = std::max(1, std::min({bar.open, bar.close, bar.prev}) -
                                  state.PriceStep(bar.close) * static_cast<int>((roll >> 8) % 4));
        bar.low = OnStep(state, bar.low);
        bar.frequency = static_cast<int>(200 + (roll >> 16) % 5000);
        bar.volume = static_cast<double>(lot * static_cast<std::int64_t>(1000 + (roll >> 24) % 200000));
        bar.value = bar.volume * (bar.high + bar.low) / 2.0;
        bars.push_back(bar);
    }
    return bars;
}

/// One line per bar of the asked range: [date, open, high, low, prev, close,
/// frequency, volume, value]; nothing for an unknown stock or board.
SimReply PriceHistory(const SimBroker::State& state, const SimRequest& request)
{
    const SimStock* stock = state.Stock(request.Param("stockCode"));
    const std::string board = request.Param("boardCode");
    const std::optional<Days> start = SimReadDay(request.Param("startDate"));
    const std::optional<Days> end = SimReadDay(request.Param("endDate"));
    if (stock == nullptr || !start || !end ||
        std::find(stock->boards.begin(), stock->boards.end(), board) == stock->boards.end())
        return TextReply("");
    std::string body;
    for (const Bar& bar : Bars(state, *stock, board))
    {
        if (bar.day < *start || bar.day > *end)
            continue;
        SimJson json;
        json->StartArray();
        json.Text(DayText(bar.day));
        for (const int figure : {bar.open, bar.high, bar.low, bar.prev, bar.close, bar.frequency})
            json->Int(figure);
        json->Double(bar.volume);
        json->Double(bar.value);
        json->EndArray();
        body += json.Take() + "\n";
    }
    return TextReply(body);
}

SimReply SummaryRefused(const char* notes)
{
    SimJson json;
    json->StartObject();
    json->Key("result");
    json->Bool(false);
    json->Key("notes");
    json->String(notes);
    json->EndObject();
    return JsonReply(200, json.Take());
}

/// Writes a figure with a fraction, as the server's values and volumes
/// always are (a whole number there would count nothing).
void Figure(SimJson& json, const char* key, double value)
{
    const std::string text = fmt::format("{:.1f}", value);
    json->Key(key);
    json->RawValue(text.c_str(), text.size(), rapidjson::kNumberType);
}

/// Whether `broker` traded `code` on `board`: about a third of the pairs.
bool Trades(const std::string& code, const std::string& board, const std::string& broker)
{
    return SimHash(code + "." + board + "." + broker, 11) % 3 == 0;
}

/// One broker's domestic and foreign buying and selling of one stock over
/// `days` days, the same whether the stock or the broker is asked about.
void BrokerFigures(SimJson& json, const SimBroker::State& state, const std::string& code,
                   const std::string& board, const std::string& broker, double price, std::int64_t days)
{
    const std::uint64_t roll = SimHash(code + "." + board + "." + broker, 11);
    int part = 0;
    for (const char* side : {"dbuy", "fbuy", "dsell", "fsell"})
    {
        const std::uint64_t r = SimMix(roll + static_cast<std::uint64_t>(++part));
        const double volume = static_cast<double>(state.sharesPerLot) *
                              static_cast<double>(days * static_cast<std::int64_t>(r % 5000));
        const double average = price * (0.98 + static_cast<double>((r >> 20) % 40) / 1000.0);
        Figure(json, fmt::format("{}_val", side).c_str(), volume * average);
        Figure(json, fmt::format("{}_vol", side).c_str(), volume);
        json->Key(fmt::format("{}_freq", side).c_str());
        json->Int64(
            volume > 0 ? static_cast<std::int64_t>(days * static_cast<std::int64_t>(1 + (r >> 40) % 40)) : 0);
    }
}

/// What a summary request asks: its body's texts and dates, or the
/// server's refusal of the body or of a range longer than `maxSpan` days
/// after its start.
struct SummaryAsk
{
    std::string code;
    std::string board;
    Days start{};
    Days end{};
    std::optional<SimReply> refusal;
};

SummaryAsk ReadSummaryAsk(const SimRequest& request, int maxSpan, const char* tooLong)
{
    SummaryAsk ask;
    rapidjson::Document body;
    body.Parse(request.body.c_str(), request.body.size());
    if (body.HasParseError() || !body.IsObject())
    {
        ask.refusal = SummaryRefused("Invalid request");
        return ask;
    }
    const auto text = [&body](const char* key)
    {
        const auto member = body.FindMember(key);
        return member != body.MemberEnd() && member->value.IsString() ? SimText(member->value)
                                                                      : std::string();
    };
    const std::optional<Days> start = SimReadDay(text("startdate"));
    const std::optional<Days> end = SimReadDay(text("enddate"));
    if (!start || !end)
        ask.refusal = SummaryRefused("Invalid date");
    else if (*start > *end)
        ask.refusal = SummaryRefused("Start date cannot be later than end date");
    else if ((*end - *start).count() > maxSpan)
        ask.refusal = SummaryRefused(tooLong);
    else
    {
        ask.start = *start;
        ask.end = *end;
    }
    ask.code = text("code");
    ask.board = text("board");
    return ask;
}

/// Every broker's trading in the stock over the range, from the same seed
/// as the bars: about a third of the broker list, each with its domestic
/// and foreign buying and selling.
SimReply StockSummary(const SimBroker::State& state, const SimRequest& request)
{
    if (state.SessionUser(request) == nullptr)
        return kNoSession;
    const SummaryAsk ask =
        ReadSummaryAsk(request, kSummaryRangeDays - 1, "Date range cannot be more than 180 days");
    if (ask.refusal)
        return *ask.refusal;
    const std::string& code = ask.code;
    const std::string& board = ask.board;
    const Days start = ask.start;
    const Days end = ask.end;
    const SimStock* stock = state.Stock(code);

    SimJson json;
    json->StartObject();
    json->Key("result");
    json->Bool(true);
    json->Key("data");
    json->StartArray();
    if (stock != nullptr)
    {
        const double price = std::max(stock->previous, 50);
        const std::int64_t days = (end - start).count() + 1;
        for (const std::string& broker : state.brokers)
        {
            if (!Trades(code, board, broker))
                continue;
            json->StartObject();
            json->Key("broker");
            json.Text(broker);
            json->Key("board");
            json.Text(board);
            BrokerFigures(json, state, code, board, broker, price, days);
            json->EndObject();
        }
    }
    json->EndArray();
    json->EndObject();
    return JsonReply(200, json.Take());
}
/// One broker's trading in every stock over the range, the same figures
/// "stockSummary" gives for the pair; an unknown broker or a range of more
/// than 179 days after its start is refused with notes.
SimReply BrokerSummary(const SimBroker::State& state, const SimRequest& request)
{
    if (state.SessionUser(request) == nullptr)
        return kNoSession;
    const SummaryAsk ask = ReadSummaryAsk(request, 179, "Date range cannot be more than 179 days");
    if (ask.refusal)
        return *ask.refusal;
    if (std::find(state.brokers.begin(), state.brokers.end(), ask.code) == state.brokers.end())
        return SummaryRefused("Broker not found");
    const std::string board = ask.board.empty() ? "RG" : ask.board;
    const std::int64_t days = (ask.end - ask.start).count() + 1;
    SimJson json;
    json->StartObject();
    json->Key("result");
    json->Bool(true);
    json->Key("data");
    json->StartArray();
    for (const auto& [code, stock] : state.stocks)
    {
        if (!Trades(code, board, ask.code))
            continue;
        json->StartObject();
        json->Key("stock");
        json.Text(code);
        json->Key("board");
        json.Text(board);
        BrokerFigures(json, state, code, board, ask.code, std::max(stock.previous, 50), days);
        json->EndObject();
    }
    json->EndArray();
    json->EndObject();
    return JsonReply(200, json.Take());
}
} // namespace

std::vector<int> SimRecentCloses(const SimBroker::State& state, const SimStock& stock, int days)
{
    const std::vector<Bar> bars = Bars(state, stock, "RG");
    std::vector<int> closes;
    for (std::size_t i = bars.size() > static_cast<std::size_t>(days) ? bars.size() - days : 0;
         i < bars.size(); ++i)
        closes.push_back(bars[i].close);
    return closes;
}

void AddHistoryRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.Add(SimRoutes::DataPath, "priceHistory",
               [&broker](const SimRequest& request) {
                   return broker.With([&](SimBroker::State& state) { return PriceHistory(state, request); });
               });
    routes.Add(SimRoutes::DataPath, "stockSummary",
               [&broker](const SimRequest& request) {
                   return broker.With([&](SimBroker::State& state) { return StockSummary(state, request); });
               });
    routes.Add(SimRoutes::DataPath, "brokerSummary",
               [&broker](const SimRequest& request) {
                   return broker.With([&](SimBroker::State& state) { return BrokerSummary(state, request); });
               });
}
