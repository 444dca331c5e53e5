#pragma once

#include <array>
#include <locale>
#include <memory>
#include <string>

#include "engine/research/CorpActionRequest.h"
#include "engine/research/CorporateActions.h"
#include "panels/research/MainCAUI.h"
#include "ui/PolledRequest.h"

class BoardPanelExportXLSEvent;
class CAPage;
class Research;
class Servers;

/// The dockable "Corp Action" panel (window type 23): the report host's
/// shareholder meetings, warrants, rights issues, cash and stock dividends,
/// splits and reverse splits, each kind on its tab ("RUPS", "Warrants",
/// "Rights", "Cash Dividend", "Stock Dividend", "Split", "Reverse"), the
/// first selected. Each page shows the engine's table of its kind and
/// rebuilds itself; the panel only starts the loads: all seven when it is
/// made, the selected tab's on "Refresh". A kind still loading is
/// cancelled and started again, never waited for; a failed load ends like
/// a good one, silently, the table as it was. The export button writes the
/// selected tab's grid to "Exports/<caption>.xlsx", sheet <caption>. The
/// panel keeps no state. The concerns outlive the panel. GUI thread only.
class MainCA : public MainCAUI
{
public:
    static constexpr int kPollMilliseconds = 200;
    static constexpr size_t kTabCount = 7;

    MainCA(wxWindow* parent, Research& research, const Servers& servers, ReferenceData& reference,
           Accounts& accounts, const std::locale& numbers);
    ~MainCA() override;

    /// Starts every kind: RUPS, Warrants, Rights, Cash Dividend, Stock
    /// Dividend, Reverse, Split.
    void RefreshAll();
    /// Starts the kind of the selected tab; nothing without one.
    void RefreshSelected();
    /// The tab art, the panel's and the Refresh button's colours, then each page's theme.
    void ApplyTheme(const std::string& skin) override;
    /// Always empty.
    wxString GetParam() const override;

    /// The page of tab `tab` (0 to 6).
    CAPage& GetPage(size_t tab) const { return *m_Pages.at(tab); }
    /// The kind shown on tab `tab`.
    static CorpActionKind KindOfTab(size_t tab);
    /// A load of tab `tab`'s kind is out.
    bool IsLoading(size_t tab) const { return m_Loads.at(tab)->IsBusy(); }
    /// The last load's result of tab `tab`: 0 while it runs, then 1 or -1.
    int GetResult(size_t tab) const { return m_Results.at(tab); }
    /// Where the export of the selected tab goes; empty without a tab.
    std::string ExportPath() const;

protected:
    void OnRefreshButton(wxCommandEvent& event);
    void OnExportXLS(BoardPanelExportXLSEvent& event);
    /// A finished load of each kind, with the loader's result.
    void OnRupsTimer(int result);
    void OnWarrantsTimer(int result);
    void OnRightsTimer(int result);
    void OnCashDividendTimer(int result);
    void OnStockDividendTimer(int result);
    void OnSplitTimer(int result);
    void OnReverseTimer(int result);

private:
    using Load = PolledRequest<CorpActionRequest>;
    /// A tab's caption, page kind, loader kind and handler.
    struct Tab;
    static const Tab& TabAt(size_t tab);
    void Start(size_t tab);

    Research& m_Research;
    const Servers& m_Servers;
    const std::locale& m_Numbers;
    std::array<CAPage*, kTabCount> m_Pages{}; // pages of the notebook
    std::array<int, kTabCount> m_Results{};
    // Last, so they go first: a load ends before anything it reports to.
    std::array<std::unique_ptr<Load>, kTabCount> m_Loads;
};
