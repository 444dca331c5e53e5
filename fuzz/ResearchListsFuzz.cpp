// Arbitrary bytes as a chart host's research list, as a broken server would
// give it, merged twice into one research table, plus the reader's promises:
// a result of 1 or -1, and links that are the base followed by a file name.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/TableSchemas.h"
#include "engine/research/ResearchFeed.h"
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
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const std::string base = "https://chart.example";
    DataTable table;
    TableSchemas::DeclareResearch(table);
    for (int pass = 0; pass < 2; ++pass)
    {
        const int result = ResearchFeed::MergeReply(reply, base, table);
        Check(result == 1 || result == -1);
    }
    DataTable::ScopedLock lock(table);
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        std::string links;
        table.GetRow(i)->GetString(ResearchColumn::Links, links);
        Check(links.empty() || links.rfind(base, 0) == 0);
    }
    return 0;
}
