/*
 * Works out the order list's saved state, ticks, tooltip and export names from plain values, with
 * no state kept between calls. ParseParam and FormatParam are a pair around one text form. The
 * tick rule lives in TickRowsOfStatus, which TickOpenRows calls with a fixed status, and the file
 * name is built around the sheet name so both carry the same date.
 */
#include "trading/OrderListState.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include <fmt/format.h>

namespace
{
constexpr const char* kOpen = "Open";
} // namespace

OrderListState::Param OrderListState::ParseParam(const std::string& text)
{
    Param param;
    const std::size_t open = text.find('[');
    // Without a "[" `open` is npos, and substr then takes the whole text.
    param.account = text.substr(0, open);
    if (open == std::string::npos)
        return param;
    const std::size_t close = text.find(']', open + 1);
    // For "AB[x=1]" the brackets are at 2 and 6, so 6 - 2 - 1 = 3 characters are taken. Text after
    // the "]" is dropped.
    param.gridSettings =
        text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    return param;
}

// Nothing is escaped, so the pair round-trips only when the account has no "[" and the settings
// have no "]".
std::string OrderListState::FormatParam(const std::string& account, const std::string& gridSettings)
{
    return account + "[" + gridSettings + "]";
}

std::vector<bool> OrderListState::TickOpenRows(const std::vector<std::string>& statuses,
                                               std::vector<bool> ticks)
{
    return TickRowsOfStatus(statuses, std::move(ticks), kOpen);
}

std::vector<bool> OrderListState::TickRowsOfStatus(const std::vector<std::string>& statuses,
                                                   std::vector<bool> ticks, const std::string& status)
{
    // Must come before the lookup below: it makes every row index valid for `ticks`, with missing
    // rows unticked and surplus ones cut.
    ticks.resize(statuses.size(), false);
    const auto first = std::find(statuses.begin(), statuses.end(), status);
    if (first == statuses.end())
        return ticks;
    // The first match decides for all: open rows ticked, unticked become both unticked.
    const bool tick = !ticks[static_cast<std::size_t>(first - statuses.begin())];
    for (std::size_t row = 0; row < statuses.size(); ++row)
        if (statuses[row] == status)
            ticks[row] = tick;
    return ticks;
}

bool OrderListState::RowTooltip(const std::string& note, const std::string& orderType, std::string& tooltip)
{
    if (!note.empty())
        tooltip = note;
    else if (!orderType.empty())
        tooltip = orderType;
    else
        return false;
    return true;
}

std::string OrderListState::ExportFileName(int year, int month, int day)
{
    return fmt::format("OrderList_{}.xlsx", ExportSheetName(year, month, day));
}

std::string OrderListState::ExportSheetName(int year, int month, int day)
{
    return fmt::format("{:04d}_{:02d}_{:02d}", year, month, day);
}
