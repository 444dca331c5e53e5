#include "ui/PinGatedAction.h"

#include <utility>

PinGatedAction::PinGatedAction(wxWindow* owner, const Servers& servers, const Session& session,
                               Accounts& accounts, AccountPinPolicy policy,
                               std::function<std::string()> actingAccount)
    : m_ActingAccount(std::move(actingAccount)),
      m_Gate(
          owner, servers, session, accounts, std::move(policy), [](const std::string&) {},
          [this](const std::string& account, bool)
          {
              std::function<void()> action = std::exchange(m_Pending, {});
              if (action && account == m_ActingAccount())
                  action();
          })
{
    // The PIN asked for is that of the account the window shows and acts
    // for: a prompt that let another be picked would store its PIN and run
    // nothing.
    m_Gate.KeepPromptOnAccount();
}

void PinGatedAction::Run(std::function<void()> action)
{
    const std::string account = m_ActingAccount();
    if (account.empty())
        return;
    m_Pending = std::move(action);
    m_Gate.SelectAccount(account);
}
