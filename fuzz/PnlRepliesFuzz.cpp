// Arbitrary reply bytes through the profit-and-loss readers of both pages,
// as a broken or hostile server would send them, plus the readers' own
// promises: rows are numbered 0, 1, ... in order, each names its account and
// stock, and a stop comes with its message.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "panels/account/core/PnlReply.h"
#include "tables/DataTable.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void ReadAndCheck(PnlReply::Page page, const std::string& reply)
{
    DataTable table;
    PnlReply::DeclareTable(page, table);
    const std::optional<std::string> message = PnlReply::Read(page, reply, table);
    Check(!message ||
          message->rfind(page == PnlReply::Page::Out ? "ProcessPnL: " : "ProcessPnLStockJournal: ", 0) == 0);
    DataTable::ScopedLock lock(table);
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        const DataRow* row = table.GetRow(i);
        std::int64_t id = -1;
        std::string account;
        std::string stock;
        row->GetInt64(PnlReply::OutId, id);
        row->GetString(PnlReply::OutAccount, account);
        row->GetString(PnlReply::OutStock, stock);
        Check(id == i && !account.empty() && !stock.empty());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);
    ReadAndCheck(PnlReply::Page::Out, reply);
    ReadAndCheck(PnlReply::Page::InOut, reply);
    return 0;
}
