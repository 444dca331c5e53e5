/*
 * Loads seven lists of corporate actions through the engine and shows each on its own notebook
 * tab. TabAt ties a tab's index to its page, its loader kind and its completion handler; m_Pages,
 * m_Loads and m_Results share that index. Start fills in a request and runs it; at the end the
 * handler stores just the result, while the page takes its rows from the engine's table by itself.
 * RefreshAll starts every tab, the Refresh button the selected one. The constructor has to make
 * all loads before it calls RefreshAll.
 */
#include "panels/research/MainCA.h"

#include <filesystem>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "engine/research/Research.h"
#include "panels/research/CAPage.h"
#include "panels/research/FinancePanelColours.h"
#include "panels/research/core/FinanceReportRequest.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridExport.h"

// One row of the tab table. The caption is kept untranslated and goes through wxGetTranslation
// when the page is added; done must be the handler that writes the m_Results entry of the same
// index.
struct MainCA::Tab
{
    const char* caption;
    const char* page;
    CorpActionKind kind;
    void (MainCA::*done)(int);
};

// The index is not checked: it must be below kTabCount, also for callers of KindOfTab, which
// passes its argument straight on.
const MainCA::Tab& MainCA::TabAt(size_t tab)
{
    // The row order is the notebook's order and must match the index fixed in each handler: Split
    // is row 5, and OnSplitTimer writes m_Results[5]. Being static, the table outlives the call,
    // so the returned reference stays valid.
    static constexpr Tab kTabs[kTabCount] = {
        {"RUPS", "rups", CorpActionKind::Rups, &MainCA::OnRupsTimer},
        {"Warrants", "warrants", CorpActionKind::Warrants, &MainCA::OnWarrantsTimer},
        {"Rights", "rights", CorpActionKind::Rights, &MainCA::OnRightsTimer},
        {"Cash Dividend", "cashdiv", CorpActionKind::CashDividend, &MainCA::OnCashDividendTimer},
        {"Stock Dividend", "stockdiv", CorpActionKind::StockDividend, &MainCA::OnStockDividendTimer},
        {"Split", "split", CorpActionKind::StockSplit, &MainCA::OnSplitTimer},
        {"Reverse", "reverse", CorpActionKind::ReverseSplit, &MainCA::OnReverseTimer},
    };
    return kTabs[tab];
}

MainCA::MainCA(wxWindow* parent, Research& research, const Servers& servers, ReferenceData& reference,
               Accounts& accounts, const std::locale& numbers)
    : MainCAUI(parent, reference, accounts), m_Research(research), m_Servers(servers), m_Numbers(numbers)
{
    WindowType = 23;
    // The bar is only the export button here.
    BoardPanel& bar = *m_BoardPanel;
    // Hides by exclusion, so a control added to the bar later stays hidden here too.
    for (wxWindow* child : bar.GetChildren())
        child->Show(child == static_cast<wxWindow*>(bar.m_exportButton));
    bar.GetSizer()->Show(bar.m_stockModeSizer, false);
    bar.m_allStocksRadio->SetValue(false);
    bar.m_oneStockRadio->SetValue(true);
    bar.Layout();

    for (size_t tab = 0; tab < kTabCount; ++tab)
    {
        const Tab& t = TabAt(tab);
        m_Pages[tab] = new CAPage(m_Notebook, research, t.page, numbers);
        m_Notebook->AddPage(m_Pages[tab], wxGetTranslation(t.caption), true);
        m_Loads[tab] = std::make_unique<Load>(kPollMilliseconds);
    }
    SetDoubleBuffered(true);
    // Each AddPage above selected its page, which would leave the last tab, Reverse, in front.
    m_Notebook->SetSelection(0);
    Layout();
    RefreshAll();
    Bind(wxEVT_BUTTON, &MainCA::OnRefreshButton, this, RefreshButtonId);
    Bind(EVT_BOARDPANEL_EXPORTXLS, &MainCA::OnExportXLS, this);
}

MainCA::~MainCA()
{
    // Cancelled, not waited for: each transfer stops at once.
    for (const std::unique_ptr<Load>& load : m_Loads)
        load->Cancel();
    Unbind(wxEVT_BUTTON, &MainCA::OnRefreshButton, this, RefreshButtonId);
    Unbind(EVT_BOARDPANEL_EXPORTXLS, &MainCA::OnExportXLS, this);
}

CorpActionKind MainCA::KindOfTab(size_t tab)
{
    return TabAt(tab).kind;
}

void MainCA::Start(size_t tab)
{
    const Tab& t = TabAt(tab);
    // A load still out is cancelled: its transfer stops at once.
    CorpActionRequest& worker = m_Loads[tab]->Prepare();
    // Prepare hands out the request to be filled in; the fields must be set before Start runs it.
    worker.m_Research = &m_Research;
    worker.m_Servers = &m_Servers;
    worker.m_Numbers = m_Numbers;
    worker.m_Kind = t.kind;
    // Back to 0 before the start, so the 1 or -1 of an earlier load is not taken for this one's.
    m_Results[tab] = 0;
    m_Loads[tab]->Start([this, done = t.done](int result, const std::string& /*body*/)
                        { (this->*done)(result); });
}

// Follows the order of kCorpActionKinds, not that of the tabs: for each kind the tabs are searched
// for the one that shows it. Thus Reverse, tab 6, starts before Split, tab 5.
void MainCA::RefreshAll()
{
    for (const CorpActionKind kind : kCorpActionKinds)
        for (size_t tab = 0; tab < kTabCount; ++tab)
            if (TabAt(tab).kind == kind)
                Start(tab);
}

void MainCA::RefreshSelected()
{
    const int selected = m_Notebook->GetSelection();
    // GetSelection gives -1 without a page. The sign is tested first because -1 cast to size_t
    // would become a huge index.
    if (selected >= 0 && static_cast<size_t>(selected) < kTabCount)
        Start(static_cast<size_t>(selected));
}

void MainCA::OnRefreshButton(wxCommandEvent& /*event*/)
{
    RefreshSelected();
}

// Both ends alike: the page rebuilds from the table, which a failed load left as it was.
void MainCA::OnRupsTimer(int result)
{
    m_Results[0] = result;
}

void MainCA::OnWarrantsTimer(int result)
{
    m_Results[1] = result;
}

void MainCA::OnRightsTimer(int result)
{
    m_Results[2] = result;
}

void MainCA::OnCashDividendTimer(int result)
{
    m_Results[3] = result;
}

void MainCA::OnStockDividendTimer(int result)
{
    m_Results[4] = result;
}

void MainCA::OnSplitTimer(int result)
{
    m_Results[5] = result;
}

void MainCA::OnReverseTimer(int result)
{
    m_Results[6] = result;
}

// The name comes from the notebook's caption, so it follows the interface language; untranslated,
// tab 3 gives "Cash Dividend.xlsx". An empty path from ExportsFolder() falls back to "Exports"
// relative to the working directory.
std::string MainCA::ExportPath() const
{
    const int selected = m_Notebook->GetSelection();
    if (selected < 0)
        return {};
    // A caption never leaves the folder: the characters a name may not hold go.
    const std::string name = FinanceReportRequest::ExportSheetName(
        m_Notebook->GetPageText(static_cast<size_t>(selected)).utf8_string());
    const std::filesystem::path folder = ExportsFolder();
    return ((folder.empty() ? std::filesystem::path("Exports") : folder) / (name + ".xlsx")).string();
}

void MainCA::OnExportXLS(BoardPanelExportXLSEvent& /*event*/)
{
    const int selected = m_Notebook->GetSelection();
    // Checked before ExportPath is used, which returns an empty string without a tab, and before
    // the index reaches m_Pages.
    if (selected < 0 || static_cast<size_t>(selected) >= kTabCount)
        return;
    const std::string sheet = FinanceReportRequest::ExportSheetName(
        m_Notebook->GetPageText(static_cast<size_t>(selected)).utf8_string());
    m_Pages[static_cast<size_t>(selected)]->GetGrid()->ExportToExcel(wxString::FromUTF8(ExportPath()),
                                                                     wxString::FromUTF8(sheet), true);
}

void MainCA::ApplyTheme(const std::string& skin)
{
    CustomAuiNoteBook::ApplySkinTabArt(*m_Notebook, skin);
    SetFinanceColours(*this, skin);
    // These colours are the same for every skin. They are set after SetFinanceColours so that it
    // cannot replace them, and the button is then asked to repaint.
    m_RefreshButton->FaceColour = wxColour(0, 0, 0);
    m_RefreshButton->TextColour = wxColour(240, 240, 240);
    m_RefreshButton->FocusFaceColour = wxColour(40, 40, 40);
    m_RefreshButton->Refresh();
    for (CAPage* page : m_Pages)
        page->ApplyTheme(skin);
    Refresh();
}

wxString MainCA::GetParam() const
{
    return wxEmptyString;
}
