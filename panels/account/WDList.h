#pragma once

#include <functional>
#include <locale>
#include <memory>
#include <optional>
#include <string>

#include "panels/account/WDListUI.h"
#include "tables/TopicTable.h"
#include "ui/AccountPinGate.h"
#include "ui/PolledRequest.h"
#include "ui/core/StepSequence.h"

class AccountData;
class BoardPanelExportXLSEvent;
class CustomGridTableDT;
class ListFailureLine;

/// "Cash Withdraw List" (window type 35): one trading account's cash
/// withdrawal requests, and the cancel of a request still open.
///
/// Selecting an account goes through its PIN gate (AccountPinPolicy::
/// Default); a verified one asks "wdList" on a worker and binds the grid to
/// the account's engine table, which the engine only ever adds to or updates,
/// so a reload elsewhere (the main window's after a new request) shows at the
/// next repaint.
///
/// A right click on a row takes that request (ID, CUSTID, USER, status) at
/// once; "Cancel" then acts on it, not on whatever a reload put under the
/// pointer since: a status that is not "OPEN" upper-cased is refused ("Can
/// only cancel Request with status Open"), "Are you sure?" is asked, then
/// "wdCancel" with the request's own account and user goes out; its message
/// (or a failure text) is shown under "Result" and the list is asked again
/// through the gate. "New Cash Withdraw" runs `newWithdraw` for the account
/// whose requests the list shows (none: the current one) when there are
/// accounts. The concerns outlive the panel. GUI thread only.
class WDList : public WDListUI
{
public:
    static constexpr int Type = 35;
    /// Shown under "Result" when a cancel failed or its reply held no message.
    static constexpr const char* CancelFailedText = "Cancel request failed, please try again.";

    /// The request a right click took.
    struct ClickedRequest
    {
        std::string id;
        std::string custId;
        std::string user;
        std::string status;
    };

    WDList(wxWindow* parent, const Servers& servers, const Session& session, Accounts& accounts,
           ReferenceData& reference, AccountData& accountData, const std::locale& numbers,
           std::function<std::string()> clientIp,
           std::function<void(const std::string& account)> newWithdraw);
    ~WDList() override;

    void ApplyTheme(const std::string& skin) override;
    /// The account, then the grid's settings between "[" and "]".
    wxString GetParam() const override;
    /// Loads the grid settings between the first "[" and the next "]", then
    /// selects the account before the "[" when the account table has it,
    /// else the current account. True.
    bool SetParam(const wxString& param) override;

    /// The PIN gate's entry for `account`.
    void SelectAccount(const wxString& account);
    /// Asks for the account's requests and binds the grid to its table.
    void RequestWdList(const wxString& account);

    const std::string& GetAccount() const { return m_Account; }
    /// The table the grid is bound to; null before the first list arrived.
    const TopicTablePtr& GetRequests() const { return m_Requests; }
    /// The line that says why the last fetch brought no list.
    const ListFailureLine& GetFailureLine() const { return *m_Failure; }
    const std::optional<ClickedRequest>& GetClickedRequest() const { return m_Clicked; }
    bool IsListing() const { return m_List.IsBusy(); }
    bool IsCancelling() const { return m_Cancel.IsBusy(); }

protected:
    void OnCancelMenu(wxCommandEvent& event) override;
    void OnRefreshTimer(wxTimerEvent& event) override;
    void OnCellRightClick(wxGridEvent& event) override;
    void OnHostRightDown(wxMouseEvent& event) override;

private:
    void OnRefreshButton(wxCommandEvent& event);
    void OnNewWithdrawButton(wxCommandEvent& event);
    void OnExportXls(BoardPanelExportXLSEvent& event);
    /// Shows `account`'s request table and, when its fetch failed, says why.
    void OnListed(const std::string& account, const TopicTablePtr& table);
    void OnCancelled(int result, const std::string& message);

    const Servers& m_Servers;
    const Session& m_Session;
    Accounts& m_Accounts;
    AccountData& m_AccountData;
    std::function<std::string()> m_ClientIp;
    std::function<void(const std::string& account)> m_NewWithdraw;
    std::string m_Account;
    CustomGridTableDT* m_Table = nullptr; // owned by the grid
    ListFailureLine* m_Failure = nullptr;
    TopicTablePtr m_Requests;
    std::optional<ClickedRequest> m_Clicked;
    PolledRequest<StepSequence> m_List;
    PolledRequest<StepSequence> m_Cancel;
    AccountPinGate m_Gate;
};
