#pragma once

#include <locale>
#include <memory>
#include <string>

#include "engine/research/ResearchFeed.h"
#include "engine/research/ResearchFeedRequest.h"
#include "panels/research/MainResearchUI.h"
#include "ui/PolledRequest.h"

class DataTable;
class Research;
class ResearchPage;
class Servers;

/// The dockable "Research" panel (window type 29): the chart host's four
/// research lists on the pages "Daily Technical", "Sarga News", "Trading
/// Idea" and "In-depth Analysis", the last selected.
///
/// Each kind has its own request (the engine's feed of that kind, run on
/// its worker) and its own table: a finished fetch, whatever its result, is
/// copied from the engine's table into the panel's (ResearchRows::Copy, the
/// page's grid paused meanwhile), so each page shows the panel's table,
/// never the engine's, and fills without waiting for the other kinds. Rows
/// are never removed. FetchAll (the constructor, "Refresh" and ApplyTheme)
/// cancels a kind still running and starts it again; closing the panel
/// cancels and ends every fetch at once. The panel keeps no state of its own.
///
/// The concerns outlive the panel. GUI thread only.
class MainResearch : public MainResearchUI
{
public:
    MainResearch(wxWindow* parent, Research& research, const Servers& servers, const std::locale& numbers);
    ~MainResearch() override;

    /// Starts the four fetches again, in page order.
    void FetchAll();
    /// The notebook's tab art, the panel's colours for "Material", "Dark" or
    /// any other skin, each page's theme, then FetchAll.
    void ApplyTheme(const std::string& skin) override;
    /// Always empty.
    wxString GetParam() const override;
    /// Takes any text (true); changes nothing.
    bool SetParam(const wxString& param) override;

    ResearchPage* GetPage(ResearchKind kind) { return SlotOf(kind).page; }
    /// The panel's table of `kind`, which its page shows.
    DataTable& GetRows(ResearchKind kind) { return *SlotOf(kind).rows; }
    /// The last fetch's result of `kind`: 0 while it runs (and before the
    /// first), then the feed's 1 or -1.
    int GetResult(ResearchKind kind) { return SlotOf(kind).result; }
    /// A fetch of `kind` is out.
    bool IsFetching(ResearchKind kind) { return SlotOf(kind).fetch.IsBusy(); }

protected:
    void OnRefresh(wxCommandEvent& event) override;
    /// A finished fetch of each kind, with the feed's result.
    void OnDailyTechnicalTimer(int result);
    void OnSargaNewsTimer(int result);
    void OnTradingIdeaTimer(int result);
    void OnInDepthTimer(int result);

private:
    using Fetch = PolledRequest<ResearchFeedRequest>;
    struct Slot
    {
        Fetch& fetch;
        const std::shared_ptr<DataTable>& rows;
        int& result;
        ResearchPage* page;
        void (MainResearch::*done)(int);
    };
    Slot SlotOf(ResearchKind kind);
    /// Copies the engine's list of `kind` into the panel's table.
    void Collect(ResearchKind kind, int result);

    Research& m_Research;
    const Servers& m_Servers;

    // Held by the pages' row views as well, so no rebuild outlives its table.
    std::shared_ptr<DataTable> m_DailyTechnicalRows;
    std::shared_ptr<DataTable> m_SargaNewsRows;
    std::shared_ptr<DataTable> m_TradingIdeaRows;
    std::shared_ptr<DataTable> m_InDepthRows;
    ResearchPage* m_DailyTechnicalPage = nullptr;
    ResearchPage* m_SargaNewsPage = nullptr;
    ResearchPage* m_TradingIdeaPage = nullptr;
    ResearchPage* m_InDepthPage = nullptr;
    int m_DailyTechnicalResult = 0;
    int m_SargaNewsResult = 0;
    int m_TradingIdeaResult = 0;
    int m_InDepthResult = 0;
    // Last, so they go first: a fetch ends before the tables and pages it fills.
    Fetch m_DailyTechnicalThread{200};
    Fetch m_SargaNewsThread{200};
    Fetch m_TradingIdeaThread{200};
    Fetch m_InDepthThread{200};
};
