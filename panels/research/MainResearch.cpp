/*
 * Fetches four research lists and shows each on its own page. FetchAll starts one polled request
 * per kind; each ends in its own handler, which calls Collect to copy the engine's table into the
 * panel's and refit the grid. SlotOf gathers the request, table, result, page and handler of a
 * kind, so the loops need no code per kind. The constructor has to create the pages before it
 * calls FetchAll, which uses the page of each slot.
 */
#include "panels/research/MainResearch.h"

#include <wx/intl.h>

#include "engine/TableSchemas.h"
#include "engine/research/Research.h"
#include "engine/servers/Servers.h"
#include "panels/research/ResearchGridTableDT.h"
#include "panels/research/ResearchPage.h"
#include "panels/research/core/ResearchRows.h"
#include "tables/DataTable.h"
#include "ui/CustomAUIMaterialTabArt.h"
#include "ui/CustomAUITabArt.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

namespace
{
// The text is untranslated; the constructor translates it for the tab. InDepth leaves the switch
// for the final return, so a value outside the enum also gets a caption instead of running off the
// end.
const char* ResearchCaption(ResearchKind kind)
{
    switch (kind)
    {
    case ResearchKind::DailyTechnical:
        return "Daily Technical";
    case ResearchKind::SargaNews:
        return "Sarga News";
    case ResearchKind::TradingIdea:
        return "Trading Idea";
    case ResearchKind::InDepth:
        break;
    }
    return "In-depth Analysis";
}

// Each call makes a separate table with the same declared columns, ready before a page's row view
// or ResearchRows::Copy uses it.
std::shared_ptr<DataTable> NewResearchTable()
{
    auto table = std::make_shared<DataTable>();
    TableSchemas::DeclareResearch(*table);
    return table;
}
} // namespace

MainResearch::MainResearch(wxWindow* parent, Research& research, const Servers& servers,
                           const std::locale& numbers)
    : MainResearchUI(parent), m_Research(research), m_Servers(servers),
      m_DailyTechnicalRows(NewResearchTable()), m_SargaNewsRows(NewResearchTable()),
      m_TradingIdeaRows(NewResearchTable()), m_InDepthRows(NewResearchTable())
{
    WindowType = 29;
    // Addresses of the page members, indexed by the enum's value: this order must follow the
    // numbering of ResearchKind, or a page would land in another kind's member.
    ResearchPage** pages[] = {&m_DailyTechnicalPage, &m_SargaNewsPage, &m_TradingIdeaPage, &m_InDepthPage};
    for (const ResearchKind kind : kResearchKinds)
    {
        auto* page = new ResearchPage(m_Notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, numbers);
        *pages[static_cast<int>(kind)] = page;
        m_Notebook->AddPage(page, wxGetTranslation(ResearchCaption(kind)), true);
        page->SetChartBase(servers.Get().m_ChartBase);
        page->m_Table->GetRowView().SetDataTable(SlotOf(kind).rows);
        CustomGrid* grid = page->m_Grid->GetGrid();
        grid->StartRefresh();
        grid->Refresh();
        page->m_Grid->UpdateScrollBars();
        // No rows have been fetched yet; Collect fits the columns again when they arrive.
        grid->BestFitAll();
    }
    // Each page was selected as it was added: the window opens on the first.
    m_Notebook->SetSelection(0);
    SetDoubleBuffered(true);
    Layout();
    FetchAll();
}

MainResearch::~MainResearch() = default;

// The slot is a temporary, but its fetch, rows and result are references: setting slot.result to 0
// in FetchAll changes the panel's member. The page is a copied pointer, so a slot taken before the
// constructor sets that page holds null.
MainResearch::Slot MainResearch::SlotOf(ResearchKind kind)
{
    switch (kind)
    {
    case ResearchKind::DailyTechnical:
        return {m_DailyTechnicalThread, m_DailyTechnicalRows, m_DailyTechnicalResult, m_DailyTechnicalPage,
                &MainResearch::OnDailyTechnicalTimer};
    case ResearchKind::SargaNews:
        return {m_SargaNewsThread, m_SargaNewsRows, m_SargaNewsResult, m_SargaNewsPage,
                &MainResearch::OnSargaNewsTimer};
    case ResearchKind::TradingIdea:
        return {m_TradingIdeaThread, m_TradingIdeaRows, m_TradingIdeaResult, m_TradingIdeaPage,
                &MainResearch::OnTradingIdeaTimer};
    case ResearchKind::InDepth:
        break;
    }
    return {m_InDepthThread, m_InDepthRows, m_InDepthResult, m_InDepthPage, &MainResearch::OnInDepthTimer};
}

void MainResearch::FetchAll()
{
    // Read anew at each fetch and handed to every page, so the pages follow a base address changed
    // since the panel was made.
    const std::string chartBase = m_Servers.Get().m_ChartBase;
    for (const ResearchKind kind : kResearchKinds)
    {
        const Slot slot = SlotOf(kind);
        // A fetch still out is cancelled: its transfer stops at once.
        ResearchFeedRequest& worker = slot.fetch.Prepare();
        worker.m_Research = &m_Research;
        worker.m_Servers = &m_Servers;
        worker.m_Kind = kind;
        // Cleared before the start, so GetResult does not report the previous fetch as this one's.
        slot.result = 0;
        slot.page->SetChartBase(chartBase);
        // The lambda keeps just the handler's pointer, not the slot; Collect asks SlotOf for a new
        // one when the fetch ends.
        slot.fetch.Start([this, done = slot.done](int result, const std::string& /*body*/)
                         { (this->*done)(result); });
    }
}

// Runs alike for 1 and -1: after a failed fetch it copies whatever the engine's table holds.
void MainResearch::Collect(ResearchKind kind, int result)
{
    const Slot slot = SlotOf(kind);
    slot.result = result;
    CustomGrid* grid = slot.page->m_Grid->GetGrid();
    // The grid shows the very table that Copy changes, so its refresh is paused until the copy is
    // complete. The columns are fitted after the resume, when the new rows are in place.
    grid->PauseRefresh();
    ResearchRows::Copy(m_Research.GetTable(kind), *slot.rows);
    grid->ResumeRefresh();
    grid->BestFitAll();
    grid->StartRefresh();
}

void MainResearch::OnDailyTechnicalTimer(int result)
{
    Collect(ResearchKind::DailyTechnical, result);
}

void MainResearch::OnSargaNewsTimer(int result)
{
    Collect(ResearchKind::SargaNews, result);
}

void MainResearch::OnTradingIdeaTimer(int result)
{
    Collect(ResearchKind::TradingIdea, result);
}

void MainResearch::OnInDepthTimer(int result)
{
    Collect(ResearchKind::InDepth, result);
}

void MainResearch::OnRefresh(wxCommandEvent& /*event*/)
{
    FetchAll();
}

void MainResearch::ApplyTheme(const std::string& skin)
{
    const wxString name = wxString::FromUTF8(skin);
    if (name == _("Material"))
    {
        // The notebook takes ownership of the art and deletes the one it had, so a new object for
        // each theme change does not leak.
        m_Notebook->SetArtProvider(new CustomAUIMaterialTabArt(wxColour(0, 92, 161), wxColour(248, 156, 62),
                                                               wxColour(109, 110, 112)));
        SetBackgroundColour(wxColour(0, 0, 0));
        SetForegroundColour(wxColour(255, 255, 255));
    }
    else if (name == _("Dark"))
    {
        m_Notebook->SetArtProvider(new CustomAUITabArt(wxColour(48, 48, 48)));
        SetBackgroundColour(wxColour(0, 0, 0));
        SetForegroundColour(wxColour(240, 240, 240));
    }
    else
    {
        m_Notebook->SetArtProvider(new CustomAUITabArt());
        SetBackgroundColour(wxColour(16, 16, 16));
        SetForegroundColour(wxColour(192, 192, 192));
    }
    // The notebook lays its tabs out for the new art only on a size event.
    wxSizeEvent resize(m_Notebook->GetClientSize(), m_Notebook->GetId());
    resize.SetEventObject(m_Notebook);
    // The event carries the present size, so just the layout is redone. ProcessEvent handles it
    // before returning, ahead of the page themes below.
    m_Notebook->GetEventHandler()->ProcessEvent(resize);
    for (const ResearchKind kind : kResearchKinds)
        SlotOf(kind).page->ApplyTheme(skin);
    Refresh();
    // A theme change also fetches again. If it comes while the constructor's fetches are still
    // out, Prepare cancels those and the lists are asked for anew.
    FetchAll();
}

wxString MainResearch::GetParam() const
{
    return wxString();
}

bool MainResearch::SetParam(const wxString& /*param*/)
{
    return true;
}
