// The engine's account reports: forwarders to the account data's requests.
#include "engine/TIKOProClass.h"

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/CashFlowRequests.h"
#include "engine/accountdata/PnlRequests.h"
#include "engine/accountdata/PortfolioRequests.h"
#include "engine/accountdata/TaxReportRequests.h"
#include "engine/accountdata/TradeHistoryRequests.h"
#include "engine/accountdata/TradeListReply.h"
#include "engine/accountdata/WithdrawalRequests.h"
#include "engine/eipo/EIPORequests.h"
#include "engine/requests/Replies.h"
#include "transport/HttpTransport.h"

// Gives callers one engine object through which to ask for portfolio, cash, trade,
// profit-and-loss, withdrawal and tax data. Each method passes its arguments on with the engine
// members the request needs, often the servers and session, plus the table or reply store
// concerned. Results come back by different routes: a status code, a returned reply or table, or
// text read later through a getter. The members are dereferenced without a null check, so the
// engine must have them set before these methods are called.
int TIKOProClass::ViewPortfolio(const std::string& account)
{
    return PortfolioRequests::ViewPortfolio(*m_Servers, *m_Session, m_AccountData->GetPortfolioTable(),
                                            account);
}

int TIKOProClass::ViewPortfolioAI1(const std::string& account)
{
    // Hands over a set of tables built from the whole account data, where ViewPortfolio passes
    // just the portfolio table.
    return PortfolioRequests::ViewPortfolioAI1(*m_Servers, *m_Session, PortfolioTables::Of(*m_AccountData),
                                               account);
}

int TIKOProClass::ViewPortfolioBalance(const std::string& account)
{
    return PortfolioRequests::ViewPortfolioBalance(*m_Servers, *m_Session,
                                                   m_AccountData->GetTradingLimitTable(), account);
}

// Works on reply text the caller already holds, so it needs neither servers nor session. It passes
// the same portfolio table as ViewPortfolio, so a change to that table's layout concerns both
// paths.
int TIKOProClass::ProcessPortFolio(const std::string& reply)
{
    return PortfolioRequests::ProcessPortFolio(reply, m_AccountData->GetPortfolioTable());
}

int TIKOProClass::ViewCashFlow(const std::string& account)
{
    return CashFlowRequests::ViewCashFlow(*m_Servers, *m_Session, m_AccountData->GetCashFlowTable(), account);
}

int TIKOProClass::ViewTransactionLimit2(const std::string& account, const std::string& stock)
{
    return CashFlowRequests::ViewTransactionLimit2(*m_Servers, *m_Session,
                                                   m_AccountData->GetTransactionLimitTable(), account, stock);
}

// Counterpart of ViewTransactionLimit2 for a reply already in hand; both are given the same
// transaction limit table.
int TIKOProClass::ProcessTransactionLimit2(const std::string& reply)
{
    return CashFlowRequests::ProcessTransactionLimit2(reply, m_AccountData->GetTransactionLimitTable());
}

// Takes the engine's account list instead of a report table, unlike its neighbours.
int TIKOProClass::IsConsolidate(const std::string& account)
{
    return CashFlowRequests::IsConsolidate(*m_Servers, *m_Session, *m_Accounts, account);
}

bool TIKOProClass::ProcessTradeList(const std::string& account, const std::string& reply)
{
    return TradeListReply::ProcessTradeList(*m_AccountData, account, reply);
}

int TIKOProClass::ViewHistoryTrade(const std::string& account)
{
    return TradeHistoryRequests::ViewHistoryTrade(*m_Servers, *m_Session,
                                                  m_AccountData->GetTradeHistoryTable(), account);
}

// The reply goes straight back to the caller and nothing is kept here. The stop flag is passed on
// as a raw pointer, so it must stay alive until the call returns.
HttpReply TIKOProClass::GetEIPOOrderList(const std::string& account, const std::atomic<bool>* stop)
{
    return EIPORequests::GetOrderList(*m_Servers, *m_Session, account, stop);
}

HttpReply TIKOProClass::GetEIPOCustLimit(const std::string& account, const std::atomic<bool>* stop)
{
    return EIPORequests::GetCustLimit(*m_Servers, *m_Session, account, stop);
}

// The result is always 1, whatever the request did, so callers can't read success from it. The
// Replies::Pnl key tells the request which reply this is.
int TIKOProClass::RequestPnl(const std::string& account, const std::string& start, const std::string& end)
{
    PnlRequests::Request(*m_Servers, *m_Session, *m_Replies, Replies::Pnl, account, "", start, end);
    return 1;
}

int TIKOProClass::RequestPnlJournal(const std::string& account, const std::string& start,
                                    const std::string& end)
{
    PnlRequests::Request(*m_Servers, *m_Session, *m_Replies, Replies::PnlJournal, account, "", start, end);
    return 1;
}

// Stock comes before the dates here and in the Request call. All four are strings, so a swapped
// pair would still compile.
int TIKOProClass::RequestPnlPerStock(const std::string& account, const std::string& stock,
                                     const std::string& start, const std::string& end)
{
    PnlRequests::Request(*m_Servers, *m_Session, *m_Replies, Replies::PnlPerStock, account, stock, start,
                         end);
    return 1;
}

int TIKOProClass::RequestPnlJournalPerStock(const std::string& account, const std::string& stock,
                                            const std::string& start, const std::string& end)
{
    // Only the reply key differs from RequestPnlPerStock; keep the two distinct so that each
    // report stays under its own key.
    PnlRequests::Request(*m_Servers, *m_Session, *m_Replies, Replies::PnlJournalPerStock, account, stock,
                         start, end);
    return 1;
}

int TIKOProClass::LoadBankAccList(const std::string& account)
{
    return WithdrawalRequests::LoadBankAccList(*m_Servers, *m_Session, m_AccountData->GetBankAccountTable(),
                                               account);
}

int TIKOProClass::LoadWdInfo(const std::string& account)
{
    return WithdrawalRequests::LoadWdInfo(*m_Servers, *m_Session, m_AccountData->GetWithdrawableCashTable(),
                                          account);
}

int TIKOProClass::ProcessCashWithdraw(const std::string& account, const std::string& payDate,
                                      const std::string& amount, const std::string& bankAccount,
                                      const std::string& rdnAccount, const std::string& inWords)
{
    // The braces fill the withdrawal details by position: pay date, amount, bank account, RDN
    // account, then the amount in words. All are strings, so reordering either side would compile
    // and send values in the wrong fields.
    return WithdrawalRequests::ProcessCashWithdraw(*m_Servers, *m_Session, *m_AccountData, account,
                                                   {payDate, amount, bankAccount, rdnAccount, inWords},
                                                   GetLocalIp());
}

int TIKOProClass::ProcessWDCancel(const std::string& account, const std::string& requestId,
                                  const std::string& userId)
{
    return WithdrawalRequests::ProcessWDCancel(*m_Servers, *m_Session, *m_AccountData, account, requestId,
                                               userId, GetLocalIp());
}

// Returns a table pointer rather than a status code, so the caller gets the list directly.
TopicTablePtr TIKOProClass::LoadWdList(const std::string& account)
{
    return WithdrawalRequests::LoadWdList(*m_Servers, *m_Session, *m_AccountData, account);
}

// Sends no request; it reads what the account data holds at that moment, so call it after
// ProcessCashWithdraw, which is given that same object.
std::string TIKOProClass::GetWdSubmitReply() const
{
    return m_AccountData->GetWdSubmitReply();
}

std::string TIKOProClass::GetWdCancelReply() const
{
    return m_AccountData->GetWdCancelReply();
}

// Unlike the profit-and-loss requests, this returns the request's own result. It is also handed
// the reply store that GetTaxReportReply reads.
int TIKOProClass::RequestTaxReport(int customerNo, int reportType, int reportYear,
                                   const std::string& orderType)
{
    return TaxReportRequests::RequestTaxReport(*m_Servers, *m_Session, *m_Replies, customerNo, reportType,
                                               reportYear, orderType);
}

std::string TIKOProClass::GetTaxReportReply() const
{
    return m_Replies->Get(Replies::TaxReport);
}
