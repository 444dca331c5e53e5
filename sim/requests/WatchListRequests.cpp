// The server's copies of the users' watch lists, from "users.json" and
// changed by save and delete until the broker is reset.
#include <algorithm>
#include <string>

#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"

namespace
{
/// The server's answer for "no lists" and "no such list".
const char* const kNothing = "false\r\n";

using Lists = std::vector<std::pair<std::string, std::string>>;

// Names match exactly, and the first match wins. The iterator holds only until the vector is
// changed, so callers use it at once.
Lists::iterator Find(Lists& lists, const std::string& name)
{
    return std::find_if(lists.begin(), lists.end(), [&name](const auto& list) { return list.first == name; });
}

/// One line per list: [position, name, default].
SimReply ListNames(const SimUser& user)
{
    if (user.watchLists.empty())
        return TextReply(kNothing);
    std::string body;
    // Positions are not stored but counted anew from the vector's order, and the first list is the
    // default. Lists A and B give [1,"A",true] and [2,"B",false]; once A is deleted, B is sent as
    // [1,"B",true].
    int position = 0;
    for (const auto& [name, codes] : user.watchLists)
    {
        SimJson json;
        json->StartArray();
        // The increment must come before the comparison with 1 below, which expects the position
        // already counted up.
        json->Int(++position);
        json.Text(name);
        json->Bool(position == 1);
        json->EndArray();
        body += json.Take() + "\n";
    }
    return TextReply(body);
}

SimReply LoadList(SimUser& user, const SimRequest& request)
{
    const auto list = Find(user.watchLists, request.Param("workspaceName"));
    if (list == user.watchLists.end())
        return TextReply(kNothing);
    SimJson json;
    json->StartObject();
    json->Key("workspaceName");
    json.Text(list->first);
    json->Key("stockList");
    json.Text(list->second);
    json->EndObject();
    return TextReply(json.Take() + "\n");
}

SimReply SaveList(SimUser& user, const SimRequest& request)
{
    const std::string name = request.Param("workspaceName");
    if (name.empty())
        return TextReply(kNothing);
    const auto list = Find(user.watchLists, name);
    // A known name has its codes replaced in place and so keeps its position; a new one goes to
    // the end and becomes the default only when there were no lists.
    if (list == user.watchLists.end())
        user.watchLists.emplace_back(name, request.Param("stockCodeList"));
    else
        list->second = request.Param("stockCodeList");
    return TextReply("true\r\n");
}

SimReply DeleteList(SimUser& user, const SimRequest& request)
{
    const auto list = Find(user.watchLists, request.Param("workspaceName"));
    if (list == user.watchLists.end())
        return TextReply(kNothing);
    user.watchLists.erase(list);
    return TextReply("true\r\n");
}

/// Runs `answer` for the user of the request's session; 401 without one.
template <typename Answer>
SimHandler ForUser(SimBroker& broker, Answer answer)
{
    // The handler outlives this call, so it holds its own copy of answer. The broker is held by
    // reference and must outlive the routes.
    return [&broker, answer](const SimRequest& request)
    {
        return broker.With(
            [&](SimBroker::State& state)
            {
                const SimUser* user = state.SessionUser(request);
                if (user == nullptr)
                    return kNoSession;
                // SessionUser yields a const user, so the mutable one is fetched by id for save
                // and delete to change. at() throws if the id is not a key of users.
                return answer(state.users.at(user->id), request);
            });
    };
}
} // namespace

void AddWatchListRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.Add(SimRoutes::DataPath, "personalStockQuoteList",
               ForUser(broker, [](SimUser& user, const SimRequest&) { return ListNames(user); }));
    routes.Add(SimRoutes::DataPath, "personalStockQuoteLoad", ForUser(broker, LoadList));
    routes.Add(SimRoutes::DataPath, "personalStockQuoteSave", ForUser(broker, SaveList));
    routes.Add(SimRoutes::DataPath, "personalStockQuoteDelete", ForUser(broker, DeleteList));
}
