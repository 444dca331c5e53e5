// The news articles of the trading server and the chart host's ranking of
// the brokers on a past day. The ranking is made up from the date, the
// broker and the board, so that every run and every request agree.
#include <cstdint>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "sim/requests/SimDays.h"
#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"

namespace
{
constexpr const char* kRankingPath = "/api/v1/broker/ranking";
/// What the chart host writes before its JSON lines.
constexpr const char* kRankingPreamble = ")]}'\n";

/// The article of headline `sequenceNo`: the stream publishes the fixture's
/// headlines in turn, numbered from 1, so number n is headline (n - 1) mod count.
SimReply NewsContent(const SimBroker::State& state, const SimRequest& request)
{
    if (state.SessionUser(request) == nullptr)
        return kNoSession;
    const std::string text = request.Param("sequenceNo");
    if (state.headlines.empty() || text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return SimReply{404, "Not Found", "text/plain", {}};
    const long number = std::stol(text);
    if (number <= 0)
        return SimReply{404, "Not Found", "text/plain", {}};
    const SimHeadline& headline =
        state.headlines[static_cast<std::size_t>(number - 1) % state.headlines.size()];
    return TextReply(fmt::format("{}\n\nSumber: {} (berita no. {})\n\n"
                                 "{} menyampaikan bahwa {}. Informasi selengkapnya dapat dibaca pada "
                                 "keterbukaan informasi di situs resmi {}.",
                                 headline.title, headline.source, number, headline.source, headline.title,
                                 headline.source));
}

/// One line per board, each with every broker that traded on it that day.
SimReply Ranking(const SimBroker::State& state, const SimRequest& request)
{
    const std::optional<SimDay> day = SimReadIsoDay(request.Param("date"));
    if (!day)
        return JsonErrorReply(400, "Invalid date");
    std::string body = kRankingPreamble;
    if (*day >= SimToday() || !SimIsWeekday(*day))
    {
        body += "{\"result\":[]}\n";
        return TextReply(body);
    }
    const std::string date = request.Param("date");
    for (const char* board : {"RG", "NG", "TN"})
    {
        SimJson json;
        json->StartObject();
        json->Key("result");
        json->StartArray();
        for (const std::string& broker : state.brokers)
        {
            std::string seed = date;
            seed.append(".").append(board).append(".").append(broker);
            const std::uint64_t roll = SimHash(seed, 7);
            // Most brokers trade the regular board; a few the others.
            if (std::string_view(board) != "RG" && roll % 4 != 0)
                continue;
            const auto figure = [roll](int part, int range)
            {
                return static_cast<std::int64_t>((roll >> (part * 8)) % static_cast<std::uint64_t>(range));
            };
            const std::int64_t bfreq = 1 + figure(1, 900);
            const std::int64_t sfreq = 1 + figure(2, 900);
            const double bvol = 100.0 * static_cast<double>(bfreq * (10 + figure(3, 200)));
            const double svol = 100.0 * static_cast<double>(sfreq * (10 + figure(4, 200)));
            const double price = static_cast<double>(500 + figure(5, 4000));
            json->StartObject();
            json->Key("broker_code");
            json.Text(broker);
            json->Key("board");
            json->String(board);
            json->Key("tfreq");
            json->Int64(bfreq + sfreq);
            json->Key("tvol");
            json->Double(bvol + svol);
            json->Key("tval");
            json->Double((bvol + svol) * price);
            json->Key("bfreq");
            json->Int64(bfreq);
            json->Key("bvol");
            json->Double(bvol);
            json->Key("bval");
            json->Double(bvol * price);
            json->Key("sfreq");
            json->Int64(sfreq);
            json->Key("svol");
            json->Double(svol);
            json->Key("sval");
            json->Double(svol * price);
            json->EndObject();
        }
        json->EndArray();
        json->EndObject();
        body += json.Take();
        body += '\n';
    }
    return TextReply(body);
}
} // namespace

void AddNewsRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.Add(SimRoutes::DataPath, "newsContent",
               [&broker](const SimRequest& request)
               { return broker.With([&](SimBroker::State& state) { return NewsContent(state, request); }); });
    routes.AddPath(kRankingPath, [&broker](const SimRequest& request)
                   { return broker.With([&](SimBroker::State& state) { return Ranking(state, request); }); });
}
