// The chart host's accumulation and distribution of a stock by broker over
// a range of days. The figures are made up from the stock, the board and the
// broker, so that every run and every request agree.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "sim/requests/SimDays.h"
#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"

namespace
{
constexpr const char* kAccDistPath = "/bdrD";
/// What the chart host writes before its records.
constexpr const char* kAccDistPreamble = "bdr:";

SimReply AccDist(const SimBroker::State& state, const SimRequest& request)
{
    const std::optional<SimDay> start = SimReadIsoDay(request.Param("start"));
    const std::optional<SimDay> end = SimReadIsoDay(request.Param("end"));
    if (!start || !end)
        return SimReply{400, "Invalid date", "text/plain", {}};
    std::string body = kAccDistPreamble;
    // An unknown stock or a reversed range is not an error: the reply is the preamble without
    // records.
    const SimStock* stock = state.Stock(request.Param("stock"));
    if (stock == nullptr || *start > *end)
        return TextReply(body);
    // A missing board hashes as "ALL", so both ways of asking give the same figures.
    const std::string board = request.Param("board").empty() ? "ALL" : request.Param("board");
    const std::string fd = request.Param("fd");
    const double price = std::max(stock->previous, 50);
    const std::int64_t days = (*end - *start).count() + 1;
    bool first = true;
    for (const std::string& broker : state.brokers)
    {
        // The dates are left out of the hash, so a broker's presence and daily pace are the same
        // for every range; about one broker in three is kept.
        const std::uint64_t roll = SimHash(stock->code + "." + board + "." + fd + "." + broker, 13);
        if (roll % 3 != 0)
            continue;
        // Up to 2999 lots a day, times the days: 120 lots over 5 days at 100 shares a lot make
        // 60000. The part number gives buying and selling different figures from one roll.
        const auto volume = [&](int part)
        {
            const std::uint64_t r = SimMix(roll + static_cast<std::uint64_t>(part));
            return static_cast<double>(state.sharesPerLot) *
                   static_cast<double>(days * static_cast<std::int64_t>(r % 3000));
        };
        const double buyVolume = volume(1);
        const double sellVolume = volume(2);
        // Between 0.980 and 1.019 of the price: a remainder of 25 gives 1.005. The sell side reads
        // other bits of the roll, so the two averages differ independently.
        const double buyAverage = price * (0.98 + static_cast<double>((roll >> 20) % 40) / 1000.0);
        const double sellAverage = price * (0.98 + static_cast<double>((roll >> 30) % 40) / 1000.0);
        SimJson json;
        json->StartObject();
        json->Key("code");
        json.Text(broker);
        for (const auto& [key, value] :
             {std::pair{"buytvol", buyVolume}, std::pair{"buytval", buyVolume * buyAverage},
              std::pair{"selltvol", sellVolume}, std::pair{"selltval", sellVolume * sellAverage},
              std::pair{"netvol", buyVolume - sellVolume}})
        {
            json->Key(key);
            json.Text(fmt::format("{:.2f}", value));
        }
        json->EndObject();
        // The separator goes between records only, so neither the first nor the last has a stray
        // "#".
        if (!first)
            body += '#';
        first = false;
        body += json.Take();
    }
    return TextReply(body);
}
} // namespace

void AddAccDistRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.AddPath(kAccDistPath, [&broker](const SimRequest& request)
                   { return broker.With([&](SimBroker::State& state) { return AccDist(state, request); }); });
}
