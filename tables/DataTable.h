#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tables/ColumnSchema.h"
#include "tables/DataRow.h"
#include "tables/Int64KeyIndex.h"
#include "tables/PackedRows.h"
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
///
/// A table the stream's thread writes and windows read keeps a readers' copy
/// (KeepReadersCopy, ReadersCopy): the windows' threads read the copy under
/// its own lock, and the writer brings it up to date at the end of each of
/// its holds without ever waiting for a reader: when a reader holds the
/// copy, the writer leaves what changed for that reader to apply as it lets
/// the copy go. A reader taken off its core while it reads therefore never
/// holds up the stream.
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
        /// This thread's mark: the address of a thread-local byte, found
        /// without a call, where asking for the thread's id calls the
        /// C library each time, a dozen times a stream record.
        static const void* ThisThread()
        {
            static thread_local const char mark = 0;
            return &mark;
        }

    public:
        void lock()
        {
            const void* const me = ThisThread();
            // Only this thread ever stores its own mark, so a relaxed read that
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
        /// Takes the lock only when that needs no wait: true when taken
        /// (or already held by this thread, which then only counts).
        bool try_lock()
        {
            const void* const me = ThisThread();
            if (m_Owner.load(std::memory_order_relaxed) == me)
            {
                ++m_Depth;
                return true;
            }
            if (!m_Mutex.try_lock())
                return false;
            m_Owner.store(me, std::memory_order_relaxed);
            m_Depth = 1;
            return true;
        }
        void unlock()
        {
            if (--m_Depth > 0)
                return;
            m_Owner.store(nullptr, std::memory_order_relaxed);
            m_Mutex.unlock();
        }
        /// By the holder: whether its hold is the outermost one, which the
        /// next unlock() releases.
        bool IsLastHold() const { return m_Depth == 1; }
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
        std::atomic<const void*> m_Owner{nullptr};
        std::atomic<int> m_Waiting{0};          // threads waiting in lock()
        std::atomic<unsigned> m_WaitedTakes{0}; // takes by a thread that waited
        int m_Depth = 0;                        // written by the owner only
    };

    /// Holds the table's lock for a scope (Lock, Unlock).
    class ScopedLock
    {
    public:
        explicit ScopedLock(const DataTable& table) : m_Table(table) { table.Lock(); }
        ~ScopedLock() { m_Table.Unlock(); }
        ScopedLock(const ScopedLock&) = delete;
        ScopedLock& operator=(const ScopedLock&) = delete;

    private:
        const DataTable& m_Table;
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
            visit(position, *RowForReading(m_RowOrder[static_cast<std::size_t>(position)]));
    }
    /// Clears the highlight bit of every cell of every visible row.
    void ClearHighlights();

    /// Between two parts of a long read or write done in parts, with the
    /// lock released: a thread waiting for the lock takes it first, so that
    /// a quote waits for one part at most, not for all of them.
    void LetWaitersIn() const { m_Mutex.LetWaitersIn(); }

    /// See LockWaitObserver; null ends the observing.
    void SetLockWaitObserver(LockWaitObserver* observer) const { m_Mutex.SetWaitObserver(observer); }

    // The readers' copy.
    /// Set-up, by the owner of a table that one thread writes (the stream's)
    /// and windows read: from the first ReadersCopy on, the writer keeps a
    /// copy up to date for them. Kept through Reset.
    void KeepReadersCopy() { m_KeepsCopy.store(true, std::memory_order_release); }
    /// The table that threads other than the writer's read: for a table that
    /// keeps a readers' copy, the copy (made on the first call, with every
    /// row the table holds then, under its lock); for any other, this table.
    /// The copy lives as long as this table, has the same columns, rows at
    /// the same positions (each as it was at the end of one of the writer's
    /// holds, never half written) and follows the version, append count,
    /// removals and clears; its generation and layout are its own. Its
    /// highlight bits gather the marks the writer set until a reader clears
    /// them; the writer's own marks are handed over, not kept. It is written
    /// only by the updates of this table: a reader writes only its marks
    /// (ClearHighlights). Any thread.
    DataTable& ReadersCopy();
    const DataTable& ReadersCopy() const { return const_cast<DataTable*>(this)->ReadersCopy(); }
    /// Whether this is the readers' copy of another table.
    bool IsReadersCopy() const { return m_Source != nullptr; }

    // Packed rows.
    /// Set-up, after the columns and before any row, for a list that only
    /// grows (a stock's trades): its rows are kept packed (PackedRows), a
    /// few bytes a value, and a row is unpacked when it is read, into a row
    /// valid until the lock is released; its highlight bits are not kept.
    /// A row written is packed again as the hold ends. False, and nothing
    /// changed, while the table stores a row or for more than 255 columns.
    /// Kept through Reset.
    bool KeepRowsPacked();
    /// The bytes the rows of a packed table take (0 for any other); under the lock.
    std::size_t GetPackedBytes() const { return m_PackedMode ? m_Packed.GetBytes() : 0; }

    /// The lock. The writer's last unlock of a hold brings the readers' copy
    /// up to date (or, while a reader holds it, leaves the update to that
    /// reader); a reader's last unlock of the copy applies the updates left
    /// meanwhile.
    void Lock() const { m_Mutex.lock(); }
    void Unlock() const
    {
        // In line: every operation takes the lock again under its caller's
        // hold, and most tables have nothing to do as a hold ends.
        if (m_Mutex.IsLastHold() && (m_PackedMode || m_Update != nullptr || m_Source != nullptr)) [[unlikely]]
            EndHold();
        else
            m_Mutex.unlock();
    }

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

    /// The row id of `key` in `index` when the key column is of `wantedType`, else -1.
    template <typename Map, typename Key>
    int FindIdIn(const Map& index, short wantedType, const Key& key) const;
    /// A row found for writing, by id (or -1): noted for the readers' copy. Under the lock.
    DataRow* RowForWriting(int rowId)
    {
        if (rowId >= 0 && !m_PackedMode && m_Update == nullptr) [[likely]]
            return m_RowAddresses[static_cast<std::size_t>(rowId)];
        return RowForWritingNoted(rowId);
    }
    /// RowForWriting for a table that keeps a readers' copy or packed rows.
    DataRow* RowForWritingNoted(int rowId);
    /// Unlock's last release for a table with work at the end of a hold.
    void EndHold() const;
    /// A row found for reading, by id (or -1). Under the lock.
    const DataRow* RowForReading(int rowId) const
    {
        if (rowId < 0)
            return nullptr;
        return m_PackedMode ? Unpacked(rowId) : m_RowAddresses[static_cast<std::size_t>(rowId)];
    }
    /// The rows stored, by id (removed rows among them).
    int StoredRowCount() const
    {
        return static_cast<int>(m_PackedMode ? m_Handles.size() : m_RowAddresses.size());
    }
    /// A packed row, unpacked for the rest of the hold (once per hold). Under the lock.
    DataRow* Unpacked(int rowId) const;
    /// At the end of a hold of a packed table: the rows written are packed
    /// again and the rows unpacked are let go. Under the lock.
    void EndPackedHold() const;
    /// The text key's row id, or -1. Under the lock.
    int FindTextId(std::string_view key) const
    {
        if (key.empty() || KeyType() != ColumnType::Text)
            return -1;
        return m_TextIndex.Find(key);
    }
    /// The row id at a position, or -1. Under the lock.
    int IdAt(int position) const;
    /// Looks the buffer's key up in (or enters it into) the index of the key type.
    bool InsertKey(const DataRow& buffer, int rowId);
    short KeyType() const { return m_Schema.GetType(m_KeyColumn); }
    /// GetRowCount for a caller that holds the lock: a row read takes it once.
    int RowCountHeld() const
    {
        // A row is in the order exactly while its key is in the index.
        return static_cast<int>(m_RowOrder.size());
    }
    /// Gives the table the next generation of the process. Under the lock.
    void RaiseGeneration();

    // The readers' copy, kept by the writer: all under this table's lock,
    // but for the flag, read without it, and the copy's address, published
    // once.
    struct ReaderUpdate;
    struct UpdateBatch;
    /// The copy, with every row this table holds. Under the lock.
    std::unique_ptr<DataTable> MakeReadersCopy();
    /// Notes a row the readers' copy has to take again. Under the lock.
    void NoteChanged(int rowId)
    {
        if (m_Update)
            NoteChangedRow(rowId);
    }
    void NoteChangedRow(int rowId);
    /// Notes a clear, a removal or a new declaration for the copy, in its place among the rows noted.
    void NoteClear();
    void NoteRemoval(std::string_view key);
    void NoteRedeclared();
    /// Hands what changed since the last update to the copy, at the end of
    /// the writer's hold: straight into it when it is free, else as a batch
    /// the copy's holder applies. Under the lock, never waiting for the copy's.
    void UpdateReadersCopy();
    /// Copies row `rowId` of this table into the copy's place for it and
    /// hands its marks over. Both locks held.
    void CopyRowInto(DataTable& copy, int rowId);
    /// The copy's: a batch for its writer to fill, one applied earlier when there is one.
    UpdateBatch* TakeSpareBatch();
    /// By the copy's holder: applies the batches left by the writer, oldest
    /// first, and keeps them for the writer to fill again.
    void ApplyWaitingBatches();
    /// By the copy's holder, as its hold ends: applies the batches left
    /// meanwhile, releases the lock, and takes it again for batches left
    /// while it released it, as long as it can without waiting.
    void ReleaseCopy();
    /// The copy's: ends a hold taken by try_lock, its unpacked rows let go.
    void EndCopyHold();
    /// The copy's side of an update: emptied, with the writer's columns and key column.
    void TakeDeclaration(const ColumnSchema& schema, int keyColumn);
    /// The copy's side: the stored row `rowId` becomes `row` (appended at
    /// the end, and entered into the order and index, when it is new), its
    /// marks added to those the copy holds. Under the copy's lock.
    void TakeRow(int rowId, const DataRow& row);

    /// The copy's side of a packed row: `handle` of the writer's bytes,
    /// which the copy shares (m_Packed), becomes row `rowId`. Under the copy's lock.
    void TakePackedRow(int rowId, PackedRows::Handle handle);

    mutable Mutex m_Mutex;
    std::atomic<bool> m_KeepsCopy{false};
    std::unique_ptr<DataTable> m_Copy; // made by the first reader, under the lock
    std::atomic<DataTable*> m_CopyAddress{nullptr};
    std::unique_ptr<ReaderUpdate> m_Update;       // what the copy lacks; made with the copy
    DataTable* m_Source = nullptr;                // the copy's: the writer's table
    std::atomic<UpdateBatch*> m_Waiting{nullptr}; // the copy's: batches the writer left, newest first
    std::atomic<UpdateBatch*> m_Spare{nullptr};   // the copy's: applied batches, for the writer
    std::atomic<int> m_SpareCount{0};
    std::vector<UpdateBatch*> m_Applying; // the copy's holder's, while it applies batches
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
    Int64KeyIndex m_Int64Index; // trade and order numbers: a stock's day of trades
    std::map<float, int, FloatingLess<float>> m_FloatIndex;
    std::map<double, int, FloatingLess<double>> m_DoubleIndex;
    std::map<std::int64_t, int> m_DateTimeIndex; // milliseconds; invalid as INT64_MIN

    // A packed table's rows, and the rows unpacked during the current hold.
    bool m_PackedMode = false;
    PackedRows m_Packed;
    std::vector<PackedRows::Handle> m_Handles; // by row id
    mutable std::deque<DataRow> m_Unpacked;    // kept from hold to hold, their room with them
    mutable std::size_t m_UnpackedUsed = 0;
    mutable std::vector<int> m_UnpackedIds;          // by place in m_Unpacked: its row id this hold
    mutable std::vector<int> m_UnpackedAt;           // by row id: its place in m_Unpacked, or -1
    mutable std::vector<int> m_Repack;               // row ids written this hold
    mutable std::vector<std::uint8_t> m_RepackNoted; // by row id

    DataRow m_Buffer;
    bool m_RowPending = false;
    int m_Version = 0;
    std::atomic<std::uint64_t> m_Generation;
    std::uint64_t m_Layout = 0;
    int m_AppendCount = 0;
};
