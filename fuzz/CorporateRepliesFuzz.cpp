// Arbitrary bytes as the market-data host's company profile and stockholder
// aggregate replies and as each kind of its corporate-action lists, plus
// the readers' promises: a parse code only for a body that is no JSON,
// every tab written from what was read, the holders table keeping one row
// per id, each with its id, and every action record as wide as its table.
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <set>
#include <string>
#include <string_view>

#include "engine/research/CorporateActions.h"
#include "engine/research/Research.h"
#include "panels/research/core/CompanyProfileText.h"
#include "panels/research/core/StockOwnershipTable.h"
#include "tables/DataTable.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

/// Counts the tabs begun and ended.
class CountingWriter : public CompanyProfileWriter
{
public:
    void Begin(std::string_view, int, int, bool) override { ++m_Begun; }
    void SetFont(int, bool) override {}
    void Write(std::string_view) override {}
    void End() override { ++m_Ended; }

    int m_Begun = 0;
    int m_Ended = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    const CompanyProfileReply reply = CompanyProfileText::Read(body, std::locale::classic());
    Check((reply.parseError != 0) == (reply.outcome == CompanyProfileReply::Outcome::NotJson));
    Check(!body.empty() || reply.outcome == CompanyProfileReply::Outcome::Empty);
    CountingWriter writer;
    CompanyProfileText::Write(reply.model, writer);
    Check(writer.m_Begun == 5 && writer.m_Ended == 5);

    DataTable table;
    StockOwnershipTable::Declare(table);
    const int rows = StockOwnershipTable::Load(table, 200, body);
    DataTable::ScopedLock lock(table);
    Check(rows == table.GetRowCount());
    std::set<long long> ids;
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        const DataRow* row = table.GetRow(i);
        Check(row != nullptr);
        Check(ids.insert(row->GetCell(StockOwnershipTable::Column::Id).ToInt()).second);
    }

    Research research;
    for (const CorpActionKind kind : kCorpActionKinds)
    {
        const CorporateActions::Reply actions = CorporateActions::Read(kind, body, std::locale::classic());
        Check(actions.result == 1 || actions.records.empty());
        DataTable& actionTable = research.GetTable(kind);
        for (const CorporateActions::Record& record : actions.records)
            Check(static_cast<int>(record.size()) == actionTable.GetColumnCount());
        CorporateActions::Commit(actionTable, actions.records);
    }
    return 0;
}
