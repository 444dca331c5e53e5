#pragma once

#include <locale>
#include <memory>
#include <string>

#include <wx/gdicmn.h>

#include "ui/ComponentUI1.h"

class CustomGrid;
class CustomGridTableDT;
class Research;
class StockFilter;
class wxGridEvent;

/// One kind of corporate action ("rups", "warrants", "rights", "cashdiv",
/// "stockdiv", "split", "reverse") as a sortable grid over the engine's
/// table of that kind, newest first. The page has no request of its own:
/// whoever loads the table writes it, and the page rebuilds every second, so
/// rows appear within a second of being written. The search text filters the
/// "Stock" column; it is taken over on Enter, on the search box's button and
/// on "Search", never while typing. A kind outside the seven binds nothing
/// and shows an empty grid. Left clicks on cells are taken by the page and
/// do nothing. A plain page, not a dockable panel: its owner themes it.
/// GUI thread only; `research` outlives the page.
class CAPage : public ComponentUI1
{
public:
    static constexpr int kRefreshMilliseconds = 1000;
    static constexpr int kReservedRows = 100;

    /// `id` is not used: the page takes the toolkit's default id.
    CAPage(wxWindow* parent, Research& research, const std::string& kind, const std::locale& numbers,
           wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize);
    ~CAPage() override;

    const std::string& GetKind() const { return m_Kind; }
    CustomGrid* GetGrid() const;
    CustomGridTableDT& GetTable() { return *m_Table; }
    StockFilter& GetFilter() { return *m_Filter; }

    /// The grid's theme.
    virtual void ApplyTheme(const std::string& theme);
    /// One refresh tick now (what the timer does).
    void RefreshNow();

protected:
    /// Takes the click: the grid's selection stays where it was.
    virtual void OnGridCellLeftClick(wxGridEvent& event);
    void OnSearch(wxCommandEvent& event) override;
    void OnSearchEnter(wxCommandEvent& event) override;
    void OnSearchButton(wxCommandEvent& event) override;
    void OnTimer(wxTimerEvent& event) override;

private:
    std::string m_Kind;
    std::unique_ptr<StockFilter> m_Filter;
    CustomGridTableDT* m_Table = nullptr; // owned by the grid
};
