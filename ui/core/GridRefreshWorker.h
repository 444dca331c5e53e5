#pragma once

#include <atomic>
#include <functional>
#include <thread>

class GridRowView;

/// Runs a grid's row-view rebuilds on a worker thread, one at a time, and
/// hands finished ones back to the GUI thread.
///
/// The protocol: the owner's timer calls StartRefresh, which returns at once
/// while a refresh is in flight. The worker rebuilds; when the rows changed it
/// calls `onPublished` (which only queues a message to the GUI thread) and the
/// refresh stays busy until the GUI thread calls CommitPublished; otherwise it
/// ends quietly. Pause sets the cancel flag (a running rebuild stops at the
/// next row) and joins the worker; a result already published stays pending
/// until committed. Every method except the worker itself runs on the GUI
/// thread. The worker is a joinable thread joined by this object, never detached.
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
    /// or when no thread could be started (the next tick tries again).
    bool StartRefresh();
    /// Publishes a finished rebuild (the view's CommitRows) and ends the
    /// refresh; false when none is pending.
    bool CommitPublished();
    /// Stops refreshing: running rebuilds stop early and are joined before this returns.
    void Pause();
    /// Allows refreshes again.
    void Resume();

    /// A refresh is running or waits for its commit.
    bool IsBusy() const { return m_RefreshBusy.load(); }
    bool IsPaused() const { return m_RefreshCancel.load(); }

private:
    void RefreshWorker();
    void Join();

    std::function<void()> m_OnPublished;
    GridRowView* m_Rows = nullptr; // changed only while no worker runs
    std::thread m_Thread;
    std::atomic<bool> m_RefreshBusy{false};
    std::atomic<bool> m_RefreshCancel{false};
    std::atomic<bool> m_Published{false};
};
