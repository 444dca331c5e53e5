#include "ui/core/AccountPinSteps.h"

#include <utility>

#include "engine/accounts/PinRequests.h"

namespace
{
/// Below this a PIN check's status is the worker's failure code, not HTTP's.
constexpr int FirstHttpStatus = 100;

AccountPinSteps::Step StepFor(AccountPinSteps::Step::Kind kind, const std::string& account)
{
    AccountPinSteps::Step step;
    step.kind = kind;
    step.account = account;
    return step;
}
} // namespace

AccountPinSteps::AccountPinSteps(AccountPinPolicy policy, FlagOf flagOf)
    : m_Policy(std::move(policy)), m_FlagOf(std::move(flagOf))
{
}

AccountPinSteps::Step AccountPinSteps::Select(const std::string& account, const std::string& current)
{
    if (!m_Policy.IsVerified(m_FlagOf(account)))
        return StepFor(Step::Kind::Prompt, account);
    // The current account changes only after a check: a window showing an
    // account verified before must not move the order windows to it.
    m_Account = account.empty() ? current : account;
    m_Acted = m_Account;
    return StepFor(Step::Kind::Act, m_Account);
}

AccountPinSteps::Step AccountPinSteps::Accepted(const std::string& shown)
{
    m_Account = shown;
    return StepFor(Step::Kind::Show, m_Account);
}

AccountPinSteps::Step AccountPinSteps::Ended(PinAnswer answer, Reply reply, const std::string& shown,
                                             int status, const std::string& text)
{
    if (answer == PinAnswer::Cancel)
    {
        if (m_Policy.onCancel == AccountPinPolicy::OnCancel::Nothing || m_Account.empty())
            return {};
        return Acted(ActIfVerified(m_Account));
    }
    // A prompt closed by another window's verification keeps the account
    // from before it unless the policy takes the one that was verified; a
    // window that had none takes it.
    const bool takePrompts =
        answer == PinAnswer::Yes &&
        m_Policy.onVerifiedElsewhere == AccountPinPolicy::OnVerifiedElsewhere::TakePrompts;
    if (answer != PinAnswer::Ok && (m_Account.empty() || takePrompts))
        m_Account = shown;
    switch (reply)
    {
    case Reply::Decided:
    {
        Step step = Acted(ActIfVerified(m_Account));
        step.pinTyped = step.kind == Step::Kind::Act && answer == PinAnswer::Ok;
        return step;
    }
    case Reply::Undecided:
        return Message(text);
    case Reply::Failed:
        return Message(status < FirstHttpStatus ? text : PinRequests::StatusText(status));
    }
    return {};
}

AccountPinSteps::Step AccountPinSteps::ActIfVerified(const std::string& account) const
{
    if (!m_Policy.IsVerified(m_FlagOf(account)))
    {
        Step step = StepFor(Step::Kind::Message, account);
        step.text = "Invalid Pin";
        step.caption = "Pin Status";
        return step;
    }
    Step step = StepFor(Step::Kind::Act, account);
    step.makeCurrent = true;
    return step;
}

AccountPinSteps::Step AccountPinSteps::Acted(Step step)
{
    if (step.kind == Step::Kind::Act)
        m_Acted = step.account;
    return step;
}

AccountPinSteps::Step AccountPinSteps::Message(const std::string& text) const
{
    Step step = StepFor(Step::Kind::Message, m_Account);
    step.text = text;
    step.caption = m_Policy.errorCaption;
    return step;
}
