#pragma once

#include <functional>
#include <locale>
#include <memory>
#include <string>

#include <wx/datetime.h>

#include "panels/account/TradeListUI.h"
#include "ui/AccountPinGate.h"
#include "ui/TradeListRefresh.h"
#include "ui/core/ExchangeDateTime.h"

class AccountData;
class BoardPanelExportXLSEvent;
class CustomGrid;
class CustomGridTableDT;
class DataTable;
class ListFailureLine;
class Servers;
class Session;

/// "Trade List" (window type 19): today's done trades of one trading
/// account, with the buy and sell value of each and their sums.
///
/// The panel never fetches the list itself. Refresh (the picker's text up
/// to its first blank) or a restored state checks the account's trading PIN
/// (AccountPinPolicy::Default), then asks `refreshTradeList` (the main
/// window) for the account's trade list. Once any trade-list reply is read
/// the workspace reloads every open trade list (ReloadAccount): the engine's
/// table of the account is copied out under its lock, which is released, and
/// the panel's own table is refilled from scratch; an account without a
/// table shows no rows.
///
/// The state text is "<account>[<grid settings>]"; an account the user
/// does not have, or none, restores as the engine's current account. The
/// export writes "Exports/TradeList_YYYY_MM_DD.xlsx" in a sheet of the day.
/// The concerns outlive the panel. GUI thread only.
class TradeList : public TradeListUI, public TradeListRefresh
{
public:
    static constexpr int WindowTypeNumber = 19;
    /// Asks the main window for an account's trade list.
    using RefreshRequest = std::function<void(const std::string& account)>;
    /// The local time the export's names are made of.
    using Clock = std::function<wxDateTime()>;

    TradeList(wxWindow* parent, RefreshRequest refreshTradeList, const Servers& servers,
              const Session& session, Accounts& accounts, AccountData& accountData, ReferenceData& reference,
              const std::locale& numbers);
    ~TradeList() override;

    /// The grid in the skin's colours; Refresh black with a light label whatever the skin.
    void ApplyTheme(const std::string& skin) override;
    /// "<account>[<grid settings>]".
    wxString GetParam() const override;
    /// Restores the grid settings, then selects the account (the current
    /// account when the user has no such account). True.
    bool SetParam(const wxString& param) override;

    /// The picker's text.
    wxString GetAccountText() const override;
    /// Makes `account` the panel's and reloads it once, `intervalMs` later.
    void ReloadAccount(const wxString& account, int intervalMs) override;

    /// Checks the account's trading PIN through the panel's gate ("" means
    /// the current account's), then asks for its trade list (RequestTradeList).
    void SelectAccount(const std::string& account);
    /// Remembers the account and asks the main window for its list; nothing for "".
    void RequestTradeList(const std::string& account);
    /// The account whose trades the panel shows.
    const std::string& GetAccount() const { return m_Account; }

    /// Rebuilds the panel's table from the engine's, as the reload timer does.
    void Reload();
    /// Writes the grid into today's "Exports/TradeList_YYYY_MM_DD.xlsx"; the
    /// export says how it went.
    void ExportXLS();
    /// Replaces the local clock of the export's names.
    void SetClock(Clock clock) { m_Clock = std::move(clock); }

    /// The panel's own table (the trade-list columns, key IDXNUMBER).
    DataTable& GetTradeTable() { return *m_Trades; }
    /// The line that says why the last fetch brought no list.
    const ListFailureLine& GetFailureLine() const { return *m_Failure; }
    CustomGrid* GetGrid() const;

protected:
    void OnRefreshTimer(wxTimerEvent& event) override;
    void OnReloadTimer(wxTimerEvent& event) override;
    void OnExportXLS(BoardPanelExportXLSEvent& event);
    void OnRefreshClick(wxCommandEvent& event);

private:
    void ShowAccount(const std::string& account);

    RefreshRequest m_RefreshTradeList;
    Accounts& m_Accounts;
    AccountData& m_AccountData;
    std::unique_ptr<DataTable> m_Trades;
    CustomGridTableDT* m_Table = nullptr; // owned by the grid
    ListFailureLine* m_Failure = nullptr;
    std::string m_Account;
    Clock m_Clock = []
    {
        return ExchangeNow();
    };
    AccountPinGate m_Gate;
};
