/*
 * Fills the form bodies of the account requests and runs the list requests. Each setter records
 * the account and builds the body that the next run posts. Bodies with a PIN are wiped before they
 * are replaced, while the list requests pass their reply to m_Reader on the worker.
 */
#include "engine/requests/account_threads.h"

#include "engine/accountdata/AccountRequest.h"
#include "engine/accounts/PinRequests.h"
#include "transport/WipeSecret.h"

namespace thread_wrapper
{
void storepinthread::SetPin(const std::string& account, const std::string& pin)
{
    account_related::SetAccount(account);
    // Assigning alone could leave the previous PIN readable in the string's old memory.
    WipeSecret(m_PostFields);
    m_PostFields = PinRequests::StorePinBody(account, pin);
}

void changepinthread::SetPins(const std::string& account, const std::string& oldPin,
                              const std::string& newPin)
{
    account_related::SetAccount(account);
    WipeSecret(m_PostFields);
    m_PostFields = PinRequests::ChangePinBody(account, oldPin, newPin);
}

void portfoliothread::SetAccount(const std::string& account)
{
    // Qualified, because the plain name would call this override again without end.
    account_related::SetAccount(account);
    m_PostFields = AccountRequest::Body("viewPortfolio", account);
}

void accountlistthread::Run()
{
    // Cleared first, so a failed transfer or a status other than 200 leaves 0 and not the previous
    // run's answer.
    m_Read = 0;
    const HttpReply reply = Transfer(HttpMethod::FormPost);
    // Read before the run is published as done: the reply's thousands of
    // rows are parsed here, never on the owner's thread.
    if (m_Reader && reply.completed && reply.status == 200)
        m_Read = m_Reader(m_AccountId, reply.body);
    Publish(reply, 1);
    Finish();
}

void orderlistthread::SetAccount(const std::string& account)
{
    account_related::SetAccount(account);
    m_PostFields = AccountRequest::Body("viewOrder", account);
}

void tradelistthread::SetAccount(const std::string& account)
{
    account_related::SetAccount(account);
    m_PostFields = AccountRequest::Body("viewTradeDone", account);
}

void ispinvalidthread::SetAccount(const std::string& account)
{
    account_related::SetAccount(account);
    m_PostFields = AccountRequest::Body("isPinValid", account);
}

} // namespace thread_wrapper
