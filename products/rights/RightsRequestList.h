#pragma once

#include <array>
#include <filesystem>
#include <locale>
#include <memory>
#include <string>

#include <wx/datetime.h>
#include <wx/gdicmn.h>

#include "engine/requests/RightsOrderRequest.h"
#include "products/rights/RightsRequestListUI.h"
#include "tables/TopicTable.h"
#include "transport/DailyRequestLog.h"
#include "ui/AccountPinGate.h"
#include "ui/PinGatedAction.h"
#include "ui/PolledRequest.h"
#include "ui/core/StepSequence.h"

class AccountData;
class Accounts;
class ListFailureLine;
class CustomGridTableDT;
class DataTable;
class Replies;
class RequestJoiner;
class Servers;
class Session;

/// "Rights Request List": for one account, the rights, warrants and PUPS
/// exercisable now ("Available Rights", the panel's own copy, so two panels
/// of different accounts never show each other's instruments) and the
/// account's exercise requests ("My Requests", bound to the account's table
/// of the engine).
///
/// Every load goes through the account's trading PIN (AccountPinGate, the
/// rights policy): SetParam, "Refresh" and the reload after a withdrawal.
/// A load pauses both grids, fetches both lists on one worker and binds
/// them when both have ended. A click on the "Withdraw" cell of a request
/// with status 1, or "Cancel" on its context menu, withdraws the request
/// taken at the click (rightsCancel for its "custId"), shows the server's
/// verdict under "Message" and reloads. An exercise and a withdrawal go
/// through the shown account's PIN first (PinGatedAction): after "Logout
/// PIN" the prompt comes before anything is sent.
///
/// No window type: a saved workspace does not bring it back. The concerns
/// outlive the panel. GUI thread only.
class RightsRequestList : public RightsRequestListUI
{
public:
    RightsRequestList(wxWindow* parent, const Servers& servers, const Session& session, Accounts& accounts,
                      AccountData& accountData, RequestJoiner& joiner, const std::locale& numbers);
    ~RightsRequestList() override;

    void ApplyTheme(const std::string& skin) override;
    /// The account, then "[" + the available grid's settings + "]" and
    /// "[" + the request grid's settings + "]".
    wxString GetParam() const override;
    /// Applies the account and the grids' settings (an absent part gives
    /// empty settings) and loads the account through the PIN gate; an account
    /// the customer does not hold gives the engine's current one. True.
    bool SetParam(const wxString& param) override;

    /// The account shown: the last one whose PIN was verified and loaded.
    const std::string& GetAccount() const { return m_Account; }
    /// A load, or a withdrawal, is out.
    bool IsLoading() const { return m_Load.IsBusy(); }
    bool IsWithdrawing() const { return m_Cancel.IsBusy(); }
    bool IsExercising() const { return m_Exercise.IsBusy(); }
    /// The panel's instruments (the engine's available columns plus "exercise").
    DataTable& GetAvailableTable() { return *m_AvailableTable; }
    /// Where withdrawals log (the daily request log's default folder, taken at construction).
    void SetLogFolder(const std::filesystem::path& folder) { m_LogFolder = folder; }
    /// The request grid's table: the account's engine table once loaded.
    TopicTablePtr GetRequestTopic() const { return m_RightsTopic; }
    /// The failure lines of "Available Rights" and "My Requests".
    const ListFailureLine& GetAvailableFailure() const { return *m_AvailableFailure; }
    const ListFailureLine& GetRequestsFailure() const { return *m_RequestsFailure; }

protected:
    void OnRequestMenu(wxCommandEvent& event) override;
    void OnAvailableCellLeftClick(wxGridEvent& event) override;
    void OnAvailableCellRightClick(wxGridEvent& event) override;
    void OnCancelMenu(wxCommandEvent& event) override;
    void OnRefresh(wxCommandEvent& event) override;
    void OnRefreshTimer(wxTimerEvent& event) override;
    void OnRequestCellLeftClick(wxGridEvent& event) override;
    void OnRequestCellRightClick(wxGridEvent& event) override;

private:
    /// The request under grid row `gridRow`, taken now.
    struct ClickedRequest
    {
        int id = 0;
        int status = 0;
        std::string custId;
    };
    ClickedRequest RequestAt(int gridRow) const;
    /// The instrument under grid row `gridRow` of the available grid, taken now.
    struct ClickedInstrument
    {
        std::string rightId;
        wxDateTime startDate;
        std::string action;
        double exPrice = 0;
        std::string sstatus;
        double feePercent = 0;
    };
    ClickedInstrument InstrumentAt(int gridRow) const;
    /// The exercise form for an open instrument, then the exercise for the verified account.
    void Exercise(const ClickedInstrument& instrument);
    void ExerciseVerified(const ClickedInstrument& instrument);

    void LoadAccount(const std::string& account);
    /// Both lists of `account` are in; `failures` says why each did not come ("": it came).
    void OnLoaded(const std::string& account, const std::array<std::string, 2>& failures);
    /// The withdrawal of a request with status 1, through the PIN.
    void Withdraw(const ClickedRequest& request);
    void SendWithdrawal(const ClickedRequest& request);
    /// The reload through the PIN gate with the picker's account.
    void Reload();

    const Servers& m_Servers;
    const Session& m_Session;
    Accounts& m_Accounts;
    AccountData& m_AccountData;
    std::filesystem::path m_LogFolder;
    std::string m_Account;
    std::shared_ptr<DataTable> m_AvailableTable;
    /// The request grid's empty table until the first list arrives.
    TopicTablePtr m_RequestTopic;
    TopicTablePtr m_RightsTopic;
    /// Written by the load's worker, read after it has ended.
    TopicTablePtr m_LoadedTopic;
    CustomGridTableDT* m_AvailableGridTable = nullptr; // owned by its grid
    CustomGridTableDT* m_RequestGridTable = nullptr;   // owned by its grid
    ListFailureLine* m_AvailableFailure = nullptr;     // the pages' children
    ListFailureLine* m_RequestsFailure = nullptr;
    /// The request taken at the last right click on a cell.
    ClickedRequest m_Clicked;
    ClickedInstrument m_ClickedInstrument;
    AccountPinGate m_Gate;
    /// Exercises and withdrawals, each run once m_Account's PIN is verified.
    PinGatedAction m_ActionGate;
    PolledRequest<StepSequence> m_Load;
    PolledRequest<thread_wrapper::rightsorder_thread> m_Exercise;
    PolledRequest<thread_wrapper::rightsorder_thread> m_Cancel;
    std::locale m_Numbers;
};
