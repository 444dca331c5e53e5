#include "engine/requests/account_threads.h"

#include <fmt/format.h>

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
    // Built in place, so no temporary copy of the PIN is left in freed memory.
    std::string encodedPin = PercentEncode(pin);
    const std::string head = AccountBody("storePin", account) + "&pin=";
    WipeSecret(m_PostFields);
    m_PostFields.reserve(head.size() + encodedPin.size());
    m_PostFields.append(head).append(encodedPin);
    WipeSecret(encodedPin);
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
