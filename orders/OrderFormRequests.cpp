/*
 * Fetches the transaction limit and the portfolio for an order form and feeds the replies to the
 * form or to plain tables. Each kind of request has one running call and one waiting place. A
 * reply handler takes back what was asked, applies the reply if it still fits, and then sends what
 * is waiting.
 */
#include "orders/OrderFormRequests.h"

#include <utility>

#include "engine/TableSchemas.h"
#include "engine/accountdata/CashFlowRequests.h"
#include "engine/accountdata/PortfolioRequests.h"
#include "orders/core/AdvancedOrderForm.h"

// The table references are bound to the object's own reply tables, whose columns are declared here
// before a request can fill them.
OrderFormRequests::OrderFormRequests(AdvancedOrderForm& form, const Servers& servers, const Session& session,
                                     std::function<void()> onChanged)
    : m_Form(&form), m_Servers(servers), m_Session(session), m_OnChanged(std::move(onChanged)),
      m_LimitTable(m_LimitReply), m_PortfolioTable(m_PortfolioReply)
{
    TableSchemas::DeclareTransactionLimit(m_LimitReply);
    TableSchemas::DeclarePortfolio(m_PortfolioReply);
}

// No schema is declared here, since the tables are the caller's. m_OnChanged stays empty, and
// calling it would throw, so the handlers must call it only when there is a form.
OrderFormRequests::OrderFormRequests(const Servers& servers, const Session& session, DataTable& limitTable,
                                     DataTable& portfolioTable)
    : m_Form(nullptr), m_Servers(servers), m_Session(session), m_LimitTable(limitTable),
      m_PortfolioTable(portfolioTable)
{
}

OrderFormRequests::~OrderFormRequests() = default;

void OrderFormRequests::RequestTransactionLimit(const std::string& account, const std::string& stock)
{
    if (account.empty() || stock.empty())
        return;
    if (m_LimitRequest.IsBusy())
    {
        // A later ask overwrites a waiting one: if Y and then Z are asked while X runs, Y is never
        // sent.
        m_NextLimit = Asked{account, stock};
        return;
    }
    // A direct send replaces a waiting ask, which would otherwise go out afterwards with older
    // values.
    m_NextLimit.reset();
    m_LimitAsked = {account, stock};
    CashFlowRequests::PrepareTransactionLimit2(m_LimitRequest.Prepare(), m_Servers, m_Session, account,
                                               stock);
    m_LimitRequest.Start([this](int status, const std::string& body) { OnLimit(status, body); });
}

void OrderFormRequests::RequestPortfolio(const std::string& account)
{
    if (account.empty())
        return;
    if (m_PortfolioRequest.IsBusy())
    {
        m_NextPortfolio = account;
        return;
    }
    m_NextPortfolio.reset();
    m_PortfolioAsked = account;
    PortfolioRequests::PreparePortfolio(m_PortfolioRequest.Prepare(), m_Servers, m_Session, account);
    m_PortfolioRequest.Start([this](int status, const std::string& body) { OnPortfolio(status, body); });
}

// With a form, the estimates, the available volume and the callback run for any reply, even a
// failed or outdated one; only the reading of the body depends on status 200 and a matching
// account and stock.
void OrderFormRequests::OnLimit(int status, const std::string& body)
{
    // Taken into a local first, because the callback or the request sent at the end can set
    // m_LimitAsked anew.
    const Asked asked = std::exchange(m_LimitAsked, {});
    if (m_Form == nullptr)
    {
        if (status == 200)
            CashFlowRequests::ProcessTransactionLimit2(body, m_LimitTable);
    }
    else
    {
        // Another account or stock in the form meanwhile: its own request tells.
        if (status == 200 && asked.account == m_Form->GetAccount() && asked.stock == m_Form->GetStockText())
        {
            CashFlowRequests::ProcessTransactionLimit2(body, m_LimitTable);
            m_Form->ReadLimit(m_LimitTable);
        }
        m_Form->UpdateEstimates();
        m_Form->UpdateAvailableVolume();
        m_OnChanged();
    }
    if (m_NextLimit)
    {
        // Emptied before the call, so that an ask put back by RequestTransactionLimit, if a
        // request is already running, is kept.
        const Asked next = *std::exchange(m_NextLimit, std::nullopt);
        RequestTransactionLimit(next.account, next.stock);
    }
}

// Unlike OnLimit, a failed or outdated reply leaves the form untouched and the callback uncalled;
// a waiting account is still sent.
void OrderFormRequests::OnPortfolio(int status, const std::string& body)
{
    const std::string asked = std::exchange(m_PortfolioAsked, {});
    if (status == 200 && m_Form == nullptr)
        PortfolioRequests::ProcessPortFolio(body, m_PortfolioTable);
    else if (status == 200 && asked == m_Form->GetAccount())
    {
        // The form cannot be null here, as the branch above has taken that case. The table is
        // filled before the form reads it, and the estimates follow from what was read.
        PortfolioRequests::ProcessPortFolio(body, m_PortfolioTable);
        m_Form->ReadPortfolio(m_PortfolioTable);
        m_Form->UpdateEstimates();
        m_Form->UpdateAvailableVolume();
        m_OnChanged();
    }
    if (m_NextPortfolio)
    {
        const std::string next = *std::exchange(m_NextPortfolio, std::nullopt);
        RequestPortfolio(next);
    }
}
