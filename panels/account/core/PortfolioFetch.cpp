/*
 * Builds the steps that a worker runs to fetch one account's portfolio and its consolidation flag.
 * The portfolio steps share one FetchedPortfolio: the request fills its tables, result and
 * failure, then the holdings step reads them, so they must run in that order.
 */
#include "panels/account/core/PortfolioFetch.h"

#include <atomic>
#include <utility>

#include "engine/TableSchemas.h"
#include "engine/accountdata/CashFlowRequests.h"

FetchedPortfolio::FetchedPortfolio()
{
    TableSchemas::DeclarePortfolio(portfolio);
    TableSchemas::DeclareTradingLimit(tradingLimit);
    TableSchemas::DeclareReceivablePayable(receivablePayable);
}

WorkStep PortfolioFetch::FullPortfolio(const Servers& servers, const Session& session, AccountData& data,
                                       std::shared_ptr<FetchedPortfolio> fetched, const std::string& account)
{
    // The concerns are captured by reference, while the account is copied and the fetched tables
    // are co-owned, so these two last as long as the step.
    return {"viewPortfolioAI1",
            [&servers, &session, &data, fetched = std::move(fetched), account](const std::atomic<bool>& stop)
            {
                const PortfolioTables shared = PortfolioTables::Of(data);
                fetched->result = PortfolioRequests::ViewPortfolioAI1(
                    servers, session, fetched->Tables(), account, &stop, &shared, &fetched->failure);
            }};
}

WorkStep PortfolioFetch::Holdings(std::shared_ptr<FetchedPortfolio> fetched, NotationLetters notes)
{
    return {"holdings",
            [fetched = std::move(fetched), notes = std::move(notes)](const std::atomic<bool>& stop)
            {
                // The result starts at -1, so a fetch that never ran also ends here and leaves the
                // holdings null.
                if (fetched->result <= 0 || stop.load())
                    return;
                auto holdings = std::make_shared<DataTable>();
                DeclareHoldingsTable(*holdings);
                FillHoldings(*holdings, ReadHoldings(fetched->portfolio), notes);
                // Handed over only once filled, so the holdings are either null or complete.
                fetched->holdings = std::move(holdings);
            }};
}

WorkStep PortfolioFetch::Consolidation(const Servers& servers, const Session& session, Accounts& accounts,
                                       const std::string& account)
{
    return {"isConsolidate", [&servers, &session, &accounts, account](const std::atomic<bool>& stop)
            {
                CashFlowRequests::IsConsolidate(servers, session, accounts, account, &stop);
            }};
}
