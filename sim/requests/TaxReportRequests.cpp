/*
 * Answers a POST to the tax report path with a sentence saying whether a report will be sent; no
 * report is built here. TaxReport checks the request and its JSON first and only then looks up the
 * session's user inside the broker, so a malformed request is refused as such even without a
 * session. ReportName doubles as the check on the report type, and TaxMessage wraps both outcomes
 * as a 200 reply.
 */
#include <string>

#include <rapidjson/document.h>

#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{
/// The reports the service sends, by "reportType".
const char* ReportName(int reportType)
{
    switch (reportType)
    {
    case 0:
        return "transaction report";
    case 1:
        return "dividend report";
    case 2:
        return "stamp duty report";
    case 3:
        return "tax summary report";
    default:
        return nullptr;
    }
}

// Only whole numbers that fit 32 bits pass: 3000000000, 1.5 and "1" all fail, so GetInt may
// follow. FindMember needs an object, which the caller must test first.
bool IsInt(const rapidjson::Document& body, const char* key)
{
    const auto member = body.FindMember(key);
    return member != body.MemberEnd() && member->value.IsInt();
}

SimReply TaxMessage(const std::string& text)
{
    SimJson json;
    json->StartObject();
    json->Key("msg");
    json.Text(text);
    json->EndObject();
    return JsonReply(200, json.Take());
}

/// {"reportYear":Y,"reportType":t,"customerNo":N,"orderType":o}: integers
/// for the first three; "S", "B" or "A" for the transaction report, " " for
/// the others. The customer is one of the session user's by the number its
/// accounts begin with.
SimReply TaxReport(SimBroker& broker, const SimRequest& request)
{
    if (request.method != "POST" || request.Header("Content-Type") != "application/json")
        return kBadBody;
    rapidjson::Document body;
    body.Parse(request.body.c_str(), request.body.size());
    // The order matters: members may be looked up only once the body is known to be an object, and
    // operator[] needs "orderType" to exist.
    if (body.HasParseError() || !body.IsObject() || !IsInt(body, "reportYear") ||
        !IsInt(body, "reportType") || !IsInt(body, "customerNo") || !body.HasMember("orderType") ||
        !body["orderType"].IsString())
        return kBadBody;
    const int year = body["reportYear"].GetInt();
    const int reportType = body["reportType"].GetInt();
    const int customer = body["customerNo"].GetInt();
    const std::string orderType = SimText(body["orderType"]);
    const char* report = ReportName(reportType);
    // An unknown type such as 9 passes here with " "; its null report name is what refuses it,
    // which also keeps null out of std::string(report) below.
    const bool orderTypeFits =
        reportType == 0 ? orderType == "S" || orderType == "B" || orderType == "A" : orderType == " ";
    if (report == nullptr || !orderTypeFits)
        return kBadBody;
    return broker.With(
        [&](SimBroker::State& state)
        {
            const SimUser* user = state.SessionUser(request);
            if (user == nullptr)
                return kNoSession;
            if (SimHoldsCustomer(*user, customer))
                return TaxMessage("Your " + std::string(report) + " " + std::to_string(year) +
                                  " will be sent to the email address registered for customer " +
                                  std::to_string(customer) + ".");
            return TaxMessage("Customer " + std::to_string(customer) + " not found. No report was sent.");
        });
}
} // namespace

void AddTaxReportRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.AddPath("/api/v1/TaxReport",
                   [&broker](const SimRequest& request) { return TaxReport(broker, request); });
}
