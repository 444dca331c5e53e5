#pragma once

class AccountData;
class DataTable;
class MarketData;
class ReferenceData;
class Repo;
class Research;

/// The columns and key column of every engine table, declared by each
/// concern's constructor; the reference data's notation table also gets its
/// seed row "00.0". Order, keys and types are an interface that readers and
/// writers address cells by, pinned by a golden test.
namespace TableSchemas
{
void Declare(ReferenceData& reference);
void Declare(MarketData& market);
void Declare(AccountData& account);
void Declare(Research& research);
void Declare(Repo& repo);
/// The price-history columns, for a table of a window's own.
void DeclarePriceHistory(DataTable& table);
/// The research-list columns (key ID), for a table of a window's own.
void DeclareResearch(DataTable& table);
/// Resets `table` to the columns of an account's order list (key ORDERNUMBER).
void DeclareOrderList(DataTable& table);
/// Resets `table` to the columns of the conditional-order table (key ID).
void DeclareConditionalOrderList(DataTable& table);
/// The columns of an account's GTC order table (key GTCancelId) and trailing
/// order table (key OrderId), one per account, made on first use.
void DeclareGtcOrderList(DataTable& table);
void DeclareTrailingOrderList(DataTable& table);
/// The transaction-limit and portfolio columns, for tables of a window's own
/// that the account replies' readers fill as they fill the engine's.
void DeclareTransactionLimit(DataTable& table);
void DeclarePortfolio(DataTable& table);
/// The trading-limit (the balances a portfolio reply ends with) and
/// cash-flow columns, for tables of a window's own.
void DeclareTradingLimit(DataTable& table);
void DeclareCashFlow(DataTable& table);
/// The receivable/payable days (DAY, DATE, VALUE), for a table of a window's own.
void DeclareReceivablePayable(DataTable& table);
/// The columns of the exercisable instruments (key rightId), for a table of a window's own.
void DeclareRightsAvailable(DataTable& table);
/// The columns of an account's rights request table (key id), one per account.
void DeclareRightsList(DataTable& table);
/// The columns of an account's trade table (one per account, made on first use).
void DeclareTradeList(DataTable& table);
/// The trade-history columns (key TRADE_NO), for a table of a window's own
/// that the history reply's reader fills as it fills the engine's.
void DeclareTradeHistory(DataTable& table);
/// The columns of an account's withdrawal requests (key ID; one table per account, made on first use).
void DeclareWithdrawList(DataTable& table);
/// The customer's registered bank accounts ("viewBankAccount"), as the
/// account data's own table: for a window that keeps a list of its own.
void DeclareBankAccountList(DataTable& table);
} // namespace TableSchemas
