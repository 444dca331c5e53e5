#pragma once

#include <locale>
#include <memory>
#include <vector>

#include <wx/panel.h>

#include "ui/CallbackTimer.h"
#include "ui/core/GridRefreshWorker.h"
#include "ui/core/RequestPoller.h"
#include "ui/core/ScopedSubscription.h"

class CustomGridTableDT;
class GridRowView;
class RequestJoiner;
class wxGrid;

/// The base of the grid panels: one grid over one engine table, and what a
/// panel needs around it, joined on one timer.
///
/// - The grid shows its table (CustomGridTableDT, with the number locale the
///   panel is given) through the table's row view.
/// - The rows are rebuilt on the panel's GridRefreshWorker (one thread for
///   the panel's life) and committed on the GUI thread; the grid then learns
///   the new row count and repaints.
/// - Hold() keeps the panel's subscriptions (ScopedSubscription): a panel
///   binds its row view to a held topic's table, and every hold is released
///   when the panel goes (or on ReleaseSubscriptions, e.g. for another stock).
/// - AddRequest() gives the panel request pollers that the same timer polls.
///
/// One timer, every `refreshMilliseconds` while StartRefresh() holds: commit
/// a finished rebuild, start the next, poll the requests. The destructor
/// stops the timer, ends the rebuild, the requests and then the holds, in
/// that order, before the grid (and its table) go. GUI thread only.
class GridPanel : public wxPanel
{
public:
    /// A plain row view reserving `reserve` rows per list.
    GridPanel(wxWindow* parent, const std::locale& numbers, int refreshMilliseconds = 500, int reserve = 100);
    /// A table with a row view of the panel's own (see CustomGridTableDT).
    GridPanel(wxWindow* parent, std::unique_ptr<CustomGridTableDT> table, int refreshMilliseconds = 500);
    ~GridPanel() override;

    wxGrid& GetGrid() { return *m_Grid; }
    CustomGridTableDT& GetTable() { return *m_Table; }
    GridRowView& GetRows();

    /// Keeps `subscription` while the panel lives; returns the kept hold.
    const ScopedSubscription& Hold(ScopedSubscription subscription);
    /// Releases every hold now (the grid keeps reading the table it is bound to).
    void ReleaseSubscriptions();

    /// A request worker of `Worker`'s kind, owned and polled by the panel.
    template <class Worker>
    RequestPoller<Worker>& AddRequest()
    {
        auto poller = std::make_unique<RequestPoller<Worker>>();
        RequestPoller<Worker>& added = *poller;
        m_Requests.push_back(std::move(poller));
        return added;
    }
    /// The same for a kind that outlives its owner (an order).
    template <class Worker>
    RequestPoller<Worker>& AddRequest(RequestJoiner& joiner)
    {
        auto poller = std::make_unique<RequestPoller<Worker>>(joiner);
        RequestPoller<Worker>& added = *poller;
        m_Requests.push_back(std::move(poller));
        return added;
    }

    /// Shows the declared columns and starts (or restarts) the timer; the
    /// first rebuild starts at once.
    void StartRefresh();
    /// Stops the timer; a rebuild in progress ends first.
    void StopRefresh();
    /// One tick now: commits a finished rebuild, starts the next one and
    /// polls the requests.
    void RefreshRows();

protected:
    /// After new rows reached the grid. The base does nothing.
    virtual void OnRowsShown() {}

private:
    void Build(std::unique_ptr<CustomGridTableDT> table);
    /// Tells the grid how many rows and columns the table has now.
    void SyncGrid();

    wxGrid* m_Grid = nullptr;
    CustomGridTableDT* m_Table = nullptr; // owned by the grid
    int m_RefreshMilliseconds;
    GridRefreshWorker m_Refresh{[] {
    }};
    std::vector<std::unique_ptr<RequestPollerBase>> m_Requests;
    std::vector<ScopedSubscription> m_Holds;
    CallbackTimer m_Timer{[this]
                          {
                              RefreshRows();
                          }};
};
