#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tables/ColumnSchema.h"
#include "tables/DataRow.h"
#include "tables/TextKeyIndex.h"

/// A keyed, typed, in-memory table shared between the stream thread, loader
/// threads, grid workers and the GUI thread.
///
/// Rows keep their commit order and never move once stored, so a row pointer
/// stays valid until Clear() or destruction -- but it may only be used while
/// the table's lock is held. Every operation takes the (re-entrant) lock; a
/// caller holds it across a sequence with ScopedLock.
///
/// Writers use one pattern for a keyed record, all under the lock: find the
/// row; when found write its cells in place, else BeginRow() and write the
/// key and cells into the buffer; then CommitRow(), which inserts a new row or
/// only raises the version so that readers notice the change.
class DataTable
{
public:
    /// Told of each take of a table's lock that had to wait, on the thread
    /// that waited, with the lock just taken: for a benchmark that times how
    /// long a writer waits for a reader, apart from the writer's own work.
    class LockWaitObserver
    {
    public:
        virtual void Waited(std::chrono::steady_clock::duration waited) = 0;

    protected:
        ~LockWaitObserver() = default;
    };

    /// The table's re-entrant lock. Every operation locks it again under a
    /// caller's ScopedLock, so a thread that already holds it only counts:
    /// no atomic operation, where a recursive pthread mutex pays a call.
    class Mutex
    {
    public:
        void lock()
        {
            const std::thread::id me = std::this_thread::get_id();
            // Only this thread ever stores its own id, so a relaxed read that
            // sees it is certain, and any other value means "not held by me".
            if (m_Owner.load(std::memory_order_relaxed) == me)
            {
                ++m_Depth;
                return;
            }
            if (!m_Mutex.try_lock())
                LockAfterWaiting();
            m_Owner.store(me, std::memory_order_relaxed);
            m_Depth = 1;
        }
        void unlock()
        {
            if (--m_Depth > 0)
                return;
            m_Owner.store(std::thread::id(), std::memory_order_relaxed);
            m_Mutex.unlock();
        }
        /// Whether a thread is blocked waiting for the lock now.
        bool HasWaiters() const { return m_Waiting.load(std::memory_order_relaxed) > 0; }
        /// By a thread that does not hold the lock (the holder returns at
        /// once): when others wait for it, waits until one of them has taken
        /// it. Without this, a thread that releases the lock and takes it
        /// again at once keeps it from a waiter, who is still waking up when
        /// it is retaken.
        void LetWaitersIn() const;
        /// By the holder of one (not nested) hold: when others wait, releases
        /// the lock, lets them in as LetWaitersIn does and takes it again;
        /// true when it did, so what the holder read under the lock may have
        /// changed. Otherwise false, at the cost of one load.
        bool Relax();
        /// Null (the default) or an observer that outlives its use here.
        void SetWaitObserver(LockWaitObserver* observer)
        {
            m_Observer.store(observer, std::memory_order_release);
        }

    private:
        /// The take after a failed try, out of line: tries a moment more,
        /// then sleeps until the lock is free.
        void LockAfterWaiting();

        std::mutex m_Mutex;
        std::atomic<LockWaitObserver*> m_Observer{nullptr};
        std::atomic<std::thread::id> m_Owner{};
        std::atomic<int> m_Waiting{0};          // threads waiting in lock()
        std::atomic<unsigned> m_WaitedTakes{0}; // takes by a thread that waited
        int m_Depth = 0;                        // written by the owner only
    };

    /// Holds the table's lock for a scope.
    class ScopedLock
    {
    public:
        explicit ScopedLock(const DataTable& table) : m_Lock(table.m_Mutex) {}

    private:
        std::lock_guard<Mutex> m_Lock;
    };

    DataTable();
    ~DataTable();
    DataTable(const DataTable&) = delete;
    DataTable& operator=(const DataTable&) = delete;

    // Set-up, before the table holds rows.
    void AddColumn(short type, const std::string& key, const std::string& label, bool showZero, int width);
    /// The form other modules declare with: the int and the flag byte are not used.
    void AddColumn(short type, const std::string& key, const std::string& label, int unused,
                   std::uint8_t flag, std::uint8_t showZero, int width);
    /// False, and nothing changed, while the table stores any row.
    bool SetKeyColumn(int column);
    int GetKeyColumn() const;
    /// Clear(), then no key column and no columns: used when a table is redeclared.
    void Reset();
    /// The schema; read-only once rows exist, so no lock is needed to read it.
    const ColumnSchema& GetSchema() const { return m_Schema; }
    int GetColumnCount() const { return m_Schema.GetColumnCount(); }

    // Writing.
    /// Resets the buffer's cells, marks a row pending and returns the buffer.
    /// Colours and bits of the buffer are not reset. Hold the lock until CommitRow.
    DataRow* BeginRow();
    /// Inserts the buffer when its key is new; true only when a row was
    /// inserted. Raises the version in every case, so an in-place update
    /// followed by a commit is seen by readers.
    bool CommitRow();
    void IncrementVersion();
    /// For a text key column only: drops the key's row from the row order.
    /// The row stays stored and keeps its id until Clear().
    bool RemoveRowByKey(std::string_view key);
    /// Empties rows and indexes; version and append counter back to 0.
    void Clear();
    int GetAppendCount() const;
    void IncrementAppendCount();
    int GetVersion() const;
    /// Raised with the version and by Clear, Reset and RemoveRowByKey, and
    /// never lowered: a reader that keeps something derived from the rows
    /// learns, without taking the lock, whether they may have changed since
    /// (the version alone returns to 0 on Clear). Drawn from one count for
    /// all tables, so no two tables ever share a generation and a table made
    /// later starts above every one seen before; never 0. Any thread.
    std::uint64_t GetGeneration() const { return m_Generation.load(std::memory_order_acquire); }
    /// Raised by Clear, Reset and RemoveRowByKey only: while it stays the
    /// same, each position holds the row it held (rows are only appended), so
    /// a reader may read the rows in parts, releasing the lock in between.
    /// Use under the lock.
    std::uint64_t GetLayout() const { return m_Layout; }

    // Reading: each returns a stored row, or nullptr. Use under the lock.
    int GetRowCount() const;
    DataRow* GetRow(int position);
    const DataRow* GetRow(int position) const;
    DataRow* FindRow(std::string_view key);
    const DataRow* FindRow(std::string_view key) const;
    DataRow* FindRowByInt(int key);
    DataRow* FindRowByShort(short key);
    DataRow* FindRowByFloat(float key);
    DataRow* FindRowByInt64(std::int64_t key);
    /// The row id of a text key, or -1.
    int FindRowIndex(std::string_view key) const;
    /// Calls `visit(position, row)` for each row at the positions from `first`
    /// up to (not including) `end`, as far as there are rows; the lock is
    /// taken once, not once per row as GetRow takes it.
    template <typename Visit>
    void VisitRows(int first, int end, Visit&& visit) const
    {
        ScopedLock lock(*this);
        const int stop = std::min({end, RowCountHeld(), static_cast<int>(m_RowOrder.size())});
        for (int position = std::max(first, 0); position < stop; ++position)
            visit(position,
                  *m_RowAddresses[static_cast<std::size_t>(m_RowOrder[static_cast<std::size_t>(position)])]);
    }
    /// Clears the highlight bit of every cell of every visible row.
    void ClearHighlights();

    /// Between two parts of a long read or write done in parts, with the
    /// lock released: a thread waiting for the lock takes it first, so that
    /// a quote waits for one part at most, not for all of them.
    void LetWaitersIn() const { m_Mutex.LetWaitersIn(); }

    /// See LockWaitObserver; null ends the observing.
    void SetLockWaitObserver(LockWaitObserver* observer) const { m_Mutex.SetWaitObserver(observer); }

    void Lock() const { m_Mutex.lock(); }
    void Unlock() const { m_Mutex.unlock(); }

private:
    /// Orders floating keys by exact value, NaN last, so a NaN key cannot
    /// break the map's ordering.
    template <typename T>
    struct FloatingLess
    {
        bool operator()(T a, T b) const
        {
            if (a != a)
                return false;
            if (b != b)
                return true;
            return a < b;
        }
    };

    template <typename Map, typename Key>
    DataRow* FindIn(const Map& index, short wantedType, const Key& key);
    /// Looks the buffer's key up in (or enters it into) the index of the key type.
    bool InsertKey(const DataRow& buffer, int rowId);
    short KeyType() const { return m_Schema.GetType(m_KeyColumn); }
    /// GetRowCount for a caller that holds the lock: a row read takes it once.
    int RowCountHeld() const;
    /// Gives the table the next generation of the process. Under the lock.
    void RaiseGeneration();

    mutable Mutex m_Mutex;
    ColumnSchema m_Schema;
    std::deque<DataRow> m_Rows;           // by row id; a deque never moves stored elements
    std::vector<DataRow*> m_RowAddresses; // by row id: one load, where indexing the deque takes several steps
    std::vector<int> m_RowOrder;          // row ids of the visible rows, in commit order
    int m_KeyColumn = -1;

    // No reader walks an index in key order (rows keep their commit order in
    // m_RowOrder), so text keys, looked up for nearly every record, are hashed.
    TextKeyIndex m_TextIndex;
    std::map<bool, int> m_BoolIndex;
    std::map<char, int> m_CharIndex;
    std::map<short, int> m_ShortIndex;
    std::map<int, int> m_IntIndex;
    std::map<std::int64_t, int> m_Int64Index;
    std::map<float, int, FloatingLess<float>> m_FloatIndex;
    std::map<double, int, FloatingLess<double>> m_DoubleIndex;
    std::map<std::int64_t, int> m_DateTimeIndex; // milliseconds; invalid as INT64_MIN

    DataRow m_Buffer;
    bool m_RowPending = false;
    int m_Version = 0;
    std::atomic<std::uint64_t> m_Generation;
    std::uint64_t m_Layout = 0;
    int m_AppendCount = 0;
};
