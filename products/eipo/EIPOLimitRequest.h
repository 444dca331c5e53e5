#pragma once

#include <functional>
#include <string>

#include "engine/requests/eipo_threads.h"
#include "ui/PolledRequest.h"

class Servers;
class Session;

/// The e-IPO limit an order dialog asks for once while it is open
/// ("cuslimit", polled every 500 ms) and what its reply does: an
/// unreadable reply is said under the default caption; the account's reply
/// stores its amounts and runs `stored`; another account's runs
/// `otherAccount` and then says "Different Account" ("Warning"). A member
/// of the dialog, declared last, so no reply reaches a dialog half
/// destroyed. GUI thread only.
class EIPOLimitRequest
{
public:
    struct Handlers
    {
        std::function<void()> stored;
        std::function<void()> otherAccount;
    };

    /// Asks for `account`'s limit unless a request is out; the reply goes to
    /// `bookLimit` and `outstanding`, which outlive this request. `label`
    /// starts the message of a reply that cannot be read.
    void Ask(const Servers& servers, const Session& session, const std::string& account, const char* label,
             double& bookLimit, double& outstanding, Handlers handlers);
    bool IsBusy() const { return m_Request.IsBusy(); }

private:
    PolledRequest<thread_wrapper::EIPOCustLimitRequest> m_Request{500};
};
