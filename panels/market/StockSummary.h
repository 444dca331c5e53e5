#pragma once

#include <locale>
#include <memory>
#include <string>

#include "ui/ComponentUI2.h"
#include "ui/core/ScopedSubscription.h"

class CustomGrid;
class DataTable;
class StockSummaryGridTableDT;
class Subscriptions;
class wxGridEvent;

/// What every broker bought and sold of one stock on one board today (the
/// "STSM." topic): Code, B Vol, S Vol and N Vol in lots. A double click on a
/// cell switches to the split view, buyers ranked by B Vol beside sellers
/// ranked by S Vol (sorting is off there), and back; a new key keeps the view.
///
/// A child component of the stock panels, which hand it the key and save its
/// grid's settings and split flag. It holds the one subscription of its key;
/// switching keys or closing pauses the grid's refresh before the
/// subscription goes. Refreshes once a second while it shows a key. GUI
/// thread only; `subscriptions` outlives it.
class StockSummary : public ComponentUI2
{
public:
    StockSummary(wxWindow* parent, Subscriptions& subscriptions, const std::locale& numbers,
                 wxWindowID id = 0, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                 const wxString& name = wxEmptyString);
    ~StockSummary() override;

    /// Shows `key` ("STSM." + code + "." + board; empty for none), releasing
    /// the key shown before, even when it is the same one. `board` is kept.
    void SetStock(const std::string& key, const std::string& board, bool autoFit);
    /// The key shown; empty for none.
    const std::string& GetKey() const;

    /// Enters or leaves the split view and refreshes at once.
    void SetSplitView(bool split);
    bool IsSplitView() const;

    /// The skin goes to the grid.
    void ApplyTheme(const std::string& skin);

    CustomGrid* GetGrid() const;
    StockSummaryGridTableDT& GetTable() { return *m_Table; }

protected:
    void OnTimer(wxTimerEvent& event) override;
    void OnTimer2(wxTimerEvent& event) override;

private:
    void OnRefreshTimer();
    void OnCellDoubleClick(wxGridEvent& event);

    Subscriptions& m_Subscriptions;
    StockSummaryGridTableDT* m_Table = nullptr; // owned by the grid
    ScopedSubscription m_Topic;
    std::shared_ptr<DataTable> m_EmptyTable;
};
