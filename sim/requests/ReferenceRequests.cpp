/*
 * Answers the requests for reference data: stock lists built from the broker's state and replies
 * stored there as finished text. The two stock lists are assembled anew for each request, with one
 * JSON array or object to a line, so a client parses the body line by line and not as a single
 * document. Stored replies are looked up by name when the request arrives. Of these requests, only
 * "etfInitList" asks for a session.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"

namespace
{
/// One "stockInit" line per stock and board: {"data":[code, board, name,
/// previous, sector, sub-sector name, LQ45, syariah, shares per lot, shares, remarks]}.
SimReply StockList(const SimBroker::State& state)
{
    std::string body;
    for (const auto& [code, stock] : state.stocks)
    {
        // A stock on two boards gives two lines that differ only in the board, and a stock without
        // boards gives none.
        for (const std::string& board : stock.boards)
        {
            SimJson json;
            json->StartObject();
            json->Key("data");
            json->StartArray();
            json.Text(code);
            json.Text(board);
            json.Text(stock.name);
            json->Int64(stock.previous);
            // The sector is the sub-sector number without its last digit: 52 gives 5 by integer
            // division.
            json->Int(stock.subsector / 10);
            // at() throws for a sub-sector without a name, so each one used by a stock needs an
            // entry.
            json.Text(state.subsectorNames.at(stock.subsector));
            json->Bool(stock.lq45);
            json->Bool(stock.syariah);
            json->Int(state.sharesPerLot);
            json->Int64(stock.totalShares);
            json->Null();
            json->EndArray();
            json->EndObject();
            body += json.Take() + "\n";
        }
    }
    return TextReply(body);
}

/// The one-day stocks as lines of JSON arrays of {"id", "board"}, six to a
/// line; the id carries a suffix after a "." as the exchange's ids do.
SimReply OneDayList(const SimBroker::State& state)
{
    constexpr std::size_t PerLine = 6;
    std::vector<std::pair<std::string, std::string>> elements;
    for (const auto& [code, stock] : state.stocks)
    {
        for (const std::string& board : stock.boards)
        {
            if (stock.oneDay && (board == "RG" || board == "TN"))
                elements.emplace_back(code + ".ODT", board);
        }
    }
    std::string body;
    // Fourteen elements make lines of 6, 6 and 2, the std::min below ending the last one early.
    // Without elements the body stays empty.
    for (std::size_t first = 0; first < elements.size(); first += PerLine)
    {
        SimJson json;
        json->StartArray();
        for (std::size_t i = first; i < std::min(first + PerLine, elements.size()); ++i)
        {
            json->StartObject();
            json->Key("id");
            json.Text(elements[i].first);
            json->Key("board");
            json.Text(elements[i].second);
            json->EndObject();
        }
        json->EndArray();
        body += json.Take() + "\n";
    }
    return TextReply(body);
}

/// A reply kept as a file under data/replies.
SimHandler Stored(SimBroker& broker, const std::string& name)
{
    // The name is copied because the handler runs after this function has returned, while the
    // broker is referenced and must outlive the routes.
    return [&broker, name](const SimRequest&)
    {
        return broker.With([&](SimBroker::State& state) { return TextReply(state.replies.at(name)); });
    };
}
} // namespace

void AddReferenceRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.Add(SimRoutes::DataPath, "stockInit",
               [&broker](const SimRequest&)
               { return broker.With([](SimBroker::State& state) { return StockList(state); }); });
    routes.Add(SimRoutes::DataPath, "stockInitOneDay",
               [&broker](const SimRequest&)
               { return broker.With([](SimBroker::State& state) { return OneDayList(state); }); });
    routes.Add(SimRoutes::DataPath, "brokerInit", Stored(broker, "brokerInit"));
    routes.Add(SimRoutes::DataPath, "serverList", Stored(broker, "serverList"));
    routes.Add(SimRoutes::StatusPath, "etfInitList",
               [&broker](const SimRequest& request)
               {
                   return broker.With(
                       [&](SimBroker::State& state)
                       {
                           // The session is checked before the stored text is touched.
                           if (state.SessionUser(request) == nullptr)
                               return kNoSession;
                           return TextReply(state.replies.at("etfInitList"));
                       });
               });
}
