#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/requests/account_threads.h"
#include "tables/DataTable.h"
#include "transport/thread_request.h"
#include "ui/PolledRequest.h"

class AdvancedOrderForm;
class Servers;
class Session;

/// The two requests an order form over AdvancedOrderForm asks while the
/// user types: the transaction limit of the account and stock, and the
/// portfolio of the account. Their replies are read with the engine's
/// readers into tables of the form's own (another window's request for the
/// engine's tables cannot mix in), then into the form; `onChanged` runs
/// after each reply read. A reply for an account or stock the form no longer
/// shows is dropped; a request asked for while the same request runs goes
/// out once that one is over, for the last account and stock asked.
///
/// Without a form the replies only refresh the tables it is given (the
/// engine's, which other windows show), for whatever account and stock they
/// were asked; the caller reads neither.
///
/// Polled by its PolledRequest members, which cancel and join when it goes.
/// The form or tables, the concerns and the callback outlive it. GUI thread only.
class OrderFormRequests
{
public:
    OrderFormRequests(AdvancedOrderForm& form, const Servers& servers, const Session& session,
                      std::function<void()> onChanged);
    OrderFormRequests(const Servers& servers, const Session& session, DataTable& limitTable,
                      DataTable& portfolioTable);
    ~OrderFormRequests();

    /// Asks for the transaction limit when both are given.
    void RequestTransactionLimit(const std::string& account, const std::string& stock);
    /// Asks for the portfolio when an account is given.
    void RequestPortfolio(const std::string& account);
    /// A request is out and its reply not yet read.
    bool IsLimitBusy() const { return m_LimitRequest.IsBusy(); }
    bool IsPortfolioBusy() const { return m_PortfolioRequest.IsBusy(); }

private:
    /// The account and stock a request was sent for.
    struct Asked
    {
        std::string account;
        std::string stock;
    };

    void OnLimit(int status, const std::string& body);
    void OnPortfolio(int status, const std::string& body);

    AdvancedOrderForm* m_Form;
    const Servers& m_Servers;
    const Session& m_Session;
    std::function<void()> m_OnChanged;
    DataTable m_LimitReply;
    DataTable m_PortfolioReply;
    // The replies are read into these: the form's own above, or the caller's.
    DataTable& m_LimitTable;
    DataTable& m_PortfolioTable;
    Asked m_LimitAsked;
    std::optional<Asked> m_NextLimit;
    std::string m_PortfolioAsked;
    std::optional<std::string> m_NextPortfolio;
    // Last, so they go first: no reply reaches an object half destroyed.
    PolledRequest<thread_wrapper::postrequest_thread> m_LimitRequest{50};
    PolledRequest<thread_wrapper::portfoliothread> m_PortfolioRequest{200};
};
