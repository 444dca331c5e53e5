#pragma once

#include <string>

class Accounts;
class Servers;
class Session;

/// Where an order book's order actions open the order form: in the program,
/// the main window's one advanced order form, shown without a modal loop.
/// It also hands the ladder what its trading-PIN check works with. GUI thread only.
class OrderEntryOpener
{
public:
    virtual ~OrderEntryOpener() = default;

    virtual Accounts& GetAccounts() = 0;
    virtual const Servers& GetServers() = 0;
    virtual const Session& GetSession() = 0;
    /// Fills the form for one order (side 0 Buy, 1 Sell) at `price` and shows it.
    virtual void OpenOrderEntry(int side, const std::string& account, const std::string& code,
                                const std::string& board, double price) = 0;
};
