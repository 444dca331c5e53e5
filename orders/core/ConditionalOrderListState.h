#pragma once

#include <optional>
#include <string>
#include <vector>

class DataTable;

/// What the conditional-order list works out without a window: its copy of
/// the engine's orders, the menu's label, which orders an action may touch
/// and what it sends, and the "Chk" label's rule. Both tables have the
/// conditional-order columns (ConditionalOrderColumn). Pure functions of
/// their arguments except Merge, which takes each table's lock in turn.
namespace ConditionalOrderListState
{
/// The status of an order the server still waits on.
inline constexpr const char* kPending = "Not Executed";
inline constexpr const char* kEqualRefused =
    "The equal (=) condition is no longer supported. Please Edit and select another condition.";

/// Copies the engine's orders (rows with an ID above 0) into `shown`: cells
/// 1 to 15, with the text colours of B/S and Status. An order already shown
/// keeps its mark, a new one starts unmarked; orders the engine no longer
/// has go. The engine's lock is released before the panel's is taken.
void Merge(DataTable& shown, const DataTable& engine);

/// The first menu item's label: "Deactivate" for an active order, else "Activate".
std::string ToggleLabel(bool active);
/// Only a waiting order may be edited, deleted or switched on or off.
bool IsPending(const std::string& status);
/// The condition compares with the equal operator the server no longer takes.
bool UsesEqualOperator(const std::string& condition);

/// What the menu's Activate/Deactivate does with one order.
struct Toggle
{
    /// The "active" value to send; none when nothing is sent.
    std::optional<std::string> active;
    /// The equal-operator message is shown instead.
    bool refusedEqual = false;
};
Toggle ToggleOf(const std::string& condition, const std::string& status, bool active);

/// What a bulk action sends for one row: "1" (activate) or "0" (deactivate)
/// for a marked waiting row that is not yet so; none otherwise.
/// `refusedEqual` is set for a marked inactive row of the equal operator,
/// which activation skips with its message.
std::optional<std::string> BulkValue(bool activate, bool marked, bool active, const std::string& status,
                                     const std::string& condition, bool& refusedEqual);

/// The "Chk" label's click over the rows in display order: when the first
/// waiting row is marked every waiting row is unmarked, else every one is
/// marked; other rows keep their mark.
std::vector<bool> MarkPendingRows(const std::vector<std::string>& statuses, std::vector<bool> marks);

struct BulkTexts
{
    const char* caption;
    const char* sent;
    const char* sentCaption;
};
/// The confirmation's caption and the final message of a bulk action.
BulkTexts BulkTextsOf(bool activate);
} // namespace ConditionalOrderListState
