#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include "ui/CallbackTimer.h"
#include "ui/ThemeDefaultsCached.h"

class CustomAuiNoteBook;

/// The main window's layout: a docking frame with the about, main, buy-sell
/// and display toolbars and the banner toolbar across the top, the centre
/// panel with the ticker row and the workspace notebook, a status bar of
/// five fields, the drop-down menus the tools pop up (there is no menu bar),
/// the frame's context menu and the window's thirteen timers.
///
/// It builds and binds, nothing more: every handler below only passes its
/// event on, and MainForm overrides the ones it needs. What the customer
/// does not see the moment it shows comes in late pieces, once it has. Tool pictures are
/// read from the working directory; one that is missing leaves its tool
/// without a picture. GUI thread only.
class MainFrameUI : public ThemeDefaultsCached<wxFrame>
{
public:
    /// Tools, fixed menu items and timers.
    enum Id
    {
        AboutToolId = 1000,
        MarketToolId = 1001,
        StocksToolId = 1002,
        InformationToolId = 1003,
        AccountToolId = 1004,
        DisplayToolId = 1005,
        BuyToolId = 1006,
        BuyLimitMarketId = 1007,
        BuyConditionalOrderId = 1008,
        BuyGTCId = 1009,
        BuyTrailingOrderId = 1010,
        PortfolioToolId = 1011,
        SellToolId = 1012,
        SellLimitMarketId = 1013,
        SellConditionalOrderId = 1014,
        SellGTCId = 1015,
        SellTrailingOrderId = 1016,
        SkinToolId = 1017,
        SkinDefaultId = 1018,
        SkinDarkId = 1019,
        SkinMaterialId = 1020,
        ToggleFullScreenId = 1021,
        PinCommandTimerId = 1022,
        AdvancedOrderTimerId = 1034,
    };

    MainFrameUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = "TIKO Pro",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL);
    /// Lets the docking manager go before the windows it manages.
    ~MainFrameUI() override;

    MainFrameUI(const MainFrameUI&) = delete;
    MainFrameUI& operator=(const MainFrameUI&) = delete;

    /// Shown, the window does its late pieces (AddLatePiece), one in each
    /// turn of the event loop from its first idle turn on.
    bool Show(bool show = true) override;
    /// Does every late piece still waiting, at once: before a menu pops up.
    void PutLatePieces();
    /// Notes the milestone `name` (NoteMilestone) once the toolbars, the
    /// centre and the status bar have each been drawn: the moment the
    /// customer has the window, which comes after Show.
    void NoteMilestoneWhenDrawn(const char* name);

protected:
    static constexpr std::size_t TimerCount = 13;
    /// Every timer of the window, in declaration order.
    std::array<wxTimer*, TimerCount> Timers();
    /// Stops every timer (before the window's parts they drive go).
    void StopTimers();

    // Each only passes its event on.
    virtual void OnCharHook(wxKeyEvent& event) { event.Skip(); }
    virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnIconize(wxIconizeEvent& event) { event.Skip(); }
    virtual void OnSize(wxSizeEvent& event) { event.Skip(); }
    virtual void OnAboutTool(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMarketTool(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRunningTrade(wxCommandEvent& event) { event.Skip(); }
    virtual void OnStockQuotes(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPersonalQuotes(wxCommandEvent& event) { event.Skip(); }
    virtual void OnIndexQuotes(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBrokerRanking(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBrokerActivities(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBrokerDetails(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRefreshList(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRequeryData(wxCommandEvent& event) { event.Skip(); }
    virtual void OnStocksTool(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCompleteBook(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOrderBook(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTradeBook(wxCommandEvent& event) { event.Skip(); }
    virtual void OnStockSummary(wxCommandEvent& event) { event.Skip(); }
    virtual void OnStockDetails(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAdvertisement(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCharts(wxCommandEvent& event) { event.Skip(); }
    virtual void OnChartsTradingView(wxCommandEvent& event) { event.Skip(); }
    virtual void OnNewTechnicalCharts(wxCommandEvent& event) { event.Skip(); }
    virtual void OnQuickChart(wxCommandEvent& event) { event.Skip(); }
    virtual void OnQuickChartTradingView(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBrokerAccDist(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPriceHistory(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOrderQueue(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOrderTracking(wxCommandEvent& event) { event.Skip(); }
    virtual void OnInformationTool(wxCommandEvent& event) { event.Skip(); }
    virtual void OnResearch(wxCommandEvent& event) { event.Skip(); }
    virtual void OnNews(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCompanyProfile(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFinancialReport(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCompareFinReport(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCorpAction(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRegionalIndex(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCurrencies(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAccountTool(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPortfolio(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCombinedPortfolio(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOrderList(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTradeList(wxCommandEvent& event) { event.Skip(); }
    virtual void OnConditionalOrder(wxCommandEvent& event) { event.Skip(); }
    virtual void OnGTCOrder(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTrailingOrder(wxCommandEvent& event) { event.Skip(); }
    virtual void OnETFOrderList(wxCommandEvent& event) { event.Skip(); }
    virtual void OnETFOrderBuy(wxCommandEvent& event) { event.Skip(); }
    virtual void OnETFOrderSell(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEIPOList(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRightsIssue(wxCommandEvent& event) { event.Skip(); }
    virtual void OnObligasi(wxCommandEvent& event) { event.Skip(); }
    virtual void OnProfitAndLoss(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTradeHistory(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTaxReport(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCashWithdraw(wxCommandEvent& event) { event.Skip(); }
    virtual void OnChangePassword(wxCommandEvent& event) { event.Skip(); }
    virtual void OnChangePIN(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLogoutPin(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPengkinianData(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMyDevices(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDisplayTool(wxCommandEvent& event) { event.Skip(); }
    virtual void OnNewWorkspace(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOpenWorkspace(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveWorkspace(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveWorkspaceAs(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDefaultWorkspaceSettings(wxCommandEvent& event) { event.Skip(); }
    virtual void OnShortcutKeys(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLoadShortcutProfiles(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveShortcutProfiles(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFloatOrderRelatedMenu(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAbout(wxCommandEvent& event) { event.Skip(); }
    virtual void OnExit(wxCommandEvent& event) { event.Skip(); }
    virtual void OnReksadana(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPageClosed(wxAuiNotebookEvent& event) { event.Skip(); }
    virtual void OnPageChanged(wxAuiNotebookEvent& event) { event.Skip(); }
    virtual void OnBuyToolRClicked(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBuyToolMenu(wxAuiToolBarEvent& event) { event.Skip(); }
    virtual void OnBuyTool(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBuyLimitMarket(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBuyConditionalOrder(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBuyGTC(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBuyTrailingOrder(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPortfolioTool(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSellToolRClicked(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSellToolMenu(wxAuiToolBarEvent& event) { event.Skip(); }
    virtual void OnSellTool(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSellLimitMarket(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSellConditionalOrder(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSellGTC(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSellTrailingOrder(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSkinTool(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSkinDefault(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSkinDark(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSkinMaterial(wxCommandEvent& event) { event.Skip(); }
    virtual void OnToggleFullScreen(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFontTool(wxCommandEvent& event) { event.Skip(); }
    virtual void OnShortcutTool(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPinCommandTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnTimer1023(wxTimerEvent& event) { event.Skip(); }
    virtual void OnTimer1024(wxTimerEvent& event) { event.Skip(); }
    virtual void OnHeartbeatTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnDataUpdateCheckTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnDataUpdateReplyTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnServerTimeTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnSessionCheckTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnOrderListTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnWithdrawListTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnTradeListTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnMarginBannerTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnAdvancedOrderTimer(wxTimerEvent& event) { event.Skip(); }

    /// Work for what the customer does not see the moment the window shows
    /// (a menu's pictures, the desktop's icon of the window), done once it
    /// is shown, in the order given (`beforeTheOthers`: before those added so
    /// far): the login's wait for the window is that much shorter.
    void AddLatePiece(std::function<void()> piece, bool beforeTheOthers = false);
    /// Appends an item whose picture is the theme's `art`, put in as a late
    /// piece: asking the theme for the first one reads the whole icon theme.
    /// Until then the item holds a blank one, so that the toolkit makes it
    /// an item with a picture.
    wxMenuItem* AppendArtItem(wxMenu& menu, const wxString& label, const wxArtID& art);

    wxAuiManager m_Manager;
    wxAuiToolBar* m_AboutToolBar = nullptr;
    wxAuiToolBarItem* m_AboutTool = nullptr;
    wxAuiToolBar* m_MainToolBar = nullptr;
    wxAuiToolBar* m_BuySellToolBar = nullptr;
    wxAuiToolBar* m_DisplayToolBar = nullptr;
    wxAuiToolBarItem* m_FontTool = nullptr;
    wxAuiToolBarItem* m_ShortcutTool = nullptr;
    wxAuiToolBar* m_BannerToolBar = nullptr;
    wxPanel* m_CentrePanel = nullptr;
    wxBoxSizer* m_CentreSizer = nullptr;
    wxBoxSizer* m_TickerSizer = nullptr;
    CustomAuiNoteBook* m_Notebook = nullptr;
    wxStatusBar* m_StatusBar = nullptr;

    // Ids 1022 to 1034, in this order.
    wxTimer m_PinCommandTimer;
    wxTimer m_Timer1023;
    wxTimer m_Timer1024;
    wxTimer m_HeartbeatTimer;
    wxTimer m_DataUpdateCheckTimer;
    wxTimer m_DataUpdateReplyTimer;
    wxTimer m_ServerTimeTimer;
    wxTimer m_SessionCheckTimer;
    wxTimer m_OrderListTimer;
    wxTimer m_WithdrawListTimer;
    wxTimer m_TradeListTimer;
    wxTimer m_MarginBannerTimer;
    wxTimer m_AdvancedOrderTimer;

    std::unique_ptr<wxMenu> m_MarketMenu;
    std::unique_ptr<wxMenu> m_StocksMenu;
    std::unique_ptr<wxMenu> m_InformationMenu;
    std::unique_ptr<wxMenu> m_AccountMenu;
    std::unique_ptr<wxMenu> m_DisplayMenu;
    std::unique_ptr<wxMenu> m_ContextMenu;
    std::unique_ptr<wxMenu> m_BuyMenu;
    std::unique_ptr<wxMenu> m_SellMenu;
    std::unique_ptr<wxMenu> m_SkinMenu;

    // m_MarketMenu
    wxMenuItem* m_RunningTradeItem = nullptr;
    wxMenuItem* m_StockQuotesItem = nullptr;
    wxMenuItem* m_PersonalQuotesItem = nullptr;
    wxMenuItem* m_IndexQuotesItem = nullptr;
    wxMenuItem* m_BrokerActivitiesItem = nullptr;
    wxMenuItem* m_BrokerDetailsItem = nullptr;
    wxMenuItem* m_RequeryDataItem = nullptr;
    // m_StocksMenu
    wxMenuItem* m_OrderBookItem = nullptr;
    wxMenuItem* m_StockSummaryItem = nullptr;
    wxMenuItem* m_AdvertisementItem = nullptr;
    wxMenuItem* m_QuickChartItem = nullptr;
    wxMenuItem* m_QuickChartTradingViewItem = nullptr;
    wxMenuItem* m_BrokerAccDistItem = nullptr;
    wxMenuItem* m_OrderQueueItem = nullptr;
    wxMenuItem* m_OrderTrackingItem = nullptr;
    // m_InformationMenu
    wxMenuItem* m_ResearchItem = nullptr;
    wxMenuItem* m_CompanyProfileItem = nullptr;
    wxMenuItem* m_CorpActionItem = nullptr;
    wxMenuItem* m_RegionalIndexItem = nullptr;
    wxMenuItem* m_CurrenciesItem = nullptr;
    // m_AccountMenu
    wxMenuItem* m_PortfolioItem = nullptr;
    wxMenuItem* m_CombinedPortfolioItem = nullptr;
    wxMenuItem* m_OrderListItem = nullptr;
    wxMenuItem* m_TradeListItem = nullptr;
    wxMenuItem* m_ConditionalOrderItem = nullptr;
    wxMenuItem* m_GTCOrderItem = nullptr;
    wxMenuItem* m_TrailingOrderItem = nullptr;
    wxMenuItem* m_ETFOrderListItem = nullptr;
    wxMenuItem* m_ETFOrderBuyItem = nullptr;
    wxMenuItem* m_ETFOrderSellItem = nullptr;
    wxMenuItem* m_EIPOListItem = nullptr;
    wxMenuItem* m_RightsIssueItem = nullptr;
    wxMenuItem* m_ObligasiItem = nullptr;
    wxMenuItem* m_ProfitAndLossItem = nullptr;
    wxMenuItem* m_TradeHistoryItem = nullptr;
    wxMenuItem* m_TaxReportItem = nullptr;
    wxMenuItem* m_CashWithdrawItem = nullptr;
    wxMenuItem* m_ChangePasswordItem = nullptr;
    wxMenuItem* m_ChangePINItem = nullptr;
    wxMenuItem* m_LogoutPinItem = nullptr;
    wxMenuItem* m_PengkinianDataItem = nullptr;
    wxMenuItem* m_MyDevicesItem = nullptr;
    // m_DisplayMenu
    wxMenuItem* m_NewWorkspaceItem = nullptr;
    wxMenuItem* m_OpenWorkspaceItem = nullptr;
    wxMenuItem* m_SaveWorkspaceItem = nullptr;
    wxMenuItem* m_SaveWorkspaceAsItem = nullptr;
    wxMenuItem* m_DefaultWorkspaceSettingsItem = nullptr;
    wxMenuItem* m_ShortcutKeysItem = nullptr;
    wxMenuItem* m_LoadShortcutProfilesItem = nullptr;
    wxMenuItem* m_SaveShortcutProfilesItem = nullptr;
    wxMenuItem* m_FloatOrderItem = nullptr;
    wxMenuItem* m_AboutItem = nullptr;
    wxMenuItem* m_ExitItem = nullptr;
    // m_ContextMenu
    wxMenuItem* m_ReksadanaItem = nullptr;
    // m_SkinMenu
    wxMenuItem* m_SkinDefaultItem = nullptr;
    wxMenuItem* m_SkinDarkItem = nullptr;
    wxMenuItem* m_SkinMaterialItem = nullptr;
    wxMenuItem* m_ToggleFullScreenItem = nullptr;

    /// A right press anywhere in the toolbar area (the frame's own surface,
    /// a toolbar, a banner): the context menu, there. "Buy" and "Sell" keep
    /// their own menus.
    void OnToolAreaRightDown(wxMouseEvent& event);

private:
    void BuildMarketMenu();
    void BuildStocksMenu();
    void BuildInformationMenu();
    void BuildAccountMenu();
    void BuildDisplayMenu();
    void BindEvents();
    void OnFirstIdleShown(wxIdleEvent& event);
    /// Does the next late piece, and asks for the next turn while some wait.
    void LatePieceTurn();

    /// The late pieces still to do, first first.
    std::deque<std::function<void()>> m_LatePieces;
    /// What an item with a theme picture holds until it has it; never on
    /// screen, as a menu is whole before it pops up.
    wxBitmap m_BlankMenuPicture;
    /// A timer, not a queued call: the queue's calls run one after another
    /// without the loop looking at events between them.
    CallbackTimer m_LatePieceTurn{[this]
                                  {
                                      LatePieceTurn();
                                  }};
};
