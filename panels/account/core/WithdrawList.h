#pragma once

#include <string>

/// The withdrawal request list's rules that need no window.
namespace WithdrawList
{
/// Only a request whose status is "OPEN" once upper-cased can be cancelled
/// ("Open", "open"; not "OPEN " nor "Opened").
bool IsCancellable(const std::string& status);

/// The export of a day: "WDList_2025_03_05.xlsx" in a sheet "2025_03_05".
struct ExportNames
{
    std::string file;
    std::string sheet;
};
ExportNames ExportNamesOf(int year, int month, int day);

/// A saved state "account[settings]": the account before the first "[",
/// the grid settings up to the next "]" (empty without a "[").
struct Param
{
    std::string account;
    std::string settings;
};
Param ReadParam(const std::string& text);
} // namespace WithdrawList
