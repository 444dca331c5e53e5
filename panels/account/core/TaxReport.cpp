/*
 * Supplies the tax-report dialog with its year choices, its confirmation text and the customer
 * number taken from an account id.
 */
#include "panels/account/core/TaxReport.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

std::vector<std::string> TaxReportYears(int thisYear)
{
    // 2025 gives "2024", "2023", "2022"; the current year is not offered.
    return {std::to_string(thisYear - 1), std::to_string(thisYear - 2), std::to_string(thisYear - 3)};
}

std::string TaxReportConfirmation(const std::string& account, const std::string& name,
                                  const std::string& typeText, const std::string& year,
                                  const std::string& email)
{
    return "Account\t" + account + "\r\nName\t" + name + "\r\nType\t" + typeText + "\r\nYear\t" + year +
           "\r\nEmail\t" + email + "\r\n\r\nThe report will be sent to the email address above\t";
}

std::optional<int> TaxReportCustomerNo(const std::string& account)
{
    // strtol would also take blanks and a sign before the digits; an account
    // id never begins with either.
    if (account.empty() || std::isdigit(static_cast<unsigned char>(account.front())) == 0)
        return std::nullopt;
    // strtol sets errno on overflow but does not clear it, so an older ERANGE would otherwise
    // reject a good number.
    errno = 0;
    const long number = std::strtol(account.c_str(), nullptr, 10);
    // Where long has 64 bits, "3000000000" is caught by the INT_MAX test; where it has 32, by
    // ERANGE.
    if (errno == ERANGE || number > INT_MAX)
        return std::nullopt;
    return static_cast<int>(number);
}
