// The bond panel's seven requests as the simulated broker receives and
// answers them, read into the panel's tables: what each sends, the service's
// checks on orders, and the failures that never read as a reply.
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "products/bonds/core/BondTables.h"
#include "products/bonds/core/bond_threads.h"
#include "tables/DataTable.h"
#include "tests/engine/accountdata/AccountSimFixture.h"
#include "tests/products/bonds/core/BondOrderText.h"
#include "tests/products/bonds/core/BondSimReceived.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/RequestPolling.h"
#include "tests/support/WaitFor.h"

namespace bond_requests_sim_test
{
using ::testing::HasSubstr;
using Outcome = ProductReply::Outcome;
using namespace thread_wrapper;

constexpr const char* kRegular = kRegularAccount;
constexpr const char* kSyariah = "0011S0002";
constexpr const char* kListProduct = "/tk2/ipo-obligasi-corp/listProduct";
constexpr const char* kListOrder = "/tk2/ipo-obligasi-corp/listOrder";
constexpr const char* kSubmit = "/tk2/ipo-obligasi-corp/submitOrder";
constexpr const char* kCancel = "/tk2/ipo-obligasi-corp/cancelOrder";
constexpr const char* kCustInfo = "/tk2/dp/getCustInfo";

/// demo01 logged in with its accounts, and the panel's tables.
class BondSimTest : public AccountSimFixture
{
protected:
    BondSimTest()
    {
        BondTables::DeclareProductTable(m_Products);
        BondTables::DeclareOrderTable(m_Orders);
    }

    const Servers& GetServers() { return m_Engine.GetServers(); }
    const Session& GetSession() { return m_Engine.GetSession(); }

    ProductReply LoadProducts(const std::string& account)
    {
        PrepareProductList(m_ProductList, GetServers(), GetSession(), account);
        RunToDone(m_ProductList);
        return BondTables::ReadProductList(m_ProductList.m_Code, m_ProductList.m_Response, m_Products);
    }
    ProductReply LoadOrders(const std::string& account)
    {
        PrepareOrderList(m_OrderList, GetServers(), GetSession(), account);
        RunToDone(m_OrderList);
        return BondTables::ReadOrderList(m_OrderList.m_Code, m_OrderList.m_Response, m_Products, m_Orders,
                                         CommaLocale());
    }
    ProductReply Submit(const std::string& body, std::string& orderId)
    {
        KOPrimarySubmitOrderRequest submit;
        PrepareSubmitOrder(submit, GetServers(), GetSession(), body);
        RunToDone(submit);
        return BondTables::ReadSubmitOrder(submit.m_Code, submit.m_Response, orderId);
    }
    ProductReply Cancel(const std::string& orderId, const std::string& account = kRegular)
    {
        KOPrimaryCancelOrderRequest cancel;
        PrepareCancelOrder(cancel, GetServers(), GetSession(),
                           R"({"order_id":")" + orderId + R"(","user_id":"demo01","trading_id":")" + account +
                               R"(","platform_source":"TikoProDesktop","user_ip_address":"127.0.0.1"})");
        RunToDone(cancel);
        return BondTables::ReadCancelOrder(cancel.m_Code, cancel.m_Response);
    }
    std::string OrderText(const std::string& id, const std::string& key)
    {
        return BondOrderText(m_Orders, id, key);
    }

    /// A submit body as the book-building dialog writes it: three bids, doubles.
    static std::string SubmitBody(const std::string& account, int product, const std::string& bid)
    {
        return R"({"user_id":"demo01","trading_id":")" + account + R"(","product_id":)" +
               std::to_string(product) + R"(,"bid":[)" + bid +
               R"(,{"range_start":0.0,"range_end":0.0,"volume":0.0},{"range_start":0.0,"range_end":0.0,"volume":0.0}],)"
               R"("platform_source":"TikoProDesktop","user_ip_address":"127.0.0.1"})";
    }

    /// The requests received by name, or at a plain path (a key starting with "/").
    std::vector<SimRequest> Received(const std::string& key) const { return BondSimReceived(m_Sim, key); }

    KOPrimaryListRequest m_ProductList;
    KOPrimaryOrderListRequest m_OrderList;
    DataTable m_Products;
    DataTable m_Orders;
};

TEST_F(BondSimTest, EachRequestReachesItsPathAndFillsWhatThePanelShows)
{
    ASSERT_EQ(LoadProducts(kRegular).outcome, Outcome::Parsed);
    EXPECT_EQ(m_Products.GetRowCount(), 4);
    ASSERT_EQ(LoadOrders(kRegular).outcome, Outcome::Parsed);
    EXPECT_EQ(m_Orders.GetRowCount(), 3);
    EXPECT_EQ(OrderText("OBL-1001", "name"),
              "Obligasi Berkelanjutan IV Adhi Karya Tahap I Tahun 2026 Seri A");
    EXPECT_EQ(OrderText("OBL-1001", "range_2"), "6.75% - 7.25%");
    EXPECT_EQ(OrderText("OBL-1002", "status"), "Allotted");
    EXPECT_EQ(OrderText("OBL-1003", "status"), "Cancelled");

    WDInfoRequest wdInfo;
    PrepareWdInfo(wdInfo, GetServers(), GetSession(), kRegular);
    RunToDone(wdInfo);
    std::int64_t balance = -1;
    EXPECT_EQ(BondTables::ReadWdInfo(wdInfo.m_Code, wdInfo.m_Response, balance).outcome, Outcome::Parsed);
    EXPECT_GT(balance, 0);

    GetCustInfoRequest custInfo;
    PrepareCustInfo(custInfo, GetServers(), GetSession(), kRegular);
    RunToDone(custInfo);
    BondTables::CustomerInfo customer;
    EXPECT_EQ(BondTables::ReadCustInfo(custInfo.m_Code, custInfo.m_Response, customer).outcome,
              Outcome::Parsed);
    EXPECT_EQ(customer.name, "BUDI SANTOSO");
    EXPECT_EQ(customer.sre, "YP001ABC00123");
    EXPECT_EQ(customer.sid, "IDD0101BUD12345");

    DataTable banks;
    TableSchemas::DeclareBankAccountList(banks);
    BankAccountRequest bankAccounts;
    PrepareBankAccounts(bankAccounts, GetServers(), GetSession(), banks, kRegular);
    RunToDone(bankAccounts);
    EXPECT_EQ(bankAccounts.m_Code, 200);
    EXPECT_EQ(banks.GetRowCount(), 3);
    EXPECT_EQ(BondTables::FundAccountText(banks), "BANK CENTRAL ASIA 001900110001");
    EXPECT_EQ(m_Engine.GetAccountData().GetBankAccountTable().GetRowCount(), 0)
        << "the engine's table stays the withdrawal dialog's";

    std::string orderId;
    EXPECT_EQ(
        Submit(SubmitBody(kRegular, 101, R"({"range_start":6.25,"range_end":6.75,"volume":700000000.0})"),
               orderId)
            .message,
        "OrderID Anda OBL-5001");
    EXPECT_EQ(Cancel("OBL-1001").message, "Order telah dibatalkan");

    const std::string session = GetSession().GetSessionId();
    const struct
    {
        const char* name;
        const char* method;
        const char* query;
        const char* contentType;
        std::string body;
    } expected[] = {
        {kListProduct, "GET", "", "", ""},
        {kListOrder, "POST", "", "application/json", R"({"user_id":"demo01","trading_id":"0011D0001"})"},
        {"wdInfo3", "POST", "request=wdInfo3&brokerAccountId=0011D0001", "application/json",
         R"({"customerNo":"0011D0001"})"},
        {kCustInfo, "POST", "", "application/json", R"({"customerNo":"0011D0001"})"},
        {"viewBankAccount", "POST", "", "application/x-www-form-urlencoded",
         "request=viewBankAccount&brokerAccountId=0011D0001"},
        {kSubmit, "POST", "", "application/json",
         SubmitBody(kRegular, 101, R"({"range_start":6.25,"range_end":6.75,"volume":700000000.0})")},
        {kCancel, "POST", "", "application/json",
         R"({"order_id":"OBL-1001","user_id":"demo01","trading_id":"0011D0001","platform_source":"TikoProDesktop","user_ip_address":"127.0.0.1"})"},
    };
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.name);
        const auto received = Received(e.name);
        ASSERT_EQ(received.size(), 1u);
        const SimRequest& request = received.front();
        EXPECT_EQ(request.method, e.method);
        EXPECT_EQ(request.query, e.query);
        EXPECT_EQ(request.body, e.body);
        EXPECT_EQ(request.Header("Content-Type"), e.contentType);
        EXPECT_EQ(request.Cookie("JSESSIONID"), session);
    }
    EXPECT_EQ(m_Sim.Received("wdInfo3").front().path, "/tk2/orderStatus");
}

TEST_F(BondSimTest, TheServiceTakesOnlyOrdersWithinARangesLimitsAndStep)
{
    ASSERT_EQ(LoadProducts(kRegular).outcome, Outcome::Parsed);
    const struct
    {
        const char* account;
        int product;
        const char* bid;
        const char* message;
    } cases[] = {
        {kRegular, 101, R"({"range_start":7.25,"range_end":7.75,"volume":2000000000.0})",
         "OrderID Anda OBL-5001"},
        {kRegular, 101, R"({"range_start":6.25,"range_end":6.75,"volume":550000000.0})",
         "Order Gagal dilakukan"},
        {kRegular, 101, R"({"range_start":6.25,"range_end":6.75,"volume":400000000.0})",
         "Order Gagal dilakukan"},
        {kRegular, 101, R"({"range_start":6.25,"range_end":6.75,"volume":2100000000.0})",
         "Order Gagal dilakukan"},
        {kRegular, 101, R"({"range_start":6.25,"range_end":7.25,"volume":500000000.0})",
         "Order Gagal dilakukan"},
        {kRegular, 101, R"({"range_start":0.0,"range_end":0.0,"volume":0.0})", "Order Gagal dilakukan"},
        {kRegular, 102, R"({"range_start":6.5,"range_end":7.0,"volume":1000000000.0})",
         "Order Gagal dilakukan"},
        {kRegular, 999, R"({"range_start":6.5,"range_end":7.0,"volume":1000000000.0})",
         "Order Gagal dilakukan"},
        {kSyariah, 104, R"({"range_start":6.0,"range_end":6.5,"volume":100000000.0})",
         "Order Gagal dilakukan"},
        {"0022M0003", 104, R"({"range_start":6.0,"range_end":6.5,"volume":100000000.0})",
         "Order Gagal dilakukan"},
        {kRegular, 104, R"({"range_start":6.0,"range_end":6.5,"volume":100000000.0})",
         "OrderID Anda OBL-5002"},
        {kRegular, 103, R"({"range_start":5.75,"range_end":6.5,"volume":150000000.0})",
         "OrderID Anda OBL-5003"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.account) + " " + std::to_string(c.product) + " " + c.bid);
        std::string orderId;
        EXPECT_EQ(Submit(SubmitBody(c.account, c.product, c.bid), orderId).message, c.message);
    }

    EXPECT_EQ(Cancel("OBL-5002").message, "Order telah dibatalkan");
    const ProductReply again = Cancel("OBL-5002");
    EXPECT_TRUE(again.error);
    EXPECT_THAT(again.message, HasSubstr("tidak dapat dibatalkan"));
    EXPECT_TRUE(Cancel("OBL-1002").error) << "an allotted order stays";
    EXPECT_TRUE(Cancel("OBL-1001", kSyariah).error) << "another account's order";
    ASSERT_EQ(LoadOrders(kRegular).outcome, Outcome::Parsed);
    EXPECT_EQ(m_Orders.GetRowCount(), 6);
    EXPECT_EQ(OrderText("OBL-5002", "status"), "Cancelled");
    EXPECT_EQ(OrderText("OBL-5003", "range_1"), "5.75% - 6.50%");
    EXPECT_EQ(OrderText("OBL-5001", "status"), "Placed");
}

TEST_F(BondSimTest, FailedTransfersAndStatusesAreNeverReadAsReplies)
{
    m_Sim.NextReply(kListProduct, 500, R"([{"product_id":1,"name":"stale"}])");
    const ProductReply products = LoadProducts(kRegular);
    EXPECT_EQ(products.outcome, Outcome::Failed);
    EXPECT_EQ(products.message, "The server answered with status 500.");
    EXPECT_EQ(m_Products.GetRowCount(), 0);

    m_Sim.CloseNext(kListOrder);
    const ProductReply orders = LoadOrders(kRegular);
    EXPECT_EQ(orders.outcome, Outcome::Failed);
    EXPECT_EQ(m_OrderList.m_Code, 1);
    EXPECT_FALSE(orders.message.empty());
    EXPECT_EQ(orders.message, m_OrderList.m_Response) << "the transfer's own error text";

    m_Sim.NextReply(kCancel, 500, "");
    EXPECT_EQ(Cancel("OBL-1001").message, "The server answered with status 500.")
        << "an empty body is a cancel only with status 200";

    // A stopped transfer ends as a failure, never as the reply it did not get.
    m_Sim.HoldNext(kCustInfo);
    GetCustInfoRequest custInfo;
    PrepareCustInfo(custInfo, GetServers(), GetSession(), kRegular);
    ASSERT_TRUE(custInfo.Start());
    ASSERT_TRUE(WaitFor([this] { return m_Sim.Held(kCustInfo) == 1; }));
    custInfo.CancelAndWait();
    ASSERT_TRUE(custInfo.TryFinish());
    BondTables::CustomerInfo customer{"kept", "", ""};
    EXPECT_EQ(BondTables::ReadCustInfo(custInfo.m_Code, custInfo.m_Response, customer).outcome,
              Outcome::Failed);
    EXPECT_EQ(customer.name, "kept");
    m_Sim.Release(kCustInfo);

    m_Sim.EndSessions();
    EXPECT_EQ(LoadProducts(kRegular).message, "The server answered with status 401.");
    std::string orderId;
    EXPECT_EQ(
        Submit(SubmitBody(kRegular, 101, R"({"range_start":6.25,"range_end":6.75,"volume":500000000.0})"),
               orderId)
            .message,
        "The server answered with status 401.");
}

TEST_F(BondSimTest, WithoutItsInputAKindSendsNothing)
{
    ASSERT_EQ(LoadProducts(kRegular).outcome, Outcome::Parsed);
    const int rows = m_Products.GetRowCount();
    EXPECT_EQ(LoadProducts("").outcome, Outcome::NotSent) << "an earlier 200 never stands for a run not made";
    EXPECT_EQ(m_Products.GetRowCount(), rows);
    EXPECT_EQ(LoadOrders("").outcome, Outcome::NotSent);

    KOPrimarySubmitOrderRequest submit;
    PrepareSubmitOrder(submit, GetServers(), GetSession(), "");
    RunToDone(submit);
    KOPrimaryCancelOrderRequest cancel;
    PrepareCancelOrder(cancel, GetServers(), GetSession(), "");
    RunToDone(cancel);
    WDInfoRequest wdInfo;
    PrepareWdInfo(wdInfo, GetServers(), GetSession(), "");
    RunToDone(wdInfo);
    GetCustInfoRequest custInfo;
    PrepareCustInfo(custInfo, GetServers(), GetSession(), "");
    RunToDone(custInfo);
    DataTable banks;
    BankAccountRequest bankAccounts;
    PrepareBankAccounts(bankAccounts, GetServers(), GetSession(), banks, "");
    RunToDone(bankAccounts);
    for (const thread_request* worker :
         std::vector<const thread_request*>{&submit, &cancel, &wdInfo, &custInfo, &bankAccounts})
        EXPECT_EQ(worker->m_Code, 0);
    std::string orderId;
    EXPECT_EQ(BondTables::ReadSubmitOrder(submit.m_Code, submit.m_Response, orderId).outcome,
              Outcome::NotSent);
    EXPECT_TRUE(BondTables::ReadCancelOrder(cancel.m_Code, cancel.m_Response).message.empty())
        << "nothing sent is no cancel";
    EXPECT_TRUE(submit.OutlivesOwner());
    EXPECT_TRUE(cancel.OutlivesOwner());
    EXPECT_FALSE(custInfo.OutlivesOwner());

    EXPECT_EQ(Received(kListProduct).size(), 1u);
    for (const char* name : {kListOrder, kSubmit, kCancel, "wdInfo3", kCustInfo, "viewBankAccount"})
        EXPECT_TRUE(Received(name).empty()) << name;
}
} // namespace bond_requests_sim_test
