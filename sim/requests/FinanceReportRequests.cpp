#include <initializer_list>
#include <string>

#include <rapidjson/document.h>

#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"

namespace
{
constexpr const char* kFinanceReportPrefix = "/api/v1/financereport/newFR/";
constexpr const char* kFinancePeriodPath = "/api/v1/financereport/financeReportByPeriod";

/// Whether a period object of the report of `choice` is served: every one,
/// the newest four ("auto", the file lists them newest first), or those of
/// the month "3m", "6m", "9m" and "12m" name.
bool FinanceReportServed(const std::string& choice, const std::string& period, int position)
{
    if (choice == "every")
        return true;
    if (choice == "auto")
        return position < 4;
    for (const char* month : {"3", "6", "9", "12"})
        if (choice == std::string(month) + "m")
            return period.size() == 6 && std::stoi(period.substr(4)) == std::stoi(month);
    return false;
}

/// The stock's period objects that `keep` chooses, as a JSON array; "[]"
/// for a stock without statements.
template <typename Keep>
std::string FinanceReportPeriods(SimBroker& broker, const std::string& code, Keep&& keep)
{
    const std::string file = broker.With(
        [&code](SimBroker::State& state)
        {
            const auto it = state.financeReports.find(code);
            return it == state.financeReports.end() ? std::string("[]") : it->second;
        });
    rapidjson::Document doc;
    doc.Parse(file.c_str(), file.size());
    SimJson json;
    json->StartArray();
    int position = 0;
    for (const rapidjson::Value& period : doc.GetArray())
    {
        if (keep(SimText(period["period"]), position++))
            period.Accept(*json);
    }
    json->EndArray();
    return json.Take();
}
} // namespace

void AddFinanceReportRequests(SimRoutes& routes, SimBroker& broker)
{
    // The report service asks for no session: its statements are public.
    routes.AddPrefix(
        kFinanceReportPrefix,
        [&broker](const SimRequest& request)
        {
            const std::string rest = request.path.substr(std::string(kFinanceReportPrefix).size());
            const size_t slash = rest.find('/');
            const std::string choice = rest.substr(0, slash);
            const std::string code = slash == std::string::npos ? "" : rest.substr(slash + 1);
            return JsonReply(200,
                             FinanceReportPeriods(broker, code,
                                                  [&choice](const std::string& period, int position)
                                                  { return FinanceReportServed(choice, period, position); }));
        });
    routes.AddPath(kFinancePeriodPath,
                   [&broker](const SimRequest& request)
                   {
                       const std::string asked = request.Param("period");
                       return JsonReply(200, FinanceReportPeriods(broker, request.Param("stockcode"),
                                                                  [&asked](const std::string& period, int)
                                                                  { return period == asked; }));
                   });
}
