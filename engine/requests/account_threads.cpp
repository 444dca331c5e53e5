#include "engine/requests/account_threads.h"

#include "engine/accountdata/AccountRequest.h"
#include "engine/accounts/PinRequests.h"
#include "transport/WipeSecret.h"

namespace thread_wrapper
{
void storepinthread::SetPin(const std::string& account, const std::string& pin)
{
    account_related::SetAccount(account);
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
    account_related::SetAccount(account);
    m_PostFields = AccountRequest::Body("viewPortfolio", account);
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
