#pragma once

#include <memory>
#include <string>

#include "engine/accountdata/PortfolioRequests.h"
#include "panels/account/core/PortfolioFills.h"
#include "tables/DataTable.h"
#include "ui/core/StepSequence.h"

class AccountData;
class Accounts;
class Servers;
class Session;

/// What one portfolio fetch brought, in tables of its own with the engine's
/// columns, and the fetch's result (PortfolioRequests: 1 read, -1 failed or
/// refused). Written by the fetch's worker, read by its owner once the run
/// has ended.
struct FetchedPortfolio
{
    FetchedPortfolio();

    PortfolioTables Tables() { return {portfolio, tradingLimit, receivablePayable}; }

    DataTable portfolio;
    DataTable tradingLimit;
    DataTable receivablePayable;
    /// The "Portfolio" page's rows (DeclareHoldingsTable) made of `portfolio`
    /// by the Holdings step; null until it ran after a good fetch.
    std::shared_ptr<DataTable> holdings;
    int result = -1;
    /// Why the result is -1 (FetchFailure's words).
    std::string failure;
};

/// The account windows' steps (StepSequence) that fetch for one account; the
/// concerns outlive the steps.
namespace PortfolioFetch
{
/// "viewPortfolioAI1" into the tables of `fetched`; the engine's tables of
/// `data` get the same rows for the other windows.
WorkStep FullPortfolio(const Servers& servers, const Session& session, AccountData& data,
                       std::shared_ptr<FetchedPortfolio> fetched, const std::string& account);
/// After FullPortfolio, on the same worker: the holdings the panel shows,
/// read from the fetched portfolio and filled (with `notes`) into a table of
/// their own, so that the panel's thread only puts that table in place.
/// Nothing after a failed fetch.
WorkStep Holdings(std::shared_ptr<FetchedPortfolio> fetched, NotationLetters notes);
/// "isConsolidate": the flag the accounts concern then reports (GetIsConsolidated).
WorkStep Consolidation(const Servers& servers, const Session& session, Accounts& accounts,
                       const std::string& account);
} // namespace PortfolioFetch
