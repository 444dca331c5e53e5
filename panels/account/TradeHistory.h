#pragma once

#include <functional>
#include <locale>
#include <memory>
#include <string>

#include <wx/datetime.h>

#include "panels/account/TradeHistoryUI.h"
#include "transport/thread_request.h"
#include "ui/AccountPinGate.h"
#include "ui/PolledRequest.h"
#include "ui/core/ExchangeDateTime.h"

class AccountData;
class BoardPanelExportXLSEvent;
class CustomGrid;
class CustomGridTableDT;
class DataTable;
class ListFailureLine;
class Servers;
class Session;

/// "Trade History" (window type 28): the trades of earlier days of one
/// trading account, as the server chooses them, in shares, lots and value.
///
/// Selecting an account (Refresh takes the picker's whole text; a restored
/// state its account) goes through the PIN gate (AccountPinPolicy::Default).
/// A verified account empties the grid at once and sends "viewHistoryTrade"
/// on the panel's polled worker, dropping (and cancelling) a request still
/// out; the reply is read into a table of the panel's own, so a second panel
/// on another account never shows this one's trades, and into the engine's
/// trade-history table as well. A failed transfer or another status shows no
/// rows and the failure line (ListFailureLine) over the grid says why.
///
/// The state text is the account alone; the export writes
/// "Exports/TradeHistory.xlsx" (the same file every day) in a sheet of the
/// day. The concerns outlive the panel. GUI thread only.
class TradeHistory : public TradeHistoryUI
{
public:
    static constexpr int WindowTypeNumber = 28;
    /// The local time the export's sheet is named after.
    using Clock = std::function<wxDateTime()>;

    TradeHistory(wxWindow* parent, const Servers& servers, const Session& session, Accounts& accounts,
                 AccountData& accountData, ReferenceData& reference, const std::locale& numbers);
    ~TradeHistory() override;

    /// The grid and "Account:" in the skin's colours; Refresh black with a
    /// light label whatever the skin.
    void ApplyTheme(const std::string& skin) override;
    /// The account.
    wxString GetParam() const override;
    /// Selects the account ("" the current account's). True.
    bool SetParam(const wxString& param) override;

    /// Checks the account's trading PIN through the panel's gate, then
    /// fetches its history (RequestTradeHistory).
    void SelectAccount(const std::string& account);
    /// Empties the grid and asks for the account's history; nothing for "".
    void RequestTradeHistory(const std::string& account);
    /// The account whose trades the panel shows (or fetches).
    const std::string& GetAccount() const { return m_Account; }
    /// A history request is out.
    bool IsFetching() const { return m_Request.IsBusy(); }

    /// Writes the grid into "Exports/TradeHistory.xlsx", in a sheet named
    /// after the day; the export says how it went.
    void ExportXLS();
    /// Replaces the local clock of the export's sheet name.
    void SetClock(Clock clock) { m_Clock = std::move(clock); }

    /// The table the grid shows (TradeHistoryRows::Column).
    DataTable& GetHistoryTable() { return *m_Shown; }
    CustomGrid* GetGrid() const;
    /// The line that says why the last fetch brought no list.
    const ListFailureLine& GetFailureLine() const { return *m_Failure; }

protected:
    void OnRefreshTimer(wxTimerEvent& event) override;
    void OnExportXLS(BoardPanelExportXLSEvent& event);
    void OnRefreshClick(wxCommandEvent& event);

private:
    void ShowAccount(const std::string& account);
    void OnHistory(const std::string& account, int status, const std::string& body);

    const Servers& m_Servers;
    const Session& m_Session;
    AccountData& m_AccountData;
    /// The last reply of the panel's own request, in the engine's history columns.
    std::unique_ptr<DataTable> m_Reply;
    std::unique_ptr<DataTable> m_Shown;
    CustomGridTableDT* m_Table = nullptr; // owned by the grid
    ListFailureLine* m_Failure = nullptr;
    std::string m_Account;
    Clock m_Clock = []
    {
        return ExchangeNow();
    };
    AccountPinGate m_Gate;
    PolledRequest<thread_wrapper::postrequest_thread> m_Request;
};
