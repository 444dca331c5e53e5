#pragma once

#include <locale>

#include "tables/TopicTable.h"
#include "ui/ComponentUI1.h"

class CustomGrid;
class StockSumFullGridTableDT;

/// Every broker's buying and selling of one stock over a range of days: a
/// 32-column grid ("No.", "Code", then frequency, volume, value and average
/// of buys and sells, net volume and net value, for all, domestic and
/// foreign investors) over a private 31-column table keyed by "STOCK".
///
/// It fetches nothing: its owner pauses the grid's refresh, clears and fills
/// the table (GetSummaryTable), resumes, and starts timer 1003 as a 100 ms
/// one-shot; from then on the grid refreshes once a second. Volumes are
/// shares and averages value / volume, as the owner's source gives them.
/// GUI thread only.
class StockSumFull : public ComponentUI1
{
public:
    StockSumFull(wxWindow* parent, const std::locale& numbers, wxWindowID id = wxID_ANY,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~StockSumFull() override;

    /// The private table the grid shows.
    DataTable& GetSummaryTable() { return m_Summary->Table; }
    CustomGrid* GetGrid() const;
    StockSumFullGridTableDT& GetTable() { return *m_Table; }

protected:
    void OnTimer(wxTimerEvent& event) override;

private:
    TopicTablePtr m_Summary;
    StockSumFullGridTableDT* m_Table = nullptr; // owned by the grid
};
