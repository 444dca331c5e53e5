/*
 * Checks a TIKOProClass engine through its public getters, with a new engine in each test and no
 * login. AllTables maps fixture names to the engine's own tables, and that map drives the schema
 * comparison, the check of a new engine and the check of ClearMarketData. The small helpers add
 * rows, accounts and topics so that a test can tell what a call removed from what it left. The
 * later tests cover account types, server settings, the worker thread's start and stop, and the
 * global engine pointer, which is state shared by the whole process and so has to be withdrawn
 * before its engine is destroyed.
 */
#include "engine/TIKOProClass.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/GtcOrders.h"
#include "engine/accountdata/OrderListData.h"
#include "engine/accountdata/RightsRequests.h"
#include "engine/accountdata/TradeListReply.h"
#include "engine/accountdata/TrailingOrders.h"
#include "engine/accounts/Accounts.h"
#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceData.h"
#include "engine/repo/Repo.h"
#include "engine/research/Research.h"
#include "engine/servers/ServerSettings.h"
#include "engine/session/Session.h"
#include "engine/stream/ExchangeNotices.h"
#include "engine/stream/StreamConnection.h"
#include "engine/subscriptions/Subscriptions.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{
using Tables = std::map<std::string, DataTable*>;

// Every keyed table of the engine by the name the schema fixture uses.
Tables AllTables(TIKOProClass& e)
{
    // The map holds raw pointers into the engine, so it must not outlive the engine it was made
    // from. The market getters that end in .Table return a topic, which pairs a table with a
    // reference count; the others return the table itself.
    auto& ref = e.GetReference();
    auto& mkt = e.GetMarket();
    auto& acc = e.GetAccountData();
    auto& res = e.GetResearch();
    auto& repo = e.GetRepo();
    return {
        {"m_AccountTable", &e.GetAccounts().GetAccountTable()},
        {"m_StockListTable", &ref.GetStockListTable()},
        {"m_OneDayStockListTable", &ref.GetOneDayStockListTable()},
        {"m_BrokerListTable", &ref.GetBrokerListTable()},
        {"m_EtfListTable", &ref.GetEtfListTable()},
        {"m_RemarkTable", &ref.GetRemarkTable()},
        {"m_NotationTable", &ref.GetNotationTable()},
        {"m_NotationColourTable", &ref.GetNotationColourTable()},
        {"m_StockQuoteTable", &mkt.GetStockQuoteTable().Table},
        {"m_BrokerQuoteTable", &mkt.GetBrokerQuoteTable().Table},
        {"m_IndexTable", &mkt.GetIndexTable().Table},
        {"m_WorldIndexTable", &mkt.GetWorldIndexTable().Table},
        {"m_CurrencyTable", &mkt.GetCurrencyTable().Table},
        {"m_RunningTradeTable", &mkt.GetRunningTradeTable().Table},
        {"m_NewsTable", &mkt.GetNewsTable().Table},
        {"m_PriceHistoryTable", &mkt.GetPriceHistoryTable()},
        {"m_ConditionalOrderTable", &acc.GetConditionalOrderTable()},
        {"m_TradeHistoryTable", &acc.GetTradeHistoryTable()},
        {"m_TransactionLimitTable", &acc.GetTransactionLimitTable()},
        {"m_PortfolioTable", &acc.GetPortfolioTable()},
        {"m_TradingLimitTable", &acc.GetTradingLimitTable()},
        {"m_ReceivablePayableTable", &acc.GetReceivablePayableTable()},
        {"m_WithdrawableCashTable", &acc.GetWithdrawableCashTable()},
        {"m_CashFlowTable", &acc.GetCashFlowTable()},
        {"m_BankAccountTable", &acc.GetBankAccountTable()},
        {"m_RightsAvailableTable", &acc.GetRightsAvailableTable()},
        {"m_DailyTechnicalTable", &res.GetDailyTechnicalTable()},
        {"m_SargaNewsTable", &res.GetSargaNewsTable()},
        {"m_TradingIdeaTable", &res.GetTradingIdeaTable()},
        {"m_InDepthTable", &res.GetInDepthTable()},
        {"m_RupsTable", &res.GetRupsTable()},
        {"m_WarrantTable", &res.GetWarrantTable()},
        {"m_RightsIssueTable", &res.GetRightsIssueTable()},
        {"m_StockDividendTable", &res.GetStockDividendTable()},
        {"m_CashDividendTable", &res.GetCashDividendTable()},
        {"m_ReverseSplitTable", &res.GetReverseSplitTable()},
        {"m_StockSplitTable", &res.GetStockSplitTable()},
        {"m_RepoCustomerSummaryTable", &repo.GetCustomerSummaryTable()},
        {"m_RepoContractTable", &repo.GetContractTable()},
        {"m_RepoCollateralSourceTable", &repo.GetCollateralSourceTable()},
        {"m_RepoBankAccountTable", &repo.GetBankAccountTable()},
        {"m_RepoStockCountTable", &repo.GetStockCountTable()},
        {"m_RepoContractCollateralTable", &repo.GetContractCollateralTable()},
    };
}

// One fixture line without its leading table name. The order of the members matters, because
// ReadSchemaFixture fills them by position.
struct ExpectedColumn
{
    int index = 0;
    std::string key;
    short type = 0;
    std::string label;
    int width = 0;
    bool showZero = false;
    bool isKey = false;
};

// Groups the fixture's lines by table name and keeps the columns of each table in file order. It
// returns a value, so it can only use EXPECT; an ASSERT needs a function that returns void.
std::map<std::string, std::vector<ExpectedColumn>> ReadSchemaFixture()
{
    std::ifstream in(std::string(TICKORA_TEST_DATA_DIR) + "/engine_schemas.tsv");
    // If the file can't be opened the map comes back empty, and the comparison of names in the
    // schema test fails as well.
    EXPECT_TRUE(in.is_open());
    std::map<std::string, std::vector<ExpectedColumn>> tables;
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        // An empty field between two tabs is kept as an empty string, but getline yields nothing
        // after a final tab. A line that ends in a tab therefore counts seven fields, so the last
        // field needs some text even for a column that is not the key.
        for (std::string part; std::getline(fields, part, '\t');)
            f.push_back(part);
        EXPECT_EQ(f.size(), 8u) << line;
        // EXPECT only records the failure and goes on, so this check is what keeps the indexing up
        // to f[7] within bounds.
        if (f.size() != 8)
            continue;
        // The fields are table, index, key, type, label, width, show-zero and key mark. Only the
        // exact texts "1" and "key" set the two flags. A number field that doesn't start with a
        // number makes std::stoi throw, which ends the test that reads the fixture.
        tables[f[0]].push_back({std::stoi(f[1]), f[2], static_cast<short>(std::stoi(f[3])), f[4],
                                std::stoi(f[5]), f[6] == "1", f[7] == "key"});
    }
    return tables;
}

// Adds one row with a key of the table's key type; the value differs per call.
void AddRow(DataTable& table, int n)
{
    // The lock is held from BeginRow until after CommitRow, so the row is filled and inserted as
    // one step.
    DataTable::ScopedLock lock(table);
    const int keyColumn = table.GetKeyColumn();
    DataRow* row = table.BeginRow();
    // The key is written with the setter of its own column type. No other column is filled, which
    // is enough for tests that count rows.
    switch (table.GetSchema().GetType(keyColumn))
    {
    case ColumnType::Short:
        row->SetShort(keyColumn, static_cast<short>(n));
        break;
    case ColumnType::Int:
        row->SetInt(keyColumn, n);
        break;
    case ColumnType::Double:
        // For n = 1 the key is 1.5, the value that the transaction limit test reads back.
        row->SetDouble(keyColumn, n + 0.5);
        break;
    default:
        row->SetString(keyColumn, "K" + std::to_string(n));
        break;
    }
    // ASSERT leaves only this helper and not the calling test, which goes on with the failure
    // recorded.
    ASSERT_TRUE(table.CommitRow()) << "row not inserted";
}

// The caller gets the only reference. When the result is passed straight on to a list, that list
// becomes the topic's owner, which the use_count check after ClearMarketData relies on.
TopicTablePtr MakeTopic(const std::string& key)
{
    auto topic = std::make_shared<TopicTable>();
    topic->Key = key;
    return topic;
}

// Columns are named by key rather than by index, so the helper doesn't depend on their positions.
// Accounts should be added in the order a test expects, since the first-account rules follow it.
void AddAccount(DataTable& accounts, const std::string& id, const std::string& type)
{
    DataTable::ScopedLock lock(accounts);
    DataRow* row = accounts.BeginRow();
    row->SetStringByKey("ID", id);
    row->SetStringByKey("ACCOUNT_TYPE", type);
    accounts.CommitRow();
}
} // namespace

// Compares the fixture with the live tables in both directions: first the sets of names, then each
// column of each table by its index. The tables kept per account don't exist in a new engine, so
// they are created here for one account.
TEST(EngineSchema, EveryTableMatchesTheGoldenSchemaList)
{
    TIKOProClass engine;
    const auto expected = ReadSchemaFixture();
    // This is a modifiable copy of the map, because the five per-account tables are added to the
    // 43 that AllTables returns.
    Tables tables = AllTables(engine);
    // Each account's order table is made on its first reply.
    const TopicTablePtr orderList = OrderListData::FindOrCreateTable(engine.GetAccountData(), "0011D0001");
    // The map stores only a raw pointer, and the shared pointer beside it keeps the table alive
    // until the end of the test. The same goes for the four tables added below.
    tables["m_OrderListTables"] = &orderList->Table;
    // An account's trade table, as its first use makes it.
    const TopicTablePtr trades = TradeListReply::TradeListTable(engine.GetAccountData(), "0011D0001");
    tables.emplace("m_TradeListTables", &trades->Table);
    // And its GTC and trailing order tables, made by their first lists.
    const TopicTablePtr gtc =
        HeldOrderList::FindOrCreateTable(engine.GetAccountData(), GtcOrders::List, "0011D0001");
    tables.emplace("m_GtcOrderListTables", &gtc->Table);
    const TopicTablePtr trailing =
        HeldOrderList::FindOrCreateTable(engine.GetAccountData(), TrailingOrders::List, "0011D0001");
    tables.emplace("m_TrailingOrderListTables", &trailing->Table);
    const TopicTablePtr rights = RightsRequests::FindOrCreateTable(engine.GetAccountData(), "0011D0001");
    tables.emplace("m_RightsListTables", &rights->Table);

    // Comparing the names as sets reports a table that is missing on either side by its name,
    // instead of leaving only a wrong count.
    std::set<std::string> expectedNames;
    for (const auto& [name, columns] : expected)
        expectedNames.insert(name);
    std::set<std::string> actualNames;
    for (const auto& [name, table] : tables)
        actualNames.insert(name);
    EXPECT_EQ(expectedNames, actualNames);
    // The 43 tables from AllTables and the five made for the account above add up to the same 48.
    EXPECT_EQ(expected.size(), 48u); // 41 declared schemas, the account table, six e-Repo tables

    for (const auto& [name, columns] : expected)
    {
        auto it = tables.find(name);
        // The comparison of names has already reported a missing table, so it is skipped here
        // rather than dereferenced.
        if (it == tables.end())
            continue;
        const DataTable& table = *it->second;
        const ColumnSchema& schema = table.GetSchema();
        SCOPED_TRACE(name);
        EXPECT_EQ(schema.GetRecordCount(), static_cast<int>(columns.size()));
        // Checked apart from the record count, so that a key declared twice shows up as a
        // difference between the two numbers.
        EXPECT_EQ(schema.GetColumnCount(), static_cast<int>(columns.size())) << "duplicate key";
        for (const ExpectedColumn& c : columns)
        {
            SCOPED_TRACE(c.key);
            const DataColumn* column = schema.GetColumn(c.index);
            // This has to be an ASSERT, since the lines below dereference the column. A failure
            // here ends the whole test, so later tables are not compared.
            ASSERT_NE(column, nullptr);
            EXPECT_EQ(column->key, c.key);
            EXPECT_EQ(column->type, c.type);
            EXPECT_EQ(column->label, c.label);
            EXPECT_EQ(column->width, c.width);
            EXPECT_EQ(column->showZero, c.showZero);
            // The lookup in the other direction, from key to index, must agree with the column
            // found by index.
            EXPECT_EQ(schema.GetIndex(c.key), c.index);
            // The key column is compared only where the fixture marks one, so a table without a
            // "key" line has its key column unchecked.
            if (c.isKey)
            {
                EXPECT_EQ(table.GetKeyColumn(), c.index);
            }
        }
    }
}

// Pins the state that a new engine starts from: no socket, no login, no topic users and no rows,
// apart from the one row that the notation table is given.
TEST(EngineSchema, NewEngineIsLoggedOutWithEmptyTablesButTheNotationSeed)
{
    TIKOProClass engine;
    EXPECT_FALSE(engine.GetStream().HasSocket());
    EXPECT_EQ(engine.GetStream().GetConnected(), 0);
    EXPECT_EQ(static_cast<int>(engine.GetSession().GetState()), 0);
    EXPECT_TRUE(engine.GetSession().GetMessage().empty());
    EXPECT_TRUE(engine.GetSession().GetCookies().empty());
    EXPECT_FALSE(engine.GetSession().GetAdvancedOrderAgreed());
    EXPECT_EQ(engine.GetAccounts().GetIsConsolidated(), 0);
    // A default time_point is the clock's epoch, so this shows that the last receive time is
    // already set before anything has been received.
    EXPECT_NE(engine.GetStream().GetLastReceive(), std::chrono::steady_clock::time_point{});
    EXPECT_EQ(engine.GetMarket().GetStockQuoteTable().RefCount, 0);
    EXPECT_EQ(engine.GetMarket().GetRunningTradeTable().RefCount, 0);
    EXPECT_EQ(engine.GetExchangeNotice(), (std::array<std::uint8_t, 176>{}));

    for (const auto& [name, table] : AllTables(engine))
    {
        // The notation table is the one exception, and its single row is checked in detail below.
        if (name == "m_NotationTable")
            continue;
        EXPECT_EQ(table->GetRowCount(), 0) << name;
    }

    DataTable& notation = engine.GetReference().GetNotationTable();
    ASSERT_EQ(notation.GetRowCount(), 1);
    const DataRow* seed = notation.FindRow("00.0");
    // Needed before the reads below, which go through this pointer.
    ASSERT_NE(seed, nullptr);
    std::string text;
    seed->GetStringByKey("DESCRIPTION", text);
    EXPECT_EQ(text, "ALL");
    seed->GetStringByKey("VALUE", text);
    EXPECT_EQ(text, "0");
    // Starting at -1 makes the START check fail if the getter leaves the variable untouched.
    int number = -1;
    seed->GetIntByKey("START", number);
    EXPECT_EQ(number, 0);
    seed->GetIntByKey("END", number);
    EXPECT_EQ(number, 0);
    // The colour table has the notation columns but no seed.
    EXPECT_EQ(engine.GetReference().GetNotationColourTable().FindRow("00.0"), nullptr);
}

// The key of this table is a double, so a lookup by the text "1.5" finds nothing even though a row
// with that value exists. Code that wants the row has to take it by position.
TEST(EngineSchema, TransactionLimitIsKeyedByADoubleAndReachedByPosition)
{
    TIKOProClass engine;
    DataTable& limit = engine.GetAccountData().GetTransactionLimitTable();
    AddRow(limit, 1);
    EXPECT_EQ(limit.FindRow("1.5"), nullptr);
    ASSERT_NE(limit.GetRow(0), nullptr);
    double cash = 0;
    // AddRow filled only the key column, so reading 1.5 from column 0 also shows that column 0 is
    // the key.
    limit.GetRow(0)->GetDouble(0, cash);
    EXPECT_DOUBLE_EQ(cash, 1.5);
}

// The type must equal "O" in full and in upper case, and the account id must match exactly as
// well. An unknown account gives false and is not an error.
TEST(Engine, IsOneDayAccountNeedsExactlyTypeO)
{
    TIKOProClass engine;
    DataTable& accounts = engine.GetAccounts().GetAccountTable();
    EXPECT_FALSE(engine.IsOneDayAccount("A1")) << "empty table";

    AddAccount(accounts, "A1", "O");
    AddAccount(accounts, "A2", "R");
    AddAccount(accounts, "A3", "OO");
    AddAccount(accounts, "A4", "o");
    AddAccount(accounts, "A5", "");

    // A3 would pass a test of the first letter only, A4 and "a1" would pass a comparison that
    // ignores case, and A5 has an account row with an empty type. A9 and the empty id have no row
    // at all.
    const struct
    {
        const char* id;
        bool oneDay;
    } cases[] = {{"A1", true},  {"A2", false}, {"A3", false}, {"A4", false},
                 {"A5", false}, {"A9", false}, {"", false},   {"a1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(engine.IsOneDayAccount(c.id), c.oneDay) << c.id;
}

// EtfAccountFor returns the given account if it is an ETF account, else the first ETF account,
// else an empty text. ActingAccount follows a similar rule, but starts from the current account
// and falls back to the first account of any type.
TEST(Engine, AnEtfAccountHasExactlyTypeEAndWindowsActOnTheCurrentAccountOrTheFirst)
{
    TIKOProClass engine;
    const Accounts& accounts = engine.GetAccounts();
    DataTable& table = engine.GetAccounts().GetAccountTable();
    EXPECT_EQ(accounts.EtfAccountFor(""), "") << "empty table";
    // R1 goes in before the E accounts although it sorts after them. ActingAccount returning R1
    // further down therefore shows that "first" means the order of adding and not the order of
    // keys.
    AddAccount(table, "R1", "R");
    EXPECT_EQ(accounts.EtfAccountFor("R1"), "") << "no ETF account";
    AddAccount(table, "E1", "E");
    AddAccount(table, "E2", "E");
    AddAccount(table, "E3", "EE");
    AddAccount(table, "E4", "e");

    // E2 stays E2 although E1 comes first, so the fallback is used only for an id that is not an
    // ETF account. E3 and E4 show that the type is compared whole and with its case; the unknown
    // and the empty id fall back to E1 too.
    const struct
    {
        const char* id;
        bool etf;
        const char* actsOn;
    } cases[] = {{"E1", true, "E1"},  {"E2", true, "E2"},  {"E3", false, "E1"}, {"E4", false, "E1"},
                 {"R1", false, "E1"}, {"X9", false, "E1"}, {"", false, "E1"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(accounts.IsEtfAccount(c.id), c.etf) << c.id;
        EXPECT_EQ(accounts.EtfAccountFor(c.id), c.actsOn) << c.id;
    }
    // A command acts on the current account, else on the first.
    EXPECT_EQ(accounts.ActingAccount(), "R1") << "none current";
    // E2 is neither the first account nor the first ETF account, so only the current account can
    // give this result.
    engine.GetAccounts().SetCurrentAccount("E2");
    EXPECT_EQ(accounts.ActingAccount(), "E2");
}

// The first call fills all eight settings, so a text that the second call failed to replace would
// still hold its single letter. The values of the second call all differ, which makes swapped
// arguments visible as well.
TEST(Engine, SetServerSettingsReplacesAllEightTexts)
{
    TIKOProClass engine;
    engine.SetServerSettings("a", "b", "c", "d", "e", "f", "g", "h");
    engine.SetServerSettings("trade.example", "80", "8443", "/data", "/order", "/status", "news.example",
                             "/news");
    const TIKOProClass::ServerSettings s = engine.GetServerSettings();
    EXPECT_EQ(s.m_Server, "trade.example");
    EXPECT_EQ(s.m_Port, "80");
    EXPECT_EQ(s.m_SecurePort, "8443");
    EXPECT_EQ(s.m_DataURL, "/data");
    EXPECT_EQ(s.m_OrderURL, "/order");
    EXPECT_EQ(s.m_StatusURL, "/status");
    EXPECT_EQ(s.m_DataServer, "news.example");
    EXPECT_EQ(s.m_DataPath, "/news");
}

// Fills everything first, so that both halves of the rule can be checked: what ClearMarketData
// must empty and what it must leave alone. A table added to the engine belongs in AllTables, and
// in the cleared set below if the call empties it.
TEST(Engine, ClearMarketDataClearsExactlyTheMarketReferenceAndReportData)
{
    TIKOProClass engine;
    // The same pointers are used before and after the clear, so the tables have to be emptied in
    // place and not replaced by new objects.
    const Tables tables = AllTables(engine);
    for (const auto& [name, table] : tables)
    {
        // The two calls use different numbers and so different keys, which gives two rows in each
        // table.
        AddRow(*table, 1);
        AddRow(*table, 2);
    }

    auto& subs = engine.GetSubscriptions();
    auto& acc = engine.GetAccountData();
    // These point at the engine's own vectors, so the topics pushed here are the ones that
    // ClearMarketData sees.
    std::vector<std::vector<TopicTablePtr>*> clearedLists = {
        &acc.GetGtcOrderListTables(), &acc.GetOrderListTables(), &acc.GetTradeListTables(),
        &acc.GetWithdrawListTables(), &acc.GetRightsListTables()};
    // Trailing orders are the one per-account list in this test that survives the clear.
    std::vector<std::vector<TopicTablePtr>*> keptLists = {&acc.GetTrailingOrderListTables()};
    using Id = StreamTopicId;
    // Topics with the key X are expected to go and those with the key Y to stay. The negotiated
    // book, order tracking and ETF orders belong to the second group.
    const Id clearedTopics[] = {Id::TradeBook,     Id::OrderBook,    Id::StockSummary,
                                Id::BrokerSummary, Id::TimeAndSales, Id::EtfNav};
    const Id keptTopics[] = {Id::NegotiatedBook, Id::OrderTracking, Id::EtfOrders};
    for (auto* list : clearedLists)
        list->push_back(MakeTopic("X"));
    for (auto* list : keptLists)
        list->push_back(MakeTopic("Y"));
    for (const Id topic : clearedTopics)
        subs.Adopt(topic, MakeTopic("X"));
    for (const Id topic : keptTopics)
        subs.Adopt(topic, MakeTopic("Y"));
    subs.AdoptWatchList(MakeTopic("X"));
    subs.AdoptBrokerDetail(std::make_shared<BrokerDetailTopic>());

    // A reader that still holds a topic keeps it alive after the engine lets go.
    TopicTablePtr held = subs.Topics(Id::TradeBook).front();

    engine.GetReference().SetSector(1, {"Agriculture", 0x00FF00});
    engine.GetReference().SetSubSector(10, {"Agriculture", "ALL SUBSECTORS"});
    engine.GetNotices().SetOrderDetail(1, 2, "detail");
    // The stock names are set along with the sectors but are expected to survive, unlike the
    // sectors and subsectors.
    engine.GetReference().SetStockNames({{"BANKX", "BBCA"}});

    engine.ClearMarketData();

    // These 22 of the 43 tables must end up empty. The rest keep their rows, among them the
    // account table, the price history and the e-Repo tables.
    const std::set<std::string> cleared = {
        "m_StockListTable",        "m_BrokerListTable",        "m_RemarkTable",
        "m_StockQuoteTable",       "m_BrokerQuoteTable",       "m_IndexTable",
        "m_WorldIndexTable",       "m_CurrencyTable",          "m_RunningTradeTable",
        "m_ConditionalOrderTable", "m_TradeHistoryTable",      "m_TransactionLimitTable",
        "m_TradingLimitTable",     "m_ReceivablePayableTable", "m_WithdrawableCashTable",
        "m_PortfolioTable",        "m_CashFlowTable",          "m_NewsTable",
        "m_DailyTechnicalTable",   "m_SargaNewsTable",         "m_TradingIdeaTable",
        "m_InDepthTable"};
    for (const auto& [name, table] : tables)
    {
        const bool isCleared = cleared.count(name) != 0;
        // A kept table holds the two rows added above. The notation table holds three, because its
        // seed row was there before them.
        const int expectedRows = isCleared ? 0 : (name == "m_NotationTable" ? 3 : 2);
        EXPECT_EQ(table->GetRowCount(), expectedRows) << name;
        // Clearing removes rows but not columns, so the tables can be filled again without a new
        // declaration.
        EXPECT_EQ(table->GetColumnCount() > 0, true) << name << " lost its schema";
    }
    // The key columns must keep their positions too. The notation table is the useful case here,
    // as its key is column 1 and a reset to 0 would show.
    EXPECT_EQ(engine.GetAccounts().GetAccountTable().GetKeyColumn(), 0);
    EXPECT_EQ(engine.GetReference().GetNotationTable().GetKeyColumn(), 1);

    for (auto* list : clearedLists)
        EXPECT_TRUE(list->empty());
    for (auto* list : keptLists)
        EXPECT_EQ(list->size(), 1u);
    for (const Id topic : clearedTopics)
        EXPECT_TRUE(subs.Topics(topic).empty()) << static_cast<int>(topic);
    for (const Id topic : keptTopics)
        EXPECT_EQ(subs.Topics(topic).size(), 1u) << static_cast<int>(topic);
    EXPECT_EQ(subs.WatchListCount(), 0u);
    EXPECT_TRUE(subs.BrokerDetails().empty());
    EXPECT_EQ(held->Key, "X");
    // A count of one means that the engine has dropped its reference and the test's pointer is the
    // last owner.
    EXPECT_EQ(held.use_count(), 1);

    EXPECT_TRUE(engine.GetReference().GetSectors().empty());
    EXPECT_TRUE(engine.GetReference().GetSubSectors().empty());
    EXPECT_FALSE(engine.GetNotices().HasOrderDetail(1, 2));
    EXPECT_EQ(engine.GetReference().GetStockNames().size(), 1u);
}

// Stopping is allowed when no thread was ever started, and more than once, so callers don't have
// to check first.
TEST(Engine, StopThreadWithoutAThreadReturnsAtOnce)
{
    TIKOProClass engine;
    engine.StopThread();
    engine.StopThread();
    EXPECT_EQ(engine.GetThread(), nullptr);
}

// Follows one engine through start, repeated start, stop, repeated stop and restart. The stop
// request stays set after the thread has gone, and the next StartThread has to clear it, or the
// new thread would be told to stop at once.
TEST(Engine, ThreadStartsAndStopsPromptlyAndCanStartAgain)
{
    TIKOProClass engine;
    ASSERT_TRUE(engine.StartThread());
    ASSERT_NE(engine.GetThread(), nullptr);
    // A second start reports success without a stop in between, so the return value means that a
    // thread is running and not that a new one was made.
    EXPECT_TRUE(engine.StartThread()) << "a running thread is kept";

    // The thread sleeps until it is woken, so a stop that did not wake it would hang here.
    engine.StopThread();
    EXPECT_EQ(engine.GetThread(), nullptr);
    EXPECT_TRUE(engine.IsStopRequested());
    engine.StopThread();

    ASSERT_TRUE(engine.StartThread()) << "after a session expiry the thread is started again";
    EXPECT_FALSE(engine.IsStopRequested());
    engine.StopThread();
}

// Of the 100 rounds, 50 stop the thread explicitly and 50 destroy the engine while its thread is
// still running. The destructor has to end the thread itself in the second case.
TEST(Engine, HundredEnginesWithTheirThreadsComeAndGoCleanly)
{
    for (int i = 0; i < 100; ++i)
    {
        auto engine = std::make_unique<TIKOProClass>();
        ASSERT_TRUE(engine->StartThread());
        if (i % 2 == 0)
            engine->StopThread(); // the owner's order; odd rounds leave the stop to the destructor
    }
}

// SetGlobal takes a plain pointer, while the unique_ptr here remains the owner. The owner
// therefore has to set it back to null itself.
TEST(Engine, GlobalEngineIsPublishedAndWithdrawnByItsOwner)
{
    // This holds only if no test that ran earlier in the same process left an engine published.
    EXPECT_EQ(TIKOProClass::Get(), nullptr);
    {
        auto engine = std::make_unique<TIKOProClass>();
        TIKOProClass::SetGlobal(engine.get());
        EXPECT_EQ(TIKOProClass::Get(), engine.get());
        // Withdrawn before the closing brace destroys the engine, so that Get never returns a
        // dangling pointer.
        TIKOProClass::SetGlobal(nullptr);
    }
    EXPECT_EQ(TIKOProClass::Get(), nullptr);
}
