#pragma once

#include <functional>
#include <memory>
#include <string>

class RequestJoiner;
class wxDialog;
class wxKeyEvent;
class wxWindow;

/// An open order as the amend dialog is set up with it: the exchange's order
/// number, the side code ("0".."3"), the stock, the price ("0" for FAK and
/// FOK), the lots (open and traded), the board and the validity text.
struct AmendOrder
{
    std::string jsxId;
    std::string command;
    std::string stock;
    std::string price;
    std::string volume;
    std::string board;
    std::string validity;
};

/// The new price and volume the user confirmed, as digits.
struct AmendedValues
{
    std::string price;
    std::string volume;
};

/// What an order list panel needs of the main window, given by its factory.
/// GUI thread only; the host outlives the panels it is given to.
class OrderListHost
{
public:
    virtual ~OrderListHost() = default;

    /// Fetches the account's order list; every open order list reloads once
    /// the reply is read (OnOrderListUpdated).
    virtual void RefreshOrderList(const std::string& account) = 0;
    /// Fetches the account's trade list.
    virtual void RefreshTradeList(const std::string& account) = 0;
    /// The main window's shortcut command of a key press ("" for none).
    virtual std::string CommandOfKey(const wxKeyEvent& event) const = 0;
    /// Opens "Order Tracking" for the exchange's order number `idxNumber` on
    /// the main window's current workspace page; nothing without a page.
    virtual void TrackOrder(const std::string& idxNumber) = 0;
    /// Shows the amend dialog for `order` over `parent`, modally; its Amend
    /// runs `amend` with the new values while the dialog still stands
    /// (Cancel runs nothing). Returns the ended dialog, hidden: the caller
    /// lets it go once the amendment's answer is told (AmendDlg::Ask).
    virtual std::unique_ptr<wxDialog> AskAmend(wxWindow& parent, const AmendOrder& order,
                                               std::function<void(const AmendedValues& amended)> amend) = 0;
    /// Where an order the panel sent goes when the panel goes first.
    virtual RequestJoiner& GetRequestJoiner() = 0;
};
