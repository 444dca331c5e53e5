#pragma once

#include <functional>
#include <locale>
#include <memory>
#include <string>

#include <wx/string.h>

#include "tables/TopicTable.h"
#include "ui/ComponentUI1.h"
#include "ui/core/ScopedSubscription.h"

class CustomGrid;
class DataTable;
class OrderTrackingGridTableDT;
class OrderTrackingStatusFilter;
class Subscriptions;
class wxKeyEvent;

/// The orders queued at one price of one stock, side and board (the
/// order-tracking topic, keyed code.board.side.price): Order Number, Time,
/// ST, Vol, Done and Balance (lots, summed), lowest order number first, the
/// ST column under a status filter. A component of the order queue and
/// order tracking windows, which set its key and its filter and theme it.
///
/// SetKey releases the held key before it takes the new one, the grid's
/// refresh paused in between, so no rebuild reads a topic let go. With a key
/// the grid refreshes every second and, until found, looks for the order to
/// highlight on each refresh: an order that arrives later is still selected.
///
/// The copy shortcut (the command `commandOfKey` names for a key press is
/// "Copy to Clipboard") puts the selected order's number on the clipboard.
/// GUI thread only; `subscriptions` outlives the component.
class OrderTracking : public ComponentUI1
{
public:
    /// The active shortcut profile's command for a key press; "" for none.
    using CommandOfKey = std::function<std::string(const wxKeyEvent&)>;

    OrderTracking(wxWindow* parent, Subscriptions& subscriptions, const std::locale& numbers,
                  CommandOfKey commandOfKey);
    ~OrderTracking() override;

    /// Shows the queue of `key` (empty: none, the refresh stopped) and
    /// selects the order numbered `highlightOrder` once it shows ("" for
    /// none). A key the engine refuses shows an empty queue.
    void SetKey(const wxString& key, const wxString& highlightOrder);
    /// The key shown; empty for none.
    const std::string& GetKey() const;
    /// The held topic (its table the queue's rows); null while none is held.
    const TopicTablePtr& GetTopic() const { return m_Topic.GetTable(); }

    /// Selects the grid row of `orderNumber`, puts the cursor on its first
    /// cell and scrolls to it; false when no row shows that order.
    bool SelectOrder(const wxString& orderNumber);
    /// One refresh tick now (what the timer does).
    void OnRefreshTimer();
    /// The order to highlight has been found and selected.
    bool IsHighlightDone() const { return m_HighlightDone; }

    OrderTrackingStatusFilter& GetStatusFilter() { return *m_StatusFilter; }
    CustomGrid* GetGrid() const;
    OrderTrackingGridTableDT& GetTable() { return *m_Table; }

protected:
    void OnTimer(wxTimerEvent& event) override;

private:
    void OnCharHook(wxKeyEvent& event);

    Subscriptions& m_Subscriptions;
    CommandOfKey m_CommandOfKey;
    std::unique_ptr<OrderTrackingStatusFilter> m_StatusFilter;
    std::shared_ptr<DataTable> m_EmptyTable;
    OrderTrackingGridTableDT* m_Table = nullptr; // owned by the grid
    ScopedSubscription m_Topic;
    wxString m_HighlightOrder;
    bool m_HighlightDone = false;
};
