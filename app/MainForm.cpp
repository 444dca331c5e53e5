#include "app/MainForm.h"

#include <algorithm>
#include <utility>

#include <wx/dialog.h>
#include <wx/fontdlg.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/notifmsg.h>

#include "app/MainFormHost.h"
#include "app/MainWorkspacesOrderList.h"
#include "app/ScaledAnimationCtrl.h"
#include "engine/ClientVersion.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "engine/session/SessionRequests.h"
#include "orders/AdvancedOrderDialog.h"
#include "orders/AdvancedOrderUserAgreementDlg.h"
#include "orders/ConditionalOrderSubmit.h"
#include "panels/market/StockTicker.h"
#include "settings/AppConfig.h"
#include "tables/DataTable.h"
#include "ui/CustomAUIDockArt.h"
#include "ui/CustomAUIMaterialTabArt.h"
#include "ui/CustomAUITabArt.h"
#include "ui/CustomAUIToolbarArt.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/MenuPopup.h"
#include "ui/ModalPrompt.h"
#include "workspace/IFMWorkspacePanel.h"

namespace
{
constexpr int LogoutPollMilliseconds = 50;
constexpr int HeartbeatMilliseconds = 1000;

// The status fields' shares of the bar: account, connection, trading
// server, stream server, clock.
constexpr int StatusFieldWidths[MainForm::StatusFieldCount] = {-60, -200, -100, -100, -100};
// Room beside the account's text, so the label's own padding never cuts it.
constexpr int AccountTextMargin = 12;
// The clock's text at its widest.
constexpr const char* WidestClockText = "28 Dec 2026 00:00:00";

// Toolkit font styles as the settings keep them.
constexpr int ItalicStyle = wxFONTSTYLE_ITALIC;
constexpr int SlantStyle = wxFONTSTYLE_SLANT;

wxImage LoadProgramIcon()
{
    wxImage image;
    if (!wxFileExists("64-x-64-px.ico") || !image.LoadFile("64-x-64-px.ico", wxBITMAP_TYPE_ANY))
        return wxImage();
    return image;
}

wxBitmap LoadDisabledPicture(const wxString& file)
{
    wxImage image;
    if (!wxFileExists(file) || !image.LoadFile(file, wxBITMAP_TYPE_ANY))
        return wxBitmap();
    return wxBitmap(image);
}

// Lays a window out again at its present size after its art changed.
void LayOutAgain(wxWindow& window)
{
    wxSizeEvent event(window.GetClientSize(), window.GetId());
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}

// The mouse events the frame reports as activity.
const wxEventTypeTag<wxMouseEvent> MouseEventTypes[] = {
    wxEVT_LEFT_DOWN,     wxEVT_LEFT_UP,      wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN,  wxEVT_MIDDLE_UP,
    wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN,   wxEVT_RIGHT_UP,    wxEVT_RIGHT_DCLICK, wxEVT_MOTION,
    wxEVT_ENTER_WINDOW,  wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL,  wxEVT_AUX1_DOWN,    wxEVT_AUX1_UP,
    wxEVT_AUX1_DCLICK,   wxEVT_AUX2_DOWN,    wxEVT_AUX2_UP,     wxEVT_AUX2_DCLICK,
};
} // namespace

MainForm::MainForm(MainFormHost& host, wxWindow*, wxWindowID, const wxPoint& pos, const wxSize& size)
    : MainFrameUI(nullptr, wxID_ANY, "TIKO Pro", pos, size, wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL),
      m_Host(host), m_AdvancedOrderRequest(host.GetEngine().GetRequestJoiner()),
      m_PinCheck(this, host.GetEngine().GetServers(), host.GetEngine().GetSession(),
                 host.GetEngine().GetAccounts()),
      m_Logout(LogoutPollMilliseconds)
{
    SetClientSize(766, 480);
    SetMinSize(wxSize(640, 480));
    SetMaxSize(wxDefaultSize);
    SetForegroundColour(*wxWHITE);
    // Without the face on the system the toolkit takes its nearest sans font.
    SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Tahoma"));

    const int styles[StatusFieldCount] = {wxSB_NORMAL, wxSB_NORMAL, wxSB_NORMAL, wxSB_NORMAL, wxSB_NORMAL};
    m_StatusBar->SetStatusWidths(StatusFieldCount, StatusFieldWidths);
    m_StatusBar->SetStatusStyles(StatusFieldCount, styles);
    SetStatusBar(m_StatusBar);
    Centre(wxBOTH);

    SetTitle(wxString("TIKO Pro ") + (m_Host.IsSyariahUser() ? "Syariah " : "") + ClientVersion);

    // Held for the window's life: the ticker and the index panels read them.
    Subscriptions& subscriptions = m_Host.GetEngine().GetSubscriptions();
    m_IndexFeed = ScopedSubscription::Feed(subscriptions, StreamTopicId::Indices);
    m_WorldIndexFeed = ScopedSubscription::Feed(subscriptions, StreamTopicId::WorldIndices);
    m_CurrencyFeed = ScopedSubscription::Feed(subscriptions, StreamTopicId::Currencies);
    TIKOProClass& engine = m_Host.GetEngine();
    m_Ticker = new StockTicker(m_CentrePanel, engine.GetMarket(), engine.GetDisplay().GetNumberLocale(),
                               m_Host.IsSyariahUser());
    m_Ticker->SetMinSize(wxSize(0, 40));
    m_TickerSizer->Add(m_Ticker, 1, wxEXPAND, 0);

    SetProgramIcon();

    m_PageCounter = 0;
    MakeStatusLabels();

    const AppConfig::Values settings = m_Host.GetConfig().Get();
    // The login chose the current account already: the customer sees whose
    // window this is from the start, not from the first session check.
    m_AccountLabelText = CurrentAccountLabel();
    // Through the one setter, which bounds what a server named.
    const wxString texts[StatusFieldCount] = {m_AccountLabelText, _("Online"), settings.m_Server,
                                              settings.m_StreamServer, wxGetTranslation(wxEmptyString)};
    for (int field = 0; field < StatusFieldCount; ++field)
        SetStatusLabel(field, texts[field]);

    if (settings.m_Status == 1)
    {
        Maximize();
    }
    else
    {
        SetClientSize(size);
        Move(pos);
    }
    m_CentrePanel->Refresh();
    m_CentrePanel->Layout();

    m_BuySellToolBar->FindTool(BuyToolId)->SetDisabledBitmap(LoadDisabledPicture("BuyButtonDisabled.png"));
    m_BuySellToolBar->FindTool(PortfolioToolId)
        ->SetDisabledBitmap(LoadDisabledPicture("PortfolioButtonDisabled.png"));
    m_BuySellToolBar->FindTool(SellToolId)->SetDisabledBitmap(LoadDisabledPicture("SellButtonDisabled.png"));
    FollowAccountList();
    // Said once the window is up: the login's loading could not bring them.
    if (!m_Host.GetEngine().GetAccounts().GetListFailure().empty())
        CallAfter(&MainForm::TellAccountListFailure);

    ApplyFont();
    // An account command given while a check is out is not refused: it
    // waits for that check's reply in the pending one's place.
    m_PinCheck.SetWhileOut(PinCheckWhileOut::KeepReplyOut);
    RegisterOrderListPanel(m_Workspaces.GetPanelFactories(), m_Host, *this);
    RegisterPagePinCommands();
    RegisterCashWithdraw();
    RegisterTaxReport();
    RegisterEtfOrders();
    RegisterAdvancedOrderCommands();
    RegisterGtcOrderCommands();
    RegisterTrailingOrderCommands();
    RegisterHeldOrderLists();
    m_ConditionalOrderSubmit = std::make_unique<ConditionalOrderSubmit>(
        host.GetEngine().GetServers(), host.GetEngine().GetSession(), host.GetEngine().GetRequestJoiner());
    RegisterConditionalOrderCommands();
    RegisterCharts();
    m_CommandAvailabilityHeld = false;
    ApplyCommandAvailability();
    SetAdvancedOrderAgreementPrompt(
        [this](wxWindow& parent)
        {
            const AppConfig::Values links = m_Host.GetConfig().Get();
            return AdvancedOrderUserAgreementDlg::Ask(parent, links.m_TradingGuidelinesUrl.utf8_string(),
                                                      links.m_UserManualUrl.utf8_string());
        });
    // A window that registers its factory, action or opener later brings its
    // command's item and tool to life by that alone.
    m_Workspaces.GetPanelFactories().SetOnRegistered([this] { ApplyCommandAvailability(); });

    BuildDefaultShortcutProfile();
    LoadShortcutFile();
    // Looked up without the message about a stale binding: a key the panel
    // lets go reaches this window's own hook, which tells it once.
    m_Workspaces.SetCommandOfKey([this](const wxKeyEvent& event) { return CommandOfKey(event); });

    // Sizes during the construction moved no label; from now on they do.
    m_MoveLabelsOnSize = true;
    // GTK gives the status bar its new width after the frame's size event:
    // the labels follow the fields again once the bar has it.
    m_StatusBar->Bind(wxEVT_SIZE,
                      [this](wxSizeEvent& event)
                      {
                          event.Skip();
                          CallAfter(&MainForm::MoveStatusLabels);
                      });
    for (const auto& type : MouseEventTypes)
        Bind(type, &MainForm::OnMouseEvents, this);

    // The banners are pictures to look at, the window's last to be needed:
    // they come in the first turn after it is shown, as banners that arrive
    // late do, and the window is on the screen without waiting for them.
    AddLatePiece(
        [this]
        {
            ShowTickerBanners();
            InitBannerToolTips();
        },
        true);
    m_MarginBannerTimer.Start(1000);
    m_DataUpdateCheckTimer.StartOnce(DataUpdateCheckDelayMilliseconds);

    // One notification for the window's life: showing it again replaces
    // what the desktop shows instead of stacking another one.
    m_NoticeNotification =
        std::make_unique<wxNotificationMessage>(wxEmptyString, wxEmptyString, this, wxICON_INFORMATION);
    m_NoticeNotification->SetFlags(wxICON_WARNING);
    m_HeartbeatTimer.StartOnce(HeartbeatMilliseconds);
    m_Heartbeat.SetSessionCheckEnabled(true);
    // Queued, so a window that makes an account current inside its own
    // handler is done before the bar changes.
    m_Host.GetEngine().GetAccounts().SetCurrentAccountListener([this]
                                                               { CallAfter(&MainForm::ShowCurrentAccount); });
}

void MainForm::SetProgramIcon()
{
    const wxImage image = LoadProgramIcon();
    if (!image.IsOk())
        return;
    // The desktop's icon of the window: the window does not show it itself.
    AddLatePiece(
        [this, image]
        {
            wxIcon icon;
            icon.CopyFromBitmap(wxBitmap(image.Scale(251, 251, wxIMAGE_QUALITY_NORMAL)));
            SetIcon(icon);
        },
        true);
    m_AboutTool->SetBitmap(wxBitmap(image.Scale(32, 32, wxIMAGE_QUALITY_NORMAL)));
    m_AboutToolBar->Realize();
    // The pane was measured while the tool had no picture.
    m_Manager.GetPane(m_AboutToolBar).BestSize(m_AboutToolBar->GetBestSize());
    m_Manager.Update();
}

void MainForm::MakeStatusLabels()
{
    // The fifth label starts on the fourth field, like the others' places
    // it is only set right by the first size event.
    const int fields[StatusFieldCount] = {0, 1, 2, 3, 3};
    wxRect first;
    m_StatusBar->GetFieldRect(0, first);
    for (int label = 0; label < StatusFieldCount; ++label)
    {
        wxRect rect;
        m_StatusBar->GetFieldRect(fields[label], rect);
        rect.height = first.height;
        // Each text keeps to its own field: one longer than the field ends in "…".
        m_StatusLabels[label] = new wxStaticText(m_StatusBar, wxID_ANY, wxEmptyString, rect.GetPosition(),
                                                 rect.GetSize(), wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
        // The status bar is dark in every skin; the frame's text colour is white.
        m_StatusLabels[label]->SetForegroundColour(*wxWHITE);
        m_StatusLabels[label]->Show();
    }
    m_StatusLabelFont = m_StatusLabels[AccountStatusField]->GetFont();
}

void MainForm::ShowTickerBanners()
{
    const bool syariahUser = m_Host.IsSyariahUser();
    const std::map<int, wxAnimation>& animations = m_Host.GetTickerAnimations();
    int index = 0;
    bool added = false;
    for (const auto& [key, banner] : m_Host.GetEngine().GetDisplay().GetTickerBanners())
    {
        const int id = index++;
        const auto animation = animations.find(key);
        // Sharia 1: syariah accounts only; 0: the others only; -1: everybody.
        const bool audience = syariahUser ? banner.Sharia != 0 : banner.Sharia != 1;
        if (animation == animations.end() || !animation->second.IsOk() || !audience ||
            m_BannerToolBar->FindControl(id) != nullptr)
            continue;
        auto* control = new ScaledAnimationCtrl(m_BannerToolBar, id, wxNullAnimation, wxDefaultPosition,
                                                wxDefaultSize, wxBORDER_NONE);
        control->SetBackgroundColour(m_BannerToolBar->GetBackgroundColour());
        control->SetMaxSize(wxSize(140, 40));
        control->SetScale(0.375);
        m_BannerToolBar->AddControl(control, wxEmptyString);
        control->Bind(wxEVT_LEFT_UP, &MainForm::OnBannerClick, this);
        control->Bind(wxEVT_RIGHT_DOWN, &MainForm::OnToolAreaRightDown, this);
        control->SetBackgroundColour(wxColour(static_cast<unsigned long>(banner.BackColour)));
        control->SetAnimation(animation->second);
        // Setting the animation takes its unscaled size; the toolbar's place
        // for a banner is no bigger than the maximum.
        wxSize controlSize = control->GetSize();
        controlSize.DecTo(control->GetMaxSize());
        control->SetSize(controlSize);
        // The toolbar took the control's size when it was added, before it had a picture.
        if (wxAuiToolBarItem* item = m_BannerToolBar->FindTool(id))
            item->SetMinSize(controlSize);
        control->Play();
        added = true;
    }
    m_BannerToolBar->Realize();
    if (added)
    {
        // Banners that arrive after the window is shown widen its pane.
        m_Manager.GetPane(m_BannerToolBar).BestSize(m_BannerToolBar->GetBestSize());
        m_Manager.Update();
        ArrangeToolbarRows();
    }
}

MainForm::~MainForm()
{
    m_Host.GetEngine().GetAccounts().SetCurrentAccountListener({});
    StopTimers();
    // Chart windows have no parent: they go with this window however it ends.
    for (wxFrame** chart : {&m_ChartFrame, &m_ChartFrame2, &m_ChartFrame3})
        if (wxFrame* frame = std::exchange(*chart, nullptr))
            frame->Destroy();
    // Its worker reads the feeds' tables: it is joined before they are released.
    delete m_Ticker;
    m_Ticker = nullptr;

    const int banners = static_cast<int>(m_Host.GetEngine().GetDisplay().GetTickerBanners().size());
    for (int id = 0; id < banners; ++id)
    {
        if (auto* control = dynamic_cast<ScaledAnimationCtrl*>(m_BannerToolBar->FindControl(id)))
        {
            control->Stop();
            control->Unbind(wxEVT_LEFT_UP, &MainForm::OnBannerClick, this);
        }
    }

    // The last holder sends the unsubscribe records: the engine thread is
    // still running, it stops only when the host hears of this window's end.
    m_IndexFeed.Reset();
    m_WorldIndexFeed.Reset();
    m_CurrencyFeed.Reset();

    m_Host.OnMainFormDestroyed();
}

void MainForm::OnClose(wxCloseEvent& event)
{
    if (!event.CanVeto())
    {
        EndSession();
        return;
    }
    event.Veto();
    QuitApplication();
}

void MainForm::QuitApplication()
{
    if (m_QuitPromptOpen)
        return;
    // The session is not checked while the user decides: an expiry found
    // meanwhile would open the login dialog over the prompt.
    m_QuitPromptOpen = true;
    m_Heartbeat.SetSessionCheckEnabled(false);
    const int answer = ModalPrompt::ShowMessage(_("Are you sure?"), _("Quit?"), wxYES_NO | wxCENTRE, this);
    m_QuitPromptOpen = false;
    if (answer == wxYES)
    {
        EndSession();
        return;
    }
    // A session that expired while the prompt was open gets its login now.
    if (std::exchange(m_ReloginAfterPrompt, false))
    {
        ReloginAfterExpiry();
        return;
    }
    // The next heartbeat tick checks the session at once.
    m_Heartbeat.CheckSessionNext();
}

bool MainForm::IsLoadingPage() const
{
    for (size_t index = 0; index < m_Notebook->GetPageCount(); ++index)
    {
        if (const IFMWorkspacePanel* page = GetWorkspacePage(index); page != nullptr && page->IsLoading())
            return true;
    }
    return false;
}

void MainForm::CancelInnermostPrompt()
{
    if (ModalPrompt::EndInnermostMessage())
        return;
    for (auto window = wxTopLevelWindows.rbegin(); window != wxTopLevelWindows.rend(); ++window)
    {
        auto* dialog = dynamic_cast<wxDialog*>(*window);
        if (dialog != nullptr && dialog->IsModal())
        {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
    }
}

void MainForm::EndSessionAfterLoad()
{
    if (IsLoadingPage())
    {
        CancelInnermostPrompt();
        return;
    }
    m_EndAfterLoad.Stop();
    EndSession();
}

void MainForm::EndSession()
{
    if (m_Ending)
        return;
    // A pop-up menu's loop runs inside the handler that opened it, maybe a
    // page's: that handler returns before its window goes.
    if (MenuPopup::DismissShown())
    {
        CallAfter(&MainForm::EndSession);
        return;
    }
    // Nor do the pages go while one is read: the PIN prompts its account
    // windows open are cancelled as they come, the load goes on to its
    // end, and the session ends after it. A timer, not a queued call: a
    // call queued again at each turn would keep the prompt's loop from
    // ever returning.
    if (IsLoadingPage())
    {
        CancelInnermostPrompt();
        if (!m_EndAfterLoad.IsRunning())
            m_EndAfterLoad.Start(EndAfterLoadMilliseconds);
        return;
    }
    m_EndAfterLoad.Stop();
    m_Ending = true;
    const bool maximised = IsMaximized();
    const wxPoint position = GetPosition();
    const wxSize clientSize = GetClientSize();
    m_Host.GetConfig().Update(
        [&](AppConfig::Values& values)
        {
            values.m_Status = maximised ? 1 : 0;
            values.m_PosX = position.x;
            values.m_PosY = position.y;
            values.m_SizeX = clientSize.x;
            values.m_SizeY = clientSize.y;
        });
    // Out of sight at once: a server that is slow to answer the logout must
    // not look like a window that hangs, and the program ends within the
    // bound whatever it does.
    Hide();

    // The pages hold subscriptions and grids: they go now, long before the engine.
    for (size_t page = m_Notebook->GetPageCount(); page > 0; --page)
        m_Notebook->DeletePage(page - 1);
    for (wxFrame** chart : {&m_ChartFrame, &m_ChartFrame2, &m_ChartFrame3})
    {
        if (*chart == nullptr)
            continue;
        (*chart)->Close(true);
        // A chart window that did not clear its pointer on closing goes here.
        if (*chart != nullptr)
        {
            (*chart)->Destroy();
            *chart = nullptr;
        }
    }
    m_Heartbeat.SetSessionCheckEnabled(false);
    // Nothing more is asked of a session that ends now.
    for (wxTimer* timer : {&m_HeartbeatTimer, &m_SessionCheckTimer, &m_ServerTimeTimer, &m_PinCommandTimer})
        timer->Stop();
    m_PinCheck.Cancel();
    m_PinChecked.reset();
    m_HeartbeatTimerRunning = false;

    TIKOProClass& engine = m_Host.GetEngine();
    m_Logout.Prepare().SetSteps({{"logout", [&engine](const std::atomic<bool>& stop)
                                  {
                                      SessionRequests::Logout(engine.GetServers(), engine.GetSession(),
                                                              LogoutBound, &stop);
                                  }}});
    m_Logout.Start([this](int, const std::string&) { Destroy(); });
}

void MainForm::OnEraseBackground(wxEraseEvent&)
{
    // The frame's background is never erased: the panes cover it.
}

void MainForm::OnIconize(wxIconizeEvent& event)
{
    // The docking kit hides a page's floating windows with the frame; they
    // come back with it.
    if (!event.IsIconized())
    {
        if (IFMWorkspacePanel* page = GetCurrentWorkspacePage())
            page->ShowFloatingWindows();
    }
    event.Skip();
}

void MainForm::OnSize(wxSizeEvent&)
{
    ArrangeToolbarRows();
    MoveStatusLabels();
}

void MainForm::ArrangeToolbarRows()
{
    // The docking kit cuts a row of fixed toolbars at the frame's edge: at
    // the first width of 1024 pixels the Shortcut tool and every banner were
    // hidden without a sign. What does not fit goes to the next row down.
    const int width = GetClientSize().x;
    // The kit leaves a gap beside each pane of a row; the first toolbars
    // always stand in the first row, so their places show it.
    const int gap = std::max(0, m_MainToolBar->GetPosition().x - m_AboutToolBar->GetRect().GetRight() - 1);
    const int first = m_BuySellToolBar->GetRect().GetRight() + 1 + gap;
    const int display = m_DisplayToolBar->GetBestSize().x + gap;
    const int banners = m_BannerToolBar->GetToolCount() > 0 ? m_BannerToolBar->GetBestSize().x + gap : 0;
    const int displayRow = first + display <= width ? 0 : 1;
    const int displayRowUsed = displayRow == 0 ? first + display : display;
    const int bannerRow = displayRowUsed + banners <= width ? displayRow : displayRow + 1;
    wxAuiPaneInfo& displayPane = m_Manager.GetPane(m_DisplayToolBar);
    wxAuiPaneInfo& bannerPane = m_Manager.GetPane(m_BannerToolBar);
    if (displayPane.dock_row == displayRow && bannerPane.dock_row == bannerRow)
        return;
    // A pane's position in a row of toolbars is its offset in pixels, kept
    // from the row it left.
    const int displayAt = displayRow == 0 ? first : 0;
    displayPane.Row(displayRow).Position(displayAt);
    bannerPane.Row(bannerRow).Position(bannerRow == displayRow ? displayAt + display : 0);
    m_Manager.Update();
}

void MainForm::FitStatusFields()
{
    if (!m_StatusBar || !m_StatusLabels[AccountStatusField])
        return;
    int widths[StatusFieldCount];
    std::copy(std::begin(StatusFieldWidths), std::end(StatusFieldWidths), widths);
    m_StatusBar->SetStatusWidths(StatusFieldCount, widths);
    const wxString& account = m_StatusTexts[AccountStatusField];
    if (account.empty())
        return;
    // At 1024 pixels the account's share held "0011S0002 -" of the
    // customer's name: the field takes what its text needs, the others
    // share the rest as before.
    wxRect share;
    m_StatusBar->GetFieldRect(AccountStatusField, share);
    const wxStaticText& label = *m_StatusLabels[AccountStatusField];
    const auto width = [&label, this](const wxString& text)
    {
        int x = 0;
        label.GetTextExtent(text, &x, nullptr, nullptr, nullptr, &m_StatusLabelFont);
        return x;
    };
    const int margin = FromDIP(AccountTextMargin);
    const int needed = width(account) + margin;
    if (needed <= share.width)
        return;
    // It widens only into what the other fields' own texts leave (the clock
    // at its widest), which share the rest by their proportions; beyond that
    // the name ends in "…" on its own field, whole in its tooltip.
    int needs[StatusFieldCount] = {};
    int others = 0;
    int shares = 0;
    for (int field = 0; field < StatusFieldCount; ++field)
    {
        if (field == AccountStatusField)
            continue;
        needs[field] = width(m_StatusTexts[field]) + margin;
        if (field == StatusFieldCount - 1)
            needs[field] = std::max(needs[field], width(WidestClockText) + margin);
        others += needs[field];
        shares -= StatusFieldWidths[field];
    }
    // What the fields hold between them: the bar's borders and its size
    // grip are no field's.
    int bar = 0;
    for (int field = 0; field < StatusFieldCount; ++field)
    {
        wxRect rect;
        m_StatusBar->GetFieldRect(field, rect);
        bar += rect.width;
    }
    widths[AccountStatusField] = std::max(share.width, std::min(needed, bar - others));
    const int left = std::max(0, bar - widths[AccountStatusField] - others);
    for (int field = 0; field < StatusFieldCount; ++field)
        if (field != AccountStatusField)
            widths[field] = needs[field] + left * -StatusFieldWidths[field] / shares;
    // The last field takes what rounding leaves.
    widths[StatusFieldCount - 1] = -1;
    m_StatusBar->SetStatusWidths(StatusFieldCount, widths);
}

void MainForm::MoveStatusLabels()
{
    if (!m_MoveLabelsOnSize || !m_StatusBar)
        return;
    FitStatusFields();
    for (int field = 0; field < StatusFieldCount && field < m_StatusBar->GetFieldsCount(); ++field)
    {
        if (!m_StatusLabels[field])
            continue;
        wxRect rect;
        m_StatusBar->GetFieldRect(field, rect);
        m_StatusLabels[field]->SetSize(rect, wxSIZE_AUTO);
    }
}

void MainForm::OnMouseEvents(wxMouseEvent& event)
{
    m_Heartbeat.OnActivity();
    event.Skip();
}

void MainForm::OnTimer1023(wxTimerEvent&) {}

void MainForm::PopupToolMenu(wxAuiToolBar& toolbar, int toolId, wxMenu& menu, bool sticky)
{
    const wxRect rect = toolbar.GetToolRect(toolId);
    const wxPoint corner(rect.GetLeft(), rect.GetTop() + rect.GetHeight() - 1);
    const wxPoint position = ScreenToClient(toolbar.ClientToScreen(corner));
    if (sticky)
        toolbar.SetToolSticky(toolId, true);
    // A menu opened in the first moments after the login is whole too.
    PutLatePieces();
    MenuPopup::Show(*this, menu, position);
    if (sticky)
        toolbar.SetToolSticky(toolId, false);
}

void MainForm::OnMarketTool(wxCommandEvent&)
{
    PopupToolMenu(*m_MainToolBar, MarketToolId, *m_MarketMenu, false);
}

void MainForm::OnStocksTool(wxCommandEvent&)
{
    PopupToolMenu(*m_MainToolBar, StocksToolId, *m_StocksMenu, true);
}

void MainForm::OnInformationTool(wxCommandEvent&)
{
    PopupToolMenu(*m_MainToolBar, InformationToolId, *m_InformationMenu, true);
}

void MainForm::OnAccountTool(wxCommandEvent&)
{
    PopupToolMenu(*m_MainToolBar, AccountToolId, *m_AccountMenu, true);
}

void MainForm::OnDisplayTool(wxCommandEvent&)
{
    m_FloatOrderItem->Check(m_Host.GetConfig().Get().m_FloatOrderRelatedMenu);
    PopupToolMenu(*m_MainToolBar, DisplayToolId, *m_DisplayMenu, false);
}

void MainForm::OnSkinTool(wxCommandEvent&)
{
    const std::string skin = m_Host.GetConfig().Get().m_Skin;
    const bool dark = wxString::FromUTF8(skin) == wxGetTranslation("Dark");
    const bool material = !dark && wxString::FromUTF8(skin) == wxGetTranslation("Material");
    m_SkinDefaultItem->Check(!dark && !material);
    m_SkinMaterialItem->Check(material);
    m_SkinDarkItem->Check(dark);
    PopupToolMenu(*m_DisplayToolBar, SkinToolId, *m_SkinMenu, false);
}

void MainForm::ChooseSkin(const std::string& skin)
{
    ApplySkin(skin);
    m_Host.GetConfig().Update([&](AppConfig::Values& values) { values.m_Skin = skin; });
}

void MainForm::OnSkinDefault(wxCommandEvent&)
{
    ChooseSkin("Default");
}

void MainForm::OnSkinDark(wxCommandEvent&)
{
    ChooseSkin("Dark");
}

void MainForm::OnSkinMaterial(wxCommandEvent&)
{
    ChooseSkin("Material");
}

void MainForm::ApplySkin(const std::string& skin)
{
    const wxString name = wxString::FromUTF8(skin);
    const bool dark = name == wxGetTranslation("Dark");
    const bool material = !dark && name == wxGetTranslation("Material");
    wxAuiToolBar* const toolbars[] = {m_MainToolBar, m_DisplayToolBar, m_BannerToolBar, m_BuySellToolBar,
                                      m_AboutToolBar};

    if (dark)
    {
        const wxColour background(32, 32, 32);
        const wxColour base(48, 48, 48);
        m_StatusBar->SetBackgroundColour(background);
        m_CentrePanel->SetBackgroundColour(background);
        SetBackgroundColour(background);
        m_StatusBar->SetBackgroundColour(background);
        for (int field = 0; field < StatusFieldCount && field < m_StatusBar->GetFieldsCount(); ++field)
            m_StatusLabels[field]->SetLabel(m_StatusTexts[field]);
        m_Manager.SetArtProvider(new CustomAUIDockArt(base));
        for (wxAuiToolBar* toolbar : toolbars)
        {
            toolbar->SetArtProvider(new CustomAUIToolbarArt(base, wxColour(32, 32, 32), true));
            if (toolbar != m_AboutToolBar)
                LayOutAgain(*toolbar);
        }
        m_CentrePanel->SetBackgroundColour(base);
        m_Notebook->SetArtProvider(new CustomAUITabArt(base));
    }
    else
    {
        const wxColour background = material ? wxColour(109, 110, 112) : wxColour(80, 80, 80);
        m_CentrePanel->SetBackgroundColour(background);
        SetBackgroundColour(background);
        m_StatusBar->SetBackgroundColour(background);
        for (int field = 0; field < StatusFieldCount && field < m_StatusBar->GetFieldsCount(); ++field)
            m_StatusLabels[field]->SetLabel(m_StatusTexts[field]);
        m_Manager.SetArtProvider(new CustomAUIDockArt());
        for (wxAuiToolBar* toolbar : toolbars)
        {
            toolbar->SetArtProvider(new CustomAUIToolbarArt());
            if (toolbar != m_AboutToolBar)
                LayOutAgain(*toolbar);
        }
        m_CentrePanel->SetBackgroundColour(wxColour(128, 128, 128));
        if (material)
            m_Notebook->SetArtProvider(new CustomAUIMaterialTabArt(
                wxColour(0, 92, 161), wxColour(248, 156, 62), wxColour(109, 110, 112)));
        else
            m_Notebook->SetArtProvider(new CustomAUITabArt());
    }
    LayOutAgain(*m_Notebook);

    ApplyThemeToPages(skin);
    m_AppliedSkin = skin;
    m_Manager.Update();
    Refresh(true);
    m_Host.WriteConfig();
}

void MainForm::ApplyFont()
{
    const AppConfig::Values settings = m_Host.GetConfig().Get();
    wxFont font(wxFontInfo(settings.m_FontSize).FaceName(settings.m_FontName));
    // A weight the toolkit does not know leaves the font's own.
    if (settings.m_FontWeight >= 1 && settings.m_FontWeight <= 1000)
        font.SetNumericWeight(settings.m_FontWeight);
    const int style = settings.m_FontStyle;
    font.SetStyle(style == ItalicStyle || style == SlantStyle ? static_cast<wxFontStyle>(style)
                                                              : wxFONTSTYLE_NORMAL);
    m_Host.SetGridFont(font);
    SetGridFontOnPages(font);
}

void MainForm::OnFontTool(wxCommandEvent&)
{
    const AppConfig::Values settings = m_Host.GetConfig().Get();
    wxFont initial(wxFontInfo(settings.m_FontSize).FaceName(settings.m_FontName));
    if (settings.m_FontStyle == ItalicStyle || settings.m_FontStyle == SlantStyle)
        initial.SetStyle(static_cast<wxFontStyle>(settings.m_FontStyle));
    if (settings.m_FontWeight >= 1 && settings.m_FontWeight <= 1000)
        initial.SetNumericWeight(settings.m_FontWeight);
    wxFontData data;
    data.SetInitialFont(initial);
    wxFontDialog dialog(this, data);
    if (ModalPrompt::ShowModal(dialog) != wxID_OK)
        return;
    const wxFont chosen = dialog.GetFontData().GetChosenFont();
    if (!chosen.IsOk())
        return;
    m_Host.GetConfig().Update(
        [&](AppConfig::Values& values)
        {
            values.m_FontName = chosen.GetFaceName();
            values.m_FontSize = chosen.GetPointSize();
            values.m_FontStyle = chosen.GetStyle();
            values.m_FontWeight = chosen.GetNumericWeight();
        });
    m_Host.WriteConfig();
    ApplyFont();
}

IFMWorkspacePanel* MainForm::NewWorkspacePage()
{
    return m_Workspaces.NewPage(*m_Notebook, wxString::Format(_("Workspace %d"), ++m_PageCounter));
}

std::string MainForm::CommandOfKey(const wxKeyEvent& event)
{
    return GetActiveShortcutProfile().FindCommand(TIKOPROCharHook::ShortcutFromKeyEvent(event)).command;
}

IFMWorkspacePanel* MainForm::GetWorkspacePage(size_t index) const
{
    if (index >= m_Notebook->GetPageCount())
        return nullptr;
    return dynamic_cast<IFMWorkspacePanel*>(m_Notebook->GetPage(index));
}

IFMWorkspacePanel* MainForm::GetCurrentWorkspacePage() const
{
    const int selection = m_Notebook->GetSelection();
    return selection < 0 ? nullptr : GetWorkspacePage(static_cast<size_t>(selection));
}

void MainForm::ApplyThemeToPages(const std::string& skin)
{
    for (size_t index = 0; index < m_Notebook->GetPageCount(); ++index)
    {
        if (IFMWorkspacePanel* page = GetWorkspacePage(index))
            page->ApplyTheme(skin);
    }
}

void MainForm::SetGridFontOnPages(const wxFont& font)
{
    for (size_t index = 0; index < m_Notebook->GetPageCount(); ++index)
    {
        if (IFMWorkspacePanel* page = GetWorkspacePage(index))
            page->SetGridFont(font);
    }
}
