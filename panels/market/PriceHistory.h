#pragma once

#include <locale>

#include "engine/market/PriceHistoryRequest.h"
#include "tables/TopicTable.h"
#include "ui/ComponentUI1.h"
#include "ui/PolledRequest.h"

class CustomGrid;
class PriceHistoryGridTableDT;
class Servers;

/// One stock's daily prices on one board over a date range, newest day
/// first: Date, Prev, Open, High, Low, Close, Chg, (%), Vol, Freq and Val
/// over a table of its own.
///
/// Load asks "priceHistory" on a worker that reads the reply into days of
/// its own, so two windows loading at once never mix their rows; the reply
/// then replaces the table's rows with the grid's refresh paused. A Load
/// while one is out drops the one out. The servers outlive the component.
/// GUI thread only.
class PriceHistory : public ComponentUI1
{
public:
    PriceHistory(wxWindow* parent, const Servers& servers, const std::locale& numbers,
                 wxWindowID id = wxID_ANY);
    ~PriceHistory() override;

    /// Asks for the days of `stock` on `board` from `start` to `end`
    /// (YYYYMMDD, sent as given). An empty stock only refreshes the grid.
    void Load(const wxString& stock, const wxString& board, const wxString& start, const wxString& end);
    /// A load is out and its days not yet shown.
    bool IsLoading() const { return m_Load.IsBusy(); }

    CustomGrid* GetGrid() const;
    /// The table the grid shows.
    DataTable& GetDays() { return m_Days->Table; }

protected:
    /// Timer 1004, a one-shot after a load: the grid's refresh.
    void OnTimer2(wxTimerEvent& event) override;

private:
    /// The worker's days replace the table's rows.
    void OnWorkerTimer();
    void RefreshGrid();

    const Servers& m_Servers;
    TopicTablePtr m_Days;
    PriceHistoryGridTableDT* m_Table = nullptr; // owned by the grid
    PolledRequest<pricehistorythread> m_Load{200};
};
