/*
 * Switches a grid from one streamed topic to another and drives its periodic refresh. Hold swaps
 * the table behind the rows, and RefreshTick starts the rebuilds. Both work only on what the
 * caller passes in and keep no state between calls.
 */
#include "panels/market/TopicGrid.h"

#include <wx/timer.h>

#include "tables/DataTable.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridRowView.h"
#include "ui/core/ScopedSubscription.h"

namespace TopicGrid
{
std::string Hold(ScopedSubscription& hold, Subscriptions& subscriptions, StreamTopicId id,
                 const std::string& key, CustomGrid& grid, GridRowView& rows,
                 const std::shared_ptr<DataTable>& emptyTable)
{
    grid.PauseRefresh();
    // Released even when the key is unchanged, so a repeated call subscribes anew.
    hold.Reset();
    if (!key.empty())
        hold = ScopedSubscription::Topic(subscriptions, id, key);
    std::string shown;
    if (hold.IsHeld())
    {
        rows.SetDataTable(hold.GetTable());
        shown = key;
    }
    else
    {
        rows.SetDataTable(emptyTable);
    }
    grid.ResumeRefresh();
    return shown;
}

void RefreshTick(wxTimer& timer, UltimateGrid& grid, int intervalMs, bool nativeBars)
{
    // Restarting at the end counts the interval from when this work finished.
    timer.Stop();
    CustomGrid* cells = grid.GetGrid();
    // A rebuild still running is left alone: the next tick starts the next.
    if (!cells->IsRefreshBusy())
        cells->StartRefresh();
    if (nativeBars)
        cells->AdjustScrollbars();
    else
        grid.UpdateScrollBars();
    timer.Start(intervalMs);
}
} // namespace TopicGrid
