#pragma once

#include <locale>
#include <memory>
#include <string>

#include "ui/ComponentUI1.h"
#include "ui/core/ScopedSubscription.h"

class CustomGrid;
class CustomGridTableDT;
class DataTable;
class Subscriptions;
class TransDetailBoardFilter;

/// One stock's trades as they come (the time-and-sales topic "T." + code,
/// every board), the board filter on "Mkt" choosing whose trades are listed
/// ("RG" at first; "All" lists every board). A component: its owner sets
/// the key and the board, saves and restores its grid's settings and themes
/// it.
///
/// SetStock releases the held key and takes the new one, even when it is the
/// same. The grid's refresh is paused around every change of table, so no
/// rebuild still reads a topic the release lets go (the row view keeps its
/// own reference until it is bound to another). Refreshes every second while
/// a stock is shown. GUI thread only; the concern outlives the component.
class TransDetail : public ComponentUI1
{
public:
    /// Room reserved in the row lists.
    static constexpr int kReservedRows = 20000;

    TransDetail(wxWindow* parent, Subscriptions& subscriptions, const std::locale& numbers,
                int id = wxID_ANY);
    ~TransDetail() override;

    /// "T." + code, or empty for no stock. Empty or refused by the stream:
    /// nothing is held, the key is cleared, the empty table shows and the
    /// refresh stops.
    void SetStock(const std::string& key);
    /// The key shown now; empty for none.
    const std::string& GetKey() const { return m_Key; }
    /// The board filter; its value is taken up by the next rebuild.
    TransDetailBoardFilter& GetBoardFilter() { return *m_BoardFilter; }
    CustomGrid* GetGrid() const;
    CustomGridTableDT& GetTable() { return *m_Table; }
    /// One refresh tick now (what the timer does).
    void RefreshNow();

protected:
    void OnTimer(wxTimerEvent& event) override;

private:
    Subscriptions& m_Subscriptions;
    std::unique_ptr<TransDetailBoardFilter> m_BoardFilter;
    std::shared_ptr<DataTable> m_EmptyTable;
    CustomGridTableDT* m_Table = nullptr; // owned by the grid
    ScopedSubscription m_Hold;
    std::string m_Key;
};
