#pragma once

#include <span>

/// The account commands that run only once the account's trading PIN is
/// verified, by their codes (menu items, order tools, shortcuts, the margin
/// banner and the withdrawal list send the codes). Data only: the main
/// window runs each code's action, which the windows that open it register.
struct PinCommand
{
    int code;
    /// What it opens, for people and logs ("AddPortfolio", "AdvancedOrderBuy", ...).
    const char* name;
    /// The market-order agreement must be accepted first (a refusal ends the command).
    bool needsAgreement;
    /// It adds a panel to the current workspace page, so it needs one.
    bool needsPage;
};

/// Every code, ascending. A code not listed runs nothing.
std::span<const PinCommand> PinCommands();
/// The code's entry, or nullptr.
const PinCommand* FindPinCommand(int code);
