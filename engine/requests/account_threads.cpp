#include "engine/requests/account_threads.h"

#include <fmt/format.h>

#include "engine/accounts/PinRequests.h"
#include "transport/WipeSecret.h"

namespace thread_wrapper
{
namespace
{
std::string AccountBody(const char* request, const std::string& account)
{
    return fmt::format("request={}&brokerAccountId={}", request, PercentEncode(account));
}
} // namespace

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
    m_PostFields = AccountBody("viewPortfolio", account);
}

void orderlistthread::SetAccount(const std::string& account)
{
    account_related::SetAccount(account);
    m_PostFields = AccountBody("viewOrder", account);
}

void tradelistthread::SetAccount(const std::string& account)
{
    account_related::SetAccount(account);
    m_PostFields = AccountBody("viewTradeDone", account);
}

void ispinvalidthread::SetAccount(const std::string& account)
{
    account_related::SetAccount(account);
    m_PostFields = AccountBody("isPinValid", account);
}

} // namespace thread_wrapper
