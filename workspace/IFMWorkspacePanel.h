#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <unordered_map>

#include <wx/font.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "ui/CallbackTimer.h"
#include "ui/core/ScopedSubscription.h"
#include "workspace/IFMWorkspacePanelUI.h"
#include "workspace/core/PanelKinds.h"
#include "workspace/core/WsLayoutFile.h"
#include "workspace/core/WsLayoutReader.h"

class CustomPanel;
class WorkspacePageHost;
class WorkspaceView;
class WsComponent;

/// One workspace page of the main window's notebook: the surface on which
/// the user's dockable windows (`CustomPanel`s) live, docked in containers
/// or floating, as tabs of tabbed panels.
///
/// The page holds its docking model and its realisation (`WorkspaceView`,
/// made by `InitInterface`). It opens a window of any kind (the creators,
/// Add followed by the kind: engine feed, panel, theme, parameter, placement
/// by the kind's description), rebuilds windows saved in a layout file (the
/// restores, Restore followed by the kind), themes its panels and hands them
/// the grid font, forwards the order- and trade-list refreshes, and saves and
/// loads its layout file (".kxw").
///
/// Panels come from the host's `PanelFactories`: a kind without a factory is
/// refused by its creator with a message and nothing else, and comes back
/// from a layout file as a placeholder that keeps its saved type and text.
/// A kind's feed is held for as long as its panel lives. GUI thread only.
class IFMWorkspacePanel : public IFMWorkspacePanelUI, private WsLayoutRestorer
{
public:
    /// `unused` is the main window's page number, which the page does not use.
    IFMWorkspacePanel(wxWindow* parent, WorkspacePageHost& host, int unused = 0);
    ~IFMWorkspacePanel() override;

    /// Makes the page's realisation; once, right after construction.
    void InitInterface();
    /// The realisation; null before `InitInterface`.
    WorkspaceView* GetView() const { return m_View.get(); }

    /// The tab look of `skin` for every page (case-sensitive "Material",
    /// then "Dark", as translated; else the default), then `skin` to every
    /// panel, docked and floating.
    void ApplyTheme(const std::string& skin);
    /// A copy of `font` to every panel.
    void SetGridFont(wxFont font);
    /// Tells the order lists (type 18) inside `container` that a fresh list was read.
    void RefreshOrderListPanels(WsComponent* container);
    /// Makes each trade list (type 19) inside `container` reload the account
    /// its picker shows (the text up to the first blank) every 100 ms; one
    /// whose picker is empty is left alone.
    void RefreshTradeListPanels(WsComponent* container);
    /// After a new login: every account window fetches its account again
    /// as a restored one does, from its own state (its account, dates and
    /// columns), so none shows what the ended session left; an account the
    /// new login lists no more gives way to the current one where the
    /// window does so on a restore.
    void FetchAccountWindowsAgain();
    /// Shows the floating windows again (after the main window was minimised).
    void ShowFloatingWindows();

    /// The file `SaveWorkspace` writes; set by a load and by Save As.
    const wxString& GetLayoutPath() const { return m_LayoutPath; }
    /// A layout file is being read, from the call of `LoadWorkspace` to its
    /// end: its windows' own code (a PIN prompt of an account window given
    /// its account) may be on the stack, and the page is not whole yet.
    bool IsLoading() const { return m_Loading; }
    /// The page holds a window, docked or floating.
    bool HasWindows() const { return !AllPanels().empty(); }
    void SetLayoutPath(const wxString& path) { m_LayoutPath = path; }
    /// Writes the page to its layout path through a temporary file; false
    /// (the old file kept) when the path is empty or the file cannot be written.
    bool SaveWorkspace();
    /// The same; on failure `error` says why. Once written, a message
    /// tells what of its windows the file does not keep (UnkeptByLayout).
    bool SaveWorkspace(std::error_code& error);
    /// Rebuilds the layout file at `path` into the page, which keeps the
    /// path unless the file could not be opened or its load broke off; a
    /// file that cannot be read, holds a refused record or has a panel that
    /// throws while it is rebuilt says "LoadWorkspace: Failed to load
    /// <path>", a line that is not JSON "LoadWorkspace: <code>", each with
    /// a line below that names the file, the line and what in it could not
    /// be read (what came before stays in both cases, and the page works
    /// on). Never writes.
    ///
    /// The windows are built a few in each turn of the event loop, in the
    /// file's order, and the pause after an account window is the host's
    /// (`WorkspacePageHost::PauseBetweenAccountWindows`), waited outside the
    /// page: the call returns after the first turn, and the page answers
    /// events while it fills. Until it is whole its windows wait outside the
    /// page, never drawn over each other: once all are built they go into
    /// their notebooks there, a few tabbed panels in each turn, and the page
    /// is realised once, at the end, which moves them in and gives them their
    /// first sizes, the page's; `onLoaded` runs then, after the load's
    /// message was answered (never when the page goes first), told whether
    /// the whole file was read. A load asked for while one runs follows it.
    void LoadWorkspace(const wxString& path, std::function<void(bool whole)> onLoaded = {});
    /// Runs `then` once no load runs on the page: at once when none does.
    void AfterLoad(std::function<void()> then);

    /// Docks a rebuilt `panel` into `target` by `description` (a container:
    /// in a new tabbed panel; a tabbed panel: as a further tab) and returns
    /// the tabbed panel holding it.
    WsComponent* DockRestoredComponent(CustomPanel* panel, WsComponent* target,
                                       const WsChildDescription& description);

    /// Opens a window of `kind` with `param` (the creators below forward here).
    void Add(PanelKind kind, const wxString& param);
    /// Rebuilds a saved window of `kind` (the restores below forward here).
    WsComponent* Restore(PanelKind kind, int windowType, const wxString& param,
                         const WsChildDescription& description, WsComponent* target);

    void AddRunningTrade(const wxString& param) { Add(PanelKind::RunningTrade, param); }
    void AddCompleteBook(const wxString& param) { Add(PanelKind::CompleteBook, param); }
    void AddOrderBook(const wxString& param) { Add(PanelKind::OrderBook, param); }
    void AddTradeBook(const wxString& param) { Add(PanelKind::TradeBook, param); }
    void AddStockQuote(const wxString& param) { Add(PanelKind::StockQuote, param); }
    void AddPersonalQuote(const wxString& param) { Add(PanelKind::PersonalQuote, param); }
    void AddBrokerQuotes(const wxString& param) { Add(PanelKind::BrokerQuotes, param); }
    void AddIndexQuotes(const wxString& param) { Add(PanelKind::IndexQuotes, param); }
    void AddTransactionDetails(const wxString& param) { Add(PanelKind::TransactionDetails, param); }
    void AddBrokerActivities(const wxString& param) { Add(PanelKind::BrokerActivities, param); }
    void AddStockSummary(const wxString& param) { Add(PanelKind::StockSummary, param); }
    void AddBrokerDetails(const wxString& param) { Add(PanelKind::BrokerDetails, param); }
    void AddAdvertisement(const wxString& param) { Add(PanelKind::Advertisement, param); }
    void AddQuickChart(const wxString& param) { Add(PanelKind::QuickChart, param); }
    void AddQuickChartTV(const wxString& param) { Add(PanelKind::QuickChartTV, param); }
    void AddPriceHistory(const wxString& param) { Add(PanelKind::PriceHistory, param); }
    void AddAccDist(const wxString& param) { Add(PanelKind::AccDist, param); }
    void AddOrderQueue(const wxString& param) { Add(PanelKind::OrderQueue, param); }
    void AddOrderTracking(const wxString& param) { Add(PanelKind::OrderTracking, param); }
    void AddPortfolio(const wxString& param) { Add(PanelKind::Portfolio, param); }
    void AddNews(const wxString& param) { Add(PanelKind::News, param); }
    void AddCorpAction(const wxString& param) { Add(PanelKind::CorpAction, param); }
    void AddCompanyProfile(const wxString& param) { Add(PanelKind::CompanyProfile, param); }
    void AddTradeHistory(const wxString& param) { Add(PanelKind::TradeHistory, param); }
    void AddResearch(const wxString& param) { Add(PanelKind::Research, param); }
    void AddCombinedPortfolio(const wxString& param) { Add(PanelKind::CombinedPortfolio, param); }
    void AddRegionalIndex(const wxString& param) { Add(PanelKind::RegionalIndex, param); }
    void AddCurrencies(const wxString& param) { Add(PanelKind::Currencies, param); }
    void AddConditionalOrderList(const wxString& param) { Add(PanelKind::ConditionalOrderList, param); }
    void AddOrderList(const wxString& param) { Add(PanelKind::OrderList, param); }
    void AddTradeList(const wxString& param) { Add(PanelKind::TradeList, param); }
    void AddFinancialReport(const wxString& param) { Add(PanelKind::FinancialReport, param); }
    void AddFinanceCompare(const wxString& param) { Add(PanelKind::FinanceCompare, param); }
    void AddERepo(const wxString& param) { Add(PanelKind::ERepo, param); }
    void AddERepoAccountInProcess(const wxString& param) { Add(PanelKind::ERepoAccountInProcess, param); }
    void AddCashWithdrawList(const wxString& param) { Add(PanelKind::CashWithdrawList, param); }
    void AddRightsRequestList(const wxString& param) { Add(PanelKind::RightsRequestList, param); }
    void AddProfitAndLoss(const wxString& param) { Add(PanelKind::ProfitAndLoss, param); }
    void AddEIPO(const wxString& param) { Add(PanelKind::EIPO, param); }
    void AddGTCOrderList(const wxString& param) { Add(PanelKind::GTCOrderList, param); }
    void AddTrailingOrderList(const wxString& param) { Add(PanelKind::TrailingOrderList, param); }
    void AddObligasi(const wxString& param) { Add(PanelKind::Obligasi, param); }
    void AddReksadana(const wxString& param) { Add(PanelKind::Reksadana, param); }
    void AddMyDevices(const wxString& param) { Add(PanelKind::MyDevices, param); }
    /// An empty placeholder captioned "Invalid Menu", placed like any new window.
    void AddInvalidMenu() override { Add(PanelKind::InvalidMenu, wxString()); }

    // The restores of the layout reader: `param` as saved (or substituted),
    // `description` and `target` as the reader gives them; each returns the
    // tabbed panel now holding the window.
#define TICKORA_RESTORE(Kind, Type)                                                                          \
    WsComponent* Restore##Kind(const wxString& param, const WsChildDescription& description,                 \
                               WsComponent* target)                                                          \
    {                                                                                                        \
        return Restore(PanelKind::Kind, Type, param, description, target);                                   \
    }
    TICKORA_RESTORE(RunningTrade, 1)
    TICKORA_RESTORE(CompleteBook, 2)
    TICKORA_RESTORE(OrderBook, 3)
    TICKORA_RESTORE(TradeBook, 4)
    TICKORA_RESTORE(StockQuote, 5)
    TICKORA_RESTORE(TransactionDetails, 6)
    TICKORA_RESTORE(BrokerQuotes, 7)
    TICKORA_RESTORE(IndexQuotes, 8)
    TICKORA_RESTORE(BrokerActivities, 9)
    TICKORA_RESTORE(StockSummary, 10)
    TICKORA_RESTORE(BrokerDetails, 11)
    TICKORA_RESTORE(Advertisement, 12)
    TICKORA_RESTORE(PriceHistory, 13)
    TICKORA_RESTORE(OrderQueue, 14)
    TICKORA_RESTORE(OrderTracking, 15)
    TICKORA_RESTORE(RegionalIndex, 16)
    TICKORA_RESTORE(Currencies, 17)
    TICKORA_RESTORE(OrderList, 18)
    TICKORA_RESTORE(TradeList, 19)
    TICKORA_RESTORE(Portfolio, 20)
    TICKORA_RESTORE(ConditionalOrderList, 21)
    TICKORA_RESTORE(News, 22)
    TICKORA_RESTORE(CorpAction, 23)
    TICKORA_RESTORE(CompanyProfile, 25)
    TICKORA_RESTORE(PersonalQuote, 27)
    TICKORA_RESTORE(TradeHistory, 28)
    TICKORA_RESTORE(Research, 29)
    TICKORA_RESTORE(CombinedPortfolio, 30)
    TICKORA_RESTORE(FinancialReport, 31)
    TICKORA_RESTORE(QuickChart, 32)
    TICKORA_RESTORE(AccDist, 33)
    TICKORA_RESTORE(CashWithdrawList, 35)
    TICKORA_RESTORE(ProfitAndLoss, 37)
    TICKORA_RESTORE(QuickChartTV, 39)
    TICKORA_RESTORE(EIPO, 40)
    TICKORA_RESTORE(Obligasi, 41)
    TICKORA_RESTORE(GTCOrderList, 43)
    TICKORA_RESTORE(TrailingOrderList, 44)
#undef TICKORA_RESTORE

protected:
    void OnEraseBackground(wxEraseEvent& event) override;
    void OnSize(wxSizeEvent& event) override;
    void OnTimer(wxTimerEvent& event) override;

private:
    /// After a save: what the file does not keep of the page's windows.
    void TellUnkept();
    // The layout reader's requests.
    WsComponent* RestoreWindow(int type, const std::string& param, const WsChildDescription& description,
                               WsComponent* target) override;
    /// Shows a restored panel; while a load runs, outside the page until it is realised.
    void ShowRestored(CustomPanel& panel);
    /// Starts the next load waiting, when none runs.
    void StartLoad();
    /// Builds the next few windows of the load, or once all are built moves
    /// the next few tabbed panels' windows into their notebooks, and asks
    /// for the next turn or the host's pause; ends the load when nothing is left.
    void LoadTurn();
    /// The end of the load: realised, its path taken, its message shown, its callers told.
    void EndLoad(const WsLoadResult& result);

    /// The full update: the model shown and laid out (not while a load runs).
    void FullUpdate();
    /// The configuration update: the tab look again, then the full update.
    void ConfigurationUpdate();
    /// The kind's feed; empty for a kind without one or a host without an engine.
    ScopedSubscription TakeFeed(PanelFeed feed);
    /// Builds a panel of `kind`; null when the kind has no factory or the
    /// factory made none. The feed the factory leaves is held for the panel.
    CustomPanel* Build(PanelKind kind);
    void OnPanelDestroyed(wxWindowDestroyEvent& event);
    /// Every panel below `component` (a container: depth first in child order).
    std::vector<CustomPanel*> PanelsBelow(const WsComponent& component) const;
    /// Every panel of the top containers and floating windows that have children.
    std::vector<CustomPanel*> AllPanels() const;

    WorkspacePageHost& m_Host;
    wxString m_LayoutPath;
    std::unique_ptr<WorkspaceView> m_View;
    /// The feeds held for panels whose factory left them, by panel.
    std::unordered_map<wxWindow*, ScopedSubscription> m_Feeds;
    /// Set while a layout file is read: one realise at its end.
    bool m_Loading = false;
    struct Load
    {
        wxString path;
        std::function<void(bool)> onLoaded;
    };
    /// The load running first, then those asked for meanwhile.
    std::deque<Load> m_Loads;
    /// The running load's reader; null between loads.
    std::unique_ptr<WsLayoutReader> m_Reader;
    /// The reader has rebuilt every window: the turns left move them into the page's windows.
    bool m_Read = false;
    /// Restored windows with parts still to build (CustomPanel::BuildNextPart), in order.
    std::deque<wxWeakRef<CustomPanel>> m_PartsLeft;
    /// The load's next turn.
    CallbackTimer m_NextTurn{[this]
                             {
                                 LoadTurn();
                             }};
};
