#pragma once

#include <locale>
#include <string>

#include "panels/research/ResearchPageUI.h"

class ResearchGridTableDT;
class ResearchPreview;
class UltimateGrid;
class wxGridEvent;

/// One research list: its articles by date, newest first, over the preview
/// of the clicked article's notes and the link to its file.
///
/// The owner binds the grid's table (GetTable) to a research table of its
/// own and pauses the grid around refilling it; the page rebuilds the grid
/// every 500 ms. A click on a row shows its notes without their first image
/// and, for a row with a link, "Lihat Selengkapnya", which opens the link in
/// the browser only when it is an https address on the chart host
/// (SetChartBase). The click is not passed on, so the grid's selection stays
/// where it was. A plain panel, not a dockable one. GUI thread only.
class ResearchPage : public ResearchPageUI
{
public:
    /// `id` is not used: the page takes the toolkit's default id.
    ResearchPage(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, const std::locale& numbers = std::locale::classic());
    ~ResearchPage() override;

    UltimateGrid* m_Grid = nullptr;
    ResearchPreview* m_Preview = nullptr;
    ResearchGridTableDT* m_Table = nullptr; ///< owned by the grid

    /// The chart host's base address the article links must be on ("https://" + host).
    void SetChartBase(const std::string& base) { m_ChartBase = base; }
    const std::string& GetChartBase() const { return m_ChartBase; }

    /// The grid's theme; the page itself on white.
    virtual void ApplyTheme(const std::string& skin);

protected:
    /// Shows the clicked row's notes and link (the event is not skipped).
    virtual void OnCellLeftClick(wxGridEvent& event);
    void OnHyperlink(wxHyperlinkEvent& event) override;
    void OnRefreshTimer(wxTimerEvent& event) override;

private:
    std::string m_ChartBase;
};
