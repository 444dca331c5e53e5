#pragma once

#include <string>

#include "panels/market/OrderEntryOpener.h"

class TIKOProClass;

/// The ladders' order actions in the program: the main window's one advanced
/// order form, centred, filled and shown without a modal loop. Without a main
/// window nothing opens. GUI thread only.
class MainWindowOrderEntry : public OrderEntryOpener
{
public:
    /// `engine` outlives this.
    explicit MainWindowOrderEntry(TIKOProClass& engine);

    Accounts& GetAccounts() override;
    const Servers& GetServers() override;
    const Session& GetSession() override;
    void OpenOrderEntry(int side, const std::string& account, const std::string& code,
                        const std::string& board, double price) override;

private:
    TIKOProClass& m_Engine;
};
