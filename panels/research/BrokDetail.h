#pragma once

#include <locale>
#include <memory>
#include <string>

#include "ui/ComponentUI1.h"
#include "ui/core/ScopedSubscription.h"

class BrokDetailGridTableDT;
class CustomGrid;
class DataTable;
class Subscriptions;

/// One side of one broker's trades of the day as the stream brings them:
/// its buys (side 0) or its sells (any other side), each with time, stock,
/// board, price, shares, value and the broker on the other side. It holds
/// the broker's trade topic while it shows it; two panels on one broker
/// share one subscription with two holds. GUI thread only; `subscriptions`
/// outlives the panel.
class BrokDetail : public ComponentUI1
{
public:
    /// The first refresh after a new broker, then the period of the others.
    static constexpr int kFirstRefreshMs = 2000;
    static constexpr int kRefreshMs = 1000;

    BrokDetail(wxWindow* parent, Subscriptions& subscriptions, const std::locale& numbers,
               wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER,
               const wxString& name = wxEmptyString);
    ~BrokDetail() override;

    /// Shows `broker`'s buys (side 0) or sells: the grid paused, the old
    /// hold released before the new one is taken (the same broker too), the
    /// grid bound to the side's table, the first refresh after 2 s and then
    /// every second. An empty broker empties the grid, holds nothing and
    /// stops the refresh.
    void SetBroker(const wxString& broker, int side);
    /// The broker shown; empty for none.
    const wxString& GetBroker() const;
    /// The grid's theme (UltimateGrid::ApplyTheme).
    virtual void ApplyTheme(const std::string& name);

    CustomGrid* GetGrid() const;
    BrokDetailGridTableDT& GetTable() { return *m_Table; }
    /// The broker's topic while one is shown.
    const BrokerDetailTopicPtr& GetTopic() const { return m_Topic.GetBrokerDetail(); }
    /// One refresh now, as the timer does it (the timer is started again).
    void OnRefreshTimer();

protected:
    void OnTimer(wxTimerEvent& event) override;

private:
    Subscriptions& m_Subscriptions;
    ScopedSubscription m_Topic;
    std::shared_ptr<DataTable> m_EmptyTable;
    BrokDetailGridTableDT* m_Table = nullptr; // owned by the grid
};
