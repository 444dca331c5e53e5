// The exercise of rights, warrants and PUPS on the status path: the
// account's requests, the instruments exercisable now, and new requests and
// withdrawals, each answered with one JSON object whose "msg" the customer reads.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{
// Refusals and successes have the same shape, so only the text tells the customer which it was.
SimReply Verdict(const std::string& text)
{
    SimJson json;
    json->StartObject();
    json->Key("msg");
    json.Text(text);
    json->EndObject();
    return TextReply(json.Take() + "\n");
}

// Writes one element of the "items" array that the caller has opened. The account is passed in for
// "custId", which is taken from there and not from the request.
void WriteRequest(SimJson& json, const std::string& account, const SimRightsRequest& request)
{
    json->StartObject();
    json->Key("id");
    json->Int(request.id);
    json->Key("rightid");
    json.Text(request.rightId);
    json->Key("share");
    json->Int64(request.share);
    json->Key("status");
    json->Int(request.status);
    json->Key("value");
    json->Double(request.value);
    json->Key("sstatus");
    json.Text(request.sstatus);
    json->Key("transferid");
    json->Int(request.transferId);
    json->Key("custId");
    json.Text(account);
    json->Key("sourceid");
    json->Int(request.sourceId);
    json->Key("serverid");
    json->Int(request.serverId);
    json->EndObject();
}

void WriteInstrument(SimJson& json, const SimRightsInstrument& instrument)
{
    json->StartObject();
    // The first pair spells out its type so that the braced list can be deduced; the others
    // convert to it. The pairs hold pointers, which avoids copying the strings, and the keys come
    // out in the order listed.
    for (const auto& [key, value] :
         {std::pair<const char*, const std::string*>{"rightId", &instrument.rightId},
          {"stockId", &instrument.stockId},
          {"startdate", &instrument.startDate},
          {"enddate", &instrument.endDate},
          {"action", &instrument.action},
          {"desc", &instrument.desc},
          {"sstatus", &instrument.sstatus}})
    {
        json->Key(key);
        json.Text(*value);
    }
    json->Key("exPrice");
    json->Double(instrument.exPrice);
    json->Key("status");
    json->Int(instrument.status);
    json->Key("fee");
    json->Double(instrument.fee);
    json->EndObject();
}

/// A whole decimal number of at most nine digits, or -1.
std::int64_t WholeNumber(const std::string& text)
{
    // Nine digits at most keep the value up to 999999999, so the conversion below cannot overflow.
    // Signs, blanks and fractions are refused: "+5", "-1" and "1.5" all give -1, while "007" gives
    // 7.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoll(text);
}

/// What stops an exercise; empty when nothing does.
std::string RefuseExercise(const SimBroker::State& state, const SimRequest& request, const SimUser& user,
                           const SimAccount& account, std::int64_t share)
{
    // The checks run in a fixed order and the first that fails supplies the text, so a request
    // with several faults reports one at a time.
    if (!account.pinVerified)
        return "PIN has not been verified";
    // The parameters are compared as text, so they must match the session's account and user
    // exactly.
    if (request.Param("custid") != account.id || request.Param("userid") != user.id ||
        request.Param("sourceId") != "5")
        return "Invalid request";
    const std::string rightId = request.Param("rightid");
    const auto instrument = std::find_if(state.rights.begin(), state.rights.end(),
                                         [&](const SimRightsInstrument& i) { return i.rightId == rightId; });
    if (instrument == state.rights.end())
        return "Rights " + rightId + " not found";
    if (instrument->sstatus != "OPEN")
        return "Exercise period of " + rightId + " is closed";
    // The date is compared as text with the one WriteInstrument sends as "startdate", so the
    // client has to return it unchanged.
    if (request.Param("startdate") != instrument->startDate)
        return "Invalid start date";
    // This also catches the -1 that WholeNumber returns for text that is no number, so a missing
    // or malformed quantity gets the same answer as 0.
    if (share < 1)
        return "Quantity must be at least 1";
    const auto held = account.rightsHoldings.find(rightId);
    // Only PUPS are measured against the holding. With 500 held, 500 passes and 501 is refused; no
    // entry counts as nothing held, and it is tested first because held must not be dereferenced
    // then.
    if (instrument->action == "PUPS" && (held == account.rightsHoldings.end() || held->second < share))
        return "Quantity exceeds the PUPS held";
    return {};
}
} // namespace

// The handlers reach the account through WithSessionAccount, which is given the replies for a
// missing session and a missing account. Requests are kept in the account, while the instruments
// and the next id are in the broker's state shared by all accounts.
void AddRightsRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.Add(SimRoutes::StatusPath, "rightsList",
               [&broker](const SimRequest& request)
               {
                   // The account is named twice; both must be the user's same account.
                   if (request.Param("custid") != request.Param("brokerAccountId"))
                       return kNoAccount;
                   return WithSessionAccount(broker, request, kNoSession, kNoAccount,
                                             [](SimBroker::State&, const SimUser&, SimAccount& account)
                                             {
                                                 SimJson json;
                                                 json->StartObject();
                                                 json->Key("items");
                                                 json->StartArray();
                                                 // rightsNew appends to this list, so requests appear
                                                 // in the order they were made, withdrawn ones
                                                 // included.
                                                 for (const SimRightsRequest& r : account.rightsRequests)
                                                     WriteRequest(json, account.id, r);
                                                 json->EndArray();
                                                 json->EndObject();
                                                 return TextReply(json.Take() + "\n");
                                             });
               });
    routes.Add(SimRoutes::StatusPath, "rightsAvailable",
               [&broker](const SimRequest& request)
               {
                   return WithSessionAccount(broker, request, kNoSession, kNoAccount,
                                             [](SimBroker::State& state, const SimUser&, SimAccount&)
                                             {
                                                 SimJson json;
                                                 json->StartObject();
                                                 json->Key("actions");
                                                 json->StartArray();
                                                 // The list does not depend on the account, which is
                                                 // needed here only to admit the request. Instruments
                                                 // that are not "OPEN" are listed too, and "sstatus"
                                                 // shows the difference.
                                                 for (const SimRightsInstrument& i : state.rights)
                                                     WriteInstrument(json, i);
                                                 json->EndArray();
                                                 json->EndObject();
                                                 return TextReply(json.Take() + "\n");
                                             });
               });
    routes.Add(SimRoutes::StatusPath, "rightsNew",
               [&broker](const SimRequest& request)
               {
                   return WithSessionAccount(
                       broker, request, kNoSession, kNoAccount,
                       [&request](SimBroker::State& state, const SimUser& user, SimAccount& account)
                       {
                           const std::int64_t share = WholeNumber(request.Param("share"));
                           // This has to come before the lookup below, which relies on the
                           // instrument having been found.
                           const std::string refused = RefuseExercise(state, request, user, account, share);
                           if (!refused.empty())
                               return Verdict(refused);
                           const std::string rightId = request.Param("rightid");
                           // Not compared with end() because RefuseExercise has already refused an
                           // unknown id. Both run in the same call on the same state.
                           const auto instrument = std::find_if(state.rights.begin(), state.rights.end(),
                                                                [&](const SimRightsInstrument& i)
                                                                { return i.rightId == rightId; });
                           SimRightsRequest added;
                           // The request takes the present number and the counter moves on: from
                           // 41 this one gets 41 and the next 42. The counter belongs to the
                           // broker, so ids do not repeat between accounts.
                           added.id = state.nextRightsRequest++;
                           added.rightId = rightId;
                           added.share = share;
                           // Status 1 is the one rightsCancel still accepts for a withdrawal, so
                           // the two handlers must agree on it.
                           added.status = 1;
                           // Quantity times exercise price, so 1000 at 250 gives 250000. The
                           // instrument's fee is not part of it.
                           added.value = static_cast<double>(share) * instrument->exPrice;
                           added.sstatus = "REQUESTED";
                           account.rightsRequests.push_back(added);
                           return Verdict("Rights request " + std::to_string(added.id) + " submitted");
                       });
               });
    routes.Add(SimRoutes::StatusPath, "rightsCancel",
               [&broker](const SimRequest& request)
               {
                   return WithSessionAccount(
                       broker, request, kNoSession, kNoAccount,
                       [&request](SimBroker::State&, const SimUser&, SimAccount& account)
                       {
                           if (!account.pinVerified)
                               return Verdict("PIN has not been verified");
                           const std::string id = request.Param("id");
                           // Only this account's requests are searched, so the id of another
                           // account's request is answered as not found.
                           for (SimRightsRequest& r : account.rightsRequests)
                           {
                               // The ids are compared as text, which spares parsing the parameter:
                               // "abc" or an empty id simply matches nothing, and "07" does not
                               // match request 7.
                               if (std::to_string(r.id) != id)
                                   continue;
                               // Anything but status 1 is final here. A second withdrawal of the
                               // same request ends at this check, because the first one set the
                               // status to 3.
                               if (r.status != 1)
                                   return Verdict("Request " + id + " can no longer be withdrawn");
                               // The entry is changed in place through the reference and not
                               // removed, so rightsList goes on showing it as withdrawn. The
                               // number and the text are set together to keep them in step.
                               r.status = 3;
                               r.sstatus = "WITHDRAWN";
                               return Verdict("Rights request " + id + " withdrawn");
                           }
                           return Verdict("Request " + id + " not found");
                       });
               });
}
