// GTC and trailing orders against the simulated broker: what each request
// sends (path, query, content type, body byte for byte, cookie), what the
// lists make of each demo account's orders, new orders shown open and
// withdrawals withdrawn, the broker's refusals, failures that leave a list's
// table and never read as a reply, and the daily log's lines.
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/GtcOrders.h"
#include "engine/accountdata/TrailingOrders.h"
#include "engine/requests/Replies.h"
#include "engine/requests/order_threads.h"
#include "tests/engine/accountdata/AccountSimFixture.h"
#include "tests/engine/accountdata/ReferenceTime.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempWorkDir.h"
#include "transport/DailyRequestLog.h"
#include "transport/OwnedRequest.h"

namespace held_order_requests_sim_test
{
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
namespace Gtc = GtcOrderColumn;
namespace Trailing = TrailingOrderColumn;

// The account of the signed-in demo user: its lists are served and its orders accepted. The broker
// refuses the account below it for the same session.
constexpr const char* Regular = kRegularAccount;
constexpr const char* OtherUsers = "0022M0003";

// Adds to the account fixture a log folder of its own for each test, one good order of each kind
// to start from, and readers that copy text out of a table under its lock, so that assertions hold
// no pointer into rows a refresh may replace.
class HeldOrderRequestsSimTest : public AccountSimFixture
{
protected:
    /// An order kind ready to run: the log folder, the session and the engine's replies.
    template <class Kind>
    void Prepare(Kind& order)
    {
        // Call this before the request starts. The replies are borrowed by pointer, so the engine
        // that owns them must outlive the run. It points at the fixture's engine, and a test that
        // uses another engine sets m_Replies again afterwards.
        order.m_LogFolder = m_LogFolder;
        order.m_Cookies = m_Engine.GetSessionCookies();
        order.m_Transfer = m_Engine.GetTransferSettings();
        order.m_Replies = &m_Engine.GetReplies();
    }

    thread_wrapper::GtcOrder GtcBuy() const
    {
        // The fields are filled by position, and many neighbours are plain integers, so a swapped
        // pair would still compile. After the account and PIN come command 0 (buy), expiry 0,
        // session 1, price 10000, volume 10, autoBS 1 and a fraction of 2, then the two dates,
        // market, stock and an empty log note.
        return {Regular, "", 0, 0, 1, 10000, 10, 1, 2, 20261221, 20261224, "RG", "BBCA", ""};
    }

    thread_wrapper::TrailingOrder TrailingSell() const
    {
        // Command 1 is a sell, with price type 1 for execution, volume 10, drop price 0, trailing
        // step 125 and price type 4; automatic buy or sell is off with fraction 0. The drop price
        // has to stay 0, because the broker answers "11" to a sell that names one.
        return {Regular, "", 1, 1, 10, 0, 125, 4, false, 0, 20261221, 20261221, "RG", "TLKM"};
    }

    /// The ids of the table's rows whose cell of `column` reads `text`.
    static std::set<std::string> IdsWhere(DataTable& table, int column, const std::string& text)
    {
        std::set<std::string> ids;
        // Held over the whole loop, since the row count and each row pointer are good only while
        // no refresh can change the table.
        DataTable::ScopedLock lock(table);
        for (int position = 0; position < table.GetRowCount(); ++position)
        {
            const DataRow& row = *table.GetRow(position);
            // Cell 0 holds the order's id in both kinds of table, which lets one helper serve
            // both. A text that no row carries gives an empty set, so comparing whole sets also
            // catches rows that should not be there.
            if (row.GetCell(column).ToString() == text)
                ids.insert(row.GetCell(0).ToString());
        }
        return ids;
    }

    static std::string Cell(DataTable& table, const std::string& id, int column)
    {
        // The row pointer is used only while this lock lives; the caller receives a copy of the
        // text.
        DataTable::ScopedLock lock(table);
        const DataRow* row = table.FindRow(id);
        // A missing row reads differently from an empty cell, so a failed comparison shows which
        // of the two happened.
        return row == nullptr ? "(no row)" : row->GetCell(column).ToString();
    }

    // This text is shared by the orders of one kind, new ones and withdrawals alike, and holds the
    // reply of the one that ended last. Where runs overlap, read the request's own m_Response
    // instead.
    std::string GtcReply() { return m_Engine.GetReplies().Get(Replies::GtcOrder); }
    std::string TrailingReply() { return m_Engine.GetReplies().Get(Replies::TrailingOrder); }

    TempWorkDir m_WorkDir;
    // Built from m_WorkDir, so it must be declared after it: members are initialised in the order
    // of their declaration.
    const std::filesystem::path m_LogFolder = m_WorkDir.Path() / "LOG";
};

TEST_F(HeldOrderRequestsSimTest, TheListsShowEachDemoAccountsOrdersOfEveryStatus)
{
    int result = 0;
    // The reference stays good over later calls for the same account, because a refresh refills
    // this table rather than making another. The tests below rely on that when they list again and
    // read through the reference they already have.
    DataTable& gtc = m_Engine.ProcessGTCOrderList(Regular, &result)->Table;
    EXPECT_EQ(result, 1);
    const SimRequest gtcList = Last("gtcOrderList");
    EXPECT_EQ(gtcList.method, "POST");
    EXPECT_EQ(gtcList.path, "/tk2/orderStatus");
    EXPECT_EQ(gtcList.query, "request=gtcOrderList&brokerAccountId=0011D0001");
    EXPECT_EQ(gtcList.body, "") << "the parameters travel in the query";
    EXPECT_EQ(gtcList.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_THAT(gtcList.Header("Cookie"), HasSubstr("JSESSIONID="));
    EXPECT_EQ(IdsWhere(gtc, Gtc::SubscribeStatus, "Open"), (std::set<std::string>{"G1001"}));
    EXPECT_EQ(IdsWhere(gtc, Gtc::SubscribeStatus, "Match"), (std::set<std::string>{"G1002"}));
    EXPECT_EQ(IdsWhere(gtc, Gtc::SubscribeStatus, "Withdrawn"), (std::set<std::string>{"G1003"}));
    EXPECT_EQ(IdsWhere(gtc, Gtc::SubscribeStatus, "Unsubscribed"), (std::set<std::string>{"G1004"}));
    EXPECT_EQ(Cell(gtc, "G1001", Gtc::AutoPriceStep), "Auto Sell 2 Fraction(s) Above");
    EXPECT_EQ(Cell(gtc, "G1003", Gtc::CancelUser), "demo01");
    // The filled table no longer shows how the reply was split, so the same query is posted by
    // hand to look at the raw body. Its two newlines show that the four rows above were gathered
    // from more than one line.
    const HttpReply lines = HttpPost(m_Sim.Url("/tk2/orderStatus?" + gtcList.query), "",
                                     m_Engine.GetSessionCookies(), m_Engine.GetTransferSettings());
    EXPECT_EQ(std::count(lines.body.begin(), lines.body.end(), '\n'), 2) << "over two array lines";

    DataTable& trailing = m_Engine.ProcessTrailingOrderList(Regular, &result)->Table;
    EXPECT_EQ(result, 1);
    const SimRequest trailingList = Last("trailingOrderList");
    EXPECT_EQ(trailingList.path, "/tk2/orderStatus");
    EXPECT_EQ(trailingList.query, "request=trailingOrderList&brokerAccountId=0011D0001");
    EXPECT_EQ(trailingList.body, "");
    EXPECT_THAT(trailingList.Header("Cookie"), HasSubstr("JSESSIONID="));
    EXPECT_EQ(IdsWhere(trailing, Trailing::Status, "Open"), (std::set<std::string>{"T1001"}));
    EXPECT_EQ(IdsWhere(trailing, Trailing::Status, "Executed"), (std::set<std::string>{"T1002"}));
    EXPECT_EQ(IdsWhere(trailing, Trailing::Status, "Withdrawn"), (std::set<std::string>{"T1003"}));
    EXPECT_EQ(IdsWhere(trailing, Trailing::Status, "RMS Rejected"), (std::set<std::string>{"T1004"}));
    EXPECT_EQ(Cell(trailing, "T1004", Trailing::Notes), "Trading limit is not enough");

    // Another user's account is not listed; its table stays empty.
    EXPECT_EQ(m_Engine.ProcessGTCOrderList(OtherUsers, &result)->Table.GetRowCount(), 0);
    // A refused list counts as a failure. The row count alone could not tell it from an account
    // that has no orders.
    EXPECT_EQ(result, -1);
    // The account is encoded in the query.
    m_Engine.ProcessTrailingOrderList("00&11 /", &result);
    // Left as it is, the ampersand would end the parameter after "00" and the rest would be taken
    // for another one. The space must become %20, not a plus sign.
    EXPECT_EQ(Last("trailingOrderList").query, "request=trailingOrderList&brokerAccountId=00%2611%20%2F");
}

TEST_F(HeldOrderRequestsSimTest, ANewOrderIsListedOpenAndItsWithdrawalWithdrawn)
{
    OwnedRequest<thread_wrapper::newgtcorderthread> gtc;
    Prepare(*gtc);
    gtc->SetOrder(m_Engine.GetServerSettings(), m_Engine.GetUserId(), m_Engine.GetLocalIp(), GtcBuy());
    const std::string gtcBody =
        R"({"Id":"0011D0001","PIN":"","Command":0,"Source":5,"Expiry":0,"SessionId":1,"Price":10000,)"
        R"("Volume":10,"AutoBS":1,"AutoPriceFraction":2,"EffectiveDate":20261221,"DueDate":20261224,)"
        R"("Market":"RG","StockCode":"BBCA","AccountId":"0011D0001","InputUserId":"demo01","Reference":"",)"
        R"("ClientIP":"127.0.0.1"})";
    // SetOrder alone builds the body, so it can be compared before anything is sent. It has to be
    // checked here, because the run uses it up.
    EXPECT_EQ(gtc->m_PostFields, gtcBody);
    RunToDone(*gtc);
    EXPECT_EQ(gtc->m_Code, 200);
    // The reply is kept as it came, line ending included. It is stored twice: in the request
    // itself and in the engine's shared text.
    EXPECT_EQ(gtc->m_Response, "0\r\n");
    EXPECT_EQ(GtcReply(), "0\r\n");
    const SimRequest sent = Last("newGTCOrder");
    EXPECT_EQ(sent.path, "/tk2/oltOrder");
    EXPECT_EQ(sent.query, "request=newGTCOrder&brokerAccountId=0011D0001");
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    EXPECT_THAT(sent.Header("Cookie"), HasSubstr("JSESSIONID="));
    EXPECT_EQ(sent.body, gtcBody);

    DataTable& gtcTable = m_Engine.ProcessGTCOrderList(Regular)->Table;
    const std::set<std::string> open = IdsWhere(gtcTable, Gtc::SubscribeStatus, "Open");
    ASSERT_EQ(open.size(), 2u);
    // The broker picks the new id, so it is found as the open one that is not G1001. The set is
    // sorted and the new id could fall on either side: with G1001 last the first is taken,
    // otherwise the last. The size check above must stop the test first, as an empty set has no
    // element to read.
    const std::string placed = *open.rbegin() == "G1001" ? *open.begin() : *open.rbegin();
    EXPECT_EQ(Cell(gtcTable, placed, Gtc::StockCode), "BBCA");
    EXPECT_EQ(Cell(gtcTable, placed, Gtc::OVolume), "10");
    EXPECT_EQ(Cell(gtcTable, placed, Gtc::EffectiveDate), "2026-12-21");
    EXPECT_EQ(Cell(gtcTable, placed, Gtc::AutoPriceStep), "Auto Sell 2 Fraction(s) Above");

    OwnedRequest<thread_wrapper::cancelgtcorderthread> cancel;
    Prepare(*cancel);
    // The clock and the random number are fixed before SetOrder, which writes the reference made
    // from them into the body. Set later, they would leave a body that the test could not predict.
    cancel->m_Clock = FifthOfJanuary;
    cancel->m_Random = []
    {
        return 7;
    };
    cancel->SetOrder(m_Engine.GetServerSettings(), m_Engine.GetUserId(), m_Engine.GetLocalIp(), Regular, "",
                     placed);
    // The exchange's second of that moment (the reference's own test has its form).
    const std::string reference = thread_wrapper::cancelgtcorderthread::Reference(FifthOfJanuary(), 7);
    EXPECT_EQ(cancel->m_PostFields, R"({"Id":"0011D0001","PIN":"","Source":5,"GTCId":")" + placed +
                                        R"(","InputUserId":"demo01","Reference":")" + reference +
                                        R"(",)"
                                        R"("ClientIP":"127.0.0.1"})");
    RunToDone(*cancel);
    EXPECT_EQ(cancel->m_Response, "0\r\n");
    EXPECT_EQ(Last("cancelGTCOrder").query, "request=cancelGTCOrder&brokerAccountId=0011D0001");
    // Called only to refresh: gtcTable refers to the same table, and the withdrawal shows there
    // once the list has been fetched again.
    m_Engine.ProcessGTCOrderList(Regular);
    EXPECT_EQ(Cell(gtcTable, placed, Gtc::SubscribeStatus), "Withdrawn");
    EXPECT_EQ(Cell(gtcTable, placed, Gtc::CancelUser), "demo01");
    // Once withdrawn it can be withdrawn no more; others' and unknown ids are
    // not found. A run spends its body: each is set again.
    cancel->SetOrder(m_Engine.GetServerSettings(), m_Engine.GetUserId(), m_Engine.GetLocalIp(), Regular, "",
                     placed);
    RunToDone(*cancel);
    EXPECT_EQ(cancel->m_Response, "14\r\n");
    // The result 1 says that a reply arrived, not that the broker agreed. The refusal is seen only
    // in the reply text, here "14" for an order that is no longer open.
    EXPECT_EQ(m_Engine.CancelGTCOrder(Regular, "", "G1002"), 1);
    EXPECT_EQ(GtcReply(), "14\r\n") << "a matched order";
    m_Engine.CancelGTCOrder(Regular, "", "G9999");
    EXPECT_EQ(GtcReply(), "2\r\n");
    m_Engine.CancelGTCOrder(OtherUsers, "", "G3001");
    EXPECT_EQ(GtcReply(), "2\r\n");

    OwnedRequest<thread_wrapper::newtrailingorderthread> trailing;
    Prepare(*trailing);
    trailing->SetOrder(m_Engine.GetServerSettings(), m_Engine.GetUserId(), m_Engine.GetLocalIp(),
                       TrailingSell());
    const std::string trailingBody =
        R"({"Id":"0011D0001","PIN":"","Command":1,"Source":5,"ExecPriceType":1,"Volume":10,"DropPrice":0,)"
        R"("TrailingStep":125,"isEnabledAutoBuySell":0,"AutoPriceFraction":0,"EffectiveDate":20261221,)"
        R"("DueDate":20261221,"PriceType":4,"Market":"RG","StockCode":"TLKM","AccountId":"0011D0001",)"
        R"("InputUserId":"demo01","Reference":"","ClientIP":"127.0.0.1"})";
    // The flag for automatic buy or sell is a bool in the order but travels as the number 0, and
    // the drop price is sent even when it is 0.
    EXPECT_EQ(trailing->m_PostFields, trailingBody);
    RunToDone(*trailing);
    EXPECT_EQ(trailing->m_Response, "0\r\n");
    EXPECT_EQ(TrailingReply(), "0\r\n");
    EXPECT_EQ(Last("newTrailingOrder").query, "request=newTrailingOrder&brokerAccountId=0011D0001");
    EXPECT_EQ(Last("newTrailingOrder").Header("Content-Type"), "application/json");
    EXPECT_EQ(Last("newTrailingOrder").body, trailingBody);

    DataTable& trailingTable = m_Engine.ProcessTrailingOrderList(Regular)->Table;
    const std::set<std::string> openTrailing = IdsWhere(trailingTable, Trailing::Status, "Open");
    ASSERT_EQ(openTrailing.size(), 2u);
    // The same choice as for the GTC order: of the two open ids, the one that is not T1001 is the
    // new one.
    const std::string trailingId =
        *openTrailing.begin() == "T1001" ? *openTrailing.rbegin() : *openTrailing.begin();
    EXPECT_EQ(Cell(trailingTable, trailingId, Trailing::BS), "S");
    EXPECT_EQ(Cell(trailingTable, trailingId, Trailing::StockCode), "TLKM");

    OwnedRequest<thread_wrapper::canceltrailingorderthread> withdraw;
    Prepare(*withdraw);
    withdraw->SetOrder(m_Engine.GetServerSettings(), m_Engine.GetUserId(), m_Engine.GetLocalIp(), Regular, "",
                       trailingId);
    // Unlike a GTC withdrawal, this one sends an empty reference, so it needs neither a fixed
    // clock nor a fixed number, and its log line falls under today.
    EXPECT_EQ(withdraw->m_PostFields,
              R"({"Id":"0011D0001","PIN":"","Source":5,"OrderId":")" + trailingId +
                  R"(","InputUserId":"demo01","Reference":"","ClientIP":"127.0.0.1"})");
    RunToDone(*withdraw);
    EXPECT_EQ(withdraw->m_Response, "0\r\n");
    m_Engine.ProcessTrailingOrderList(Regular);
    EXPECT_EQ(Cell(trailingTable, trailingId, Trailing::Status), "Withdrawn");
    withdraw->SetOrder(m_Engine.GetServerSettings(), m_Engine.GetUserId(), m_Engine.GetLocalIp(), Regular, "",
                       trailingId);
    RunToDone(*withdraw);
    EXPECT_EQ(withdraw->m_Response, "14\r\n");

    // Every order went to the order path as JSON, with the session's cookie
    // (the last withdrawal of a GTC order for another user's account).
    struct Sent
    {
        const char* request;
        const char* query;
    };
    for (const Sent& expected :
         {Sent{"newGTCOrder", "request=newGTCOrder&brokerAccountId=0011D0001"},
          Sent{"cancelGTCOrder", "request=cancelGTCOrder&brokerAccountId=0022M0003"},
          Sent{"newTrailingOrder", "request=newTrailingOrder&brokerAccountId=0011D0001"},
          Sent{"cancelTrailingOrder", "request=cancelTrailingOrder&brokerAccountId=0011D0001"}})
    {
        SCOPED_TRACE(expected.request);
        const SimRequest request = Last(expected.request);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/tk2/oltOrder");
        EXPECT_EQ(request.query, expected.query);
        EXPECT_EQ(request.Header("Content-Type"), "application/json");
        EXPECT_THAT(request.Header("Cookie"), HasSubstr("JSESSIONID="));
    }

    // The lines, each stamped; the withdrawal at its reference's time goes to that day's file.
    const std::string today = ReadFileBytes(m_LogFolder / DailyRequestLog::FileName(std::time(nullptr)));
    // The pattern must match the whole file, so one line too many fails as surely as one missing:
    // a GTC order, a trailing order and two trailing withdrawals, the refused one included. The
    // withdrawals made through the engine's own calls leave no line in this folder. The stamp is
    // 19 characters long, as in "2024-01-05 09:30:15".
    EXPECT_THAT(today,
                MatchesRegex(
                    R"(\[[-0-9: ]{19}\] Srv 127\.0\.0\.1 Acc 0011D0001: GTCOrder 0 0 10000 10 BBCA RG )"
                    "\r\n"
                    R"(\[[-0-9: ]{19}\] Srv 127\.0\.0\.1 Acc 0011D0001: TrailingOrder 1 1 10 0 125 4 TLKM RG)"
                    "\r\n"
                    R"((\[[-0-9: ]{19}\] Srv 127\.0\.0\.1 Acc 0011D0001: TrailingOrder Withdraw TRL[0-9]+ )"
                    "\r\n){2}"));
    const std::string fifth = ReadFileBytes(m_LogFolder / DailyRequestLog::FileName(FifthOfJanuary()));
    // Two equal lines are expected. The second withdrawal was refused with "14" but is logged like
    // the first, since the line tells what was sent and not how it was answered, and the fixed
    // clock and number give both the same reference.
    EXPECT_EQ(fifth, "[2024-01-05 09:30:15] Srv 127.0.0.1 Acc 0011D0001: GTC Withdraw " + placed + " " +
                         thread_wrapper::cancelgtcorderthread::Reference(FifthOfJanuary(), 7) +
                         "\r\n[2024-01-05 09:30:15] Srv 127.0.0.1 Acc 0011D0001: GTC Withdraw " + placed +
                         " " + thread_wrapper::cancelgtcorderthread::Reference(FifthOfJanuary(), 7) + "\r\n");
    EXPECT_THAT(today + fifth, ::testing::Not(HasSubstr("246810"))) << "no PIN in the log";
}

TEST_F(HeldOrderRequestsSimTest, TheBrokerChecksANewOrderAsItChecksOrders)
{
    struct Case
    {
        const char* what;
        thread_wrapper::GtcOrder order;
        const char* reply;
    };
    const thread_wrapper::GtcOrder buy = GtcBuy();
    // Each case changes a fresh copy of the good buy, so the reply can be laid to that one change
    // and no case inherits another's.
    const auto with = [&](auto change)
    {
        thread_wrapper::GtcOrder order = buy;
        change(order);
        return order;
    };
    // Two cases mark the edge of the volume check: 50001 lots is refused as a volume with "25",
    // while 50000 passes that check and fails on the trading limit with "9". The due date 20261220
    // is one day before the effective date 20261221.
    const Case cases[] = {
        {"a good order", buy, "0\r\n"},
        {"an unknown stock", with([](auto& o) { o.stockCode = "ZZZZ"; }), "28\r\n"},
        {"the negotiated board", with([](auto& o) { o.market = "NG"; }), "28\r\n"},
        {"a price off the step", with([](auto& o) { o.price = 10010; }), "11\r\n"},
        {"no lots", with([](auto& o) { o.volume = 0; }), "25\r\n"},
        {"too many lots", with([](auto& o) { o.volume = 50001; }), "25\r\n"},
        {"due before effective", with([](auto& o) { o.dueDate = 20261220; }), "11\r\n"},
        {"beyond the trading limit", with([](auto& o) { o.volume = 50000; }), "9\r\n"},
        {"more than held",
         with(
             [](auto& o)
             {
                 // Selling 60 lots of a stock the account does hold, but in a smaller amount,
                 // gives "8". The next case sells a stock it does not hold at all and gets "10",
                 // so the two replies must not be merged.
                 o.command = 1;
                 o.volume = 60;
             }),
         "8\r\n"},
        {"nothing held",
         with(
             [](auto& o)
             {
                 o.command = 1;
                 o.stockCode = "BMRI";
                 o.price = 6575;
             }),
         "10\r\n"},
        {"another user's account", with([](auto& o) { o.account = OtherUsers; }), "2\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const thread_wrapper::GtcOrder& o = c.order;
        // The call returns 1 for refused orders too, because the broker did answer. Code that
        // takes 1 for an accepted order would be wrong; the verdict is in the reply text.
        EXPECT_EQ(m_Engine.NewGTCOrder(o.account, o.pin, o.command, o.expiry, o.sessionId, o.price, o.volume,
                                       o.autoBS, o.autoPriceFraction, o.effectiveDate, o.dueDate, o.market,
                                       o.stockCode, o.logNote),
                  1);
        EXPECT_EQ(GtcReply(), c.reply);
    }

    const thread_wrapper::TrailingOrder sell = TrailingSell();
    // This is the sell that is accepted elsewhere with drop price 0, changed only in naming 3130.
    m_Engine.NewTrailingOrder(sell.account, "", sell.command, sell.execPriceType, sell.volume, 3130,
                              sell.trailingStep, sell.priceType, false, 0, sell.effectiveDate, sell.dueDate,
                              sell.market, sell.stockCode);
    EXPECT_EQ(TrailingReply(), "11\r\n") << "a sell names no drop price";
    m_Engine.NewTrailingOrder(sell.account, "", 0, 2, 20, 3130, 250, 5, true, 3, sell.effectiveDate,
                              sell.dueDate, "TN", "TLKM");
    EXPECT_EQ(TrailingReply(), "0\r\n") << "a buy below its drop price";
    m_Engine.CancelTrailingOrder(Regular, "", "T1002");
    EXPECT_EQ(TrailingReply(), "14\r\n") << "an executed order";

    // Bodies of another shape: a price as text, another source.
    const TIKOProClass::ServerSettings servers = m_Engine.GetServerSettings();
    // Each of the three bodies goes to each of the four requests, twelve posts in all. The second
    // is a complete withdrawal of the open order G1001 except that its source is 4 where the
    // engine sends 5, so for cancelGTCOrder the source alone brings the "11".
    for (const char* body :
         {R"({"Id":"0011D0001","Price":"10000"})",
          R"({"Id":"0011D0001","PIN":"","Source":4,"GTCId":"G1001","InputUserId":"demo01",)"
          R"("Reference":"","ClientIP":"127.0.0.1"})",
          "not json"})
    {
        for (const char* request :
             {"newGTCOrder", "cancelGTCOrder", "newTrailingOrder", "cancelTrailingOrder"})
        {
            // Posted directly, past the order classes, because those write numbers as numbers and
            // always send source 5.
            const HttpReply reply = HttpPostJson(
                servers.SecureUrl(servers.m_OrderURL) + "?request=" + request + "&brokerAccountId=0011D0001",
                body, m_Engine.GetSessionCookies(), m_Engine.GetTransferSettings());
            EXPECT_EQ(reply.body, "11\r\n") << request << " " << body;
        }
    }
}

TEST_F(HeldOrderRequestsSimTest, AFailedListLeavesItsTableAndAFailedOrderNeverReadsAsAReply)
{
    int result = 0;
    DataTable& gtc = m_Engine.ProcessGTCOrderList(Regular, &result)->Table;
    ASSERT_EQ(result, 1);
    ASSERT_EQ(gtc.GetRowCount(), 4);
    // The body is a well-formed list that would give G1001 another status. Only the code 500 marks
    // it as a failure, so a reader that ignored the code would change the row checked below.
    m_Sim.NextReply("gtcOrderList", 500, R"([{"GTCancelId":"G1001","SubscribeStatus":2}])");
    m_Engine.ProcessGTCOrderList(Regular, &result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Cell(gtc, "G1001", Gtc::SubscribeStatus), "Open") << "an error page's body is not read";
    // Here the connection closes without a reply. The table must keep its four rows, so it may not
    // be cleared before a good list has arrived.
    m_Sim.CloseNext("gtcOrderList");
    m_Engine.ProcessGTCOrderList(Regular, &result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(gtc.GetRowCount(), 4);

    DataTable& trailing = m_Engine.ProcessTrailingOrderList(Regular, &result)->Table;
    m_Sim.CloseNext("trailingOrderList");
    m_Engine.ProcessTrailingOrderList(Regular, &result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(trailing.GetRowCount(), 4);
    // Already set before the fetch begins, so the fetch has to give up. A stopped fetch reports -1
    // like a failed one and leaves the rows alone.
    const std::atomic<bool> stop{true};
    EXPECT_EQ(HeldOrderList::Fetch(m_Engine.GetServers(), m_Engine.GetSession(), m_Engine.GetAccountData(),
                                   TrailingOrders::List, Regular, &stop)
                  .result,
              -1);
    EXPECT_EQ(trailing.GetRowCount(), 4);

    // An order's run carries the status: "0" on an error page is no success.
    OwnedRequest<thread_wrapper::newgtcorderthread> gtcOrder;
    Prepare(*gtcOrder);
    gtcOrder->SetOrder(m_Engine.GetServerSettings(), m_Engine.GetUserId(), m_Engine.GetLocalIp(), GtcBuy());
    m_Sim.NextReply("newGTCOrder", 502, "0\r\n");
    RunToDone(*gtcOrder);
    // The body is the very text of an accepted order, so m_Response cannot tell the two apart. A
    // caller has to look at m_Code before it believes the reply.
    EXPECT_EQ(gtcOrder->m_Code, 502);
    OwnedRequest<thread_wrapper::canceltrailingorderthread> cancel;
    Prepare(*cancel);
    cancel->SetOrder(m_Engine.GetServerSettings(), m_Engine.GetUserId(), m_Engine.GetLocalIp(), Regular, "",
                     "T1001");
    m_Sim.CloseNext("cancelTrailingOrder");
    RunToDone(*cancel);
    // With no HTTP reply there is no status, so the code is 0 and m_Response carries the
    // transfer's error text in place of a broker's number.
    EXPECT_EQ(cancel->m_Code, 0);
    EXPECT_FALSE(cancel->m_Response.empty());
    EXPECT_EQ(TrailingReply(), cancel->m_Response) << "the shared text holds the error text";

    // A withdrawal held at the broker while an order goes and comes back:
    // each reads its own reply; the shared text is the last to end.
    gtcOrder->SetOrder(m_Engine.GetServerSettings(), m_Engine.GetUserId(), m_Engine.GetLocalIp(), GtcBuy());
    OwnedRequest<thread_wrapper::cancelgtcorderthread> gtcCancel;
    Prepare(*gtcCancel);
    // G1002 is already matched, so this withdrawal is answered "14" while the order is answered
    // "0". The two differ on purpose: a reply stored in the wrong request would show.
    gtcCancel->SetOrder(m_Engine.GetServerSettings(), m_Engine.GetUserId(), m_Engine.GetLocalIp(), Regular,
                        "", "G1002");
    m_Sim.HoldNext("cancelGTCOrder");
    ASSERT_TRUE(gtcCancel->Start());
    // Wait until the broker really has the withdrawal. Without this the order could finish before
    // the withdrawal was under way, and the two would not overlap.
    while (m_Sim.Held("cancelGTCOrder") == 0)
        std::this_thread::yield();
    RunToDone(*gtcOrder);
    EXPECT_EQ(gtcOrder->m_Response, "0\r\n");
    EXPECT_EQ(GtcReply(), "0\r\n");
    m_Sim.Release("cancelGTCOrder");
    // The shared text may be read only after the withdrawal's thread has ended; releasing it at
    // the broker does not mean its reply has been stored yet.
    while (gtcCancel->GetState() == thread_wrapper::thread_request::Running)
        std::this_thread::yield();
    EXPECT_EQ(gtcCancel->m_Response, "14\r\n");
    // Checked a second time, now that the withdrawal has ended later and replaced the shared text:
    // the order's own reply must be untouched.
    EXPECT_EQ(gtcOrder->m_Response, "0\r\n");
    EXPECT_EQ(GtcReply(), "14\r\n");
    EXPECT_TRUE(gtcCancel->TryFinish());

    // A failed transfer logs its error text alone.
    const std::string log = ReadFileBytes(m_LogFolder / DailyRequestLog::FileName(std::time(nullptr)));
    EXPECT_THAT(log, HasSubstr(cancel->m_Response + "\r\n"));
}
TEST(HeldOrderKinds, AWithdrawalsReferenceIsTheExchangesSecondAndAnUnpaddedNumber)
{
    using thread_wrapper::cancelgtcorderthread;
    // 2024-01-05 09:30:15 in Jakarta, on a computer far from it.
    const std::time_t moment = std::chrono::system_clock::to_time_t(
        std::chrono::sys_days(std::chrono::January / 5 / 2024) + std::chrono::hours(2) +
        std::chrono::minutes(30) + std::chrono::seconds(15));
    // At this moment Los Angeles is still on the evening of 4 January and Kiritimati is at 16:30
    // on the 5th, so a reference made from local time would be wrong in each of the three zones.
    for (const char* zone : {"America/Los_Angeles", "Pacific/Kiritimati", "UTC"})
    {
        SCOPED_TRACE(zone);
        const ScopedEnv tz("TZ", zone);
        // The C library may keep the zone it read earlier, so a changed TZ needs this call to take
        // effect.
        tzset();
        EXPECT_EQ(cancelgtcorderthread::Reference(moment, 7), "202401050930157");
        EXPECT_EQ(cancelgtcorderthread::Reference(moment, 0), "202401050930150");
        // The number is appended without leading zeros, so the length varies: 14 digits of time
        // and then 1 to 5 more. Nothing may rely on a fixed width when it splits a reference.
        EXPECT_EQ(cancelgtcorderthread::Reference(moment, 32767), "2024010509301532767");
    }
    // The last zone's setting has gone out of scope by now. This makes the library read the zone
    // again, so that later tests in the process do not run in UTC.
    tzset();
    std::set<int> drawn;
    for (int i = 0; i < 2000; ++i)
    {
        const int number = cancelgtcorderthread::DrawReferenceNumber();
        ASSERT_GE(number, 0);
        ASSERT_LE(number, 32767);
        drawn.insert(number);
    }
    // About 1940 different numbers are to be expected from 2000 even draws out of 32768, so the
    // bar of 1000 is not missed by chance. A generator seeded anew with the same second would fall
    // far below it.
    EXPECT_GT(drawn.size(), 1000u) << "two withdrawals in one second carry numbers of their own";
}

// Under the address sanitizer this fails when an order handed to the
// engine's joiner outlives the replies it stores into.
TEST_F(HeldOrderRequestsSimTest, AnOrderWhoseWindowWentEndsBeforeItsEngineGoes)
{
    // A second engine on the heap, so that the test decides the moment it is destroyed. The
    // session and the simulated broker stay with the fixture, which outlives it.
    auto engine = std::make_unique<TIKOProClass>();
    const TIKOProClass::ServerSettings servers = m_Engine.GetServerSettings();
    engine->SetServerSettings(servers.m_Server, servers.m_Port, servers.m_SecurePort, servers.m_DataURL,
                              servers.m_OrderURL, servers.m_StatusURL, "", "");
    engine->SetTransferSettings(m_Engine.GetTransferSettings());
    {
        OwnedRequest<thread_wrapper::newgtcorderthread> order(engine->GetRequestJoiner());
        Prepare(*order);
        // Must follow Prepare, which has just pointed the order at the fixture's replies. Aimed
        // there, the order would write into memory that outlives it and the test would prove
        // nothing.
        order->m_Replies = &engine->GetReplies();
        order->SetOrder(servers, m_Engine.GetUserId(), m_Engine.GetLocalIp(), GtcBuy());
        // The reply comes after the engine has begun to go (a failure to
        // wait shows only then; waiting passes however late it comes).
        m_Sim.DelayNext("newGTCOrder", std::chrono::milliseconds(300));
        // The block ends straight after the start, with the reply still 300 ms away, so the owner
        // goes while the order is running and the order passes to the engine's joiner.
        ASSERT_TRUE(order->Start());
    }
    // Destroying the engine must wait for the order in its joiner. Only after that is the log
    // read, when the run has ended and its line has been written.
    engine.reset();
    EXPECT_THAT(ReadFileBytes(m_LogFolder / DailyRequestLog::FileName(std::time(nullptr))),
                HasSubstr(": GTCOrder 0 0 10000 10 BBCA RG \r\n"));
}
} // namespace held_order_requests_sim_test
