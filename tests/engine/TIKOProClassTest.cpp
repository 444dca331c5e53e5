#include "engine/TIKOProClass.h"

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
    auto& ref = e.m_Reference;
    auto& mkt = e.m_Market;
    auto& acc = e.m_AccountData;
    auto& res = e.m_Research;
    auto& repo = e.m_Repo.m_RepoTables;
    return {
        {"m_AccountTable", &e.m_Accounts.m_AccountTable},
        {"m_StockListTable", &ref.m_StockListTable},
        {"m_OneDayStockListTable", &ref.m_OneDayStockListTable},
        {"m_BrokerListTable", &ref.m_BrokerListTable},
        {"m_EtfListTable", &ref.m_EtfListTable},
        {"m_RemarkTable", &ref.m_RemarkTable},
        {"m_NotationTable", &ref.m_NotationTable},
        {"m_NotationColourTable", &ref.m_NotationColourTable},
        {"m_StockQuoteTable", &mkt.m_StockQuoteTable.Table},
        {"m_BrokerQuoteTable", &mkt.m_BrokerQuoteTable.Table},
        {"m_IndexTable", &mkt.m_IndexTable.Table},
        {"m_WorldIndexTable", &mkt.m_WorldIndexTable.Table},
        {"m_CurrencyTable", &mkt.m_CurrencyTable.Table},
        {"m_RunningTradeTable", &mkt.m_RunningTradeTable.Table},
        {"m_NewsTable", &mkt.m_NewsTable.Table},
        {"m_PriceHistoryTable", &mkt.m_PriceHistoryTable},
        {"m_ConditionalOrderTable", &acc.m_ConditionalOrderTable},
        {"m_TradeHistoryTable", &acc.m_TradeHistoryTable},
        {"m_TransactionLimitTable", &acc.m_TransactionLimitTable},
        {"m_PortfolioTable", &acc.m_PortfolioTable},
        {"m_TradingLimitTable", &acc.m_TradingLimitTable},
        {"m_ReceivablePayableTable", &acc.m_ReceivablePayableTable},
        {"m_WithdrawableCashTable", &acc.m_WithdrawableCashTable},
        {"m_CashFlowTable", &acc.m_CashFlowTable},
        {"m_BankAccountTable", &acc.m_BankAccountTable},
        {"m_RightsAvailableTable", &acc.m_RightsAvailableTable},
        {"m_DailyTechnicalTable", &res.m_DailyTechnicalTable},
        {"m_SargaNewsTable", &res.m_SargaNewsTable},
        {"m_TradingIdeaTable", &res.m_TradingIdeaTable},
        {"m_InDepthTable", &res.m_InDepthTable},
        {"m_RupsTable", &res.m_RupsTable},
        {"m_WarrantTable", &res.m_WarrantTable},
        {"m_RightsIssueTable", &res.m_RightsIssueTable},
        {"m_StockDividendTable", &res.m_StockDividendTable},
        {"m_CashDividendTable", &res.m_CashDividendTable},
        {"m_ReverseSplitTable", &res.m_ReverseSplitTable},
        {"m_StockSplitTable", &res.m_StockSplitTable},
        {"m_RepoCustomerSummaryTable", &repo.m_CustomerSummaryTable},
        {"m_RepoContractTable", &repo.m_ContractTable},
        {"m_RepoCollateralSourceTable", &repo.m_CollateralSourceTable},
        {"m_RepoBankAccountTable", &repo.m_BankAccountTable},
        {"m_RepoStockCountTable", &repo.m_StockCountTable},
        {"m_RepoContractCollateralTable", &repo.m_ContractCollateralTable},
    };
}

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

std::map<std::string, std::vector<ExpectedColumn>> ReadSchemaFixture()
{
    std::ifstream in(std::string(TICKORA_TEST_DATA_DIR) + "/engine_schemas.tsv");
    EXPECT_TRUE(in.is_open());
    std::map<std::string, std::vector<ExpectedColumn>> tables;
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string part; std::getline(fields, part, '\t');)
            f.push_back(part);
        EXPECT_EQ(f.size(), 8u) << line;
        if (f.size() != 8)
            continue;
        tables[f[0]].push_back({std::stoi(f[1]), f[2], static_cast<short>(std::stoi(f[3])), f[4],
                                std::stoi(f[5]), f[6] == "1", f[7] == "key"});
    }
    return tables;
}

// Adds one row with a key of the table's key type; the value differs per call.
void AddRow(DataTable& table, int n)
{
    DataTable::ScopedLock lock(table);
    const int keyColumn = table.GetKeyColumn();
    DataRow* row = table.BeginRow();
    switch (table.GetSchema().GetType(keyColumn))
    {
    case ColumnType::Short:
        row->SetShort(keyColumn, static_cast<short>(n));
        break;
    case ColumnType::Int:
        row->SetInt(keyColumn, n);
        break;
    case ColumnType::Double:
        row->SetDouble(keyColumn, n + 0.5);
        break;
    default:
        row->SetString(keyColumn, "K" + std::to_string(n));
        break;
    }
    ASSERT_TRUE(table.CommitRow()) << "row not inserted";
}

TopicTablePtr MakeTopic(const std::string& key)
{
    auto topic = std::make_shared<TopicTable>();
    topic->Key = key;
    return topic;
}

void AddAccount(DataTable& accounts, const std::string& id, const std::string& type)
{
    DataTable::ScopedLock lock(accounts);
    DataRow* row = accounts.BeginRow();
    row->SetStringByKey("ID", id);
    row->SetStringByKey("ACCOUNT_TYPE", type);
    accounts.CommitRow();
}
} // namespace

TEST(EngineSchema, EveryTableMatchesTheGoldenSchemaList)
{
    TIKOProClass engine;
    const auto expected = ReadSchemaFixture();
    const Tables tables = AllTables(engine);

    std::set<std::string> expectedNames;
    for (const auto& [name, columns] : expected)
        expectedNames.insert(name);
    std::set<std::string> actualNames;
    for (const auto& [name, table] : tables)
        actualNames.insert(name);
    EXPECT_EQ(expectedNames, actualNames);
    EXPECT_EQ(expected.size(), 43u); // 36 declared schemas, the account table, six e-Repo tables

    for (const auto& [name, columns] : expected)
    {
        auto it = tables.find(name);
        if (it == tables.end())
            continue;
        const DataTable& table = *it->second;
        const ColumnSchema& schema = table.GetSchema();
        SCOPED_TRACE(name);
        EXPECT_EQ(schema.GetRecordCount(), static_cast<int>(columns.size()));
        EXPECT_EQ(schema.GetColumnCount(), static_cast<int>(columns.size())) << "duplicate key";
        for (const ExpectedColumn& c : columns)
        {
            SCOPED_TRACE(c.key);
            const DataColumn* column = schema.GetColumn(c.index);
            ASSERT_NE(column, nullptr);
            EXPECT_EQ(column->key, c.key);
            EXPECT_EQ(column->type, c.type);
            EXPECT_EQ(column->label, c.label);
            EXPECT_EQ(column->width, c.width);
            EXPECT_EQ(column->showZero, c.showZero);
            EXPECT_EQ(schema.GetIndex(c.key), c.index);
            if (c.isKey)
            {
                EXPECT_EQ(table.GetKeyColumn(), c.index);
            }
        }
    }
}

TEST(EngineSchema, NewEngineIsLoggedOutWithEmptyTablesButTheNotationSeed)
{
    TIKOProClass engine;
    EXPECT_EQ(engine.m_Stream.m_Socket, nullptr);
    EXPECT_EQ(engine.m_Stream.m_Connected.load(), 0);
    EXPECT_EQ(engine.m_Session.m_SessionState.load(), 0);
    EXPECT_TRUE(engine.m_Session.m_SessionMessage.empty());
    EXPECT_TRUE(engine.m_Session.m_SessionCookies.empty());
    EXPECT_FALSE(engine.m_Session.m_AdvancedOrderAgreed);
    EXPECT_EQ(engine.m_Accounts.m_IsConsolidated, 0);
    EXPECT_TRUE(engine.m_Stream.m_LastReceiveTime.IsValid());
    EXPECT_EQ(engine.m_Market.m_StockQuoteTable.RefCount, 0);
    EXPECT_EQ(engine.m_Market.m_RunningTradeTable.RefCount, 0);
    EXPECT_EQ(engine.m_StreamShared.m_ExchangeNotice, (std::array<std::uint8_t, 176>{}));

    for (const auto& [name, table] : AllTables(engine))
    {
        if (name == "m_NotationTable")
            continue;
        EXPECT_EQ(table->GetRowCount(), 0) << name;
    }

    DataTable& notation = engine.m_Reference.m_NotationTable;
    ASSERT_EQ(notation.GetRowCount(), 1);
    const DataRow* seed = notation.FindRow("00.0");
    ASSERT_NE(seed, nullptr);
    std::string text;
    seed->GetStringByKey("DESCRIPTION", text);
    EXPECT_EQ(text, "ALL");
    seed->GetStringByKey("VALUE", text);
    EXPECT_EQ(text, "0");
    int number = -1;
    seed->GetIntByKey("START", number);
    EXPECT_EQ(number, 0);
    seed->GetIntByKey("END", number);
    EXPECT_EQ(number, 0);
    // The colour table has the notation columns but no seed.
    EXPECT_EQ(engine.m_Reference.m_NotationColourTable.FindRow("00.0"), nullptr);
}

TEST(EngineSchema, TransactionLimitIsKeyedByADoubleAndReachedByPosition)
{
    TIKOProClass engine;
    DataTable& limit = engine.m_AccountData.m_TransactionLimitTable;
    AddRow(limit, 1);
    EXPECT_EQ(limit.FindRow("1.5"), nullptr);
    ASSERT_NE(limit.GetRow(0), nullptr);
    double cash = 0;
    limit.GetRow(0)->GetDouble(0, cash);
    EXPECT_DOUBLE_EQ(cash, 1.5);
}

TEST(Engine, IsOneDayAccountNeedsExactlyTypeO)
{
    TIKOProClass engine;
    DataTable& accounts = engine.m_Accounts.m_AccountTable;
    EXPECT_FALSE(engine.IsOneDayAccount("A1")) << "empty table";

    AddAccount(accounts, "A1", "O");
    AddAccount(accounts, "A2", "R");
    AddAccount(accounts, "A3", "OO");
    AddAccount(accounts, "A4", "o");
    AddAccount(accounts, "A5", "");

    const struct
    {
        const char* id;
        bool oneDay;
    } cases[] = {{"A1", true},  {"A2", false}, {"A3", false}, {"A4", false},
                 {"A5", false}, {"A9", false}, {"", false},   {"a1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(engine.IsOneDayAccount(c.id), c.oneDay) << c.id;
}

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

TEST(Engine, ClearMarketDataClearsExactlyTheMarketReferenceAndReportData)
{
    TIKOProClass engine;
    const Tables tables = AllTables(engine);
    for (const auto& [name, table] : tables)
    {
        AddRow(*table, 1);
        AddRow(*table, 2);
    }

    auto& subs = engine.m_Subscriptions;
    auto& acc = engine.m_AccountData;
    std::vector<std::vector<TopicTablePtr>*> clearedLists = {
        &subs.m_WatchLists,         &subs.m_TradeBookTopics,     &subs.m_OrderBookTopics,
        &subs.m_StockSummaryTopics, &subs.m_BrokerSummaryTopics, &subs.m_TimeAndSalesTopics,
        &acc.m_GtcOrderListTables,  &acc.m_OrderListTables,      &acc.m_TradeListTables,
        &acc.m_WithdrawListTables,  &acc.m_RightsListTables,     &subs.m_EtfNavTopics};
    std::vector<std::vector<TopicTablePtr>*> keptLists = {&subs.m_NegotiatedBookTopics,
                                                          &subs.m_OrderTrackingTopics, &subs.m_EtfOrderTopics,
                                                          &acc.m_TrailingOrderListTables};
    for (auto* list : clearedLists)
        list->push_back(MakeTopic("X"));
    for (auto* list : keptLists)
        list->push_back(MakeTopic("Y"));
    subs.m_BrokerDetailTopics.push_back(std::make_shared<BrokerDetailTopic>());

    // A reader that still holds a topic keeps it alive after the engine lets go.
    TopicTablePtr held = subs.m_TradeBookTopics.front();

    engine.m_Reference.m_Sectors[1] = {"Agriculture", 0x00FF00};
    engine.m_Reference.m_SubSectors[10] = {"Agriculture", "ALL SUBSECTORS"};
    engine.m_StreamShared.m_OrderDetails[{1, 2}] = "detail";
    engine.m_Reference.m_StockNameToCode["BANKX"] = "BBCA";

    engine.ClearMarketData();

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
        const int expectedRows = isCleared ? 0 : (name == "m_NotationTable" ? 3 : 2);
        EXPECT_EQ(table->GetRowCount(), expectedRows) << name;
        EXPECT_EQ(table->GetColumnCount() > 0, true) << name << " lost its schema";
    }
    EXPECT_EQ(engine.m_Accounts.m_AccountTable.GetKeyColumn(), 0);
    EXPECT_EQ(engine.m_Reference.m_NotationTable.GetKeyColumn(), 1);

    for (auto* list : clearedLists)
        EXPECT_TRUE(list->empty());
    for (auto* list : keptLists)
        EXPECT_EQ(list->size(), 1u);
    EXPECT_TRUE(subs.m_BrokerDetailTopics.empty());
    EXPECT_EQ(held->Key, "X");
    EXPECT_EQ(held.use_count(), 1);

    EXPECT_TRUE(engine.m_Reference.m_Sectors.empty());
    EXPECT_TRUE(engine.m_Reference.m_SubSectors.empty());
    EXPECT_TRUE(engine.m_StreamShared.m_OrderDetails.empty());
    EXPECT_EQ(engine.m_Reference.m_StockNameToCode.size(), 1u);
}

TEST(Engine, StopThreadWithoutAThreadReturnsAtOnce)
{
    TIKOProClass engine;
    engine.StopThread();
    engine.StopThread();
    EXPECT_EQ(engine.GetThread(), nullptr);
}

TEST(Engine, ThreadStartsAndStopsPromptlyAndCanStartAgain)
{
    TIKOProClass engine;
    ASSERT_TRUE(engine.StartThread());
    ASSERT_NE(engine.GetThread(), nullptr);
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

TEST(Engine, GlobalEngineIsPublishedAndWithdrawnByItsOwner)
{
    EXPECT_EQ(TIKOProClass::Get(), nullptr);
    {
        auto engine = std::make_unique<TIKOProClass>();
        TIKOProClass::SetGlobal(engine.get());
        EXPECT_EQ(TIKOProClass::Get(), engine.get());
        TIKOProClass::SetGlobal(nullptr);
    }
    EXPECT_EQ(TIKOProClass::Get(), nullptr);
}
