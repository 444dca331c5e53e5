#include "tables/DataTable.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>
#include <utility>
#include <wx/datetime.h>

namespace
{
std::int64_t DateTimeKey(const wxDateTime& dt)
{
    return dt.IsValid() ? dt.GetValue().GetValue() : std::numeric_limits<std::int64_t>::min();
}

// One count for every table of the process: a table made where a freed one
// lay, or refilled after a Clear to the version it had, still reads as new
// to a reader that remembers the old one's generation.
std::atomic<std::uint64_t> g_GenerationStamps{0};

std::uint64_t NextGenerationStamp()
{
    return g_GenerationStamps.fetch_add(1, std::memory_order_relaxed) + 1;
}
} // namespace

/// What the readers' copy lacks since the writer last brought it up to
/// date: the rows changed (each once), and the clears, removals and new
/// declarations in their order among them.
struct DataTable::ReaderUpdate
{
    enum class StepKind : std::uint8_t
    {
        Rows,       // the rows listed take their values again
        Clear,      // the copy is emptied
        Removal,    // the key's row leaves the order and the index
        Declaration // the copy is emptied and takes the columns and key column
    };
    struct Step
    {
        StepKind Kind;
        std::vector<int> Rows;
        std::string Key;
    };
    std::vector<Step> Steps;         // before the rows changed since the last of them
    std::vector<int> Changed;        // row ids changed since the last step, each once
    std::vector<std::uint8_t> Noted; // by row id: 1 when in Changed
    bool Due = false;                // something to hand over, if only the version

    /// Makes the rows changed so far a step of their own, before a removal.
    void CloseRows()
    {
        if (Changed.empty())
            return;
        Steps.push_back(Step{StepKind::Rows, SortedChanged(), {}});
        ForgetChanged();
    }
    /// A clear or declaration makes every step before it moot.
    void Restart(StepKind kind)
    {
        Steps.clear();
        ForgetChanged();
        Steps.push_back(Step{kind, {}, {}});
        Due = true;
    }
    /// The rows changed since the last step, in ascending order: the copy
    /// takes new rows in the order they were stored.
    const std::vector<int>& SortedChanged()
    {
        std::sort(Changed.begin(), Changed.end());
        return Changed;
    }
    /// Done with: nothing to hand over, the buffers kept for the next hold.
    void ForgetChanged()
    {
        for (const int id : Changed)
            Noted[static_cast<std::size_t>(id)] = 0;
        Changed.clear();
    }
    void Done()
    {
        Steps.clear();
        ForgetChanged();
        Due = false;
    }
};

/// An update the writer could not hand straight to the copy, because a
/// reader held it: the rows as they were at the end of the writer's hold,
/// for the copy's holder to apply. Applied batches go back to the writer to
/// be filled again, so a busy copy costs the writer no allocation.
struct DataTable::UpdateBatch
{
    struct Item
    {
        ReaderUpdate::StepKind Kind = ReaderUpdate::StepKind::Rows;
        int RowId = -1;
        DataRow Row;                   // bound to no schema: only copied from
        PackedRows::Handle Packed = 0; // a packed table's row instead
        std::string Key;
    };
    /// The next item to fill, reusing one left from an earlier filling.
    Item& Add(ReaderUpdate::StepKind kind)
    {
        if (Used == Items.size())
            Items.emplace_back();
        Item& item = Items[Used++];
        item.Kind = kind;
        return item;
    }
    std::vector<Item> Items;
    std::size_t Used = 0; // the items of this filling
    PackedRows Packed;    // a packed table's bytes, shared
    ColumnSchema Schema;  // for a declaration
    int KeyColumn = -1;
    int Version = 0;
    int AppendCount = 0;
    UpdateBatch* Older = nullptr; // the next on its stack
};

namespace
{
/// Pushes a batch onto a stack of batches one thread at a time pops or takes whole.
template <typename Batch>
void PushBatch(std::atomic<Batch*>& stack, Batch* batch)
{
    batch->Older = stack.load(std::memory_order_relaxed);
    while (!stack.compare_exchange_weak(batch->Older, batch, std::memory_order_release,
                                        std::memory_order_relaxed))
    {
    }
}

/// The spare batches a copy keeps for its writer at most.
constexpr int kSpareBatches = 8;
} // namespace

DataTable::DataTable() : m_Buffer(&m_Schema), m_Generation(NextGenerationStamp()) {}

void DataTable::RaiseGeneration()
{
    // Under the table's lock: each stamp drawn here is above the last one stored.
    m_Generation.store(NextGenerationStamp(), std::memory_order_release);
}

DataTable::~DataTable()
{
    // No reader is left (they hold the table's owner while they read): the
    // copy goes with the table, and is not brought up to date on the way,
    // nor, being a copy, applies what its table left it.
    m_Update.reset();
    m_Source = nullptr;
    Reset();
    for (std::atomic<UpdateBatch*>* stack : {&m_Waiting, &m_Spare})
        for (UpdateBatch* batch = stack->exchange(nullptr); batch != nullptr;)
            delete std::exchange(batch, batch->Older);
}

void DataTable::AddColumn(short type, const std::string& key, const std::string& label, bool showZero,
                          int width)
{
    ScopedLock lock(*this);
    m_Schema.AddColumn(type, key, label, showZero, width);
    NoteRedeclared();
}

void DataTable::AddColumn(short type, const std::string& key, const std::string& label, int /*unused*/,
                          std::uint8_t /*flag*/, std::uint8_t showZero, int width)
{
    AddColumn(type, key, label, showZero != 0, width);
}

bool DataTable::SetKeyColumn(int column)
{
    ScopedLock lock(*this);
    if (StoredRowCount() > 0)
        return false;
    m_KeyColumn = column;
    NoteRedeclared();
    return true;
}

int DataTable::GetKeyColumn() const
{
    ScopedLock lock(*this);
    return m_KeyColumn;
}

void DataTable::Reset()
{
    ScopedLock lock(*this);
    Clear();
    m_KeyColumn = -1;
    m_Schema.Clear();
    // A row holds no more cells than its schema has columns: the buffer starts afresh.
    m_Buffer = DataRow(&m_Schema);
    NoteRedeclared();
}

DataRow* DataTable::BeginRow()
{
    ScopedLock lock(*this);
    m_Buffer.ResetCells();
    m_RowPending = true;
    return &m_Buffer;
}

bool DataTable::InsertKey(const DataRow& buffer, int rowId)
{
    const CellValue& cell = buffer.GetCell(m_KeyColumn);
    // A missing cell reads as the zero of the conversion (GetCell gives bool
    // false, which converts to 0, 0.0, false and the invalid date-time) except
    // for text, which must read as empty.
    const bool haveCell = m_KeyColumn < buffer.GetCellCount();
    switch (KeyType())
    {
    case ColumnType::Text:
    {
        const std::string key = haveCell ? cell.ToString() : std::string();
        return !key.empty() && m_TextIndex.Insert(key, rowId);
    }
    case ColumnType::Bool:
        return m_BoolIndex.emplace(cell.ToBool(), rowId).second;
    case ColumnType::Char:
        return m_CharIndex.emplace(cell.ToChar(), rowId).second;
    case ColumnType::Short:
        return m_ShortIndex.emplace(cell.ToShort(), rowId).second;
    case ColumnType::Int:
        return m_IntIndex.emplace(cell.ToInt(), rowId).second;
    case ColumnType::Int64:
        return m_Int64Index.Insert(cell.ToInt64(), rowId);
    case ColumnType::Float:
        return m_FloatIndex.emplace(cell.ToFloat(), rowId).second;
    case ColumnType::Double:
        return m_DoubleIndex.emplace(cell.ToDouble(), rowId).second;
    case ColumnType::DateTime:
    case ColumnType::Date:
    case ColumnType::Time:
        return m_DateTimeIndex.emplace(DateTimeKey(cell.ToDateTime()), rowId).second;
    default:
        return false;
    }
}

bool DataTable::CommitRow()
{
    ScopedLock lock(*this);
    bool inserted = false;
    if (m_RowPending)
    {
        if (m_KeyColumn >= 0 && m_KeyColumn < m_Schema.GetColumnCount())
        {
            const int rowId = StoredRowCount();
            if (InsertKey(m_Buffer, rowId))
            {
                if (m_PackedMode)
                    m_Handles.push_back(m_Packed.Append(m_Buffer));
                else
                {
                    m_Rows.push_back(m_Buffer);
                    m_RowAddresses.push_back(&m_Rows.back());
                }
                m_RowOrder.push_back(rowId);
                m_Buffer.ResetCells();
                NoteChanged(rowId);
                inserted = true;
            }
        }
        m_RowPending = false;
    }
    ++m_Version;
    RaiseGeneration();
    if (m_Update)
        m_Update->Due = true;
    return inserted;
}

void DataTable::IncrementVersion()
{
    ScopedLock lock(*this);
    ++m_Version;
    RaiseGeneration();
    if (m_Update)
        m_Update->Due = true;
}

bool DataTable::RemoveRowByKey(std::string_view key)
{
    ScopedLock lock(*this);
    if (KeyType() != ColumnType::Text || key.empty())
        return false;
    const int rowId = m_TextIndex.Find(key);
    if (rowId < 0)
        return false;
    const auto pos = std::find(m_RowOrder.begin(), m_RowOrder.end(), rowId);
    if (pos != m_RowOrder.end())
        m_RowOrder.erase(pos);
    m_TextIndex.Erase(key);
    ++m_Layout;
    RaiseGeneration();
    NoteRemoval(key);
    return true;
}

void DataTable::Clear()
{
    ScopedLock lock(*this);
    m_Rows.clear();
    m_RowAddresses.clear();
    m_Packed.Clear();
    m_Handles.clear();
    m_UnpackedUsed = 0;
    m_UnpackedAt.clear();
    m_Repack.clear();
    m_RepackNoted.clear();
    m_RowOrder.clear();
    m_TextIndex.Clear();
    m_BoolIndex.clear();
    m_CharIndex.clear();
    m_ShortIndex.clear();
    m_IntIndex.clear();
    m_Int64Index.Clear();
    m_FloatIndex.clear();
    m_DoubleIndex.clear();
    m_DateTimeIndex.clear();
    m_Version = 0;
    m_AppendCount = 0;
    ++m_Layout;
    RaiseGeneration();
    NoteClear();
}

int DataTable::GetAppendCount() const
{
    ScopedLock lock(*this);
    return m_AppendCount;
}

void DataTable::IncrementAppendCount()
{
    ScopedLock lock(*this);
    ++m_AppendCount;
    if (m_Update)
        m_Update->Due = true;
}

int DataTable::GetVersion() const
{
    ScopedLock lock(*this);
    return m_Version;
}

int DataTable::GetRowCount() const
{
    ScopedLock lock(*this);
    return RowCountHeld();
}

int DataTable::IdAt(int position) const
{
    if (position < 0 || position >= RowCountHeld() || position >= static_cast<int>(m_RowOrder.size()))
        return -1;
    return m_RowOrder[static_cast<std::size_t>(position)];
}

DataRow* DataTable::RowForWritingNoted(int rowId)
{
    if (rowId < 0)
        return nullptr;
    NoteChanged(rowId);
    if (!m_PackedMode)
        return m_RowAddresses[static_cast<std::size_t>(rowId)];
    // A readers' copy shares its table's bytes and is written only by its
    // table's updates: what a reader writes into its row is not kept.
    if (m_Source != nullptr)
        return Unpacked(rowId);
    const auto at = static_cast<std::size_t>(rowId);
    if (m_RepackNoted.size() <= at)
        m_RepackNoted.resize(std::max(at + 1, m_Handles.size()), 0);
    if (m_RepackNoted[at] == 0)
    {
        m_RepackNoted[at] = 1;
        m_Repack.push_back(rowId);
    }
    return Unpacked(rowId);
}

bool DataTable::KeepRowsPacked()
{
    ScopedLock lock(*this);
    if (StoredRowCount() > 0 || m_Schema.GetColumnCount() > 255)
        return false;
    m_PackedMode = true;
    return true;
}

DataRow* DataTable::Unpacked(int rowId) const
{
    const auto at = static_cast<std::size_t>(rowId);
    if (m_UnpackedAt.size() <= at)
        m_UnpackedAt.resize(std::max(at + 1, m_Handles.size()), -1);
    int& place = m_UnpackedAt[at];
    if (place >= 0)
        return &m_Unpacked[static_cast<std::size_t>(place)];
    if (m_UnpackedUsed == m_Unpacked.size())
        m_Unpacked.emplace_back(&m_Schema);
    if (m_UnpackedIds.size() <= m_UnpackedUsed)
        m_UnpackedIds.resize(m_UnpackedUsed + 1);
    place = static_cast<int>(m_UnpackedUsed);
    m_UnpackedIds[m_UnpackedUsed] = rowId;
    DataRow& row = m_Unpacked[m_UnpackedUsed++];
    m_Packed.Unpack(m_Handles[at], row);
    return &row;
}

void DataTable::EndPackedHold() const
{
    auto* self = const_cast<DataTable*>(this);
    for (const int id : m_Repack)
    {
        const auto at = static_cast<std::size_t>(id);
        self->m_Handles[at] = self->m_Packed.Append(m_Unpacked[static_cast<std::size_t>(m_UnpackedAt[at])]);
        m_RepackNoted[at] = 0;
    }
    m_Repack.clear();
    for (std::size_t i = 0; i < m_UnpackedUsed; ++i)
        m_UnpackedAt[static_cast<std::size_t>(m_UnpackedIds[i])] = -1;
    m_UnpackedUsed = 0;
    // A hold that read many rows at once leaves no more than a part's worth kept.
    constexpr std::size_t KeptUnpacked = 512;
    if (m_Unpacked.size() > KeptUnpacked)
    {
        m_Unpacked.resize(KeptUnpacked, DataRow(&m_Schema));
        m_Unpacked.shrink_to_fit();
        m_UnpackedIds.resize(KeptUnpacked);
        m_UnpackedIds.shrink_to_fit();
    }
}

const DataRow* DataTable::GetRow(int position) const
{
    ScopedLock lock(*this);
    return RowForReading(IdAt(position));
}

DataRow* DataTable::GetRow(int position)
{
    ScopedLock lock(*this);
    return RowForWriting(IdAt(position));
}

template <typename Map, typename Key>
int DataTable::FindIdIn(const Map& index, short wantedType, const Key& key) const
{
    if (KeyType() != wantedType)
        return -1;
    const auto it = index.find(key);
    return it == index.end() ? -1 : it->second;
}

DataRow* DataTable::FindRow(std::string_view key)
{
    ScopedLock lock(*this);
    return RowForWriting(FindTextId(key));
}

const DataRow* DataTable::FindRow(std::string_view key) const
{
    ScopedLock lock(*this);
    return RowForReading(FindTextId(key));
}

DataRow* DataTable::FindRowByInt(int key)
{
    ScopedLock lock(*this);
    return RowForWriting(FindIdIn(m_IntIndex, ColumnType::Int, key));
}
DataRow* DataTable::FindRowByShort(short key)
{
    ScopedLock lock(*this);
    return RowForWriting(FindIdIn(m_ShortIndex, ColumnType::Short, key));
}
DataRow* DataTable::FindRowByFloat(float key)
{
    ScopedLock lock(*this);
    return RowForWriting(FindIdIn(m_FloatIndex, ColumnType::Float, key));
}
DataRow* DataTable::FindRowByInt64(std::int64_t key)
{
    ScopedLock lock(*this);
    return RowForWriting(KeyType() == ColumnType::Int64 ? m_Int64Index.Find(key) : -1);
}

int DataTable::FindRowIndex(std::string_view key) const
{
    ScopedLock lock(*this);
    return FindTextId(key);
}

void DataTable::ClearHighlights()
{
    // By the time a board's timer clears the marks, its rows are cold in the
    // cache, and a quote waits for the clear: the rows of a part are fetched
    // at once instead of one after another, which takes a fraction of the
    // time, and a quote that waits is let in between two parts.
    constexpr std::size_t kRowsAtOnce = 32;
    ScopedLock lock(*this);
    // Packed rows keep no marks.
    if (m_PackedMode)
        return;
    std::uint64_t layout = m_Layout;
    std::size_t first = 0;
    while (first < m_RowOrder.size())
    {
        const std::size_t end = std::min(m_RowOrder.size(), first + kRowsAtOnce);
        for (std::size_t i = first; i < end; ++i)
            __builtin_prefetch(m_RowAddresses[static_cast<std::size_t>(m_RowOrder[i])], 1);
        for (std::size_t i = first; i < end; ++i)
            m_RowAddresses[static_cast<std::size_t>(m_RowOrder[i])]->ClearHighlights();
        first = end;
        // Rows removed meanwhile move the later ones up: clearing from the
        // start again misses none (clearing a row twice is harmless).
        if (m_Mutex.Relax() && m_Layout != layout)
        {
            layout = m_Layout;
            first = 0;
        }
    }
}

namespace
{
/// How long a thread that finds a table locked keeps trying before it sleeps.
/// A hold is a part of a pass or one record's write, a few tens of
/// microseconds; a thread put to sleep instead waits for the scheduler to
/// run it again once the lock is free, which on a busy machine is a whole
/// time slice, milliseconds for a quote.
constexpr std::chrono::microseconds SpinBeforeSleeping{150};

void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}
} // namespace

void DataTable::Mutex::LockAfterWaiting()
{
    LockWaitObserver* const observer = m_Observer.load(std::memory_order_acquire);
    const auto start = std::chrono::steady_clock::now();
    // Counted while trying and while blocked, so that a thread reading many
    // rows in parts knows to let this one in between two parts.
    m_Waiting.fetch_add(1, std::memory_order_relaxed);
    // With one core the holder cannot run while this one tries.
    static const bool spin = std::thread::hardware_concurrency() > 1;
    bool taken = false;
    for (unsigned tries = 1; spin && !(taken = m_Mutex.try_lock()); ++tries)
    {
        CpuRelax();
        if (tries % 64 == 0 && std::chrono::steady_clock::now() - start > SpinBeforeSleeping)
            break;
    }
    if (!taken)
        m_Mutex.lock();
    m_Waiting.fetch_sub(1, std::memory_order_relaxed);
    m_WaitedTakes.fetch_add(1, std::memory_order_relaxed);
    if (observer)
        observer->Waited(std::chrono::steady_clock::now() - start);
}

void DataTable::Mutex::LetWaitersIn() const
{
    // A holder would wait for itself; a waiter always gets the lock once no one
    // holds it, so the wait ends, after the waiter's own time to wake up.
    if (m_Waiting.load(std::memory_order_relaxed) == 0 ||
        m_Owner.load(std::memory_order_relaxed) == ThisThread())
        return;
    const unsigned seen = m_WaitedTakes.load(std::memory_order_relaxed);
    while (m_WaitedTakes.load(std::memory_order_relaxed) == seen &&
           m_Waiting.load(std::memory_order_relaxed) > 0)
        std::this_thread::yield();
}

bool DataTable::Mutex::Relax()
{
    if (m_Depth != 1 || m_Waiting.load(std::memory_order_relaxed) == 0)
        return false;
    unlock();
    LetWaitersIn();
    lock();
    return true;
}

void DataTable::EndHold() const
{
    auto* self = const_cast<DataTable*>(this);
    // Rows written are packed again before the copy takes them.
    if (m_PackedMode && m_Source == nullptr)
        EndPackedHold();
    if (m_Update && m_Update->Due)
        self->UpdateReadersCopy();
    if (m_Source != nullptr)
        self->ReleaseCopy();
    else
        m_Mutex.unlock();
}

DataTable& DataTable::ReadersCopy()
{
    if (!m_KeepsCopy.load(std::memory_order_acquire))
        return *this;
    if (DataTable* copy = m_CopyAddress.load(std::memory_order_acquire))
        return *copy;
    ScopedLock lock(*this);
    if (!m_Copy)
    {
        m_Copy = MakeReadersCopy();
        m_Update = std::make_unique<ReaderUpdate>();
        m_CopyAddress.store(m_Copy.get(), std::memory_order_release);
    }
    return *m_Copy;
}

std::unique_ptr<DataTable> DataTable::MakeReadersCopy()
{
    auto copy = std::make_unique<DataTable>();
    copy->m_Source = this;
    ScopedLock copyLock(*copy);
    copy->TakeDeclaration(m_Schema, m_KeyColumn);
    copy->m_PackedMode = m_PackedMode;
    if (m_PackedMode)
    {
        // The same bytes: packed rows never change once written.
        copy->m_Packed.ShareFrom(m_Packed);
        copy->m_Handles = m_Handles;
    }
    for (DataRow* row : m_RowAddresses)
    {
        copy->m_Rows.emplace_back(&copy->m_Schema);
        copy->m_RowAddresses.push_back(&copy->m_Rows.back());
        copy->m_Rows.back().TakeForReaders(*row);
        row->ClearHighlights();
    }
    // Stored rows that were removed keep their ids but are in neither.
    copy->m_RowOrder = m_RowOrder;
    copy->m_TextIndex = m_TextIndex;
    copy->m_BoolIndex = m_BoolIndex;
    copy->m_CharIndex = m_CharIndex;
    copy->m_ShortIndex = m_ShortIndex;
    copy->m_IntIndex = m_IntIndex;
    copy->m_Int64Index = m_Int64Index;
    copy->m_FloatIndex = m_FloatIndex;
    copy->m_DoubleIndex = m_DoubleIndex;
    copy->m_DateTimeIndex = m_DateTimeIndex;
    copy->m_Version = m_Version;
    copy->m_AppendCount = m_AppendCount;
    copy->RaiseGeneration();
    return copy;
}

void DataTable::NoteChangedRow(int rowId)
{
    ReaderUpdate& update = *m_Update;
    const auto at = static_cast<std::size_t>(rowId);
    if (update.Noted.size() <= at)
        update.Noted.resize(std::max(at + 1, static_cast<std::size_t>(StoredRowCount())), 0);
    if (update.Noted[at] == 0)
    {
        update.Noted[at] = 1;
        update.Changed.push_back(rowId);
    }
    update.Due = true;
}

void DataTable::NoteClear()
{
    if (m_Update)
        m_Update->Restart(ReaderUpdate::StepKind::Clear);
}

void DataTable::NoteRedeclared()
{
    if (m_Update)
        m_Update->Restart(ReaderUpdate::StepKind::Declaration);
}

void DataTable::NoteRemoval(std::string_view key)
{
    if (!m_Update)
        return;
    // A row added and removed in one hold is added to the copy before it is
    // removed there, as here.
    m_Update->CloseRows();
    m_Update->Steps.push_back(ReaderUpdate::Step{ReaderUpdate::StepKind::Removal, {}, std::string(key)});
    m_Update->Due = true;
}

void DataTable::CopyRowInto(DataTable& copy, int rowId)
{
    if (m_PackedMode)
    {
        copy.TakePackedRow(rowId, m_Handles[static_cast<std::size_t>(rowId)]);
        return;
    }
    DataRow& row = *m_RowAddresses[static_cast<std::size_t>(rowId)];
    copy.TakeRow(rowId, row);
    // The marks are handed over: the copy gathers them until a reader clears them.
    row.ClearHighlights();
}

void DataTable::TakeDeclaration(const ColumnSchema& schema, int keyColumn)
{
    Clear();
    m_Schema = schema;
    m_KeyColumn = keyColumn;
    m_Buffer = DataRow(&m_Schema);
}

void DataTable::TakeRow(int rowId, const DataRow& row)
{
    const auto at = static_cast<std::size_t>(rowId);
    if (at < m_Rows.size())
    {
        m_RowAddresses[at]->TakeForReaders(row);
        return;
    }
    // The writer hands its new rows over in ascending order from where the
    // copy ends, each entered into its order and index when it was stored.
    if (at != m_Rows.size())
        return;
    m_Rows.emplace_back(&m_Schema);
    DataRow& taken = m_Rows.back();
    m_RowAddresses.push_back(&taken);
    taken.TakeForReaders(row);
    if (m_KeyColumn >= 0 && m_KeyColumn < m_Schema.GetColumnCount() && InsertKey(taken, rowId))
        m_RowOrder.push_back(rowId);
}

void DataTable::TakePackedRow(int rowId, PackedRows::Handle handle)
{
    const auto at = static_cast<std::size_t>(rowId);
    if (at < m_Handles.size())
    {
        m_Handles[at] = handle;
        return;
    }
    if (at != m_Handles.size())
        return;
    m_Handles.push_back(handle);
    if (m_KeyColumn >= 0 && m_KeyColumn < m_Schema.GetColumnCount() && InsertKey(*Unpacked(rowId), rowId))
        m_RowOrder.push_back(rowId);
}

void DataTable::UpdateReadersCopy()
{
    ReaderUpdate& update = *m_Update;
    DataTable& copy = *m_Copy;
    const std::vector<int>& rows = update.SortedChanged();
    if (copy.m_Mutex.try_lock())
    {
        // Batches left earlier come first.
        copy.ApplyWaitingBatches();
        // A packed table's rows are its bytes, which the copy reads too.
        const auto shareBytes = [&]
        {
            if (m_PackedMode)
                copy.m_Packed.ShareFrom(m_Packed);
        };
        shareBytes();
        for (const ReaderUpdate::Step& step : update.Steps)
        {
            switch (step.Kind)
            {
            case ReaderUpdate::StepKind::Rows:
                for (const int id : step.Rows)
                    CopyRowInto(copy, id);
                break;
            case ReaderUpdate::StepKind::Clear:
                copy.Clear();
                shareBytes();
                break;
            case ReaderUpdate::StepKind::Removal:
                copy.RemoveRowByKey(step.Key);
                break;
            case ReaderUpdate::StepKind::Declaration:
                copy.TakeDeclaration(m_Schema, m_KeyColumn);
                shareBytes();
                break;
            }
        }
        for (const int id : rows)
            CopyRowInto(copy, id);
        copy.m_Version = m_Version;
        copy.m_AppendCount = m_AppendCount;
        copy.RaiseGeneration();
        // Only writers leave batches, and only under this table's lock:
        // none came meanwhile.
        copy.EndCopyHold();
        update.Done();
        return;
    }

    UpdateBatch* batch = copy.TakeSpareBatch();
    const auto addRows = [&](const std::vector<int>& ids)
    {
        for (const int id : ids)
        {
            UpdateBatch::Item& item = batch->Add(ReaderUpdate::StepKind::Rows);
            item.RowId = id;
            if (m_PackedMode)
            {
                item.Packed = m_Handles[static_cast<std::size_t>(id)];
                continue;
            }
            DataRow& row = *m_RowAddresses[static_cast<std::size_t>(id)];
            item.Row.TakeWhole(row);
            row.ClearHighlights();
        }
    };
    if (m_PackedMode)
        batch->Packed.ShareFrom(m_Packed);
    for (ReaderUpdate::Step& step : update.Steps)
    {
        if (step.Kind == ReaderUpdate::StepKind::Rows)
        {
            addRows(step.Rows);
            continue;
        }
        if (step.Kind == ReaderUpdate::StepKind::Declaration)
        {
            batch->Schema = m_Schema;
            batch->KeyColumn = m_KeyColumn;
        }
        batch->Add(step.Kind).Key = std::move(step.Key);
    }
    addRows(rows);
    batch->Version = m_Version;
    batch->AppendCount = m_AppendCount;
    PushBatch(copy.m_Waiting, batch);
    // The reader may have let the copy go between the try above and the
    // batch's arrival, after it last looked for batches: the copy free now,
    // the batch is applied here; if not, its holder applies it as it lets go.
    if (copy.m_Mutex.try_lock())
    {
        copy.ApplyWaitingBatches();
        copy.EndCopyHold();
    }
    update.Done();
}

void DataTable::EndCopyHold()
{
    if (m_PackedMode)
        EndPackedHold();
    m_Mutex.unlock();
}

DataTable::UpdateBatch* DataTable::TakeSpareBatch()
{
    // Only the writer takes spares (under its table's lock), so the batch on
    // top cannot leave the stack between the load and the exchange.
    UpdateBatch* batch = m_Spare.load(std::memory_order_acquire);
    while (batch != nullptr && !m_Spare.compare_exchange_weak(batch, batch->Older, std::memory_order_acquire,
                                                              std::memory_order_acquire))
    {
    }
    if (batch == nullptr)
        return new UpdateBatch();
    m_SpareCount.fetch_sub(1, std::memory_order_relaxed);
    batch->Used = 0;
    return batch;
}

void DataTable::ApplyWaitingBatches()
{
    UpdateBatch* newest = m_Waiting.exchange(nullptr, std::memory_order_acquire);
    if (newest == nullptr)
        return;
    // Stacked newest first: applied oldest first.
    m_Applying.clear();
    while (newest != nullptr)
        m_Applying.push_back(std::exchange(newest, newest->Older));
    for (auto at = m_Applying.rbegin(); at != m_Applying.rend(); ++at)
    {
        UpdateBatch& batch = **at;
        if (m_PackedMode)
            m_Packed.ShareFrom(batch.Packed);
        for (std::size_t i = 0; i < batch.Used; ++i)
        {
            const UpdateBatch::Item& item = batch.Items[i];
            switch (item.Kind)
            {
            case ReaderUpdate::StepKind::Rows:
                if (m_PackedMode)
                    TakePackedRow(item.RowId, item.Packed);
                else
                    TakeRow(item.RowId, item.Row);
                break;
            case ReaderUpdate::StepKind::Clear:
                Clear();
                if (m_PackedMode)
                    m_Packed.ShareFrom(batch.Packed);
                break;
            case ReaderUpdate::StepKind::Removal:
                RemoveRowByKey(item.Key);
                break;
            case ReaderUpdate::StepKind::Declaration:
                TakeDeclaration(batch.Schema, batch.KeyColumn);
                if (m_PackedMode)
                    m_Packed.ShareFrom(batch.Packed);
                break;
            }
        }
        m_Version = batch.Version;
        m_AppendCount = batch.AppendCount;
    }
    RaiseGeneration();
    for (UpdateBatch* batch : m_Applying)
    {
        if (m_SpareCount.load(std::memory_order_relaxed) >= kSpareBatches)
        {
            delete batch;
            continue;
        }
        m_SpareCount.fetch_add(1, std::memory_order_relaxed);
        PushBatch(m_Spare, batch);
    }
    m_Applying.clear();
}

void DataTable::ReleaseCopy()
{
    // The rows this holder read are let go before the copy changes under them.
    if (m_PackedMode)
        EndPackedHold();
    for (;;)
    {
        ApplyWaitingBatches();
        EndCopyHold();
        if (m_Waiting.load(std::memory_order_acquire) == nullptr || !m_Mutex.try_lock())
            return;
    }
}
