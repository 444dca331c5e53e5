/*
 * Builds the main window's frame and routes its events to handler methods. The constructor makes
 * the toolbars, popup menus, notebook and status bar, numbers the timers, lays out the panes and
 * binds the events last, since BindEvents reads ids from items and tools already made. Work that
 * can wait until the window is drawn is queued as late pieces: Show arms an idle handler, which
 * starts a timer, and LatePieceTurn runs one piece a turn, while PutLatePieces empties the queue
 * at once. The order in Timers() ties each timer to its id and its handler.
 */
#include "app/MainFrameUI.h"

#include <algorithm>
#include <array>
#include <memory>

#include <wx/artprov.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include "platform/Milestone.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/MenuPopup.h"

namespace
{
// A picture that is missing or broken leaves its tool without one.
wxBitmap ToolPicture(const wxString& file)
{
    // The existence test comes first because LoadFile logs an error for a missing file, and wx may
    // show that to the user. The callers pass bare file names, so the pictures are looked up in
    // the current working directory.
    wxImage image;
    if (!wxFileExists(file) || !image.LoadFile(file, wxBITMAP_TYPE_ANY))
        return wxBitmap();
    return wxBitmap(image);
}

// With the default wxID_ANY, wx generates an id for the item, and the callers read it back through
// GetId() to bind a handler. The menu owns the item, so the returned pointer is good only as long
// as the menu keeps it.
wxMenuItem* AppendItem(wxMenu& menu, const wxString& label, wxItemKind kind = wxITEM_NORMAL,
                       wxWindowID id = wxID_ANY)
{
    return menu.Append(new wxMenuItem(&menu, id, label, wxEmptyString, kind));
}

// The four tool panes and the banner pane: no caption, no border, docked for good.
wxAuiPaneInfo FixedToolPane(const wxString& name, const wxString& caption)
{
    // No row is set here, so a caller that cares adds its own, as the About and main toolbars do
    // with Row(0). The caption is stored though it is never drawn, as CaptionVisible is off.
    return wxAuiPaneInfo()
        .Name(name)
        .Caption(caption)
        .Top()
        .Layer(0)
        .CaptionVisible(false)
        .CloseButton(false)
        .PaneBorder(false)
        .Movable(false)
        .Floatable(false)
        .Dock()
        .DockFixed(true)
        .Fixed();
}
} // namespace

// The popup menus hang on no menu bar, so no window would delete them: the unique_ptr members do.
// The toolbars, panel and notebook are plain pointers because their parent window destroys them.
// The menus exist before the body runs, which the Build methods and AppendItem need, as they fill
// them without a check.
MainFrameUI::MainFrameUI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : ThemeDefaultsCached<wxFrame>(parent, id, title, pos, size, style),
      m_MarketMenu(std::make_unique<wxMenu>()), m_StocksMenu(std::make_unique<wxMenu>()),
      m_InformationMenu(std::make_unique<wxMenu>()), m_AccountMenu(std::make_unique<wxMenu>()),
      m_DisplayMenu(std::make_unique<wxMenu>()), m_ContextMenu(std::make_unique<wxMenu>()),
      m_BuyMenu(std::make_unique<wxMenu>()), m_SellMenu(std::make_unique<wxMenu>()),
      m_SkinMenu(std::make_unique<wxMenu>())
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    m_Manager.SetManagedWindow(this);
    m_Manager.SetFlags(wxAUI_MGR_DEFAULT);

    // Each toolbar below follows the same order: create, set the looks, add the tools, Realize,
    // then AddPane. Realize works out the layout and size from the tools present, and the pane
    // takes its size from that, so a tool added later needs another Realize.
    m_AboutToolBar = new ThemeDefaultsCached<wxAuiToolBar>(this, wxID_ANY, wxPoint(-5, 1), wxDefaultSize,
                                                           wxAUI_TB_HORZ_TEXT);
    m_AboutToolBar->SetToolBitmapSize(wxSize(64, 64));
    m_AboutToolBar->SetToolSeparation(0);
    m_AboutToolBar->SetForegroundColour(*wxWHITE);
    m_AboutTool = m_AboutToolBar->AddTool(AboutToolId, wxEmptyString, wxNullBitmap, wxNullBitmap,
                                          wxITEM_NORMAL, wxEmptyString, wxEmptyString, nullptr);
    m_AboutToolBar->Realize();
    m_Manager.AddPane(m_AboutToolBar, FixedToolPane("AboutToolbarPane", _("About Toolbar")).Row(0));

    m_MainToolBar = new ThemeDefaultsCached<wxAuiToolBar>(this, wxID_ANY, wxPoint(-5, 1), wxDefaultSize,
                                                          wxAUI_TB_HORZ_TEXT);
    m_MainToolBar->SetToolSeparation(0);
    m_MainToolBar->SetForegroundColour(*wxWHITE);
    // The label serves three times: as the text on the tool, as its short help and as its long
    // help. The tools stand from left to right in the order of these calls; the Build calls
    // between them only fill the menus and don't touch the toolbar.
    const auto addMainTool = [this](int toolId, const wxString& label, const wxString& file)
    {
        m_MainToolBar->AddTool(toolId, label, ToolPicture(file), wxNullBitmap, wxITEM_NORMAL, label, label,
                               nullptr);
    };
    addMainTool(MarketToolId, _("Market"), "icons-05 Resized.png");
    BuildMarketMenu();
    addMainTool(StocksToolId, _("Stocks"), "icons-06 Resized.png");
    BuildStocksMenu();
    addMainTool(InformationToolId, _("Information"), "icons-07 Resized.png");
    BuildInformationMenu();
    addMainTool(AccountToolId, _("Account"), "icons-08 Resized.png");
    BuildAccountMenu();
    addMainTool(DisplayToolId, _("Display"), "icons-01 Resized.png");
    BuildDisplayMenu();
    m_MainToolBar->Realize();
    m_Manager.AddPane(m_MainToolBar, FixedToolPane("ToolbarPane", _("Main Toolbar")).Row(0));

    // The one item given to the context menu here. OnToolAreaRightDown opens that menu, and
    // BindEvents binds the item through the kept pointer.
    m_ReksadanaItem = AppendItem(*m_ContextMenu, _("Reksadana"));

    m_CentrePanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_CentreSizer = new wxBoxSizer(wxVERTICAL);
    // The ticker row has proportion 0 and nothing in it yet, so it takes no height until something
    // is put into m_TickerSizer; the notebook, with proportion 1, gets all the rest. The 9 has no
    // rival in its row, so it simply means the full width. The border of 5 has no effect, because
    // wxSizer applies a border only to sides named by flags such as wxALL.
    auto* tickerRow = new wxBoxSizer(wxHORIZONTAL);
    m_TickerSizer = new wxBoxSizer(wxHORIZONTAL);
    tickerRow->Add(m_TickerSizer, 9, wxEXPAND, 5);
    m_CentreSizer->Add(tickerRow, 0, wxEXPAND, 5);
    m_Notebook = new CustomAuiNoteBook(m_CentrePanel, wxID_ANY, wxDefaultPosition, wxSize(708, 366),
                                       wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                                           wxAUI_NB_WINDOWLIST_BUTTON | wxAUI_NB_CLOSE_BUTTON);
    m_CentreSizer->Add(m_Notebook, 1, wxEXPAND | wxALL, 0);
    m_CentrePanel->SetSizer(m_CentreSizer);
    m_CentrePanel->Layout();
    m_CentreSizer->Fit(m_CentrePanel);
    // The centre pane has no size of its own to keep: it fills whatever the docked toolbars leave
    // of the client area.
    m_Manager.AddPane(m_CentrePanel, wxAuiPaneInfo()
                                         .Name("PaneName1")
                                         .Caption(_("Pane caption"))
                                         .Center()
                                         .CaptionVisible(false)
                                         .CloseButton(false)
                                         .Resizable());

    // The two style values come from different enums, and combining those directly with | is
    // deprecated in C++20. The cast turns the first into a plain integer.
    m_BuySellToolBar =
        new ThemeDefaultsCached<wxAuiToolBar>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                              static_cast<long>(wxAUI_TB_HORZ_TEXT) | wxBORDER_NONE);
    m_BuySellToolBar->SetToolSeparation(0);
    m_BuySellToolBar->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    m_BuySellToolBar->AddTool(BuyToolId, wxEmptyString, ToolPicture("BuyButton.png"), wxNullBitmap,
                              wxITEM_NORMAL, wxEmptyString, wxEmptyString, nullptr);
    // The Buy and Sell items have fixed ids, so BindEvents can bind them by id and no pointer to
    // them is kept.
    AppendItem(*m_BuyMenu, _("Buy Limit/Market"), wxITEM_NORMAL, BuyLimitMarketId);
    AppendItem(*m_BuyMenu, _("Buy Conditional Order"), wxITEM_NORMAL, BuyConditionalOrderId);
    AppendItem(*m_BuyMenu, _("Buy GTC"), wxITEM_NORMAL, BuyGTCId);
    AppendItem(*m_BuyMenu, _("Buy Trailing Order"), wxITEM_NORMAL, BuyTrailingOrderId);
    m_BuySellToolBar->AddTool(PortfolioToolId, wxEmptyString, ToolPicture("PortfolioButton.png"),
                              wxNullBitmap, wxITEM_NORMAL, wxEmptyString, wxEmptyString, nullptr);
    m_BuySellToolBar->AddTool(SellToolId, wxEmptyString, ToolPicture("SellButton.png"), wxNullBitmap,
                              wxITEM_NORMAL, wxEmptyString, wxEmptyString, nullptr);
    AppendItem(*m_SellMenu, _("Sell Limit/Market"), wxITEM_NORMAL, SellLimitMarketId);
    AppendItem(*m_SellMenu, _("Sell Conditional Order"), wxITEM_NORMAL, SellConditionalOrderId);
    AppendItem(*m_SellMenu, _("Sell GTC"), wxITEM_NORMAL, SellGTCId);
    AppendItem(*m_SellMenu, _("Sell Trailing Order"), wxITEM_NORMAL, SellTrailingOrderId);
    m_BuySellToolBar->Realize();
    m_Manager.AddPane(m_BuySellToolBar, FixedToolPane("PaneName4", _("Buy Sell")));

    m_DisplayToolBar = new ThemeDefaultsCached<wxAuiToolBar>(this, wxID_ANY, wxPoint(-5, 1), wxDefaultSize,
                                                             wxAUI_TB_HORZ_TEXT);
    m_DisplayToolBar->SetToolSeparation(0);
    m_DisplayToolBar->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    const wxString skin = _("Skin");
    m_DisplayToolBar->AddTool(SkinToolId, skin, ToolPicture("icons-02 Resized.png"), wxNullBitmap,
                              wxITEM_NORMAL, skin, skin, nullptr);
    // These are check items, not radio items: wx toggles only the one clicked and doesn't clear
    // the other two. Whoever applies a skin has to set all three marks, which is why their
    // pointers are kept.
    m_SkinDefaultItem = AppendItem(*m_SkinMenu, _("Default"), wxITEM_CHECK, SkinDefaultId);
    m_SkinDarkItem = AppendItem(*m_SkinMenu, _("Dark"), wxITEM_CHECK, SkinDarkId);
    m_SkinMaterialItem = AppendItem(*m_SkinMenu, _("New TIKO Pro"), wxITEM_CHECK, SkinMaterialId);
    m_SkinMenu->AppendSeparator();
    m_ToggleFullScreenItem =
        AppendItem(*m_SkinMenu, _("Toggle Full Screen"), wxITEM_CHECK, ToggleFullScreenId);
    const wxString font = _("Font");
    // The Font and Shortcut tools get ids generated by the toolbar, unlike the Skin tool with its
    // fixed one. Their pointers are kept so that BindEvents can ask for those ids.
    m_FontTool = m_DisplayToolBar->AddTool(wxID_ANY, font, ToolPicture("icons-0A Resized.png"), wxNullBitmap,
                                           wxITEM_NORMAL, font, font, nullptr);
    const wxString shortcut = _("Shortcut");
    m_ShortcutTool = m_DisplayToolBar->AddTool(wxID_ANY, shortcut, ToolPicture("icons-0B_Resized.png"),
                                               wxNullBitmap, wxITEM_NORMAL, shortcut, shortcut, nullptr);
    m_DisplayToolBar->Realize();
    m_Manager.AddPane(m_DisplayToolBar, FixedToolPane("DisplayToolPane", _("Display")));

    // This toolbar starts empty. It is realized all the same, so that it has a valid layout when
    // its pane is added.
    m_BannerToolBar = new ThemeDefaultsCached<wxAuiToolBar>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                            wxAUI_TB_OVERFLOW | wxAUI_TB_HORZ_LAYOUT |
                                                                wxTRANSPARENT_WINDOW);
    m_BannerToolBar->SetToolSeparation(0);
    m_BannerToolBar->SetToolPacking(0);
    m_BannerToolBar->Realize();
    // Described in full instead of through FixedToolPane because this pane ends with Resizable and
    // not Fixed: it can stretch over the width the other toolbars leave in the row.
    m_Manager.AddPane(m_BannerToolBar, wxAuiPaneInfo()
                                           .Top()
                                           .Layer(0)
                                           .Row(0)
                                           .CaptionVisible(false)
                                           .CloseButton(false)
                                           .PaneBorder(false)
                                           .Movable(false)
                                           .Floatable(false)
                                           .Dock()
                                           .DockFixed(true)
                                           .Resizable());

    // The status bar takes its strip from the frame's client area, so it is made before
    // m_Manager.Update() below lays the panes out in what remains.
    m_StatusBar = CreateStatusBar(5, wxSTB_DEFAULT_STYLE, wxID_ANY);

    // The toolbars cover most of the toolbar area (the banner toolbar
    // stretches over what the others leave), and a press on a child window
    // never reaches the frame: each of them opens the menu as the frame's
    // own gaps do.
    Bind(wxEVT_RIGHT_DOWN, &MainFrameUI::OnToolAreaRightDown, this);
    for (wxWindow* bar : {static_cast<wxWindow*>(m_AboutToolBar), static_cast<wxWindow*>(m_MainToolBar),
                          static_cast<wxWindow*>(m_BuySellToolBar), static_cast<wxWindow*>(m_DisplayToolBar),
                          static_cast<wxWindow*>(m_BannerToolBar)})
    {
        bar->Bind(wxEVT_RIGHT_DOWN, &MainFrameUI::OnToolAreaRightDown, this);
        // A toolbar follows its dock's orientation at idle time.
        bar->SetExtraStyle(bar->GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    }

    // Ids are handed out by place in Timers(): m_PinCommandTimer gets PinCommandTimerId itself and
    // m_HeartbeatTimer, the fourth, gets PinCommandTimerId + 3. The range up to PinCommandTimerId
    // + TimerCount - 1 must stay free of other timer ids on this frame. With the frame as owner,
    // the ticks arrive here as wxEVT_TIMER.
    int timerId = PinCommandTimerId;
    for (wxTimer* timer : Timers())
        timer->SetOwner(this, timerId++);

    // AddPane only records a pane. This one Update places and shows them all together.
    m_Manager.Update();
    Centre(wxBOTH);
    // Must stay after every menu, tool and the notebook: it calls GetId() or Bind on their
    // pointers without a null check.
    BindEvents();
}

// A piece put in front runs before all those waiting at that moment, so two put in front run in
// reverse order of their adding. Adding starts nothing by itself: a piece added while turns are
// under way is picked up by them, but one added after the queue has run dry waits for the next
// change from hidden to shown or for PutLatePieces.
void MainFrameUI::AddLatePiece(std::function<void()> piece, bool beforeTheOthers)
{
    if (beforeTheOthers)
        m_LatePieces.push_front(std::move(piece));
    else
        m_LatePieces.push_back(std::move(piece));
}

// The item goes into the menu with a transparent picture, and the art provider is asked for the
// real one only in a late piece. That piece holds a bare pointer to the item, so the item must not
// be removed from its menu and deleted while the piece still waits.
wxMenuItem* MainFrameUI::AppendArtItem(wxMenu& menu, const wxString& label, const wxArtID& art)
{
    // Built on the first call only. wxBitmap shares its data by reference count, so all items made
    // here show the same one picture.
    if (!m_BlankMenuPicture.IsOk())
    {
        wxImage blank(16, 16);
        // InitAlpha makes an image without a mask fully opaque, so the alpha bytes are then
        // overwritten. There is one byte for each pixel: 16 * 16 = 256.
        blank.InitAlpha();
        std::fill_n(blank.GetAlpha(), 16 * 16, wxIMAGE_ALPHA_TRANSPARENT);
        m_BlankMenuPicture = wxBitmap(blank);
    }
    auto* item = new wxMenuItem(&menu, wxID_ANY, label, wxEmptyString, wxITEM_NORMAL);
    item->SetBitmap(m_BlankMenuPicture);
    // The toolkit puts an item's picture on it each time its menu pops up.
    AddLatePiece([item, art] { item->SetBitmap(wxArtProvider::GetBitmap(art, wxART_OTHER)); });
    return menu.Append(item);
}

// The base class returns false when the window is already in the wanted state, so a repeated
// Show(true) doesn't bind the idle handler a second time. With no late pieces waiting, nothing is
// armed.
bool MainFrameUI::Show(bool show)
{
    const bool changed = ThemeDefaultsCached<wxFrame>::Show(show);
    // From the first idle turn on: the loop draws the window before it goes
    // idle, while a timer's turn would come before the first paint.
    if (show && changed && !m_LatePieces.empty())
    {
        Bind(wxEVT_IDLE, &MainFrameUI::OnFirstIdleShown, this);
        // Where the application limits idle events to windows that ask for them
        // (wxIDLE_PROCESS_SPECIFIED), the frame gets none without this flag, and the late pieces
        // would not start.
        SetExtraStyle(GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    }
    return changed;
}

void MainFrameUI::OnFirstIdleShown(wxIdleEvent& event)
{
    // Skipped so that the other idle handling of the frame goes on as usual.
    event.Skip();
    // The handler serves one idle event per arming. Left bound, it would be called at every idle
    // turn for the life of the window.
    Unbind(wxEVT_IDLE, &MainFrameUI::OnFirstIdleShown, this);
    // The pieces are not run here but from a timer 1 ms later, so the event loop gets control back
    // first. The queue may have been emptied by PutLatePieces since Show, and a turn that is
    // already waiting is not started afresh.
    if (!m_LatePieces.empty() && !m_LatePieceTurn.IsRunning())
        m_LatePieceTurn.StartOnce(1);
}

// Runs a single piece and restarts the one-shot timer if more are left. Six waiting pieces
// therefore take six turns, with clicks and paints handled in between, and no one piece should be
// long. The emptiness check covers a turn that comes after the queue was drained.
void MainFrameUI::LatePieceTurn()
{
    if (m_LatePieces.empty())
        return;
    // The piece is taken out of the queue before it runs. It may itself add pieces or drain the
    // queue, and must then neither be found again nor be destroyed while it is running.
    const std::function<void()> piece = std::move(m_LatePieces.front());
    m_LatePieces.pop_front();
    piece();
    if (!m_LatePieces.empty())
        m_LatePieceTurn.StartOnce(1);
}

// Notes the milestone once the main toolbar, the centre panel and the status bar have each had a
// paint event, in whatever order these come. The text behind name is not copied and is read only
// at that later time, so it must live that long, as a string literal does.
void MainFrameUI::NoteMilestoneWhenDrawn(const char* name)
{
    // parts counts the windows watched; drawn has one bit set for each of them that has been
    // painted.
    struct Drawn
    {
        int parts = 0;
        int drawn = 0;
    };
    // Shared by the three handlers, which outlive this call. Each call of the method gets a record
    // of its own, so milestones don't mix.
    auto drawn = std::make_shared<Drawn>();
    for (wxWindow* part : {static_cast<wxWindow*>(m_MainToolBar), static_cast<wxWindow*>(m_CentrePanel),
                           static_cast<wxWindow*>(m_StatusBar)})
    {
        // The parts get the bits 1, 2 and 4 in turn, and parts ends at 3.
        const int bit = 1 << drawn->parts++;
        part->Bind(wxEVT_PAINT,
                   [drawn, bit, name](wxPaintEvent& event)
                   {
                       // A handler added with Bind is tried before the window class's own paint
                       // handling. Without Skip the event would end here and the part would stay
                       // undrawn. The bit thus means that painting has begun, not that it is
                       // finished.
                       event.Skip();
                       // The handlers stay bound, so later paints of the same part end here. This
                       // also keeps the milestone from being noted twice.
                       if ((drawn->drawn & bit) != 0)
                           return;
                       drawn->drawn |= bit;
                       // With three parts the full mask is (1 << 3) - 1 = 7. If the toolbar (1)
                       // and the status bar (4) are painted first, the sum is 5 and nothing
                       // happens; the panel's 2 makes it 7. The loop has long ended when a paint
                       // event arrives, so parts has its final value.
                       if (drawn->drawn == (1 << drawn->parts) - 1)
                           NoteMilestone(name);
                   });
    }
}

// Runs everything still waiting, in queue order, before it returns. The timer is stopped first, as
// no turn is needed any more. The queue is checked again after each piece, so pieces added by a
// running piece are run too.
void MainFrameUI::PutLatePieces()
{
    m_LatePieceTurn.Stop();
    while (!m_LatePieces.empty())
    {
        const std::function<void()> piece = std::move(m_LatePieces.front());
        m_LatePieces.pop_front();
        piece();
    }
}

// The constructor numbers the timers and BindEvents binds their handlers by this order, so a new
// timer needs its handler at the same place in timerHandlers. TimerCount must equal the number of
// entries: one too few doesn't compile, while one too many leaves a null pointer at the end, which
// the loops over this array would dereference.
std::array<wxTimer*, MainFrameUI::TimerCount> MainFrameUI::Timers()
{
    // In declaration order: each timer's id is PinCommandTimerId plus its place.
    return {&m_PinCommandTimer,
            &m_Timer1023,
            &m_Timer1024,
            &m_HeartbeatTimer,
            &m_DataUpdateCheckTimer,
            &m_DataUpdateReplyTimer,
            &m_ServerTimeTimer,
            &m_SessionCheckTimer,
            &m_OrderListTimer,
            &m_WithdrawListTimer,
            &m_TradeListTimer,
            &m_MarginBannerTimer,
            &m_AdvancedOrderTimer};
}

// Stopping a timer that isn't running does nothing, so this can be called at any time.
// m_LatePieceTurn is not in the list: waiting late pieces go on until PutLatePieces or their own
// end.
void MainFrameUI::StopTimers()
{
    for (wxTimer* timer : Timers())
        timer->Stop();
}

MainFrameUI::~MainFrameUI()
{
    // The manager put itself into the frame's chain of event handlers in SetManagedWindow. It has
    // to be taken out while the frame still exists, because wx requires a window to be destroyed
    // without foreign handlers on it.
    m_Manager.UnInit();
}

// Items whose pointer is kept in a member are bound later, in BindEvents. Those without a member,
// such as Broker Ranking and Refresh List, are bound on the spot, since their generated id can't
// be had afterwards. A new item needs one of the two ways, or choosing it does nothing.
void MainFrameUI::BuildMarketMenu()
{
    wxMenu& menu = *m_MarketMenu;
    m_RunningTradeItem = AppendItem(menu, _("&RunningTrade"));
    menu.AppendSeparator();
    m_StockQuotesItem = AppendItem(menu, _("&Stock Quotes"));
    m_PersonalQuotesItem = AppendItem(menu, _("&Personal Quotes"));
    m_IndexQuotesItem = AppendItem(menu, _("&Index Quotes"));
    menu.AppendSeparator();
    Bind(wxEVT_MENU, &MainFrameUI::OnBrokerRanking, this, AppendItem(menu, _("&Broker Ranking"))->GetId());
    m_BrokerActivitiesItem = AppendItem(menu, _("Broker &Activities"));
    m_BrokerDetailsItem = AppendItem(menu, _("Broker &Details"));
    menu.AppendSeparator();
    Bind(wxEVT_MENU, &MainFrameUI::OnRefreshList, this, AppendItem(menu, _("Refresh &List"))->GetId());
    m_RequeryDataItem = AppendItem(menu, _("Re&query Data"));
}

void MainFrameUI::BuildStocksMenu()
{
    wxMenu& menu = *m_StocksMenu;
    Bind(wxEVT_MENU, &MainFrameUI::OnCompleteBook, this, AppendItem(menu, _("&Complete Book"))->GetId());
    m_OrderBookItem = AppendItem(menu, _("&Order Book"));
    Bind(wxEVT_MENU, &MainFrameUI::OnTradeBook, this, AppendItem(menu, _("&Trade Book"))->GetId());
    m_StockSummaryItem = AppendItem(menu, _("S&ummary"));
    Bind(wxEVT_MENU, &MainFrameUI::OnStockDetails, this, AppendItem(menu, _("&Details"))->GetId());
    m_AdvertisementItem = AppendItem(menu, _("&Advertisement (NG)"));
    menu.AppendSeparator();
    Bind(wxEVT_MENU, &MainFrameUI::OnCharts, this, AppendItem(menu, _("C&harts"))->GetId());
    Bind(wxEVT_MENU, &MainFrameUI::OnChartsTradingView, this,
         AppendItem(menu, _("Charts (TradingView)"))->GetId());
    Bind(wxEVT_MENU, &MainFrameUI::OnNewTechnicalCharts, this,
         AppendItem(menu, _("New &Technical Charts (Beta)"))->GetId());
    m_QuickChartItem = AppendItem(menu, _("Qui&ck Chart"));
    m_QuickChartTradingViewItem = AppendItem(menu, _("Quick Chart (TradingView)"));
    m_BrokerAccDistItem = AppendItem(menu, _("Broker Acc/Distribution"));
    menu.AppendSeparator();
    Bind(wxEVT_MENU, &MainFrameUI::OnPriceHistory, this, AppendItem(menu, _("&Price History"))->GetId());
    m_OrderQueueItem = AppendItem(menu, _("Order &Queue"));
    m_OrderTrackingItem = AppendItem(menu, _("Order &Tracking"));
}

void MainFrameUI::BuildInformationMenu()
{
    wxMenu& menu = *m_InformationMenu;
    m_ResearchItem = AppendItem(menu, _("Research"));
    Bind(wxEVT_MENU, &MainFrameUI::OnNews, this, AppendItem(menu, _("&News"))->GetId());
    m_CompanyProfileItem = AppendItem(menu, _("Company &Profile"));
    Bind(wxEVT_MENU, &MainFrameUI::OnFinancialReport, this,
         AppendItem(menu, _("&Financial Report"))->GetId());
    Bind(wxEVT_MENU, &MainFrameUI::OnCompareFinReport, this,
         AppendItem(menu, _("&Compare Fin Report"))->GetId());
    m_CorpActionItem = AppendItem(menu, _("Corp. &Action"));
    m_RegionalIndexItem = AppendItem(menu, _("&Regional Index"));
    m_CurrenciesItem = AppendItem(menu, _("&Currencies"));
}

// Every item here is kept in a member, so all the binding is left to BindEvents.
void MainFrameUI::BuildAccountMenu()
{
    wxMenu& menu = *m_AccountMenu;
    m_PortfolioItem = AppendItem(menu, _("&Portfolio"));
    m_CombinedPortfolioItem = AppendItem(menu, _("Co&mbined Portfolio"));
    menu.AppendSeparator();
    m_OrderListItem = AppendItem(menu, _("&Order List"));
    m_TradeListItem = AppendItem(menu, _("&Trade List"));
    menu.AppendSeparator();
    m_ConditionalOrderItem = AppendItem(menu, _("Conditional Order"));
    m_GTCOrderItem = AppendItem(menu, _("GTC Order"));
    m_TrailingOrderItem = AppendItem(menu, _("Trailing Order"));
    menu.AppendSeparator();
    m_ETFOrderListItem = AppendItem(menu, _("ETF Order List"));
    m_ETFOrderBuyItem = AppendItem(menu, _("ETF Order Buy"));
    m_ETFOrderSellItem = AppendItem(menu, _("ETF Order Sell"));
    menu.AppendSeparator();
    m_EIPOListItem = AppendItem(menu, _("E-IPO List"));
    m_RightsIssueItem = AppendItem(menu, _("Rights Issue Redemption"));
    m_ObligasiItem = AppendItem(menu, _("Obligasi"));
    menu.AppendSeparator();
    // A single & marks the letter for keyboard access, so a visible ampersand has to be doubled.
    m_ProfitAndLossItem = AppendItem(menu, _("Profit && Loss"));
    m_TradeHistoryItem = AppendItem(menu, _("Trade History"));
    m_TaxReportItem = AppendItem(menu, _("Tax Report"));
    menu.AppendSeparator();
    m_CashWithdrawItem = AppendItem(menu, _("Cash &Withdraw"));
    menu.AppendSeparator();
    m_ChangePasswordItem = AppendItem(menu, _("Change Password"));
    m_ChangePINItem = AppendItem(menu, _("Change PIN"));
    m_LogoutPinItem = AppendItem(menu, _("Logout PIN"));
    m_PengkinianDataItem = AppendItem(menu, _("Pengkinian Data"));
    m_MyDevicesItem = AppendItem(menu, _("My Devices"));
}

// Each AppendArtItem call also queues a late piece, so the pictures arrive in menu order, from New
// Workspace to Exit, unless other pieces are put in front.
void MainFrameUI::BuildDisplayMenu()
{
    wxMenu& menu = *m_DisplayMenu;
    m_NewWorkspaceItem = AppendArtItem(menu, _("&New Workspace"), wxART_NEW);
    m_OpenWorkspaceItem = AppendArtItem(menu, _("&Open"), wxART_FILE_OPEN);
    m_SaveWorkspaceItem = AppendArtItem(menu, _("&Save"), wxART_FILE_SAVE);
    m_SaveWorkspaceAsItem = AppendArtItem(menu, _("Save &As"), wxART_FILE_SAVE_AS);
    m_DefaultWorkspaceSettingsItem = AppendArtItem(menu, _("&Default Workspace Settings"), wxART_TICK_MARK);
    menu.AppendSeparator();
    m_ShortcutKeysItem = AppendItem(menu, _("Short&Cut Keys"));
    m_LoadShortcutProfilesItem = AppendItem(menu, _("Load Shortcut Profiles"));
    m_SaveShortcutProfilesItem = AppendItem(menu, _("Save Shortcut Profiles"));
    menu.AppendSeparator();
    // wx flips the mark of a check item before it sends the event, so the handler finds the new
    // state on the item.
    m_FloatOrderItem = AppendItem(menu, _("&Float Order Related Menu"), wxITEM_CHECK);
    menu.AppendSeparator();
    m_AboutItem = AppendItem(menu, _("A&bout"));
    menu.AppendSeparator();
    m_ExitItem = AppendArtItem(menu, _("&Exit"), wxART_QUIT);
}

// Runs once, at the end of the constructor; a second call would bind every handler twice. Clicks
// on the tools are bound as wxEVT_MENU, like the menu items, because wx uses one event type for
// both. They are command events and travel up from the toolbar to the frame.
void MainFrameUI::BindEvents()
{
    // The key hook comes before the focused control gets the key as ordinary input, so the frame
    // can act on shortcuts first. A key the handler doesn't skip never reaches the control.
    Bind(wxEVT_CHAR_HOOK, &MainFrameUI::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &MainFrameUI::OnClose, this);
    Bind(wxEVT_ERASE_BACKGROUND, &MainFrameUI::OnEraseBackground, this);
    Bind(wxEVT_ICONIZE, &MainFrameUI::OnIconize, this);
    Bind(wxEVT_SIZE, &MainFrameUI::OnSize, this);

    // For items with a generated id, which is known only from the item itself.
    const auto onMenu = [this](wxMenuItem* item, void (MainFrameUI::*handler)(wxCommandEvent&))
    {
        Bind(wxEVT_MENU, handler, this, item->GetId());
    };

    Bind(wxEVT_MENU, &MainFrameUI::OnAboutTool, this, AboutToolId);
    Bind(wxEVT_MENU, &MainFrameUI::OnMarketTool, this, MarketToolId);
    onMenu(m_RunningTradeItem, &MainFrameUI::OnRunningTrade);
    onMenu(m_StockQuotesItem, &MainFrameUI::OnStockQuotes);
    onMenu(m_PersonalQuotesItem, &MainFrameUI::OnPersonalQuotes);
    onMenu(m_IndexQuotesItem, &MainFrameUI::OnIndexQuotes);
    onMenu(m_BrokerActivitiesItem, &MainFrameUI::OnBrokerActivities);
    onMenu(m_BrokerDetailsItem, &MainFrameUI::OnBrokerDetails);
    onMenu(m_RequeryDataItem, &MainFrameUI::OnRequeryData);
    Bind(wxEVT_MENU, &MainFrameUI::OnStocksTool, this, StocksToolId);
    onMenu(m_OrderBookItem, &MainFrameUI::OnOrderBook);
    onMenu(m_StockSummaryItem, &MainFrameUI::OnStockSummary);
    onMenu(m_AdvertisementItem, &MainFrameUI::OnAdvertisement);
    onMenu(m_QuickChartItem, &MainFrameUI::OnQuickChart);
    onMenu(m_QuickChartTradingViewItem, &MainFrameUI::OnQuickChartTradingView);
    onMenu(m_BrokerAccDistItem, &MainFrameUI::OnBrokerAccDist);
    onMenu(m_OrderQueueItem, &MainFrameUI::OnOrderQueue);
    onMenu(m_OrderTrackingItem, &MainFrameUI::OnOrderTracking);
    Bind(wxEVT_MENU, &MainFrameUI::OnInformationTool, this, InformationToolId);
    onMenu(m_ResearchItem, &MainFrameUI::OnResearch);
    onMenu(m_CompanyProfileItem, &MainFrameUI::OnCompanyProfile);
    onMenu(m_CorpActionItem, &MainFrameUI::OnCorpAction);
    onMenu(m_RegionalIndexItem, &MainFrameUI::OnRegionalIndex);
    onMenu(m_CurrenciesItem, &MainFrameUI::OnCurrencies);
    Bind(wxEVT_MENU, &MainFrameUI::OnAccountTool, this, AccountToolId);
    onMenu(m_PortfolioItem, &MainFrameUI::OnPortfolio);
    onMenu(m_CombinedPortfolioItem, &MainFrameUI::OnCombinedPortfolio);
    onMenu(m_OrderListItem, &MainFrameUI::OnOrderList);
    onMenu(m_TradeListItem, &MainFrameUI::OnTradeList);
    onMenu(m_ConditionalOrderItem, &MainFrameUI::OnConditionalOrder);
    onMenu(m_GTCOrderItem, &MainFrameUI::OnGTCOrder);
    onMenu(m_TrailingOrderItem, &MainFrameUI::OnTrailingOrder);
    onMenu(m_ETFOrderListItem, &MainFrameUI::OnETFOrderList);
    onMenu(m_ETFOrderBuyItem, &MainFrameUI::OnETFOrderBuy);
    onMenu(m_ETFOrderSellItem, &MainFrameUI::OnETFOrderSell);
    onMenu(m_EIPOListItem, &MainFrameUI::OnEIPOList);
    onMenu(m_RightsIssueItem, &MainFrameUI::OnRightsIssue);
    onMenu(m_ObligasiItem, &MainFrameUI::OnObligasi);
    onMenu(m_ProfitAndLossItem, &MainFrameUI::OnProfitAndLoss);
    onMenu(m_TradeHistoryItem, &MainFrameUI::OnTradeHistory);
    onMenu(m_TaxReportItem, &MainFrameUI::OnTaxReport);
    onMenu(m_CashWithdrawItem, &MainFrameUI::OnCashWithdraw);
    onMenu(m_ChangePasswordItem, &MainFrameUI::OnChangePassword);
    onMenu(m_ChangePINItem, &MainFrameUI::OnChangePIN);
    onMenu(m_LogoutPinItem, &MainFrameUI::OnLogoutPin);
    onMenu(m_PengkinianDataItem, &MainFrameUI::OnPengkinianData);
    onMenu(m_MyDevicesItem, &MainFrameUI::OnMyDevices);
    Bind(wxEVT_MENU, &MainFrameUI::OnDisplayTool, this, DisplayToolId);
    onMenu(m_NewWorkspaceItem, &MainFrameUI::OnNewWorkspace);
    onMenu(m_OpenWorkspaceItem, &MainFrameUI::OnOpenWorkspace);
    onMenu(m_SaveWorkspaceItem, &MainFrameUI::OnSaveWorkspace);
    onMenu(m_SaveWorkspaceAsItem, &MainFrameUI::OnSaveWorkspaceAs);
    onMenu(m_DefaultWorkspaceSettingsItem, &MainFrameUI::OnDefaultWorkspaceSettings);
    onMenu(m_ShortcutKeysItem, &MainFrameUI::OnShortcutKeys);
    onMenu(m_LoadShortcutProfilesItem, &MainFrameUI::OnLoadShortcutProfiles);
    onMenu(m_SaveShortcutProfilesItem, &MainFrameUI::OnSaveShortcutProfiles);
    onMenu(m_FloatOrderItem, &MainFrameUI::OnFloatOrderRelatedMenu);
    onMenu(m_AboutItem, &MainFrameUI::OnAbout);
    onMenu(m_ExitItem, &MainFrameUI::OnExit);
    onMenu(m_ReksadanaItem, &MainFrameUI::OnReksadana);

    // Notebooks inside a page send the same events, and these pass up through m_Notebook. The
    // handlers therefore get them too and have to compare the event object when only a change of
    // workspace page matters.
    m_Notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSED, &MainFrameUI::OnPageClosed, this);
    m_Notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &MainFrameUI::OnPageChanged, this);

    Bind(wxEVT_TOOL_RCLICKED, &MainFrameUI::OnBuyToolRClicked, this, BuyToolId);
    // A wxAuiToolBar reports a right click on a tool with this event type of its own. It arises
    // only if the toolbar sees the mouse press, which is why OnToolAreaRightDown skips the press
    // on Buy and Sell.
    m_BuySellToolBar->Bind(wxEVT_AUITOOLBAR_RIGHT_CLICK, &MainFrameUI::OnBuyToolMenu, this, BuyToolId);
    Bind(wxEVT_MENU, &MainFrameUI::OnBuyTool, this, BuyToolId);
    Bind(wxEVT_MENU, &MainFrameUI::OnBuyLimitMarket, this, BuyLimitMarketId);
    Bind(wxEVT_MENU, &MainFrameUI::OnBuyConditionalOrder, this, BuyConditionalOrderId);
    Bind(wxEVT_MENU, &MainFrameUI::OnBuyGTC, this, BuyGTCId);
    Bind(wxEVT_MENU, &MainFrameUI::OnBuyTrailingOrder, this, BuyTrailingOrderId);
    Bind(wxEVT_MENU, &MainFrameUI::OnPortfolioTool, this, PortfolioToolId);
    Bind(wxEVT_TOOL_RCLICKED, &MainFrameUI::OnSellToolRClicked, this, SellToolId);
    m_BuySellToolBar->Bind(wxEVT_AUITOOLBAR_RIGHT_CLICK, &MainFrameUI::OnSellToolMenu, this, SellToolId);
    Bind(wxEVT_MENU, &MainFrameUI::OnSellTool, this, SellToolId);
    Bind(wxEVT_MENU, &MainFrameUI::OnSellLimitMarket, this, SellLimitMarketId);
    Bind(wxEVT_MENU, &MainFrameUI::OnSellConditionalOrder, this, SellConditionalOrderId);
    Bind(wxEVT_MENU, &MainFrameUI::OnSellGTC, this, SellGTCId);
    Bind(wxEVT_MENU, &MainFrameUI::OnSellTrailingOrder, this, SellTrailingOrderId);
    Bind(wxEVT_MENU, &MainFrameUI::OnSkinTool, this, SkinToolId);
    Bind(wxEVT_MENU, &MainFrameUI::OnSkinDefault, this, SkinDefaultId);
    Bind(wxEVT_MENU, &MainFrameUI::OnSkinDark, this, SkinDarkId);
    Bind(wxEVT_MENU, &MainFrameUI::OnSkinMaterial, this, SkinMaterialId);
    Bind(wxEVT_MENU, &MainFrameUI::OnToggleFullScreen, this, ToggleFullScreenId);
    Bind(wxEVT_MENU, &MainFrameUI::OnFontTool, this, m_FontTool->GetId());
    Bind(wxEVT_MENU, &MainFrameUI::OnShortcutTool, this, m_ShortcutTool->GetId());

    // Must list the handlers in the order of Timers(): the fourth entry is bound to
    // PinCommandTimerId + 3, the id that m_HeartbeatTimer got in the constructor. The compiler
    // doesn't compare the two lists, so a swapped pair would run the wrong handler, and a missing
    // last entry would leave that timer's ticks unanswered.
    void (MainFrameUI::*const timerHandlers[])(wxTimerEvent&) = {&MainFrameUI::OnPinCommandTimer,
                                                                 &MainFrameUI::OnTimer1023,
                                                                 &MainFrameUI::OnTimer1024,
                                                                 &MainFrameUI::OnHeartbeatTimer,
                                                                 &MainFrameUI::OnDataUpdateCheckTimer,
                                                                 &MainFrameUI::OnDataUpdateReplyTimer,
                                                                 &MainFrameUI::OnServerTimeTimer,
                                                                 &MainFrameUI::OnSessionCheckTimer,
                                                                 &MainFrameUI::OnOrderListTimer,
                                                                 &MainFrameUI::OnWithdrawListTimer,
                                                                 &MainFrameUI::OnTradeListTimer,
                                                                 &MainFrameUI::OnMarginBannerTimer,
                                                                 &MainFrameUI::OnAdvancedOrderTimer};
    int timerId = PinCommandTimerId;
    for (auto handler : timerHandlers)
        Bind(wxEVT_TIMER, handler, this, timerId++);
}

// Opens the context menu for a right press on a toolbar or on the frame itself.
void MainFrameUI::OnToolAreaRightDown(wxMouseEvent& event)
{
    // The event object tells which window was pressed, and the position in the event is relative
    // to that window. If it is no window, the frame stands in.
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (window == nullptr)
        window = this;
    // "Buy" and "Sell" keep the menus of their own right click.
    if (window == m_BuySellToolBar)
        if (const wxAuiToolBarItem* tool = m_BuySellToolBar->FindToolByPosition(event.GetX(), event.GetY()))
            if (tool->GetId() == BuyToolId || tool->GetId() == SellToolId)
            {
                // Passes the press on to the toolbar, which turns it into the right click of the
                // tool. Elsewhere on this bar, such as on the portfolio tool or a gap, the context
                // menu opens as on the other bars.
                event.Skip();
                return;
            }
    // Emptied before the menu opens, so that a change to the menu still waiting as a late piece is
    // in place when the user sees it.
    PutLatePieces();
    // The position goes through screen coordinates into those of the frame. In a toolbar whose
    // corner lies at (0, 40) in the frame, a press at (10, 5) becomes (10, 45); for the frame
    // itself the two steps cancel out.
    MenuPopup::Show(*this, *m_ContextMenu, ScreenToClient(window->ClientToScreen(event.GetPosition())));
}
