// The account reports against the simulated broker: what each request
// sends, what the demo accounts' books fill, and that nothing but a whole
// status-200 reply is read.
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/CashFlowRequests.h"
#include "engine/accountdata/PortfolioRequests.h"
#include "engine/accountdata/TradeHistoryRequests.h"
#include "engine/accounts/Accounts.h"
#include "engine/requests/account_threads.h"
#include "tests/engine/accountdata/AccountReplyFixtures.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/WaitFor.h"

namespace account_reports_sim_test
{
using namespace account_reply_fixtures;

// The account of demo01 whose books supply the figures expected in these tests.
constexpr const char* Regular = "0011D0001";

/// One account request as a window's worker runs it, with its stop flag.
struct Report
{
    // The request's name as the simulator knows it, used both to look up what it received and to
    // choose which request is to fail.
    const char* name;
    // Returns 1 when a reply was read and -1 on failure. The stop flag may be null for a request
    // that is not going to be stopped.
    std::function<int(TIKOProClass&, const std::string& account, const std::atomic<bool>* stop)> run;
};

// Two tests loop over this list, so a request added here is checked for its body, path and cookie
// and for each kind of failure. The entries call the request functions directly, because that is
// where the stop flag can be passed in.
std::vector<Report> Reports()
{
    return {
        {"viewPortfolio",
         [](TIKOProClass& e, const std::string& a, const std::atomic<bool>* stop)
         {
             return PortfolioRequests::ViewPortfolio(e.GetServers(), e.GetSession(),
                                                     e.GetAccountData().GetPortfolioTable(), a, stop);
         }},
        {"viewPortfolioAI1",
         [](TIKOProClass& e, const std::string& a, const std::atomic<bool>* stop)
         {
             // This request fills three tables from one reply: the portfolio, the trading limit
             // and the receivables and payables.
             return PortfolioRequests::ViewPortfolioAI1(e.GetServers(), e.GetSession(),
                                                        PortfolioTables::Of(e.GetAccountData()), a, stop);
         }},
        {"viewPortfolioBalance",
         [](TIKOProClass& e, const std::string& a, const std::atomic<bool>* stop)
         {
             return PortfolioRequests::ViewPortfolioBalance(
                 e.GetServers(), e.GetSession(), e.GetAccountData().GetTradingLimitTable(), a, stop);
         }},
        {"viewCashFlow",
         [](TIKOProClass& e, const std::string& a, const std::atomic<bool>* stop)
         {
             return CashFlowRequests::ViewCashFlow(e.GetServers(), e.GetSession(),
                                                   e.GetAccountData().GetCashFlowTable(), a, stop);
         }},
        {"viewTransactionLimit2",
         [](TIKOProClass& e, const std::string& a, const std::atomic<bool>* stop)
         {
             // The stock code is fixed, as the shared signature has room only for the account.
             return CashFlowRequests::ViewTransactionLimit2(e.GetServers(), e.GetSession(),
                                                            e.GetAccountData().GetTransactionLimitTable(), a,
                                                            "BBCA", stop);
         }},
        {"isConsolidate",
         [](TIKOProClass& e, const std::string& a, const std::atomic<bool>* stop)
         {
             // No table is filled here; the answer ends up as a flag in the accounts object.
             return CashFlowRequests::IsConsolidate(e.GetServers(), e.GetSession(), e.GetAccounts(), a, stop);
         }},
        {"viewHistoryTrade",
         [](TIKOProClass& e, const std::string& a, const std::atomic<bool>* stop)
         {
             return TradeHistoryRequests::ViewHistoryTrade(
                 e.GetServers(), e.GetSession(), e.GetAccountData().GetTradeHistoryTable(), a, stop);
         }},
    };
}

/// An engine logged in as demo01.
class AccountReportsSimTest : public LoginSimFixture
{
protected:
    // The login happens in the constructor, so each test starts with a valid session. It uses
    // EXPECT because a fatal assertion can't be used in a constructor.
    AccountReportsSimTest()
    {
        login3thread worker;
        EXPECT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
    }

    // Finds the row by its key text, or by position when the key is null, and the column by its
    // schema name. PositionOf gives -1 for an unknown key, so a misspelt one shows up as a failed
    // comparison.
    double Cell(DataTable& table, const char* key, const char* column, int position = 0)
    {
        const int at = key ? PositionOf(table, key) : position;
        return DoubleAt(table, at, table.GetSchema().GetIndex(column));
    }

    AccountData& Data() { return m_Engine.GetAccountData(); }
};

// Runs every request with an account id that itself looks like a further form field, then checks
// what the simulator received. If the id were sent without encoding, the body would carry a second
// brokerAccountId naming another account.
TEST_F(AccountReportsSimTest, EachRequestSendsItsBodyWithTheSessionToTheStatusPath)
{
    const std::string oddAccount = "0011D0001&brokerAccountId=0022M0003";
    // The results are ignored here, since only the requests that were sent matter.
    for (const Report& report : Reports())
        report.run(m_Engine, oddAccount, nullptr);
    const std::string cookie = LastSessionCookie("viewPortfolio");
    ASSERT_NE(cookie, "(none)");
    for (const Report& report : Reports())
    {
        SCOPED_TRACE(report.name);
        const auto sent = m_Sim.Received(report.name);
        // Must hold before sent[0] is read, and also shows that no request was repeated.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, "POST");
        EXPECT_EQ(sent[0].path, "/tk2/orderStatus");
        std::map<std::string, std::string> fields;
        SimParseParams(sent[0].body, fields);
        // The parsed field must give back the whole odd id. Only isConsolidate sends the account
        // as "id". The name is a char pointer, so it is compared through std::string to compare
        // the text and not the address.
        EXPECT_EQ(fields[report.name == std::string("isConsolidate") ? "id" : "brokerAccountId"], oddAccount);
        EXPECT_EQ(sent[0].Header("Cookie"), cookie);
    }
    // The & and = inside the id arrive as %26 and %3D, so the body still has just three fields.
    EXPECT_EQ(m_Sim.Received("viewTransactionLimit2")[0].body,
              "request=viewTransactionLimit2&brokerAccountId=0011D0001%26brokerAccountId%3D0022M0003&"
              "stockCode=BBCA");
    EXPECT_EQ(Data().GetPortfolioTable().GetRowCount(), 0) << "another user's account shows nothing";
}

// Runs the requests one after another on one engine and compares figures that occur in more than
// one reply. The values kept from the first request serve as the expected values for the later
// ones, so the order of the steps matters.
TEST_F(AccountReportsSimTest, TheDemoAccountsBooksFillEveryTable)
{
    ASSERT_EQ(m_Engine.ViewPortfolioAI1(Regular), 1);
    DataTable& portfolio = Data().GetPortfolioTable();
    ASSERT_EQ(portfolio.GetRowCount(), 3);
    EXPECT_EQ(Cell(portfolio, "BBCA", "TVOLUME"), 5000);
    EXPECT_EQ(Cell(portfolio, "BBCA", "AVG_PRICE"), 9150);
    EXPECT_EQ(Cell(portfolio, "BBCA", "HAIRCUTP"), 25);
    EXPECT_EQ(Data().GetReceivablePayableTable().GetRowCount(), 4);
    DataTable& limit = Data().GetTradingLimitTable();
    ASSERT_EQ(limit.GetRowCount(), 1);
    // Kept for the checks below, where the balance request and the transaction limit must give the
    // same amounts.
    const double stockValue = Cell(limit, "BUDI SANTOSO", "STOCKVALUE");
    const double cash = Cell(limit, "BUDI SANTOSO", "CASHBALANCE");
    EXPECT_EQ(Cell(limit, "BUDI SANTOSO", "TRADINGLIMIT"), 250000000);
    EXPECT_GT(stockValue, 0);

    // The balance alone agrees with the full fetch.
    ASSERT_EQ(m_Engine.ViewPortfolioBalance(Regular), 1);
    ASSERT_EQ(limit.GetRowCount(), 1);
    EXPECT_EQ(Cell(limit, "BUDI SANTOSO", "STOCKVALUE"), stockValue);
    EXPECT_EQ(Cell(limit, "BUDI SANTOSO", "CASHBALANCE"), cash);
    // A window reading into its own table passes the engine's, which gets the same row.
    DataTable own;
    // A new DataTable has no columns, so the schema has to be declared before a reply can be read
    // into it.
    TableSchemas::DeclareTradingLimit(own);
    ASSERT_EQ(PortfolioRequests::ViewPortfolioBalance(m_Engine.GetServers(), m_Engine.GetSession(), own,
                                                      Regular, nullptr, &limit),
              1);
    EXPECT_EQ(Cell(own, "BUDI SANTOSO", "STOCKVALUE"), stockValue);
    EXPECT_EQ(Cell(limit, "BUDI SANTOSO", "STOCKVALUE"), stockValue);

    // The portfolio table goes from three rows to seven, since this request also lists holdings
    // that the full fetch leaves out.
    ASSERT_EQ(m_Engine.ViewPortfolio(Regular), 1);
    EXPECT_EQ(portfolio.GetRowCount(), 7) << "its three stocks and four rights, warrants and PUPS";
    EXPECT_EQ(Cell(portfolio, "BBCA", "HAIRCUT"), Cell(portfolio, "BBCA", "VALUE") * 0.25)
        << "an LQ45 stock's haircut amount, as the full reply has it";

    ASSERT_EQ(m_Engine.ViewTransactionLimit2(Regular, "BBCA"), 1);
    DataTable& transaction = Data().GetTransactionLimitTable();
    ASSERT_EQ(transaction.GetRowCount(), 1);
    // The single row is read by position, as this table is keyed by a number and not by the stock
    // code.
    EXPECT_EQ(Cell(transaction, nullptr, "FEEBUY"), 0.0015);
    EXPECT_EQ(Cell(transaction, nullptr, "CASHT0"), cash);
    EXPECT_EQ(m_Engine.ViewTransactionLimit2(Regular, "ZZZZ"), -1) << "no such stock";

    ASSERT_EQ(m_Engine.ViewCashFlow(Regular), 1);
    DataTable& cashFlow = Data().GetCashFlowTable();
    ASSERT_GT(cashFlow.GetRowCount(), 30) << "the movements and each trade's settlement";

    ASSERT_EQ(m_Engine.ViewHistoryTrade(Regular), 1);
    DataTable& history = Data().GetTradeHistoryTable();
    EXPECT_EQ(history.GetRowCount(), 31) << "every earlier trade of the books";
    bool found = false;
    // Held for the whole loop, because the row pointers taken from the table are read inside it.
    DataTable::ScopedLock lock(history);
    for (int i = 0; i < history.GetRowCount(); ++i)
    {
        const DataRow* row = history.GetRow(i);
        float price = 0;
        int lots = 0;
        // Columns are read by position here: 1 is the time, 4 the price and 6 the number of lots.
        row->GetFloat(4, price);
        row->GetInt(6, lots);
        wxDateTime when;
        row->GetDateTime(1, when);
        EXPECT_TRUE(when.IsValid());
        // The table counts lots of 100 shares, so 15 lots are the 1,500 shares of that trade. The
        // exact comparison works because a float holds 1234 without rounding.
        found = found || (price == 1234.0f && lots == 15);
    }
    EXPECT_TRUE(found) << "the trade of 1,500 shares at 1,234";
}

// The return value only says that the answer was read; the answer itself is in GetIsConsolidated.
// Switching on and off again shows that a later reply can clear the flag as well as set it.
TEST_F(AccountReportsSimTest, TheConsolidationSwitchFlipsTheFlag)
{
    EXPECT_EQ(m_Engine.IsConsolidate(Regular), 1);
    EXPECT_EQ(m_Engine.GetAccounts().GetIsConsolidated(), 0);
    m_Sim.SetConsolidation(true);
    EXPECT_EQ(m_Engine.IsConsolidate(Regular), 1);
    EXPECT_EQ(m_Engine.GetAccounts().GetIsConsolidated(), 1);
    m_Sim.SetConsolidation(false);
    EXPECT_EQ(m_Engine.IsConsolidate(Regular), 1);
    EXPECT_EQ(m_Engine.GetAccounts().GetIsConsolidated(), 0);
}

// Whatever comes back from a failure is never read as the account's data.
TEST_F(AccountReportsSimTest, AFailedOrStoppedTransferOrAnotherStatusGivesMinusOne)
{
    enum class Failure
    {
        ServerError,
        Closed,
        Stopped,
        NoSession,
    };
    // Each of the four failures is tried with each request, which gives 28 passes.
    for (const Failure failure :
         {Failure::ServerError, Failure::Closed, Failure::Stopped, Failure::NoSession})
    {
        for (const Report& report : Reports())
        {
            SCOPED_TRACE(report.name);
            SCOPED_TRACE(static_cast<int>(failure));
            // Puts rows into the trade history and sets the flag to 1, so that a failed request
            // which leaves old data standing can be told from one that clears it.
            m_Engine.ViewHistoryTrade(Regular);
            m_Engine.GetAccounts().SetIsConsolidated(1);
            // Declared inside the loop, because a stopped pass leaves its flag true and the next
            // pass needs a fresh one.
            std::atomic<bool> stop{false};
            std::thread stopper;
            switch (failure)
            {
            case Failure::ServerError:
                // A body that would fill the tables, and hold "1".
                m_Sim.NextReply(report.name, 500, Reply("portfolio-bbca.txt"));
                break;
            case Failure::Closed:
                m_Sim.CloseNext(report.name);
                break;
            case Failure::Stopped:
                // The simulator holds the reply back, so the request is still waiting when the
                // stop flag is set.
                m_Sim.HoldNext(report.name);
                stopper = std::thread(
                    [&]
                    {
                        // Waiting until the request is held makes sure that the stop arrives
                        // during the transfer and not before it begins.
                        WaitFor([&] { return m_Sim.Held(report.name) == 1; });
                        stop = true;
                    });
                break;
            case Failure::NoSession:
                // The engine still has its cookie, but the simulator no longer knows the session.
                m_Sim.EndSessions();
                break;
            }
            EXPECT_EQ(report.run(m_Engine, Regular, &stop), -1);
            // The thread uses local variables of this pass by reference, so it has to end before
            // they do. Destroying a std::thread that is still joinable would also terminate the
            // program.
            if (stopper.joinable())
                stopper.join();
            // A failed isConsolidate puts the flag back to 0, while a failure of any other request
            // leaves the 1 set above.
            EXPECT_EQ(m_Engine.GetAccounts().GetIsConsolidated(),
                      report.name == std::string("isConsolidate") ? 0 : 1);
            // No request in this test succeeds in filling the portfolio, so a row here could only
            // come from a reply that should have been refused.
            EXPECT_EQ(Data().GetPortfolioTable().GetRowCount(), 0);
            // The rows loaded at the start of the pass must be gone after this request fails, so
            // old trades are not shown as current.
            if (report.name == std::string("viewHistoryTrade"))
            {
                EXPECT_EQ(Data().GetTradeHistoryTable().GetRowCount(), 0);
            }
            // Ending the sessions affects every later request, so the next pass needs a new login.
            if (failure == Failure::NoSession)
            {
                login3thread worker;
                ASSERT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
            }
        }
    }
    m_Sim.Reset();
}

// One reply is read into two sets of tables, the caller's own and the engine's, so a window
// doesn't need a second request to keep the shared data up to date.
TEST_F(AccountReportsSimTest, AWindowsOwnTablesAndTheEnginesGetTheSameRowsOfOneReply)
{
    DataTable portfolio, limit, days, cashFlow;
    TableSchemas::DeclarePortfolio(portfolio);
    TableSchemas::DeclareTradingLimit(limit);
    TableSchemas::DeclareReceivablePayable(days);
    TableSchemas::DeclareCashFlow(cashFlow);
    // The rows arrive in the three local tables through this bundle, so those tables must live as
    // long as it is used.
    const PortfolioTables own{portfolio, limit, days};
    const PortfolioTables shared = PortfolioTables::Of(Data());
    ASSERT_EQ(PortfolioRequests::ViewPortfolioAI1(m_Engine.GetServers(), m_Engine.GetSession(), own, Regular,
                                                  nullptr, &shared),
              1);
    ASSERT_EQ(CashFlowRequests::ViewCashFlow(m_Engine.GetServers(), m_Engine.GetSession(), cashFlow, Regular,
                                             nullptr, &Data().GetCashFlowTable()),
              1);
    // One request of each kind was received although two tables were filled from each reply.
    EXPECT_EQ(m_Sim.Received("viewPortfolioAI1").size(), 1u);
    EXPECT_EQ(m_Sim.Received("viewCashFlow").size(), 1u);
    for (const auto& [mine, engine] :
         {std::pair<DataTable*, DataTable*>{&portfolio, &Data().GetPortfolioTable()},
          {&limit, &Data().GetTradingLimitTable()},
          {&days, &Data().GetReceivablePayableTable()},
          {&cashFlow, &Data().GetCashFlowTable()}})
    {
        // Without this check two empty tables would also count as equal.
        ASSERT_GT(mine->GetRowCount(), 0);
        EXPECT_EQ(mine->GetRowCount(), engine->GetRowCount());
    }
    EXPECT_EQ(Cell(portfolio, "BBCA", "VALUE"), Cell(Data().GetPortfolioTable(), "BBCA", "VALUE"));

    // A refused reply empties both and is -1 for the window.
    m_Sim.NextReply("viewPortfolioAI1", 500, "");
    // Both sets still hold the rows of the earlier reply at this point, so the checks below show
    // that a failure really empties them.
    EXPECT_EQ(PortfolioRequests::ViewPortfolioAI1(m_Engine.GetServers(), m_Engine.GetSession(), own, Regular,
                                                  nullptr, &shared),
              -1);
    EXPECT_EQ(portfolio.GetRowCount(), 0);
    EXPECT_EQ(Data().GetPortfolioTable().GetRowCount(), 0);
}

// Follows the split way of working: the prepare call only sets up the worker, the worker does the
// transfer, and the engine reads the response text afterwards.
TEST_F(AccountReportsSimTest, APreparedPortfolioWorkerReadsIntoTheTable)
{
    thread_wrapper::portfoliothread worker;
    PortfolioRequests::PreparePortfolio(worker, m_Engine.GetServers(), m_Engine.GetSession(), Regular);
    RunToDone(worker);
    // Checked before the text is handed on, because ProcessPortFolio is given only the text and
    // can't see the status.
    ASSERT_EQ(worker.m_Code, 200);
    EXPECT_EQ(m_Sim.Received("viewPortfolio").back().Header("Cookie"), LastSessionCookie("viewPortfolio"));
    EXPECT_EQ(m_Engine.ProcessPortFolio(worker.m_Response), 1);
    // The same seven rows that ViewPortfolio gives when it runs in one call.
    EXPECT_EQ(Data().GetPortfolioTable().GetRowCount(), 7);
}

// The stock code contains a further stockCode field. Sent encoded, it remains one value that
// matches no stock, so TLKM is never looked up.
TEST_F(AccountReportsSimTest, APreparedTransactionLimitWorkerSendsEncodedValues)
{
    thread_wrapper::postrequest_thread worker;
    CashFlowRequests::PrepareTransactionLimit2(worker, m_Engine.GetServers(), m_Engine.GetSession(), Regular,
                                               "BBCA&stockCode=TLKM");
    RunToDone(worker);
    // An unknown stock is also answered with status 200, so the status alone doesn't show that
    // there is a limit to read.
    EXPECT_EQ(worker.m_Code, 200);
    EXPECT_EQ(worker.m_Response, "Stock not found") << "the text is one value";
    const auto sent = m_Sim.Received("viewTransactionLimit2");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/tk2/orderStatus");
    EXPECT_EQ(sent[0].body,
              "request=viewTransactionLimit2&brokerAccountId=0011D0001&stockCode=BBCA%26stockCode%3DTLKM");
    EXPECT_NE(sent[0].Header("Cookie"), "");

    // The same worker is prepared a second time, so the new values and the new response must
    // replace those of the first run.
    CashFlowRequests::PrepareTransactionLimit2(worker, m_Engine.GetServers(), m_Engine.GetSession(), Regular,
                                               "BBCA");
    RunToDone(worker);
    ASSERT_EQ(worker.m_Code, 200);
    EXPECT_EQ(m_Engine.ProcessTransactionLimit2(worker.m_Response), 1);
    EXPECT_EQ(Data().GetTransactionLimitTable().GetRowCount(), 1);
}
} // namespace account_reports_sim_test
