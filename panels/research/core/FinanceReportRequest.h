#pragma once

#include <string>

/// The financial-report service's two requests and the names and messages
/// around them. The base address is "https://" + the report host +
/// "/api/v1/financereport" (the FinanceReportServerBase setting). Both
/// requests are GETs without cookies; values in the URL are percent-encoded
/// (stock codes and digits keep their bytes). Pure functions; any thread.
namespace FinanceReportRequest
{
/// "{base}/newFR/{period}/{stock}": the report of one stock over the periods
/// the service picks for "3m", "6m", "9m", "12m", "auto" or "every".
std::string ReportUrl(const std::string& base, const std::string& period, const std::string& stock);
/// "{base}/financeReportByPeriod?period={period}&stockcode={stock}": one period (YYYYMM) of one stock.
std::string PeriodUrl(const std::string& base, const std::string& period, const std::string& stock);

/// The comparison's period: the year as typed, then "03", "06", "09" or
/// "12" for the quarter choice's item 0 to 3; nothing follows the year for
/// any other item (no selection).
std::string ComparePeriod(const std::string& year, int quarterChoice);

/// "FinanceReport_<stock>.xlsx", the stock code without the characters a
/// file or sheet name may not hold ("/ \ ? * [ ] :").
std::string ExportFileName(const std::string& stock);
/// The sheet of the export: the period text without those characters, at
/// most 31 characters; "Sheet1" when nothing is left.
std::string ExportSheetName(const std::string& period);

/// What the user is told of a reply that cannot be shown: "FinanceReport: "
/// followed by the transfer's error for a failed transfer (`status` below
/// 100), "HTTP status N" for a status other than 200; empty for status 200.
std::string FailureText(int status, const std::string& body);
/// "FinanceReport: <code>" for a reply the JSON parser refused with `code`.
std::string ParseFailureText(int code);
} // namespace FinanceReportRequest
