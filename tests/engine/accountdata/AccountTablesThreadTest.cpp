// Two fetches writing the trading-limit table at once while a third thread
// reads it: every row a reader sees is one fetch's row, whole.
#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/PortfolioRequests.h"
#include "tables/DataTable.h"

namespace account_tables_thread_test
{
constexpr int Rounds = 300;

/// The nine cells of a trading-limit row, from the balance (each cell its
/// column number) or the full fetch (each cell 100 + its column number).
std::vector<double> Cells(const DataRow& row)
{
    std::vector<double> cells;
    for (int column = 1; column < 9; ++column)
    {
        double value = 0;
        row.GetDouble(column, value);
        cells.push_back(value);
    }
    return cells;
}

TEST(AccountTablesThreads, TheBalanceAndTheFullFetchNeverMixARow)
{
    AccountData data;
    DataTable& limit = data.GetTradingLimitTable();
    // Balance: [4] + [6] = 10 is its POINTVALUE, [8] its haircut value.
    const std::string balance = "[\"BUDI SANTOSO\",1,2,3,4,5,6,0,8]\n[\"SITI RAHAYU\",1,2,3,4,5,6,0,8]\n";
    const std::vector<double> balanceRow = {1, 2, 3, 4, 5, 6, 10, 8};
    const std::string full = R"({"Name":"BUDI SANTOSO","OLT_TL":101,"CurrentRatio":102,"CurrentCash":103,)"
                             R"("cashT3":104,"todayTrx":105,"portfStock":[{"stockCode":"BBCA","volume":1,)"
                             R"("lastPrice":106,"haircutVal":108}]})";
    const std::vector<double> fullRow = {101, 102, 103, 104, 105, 106, 210, 108};

    std::latch start(3);
    std::atomic<int> writersLeft{2};
    std::atomic<int> mixed{0};
    std::atomic<long> rowsSeen{0};
    std::thread balanceFetch(
        [&]
        {
            start.arrive_and_wait();
            for (int i = 0; i < Rounds; ++i)
            {
                limit.Clear();
                PortfolioRequests::ReadBalanceLines(balance, limit);
            }
            --writersLeft;
        });
    std::thread fullFetch(
        [&]
        {
            start.arrive_and_wait();
            for (int i = 0; i < Rounds; ++i)
                PortfolioRequests::ReadPortfolioAI1(full, PortfolioTables::Of(data));
            --writersLeft;
        });
    std::thread reader(
        [&]
        {
            start.arrive_and_wait();
            // One more pass after both writers are done.
            for (bool last = false; !last;)
            {
                last = writersLeft.load() == 0;
                limit.VisitRows(0, limit.GetRowCount(),
                                [&](int, const DataRow& row)
                                {
                                    const std::vector<double> cells = Cells(row);
                                    if (cells != balanceRow && cells != fullRow)
                                        ++mixed;
                                    ++rowsSeen;
                                });
            }
        });
    balanceFetch.join();
    fullFetch.join();
    reader.join();

    EXPECT_EQ(mixed.load(), 0);
    EXPECT_GT(rowsSeen.load(), 0);
    DataTable::ScopedLock lock(limit);
    for (int i = 0; i < limit.GetRowCount(); ++i)
    {
        const std::vector<double> cells = Cells(*limit.GetRow(i));
        EXPECT_TRUE(cells == balanceRow || cells == fullRow) << i;
    }
}
} // namespace account_tables_thread_test
