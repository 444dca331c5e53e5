// Arbitrary bytes as the chart host's broker ranking of a past day, merged
// into a broker quote table, plus the reader's promises: only 1 or -1, no
// row without its code, and totals that are the sums of the three boards.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/market/BrokerRankHistory.h"
#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceCache.h"
#include "engine/reference/ReferenceData.h"
#include "engine/stream/MarketColumns.h"
#include "tables/DataTable.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace Col = BrokerQuoteColumn;
    static ReferenceData reference;
    MarketData market;
    DataTable& table = market.GetBrokerQuoteTable().Table;
    const int result = BrokerRankHistory::ReadReply(std::string(reinterpret_cast<const char*>(data), size),
                                                    table, reference.GetCache());
    Check(result == 1 || result == -1);
    DataTable::ScopedLock lock(table);
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        const DataRow* row = table.GetRow(i);
        Check(row != nullptr && !row->GetCell(Col::Code).ToString().empty());
        std::int64_t trades = 0;
        for (const int group : {Col::Regular, Col::Negotiated, Col::Cash})
            trades += row->GetCell(group + Col::TotalFrequency).ToInt();
        Check(static_cast<int>(trades) == row->GetCell(Col::Total + Col::TotalFrequency).ToInt());
    }
    return 0;
}
