/*
 * Collects a withdrawal request, checks it and sends it from a worker. Choosing an account goes
 * through the PIN gate to ApplyAccount, which empties the previous account's data and starts two
 * independent requests whose replies fill the labels, the cash figure and the pay day. Submit
 * copies the fields into a request on the GUI thread and runs a two-step sequence, PIN check then
 * withdrawal, that shares one outcome object with OnSubmitted. The amount and its words are both
 * derived through WholeRupiah, so they can be compared before anything goes out.
 */
#include "panels/account/CashWithdrawDialog.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <utility>

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/WithdrawalRequests.h"
#include "engine/accounts/Accounts.h"
#include "engine/accounts/PinRequests.h"
#include "panels/account/core/AmountToWords.h"
#include "tables/DataTable.h"
#include "transport/WipeSecret.h"
#include "ui/CustomButton.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/core/NumberText.h"
#include "ui/core/Utf8.h"

namespace cash_withdraw_dialog
{
constexpr int AccountPickerPopupHeight = 60;
const wxColour Face(85, 85, 85);
const wxColour Ink(240, 240, 240);

// Column positions in the bank account table. They are data indexes, so the gap at 3 is deliberate
// here: that column is not read.
enum BankColumn
{
    AccountNo = 0,
    Name = 1,
    BankName = 2,
    Default = 4,
    AccountType = 5,
};

/// The whole rupiah a typed amount asks for: the field, the words and the
/// request all name this number.
double WholeRupiah(double amount)
{
    // Halves round away from zero: 1500.4 gives 1500 and 1500.5 gives 1501.
    return std::round(amount);
}

/// The amount as the request carries it: whole rupiah, no grouping.
std::string AmountText(double amount)
{
    // 1500000 becomes "1500000". The field admits amounts only up to the largest a double keeps
    // exactly, sixteen digits, so the buffer has ample room.
    char text[64];
    std::snprintf(text, sizeof text, "%0.0f", amount);
    return text;
}

void Message(wxWindow* parent, const std::string& text, const std::string& caption)
{
    ModalPrompt::ShowMessage(wxString::FromUTF8(text), wxString::FromUTF8(caption), wxOK | wxCENTRE, parent);
}

/// Rupiah and sen, up to the largest whole amount a double keeps exactly:
/// above it the digits sent would not be the digits typed.
NumberFieldKind AmountKind()
{
    return NumberFieldKind::Fraction(2, NumberFieldKind::kLargestExact);
}
} // namespace cash_withdraw_dialog

using namespace cash_withdraw_dialog;

// The base constructor has already made the controls, which is why m_AmountField can take a
// reference to the amount text here. The gate receives three callbacks: one shows an account in
// the picker, one applies an account let through, and one disables Submit.
CashWithdrawDialog::CashWithdrawDialog(wxWindow* parent, const Servers& servers, const Session& session,
                                       Accounts& accounts, AccountData& accountData,
                                       const std::locale& numbers, const wxDateTime& startDate,
                                       std::string clientIp, std::function<void()> onAccepted)
    : CashWithdrawDialogUI(parent, wxID_ANY, "Cash Withdraw"), m_Servers(servers), m_Session(session),
      m_Accounts(accounts), m_AccountData(accountData), m_Numbers(numbers), m_ClientIp(std::move(clientIp)),
      m_OnAccepted(std::move(onAccepted)),
      m_Gate(
          this, servers, session, accounts, AccountPinPolicy::CashWithdraw(),
          [this](const std::string& account) { m_AccountCombo->SetText(wxString::FromUTF8(account)); },
          [this](const std::string& account, bool) { ApplyAccount(account); },
          [this] { m_SubmitButton->Disable(); }),
      m_AmountField(*m_AmountText, "Amount", AmountKind(), m_Numbers)
{
    m_AmountField.SetCaption("Error Withdrawing");
    m_SubmitButton->Bind(wxEVT_BUTTON, &CashWithdrawDialog::OnSubmit, this, SubmitId);
    m_ClearButton->Bind(wxEVT_BUTTON, &CashWithdrawDialog::OnClear, this, ClearId);
    m_CancelButton->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Dismiss(); }, CancelId);

    for (CustomButton* button : {m_SubmitButton, m_ClearButton, m_CancelButton})
    {
        button->FaceColour = wxColour(0, 0, 0);
        button->TextColour = Ink;
        button->FocusFaceColour = wxColour(40, 40, 40);
        button->SetBackgroundColour(wxColour(0, 0, 0));
        button->SetForegroundColour(Ink);
    }
    // A start date of 14 March pins the picker to 15 March. With an invalid start date the picker
    // is left without a range.
    if (startDate.IsValid())
        SetPayDay(startDate + wxDateSpan::Day());
    m_AccountCombo->SetPopupMaxHeight(AccountPickerPopupHeight);
    m_AccountCombo->SetDataTable(&m_Accounts.GetAccountTable());
    // The picker calls this dialog's SelectAccount rather than the gate directly, so that Submit
    // is switched off before a PIN is asked for.
    m_Gate.FollowPicker(*m_AccountCombo,
                        [this](const std::string& account) { SelectAccount(wxString::FromUTF8(account)); });

    SetBackgroundColour(Face);
    SetForegroundColour(Ink);
    for (wxWindow* child : GetChildren())
    {
        // The cast picks out the labels and value texts; buttons and input fields keep their
        // colours, and the two notices keep the white text set by the layout.
        if (dynamic_cast<wxStaticText*>(child) != nullptr && child != m_IndonesianNotice &&
            child != m_EnglishNotice)
        {
            child->SetBackgroundColour(Face);
            child->SetForegroundColour(Ink);
        }
    }
    // Submit stays off until ApplyAccount has run for an account.
    m_SubmitButton->Disable();
    SetSendButtons({m_SubmitButton});
}

// Unless the account's PIN is already verified, Submit is disabled before the gate is entered.
// Otherwise the button would stay live for the previously applied account while the PIN for the
// new one is still open.
void CashWithdrawDialog::SelectAccount(const wxString& account)
{
    if (m_Accounts.GetPinValid(Utf8(account)) != 1)
        m_SubmitButton->Disable();
    m_Gate.SelectAccount(Utf8(account));
}

void CashWithdrawDialog::ApplyTheme(const std::string& /*skin*/) {}

// Runs once the gate lets an account through. The old bank data is emptied before the requests
// start, and Submit is enabled without waiting for them: until the default bank arrives its label
// is empty, and OnSubmit refuses an empty bank account.
void CashWithdrawDialog::ApplyAccount(const std::string& account)
{
    m_Account = account;
    m_AccountCombo->SetText(wxString::FromUTF8(account));
    m_PinText->SetFocus();
    if (const std::optional<Accounts::Contact> contact = m_Accounts.FindContact(account))
    {
        m_NameValue->SetLabel(wxString::FromUTF8(contact->display));
        m_EmailValue->SetLabel(wxString::FromUTF8(contact->email));
        Refresh();
    }
    // An account without a default bank must never send the previous account's.
    for (wxStaticText* value : {m_BankValue, m_BankNameValue, m_HolderValue, m_InvestorValue})
        value->SetLabel(wxEmptyString);
    // Until wdInfo answers, "Max Cash" therefore enters 0 and not the previous account's cash.
    m_WithdrawableCash = 0.0;

    // The step captures the account by value, because it runs on a worker while the GUI thread may
    // already be applying another one.
    m_Banks.Prepare().SetSteps({{"viewBankAccount", [this, account](const std::atomic<bool>& stop)
                                 {
                                     WithdrawalRequests::LoadBankAccList(m_Servers, m_Session,
                                                                         m_AccountData.GetBankAccountTable(),
                                                                         account, &stop);
                                 }}});
    m_Banks.Start([this](int, const std::string&) { ShowBanks(); });
    // A sequence of its own, so the cash figure does not wait for the bank list, or the reverse.
    m_CashInfo.Prepare().SetSteps({{"wdInfo", [this, account](const std::atomic<bool>& stop)
                                    {
                                        WithdrawalRequests::LoadWdInfo(
                                            m_Servers, m_Session, m_AccountData.GetWithdrawableCashTable(),
                                            account, &stop);
                                    }}});
    m_CashInfo.Start([this](int, const std::string&) { ShowCashInfo(); });
    m_SubmitButton->Enable();
}

// Fills the labels from the bank account table. The investor account and the default bank may
// stand in different rows, so the loop runs to the end; if several rows match, the last one wins.
// Without a match the labels stay as ApplyAccount emptied them.
void CashWithdrawDialog::ShowBanks()
{
    const DataTable& banks = m_AccountData.GetBankAccountTable();
    DataTable::ScopedLock lock(banks);
    for (int i = 0; i < banks.GetRowCount(); ++i)
    {
        const DataRow* row = banks.GetRow(i);
        std::string number;
        std::string type;
        int isDefault = 0;
        row->GetString(AccountNo, number);
        row->GetString(AccountType, type);
        row->GetInt(Default, isDefault);
        if (type == "I")
            m_InvestorValue->SetLabel(wxString::FromUTF8(number));
        if (isDefault == 1)
        {
            std::string bank;
            std::string holder;
            row->GetString(BankName, bank);
            row->GetString(Name, holder);
            m_BankValue->SetLabel(wxString::FromUTF8(number));
            m_BankNameValue->SetLabel(wxString::FromUTF8(bank));
            m_HolderValue->SetLabel(wxString::FromUTF8(holder));
        }
    }
}

// Takes over the cash and the pay day from the row found under 1. With no such row nothing
// changes: the cash stays 0 as ApplyAccount set it, and the picker keeps its day.
void CashWithdrawDialog::ShowCashInfo()
{
    DataTable& cash = m_AccountData.GetWithdrawableCashTable();
    DataTable::ScopedLock lock(cash);
    const DataRow* day = cash.FindRowByInt(1);
    if (day == nullptr)
        return;
    day->GetDouble(2, m_WithdrawableCash);
    std::string date;
    day->GetString(1, date);
    // The cash has been taken by now; a missing date just leaves the picker's day as it is.
    if (date.empty())
        return;
    wxDateTime payDay;
    wxString::const_iterator end;
    const wxString text = wxString::FromUTF8(date);
    // ParseFormat is content with a matching beginning, so the end is compared too: "20240315" is
    // 15 March 2024, while "20240315x" is turned down. The day is then reset, since the parse has
    // already filled it in.
    if (!payDay.ParseFormat(text, "%Y%m%d", &end) || end != text.end())
        payDay = wxDateTime();
    SetPayDay(payDay);
}

void CashWithdrawDialog::SetPayDay(const wxDateTime& day)
{
    if (!day.IsValid())
    {
        m_PayDate->SetRange(wxDefaultDateTime, wxDefaultDateTime);
        return;
    }
    // The range moves before the value, because the former one-day range would not admit the new
    // day.
    m_PayDate->SetRange(day, day);
    m_PayDate->SetValue(day);
}

void CashWithdrawDialog::ShowAmount(double amount)
{
    const double whole = WholeRupiah(amount);
    m_AmountText->ChangeValue(wxString::FromUTF8(FormatNumber(m_Numbers, 0, whole)));
    m_WordsText->ChangeValue(wxString::FromUTF8(AmountToWords(whole)));
}

void CashWithdrawDialog::OnMaxCashClick(wxCommandEvent& /*event*/)
{
    ShowAmount(m_WithdrawableCash);
}

void CashWithdrawDialog::OnAmountKillFocus(wxFocusEvent& event)
{
    // The native control needs the focus event as well, so it is passed on before anything can
    // return.
    event.Skip();
    const TypedNumber typed = m_AmountField.Read();
    if (!typed.Clean())
    {
        // What was typed stays, and no words stand for another amount; the
        // field itself says why once the focus has moved.
        m_WordsText->ChangeValue(wxEmptyString);
        return;
    }
    // Typing 1500.5 writes the words for 1501 but leaves the text alone, since 1501 is not what
    // was typed.
    const double whole = WholeRupiah(typed.value);
    m_WordsText->ChangeValue(wxString::FromUTF8(AmountToWords(whole)));
    // Grouped as the program shows amounts, when that names the very number
    // typed; an amount of sen keeps its text until Submit shows what goes.
    if (whole == typed.value)
        m_AmountText->ChangeValue(wxString::FromUTF8(FormatNumber(m_Numbers, 0, whole)));
}

// Resets what the user typed. The account, its bank data and the pay day stay, so a new amount can
// be entered at once.
void CashWithdrawDialog::OnClear(wxCommandEvent& /*event*/)
{
    m_PinText->ChangeValue(wxEmptyString);
    m_AmountText->ChangeValue("0");
    m_WordsText->ChangeValue(wxEmptyString);
}

// Copies the fields on the GUI thread, checks them, then starts the worker sequence. The worker
// gets copies and so does not touch the controls, which the user may still change while the
// request is out.
void CashWithdrawDialog::OnSubmit(wxCommandEvent& /*event*/)
{
    if (!m_AmountField.Validate())
        return;
    const std::string account = Utf8(m_AccountCombo->GetValue());
    // The amount may be absent. Its text is then left empty and the required-fields check below
    // returns, which is what makes the later `*amount` valid.
    const std::optional<double> amount = m_AmountField.Value();
    const wxDateTime payDay = m_PayDate->GetValue();
    WithdrawalRequests::Withdrawal withdrawal;
    withdrawal.payDate = payDay.IsValid() ? Utf8(payDay.Format("%Y-%m-%d")) : std::string();
    const double whole = WholeRupiah(amount.value_or(0));
    withdrawal.amount = amount ? AmountText(whole) : std::string();
    withdrawal.bankAccount = Utf8(m_BankValue->GetLabel());
    withdrawal.rdnAccount = Utf8(m_InvestorValue->GetLabel());
    withdrawal.inWords = Utf8(m_WordsText->GetValue());
    // Shared rather than copied, so the storePin step wipes the same string that was handed to it,
    // however often the step itself is copied.
    auto pin = std::make_shared<std::string>(Utf8(m_PinText->GetValue()));
    if (account.empty() || withdrawal.bankAccount.empty() || pin->empty() || withdrawal.payDate.empty() ||
        withdrawal.amount.empty() || withdrawal.inWords.empty())
    {
        Message(this, "Please Fill the required fields!!", "Error Withdrawing");
        return;
    }
    // A bank reads both: words that name another number than the amount
    // sent, or an amount of sen, are put right in the fields, and nothing
    // goes until they are seen.
    if (withdrawal.inWords != AmountToWords(whole) || *amount != whole)
    {
        // An amount of 1500.5 is shown as 1501 with matching words. The next Submit then finds
        // words and amount equal and goes through.
        ShowAmount(whole);
        Message(this, AmountCheckText, "Error Withdrawing");
        return;
    }

    // Written by the worker's steps and read by OnSubmitted after they have ended; shared
    // ownership keeps it alive for both.
    auto outcome = std::make_shared<SubmitOutcome>();
    m_Submit.Prepare().SetSteps(
        {{"storePin",
          [this, outcome, account, pin](const std::atomic<bool>& stop)
          {
              outcome->pin = PinRequests::StorePin(m_Servers, m_Session, m_Accounts, account, *pin, &stop);
              // The PIN is needed for this one call, so it is wiped as soon as the call returns.
              WipeSecret(*pin);
              // Both must hold: StorePin returned 1 and the account table carries the verified
              // flag.
              outcome->verified = outcome->pin == 1 && m_Accounts.GetPinValid(account) == 1;
          }},
         {"wdSubmitNew", [this, outcome, account, withdrawal](const std::atomic<bool>& stop)
          {
              // A step returns nothing, so this one learns from the outcome whether the PIN
              // passed. Without the check a withdrawal would go out after a refused PIN.
              if (!outcome->verified)
                  return;
              outcome->result = WithdrawalRequests::ProcessCashWithdraw(
                  m_Servers, m_Session, m_AccountData, account, withdrawal, m_ClientIp, &stop);
              outcome->message = m_AccountData.GetWdSubmitReply();
          }}});
    m_Submit.Start([this, outcome](int, const std::string&) { OnSubmitted(*outcome); });
    // Prevents a second click from sending the request twice. OnSubmitted enables the button again
    // once the PIN proves verified.
    m_SubmitButton->Disable();
}

// Sorts the outcome into three endings: the PIN check reported an error (-1), the PIN was not
// verified, or the withdrawal step ran. The first two return before Submit is enabled, so an
// account has to be applied again.
void CashWithdrawDialog::OnSubmitted(const SubmitOutcome& outcome)
{
    if (outcome.pin == -1)
    {
        Message(this, m_Accounts.GetPinStatusText(), AccountPinPolicy::CashWithdraw().errorCaption);
        return;
    }
    if (!outcome.verified)
    {
        Message(this, "Invalid Pin", "Pin Status");
        return;
    }
    m_SubmitButton->Enable();
    const bool replied = outcome.result == 1 && !outcome.message.empty();
    Message(this, replied ? outcome.message : SubmitFailedText, "Result");
    // Any other reply leaves the dialog open with its fields intact and Submit enabled, so the
    // request can be corrected and sent again.
    if (!replied || outcome.message.find("Accepted") == std::string::npos)
        return;
    if (m_OnAccepted)
        m_OnAccepted();
    EndWith(wxID_OK);
}
