#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

/// One report the tax-report service sends, as the dialog offers it.
struct TaxReportType
{
    const char* choice;       ///< the report-type choice's text
    int reportType;           ///< "reportType": 0 transactions, 1 dividends, 2 stamp duty, 3 summary
    const char* orderType;    ///< "orderType": "S", "B", "A", or "" for a report without one
    const char* confirmation; ///< the "Type" text of the confirmation
};

/// The six reports, in the choice's order.
inline constexpr std::array<TaxReportType, 6> kTaxReportTypes{{
    {"Transaction Report (Sell)", 0, "S", "Trans. Report (Sell)"},
    {"Transaction Report (Buy)", 0, "B", "Trans. Report (Buy)"},
    {"All", 0, "A", "Trans. Report (All)"},
    {"Dividend Report", 1, "", "Dividend Report"},
    {"Stamp Duty Report", 2, "", "Stamp Duty Report"},
    {"Tax Summary Report", 3, "", "Tax Summary Report"},
}};

/// The years a report can be asked for in year `thisYear`: the three
/// before it, nearest first, as "%d".
std::vector<std::string> TaxReportYears(int thisYear);

/// What the user confirms before a report is asked for: account, name,
/// "Type" text, year and e-mail, one "label\tvalue\r\n" line each, then a
/// blank line and the note that the report goes to that e-mail address.
std::string TaxReportConfirmation(const std::string& account, const std::string& name,
                                  const std::string& typeText, const std::string& year,
                                  const std::string& email);

/// The service's customer number of `account`: its leading decimal digits
/// ("0011D0001" gives 11). Nothing when it does not begin with a digit or
/// the number does not fit an int.
std::optional<int> TaxReportCustomerNo(const std::string& account);
