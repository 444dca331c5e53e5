// The stream's per-record reference reads, decoded once per change of the
// lists: a busy market sends thousands of quotes and trades a second for a
// few hundred stocks whose lists change a few times a day.
#include "engine/reference/ReferenceCache.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/reference/RemarkNotations.h"
#include "engine/stream/StreamColour.h"
#include "stream/RemarkKey.h"

namespace
{
// What a stock's remark string must hold before each part of it is read.
constexpr std::size_t StatusLength = 3;
constexpr std::size_t ClassifiedLength = 16;
constexpr std::size_t IndexedLength = 25;
constexpr std::size_t WatchListLength = 30;

// Positions in a remark string: the trading board, the index memberships,
// the sector (and with the next character the sub-sector), the notation
// letters and the watch list.
constexpr std::size_t BoardPosition = 4;
constexpr std::size_t IndicesPosition = 5;
constexpr std::size_t IndicesLength = 9;
constexpr std::size_t SectorPosition = 14;
constexpr std::size_t SubSectorPosition = 15;
constexpr std::size_t NotationsPosition = 18;
constexpr std::size_t NotationsLength = 12;
constexpr std::size_t WatchListPosition = 29;

/// A colour written as a hexadecimal number in the 0x00BBGGRR form, read
/// as strtoul reads it (blanks, a sign and "0x" allowed, up to the first
/// other character). Plain digits, as the lists write colours, are read by
/// std::from_chars, at a fraction of strtoul's cost.
int HexColour(const std::string& text)
{
    unsigned long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
    if (error == std::errc() && stop == end)
        return static_cast<int>(value);
    return static_cast<int>(std::strtoul(text.c_str(), nullptr, 16));
}

/// The row key of the definition of the characters at a position of a remark string.
std::string KeyAt(const std::string& remarks, std::size_t position)
{
    return RemarkKey(static_cast<int>(position), std::string_view(remarks).substr(position, 1));
}

/// The DESCRIPTION of a definition row into `text`, present only when the
/// row is there and its description is not empty. The table's lock held.
void Describe(const DataTable& table, int column, const std::string& key, OptionalText& text)
{
    const DataRow* row = table.FindRow(key);
    text.Present = false;
    if (!row)
        return;
    row->GetString(column, text.Value);
    text.Present = !text.Value.empty();
}

} // namespace

/// A stock as read from its list row, before its remark string is decoded.
struct ReferenceCache::Listed
{
    std::string Code;
    std::string Remarks; ///< the second remark string
    short Sector = 0;
    bool Decode = false; ///< its index list is empty and its remark string long enough to decode
};

const StockFacts* ReferenceSnapshot::FindStock(std::string_view code) const
{
    return FindIn(m_Stocks, m_ShortStocks, code);
}

const BrokerFacts* ReferenceSnapshot::FindBroker(std::string_view code) const
{
    if (code.empty())
        return nullptr;
    return FindIn(m_Brokers, m_ShortBrokers, code);
}

ReferenceCache::ReferenceCache(ReferenceData& reference) : m_Reference(reference) {}

std::shared_ptr<const ReferenceSnapshot> ReferenceCache::Current()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    const ReferenceSnapshot::Generations now = ReadGenerations();
    if (m_Current && m_Current->m_Built == now)
        return m_Current;
    std::vector<ListChange> changes;
    {
        std::lock_guard<std::mutex> pending(m_PendingLock);
        changes.swap(m_Pending);
    }
    if (!m_Current)
    {
        m_Current = Build(now);
        return m_Current;
    }
    // Only the noted lists moved, and only by the noted writes: the entries
    // those writes touch are all that changed.
    const ReferenceSnapshot::Generations& built = m_Current->m_Built;
    bool covered = now.Brokers == built.Brokers && now.Sectors == built.Sectors;
    for (const ChangedList list :
         {ChangedList::Stocks, ChangedList::Remarks, ChangedList::Notations, ChangedList::NotationColours})
        covered = covered && CoveredBy(changes, list, GenerationOf(built, list), GenerationOf(now, list));
    if (covered)
        m_Current = Update(*m_Current, TouchedCodes(changes, built), now);
    else
        m_Current = Build(now);
    return m_Current;
}

void ReferenceCache::NoteStockChange(std::string_view code, std::uint64_t before, std::uint64_t after)
{
    Note({ChangedList::Stocks, 0, std::string(code), before, after});
}

void ReferenceCache::NoteDefinitionChange(ChangedList list, int position, std::string_view value,
                                          std::uint64_t before, std::uint64_t after)
{
    Note({list, position, std::string(value), before, after});
}

void ReferenceCache::Note(ListChange change)
{
    std::lock_guard<std::mutex> lock(m_PendingLock);
    // A list nobody reads between its writes (a whole answer before the
    // first quote) is rebuilt whole anyway: the notes stop growing there.
    if (m_Pending.size() < MaxPendingChanges)
        m_Pending.push_back(std::move(change));
}

std::uint64_t ReferenceCache::GenerationOf(const ReferenceSnapshot::Generations& generations,
                                           ChangedList list)
{
    switch (list)
    {
    case ChangedList::Stocks:
        return generations.Stocks;
    case ChangedList::Remarks:
        return generations.Remarks;
    case ChangedList::Notations:
        return generations.Notations;
    case ChangedList::NotationColours:
        return generations.NotationColours;
    }
    return 0;
}

bool ReferenceCache::CoveredBy(const std::vector<ListChange>& changes, ChangedList list, std::uint64_t from,
                               std::uint64_t to)
{
    // Generations only rise: a write that ended before the snapshot's was
    // read into it; the rest must follow on from each other up to now,
    // or some other write moved the list between them.
    std::uint64_t reached = from;
    for (const ListChange& change : changes)
    {
        if (change.List != list || change.After <= from)
            continue;
        if (change.Before != reached)
            return false;
        reached = change.After;
    }
    return reached == to;
}

std::vector<std::string> ReferenceCache::TouchedCodes(const std::vector<ListChange>& changes,
                                                      const ReferenceSnapshot::Generations& built)
{
    std::vector<std::string> codes;
    std::vector<const ListChange*> definitions;
    for (const ListChange& change : changes)
    {
        if (change.After <= GenerationOf(built, change.List))
            continue;
        if (change.List == ChangedList::Stocks)
            codes.push_back(change.Text);
        else
            definitions.push_back(&change);
    }
    if (!definitions.empty())
    {
        // The stocks whose remark strings read a changed definition: each
        // reads the definition of the characters at a position, the
        // sub-sector's of two; the index names serve every stock whose
        // index list is decoded.
        namespace S = StockListColumn;
        const DataTable& table = m_Reference.GetStockListTable();
        DataTable::ScopedLock lock(table);
        std::string remarks;
        for (int i = 0; i < table.GetRowCount(); ++i)
        {
            const DataRow* row = table.GetRow(i);
            row->GetString(S::Remarks2, remarks);
            const bool decoded = row->GetCell(S::Index).ToInt() == 0 && remarks.size() >= IndexedLength;
            const auto reads = [&](const ListChange& change)
            {
                if (change.List == ChangedList::Notations)
                    return decoded;
                const auto at = static_cast<std::size_t>(
                    change.Position == static_cast<int>(SubSectorPosition) ? SectorPosition
                                                                           : change.Position);
                return change.Position >= 0 && at < remarks.size() &&
                       std::string_view(remarks).substr(at, change.Text.size()) == change.Text;
            };
            if (std::any_of(definitions.begin(), definitions.end(),
                            [&](const ListChange* change) { return reads(*change); }))
                codes.push_back(row->GetCell(S::Code).ToString());
        }
    }
    // A code written twice is read once, as it stands now.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

std::uint64_t ReferenceCache::GetBuildCount() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Builds;
}

std::uint64_t ReferenceCache::GetUpdateCount() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Updates;
}

ReferenceSnapshot::Generations ReferenceCache::ReadGenerations() const
{
    return {m_Reference.GetStockListTable().GetGeneration(),
            m_Reference.GetRemarkTable().GetGeneration(),
            m_Reference.GetNotationTable().GetGeneration(),
            m_Reference.GetNotationColourTable().GetGeneration(),
            m_Reference.GetBrokerListTable().GetGeneration(),
            m_Reference.GetSectorsGeneration()};
}

std::pair<ReferenceCache::Listed, StockFacts> ReferenceCache::ReadListed(const DataRow& row)
{
    namespace S = StockListColumn;
    Listed stock;
    row.GetString(S::Code, stock.Code);
    StockFacts facts;
    row.GetString(S::Name, facts.Name);
    row.GetString(S::Remarks2, stock.Remarks);
    row.GetString(S::Index, facts.Index);
    row.GetShort(S::Lq45, facts.Lq45);
    row.GetShort(S::Syariah, facts.Syariah);
    row.GetDouble(S::TotalShares, facts.TotalShares);
    row.GetShort(S::Sector, stock.Sector);
    stock.Decode = facts.Index.empty() && stock.Remarks.size() >= IndexedLength;
    return {std::move(stock), std::move(facts)};
}

std::shared_ptr<const ReferenceSnapshot>
ReferenceCache::Build(const ReferenceSnapshot::Generations& generations)
{
    ++m_Builds;
    // The generations were read before any row: a list that changes while
    // this runs leaves the build marked older than it is, and the next
    // record builds again rather than keep what it may have missed.
    auto built = std::make_shared<ReferenceSnapshot>();
    built->m_Built = generations;
    built->m_Serial = m_Builds + m_Updates;
    auto& stocks = built->m_Stocks;

    // Each list under its own lock, one at a time.
    std::vector<std::pair<Listed, StockFacts*>> listed;
    {
        const DataTable& table = m_Reference.GetStockListTable();
        DataTable::ScopedLock lock(table);
        const int count = table.GetRowCount();
        stocks.reserve(static_cast<std::size_t>(count));
        listed.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            auto [stock, facts] = ReadListed(*table.GetRow(i));
            auto [it, added] = stocks.try_emplace(stock.Code);
            if (!added)
                continue;
            it->second = std::make_shared<StockFacts>(std::move(facts));
            listed.emplace_back(std::move(stock), it->second.get());
        }
    }
    const std::vector<std::pair<std::string, std::string>> toStore = Decode(listed);

    {
        namespace B = BrokerListColumn;
        const DataTable& table = m_Reference.GetBrokerListTable();
        DataTable::ScopedLock lock(table);
        const int count = table.GetRowCount();
        built->m_Brokers.reserve(static_cast<std::size_t>(count));
        std::string code;
        for (int i = 0; i < count; ++i)
        {
            const DataRow* row = table.GetRow(i);
            row->GetString(B::Code, code);
            if (code.empty())
                continue;
            BrokerFacts broker;
            row->GetString(B::Name, broker.Name);
            row->GetInt(B::Colour, broker.Colour);
            if (broker.Colour == 0)
                broker.Colour = StreamColour::White;
            if (auto [it, added] = built->m_Brokers.try_emplace(code); added)
                it->second = std::make_shared<BrokerFacts>(std::move(broker));
        }
    }
    return Publish(std::move(built), toStore);
}

std::shared_ptr<const ReferenceSnapshot>
ReferenceCache::Update(const ReferenceSnapshot& previous, const std::vector<std::string>& codes,
                       const ReferenceSnapshot::Generations& generations)
{
    ++m_Updates;
    // The other stocks' facts and the brokers' are what they were; only the
    // written entries are read and decoded again.
    auto built = std::make_shared<ReferenceSnapshot>();
    built->m_Built = generations;
    built->m_Serial = m_Builds + m_Updates;
    built->m_Stocks = previous.m_Stocks;
    built->m_Brokers = previous.m_Brokers;
    std::vector<std::pair<Listed, StockFacts*>> listed;
    {
        const DataTable& table = m_Reference.GetStockListTable();
        DataTable::ScopedLock lock(table);
        for (const std::string& code : codes)
        {
            const DataRow* row = table.FindRow(code);
            if (row == nullptr)
                continue;
            auto [stock, facts] = ReadListed(*row);
            auto [it, added] =
                built->m_Stocks.insert_or_assign(stock.Code, std::make_shared<StockFacts>(std::move(facts)));
            listed.emplace_back(std::move(stock), it->second.get());
        }
    }
    const std::vector<std::pair<std::string, std::string>> toStore = Decode(listed);
    return Publish(std::move(built), toStore);
}

std::vector<std::pair<std::string, std::string>>
ReferenceCache::Decode(std::vector<std::pair<Listed, StockFacts*>>& listed)
{
    {
        const DataTable& remarks = m_Reference.GetRemarkTable();
        DataTable::ScopedLock lock(remarks);
        const int description = RemarkColumn::Description;
        for (auto& [stock, facts] : listed)
        {
            const std::string& text = stock.Remarks;
            const std::string_view characters(text);
            facts->Status.assign(text.size() >= StatusLength ? characters.substr(0, 2)
                                                             : std::string_view("  "));
            if (text.size() >= WatchListLength)
            {
                facts->DeflatedWatchList.Present = true;
                facts->DeflatedWatchList.Value.assign(characters.substr(NotationsPosition, NotationsLength));
                Describe(remarks, description, KeyAt(text, WatchListPosition), facts->PlainWatchList);
            }
            if (text.size() < ClassifiedLength)
                continue;
            facts->Classified = true;
            Describe(remarks, description, KeyAt(text, SectorPosition), facts->Sector);
            // The sub-sector's definitions are keyed by both characters, the sector's and its own.
            Describe(remarks, description,
                     RemarkKey(static_cast<int>(SubSectorPosition), characters.substr(SectorPosition, 2)),
                     facts->SubSector);
            Describe(remarks, description, KeyAt(text, BoardPosition), facts->TradeBoard);
        }
    }

    {
        const DataTable& colours = m_Reference.GetNotationColourTable();
        DataTable::ScopedLock lock(colours);
        OptionalText colour;
        for (auto& [stock, facts] : listed)
        {
            facts->Colour = StreamColour::White;
            if (!facts->Classified)
                continue;
            Describe(colours, NotationColumn::Description, KeyAt(stock.Remarks, SectorPosition), colour);
            if (colour.Present)
                facts->Colour = HexColour(colour.Value);
        }
    }

    // An index list depends on nine characters of the remark string only,
    // and most stocks share a few patterns: each is decoded once. An empty
    // result is kept like any other, so a stock outside every index is not
    // decoded again for each of its quotes.
    std::map<std::string, std::string, std::less<>> decoded;
    std::vector<std::pair<std::string, std::string>> toStore;
    for (auto& [stock, facts] : listed)
    {
        if (!stock.Decode)
            continue;
        const std::string pattern = stock.Remarks.substr(IndicesPosition, IndicesLength);
        auto it = decoded.find(pattern);
        if (it == decoded.end())
            it = decoded.emplace(pattern, RemarkNotations::DecodeRemarks(m_Reference, stock.Remarks)).first;
        facts->Index = it->second;
        if (!facts->Index.empty())
            toStore.emplace_back(stock.Code, facts->Index);
    }

    const std::map<int, ReferenceData::Sector> sectors = m_Reference.GetSectors();
    for (auto& [stock, facts] : listed)
        if (const auto it = sectors.find(stock.Sector); it != sectors.end())
            facts->SectorColour = it->second.Colour;
    return toStore;
}

std::shared_ptr<const ReferenceSnapshot>
ReferenceCache::Publish(std::shared_ptr<ReferenceSnapshot> built,
                        const std::vector<std::pair<std::string, std::string>>& toStore)
{
    built->m_ShortStocks.Build(built->m_Stocks);
    built->m_ShortBrokers.Build(built->m_Brokers);
    if (!toStore.empty())
        if (const auto after = StoreIndexLists(toStore, built->m_Built.Stocks))
            built->m_Built.Stocks = *after;
    return built;
}

std::optional<std::uint64_t>
ReferenceCache::StoreIndexLists(const std::vector<std::pair<std::string, std::string>>& indexLists,
                                std::uint64_t seen)
{
    // The stock list shows the decoded lists too (and the loaders keep the
    // list's own): written where the list's is still empty.
    DataTable& stocks = m_Reference.GetStockListTable();
    DataTable::ScopedLock lock(stocks);
    const bool unchanged = stocks.GetGeneration() == seen;
    bool written = false;
    for (const auto& [code, index] : indexLists)
    {
        DataRow* row = stocks.FindRow(code);
        // A text cell reads as its length through ToInt: no copy to test it.
        if (!row || row->GetCell(StockListColumn::Index).ToInt() != 0)
            continue;
        row->SetString(StockListColumn::Index, index);
        written = true;
    }
    if (!written)
        return unchanged ? std::optional<std::uint64_t>(seen) : std::nullopt;
    stocks.IncrementVersion();
    // Only this write moved the list since the build read it: what was built
    // is what the list now holds.
    return unchanged ? std::optional<std::uint64_t>(stocks.GetGeneration()) : std::nullopt;
}
