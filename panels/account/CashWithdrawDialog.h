#pragma once

#include <functional>
#include <locale>
#include <memory>
#include <string>

#include <wx/datetime.h>

#include "panels/account/CashWithdrawDialogUI.h"
#include "ui/AccountPinGate.h"
#include "ui/NumberField.h"
#include "ui/PolledRequest.h"
#include "ui/core/StepSequence.h"

class AccountData;
class Accounts;
class Servers;
class Session;

/// "Cash Withdraw": asks the broker to pay cash from a trading account's
/// fund account into the customer's registered bank account.
///
/// SelectAccount goes through the account's PIN gate (AccountPinPolicy::
/// CashWithdraw). An account let through is applied: its name and e-mail
/// come from the account table, the bank, investor account and cash of the
/// previous account are emptied, its bank accounts ("viewBankAccount") and
/// withdrawable cash ("wdInfo") are asked for, and "Submit" is enabled. The
/// pay date is one day: the day after `startDate` until wdInfo names the
/// pay day (a day it names that cannot be read leaves the range open).
///
/// The amount is read in the user's number format, whole (NumberField: a
/// text that does not read, beyond the largest amount a double keeps
/// exactly included, is said and never sent, and the field keeps it);
/// leaving the field writes the whole rupiah it stands for in words.
/// "Submit" checks the fields ("Please Fill the required fields!!"), then on
/// a worker checks the typed PIN ("storePin") and only when it is verified
/// sends "wdSubmitNew". A PIN that fails leaves "Submit" disabled with the
/// gate's message; otherwise the reply's message (or a failure text) is
/// shown under "Result", and a message holding "Accepted" ends the dialog
/// with wxID_OK after `onAccepted` ran. Closing cancels every request out.
///
/// The concerns outlive the dialog. GUI thread only.
class CashWithdrawDialog : public CashWithdrawDialogUI
{
public:
    /// Shown under "Result" when the submit failed or its reply held no message.
    static constexpr const char* SubmitFailedText = "Withdrawal request failed, please try again.";
    /// Submit found the amount or its words not naming the whole rupiah sent:
    /// both are shown as they would go, and nothing is sent.
    static constexpr const char* AmountCheckText =
        "The amount is sent in whole rupiah: check the amount and its words, then Submit again.";

    CashWithdrawDialog(wxWindow* parent, const Servers& servers, const Session& session, Accounts& accounts,
                       AccountData& accountData, const std::locale& numbers, const wxDateTime& startDate,
                       std::string clientIp, std::function<void()> onAccepted = {});

    /// The dialog's variant of the account PIN gate for `account`.
    void SelectAccount(const wxString& account);
    /// Changes nothing: the dialog keeps its own colours.
    virtual void ApplyTheme(const std::string& skin);

    /// The account the dialog applied last.
    const std::string& GetAccount() const { return m_Account; }
    /// The cash of pay day 1 from the last wdInfo.
    double GetWithdrawableCash() const { return m_WithdrawableCash; }
    /// Any of its requests is out.
    bool IsBusy() const { return m_Banks.IsBusy() || m_CashInfo.IsBusy() || m_Submit.IsBusy(); }

    void OnSubmit(wxCommandEvent& event);
    void OnClear(wxCommandEvent& event);

protected:
    void OnAmountKillFocus(wxFocusEvent& event) override;
    void OnMaxCashClick(wxCommandEvent& event) override;

private:
    /// What the submit's worker found, read once it has ended.
    struct SubmitOutcome
    {
        /// StorePin's result; the request is sent only after 1 with the flag set.
        int pin = 0;
        bool verified = false;
        int result = 0;
        std::string message;
    };

    void ApplyAccount(const std::string& account);
    void ShowBanks();
    void ShowCashInfo();
    void OnSubmitted(const SubmitOutcome& outcome);
    /// Sets the pay-date picker to the one day `day` (invalid: any day).
    void SetPayDay(const wxDateTime& day);
    void ShowAmount(double amount);

    const Servers& m_Servers;
    const Session& m_Session;
    Accounts& m_Accounts;
    AccountData& m_AccountData;
    const std::locale& m_Numbers;
    std::string m_ClientIp;
    std::function<void()> m_OnAccepted;
    std::string m_Account;
    double m_WithdrawableCash = 0.0;
    PolledRequest<StepSequence> m_Banks;
    PolledRequest<StepSequence> m_CashInfo;
    PolledRequest<StepSequence> m_Submit;
    AccountPinGate m_Gate;
    NumberField m_AmountField;
};
