#pragma once

#include <functional>
#include <locale>
#include <string>

#include "tables/TopicTable.h"
#include "ui/ComponentUI1.h"

class BrokActiveGridTableDT;
class CustomGrid;

/// What one broker bought and sold of each stock over a range of days: a
/// 32-column grid ("No.", "Code", then trades, shares, value and average of
/// buys and sells with the net shares and value, for all, domestic and
/// foreign investors) over a private 31-column table keyed by "STOCK"
/// (BrokerSummaryRows::DeclareTable).
///
/// It fetches nothing: its owner rewrites the table through Fill, after
/// which the grid refreshes once, 100 ms later; timer 1003 never repeats.
/// GUI thread only.
class BrokActive : public ComponentUI1
{
public:
    /// The delay between a fill and the grid's one refresh.
    static constexpr int kRefreshMs = 100;

    BrokActive(wxWindow* parent, const std::locale& numbers, wxWindowID id = wxID_ANY,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxTAB_TRAVERSAL, const wxString& name = wxEmptyString);
    ~BrokActive() override;

    /// Stops the refresh, pauses the grid, empties the table and hands it to
    /// `write` (which takes the table's lock for its rows), then resumes the
    /// grid and refreshes it once after kRefreshMs.
    void Fill(const std::function<void(DataTable&)>& write);
    /// Stops a pending refresh with the grid paused around it: rows are kept.
    void StopRefresh();
    /// The grid's theme (UltimateGrid::ApplyTheme).
    virtual void ApplyTheme(const std::string& name);

    DataTable& GetActivityTable() { return m_ActivityTable->Table; }
    CustomGrid* GetGrid() const;
    BrokActiveGridTableDT& GetTable() { return *m_Table; }

protected:
    void OnTimer(wxTimerEvent& event) override;

private:
    /// One refresh of the grid; the timer is not started again.
    void OnRefreshTimer();

    TopicTablePtr m_ActivityTable;
    BrokActiveGridTableDT* m_Table = nullptr; // owned by the grid
};
