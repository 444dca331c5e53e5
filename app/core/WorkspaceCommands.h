#pragma once

#include <optional>
#include <span>
#include <string_view>

/// What opening or closing workspace pages does to one tool or menu item of
/// the main window.
enum class CommandState
{
    Unchanged,
    Enabled,
    Disabled,
    /// Enabled when the user has at least two trading accounts.
    EnabledFromTwoAccounts,
    /// Enabled when the user has an ETF account, pages or none.
    EnabledWithAnEtfAccount
};

/// One row of the workspace commands' table: the tool or item by its label
/// (as in the menus, "&Portfolio"; the tools "Market", "Stocks",
/// "Information"), and its state after DisableWorkspaceCommands and after
/// EnableWorkspaceCommands with and without trading accounts. A tool or
/// item not in the table is left as it is.
struct WorkspaceCommandRow
{
    std::string_view label;
    CommandState onDisable;
    CommandState onEnableWithAccounts;
    CommandState onEnableWithoutAccounts;
};

/// The whole table. "GTC Order" and "Trailing Order" are left alone by
/// disabling; the ETF items are enabled only for a user with an ETF account,
/// the buy and sell items then whether pages are open or not (they open
/// windows of their own, on no page); "Change Password" is always enabled.
std::span<const WorkspaceCommandRow> WorkspaceCommandRows();

/// The state a row's element takes: `enable` for EnableWorkspaceCommands,
/// `accounts` the number of trading accounts, `etfAccounts` how many of them
/// are ETF accounts. Empty: leave it as it is.
std::optional<bool> WorkspaceCommandEnabled(const WorkspaceCommandRow& row, bool enable, int accounts,
                                            int etfAccounts);
