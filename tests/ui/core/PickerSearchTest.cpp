// The pickers' searches over real tables, name maps and SimString databases
// built the way the reference loaders build them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/reference/ReferenceListParser.h"
#include "engine/reference/SearchDatabase.h"
#include "tables/DataTable.h"
#include "tests/support/TempWorkDir.h"
#include "ui/core/PickerSearch.h"

namespace picker_search_test
{
using PickerSearch::NameMap;
using PickerSearch::Result;

/// A code-and-name table as the engine declares the stock and broker lists.
void DeclareCodeTable(DataTable& table)
{
    table.AddColumn(ColumnType::Text, "CODE", "Code", false, 60);
    table.AddColumn(ColumnType::Text, "NAME", "Name", false, 200);
    table.SetKeyColumn(0);
}

void AddRow(DataTable& table, const std::string& code, const std::string& name)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetString(0, code);
    row->SetString(1, name);
    table.CommitRow();
}

/// The list, name map and database of a reference list. `stocks` says
/// whether codes go into the database too (the stock loader's way).
struct ReferenceFixture
{
    ReferenceFixture(const std::string& path, int ngram) : database(path, ngram) { DeclareCodeTable(table); }

    /// Lists the entry (or only maps it, for a name whose code is not listed)
    /// and enters it into the database when it is rebuilt.
    void Add(const std::string& code, const std::string& name, bool listed = true)
    {
        const std::string key = ReferenceListParser::NameKey(name);
        names.emplace(key, code);
        texts.push_back(key);
        if (withCodes)
            texts.push_back(code);
        if (listed)
            AddRow(table, code, name);
    }

    void Build()
    {
        ASSERT_TRUE(database.BeginRebuild());
        for (const std::string& text : texts)
            database.Insert(text);
        ASSERT_TRUE(database.FinishRebuild());
    }

    /// The overlap query of the database, recording each threshold asked for.
    PickerSearch::ApproximateQuery CountingQuery()
    {
        return [this](const std::string& query, double threshold)
        {
            thresholds.push_back(threshold);
            return database.Retrieve(query, SearchDatabase::Overlap, threshold);
        };
    }

    DataTable table;
    NameMap names;
    SearchDatabase database;
    std::vector<std::string> texts;
    std::vector<double> thresholds;
    bool withCodes = false;
};

class StockSearchTest : public TempWorkDirTest
{
protected:
    void SetUp() override
    {
        m_Stocks.withCodes = true;
        m_Stocks.Add("ASII", "Astra International Tbk.");
        m_Stocks.Add("BBCA", "Bank Central Asia Tbk.");
        m_Stocks.Add("BBNI", "Bank Negara Indonesia (Persero) Tbk.");
        m_Stocks.Add("BBRI", "Bank Rakyat Indonesia (Persero) Tbk.");
        m_Stocks.Add("BMRI", "Bank Mandiri (Persero) Tbk.");
        m_Stocks.Add("TLKM", "Telkom Indonesia (Persero) Tbk.");
        m_Stocks.Add("UNVR", "Unilever Indonesia Tbk.");
        // Mapped but not listed, and first in key order among the names
        // holding "CENTRAL": the walk must pass it for a listed one.
        m_Stocks.Add("ACMT", "Alfa Central Mitra Tbk.", false);
        m_Stocks.Build();
    }

    Result Search(const std::string& text, bool partial = true)
    {
        m_Stocks.thresholds.clear();
        return PickerSearch::StockSearch(&m_Stocks.table, m_Stocks.names, m_Stocks.CountingQuery(), text,
                                         partial);
    }

    int Row(const std::string& code) { return PickerSearch::ItemSearch(&m_Stocks.table, code, false); }

    ReferenceFixture m_Stocks{"cdb/stockList.db", 5};
};

/// What a search ends with and how many queries it made on the way.
struct StockCase
{
    std::string text;
    bool partial;
    std::string code; ///< "" for -1
    bool fromList;
    std::size_t queries;
};

TEST_F(StockSearchTest, ListFirstThenLoweredThresholdsThenTheMapWalk)
{
    const std::vector<StockCase> cases = {
        // Code prefixes: the list alone, no query.
        {"B", true, "BBCA", true, 0},
        {"bbr", true, "BBRI", true, 0},
        {"", true, "ASII", true, 0},
        {"", false, "ASII", true, 0},
        // Asked for exactly, a prefix misses the list; the code BBRI that
        // the fifth query (about 0.4) finds is no name key: -1.
        {"BBR", false, "", false, 5},
        // A name fragment: 6 of its 10 n-grams begin the Telkom key, so
        // the third query (about 0.6) is the first with results.
        {"TELKOM", true, "TLKM", false, 3},
        // 3 of 10 shared: only the sixth query (about 0.3) finds it.
        {"TELXYZ", true, "TLKM", false, 6},
        // Inside a name: 3 of 11 n-grams, under every threshold; the walk
        // passes the unlisted ACMT and takes the first listed holder.
        {"CENTRAL", true, "BBCA", false, 6},
        // The walk is case-sensitive.
        {"central", true, "", false, 6},
        {"QQQQ", true, "", false, 6},
    };
    for (const StockCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        const Result result = Search(c.text, c.partial);
        EXPECT_EQ(result, (Result{c.code.empty() ? -1 : Row(c.code), c.fromList}));
        EXPECT_EQ(m_Stocks.thresholds.size(), c.queries);
    }
}

TEST_F(StockSearchTest, ThresholdsRunFromPointEightToAboutPointThreeInStepsOfATenth)
{
    Search("QQQQ");
    const std::vector<double> expected = {0.8, 0.7, 0.6, 0.5, 0.4, 0.3};
    ASSERT_EQ(m_Stocks.thresholds.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(m_Stocks.thresholds[i], expected[i], 1e-6) << i;
    // The last query stays above the bound, which is itself a
    // single-precision 0.2 just above two tenths.
    EXPECT_GT(m_Stocks.thresholds.back(), 0.2f);
}

TEST_F(StockSearchTest, ADashPassesOverResultsLongerThanFiveCharacters)
{
    // "TELKOM" shapes with and without a dash share the same n-grams with the
    // Telkom key; with the dash, that long key is passed over.
    EXPECT_EQ(Search("TELKOMX"), (Result{Row("TLKM"), false}));
    EXPECT_EQ(Search("TELKOM-"), (Result{-1, false}));

    // A name short enough to be a code is not passed over.
    TempWorkDir rebuilt;
    ReferenceFixture stocks("cdb/stockList.db", 5);
    stocks.Add("XLXL", "XL");
    stocks.Add("XLSM", "XL Smart Telecom Sejahtera Tbk.");
    stocks.Build();
    const auto search = [&](const std::string& text)
    {
        return PickerSearch::StockSearch(&stocks.table, stocks.names, stocks.CountingQuery(), text, true);
    };
    EXPECT_EQ(search("XLS-"), (Result{0, false}));
    EXPECT_EQ(search("XLSM-"), (Result{-1, false})) << "a short result that is no name key decides too";
}

TEST_F(StockSearchTest, OnlyTheFirstElevenResultsAreLookedAt)
{
    // The database gives shorter texts first, so the order is scripted here:
    // eleven long names passed over for the dash, then a short key.
    std::vector<std::string> results(11, "BANKCENTRALASIATBK.");
    results.push_back("TLKM");
    const auto scripted = [&results](const std::string&, double)
    {
        return results;
    };
    NameMap names = m_Stocks.names;
    names.emplace("TLKM", "TLKM");

    EXPECT_EQ(PickerSearch::StockSearch(&m_Stocks.table, names, scripted, "TEL-", true), (Result{-1, false}));
    results.erase(results.begin());
    EXPECT_EQ(PickerSearch::StockSearch(&m_Stocks.table, names, scripted, "TEL-", true),
              (Result{Row("TLKM"), false}));
}

TEST_F(StockSearchTest, WithoutAListOrADatabaseNothingIsFound)
{
    SearchDatabase closed("cdb/none.db", 5);
    EXPECT_EQ(
        PickerSearch::StockSearch(nullptr, m_Stocks.names, PickerSearch::OverlapQuery(closed), "BBCA", true),
        (Result{-1, false}));
    DataTable empty;
    DeclareCodeTable(empty);
    EXPECT_EQ(PickerSearch::StockSearch(&empty, {}, PickerSearch::OverlapQuery(closed), "", true),
              (Result{-1, false}));
}

class BrokerSearchTest : public TempWorkDirTest
{
protected:
    void SetUp() override
    {
        m_Brokers.Add("CC", "Mandiri Sekuritas");
        m_Brokers.Add("NI", "BNI Sekuritas");
        m_Brokers.Add("PD", "Indo Premier Sekuritas");
        m_Brokers.Add("SQ", "BCA Sekuritas");
        m_Brokers.Add("YP", "Mirae Asset Sekuritas Indonesia");
        m_Brokers.Build();
    }

    Result Search(const std::string& text, bool partial = true)
    {
        m_Brokers.thresholds.clear();
        return PickerSearch::BrokerSearch(&m_Brokers.table, m_Brokers.names, m_Brokers.CountingQuery(), text,
                                          partial);
    }

    int Row(const std::string& code) { return PickerSearch::ItemSearch(&m_Brokers.table, code, false); }

    ReferenceFixture m_Brokers{"cdb/brkList.db", 3};
};

TEST_F(BrokerSearchTest, TwoCharactersSearchTheCodesLongerTextsTheNames)
{
    const std::vector<StockCase> cases = {
        {"Y", true, "YP", true, 0},
        {"yp", false, "YP", true, 0},
        {"MI", true, "", false, 0},
        {"", true, "CC", true, 0},
        // From three characters on only the names count: one query at 0.6.
        {"MIR", true, "YP", false, 1},
        {"BCA", true, "SQ", false, 1},
        {"MANDIRI", true, "CC", false, 1},
        {"SEKURITASI", true, "YP", false, 1},
        // Inside a name, 5 of 9 n-grams: nothing at 0.6, and the walk finds
        // the name holding the text.
        {"REMIERS", true, "PD", false, 1},
        {"ZZZ", true, "", false, 1},
    };
    for (const StockCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Search(c.text, c.partial), (Result{c.code.empty() ? -1 : Row(c.code), c.fromList}));
        EXPECT_EQ(m_Brokers.thresholds.size(), c.queries);
        for (const double threshold : m_Brokers.thresholds)
            EXPECT_EQ(threshold, 0.6);
    }
}

TEST_F(BrokerSearchTest, TheFirstElevenMappedResultsWhoseCodeIsListedDecide)
{
    // Twelve names alike; only the last one's code is listed.
    TempWorkDir rebuilt;
    ReferenceFixture brokers("cdb/brkList.db", 3);
    for (int i = 0; i < 12; ++i)
    {
        const std::string letter(1, static_cast<char>('A' + i));
        brokers.Add("Z" + letter, "Sinar Sekuritas " + letter, i == 11);
    }
    brokers.Build();
    const auto search = [&](const std::string& text)
    {
        return PickerSearch::BrokerSearch(&brokers.table, brokers.names, brokers.CountingQuery(), text, true);
    };
    ASSERT_EQ(brokers.database.Retrieve("SINARSEKURITAS", SearchDatabase::Overlap, 0.6).size(), 12u);
    EXPECT_EQ(search("SINARSEKURITAS"), (Result{-1, false})) << "the twelfth result is not looked at";

    // With one unlisted name fewer the listed one is the eleventh.
    TempWorkDir again;
    ReferenceFixture fewer("cdb/brkList.db", 3);
    for (int i = 1; i < 12; ++i)
    {
        const std::string letter(1, static_cast<char>('A' + i));
        fewer.Add("Z" + letter, "Sinar Sekuritas " + letter, i == 11);
    }
    fewer.Build();
    EXPECT_EQ(
        PickerSearch::BrokerSearch(&fewer.table, fewer.names, fewer.CountingQuery(), "SINARSEKURITAS", true),
        (Result{0, false}));
}

struct ListCase
{
    std::string text;
    bool partial;
    int row;
};

TEST(PickerListSearchTest, FirstRowFromTheTopIgnoringCase)
{
    DataTable table;
    DeclareCodeTable(table);
    for (const char* code : {"Energy", "Finance", "FINANCE-2", "Basic Materials"})
        AddRow(table, code, "");
    const std::vector<ListCase> cases = {
        {"", true, -1},       {"", false, -1},       {"f", true, 1},
        {"FIN", true, 1},     {"finance", false, 1}, {"FINANCE-", true, 2},
        {"Finan", false, -1}, {"Energy ", true, -1}, {"basic materials", false, 3},
        {"x", true, -1},
    };
    for (const ListCase& c : cases)
        EXPECT_EQ(PickerSearch::ListSearch(&table, c.text, c.partial), c.row)
            << '"' << c.text << '"' << c.partial;
    EXPECT_EQ(PickerSearch::ItemSearch(&table, "", false), 0)
        << "the item search takes an empty text as row 0";
    EXPECT_EQ(PickerSearch::ListSearch(nullptr, "E", true), -1);
}

TEST(PickerListSearchTest, TextsOfRowsAndColumnsThatHoldNone)
{
    DataTable numbers;
    numbers.AddColumn(ColumnType::Int, "ID", "Id", false, 40);
    numbers.SetKeyColumn(0);
    {
        DataTable::ScopedLock lock(numbers);
        numbers.BeginRow()->SetInt(0, 7);
        numbers.CommitRow();
    }
    EXPECT_EQ(PickerSearch::FirstColumnText(&numbers, 0), "") << "a number column lists no text";
    EXPECT_EQ(PickerSearch::ListSearch(&numbers, "7", true), -1);

    DataTable codes;
    DeclareCodeTable(codes);
    AddRow(codes, "BBCA", "Bank Central Asia Tbk.");
    EXPECT_EQ(PickerSearch::FirstColumnText(&codes, 0), "BBCA");
    EXPECT_EQ(PickerSearch::FirstColumnText(&codes, 1), "");
    EXPECT_EQ(PickerSearch::FirstColumnText(&codes, -1), "");
    EXPECT_EQ(PickerSearch::FirstColumnText(nullptr, 0), "");
}
} // namespace picker_search_test
