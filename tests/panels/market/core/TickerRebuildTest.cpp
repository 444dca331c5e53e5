// The ticker's worker copies figures while the stream writes the tables:
// each run sees whole rows, and a run copies only what changed.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/market/MarketData.h"
#include "engine/stream/MarketColumns.h"
#include "panels/market/core/TickerRebuild.h"
#include "tables/DataTable.h"
#include "tests/support/WaitFor.h"
#include "transport/OwnedRequest.h"

namespace ticker_rebuild_test
{

void WriteIndex(DataTable& table, const std::string& code, double close)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.FindRow(code);
    if (row == nullptr)
    {
        row = table.BeginRow();
        row->SetString(IndexColumn::Code, code);
    }
    // Close and change always move together, so a torn read would show.
    row->SetDouble(IndexColumn::Close, close);
    row->SetDouble(IndexColumn::Change, close - 1000);
    table.CommitRow();
}

/// Runs one rebuild to its end and takes its figures.
TickerSnapshot RunOnce(OwnedRequest<TickerRebuild>& rebuild)
{
    EXPECT_TRUE(rebuild->Start());
    EXPECT_TRUE(WaitFor([&] { return rebuild->GetState() == thread_wrapper::thread_request::Done; }));
    TickerSnapshot snapshot = rebuild->TakeSnapshot();
    rebuild->TryFinish();
    return snapshot;
}

TEST(TickerRebuild, CopiesWholeRowsWhileTheStreamWrites)
{
    MarketData market;
    DataTable& indices = market.GetIndexTable().Table;
    OwnedRequest<TickerRebuild> rebuild;
    rebuild->SetTables(indices, market.GetWorldIndexTable().Table, market.GetCurrencyTable().Table);

    std::atomic<bool> stop{false};
    std::thread stream(
        [&]
        {
            for (int tick = 0; !stop.load(); ++tick)
            {
                WriteIndex(indices, "COMPOSITE", 1000 + tick);
                WriteIndex(indices, "CODE" + std::to_string(tick % 40), 1000 + tick);
            }
        });
    int copies = 0;
    for (int run = 0; run < 50; ++run)
    {
        const TickerSnapshot snapshot = RunOnce(rebuild);
        if (!snapshot.HasIndices)
            continue;
        ++copies;
        for (const TickerIndexItem& item : snapshot.Indices)
            EXPECT_EQ(item.Change, item.Close - 1000) << item.Code;
    }
    stop.store(true);
    stream.join();
    EXPECT_GT(copies, 0);

    // Quiet tables: the next run copies nothing; closed: nothing ever again.
    RunOnce(rebuild);
    EXPECT_FALSE(RunOnce(rebuild).HasIndices);
    WriteIndex(indices, "COMPOSITE", 5);
    rebuild->Close();
    EXPECT_FALSE(RunOnce(rebuild).HasIndices);
}

} // namespace ticker_rebuild_test
