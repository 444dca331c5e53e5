#pragma once

#include <string>
#include <vector>

/// What the order list panel works out without a window: its saved state,
/// the "Chk" label's rule, the grid's tooltip and its export's names. Pure
/// functions of their arguments: any thread.
namespace OrderListState
{
/// The panel's saved state: "<account>[<grid settings>]".
struct Param
{
    std::string account;
    std::string gridSettings;
};

/// The account is the text before the first "[" (all of it without one);
/// the grid settings lie between that "[" and the next "]" (to the end
/// without a "]"; empty without a "[").
Param ParseParam(const std::string& text);
/// The text ParseParam reads back as `account` and `gridSettings`.
std::string FormatParam(const std::string& account, const std::string& gridSettings);

/// The "Chk" label's click over the rows in display order (`statuses` and
/// `ticks` side by side): when the first row whose status is exactly "Open"
/// is ticked, every "Open" row is unticked, else every one is ticked; rows
/// of another status keep their tick. Without an open row nothing changes.
std::vector<bool> TickOpenRows(const std::vector<std::string>& statuses, std::vector<bool> ticks);
/// The same rule for the rows whose status is exactly `status`.
std::vector<bool> TickRowsOfStatus(const std::vector<std::string>& statuses, std::vector<bool> ticks,
                                   const std::string& status);

/// The tooltip of a row: its note, else its order type; false (the tooltip
/// stays as it was) when both are empty.
bool RowTooltip(const std::string& note, const std::string& orderType, std::string& tooltip);

/// "OrderList_YYYY_MM_DD.xlsx" of a local date (`month` 1 to 12).
std::string ExportFileName(int year, int month, int day);
/// "YYYY_MM_DD": the export's sheet.
std::string ExportSheetName(int year, int month, int day);
} // namespace OrderListState
