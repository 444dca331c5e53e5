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

DataTable::DataTable() : m_Buffer(&m_Schema), m_Generation(NextGenerationStamp()) {}

void DataTable::RaiseGeneration()
{
    // Under the table's lock: each stamp drawn here is above the last one stored.
    m_Generation.store(NextGenerationStamp(), std::memory_order_release);
}

DataTable::~DataTable()
{
    Reset();
}

void DataTable::AddColumn(short type, const std::string& key, const std::string& label, bool showZero,
                          int width)
{
    ScopedLock lock(*this);
    m_Schema.AddColumn(type, key, label, showZero, width);
}

void DataTable::AddColumn(short type, const std::string& key, const std::string& label, int /*unused*/,
                          std::uint8_t /*flag*/, std::uint8_t showZero, int width)
{
    AddColumn(type, key, label, showZero != 0, width);
}

bool DataTable::SetKeyColumn(int column)
{
    ScopedLock lock(*this);
    if (!m_Rows.empty())
        return false;
    m_KeyColumn = column;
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
        return m_Int64Index.emplace(cell.ToInt64(), rowId).second;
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
            const int rowId = static_cast<int>(m_Rows.size());
            if (InsertKey(m_Buffer, rowId))
            {
                m_Rows.push_back(m_Buffer);
                m_RowAddresses.push_back(&m_Rows.back());
                m_RowOrder.push_back(rowId);
                m_Buffer.ResetCells();
                inserted = true;
            }
        }
        m_RowPending = false;
    }
    ++m_Version;
    RaiseGeneration();
    return inserted;
}

void DataTable::IncrementVersion()
{
    ScopedLock lock(*this);
    ++m_Version;
    RaiseGeneration();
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
    return true;
}

void DataTable::Clear()
{
    ScopedLock lock(*this);
    m_Rows.clear();
    m_RowAddresses.clear();
    m_RowOrder.clear();
    m_TextIndex.Clear();
    m_BoolIndex.clear();
    m_CharIndex.clear();
    m_ShortIndex.clear();
    m_IntIndex.clear();
    m_Int64Index.clear();
    m_FloatIndex.clear();
    m_DoubleIndex.clear();
    m_DateTimeIndex.clear();
    m_Version = 0;
    m_AppendCount = 0;
    ++m_Layout;
    RaiseGeneration();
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

int DataTable::RowCountHeld() const
{
    switch (KeyType())
    {
    case ColumnType::Text:
        return static_cast<int>(m_TextIndex.Size());
    case ColumnType::Bool:
        return static_cast<int>(m_BoolIndex.size());
    case ColumnType::Char:
        return static_cast<int>(m_CharIndex.size());
    case ColumnType::Short:
        return static_cast<int>(m_ShortIndex.size());
    case ColumnType::Int:
        return static_cast<int>(m_IntIndex.size());
    case ColumnType::Int64:
        return static_cast<int>(m_Int64Index.size());
    case ColumnType::Float:
        return static_cast<int>(m_FloatIndex.size());
    case ColumnType::Double:
        return static_cast<int>(m_DoubleIndex.size());
    case ColumnType::DateTime:
    case ColumnType::Date:
    case ColumnType::Time:
        return static_cast<int>(m_DateTimeIndex.size());
    default:
        return 0;
    }
}

const DataRow* DataTable::GetRow(int position) const
{
    ScopedLock lock(*this);
    if (position < 0 || position >= RowCountHeld() || position >= static_cast<int>(m_RowOrder.size()))
        return nullptr;
    return m_RowAddresses[static_cast<std::size_t>(m_RowOrder[static_cast<std::size_t>(position)])];
}

DataRow* DataTable::GetRow(int position)
{
    return const_cast<DataRow*>(std::as_const(*this).GetRow(position));
}

template <typename Map, typename Key>
DataRow* DataTable::FindIn(const Map& index, short wantedType, const Key& key)
{
    ScopedLock lock(*this);
    if (KeyType() != wantedType)
        return nullptr;
    const auto it = index.find(key);
    return it == index.end() ? nullptr : m_RowAddresses[static_cast<std::size_t>(it->second)];
}

DataRow* DataTable::FindRow(std::string_view key)
{
    if (key.empty())
        return nullptr;
    ScopedLock lock(*this);
    if (KeyType() != ColumnType::Text)
        return nullptr;
    const int rowId = m_TextIndex.Find(key);
    return rowId < 0 ? nullptr : m_RowAddresses[static_cast<std::size_t>(rowId)];
}

const DataRow* DataTable::FindRow(std::string_view key) const
{
    return const_cast<DataTable*>(this)->FindRow(key);
}

DataRow* DataTable::FindRowByInt(int key)
{
    return FindIn(m_IntIndex, ColumnType::Int, key);
}
DataRow* DataTable::FindRowByShort(short key)
{
    return FindIn(m_ShortIndex, ColumnType::Short, key);
}
DataRow* DataTable::FindRowByFloat(float key)
{
    return FindIn(m_FloatIndex, ColumnType::Float, key);
}
DataRow* DataTable::FindRowByInt64(std::int64_t key)
{
    return FindIn(m_Int64Index, ColumnType::Int64, key);
}

int DataTable::FindRowIndex(std::string_view key) const
{
    ScopedLock lock(*this);
    if (KeyType() != ColumnType::Text || key.empty())
        return -1;
    return m_TextIndex.Find(key);
}

void DataTable::ClearHighlights()
{
    // By the time a board's timer clears the marks, its rows are cold in the
    // cache, and a quote waits for the clear: the rows of a part are fetched
    // at once instead of one after another, which takes a fraction of the
    // time, and a quote that waits is let in between two parts.
    constexpr std::size_t kRowsAtOnce = 32;
    ScopedLock lock(*this);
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
        m_Owner.load(std::memory_order_relaxed) == std::this_thread::get_id())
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
