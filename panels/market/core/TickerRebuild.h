#pragma once

#include <atomic>
#include <functional>

#include "panels/market/core/TickerSnapshot.h"
#include "transport/thread_request.h"

class DataTable;

/// The ticker's background rebuild: on its worker thread it copies the
/// figures of the index, world-index and currency tables whose generation
/// rose (TickerSnapshot::Read), and nothing else: no drawing, fonts or text
/// measuring, which the toolkit allows only on the GUI thread. No request
/// goes to any server; thread_request serves as the worker frame, and its
/// code and reply play no part.
///
/// Owner protocol as thread_request's: SetTables while idle, Start, and
/// once the state is done TakeSnapshot, then TryFinish. Close() (any
/// thread) makes a running copy stop at its next row and every later run
/// copy nothing.
class TickerRebuild : public thread_wrapper::thread_request
{
public:
    /// The tables to copy from; they outlive this object. Owner thread, while idle.
    void SetTables(const DataTable& indices, const DataTable& worldIndices, const DataTable& rates);
    /// Any thread.
    void Close() { m_Closing.store(true); }
    bool IsClosing() const { return m_Closing.load(); }
    /// The figures of the last run, moved out. Owner thread, once the state is done.
    TickerSnapshot TakeSnapshot();
    /// Called on the worker as each run begins, before anything is read: a
    /// test holds a run there to close its owner meanwhile. Owner thread, while idle.
    void SetRunStartHook(std::function<void()> hook) { m_RunStarts = std::move(hook); }

protected:
    void Run() override;

private:
    const DataTable* m_Indices = nullptr;
    const DataTable* m_WorldIndices = nullptr;
    const DataTable* m_Rates = nullptr;
    /// Written by the runs only; runs follow one another through Start.
    TickerSnapshot::Seen m_Seen;
    TickerSnapshot m_Snapshot;
    std::atomic<bool> m_Closing{false};
    std::function<void()> m_RunStarts;
};
