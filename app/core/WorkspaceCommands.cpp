/*
 * Decides from a constant table whether each labelled tool or menu item is enabled, disabled or
 * left alone. A row's three states are conditions rather than answers: WorkspaceCommandEnabled
 * picks one by direction and account count, then resolves it against the counts. No state is kept
 * between calls.
 */
#include "app/core/WorkspaceCommands.h"

#include <array>

namespace
{
using enum CommandState;

// The size must follow the rows: too small fails to compile, too large adds rows with an empty
// label.
constexpr std::array<WorkspaceCommandRow, 24> Rows = {{
    {"Market", Disabled, Enabled, Enabled},
    {"Stocks", Disabled, Enabled, Enabled},
    {"Information", Disabled, Enabled, Enabled},
    {"&Portfolio", Disabled, Enabled, Disabled},
    {"Co&mbined Portfolio", Disabled, EnabledFromTwoAccounts, Disabled},
    {"&Order List", Disabled, Enabled, Disabled},
    {"&Trade List", Disabled, Enabled, Disabled},
    {"Conditional Order", Disabled, Enabled, Disabled},
    {"Profit && Loss", Disabled, Enabled, Disabled},
    {"Obligasi", Disabled, Enabled, Disabled},
    {"GTC Order", Unchanged, Enabled, Disabled},
    {"Trailing Order", Unchanged, Enabled, Disabled},
    {"ETF Order List", Disabled, EnabledWithAnEtfAccount, Disabled},
    {"E-IPO List", Disabled, Enabled, Disabled},
    {"Rights Issue Redemption", Disabled, Enabled, Disabled},
    {"Trade History", Disabled, Enabled, Disabled},
    {"Tax Report", Disabled, Enabled, Disabled},
    {"Cash &Withdraw", Disabled, Enabled, Disabled},
    {"Change PIN", Disabled, Enabled, Disabled},
    {"Logout PIN", Disabled, Enabled, Disabled},
    {"Reksadana", Disabled, Enabled, Disabled},
    {"ETF Order Buy", EnabledWithAnEtfAccount, EnabledWithAnEtfAccount, Disabled},
    {"ETF Order Sell", EnabledWithAnEtfAccount, EnabledWithAnEtfAccount, Disabled},
    {"Change Password", Enabled, Enabled, Enabled},
}};
} // namespace

std::span<const WorkspaceCommandRow> WorkspaceCommandRows()
{
    // The view stays valid, as the array has static storage.
    return Rows;
}

std::optional<bool> WorkspaceCommandEnabled(const WorkspaceCommandRow& row, bool enable, int accounts,
                                            int etfAccounts)
{
    // Co&mbined Portfolio when enabling: 0 accounts takes the last column, Disabled; 1 takes
    // EnabledFromTwoAccounts and gives false; 2 gives true.
    const CommandState state =
        !enable ? row.onDisable : (accounts >= 1 ? row.onEnableWithAccounts : row.onEnableWithoutAccounts);
    switch (state)
    {
    case Unchanged:
        return std::nullopt;
    case Enabled:
        return true;
    case Disabled:
        return false;
    case EnabledFromTwoAccounts:
        return accounts >= 2;
    case EnabledWithAnEtfAccount:
        return etfAccounts >= 1;
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // about an unhandled new one.
    return std::nullopt;
}
