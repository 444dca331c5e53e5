#pragma once

#include <atomic>
#include <functional>

#include "platform/WorkerThread.h"

class GridRowView;

/// Runs a grid's row-view rebuilds on a worker thread, one at a time, and
/// hands finished ones back to the GUI thread.
///
/// The protocol: the owner's timer calls StartRefresh, which returns at once
/// while a refresh is in flight. The worker rebuilds; when the rows changed it
/// calls `onPublished` (which at most queues a message to the GUI thread) and
/// the refresh stays busy until the GUI thread calls CommitPublished;
/// otherwise it ends quietly. Pause sets the cancel flag (a running rebuild
/// stops at the next row) and waits for the rebuild to end; a result already
/// published stays pending until committed. Every method except the worker
/// itself runs on the GUI thread.
///
/// Every rebuild runs on this object's one WorkerThread, started by the first
/// refresh and joined by the destructor: no thread per tick, none detached.
class GridRefreshWorker
{
public:
    /// `onPublished` runs on the worker thread after a rebuild that changed the rows.
    explicit GridRefreshWorker(std::function<void()> onPublished);
    /// Cancels and joins a running rebuild.
    ~GridRefreshWorker();
    GridRefreshWorker(const GridRefreshWorker&) = delete;
    GridRefreshWorker& operator=(const GridRefreshWorker&) = delete;

    /// The view to refresh (not owned; it must outlive this object or be
    /// replaced first). Waits for a running rebuild and drops a pending one.
    void SetRowView(GridRowView* rows);
    /// Starts one rebuild; false when one is in flight, paused, without a view,
    /// or when no thread could be started (the next tick tries again). One
    /// asked while a finished rebuild waits for its commit starts with that commit.
    bool StartRefresh();
    /// Publishes a finished rebuild (the view's CommitRows) and ends the
    /// refresh, then starts the rebuild asked meanwhile; false when none is pending.
    bool CommitPublished();
    /// Stops refreshing: a running rebuild stops early and has ended when this returns.
    void Pause();
    /// Allows refreshes again.
    void Resume();

    /// A refresh is running or waits for its commit.
    bool IsBusy() const { return m_RefreshBusy.load(); }
    bool IsPaused() const { return m_RefreshCancel.load(); }

private:
    void RefreshWorker();

    std::function<void()> m_OnPublished;
    GridRowView* m_Rows = nullptr; // changed only while no rebuild runs
    std::atomic<bool> m_RefreshBusy{false};
    std::atomic<bool> m_RefreshCancel{false};
    std::atomic<bool> m_Published{false};
    /// A start was asked while a result waited for its commit (GUI thread only).
    bool m_Again = false;
    /// Last: it goes (joined) before the flags its rebuilds read.
    WorkerThread m_Worker;
};
