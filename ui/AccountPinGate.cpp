/*
 * Carries an account choice to the window's action, with a PIN check in between when one is due.
 * m_Steps decides what comes next, m_Check runs the prompt and the check, and Run turns the
 * decided step into calls on the window. A choice enters at SelectAccount, directly or from
 * OnPicked through m_Choose; it goes straight to Run, or to m_Check and back through OnChecked,
 * which reports the outcome to m_Steps before running its answer.
 */
#include "ui/AccountPinGate.h"

#include <utility>

#include <wx/string.h>

#include "engine/accounts/Accounts.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProComboBase.h"
#include "ui/TIKOProComboEvent.h"

// The policy is passed on unmoved because pollMilliseconds and whileOut are still read from it
// after m_Steps has been built.
AccountPinGate::AccountPinGate(wxWindow* owner, const Servers& servers, const Session& session,
                               Accounts& accounts, AccountPinPolicy policy, ShowAccount showAccount,
                               Action action, std::function<void()> afterMessage)
    : m_Owner(owner), m_Accounts(accounts), m_ShowAccount(std::move(showAccount)),
      m_Action(std::move(action)), m_AfterMessage(std::move(afterMessage)),
      m_Steps(policy, [&accounts](const std::string& account) { return accounts.GetPinValid(account); }),
      m_Check(owner, servers, session, accounts, policy.pollMilliseconds)
{
    m_Check.SetWhileOut(policy.whileOut);
    // The callback keeps a bare `this`: m_Check is a member and the gate cannot be copied, so the
    // pointer stays right as long as the callback exists.
    m_Check.SetOnAccepted([this](const std::string& account) { Run(m_Steps.Accepted(account)); });
}

AccountPinGate::~AccountPinGate()
{
    // Unbind has to name the same event, method, object and id as the Bind in FollowPicker. Left
    // bound, a parent that outlives the gate would call a destroyed object.
    if (m_Picker != nullptr && m_Picker->GetParent() != nullptr)
        m_Picker->GetParent()->Unbind(EVT_TIKOPRO_COMBO, &AccountPinGate::OnPicked, this, m_Picker->GetId());
}

void AccountPinGate::FollowPicker(TIKOProComboBase& picker, std::function<void(const std::string&)> choose)
{
    // Meant for one picker per gate: m_Picker holds a single pointer, and the destructor unbinds
    // that one.
    m_Picker = &picker;
    m_Choose = std::move(choose);
    // The picker queues its acceptance on its parent.
    if (wxWindow* parent = picker.GetParent())
        parent->Bind(EVT_TIKOPRO_COMBO, &AccountPinGate::OnPicked, this, picker.GetId());
}

void AccountPinGate::OnPicked(TIKOProComboEvent& event)
{
    // Skipping lets the parent's other handlers see the event too.
    event.Skip();
    if (m_Picker == nullptr || event.m_accepted != 1 || !m_Choose)
        return;
    const std::string picked = m_Picker->GetValue().utf8_string();
    if (picked.empty() || picked == m_Steps.GetActed())
        return;
    // The choice may be acted on before this call returns or may still wait for a PIN. In the
    // second case GetActed still names the earlier account, so the current account is left alone
    // here.
    m_Choose(picked);
    // The account the customer chose last is the one the main window's
    // commands act on, even when its PIN needed no prompt now.
    if (m_Steps.GetActed() == picked)
        m_Accounts.SetCurrentAccount(picked);
}

void AccountPinGate::SelectAccount(const std::string& account)
{
    const AccountPinSteps::Step step = m_Steps.Select(account, m_Accounts.GetCurrentAccount());
    // Steps other than Prompt need no answer from the user and are carried out at once.
    if (step.kind != AccountPinSteps::Step::Kind::Prompt)
    {
        Run(step);
        return;
    }
    // Refused only while this gate's own prompt is open: that one decides.
    m_Check.Verify(step.account, [this](const TradingPinCheck::Result& result) { OnChecked(result); });
}

void AccountPinGate::OnChecked(const TradingPinCheck::Result& result)
{
    using Reply = AccountPinSteps::Reply;
    // Stays Decided for the four outcomes that share the first break; the other two replace it.
    Reply reply = Reply::Decided;
    switch (result.outcome)
    {
    case TradingPinCheck::Outcome::Verified:
    case TradingPinCheck::Outcome::Invalid:
    case TradingPinCheck::Outcome::Cancelled:
    case TradingPinCheck::Outcome::OtherAccount:
        break;
    case TradingPinCheck::Outcome::Undecided:
        reply = Reply::Undecided;
        break;
    case TradingPinCheck::Outcome::Failed:
        reply = Reply::Failed;
        break;
    }
    const AccountPinSteps::Step step =
        m_Steps.Ended(result.answer, reply, result.account, result.status, result.message);
    // A check that does not act leaves the rows of the account acted on
    // last: the picker names that one again, not the one refused.
    if (step.kind != AccountPinSteps::Step::Kind::Act && m_ShowAccount && !m_Steps.GetActed().empty())
        m_ShowAccount(m_Steps.GetActed());
    // Comes after the picker is set back, so a message opens over a picker that already names the
    // account in use.
    Run(step);
}

void AccountPinGate::Run(const AccountPinSteps::Step& step)
{
    using Kind = AccountPinSteps::Step::Kind;
    switch (step.kind)
    {
    // Opening the prompt is SelectAccount's work, so a Prompt step reaching this point does
    // nothing.
    case Kind::Nothing:
    case Kind::Prompt:
        return;
    case Kind::Show:
        if (m_ShowAccount)
            m_ShowAccount(step.account);
        return;
    case Kind::Act:
        // Set before the two callbacks, so code they call already finds the new current account.
        if (step.makeCurrent)
            m_Accounts.SetCurrentAccount(step.account);
        if (m_ShowAccount)
            m_ShowAccount(step.account);
        if (m_Action)
            m_Action(step.account, step.pinTyped);
        return;
    case Kind::Message:
        ModalPrompt::ShowMessage(wxString::FromUTF8(step.text), wxString::FromUTF8(step.caption),
                                 wxOK | wxCENTRE, m_Owner);
        // Runs once ShowMessage has returned.
        if (m_AfterMessage)
            m_AfterMessage();
        return;
    }
}
