#pragma once

#include <functional>
#include <string>

#include "transport/thread_request.h"

/// The account-bound form requests of the session. The owner sets m_Url (the
/// trading server's status path) and copies the session's cookie lines into
/// m_Cookies before Start(); each setter replaces m_PostFields with the
/// request's form body, every value percent-encoded. Only the PIN's body is
/// wiped by a run; the others carry nothing secret and are kept.
namespace thread_wrapper
{

/// "storePin": checks and stores the trading PIN of an account.
class storepinthread : public postrequest_thread, public account_related
{
public:
    /// The PIN is kept only inside the body, never in a field of its own; the
    /// run wipes the body, so call it before each Start().
    void SetPin(const std::string& account, const std::string& pin);
};

/// "changePin": replaces the trading PIN of an account. The owner points
/// m_Url at the trading server's data path (not the status path).
class changepinthread : public postrequest_thread, public account_related
{
public:
    /// Both PINs are kept only inside the body, which the run wipes: call it before each Start().
    void SetPins(const std::string& account, const std::string& oldPin, const std::string& newPin);
};

/// "viewPortfolio" of one account.
class portfoliothread : public postrequest_thread, public account_related
{
public:
    void SetAccount(const std::string& account) override;

protected:
    /// The body names only the account, and owners refresh by starting the
    /// same request again: it is kept.
    void WipeSecrets() noexcept override {}
};

/// A list of one account whose reply is read on the worker: a status-200
/// reply goes to m_Reader (when set) before the run ends, so the owner's
/// thread only learns the outcome (m_Read) and shows the tables read.
class accountlistthread : public postrequest_thread, public account_related
{
public:
    /// Reads a reply for an account into its tables (locked by the reader);
    /// the answer is kept in m_Read. Set by the owner before Start().
    std::function<int(const std::string& account, const std::string& reply)> m_Reader;
    /// The reader's answer for the last run's reply; 0 when none was read.
    /// Written by the worker before the run ends, read by the owner after it.
    int m_Read = 0;

protected:
    void Run() override;
    /// The body names only the account, and owners refresh by starting the
    /// same request again: it is kept.
    void WipeSecrets() noexcept override {}
};

/// "viewOrder": today's orders of one account.
class orderlistthread : public accountlistthread
{
public:
    void SetAccount(const std::string& account) override;
};

/// "viewTradeDone": today's trades of one account.
class tradelistthread : public accountlistthread
{
public:
    void SetAccount(const std::string& account) override;
};

/// "isPinValid": whether the account's PIN is verified in this session.
class ispinvalidthread : public postrequest_thread, public account_related
{
public:
    void SetAccount(const std::string& account) override;

protected:
    /// The body names only the account, and owners refresh by starting the
    /// same request again: it is kept.
    void WipeSecrets() noexcept override {}
};

} // namespace thread_wrapper
