// What the bond service's replies make of the panel's tables and the
// customer's values: the shapes each reader skips, a repeated product, the
// coupon and bid entries, strict dates, and the failures and parse errors
// that are never read as a reply.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/WithdrawalRequests.h"
#include "engine/servers/ServerSettings.h"
#include "products/bonds/core/BondRequests.h"
#include "products/bonds/core/BondTables.h"
#include "products/core/JsonMembers.h"
#include "tables/DataTable.h"
#include "tests/products/bonds/core/BondOrderText.h"
#include "tests/support/CommaLocale.h"

namespace bond_tables_test
{
using Outcome = ProductReply::Outcome;

class BondTablesTest : public ::testing::Test
{
protected:
    BondTablesTest()
    {
        BondTables::DeclareProductTable(m_Products);
        BondTables::DeclareOrderTable(m_Orders);
    }

    ProductReply Products(const std::string& reply, int code = 200)
    {
        return BondTables::ReadProductList(code, reply, m_Products);
    }
    ProductReply Orders(const std::string& reply, int code = 200)
    {
        return BondTables::ReadOrderList(code, reply, m_Products, m_Orders, CommaLocale());
    }

    std::string ProductText(int id, const std::string& key)
    {
        DataTable::ScopedLock lock(m_Products);
        std::string text;
        if (const DataRow* row = m_Products.FindRowByInt(id))
            row->GetStringByKey(key, text);
        return text;
    }
    double ProductNumber(int id, const std::string& key)
    {
        DataTable::ScopedLock lock(m_Products);
        double value = -1;
        if (const DataRow* row = m_Products.FindRowByInt(id))
            row->GetDoubleByKey(key, value);
        return value;
    }
    wxDateTime ProductDate(int id, const std::string& key)
    {
        DataTable::ScopedLock lock(m_Products);
        wxDateTime value;
        if (const DataRow* row = m_Products.FindRowByInt(id))
            row->GetDateTimeByKey(key, value);
        return value;
    }
    std::string OrderText(const std::string& id, const std::string& key)
    {
        return BondOrderText(m_Orders, id, key);
    }
    double OrderNumber(const std::string& id, const std::string& key)
    {
        DataTable::ScopedLock lock(m_Orders);
        double value = -1;
        if (const DataRow* row = m_Orders.FindRow(id))
            row->GetDoubleByKey(key, value);
        return value;
    }

    DataTable m_Products;
    DataTable m_Orders;
};

TEST_F(BondTablesTest, TablesHaveTheirColumnsInOrder)
{
    ASSERT_EQ(m_Products.GetColumnCount(), 73);
    const ColumnSchema& products = m_Products.GetSchema();
    const struct
    {
        int column;
        const char* key;
    } columns[] = {{0, "product_id"},          {10, "currency"},
                   {15, "distribution_date"},  {16, "coupon_bid_range_start_1"},
                   {20, "multiple_volume_1"},  {65, "multiple_volume_10"},
                   {66, "interest_frequency"}, {69, "tenor_years"},
                   {72, "created_at"}};
    for (const auto& c : columns)
        EXPECT_EQ(products.GetColumn(c.column)->key, c.key) << c.column;
    for (int i = 0; i < m_Products.GetColumnCount(); ++i)
        EXPECT_EQ(products.GetColumn(i)->width, 40) << i;
    EXPECT_EQ(m_Products.GetKeyColumn(), 0);

    ASSERT_EQ(m_Orders.GetColumnCount(), 24);
    EXPECT_EQ(m_Orders.GetSchema().GetColumn(2)->key, "range_1");
    EXPECT_EQ(m_Orders.GetSchema().GetColumn(21)->key, "volume_10");
    EXPECT_EQ(m_Orders.GetSchema().GetColumn(23)->key, "created_at");
}

TEST_F(BondTablesTest, ProductsWithoutAPositiveWholeNumberIdAreSkipped)
{
    EXPECT_EQ(Products("[]").outcome, Outcome::Parsed);
    EXPECT_EQ(m_Products.GetRowCount(), 0);
    const ProductReply read = Products(R"([{"product_id":0,"name":"zero"},{"product_id":-1},
        {"product_id":3.0},{"product_id":"4"},{"name":"none"},5,null,"x",[{"product_id":6}],
        {"product_id":7,"name":"seven"}])");
    EXPECT_EQ(read.outcome, Outcome::Parsed);
    EXPECT_TRUE(read.message.empty());
    // 3.0 is the whole number 3, written as a float.
    EXPECT_EQ(m_Products.GetRowCount(), 2);
    EXPECT_EQ(ProductText(7, "name"), "seven");
    EXPECT_EQ(ProductText(3, "name"), "");
}

TEST_F(BondTablesTest, ARepeatedProductIsRewrittenInPlaceItsAbsentMembersEmpty)
{
    ASSERT_EQ(Products(R"([{"product_id":2,"name":"two"},{"product_id":9,"name":"Obligasi A","code":"ABCD01A",
        "tradable":true,"minimum_buy_volume":500000000,"multiple_buy_volume":1.5e8,
        "distribution_date":"2024-03-18T00:00:00","tenor_years":3,
        "coupon_bid":[{"range_start":6.25,"range_end":7,"minimum_volume":500000000}]}])")
                  .outcome,
              Outcome::Parsed);
    EXPECT_EQ(ProductText(9, "code"), "ABCD01A");
    EXPECT_EQ(ProductNumber(9, "multiple_buy_volume"), 1.5e8);
    EXPECT_EQ(ProductNumber(9, "coupon_bid_range_end_1"), 7.0);
    EXPECT_TRUE(ProductDate(9, "distribution_date").IsValid());

    ASSERT_EQ(Products(R"([{"product_id":9,"name":"Obligasi A baru"}])").outcome, Outcome::Parsed);
    ASSERT_EQ(m_Products.GetRowCount(), 2);
    {
        DataTable::ScopedLock lock(m_Products);
        int id = 0;
        m_Products.GetRow(1)->GetIntByKey("product_id", id);
        EXPECT_EQ(id, 9) << "the row keeps its place";
        int tenor = -1;
        m_Products.GetRow(1)->GetIntByKey("tenor_years", tenor);
        EXPECT_EQ(tenor, 0);
        EXPECT_FALSE(m_Products.GetRow(1)->GetCells()[3].ToBool()) << "tradable";
    }
    EXPECT_EQ(ProductText(9, "name"), "Obligasi A baru");
    EXPECT_EQ(ProductText(9, "code"), "");
    EXPECT_EQ(ProductNumber(9, "minimum_buy_volume"), 0.0);
    EXPECT_EQ(ProductNumber(9, "coupon_bid_range_start_1"), 0.0);
    EXPECT_FALSE(ProductDate(9, "distribution_date").IsValid());
    EXPECT_EQ(ProductText(2, "name"), "two");
}

TEST_F(BondTablesTest, CouponEntriesFillTenRangesAtMost)
{
    std::string twelve;
    for (int i = 1; i <= 12; ++i)
        twelve += (i > 1 ? "," : "") + std::string(R"({"range_start":)") + std::to_string(i) +
                  R"(,"range_end":)" + std::to_string(i) + R"(.5,"minimum_volume":)" +
                  std::to_string(i * 100) + R"(,"maximum_volume":1e9,"multiple_volume":)" +
                  std::to_string(i) + "}";
    ASSERT_EQ(Products(R"([{"product_id":1},{"product_id":2,"coupon_bid":[)" + twelve +
                       R"(]},{"product_id":3,"coupon_bid":[7,{"range_start":"6"},{"range_end":8}]}])")
                  .outcome,
              Outcome::Parsed);
    for (int n = 1; n <= 10; ++n)
    {
        SCOPED_TRACE(n);
        const std::string s = std::to_string(n);
        for (const char* column : {"coupon_bid_range_start_", "coupon_bid_range_end_", "minimum_volume_",
                                   "maximum_volume_", "multiple_volume_"})
            EXPECT_EQ(ProductNumber(1, column + s), 0.0) << column;
        EXPECT_EQ(ProductNumber(2, "coupon_bid_range_start_" + s), n);
        EXPECT_EQ(ProductNumber(2, "coupon_bid_range_end_" + s), n + 0.5);
        EXPECT_EQ(ProductNumber(2, "minimum_volume_" + s), n * 100);
        EXPECT_EQ(ProductNumber(2, "maximum_volume_" + s), 1e9);
    }
    EXPECT_EQ(ProductNumber(3, "coupon_bid_range_start_1"), 0.0) << "an entry that is no object";
    EXPECT_EQ(ProductNumber(3, "coupon_bid_range_start_2"), 0.0) << "a text is no number";
    EXPECT_EQ(ProductNumber(3, "coupon_bid_range_end_3"), 8.0);
}

TEST(BondDatesTest, OnlyTheCombinedFormIsADate)
{
    const wxDateTime first = ReadIsoDateTime("2024-03-01T00:00:00");
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first.Format("%Y-%m-%d %H:%M:%S"), "2024-03-01 00:00:00");
    EXPECT_EQ(ReadIsoDateTime("2024-02-29T23:59:59").Format("%Y-%m-%d %H:%M:%S"), "2024-02-29 23:59:59");
    for (const char* text :
         {"", "2024-03-01", "2024-03-01T00:00", "2024-03-01 00:00:00", "2024-3-01T00:00:00",
          "2024-03-01T00:00:00Z", "2024-03-01T00:00:00.000", "2023-02-29T00:00:00", "2024-13-01T00:00:00",
          "2024-00-10T00:00:00", "2024-04-31T00:00:00", "2024-03-01T24:00:00", "2024-03-01T10:60:00",
          "2024-03-01T10:00:60", "+024-03-01T00:00:00", "2024-03-01T0a:00:00", "0000-01-01T00:00:00"})
        EXPECT_FALSE(ReadIsoDateTime(text).IsValid()) << text;
}

TEST_F(BondTablesTest, ProductDatesAreReadStrictly)
{
    ASSERT_EQ(
        Products(R"([{"product_id":1,"distribution_date":null,"offering_start_date":"2024-03-01T00:00:00",
        "offering_end_date":"2024-03-01","bookbuilding_start_date":20240301}])")
            .outcome,
        Outcome::Parsed);
    EXPECT_FALSE(ProductDate(1, "distribution_date").IsValid());
    EXPECT_EQ(ProductDate(1, "offering_start_date").Format("%Y-%m-%d %H:%M:%S"), "2024-03-01 00:00:00");
    EXPECT_FALSE(ProductDate(1, "offering_end_date").IsValid());
    EXPECT_FALSE(ProductDate(1, "bookbuilding_start_date").IsValid());
}

TEST_F(BondTablesTest, OrdersTakeTheirProductsNameAndBidsInTheLocale)
{
    ASSERT_EQ(Products(R"([{"product_id":12,"name":"Obligasi ABC I 2024 Seri B"}])").outcome,
              Outcome::Parsed);
    ASSERT_EQ(
        Orders(R"([{"order_id":"A1","product_id":12,"status":"Placed","created_at":"2024-03-02T10:15:00",
        "bid":[{"range_start":6.25,"range_end":7,"volume":500000000},{"range_end":7.5,"volume":1.5e9}]},
        {"order_id":"A2","product_id":99,"bid":[{"range_start":1234.5,"range_end":2000}]},
        {"order_id":"A3","product_id":"12","bid":{"range_start":1}},
        {"order_id":""},{"order_id":5},{"product_id":12},7])")
            .outcome,
        Outcome::Parsed);
    EXPECT_EQ(m_Orders.GetRowCount(), 3);
    EXPECT_EQ(OrderText("A1", "name"), "Obligasi ABC I 2024 Seri B");
    EXPECT_EQ(OrderText("A1", "status"), "Placed");
    EXPECT_EQ(OrderText("A1", "range_1"), "6.25% - 7.00%");
    EXPECT_EQ(OrderNumber("A1", "volume_1"), 5e8);
    EXPECT_EQ(OrderText("A1", "range_2"), "0.00% - 7.50%") << "a missing start counts as 0";
    EXPECT_EQ(OrderNumber("A1", "volume_2"), 1.5e9);
    for (int n = 3; n <= 10; ++n)
    {
        EXPECT_EQ(OrderText("A1", "range_" + std::to_string(n)), "") << n;
        EXPECT_EQ(OrderNumber("A1", "volume_" + std::to_string(n)), 0.0) << n;
    }
    EXPECT_EQ(OrderText("A2", "name"), "") << "an unknown product";
    EXPECT_EQ(OrderText("A2", "range_1"), "1,234.50% - 2,000.00%");
    EXPECT_EQ(OrderNumber("A2", "volume_1"), 0.0);
    EXPECT_EQ(OrderText("A3", "name"), "") << "a text id names no product";
    EXPECT_EQ(OrderText("A3", "range_1"), "");
    EXPECT_EQ(BondTables::RangeText(6.25, 7, DotLocale()), "6,25% - 7,00%");
}

TEST_F(BondTablesTest, FailuresAndOtherShapesChangeNoTable)
{
    ASSERT_EQ(Products(R"([{"product_id":1,"name":"kept"}])").outcome, Outcome::Parsed);
    ASSERT_EQ(Orders(R"([{"order_id":"K","status":"Placed"}])").outcome, Outcome::Parsed);
    const struct
    {
        int code;
        const char* reply;
        Outcome outcome;
        const char* products;
        const char* orders;
        const char* caption;
    } cases[] = {
        {200, R"({"product_id":2})", Outcome::WrongShape, "", "", ""},
        {200, "", Outcome::ParseError, "Process Primary Bonds List: 1", "Process Primary Bonds Order List: 1",
         "Message"},
        {200, R"([{"product_id":2,"order_id":"N"}] [])", Outcome::ParseError, "Process Primary Bonds List: 2",
         "Process Primary Bonds Order List: 2", "Message"},
        {200, "<html>busy</html>", Outcome::ParseError, "Process Primary Bonds List: 3",
         "Process Primary Bonds Order List: 3", "Message"},
        {500, R"([{"product_id":2,"order_id":"N"}])", Outcome::Failed, "The server answered with status 500.",
         "The server answered with status 500.", "Error"},
        {1, "Couldn't connect to server", Outcome::Failed, "Couldn't connect to server",
         "Couldn't connect to server", "Error"},
        {0, R"([{"product_id":2,"order_id":"N"}])", Outcome::NotSent, "", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reply);
        const ProductReply products = Products(c.reply, c.code);
        EXPECT_EQ(products.outcome, c.outcome);
        EXPECT_EQ(products.message, c.products);
        EXPECT_EQ(products.caption, c.caption);
        const ProductReply orders = Orders(c.reply, c.code);
        EXPECT_EQ(orders.outcome, c.outcome);
        EXPECT_EQ(orders.message, c.orders);
        EXPECT_EQ(m_Products.GetRowCount(), 1);
        EXPECT_EQ(m_Orders.GetRowCount(), 1);
    }
    EXPECT_EQ(Products("nope").parseError, 3);
}

TEST(BondAccountRepliesTest, BalanceComesFromTheLastAvailableEntryOnly)
{
    const struct
    {
        int code;
        const char* reply;
        Outcome outcome;
        std::int64_t balance;
        const char* message;
    } cases[] = {
        {200, R"({"recs":[{"ti":0,"value":150000000},{"ti":1,"value":9}]})", Outcome::Parsed, 150000000, ""},
        {200, R"({"recs":[{"ti":0,"value":1},{"ti":0,"value":9000000000}]})", Outcome::Parsed, 9000000000,
         ""},
        {200, R"({"recs":[{"ti":1,"value":5000000}]})", Outcome::Parsed, 77, ""},
        {200, R"({"recs":[{"ti":1}]})", Outcome::Parsed, 77, ""},
        {200, R"({"recs":[{"ti":0,"value":5.5},{"ti":"0","value":5},{"ti":0,"value":"5"},3]})",
         Outcome::Parsed, 77, ""},
        // Whole numbers written as floats are those numbers.
        {200, R"({"recs":[{"ti":0.0,"value":5.0},{"ti":0,"value":5.5}]})", Outcome::Parsed, 5, ""},
        {200, R"({"recs":{"ti":0,"value":5}})", Outcome::Parsed, 77, ""},
        {200, R"([{"ti":0,"value":5}])", Outcome::WrongShape, 77, ""},
        {200, "", Outcome::ParseError, 77, "Process WD Info: 1"},
        {200, R"({"recs":[]}x)", Outcome::ParseError, 77, "Process WD Info: 2"},
        {502, R"({"recs":[{"ti":0,"value":5}]})", Outcome::Failed, 77,
         "The server answered with status 502."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reply);
        std::int64_t balance = 77;
        const ProductReply read = BondTables::ReadWdInfo(c.code, c.reply, balance);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(balance, c.balance);
        EXPECT_EQ(read.message, c.message);
    }
}

TEST(BondAccountRepliesTest, CustomerValuesReplacedOnlyByPresentTexts)
{
    const struct
    {
        const char* reply;
        Outcome outcome;
        const char* name;
        const char* sre;
        const char* sid;
    } cases[] = {
        {R"([{"customerName":"BUDI SANTOSO","sreNumber01":"SRE1","sidNumber":"SID1"}])", Outcome::Parsed,
         "BUDI SANTOSO", "SRE1", "SID1"},
        {R"([{"sidNumber":"SID2","customerName":null,"sreNumber01":5}])", Outcome::Parsed, "old name",
         "old sre", "SID2"},
        {R"([{"customerName":""}])", Outcome::Parsed, "", "old sre", "old sid"},
        {"[]", Outcome::WrongShape, "old name", "old sre", "old sid"},
        {R"({"customerName":"A"})", Outcome::WrongShape, "old name", "old sre", "old sid"},
        {R"(["A",{"customerName":"B"}])", Outcome::WrongShape, "old name", "old sre", "old sid"},
        {"[{]", Outcome::ParseError, "old name", "old sre", "old sid"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reply);
        BondTables::CustomerInfo customer{"old name", "old sre", "old sid"};
        const ProductReply read = BondTables::ReadCustInfo(200, c.reply, customer);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(customer.name, c.name);
        EXPECT_EQ(customer.sre, c.sre);
        EXPECT_EQ(customer.sid, c.sid);
    }
    BondTables::CustomerInfo customer{"old name", "", ""};
    EXPECT_EQ(BondTables::ReadCustInfo(200, "[{]", customer).message, "Process Cust Info: 4");
    EXPECT_EQ(BondTables::ReadCustInfo(404, R"([{"customerName":"X"}])", customer).outcome, Outcome::Failed);
    EXPECT_EQ(customer.name, "old name");
}

TEST(BondOrderRepliesTest, SubmitAndCancelSayWhatBecameOfTheOrder)
{
    const struct
    {
        bool cancel;
        int code;
        const char* reply;
        Outcome outcome;
        const char* message;
        const char* caption;
        bool error;
        const char* orderId;
    } cases[] = {
        {false, 200, R"({"order_id":"OBL-5001"})", Outcome::Parsed, "OrderID Anda OBL-5001", "Berhasil",
         false, "OBL-5001"},
        {false, 200, "", Outcome::Parsed, "Order Gagal dilakukan", "Gagal", true, ""},
        {false, 200, "Produk tidak tersedia", Outcome::ParseError, "Process Submit Order: 3", "Error", true,
         ""},
        {false, 200, R"({"order_id":"A"} {})", Outcome::ParseError, "Process Submit Order: 2", "Error", true,
         ""},
        {false, 200, R"({"order_id":12})", Outcome::Parsed, "", "", false, ""},
        {false, 200, R"({"message":"rejected"})", Outcome::Parsed, "", "", false, ""},
        {false, 200, R"(["order_id"])", Outcome::WrongShape, "", "", false, ""},
        {false, 500, R"({"order_id":"OBL-5001"})", Outcome::Failed, "The server answered with status 500.",
         "Error", true, ""},
        {false, 1, "", Outcome::Failed, "", "Error", true, ""},
        {true, 200, "", Outcome::Parsed, "Order telah dibatalkan", "Message", false, ""},
        {true, 200, R"({"error":"Order tidak ditemukan"})", Outcome::Parsed,
         R"({"error":"Order tidak ditemukan"})", "Message", true, ""},
        {true, 200, "Order sudah dialokasikan", Outcome::Parsed, "Order sudah dialokasikan", "Message", true,
         ""},
        {true, 503, "", Outcome::Failed, "The server answered with status 503.", "Error", true, ""},
        {true, 1, "Operation was aborted", Outcome::Failed, "Operation was aborted", "Error", true, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.cancel ? "cancel " : "submit ") + c.reply);
        std::string orderId = "stale";
        const ProductReply read = c.cancel ? BondTables::ReadCancelOrder(c.code, c.reply)
                                           : BondTables::ReadSubmitOrder(c.code, c.reply, orderId);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(read.message, c.message);
        EXPECT_EQ(read.caption, c.caption);
        EXPECT_EQ(read.error, c.error);
        if (!c.cancel)
        {
            EXPECT_EQ(orderId, c.orderId);
        }
    }
}

TEST(BondAccountRepliesTest, TheFundAccountIsTheLastInvestorAccount)
{
    DataTable banks;
    TableSchemas::DeclareBankAccountList(banks);
    EXPECT_EQ(BondTables::FundAccountText(banks), "");
    ASSERT_EQ(WithdrawalRequests::ReadBankAccountLines("[\"111\",\"BUDI\",\"BANK A\",\"X\",\"1\",\"R\"]\n"
                                                       "[\"222\",\"BUDI\",\"BANK B\",\"X\",\"0\",\"I\"]\n"
                                                       "[\"333\",\"BUDI\",\"BANK C\",\"X\",\"0\",\"IR\"]\n"
                                                       "[\"444\",\"BUDI\",\"BANK D\",\"X\",\"0\",\"I\"]\n"
                                                       "[\"555\",\"BUDI\",\"BANK E\",\"X\",\"0\",\"i\"]\n",
                                                       banks),
              1);
    EXPECT_EQ(BondTables::FundAccountText(banks), "BANK D 444");
    ASSERT_EQ(
        WithdrawalRequests::ReadBankAccountLines("[\"111\",\"BUDI\",\"BANK A\",\"X\",\"1\",\"R\"]\n", banks),
        1);
    EXPECT_EQ(BondTables::FundAccountText(banks), "") << "no investor account";
}

TEST(BondRequestsTest, BodiesAndAddressesEscapeWhatTheyCarry)
{
    ServerSettings settings;
    settings.m_Server = "trade.example";
    settings.m_SecurePort = "8443";
    settings.m_StatusURL = "/not/used";
    EXPECT_EQ(BondRequests::ServiceUrl(settings, "listProduct"),
              "https://trade.example:8443/tk2/ipo-obligasi-corp/listProduct");
    EXPECT_EQ(BondRequests::CustInfoUrl(settings), "https://trade.example:8443/tk2/dp/getCustInfo");
    const std::string odd = "00\"11&x=1 \\";
    EXPECT_EQ(
        BondRequests::WdInfoUrl(BondRequests::WdInfoBaseUrl(settings), odd),
        "https://trade.example:8443/tk2/orderStatus?request=wdInfo3&brokerAccountId=00%2211%26x%3D1%20%5C");
    EXPECT_EQ(BondRequests::ListOrderBody("demo01", odd),
              R"({"user_id":"demo01","trading_id":"00\"11&x=1 \\"})");
    EXPECT_EQ(BondRequests::CustomerNoBody("12345"), R"({"customerNo":"12345"})");
    EXPECT_EQ(BondRequests::CustomerNoBody(odd), R"({"customerNo":"00\"11&x=1 \\"})");
}
} // namespace bond_tables_test
