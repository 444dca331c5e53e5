#pragma once

#include <span>
#include <string_view>

/// What a tool or menu item of the main window does.
enum class CommandEffect
{
    /// Adds a panel to the current workspace page through the page's creator
    /// `target`; nothing without a page.
    AddPanel,
    /// As AddPanel (the quick charts); the page counter, which names
    /// workspace pages, does not count them.
    CountThenAddPanel,
    /// Runs account command `pinCode` through the trading-PIN check, only
    /// when the user has at least `minAccounts` trading accounts.
    Pin,
    /// Pops up the tool's menu `target` under the tool.
    PopupMenu,
    /// Opens chart window `target` unless one of its kind is open already.
    SingleChart,
    /// Opens dialog `target` modally.
    Dialog,
    /// Logic of its own in the main window (`target` says what).
    Own
};

/// One command: its tool or menu item, the main window's handler, and what
/// it does.
struct MainCommand
{
    /// The item's label as in the menus, or the tool's label ("Market"); a
    /// picture tool without a label is named here ("Buy", "About");
    /// `toolId` is the tool's or item's fixed id where it has one, else 0.
    std::string_view source;
    int toolId;
    std::string_view handler;
    CommandEffect effect;
    std::string_view target;
    int pinCode;
    int minAccounts;
};

/// Every tool and menu item of the main window, once. The keyboard
/// shortcuts run the same handlers.
std::span<const MainCommand> MainCommands();
/// The entry of `handler` ("OnRunningTrade"), or nullptr.
const MainCommand* FindMainCommand(std::string_view handler);
