#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <wx/datetime.h>
#include <wx/font.h>
#include <wx/stattext.h>

#include "app/MainFrameUI.h"
#include "app/MainWorkspaces.h"
#include "app/core/HeartbeatCounters.h"
#include "app/core/MainCommands.h"
#include "app/core/ServerClock.h"
#include "app/core/ShortcutProfiles.h"
#include "engine/requests/account_threads.h"
#include "engine/requests/order_threads.h"
#include "orders/core/AdvancedOrderSender.h"
#include "transport/OwnedRequest.h"
#include "ui/CallbackTimer.h"
#include "ui/GuiThreadWake.h"
#include "ui/PolledRequest.h"
#include "ui/TradingPinCheck.h"
#include "ui/core/ScopedSubscription.h"
#include "ui/core/StepSequence.h"

class AdvancedOrderDialog;
class GTCOrderDialog;
class CondOrderDialog3;
class ConditionalOrderSubmit;
struct CondOrderFields;
class MainFormHost;
class StockTicker;
class WsComponent;
class wxDialog;
class wxKeyEvent;
class wxNotificationMessage;

/// The main window, shown after the first successful login: the layout of
/// MainFrameUI with the program icon, the status labels, the ticker banners,
/// the market feeds it keeps open while it lives (indices, world indices,
/// currencies), the tools' drop-down menus, the skins and the grid font.
///
/// Closing it asks "Are you sure?"; on Yes it hides at once, closes its
/// pages, logs out on its worker (within LogoutBound, whatever the server
/// does), keeps its position and size in the settings and is then
/// destroyed, which ends the program: its destructor releases the feeds
/// while the engine thread still runs, then tells the host, which stops the
/// engine thread.
///
/// Its heartbeat ticks once a second: it logs the trading PIN out after five
/// idle minutes when the user asked for it, checks the session every eleven
/// ticks ("isLogin"; an expired one logs out, stops the stream and shows the
/// application's login dialog again), asks for the exchange's time every
/// 31 ticks and runs the status bar's clock from it, and raises the stream's
/// exchange notice on the desktop. Account commands run through the PIN
/// check (RunPinCommand). The transfers run on the window's workers, never
/// on the GUI thread. GUI thread only.
class MainForm : public MainFrameUI, public AdvancedOrderSender
{
public:
    /// The longest the program's end waits for the trading server's logout.
    static constexpr std::chrono::milliseconds LogoutBound{3000};
    /// Fields of the status bar, one label each.
    static constexpr int StatusFieldCount = 5;
    /// The field that names the current account ("id - name").
    static constexpr int AccountStatusField = 0;
    /// The field that says how the connection is, and what a command that
    /// shows no window of its own has just done.
    static constexpr int ConnectionStatusField = 1;

    /// `pos` and `size` (client size) are the configured ones; the window is
    /// maximised instead when the settings say it was. `parent` and `id` are
    /// not used: the window is a top-level window of its own.
    MainForm(MainFormHost& host, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    ~MainForm() override;

    /// Asks the user; on Yes ends the session (EndSession), on No lets the
    /// next heartbeat check the session at once. While the prompt is open
    /// the session check waits: a check that is out keeps its reply until
    /// the prompt closes, and nothing opens the login dialog over it.
    void QuitApplication();
    /// Without asking: stores the window's position, size and state in the
    /// settings (the application writes the file), hides the window, closes
    /// its pages and chart windows, logs out of the trading server on the
    /// window's worker and, once that is over (LogoutBound at most),
    /// destroys the window. A second call while the first is under way does
    /// nothing. While a page reads its layout file, the prompt it waits on
    /// is cancelled and the end comes once the read is over.
    void EndSession();
    /// Adds the ticker banners not shown yet to the banner toolbar: one
    /// scaled animation per banner the user may see (the syariah audience of
    /// the banner against the user's account), with the banner's position in
    /// the engine's map as its window id. The construction calls it; the
    /// application again when the banners arrive later.
    void ShowTickerBanners();

    /// "Dark", "Material" or any other name (the default look), compared
    /// case-sensitively with their translations: colours of the frame, the
    /// status bar and the centre panel, new arts for the docking manager, the
    /// toolbars and the notebook, the name handed to every page; then the
    /// settings file is written. The caller stores the name as the Skin
    /// setting afterwards, if it should be kept.
    void ApplySkin(const std::string& skin);
    /// The grid font from the font settings (italic and slant kept, any
    /// other style normal), given to the application and every page.
    void ApplyFont();

    /// The skin last applied; pages opened later take it.
    const std::string& GetAppliedSkin() const { return m_AppliedSkin; }
    /// Adds a workspace page "Workspace <n>" to the notebook and selects it.
    IFMWorkspacePanel* NewWorkspacePage();
    /// The workspace page at notebook position `index`, or null.
    IFMWorkspacePanel* GetWorkspacePage(size_t index) const;
    /// The selected workspace page, or null.
    IFMWorkspacePanel* GetCurrentWorkspacePage() const;

    // The workspace pages (MainFormWorkspaces.cpp). Each returns the notebook
    // selection it worked on, negative when none.

    /// Enables the workspace commands and adds an empty page "Workspace <n>".
    int NewWorkspace();
    /// Asks for a layout file ("Load Workspace") and opens it as a new page
    /// named after the file; a file that cannot be opened adds nothing.
    int OpenWorkspace();
    /// Asks for a file ("Save Workspace"), keeps it as the page's layout
    /// path relative to the working directory ("../" where it lies outside)
    /// and writes the page; the tab takes the file's name once written.
    int SaveWorkspaceAs();
    /// Opens every existing file of the DefaultWorkspace setting as a page,
    /// the last one selected; missing files are skipped silently. An empty
    /// setting disables the workspace commands. Each page fills in turns of
    /// the event loop, and the next opens once it is whole (its PIN prompt
    /// and messages answered); `onOpened` runs once the last is, unless the
    /// session ends first.
    void OpenDefaultWorkspaces(std::function<void()> onOpened = {});
    /// A page is still reading its layout file or is to go again, or a
    /// default workspace is still to open.
    bool IsOpeningPages() const { return IsLoadingPage() || m_OpeningStartPages || !m_PagesToDrop.empty(); }
    /// Answers the workspace file dialogs: `save` for a save dialog; true
    /// with `path` set on OK. By default a file dialog through ModalPrompt.
    using WorkspaceFilePrompt = std::function<bool(const wxString& title, bool save, wxString& path)>;
    void SetWorkspaceFilePrompt(WorkspaceFilePrompt prompt) { m_WorkspaceFilePrompt = std::move(prompt); }
    /// What every workspace page is given, and the panels they can open.
    MainWorkspaces& GetWorkspaces() { return m_Workspaces; }
    /// The strip of indices and rates above the notebook.
    StockTicker* GetTicker() const { return m_Ticker; }
    /// The label shown over status field `field` (0 to 4).
    wxStaticText* GetStatusLabel(int field) const { return m_StatusLabels.at(field); }
    /// 1 when the heartbeat may check the session next.
    int GetSessionCheckEnabled() const { return m_Heartbeat.GetSessionCheckEnabled(); }
    /// Heartbeat ticks since the last session check.
    int GetSessionCheckTicks() const { return m_Heartbeat.GetSessionCheckTicks(); }
    /// The heartbeat's counts.
    const HeartbeatCounters& GetHeartbeat() const { return m_Heartbeat; }
    /// The status text of field `field` (0 to 4), shown or not.
    const wxString& GetStatusText(int field) const { return m_StatusTexts.at(field); }
    /// A session check or a server-time request was sent and its reply is
    /// not handled yet.
    bool IsSessionCheckOut() const { return m_SessionCheckRequest->GetState() != 0; }
    /// The session check's reply is in and waits to be handled.
    bool IsSessionCheckAnswered() const { return m_SessionCheckRequest->IsDone(); }
    bool IsServerTimeOut() const { return m_ServerTimeRequest->GetState() != 0; }
    /// An expired session's logouts run, and the login has not come yet.
    bool IsExpiredSessionEnding() const { return m_ExpiredSession.IsBusy(); }
    /// A PIN check is prompting or out, or its result waits for the poll.
    bool IsPinCheckOut() const { return m_PinCheck.IsBusy() || m_PinChecked.has_value(); }
    /// 1 while the idle PIN logout runs.
    int GetIdleLogoutRunning() const { return m_IdleLogoutRunning; }

    /// One heartbeat tick, as timer 1025 runs it (without arming it again).
    void HeartbeatTick();
    /// The heartbeat's own timer runs from the construction on; tests that
    /// tick it themselves stop it for good with false.
    void SetHeartbeatTimerRunning(bool running);

    /// Runs account command `code` (PinCommands) once the current account's
    /// trading PIN is verified (TradingPinCheck): at the next poll of timer
    /// 1022 when it is, else after the PIN prompt and a "storePin" check; the
    /// account chosen in the prompt becomes the current one. A wrong PIN
    /// says "Invalid PIN!", a failed check nothing. A command given while a
    /// check is out replaces the pending one and sends nothing. Without
    /// trading accounts, for a command whose window the program does not have
    /// (IsPinCommandAvailable) or when the prompt is cancelled, nothing
    /// happens and nothing is asked.
    void RunPinCommand(int code);
    /// The same for `account` instead of the current one (a window's own account).
    void RunPinCommand(int code, const std::string& account);
    /// What a command code opens, for the account it runs for. Windows
    /// register their commands here (availability is worked out again); a
    /// code without one runs nothing.
    using PinCommandAction = std::function<void(const std::string& account)>;
    void SetPinCommandAction(int code, PinCommandAction action);
    /// A buy and a sell command that open one window on a side (0 buy, 1 sell).
    void SetSidePinCommandActions(int buyCode, int sellCode,
                                  std::function<void(int side, const std::string& account)> open);
    /// The day the main window was made: the cash withdrawal's pay date is the day after.
    const wxDateTime& GetStartDate() const { return m_StartDate; }
    /// Asks "wdList" of the current account again on a worker, unless a
    /// reload is out; the withdrawal list panels show it at their next repaint.
    void ReloadWithdrawList();
    /// A withdrawal-list reload is out.
    bool IsWithdrawListReloading() const { return m_WithdrawListReload.IsBusy(); }
    /// True when the user accepted the market-order terms: the user's file
    /// says so, or the prompt (SetAdvancedOrderAgreementPrompt) was accepted,
    /// which writes the file (still true when the write fails). A missing
    /// file, one with other content and one that cannot be read all ask.
    bool CheckAdvancedOrderAgreement();
    /// Asks the user to accept the market-order terms; true on OK. The
    /// window registers AdvancedOrderUserAgreementDlg; without a prompt the
    /// terms count as not accepted.
    using AgreementPrompt = std::function<bool(wxWindow& parent)>;
    void SetAdvancedOrderAgreementPrompt(AgreementPrompt prompt) { m_AgreementPrompt = std::move(prompt); }
    /// The workspace-dependent tools and Account items as the command table
    /// says for an open page (Enable: by the user's number of trading
    /// accounts) or for none left (Disable); the others stay as they are.
    void EnableWorkspaceCommands();
    void DisableWorkspaceCommands();
    // The commands of the tools and items (MainFormPanels.cpp). A command
    // whose panel, dialog or chart window is not in the program keeps its
    // item or tool, disabled, and its handler (a shortcut's too) does nothing.

    /// True when the window `command` opens exists: a page creator's panel
    /// kind has a factory, a PIN command's code an action (a page code: its
    /// panel kind a factory), a chart window or a dialog an opener; menus
    /// and the window's own logic always.
    bool IsCommandAvailable(const MainCommand& command) const;
    /// True when account command `code` has an action and, for one that adds
    /// a panel, its panel kind a factory; the shortcuts follow it as well.
    bool IsPinCommandAvailable(int code) const;
    /// Works availability out again: the item or tool of every command that
    /// is not available is disabled; one whose window has come since takes
    /// back the state the window's own logic gave it (the workspace table,
    /// the trading accounts; enabled as built). Registering a panel factory,
    /// an action, a chart factory or a dialog opener runs it.
    void ApplyCommandAvailability();
    /// Opens chart window `target` ("ChartFrame", "ChartFrame2",
    /// "ChartFrame3") with the main window as its parent; its command is
    /// available from then on (an empty factory takes it away).
    using ChartWindowFactory = std::function<wxFrame*(wxWindow& parent)>;
    void SetChartWindowFactory(const std::string& target, ChartWindowFactory factory);
    /// Opens dialog `target` ("TaxReportRequestDlg") for its command, which
    /// is available from then on (an empty opener takes it away).
    using DialogOpener = std::function<void(wxWindow& parent)>;
    void SetDialogOpener(const std::string& target, DialogOpener opener);
    /// Runs the command of `handler` ("OnRunningTrade") as its item does.
    void RunCommand(std::string_view handler);
    /// The chart window of `target` while it is open, else null.
    wxFrame* GetChartWindow(std::string_view target) const;

    /// The about box, modal: the product and version, the connection in
    /// use and the broker's contact block.
    void ShowAbout();
    /// The status bar's account label text: "id - display".
    const wxString& GetAccountLabelText() const { return m_AccountLabelText; }

    /// The keyboard shortcuts: every key press of the frame is looked up in
    /// the active profile and runs its command's handler (OnCharHook); other
    /// windows look their own key presses up in the same profile.
    ShortcutProfiles& GetShortcuts() { return m_Shortcuts; }
    TIKOPROCharHook& GetActiveShortcutProfile() { return m_Shortcuts.GetActiveProfile(); }
    /// Builds "Default Profile" (the construction does, before the file).
    void BuildDefaultShortcutProfile() { m_Shortcuts.BuildDefaultShortcutProfile(); }
    /// Applies "Keyconfig.conf" to the active profile; creates it empty when missing.
    void LoadShortcutFile();
    /// Writes every profile to "Keyconfig.conf"; false when that fails.
    bool SaveShortcutFile();

    // The order and trade lists and the advanced orders' results
    // (MainFormLists.cpp).

    /// Fetches `account`'s order list ("viewOrder") on the window's worker;
    /// timer 1030 reads a status-200 reply into the engine's table of the
    /// account and then, whatever the reply, tells every order list of every
    /// page (RefreshOrderListPanels). Asked while one is out, nothing is
    /// dropped: the last account asked is fetched once that reply is in.
    void RefreshOrderList(const std::string& account);
    /// The same for the trade list ("viewTradeDone", timer 1032, RefreshTradeListPanels).
    void RefreshTradeList(const std::string& account);
    /// The order or trade list request is out and its reply not handled yet.
    bool IsOrderListOut() const;
    bool IsTradeListOut() const;
    /// Tells the order lists (the trade lists) in every page's top containers
    /// and floating windows that hold a window that a fresh list was read.
    void RefreshOrderListPanels();
    void RefreshTradeListPanels();
    /// Sends an advanced order ("orderAdvanced", advancedorderthread::SetOrder
    /// says what each value is) on the window's one order worker; once its
    /// reply is in, the worker wakes the window, which shows what the reply
    /// means, makes the order's account the current one when it went out,
    /// and for any status-200 reply fetches both lists of the account. False, and nothing sent, while an
    /// order is out. Once sent the order runs to its end even when the window goes (the engine's
    /// RequestJoiner takes it).
    bool StartAdvancedOrder(const std::string& account, std::uint8_t command, std::uint8_t expiry, int price,
                            std::int64_t volumeInLot, const std::string& stockCode,
                            const std::string& boardCode, std::uint8_t autoBuySell, int autoBuySellPriceFrac);
    bool IsAdvancedOrderOut() const override;
    /// What the finished order's reply means, told; nothing while it is out.
    void ShowAdvancedOrderResult();
    bool SendAdvancedOrder(const AdvancedOrderArguments& order) override;
    /// The advanced order form the ladders fill: one instance, hidden
    /// between orders, for the window's life.
    AdvancedOrderDialog& GetAdvancedOrderDialog();
    /// A new advanced order form over the window, not shown; the caller owns it.
    std::unique_ptr<AdvancedOrderDialog> MakeAdvancedOrderDialog();
    /// The form the Buy and Sell commands show now, each order a new one;
    /// null while none is open.
    AdvancedOrderDialog* GetOpenAdvancedOrderDialog() const { return m_OpenAdvancedOrderDialog; }
    /// A new GTC order dialog for side 0 Buy or 1 Sell and `account`, shown modeless.
    GTCOrderDialog* OpenGtcOrderDialog(int side, const std::string& account);
    /// A new trailing buy (side 0) or sell (1) order dialog for `account`, shown modeless.
    wxDialog* OpenTrailingOrderDialog(int side, const std::string& account);
    /// The GTC order dialog for side 0 Buy or 1 Sell and `account` over
    /// `parent`, labelled and set up, not shown; the caller owns it.
    std::unique_ptr<GTCOrderDialog> MakeGtcOrderDialog(wxWindow* parent, int side,
                                                       const std::string& account);
    /// The trailing buy (side 0) or sell (1) order dialog for `account` over
    /// `parent`, labelled and set up, not shown; the caller owns it, unless
    /// `freeWhenEnded` (a modeless one that frees itself once it has ended).
    std::unique_ptr<wxDialog> MakeTrailingOrderDialog(wxWindow* parent, int side, const std::string& account,
                                                      bool freeWhenEnded);
    /// The conditional-order dialog the last Buy or Sell Conditional Order
    /// opened, while it is open; null otherwise.
    CondOrderDialog3* GetConditionalOrderDialog() const { return m_ConditionalOrderDialog; }
    /// A conditional order is out and its answer not yet told.
    bool IsConditionalOrderOut() const;
    /// The shortcut command of a key press in the active profile ("" for none).
    std::string CommandOfKey(const wxKeyEvent& event);

    // The ticker banners' margin information and the daily customer
    // data-update check (MainFormMargin.cpp).

    /// How long after the construction the data-update check runs (timer 1026).
    static constexpr int DataUpdateCheckDelayMilliseconds = 10000;
    /// One tick of timer 1033 at `now`: for every margin banner, its tooltip
    /// from the last margin reply, or the PIN hint while the PIN is not
    /// verified; a new "marginPortf" query on the first tick with the PIN
    /// verified and every 61 s after. Nothing for a syariah user, without
    /// accounts or without banners.
    void MarginBannerTick(std::chrono::steady_clock::time_point now);
    /// A margin query is out or its reply is not taken yet.
    bool IsMarginRequestOut() const;
    /// What timer 1026 does: sends "requires-pengkinian" when the user's
    /// marker does not hold today's date and polls it every second.
    void RunDataUpdateCheck();
    /// One poll of timer 1027: handles a finished check (the prompt, the
    /// marker's date) and a finished report of no changes.
    void PollDataUpdateReplies();
    /// The check or the report is out or not handled yet.
    bool IsDataUpdateOut() const;
    /// The check's reply is in and waits for the promotion to close before
    /// its question is asked.
    bool IsDataUpdateWaitingForPromotion() const { return m_DataUpdateWaitsForPromotion; }

protected:
    void OnClose(wxCloseEvent& event) override;
    void OnEraseBackground(wxEraseEvent& event) override;
    void OnIconize(wxIconizeEvent& event) override;
    void OnSize(wxSizeEvent& event) override;
    void OnMarketTool(wxCommandEvent& event) override;
    void OnStocksTool(wxCommandEvent& event) override;
    void OnInformationTool(wxCommandEvent& event) override;
    void OnAccountTool(wxCommandEvent& event) override;
    void OnDisplayTool(wxCommandEvent& event) override;
    void OnNewWorkspace(wxCommandEvent& event) override;
    /// Opens a layout file, then enables the workspace commands whatever
    /// the user answered.
    void OnOpenWorkspace(wxCommandEvent& event) override;
    /// Writes the page to its layout file; without one (or when that
    /// fails) as Save As.
    void OnSaveWorkspace(wxCommandEvent& event) override;
    void OnSaveWorkspaceAs(wxCommandEvent& event) override;
    /// The last page closed: the workspace commands are disabled.
    void OnPageClosed(wxAuiNotebookEvent& event) override;
    /// Another page is shown: it gets the keyboard once the change is over.
    void OnPageChanged(wxAuiNotebookEvent& event) override;
    void OnSkinTool(wxCommandEvent& event) override;
    void OnSkinDefault(wxCommandEvent& event) override;
    void OnSkinDark(wxCommandEvent& event) override;
    void OnSkinMaterial(wxCommandEvent& event) override;
    void OnFontTool(wxCommandEvent& event) override;
    void OnTimer1023(wxTimerEvent& event) override;
    void OnPinCommandTimer(wxTimerEvent& event) override;
    void OnHeartbeatTimer(wxTimerEvent& event) override;
    void OnServerTimeTimer(wxTimerEvent& event) override;
    void OnSessionCheckTimer(wxTimerEvent& event) override;
    void OnLogoutPin(wxCommandEvent& event) override;
    void OnCharHook(wxKeyEvent& event) override;
    void OnShortcutKeys(wxCommandEvent& event) override;
    void OnShortcutTool(wxCommandEvent& event) override;
    void OnLoadShortcutProfiles(wxCommandEvent& event) override;
    void OnSaveShortcutProfiles(wxCommandEvent& event) override;
    void OnAboutTool(wxCommandEvent& event) override;
    void OnAbout(wxCommandEvent& event) override;
    /// Edits the DefaultWorkspace setting (DefWorkspaceDlg); it is written
    /// with the next settings write and used at the next login.
    void OnDefaultWorkspaceSettings(wxCommandEvent& event) override;
    /// Closes without force: the quit prompt decides.
    void OnExit(wxCommandEvent& event) override;
    void OnToggleFullScreen(wxCommandEvent& event) override;
    void OnFloatOrderRelatedMenu(wxCommandEvent& event) override;
    /// The customer data-update page (the DataUpdateURL setting) in the browser.
    void OnPengkinianData(wxCommandEvent& event) override;
    /// Sends every subscription of the stream again.
    void OnRequeryData(wxCommandEvent& event) override;
    /// Reloads the reference lists: the remarks and notations requests, the
    /// stock, broker and one-day lists (their transfers run to the end
    /// before it returns), then the stream's stock-list request.
    void OnRefreshList(wxCommandEvent& event) override;
    /// The password change, not forced (it may be cancelled).
    void OnChangePassword(wxCommandEvent& event) override;
    void OnChangePIN(wxCommandEvent& event) override;

    void OnMarginBannerTimer(wxTimerEvent& event) override;
    void OnOrderListTimer(wxTimerEvent& event) override;
    void OnTradeListTimer(wxTimerEvent& event) override;
    void OnDataUpdateCheckTimer(wxTimerEvent& event) override;
    void OnDataUpdateReplyTimer(wxTimerEvent& event) override;

    /// Hands a PIN command's code to RunPinCommand; tests record instead.
    virtual void DispatchPinCommand(int code) { RunPinCommand(code); }

    void OnRunningTrade(wxCommandEvent& event) override;
    void OnStockQuotes(wxCommandEvent& event) override;
    void OnPersonalQuotes(wxCommandEvent& event) override;
    void OnIndexQuotes(wxCommandEvent& event) override;
    void OnBrokerRanking(wxCommandEvent& event) override;
    void OnBrokerActivities(wxCommandEvent& event) override;
    void OnBrokerDetails(wxCommandEvent& event) override;
    void OnCompleteBook(wxCommandEvent& event) override;
    void OnOrderBook(wxCommandEvent& event) override;
    void OnTradeBook(wxCommandEvent& event) override;
    void OnStockSummary(wxCommandEvent& event) override;
    void OnStockDetails(wxCommandEvent& event) override;
    void OnAdvertisement(wxCommandEvent& event) override;
    void OnCharts(wxCommandEvent& event) override;
    void OnChartsTradingView(wxCommandEvent& event) override;
    void OnNewTechnicalCharts(wxCommandEvent& event) override;
    void OnQuickChart(wxCommandEvent& event) override;
    void OnQuickChartTradingView(wxCommandEvent& event) override;
    void OnBrokerAccDist(wxCommandEvent& event) override;
    void OnPriceHistory(wxCommandEvent& event) override;
    void OnOrderQueue(wxCommandEvent& event) override;
    void OnOrderTracking(wxCommandEvent& event) override;
    void OnResearch(wxCommandEvent& event) override;
    void OnNews(wxCommandEvent& event) override;
    void OnCompanyProfile(wxCommandEvent& event) override;
    void OnFinancialReport(wxCommandEvent& event) override;
    void OnCompareFinReport(wxCommandEvent& event) override;
    void OnCorpAction(wxCommandEvent& event) override;
    void OnRegionalIndex(wxCommandEvent& event) override;
    void OnCurrencies(wxCommandEvent& event) override;
    void OnPortfolio(wxCommandEvent& event) override;
    void OnCombinedPortfolio(wxCommandEvent& event) override;
    void OnOrderList(wxCommandEvent& event) override;
    void OnTradeList(wxCommandEvent& event) override;
    void OnConditionalOrder(wxCommandEvent& event) override;
    void OnGTCOrder(wxCommandEvent& event) override;
    void OnTrailingOrder(wxCommandEvent& event) override;
    void OnETFOrderList(wxCommandEvent& event) override;
    void OnETFOrderBuy(wxCommandEvent& event) override;
    void OnETFOrderSell(wxCommandEvent& event) override;
    void OnEIPOList(wxCommandEvent& event) override;
    void OnRightsIssue(wxCommandEvent& event) override;
    void OnObligasi(wxCommandEvent& event) override;
    void OnProfitAndLoss(wxCommandEvent& event) override;
    void OnTradeHistory(wxCommandEvent& event) override;
    void OnTaxReport(wxCommandEvent& event) override;
    void OnCashWithdraw(wxCommandEvent& event) override;
    void OnMyDevices(wxCommandEvent& event) override;
    void OnReksadana(wxCommandEvent& event) override;
    void OnBuyTool(wxCommandEvent& event) override;
    void OnBuyLimitMarket(wxCommandEvent& event) override;
    void OnBuyConditionalOrder(wxCommandEvent& event) override;
    void OnBuyGTC(wxCommandEvent& event) override;
    void OnBuyTrailingOrder(wxCommandEvent& event) override;
    void OnPortfolioTool(wxCommandEvent& event) override;
    void OnSellTool(wxCommandEvent& event) override;
    void OnSellLimitMarket(wxCommandEvent& event) override;
    void OnSellConditionalOrder(wxCommandEvent& event) override;
    void OnSellGTC(wxCommandEvent& event) override;
    void OnSellTrailingOrder(wxCommandEvent& event) override;
    /// A right click on the Buy or Sell tool: its menu, the first item in
    /// the side's colour.
    void OnBuyToolMenu(wxAuiToolBarEvent& event) override;
    void OnSellToolMenu(wxAuiToolBarEvent& event) override;

    /// Raises an exchange notice on the desktop: one notification, reused,
    /// so the desktop shows the latest and not a pile. Tests record instead.
    virtual void ShowNotice(const wxString& title, const wxString& message);

    /// A left release on a ticker banner: opens its web link, or for a
    /// margin link while the PIN is not verified asks for the PIN.
    void OnBannerClick(wxMouseEvent& event);
    /// The first tooltips of the banner controls: the PIN hint on margin banners.
    void InitBannerToolTips();
    /// Every mouse event of the frame: the user is active.
    void OnMouseEvents(wxMouseEvent& event);

private:
    /// A page is reading its layout file.
    bool IsLoadingPage() const;
    /// EndSession's wait for a page's read to end, every EndAfterLoadMilliseconds.
    void EndSessionAfterLoad();
    /// Ends the innermost message box or modal dialog as cancelled.
    static void CancelInnermostPrompt();
    /// Pops `menu` up under the tool, at its bottom-left corner; a sticky
    /// tool is shown pressed while the menu is open.
    void PopupToolMenu(wxAuiToolBar& toolbar, int toolId, wxMenu& menu, bool sticky);
    /// The skin menu item's handler: applies the skin, then keeps its name.
    void ChooseSkin(const std::string& skin);
    void MakeStatusLabels();
    /// Puts label i on status field i.
    void MoveStatusLabels();
    /// The fields' proportions, the account's widened to its whole text
    /// when its share is too narrow for it.
    void FitStatusFields();
    /// Puts the display toolbar, then the banners, on a row of their own
    /// below the others when the frame is too narrow for one row.
    void ArrangeToolbarRows();
    void SetProgramIcon();
    void ApplyWorkspaceCommands(bool enable);
    void ApplyThemeToPages(const std::string& skin);
    /// The exchange's time of day now ("09:15:02", the status bar clock's),
    /// as every line of the window that says when something happened writes it.
    wxString ExchangeTimeOfDay() const;
    /// Status text `field`, shown on its label when the bar has that field.
    void SetStatusLabel(int field, const wxString& text);
    /// "id - display" of the engine's current account.
    wxString CurrentAccountLabel() const;
    /// The status bar names the engine's current account, the one the
    /// customer chose last in any window.
    void ShowCurrentAccount();
    /// BUY, SELL and PORTFOLIO follow the account table: disabled while it
    /// is empty, unless its last load failed, when they stay to load it again.
    void FollowAccountList();
    /// Says why the account list did not come, and that an account command
    /// (BUY, SELL, PORTFOLIO, the Account menu) loads it again.
    void TellAccountListFailure();
    /// Loads the account list again on a worker (one at a time); once it
    /// brings accounts, a start account is made current and `code` runs.
    void ReloadAccountList(int code);
    /// The PIN check of command `code` ended: its result waits for the poll
    /// of timer 1022 (a cancelled prompt drops the command).
    void OnPinChecked(int code, const TradingPinCheck::Result& result);
    /// The account a PIN command checks and acts on: `given`, or
    /// Accounts::ActingAccount when it is empty; for the ETF commands the ETF
    /// account EtfAccountFor gives for it (none: the command runs nothing).
    std::optional<std::string> PinCommandAccount(int code, const std::string& given) const;
    /// Runs the pending command's action for `account`.
    void RunPinCommandAction(int code, const std::string& account);
    void StartSessionCheck();
    void StartServerTime();
    void StartIdleLogout();
    /// The session is over at the server: PIN logout and logout on the
    /// worker, then ReloginAfterExpiry.
    void EndExpiredSession();
    /// The stream stops and the login dialog comes back; without a new
    /// login the quit prompt follows.
    void ReloginAfterExpiry();
    void SetGridFontOnPages(const wxFont& font);
    /// The account commands' actions the window holds itself: the
    /// page-creating ones, for the panel kinds the program has, and the
    /// margin banner's PIN check.
    void RegisterPagePinCommands();
    /// The withdrawal request list's panel and the cash withdrawal's command (19).
    void RegisterCashWithdraw();
    /// Account > "Tax Report" (TaxReportRequestDlg), opened modally over the window.
    void RegisterTaxReport();
    /// The ETF order list (PIN command 14) and the ETF buy and sell orders (15, 16).
    void RegisterEtfOrders();
    /// Buy and Sell (PIN commands 5 and 6): the advanced order form, modal, for the account.
    void RegisterAdvancedOrderCommands();
    /// Buy GTC and Sell GTC (PIN codes 33 and 34): a new modeless GTC order
    /// dialog each time, freed once it has ended.
    void RegisterGtcOrderCommands();
    /// Buy Trailing Order and Sell Trailing Order (PIN codes 35 and 36): a
    /// new modeless trailing order dialog each time, freed once it has ended.
    void RegisterTrailingOrderCommands();
    /// Account > "GTC Order" and "Trailing Order" (PIN codes 27 and 28): the
    /// two held-order lists' factories, whose New buttons open the dialogs modally.
    void RegisterHeldOrderLists();
    /// Buy and Sell Conditional Order (PIN commands 31 and 32): a new
    /// conditional-order dialog each, modeless; its order is sent on OK.
    void RegisterConditionalOrderCommands();
    /// The three chart windows' factories and the quick charts' panel
    /// factories, all on the chart host of the ChartServer setting.
    void RegisterCharts();
    void OpenConditionalOrder(unsigned side, const std::string& account);
    /// Sends `order` and says "OK" or "Failed"; `ended`, the hidden dialog it
    /// came from, is destroyed once the answer is told.
    void SendConditionalOrder(const CondOrderFields& order, wxWindow* ended);
    /// The menus that hold command items.
    std::array<wxMenu*, 9> CommandMenus() const;
    /// The ids of `command`'s tool or menu items.
    std::vector<int> CommandItemIds(const MainCommand& command) const;
    /// CommandItemIds of every command, in the order of MainCommands();
    /// looked up once, the menus being built with the window for good.
    const std::vector<std::vector<int>>& CommandItemIdTable();
    /// Enables or disables tool or item `id` wherever it is.
    void ShowCommandItem(int id, bool enabled);
    /// The state the window's own logic wants for tool or item `id`; shown
    /// only while its command is available.
    void SetCommandItemEnabled(int id, bool enabled);
    /// The chart pointer member of `target`, or null.
    wxFrame** ChartSlot(std::string_view target);
    /// A chart window is gone: its slot is free again. Bound to this window,
    /// so a chart window that outlives it finds no handler.
    void OnChartWindowDestroyed(wxWindowDestroyEvent& event);
    /// A page titled `title` that loads the layout file `path`; `onLoaded`
    /// runs once it is whole and has the skin, or is gone again (`kept`
    /// false) since the file did not load and gave no window.
    IFMWorkspacePanel* OpenWorkspacePage(const wxString& title, const wxString& path,
                                         std::function<void(bool kept)> onLoaded = {});
    /// Opens the next default workspace once no start page is loading; tells
    /// the caller of OpenDefaultWorkspaces once none is left.
    void OpenNextStartPage();
    /// When the shown page is still reading its layout file: runs `save` on
    /// it once it is whole and returns true.
    bool SaveOnceWhole(void (MainForm::*save)(wxCommandEvent&));
    bool AskWorkspaceFile(const wxString& title, bool save, wxString& path);
    /// Gives the keyboard to the shown page (the notebook when there is
    /// none) unless a shown window has it.
    void FocusShownPage();
    /// Tells the user that the page could not be written to `file`, and why.
    void TellSaveFailed(const wxString& file, const std::error_code& error);
    /// Calls `visit` with every page's top containers, then its floating
    /// windows' roots, that hold a window, page by page.
    void ForEachListContainer(const std::function<void(IFMWorkspacePanel&, WsComponent*)>& visit);
    /// Runs a shortcut's command as its menu item or tool does, and only
    /// while that item or tool is enabled.
    void RunShortcutCommand(const std::string& command);
    /// True when a tool or menu item of the main command `handler` can be
    /// chosen, or when it has none.
    bool IsCommandItemEnabled(std::string_view handler) const;
    /// The shortcut settings dialog, shown modally.
    void ShowShortcutSettings();

    MainFormHost& m_Host;
    /// The lists' workers, polled by timers 1030 and 1032, and the account
    /// asked for while each was out.
    OwnedRequest<thread_wrapper::orderlistthread> m_OrderListRequest;
    OwnedRequest<thread_wrapper::tradelistthread> m_TradeListRequest;
    std::optional<std::string> m_OrderListAgain;
    std::optional<std::string> m_TradeListAgain;
    /// The advanced orders' one worker; its end wakes the window.
    OwnedRequest<thread_wrapper::advancedorderthread> m_AdvancedOrderRequest;
    /// After the worker, so it goes first: no wake-up of a run still ending
    /// (handed to the engine's joiner) reaches a window being destroyed.
    GuiThreadWake m_AdvancedOrderWake{[this]
                                      {
                                          ShowAdvancedOrderResult();
                                      }};
    /// Made on first use; a child of the window, which destroys it.
    AdvancedOrderDialog* m_AdvancedOrderDialog = nullptr;
    AdvancedOrderDialog* m_OpenAdvancedOrderDialog = nullptr;
    /// A Buy or Sell form that sent its order, hidden, until the answer is told.
    std::unique_ptr<AdvancedOrderDialog> m_EndedOrderForm;
    CondOrderDialog3* m_ConditionalOrderDialog = nullptr;
    /// The conditional orders' send; made with the window.
    std::unique_ptr<ConditionalOrderSubmit> m_ConditionalOrderSubmit;
    /// Idle seconds, session-check and server-time counts.
    HeartbeatCounters m_Heartbeat;
    /// The status bar's clock.
    ServerClock m_ServerClock;
    int m_IdleLogoutRunning = 0;
    bool m_HeartbeatTimerRunning = true;
    /// Set while the login dialog is shown again after an expired session.
    bool m_Relogging = false;
    /// Set while the quit prompt is open: the session check waits.
    bool m_QuitPromptOpen = false;
    /// An expired session's login waits for the quit prompt to close.
    bool m_ReloginAfterPrompt = false;
    /// Polled by timers 1029 and 1028.
    OwnedRequest<thread_wrapper::postrequest_thread> m_SessionCheckRequest;
    OwnedRequest<thread_wrapper::postrequest_thread> m_ServerTimeRequest;
    /// The account commands' PIN check; its result for a command waits in
    /// m_PinChecked until timer 1022 runs the command.
    TradingPinCheck m_PinCheck;
    struct PinChecked
    {
        int command = 0;
        TradingPinCheck::Result result;
    };
    std::optional<PinChecked> m_PinChecked;
    wxString m_AccountLabelText;
    std::map<int, PinCommandAction> m_PinCommandActions;
    AgreementPrompt m_AgreementPrompt;
    std::unique_ptr<wxNotificationMessage> m_NoticeNotification;
    /// The PIN logouts (idle and the menu's) and the end of an expired session.
    PolledRequest<StepSequence> m_IdleLogout;
    PolledRequest<StepSequence> m_PinLogout;
    PolledRequest<StepSequence> m_ExpiredSession;
    PolledRequest<StepSequence> m_WithdrawListReload;
    PolledRequest<StepSequence> m_AccountListReload;
    wxDateTime m_StartDate = wxDateTime::Today();
    /// The chart windows while they are open; each clears its own on closing.
    wxFrame* m_ChartFrame = nullptr;
    wxFrame* m_ChartFrame2 = nullptr;
    wxFrame* m_ChartFrame3 = nullptr;
    bool m_FullScreen = false;
    std::string m_AppliedSkin;
    /// The number of the next new workspace page.
    int m_PageCounter = 0;
    std::array<wxString, StatusFieldCount> m_StatusTexts;
    std::array<wxStaticText*, StatusFieldCount> m_StatusLabels{};
    /// The labels' font, asked once: a label without a font of its own asks
    /// the theme for one each time, and the account field measures its texts
    /// at every size of the window.
    wxFont m_StatusLabelFont;
    /// False while the construction runs: its sizes move no status label.
    bool m_MoveLabelsOnSize = false;
    /// The feeds the window keeps open while it lives.
    ScopedSubscription m_IndexFeed;
    ScopedSubscription m_WorldIndexFeed;
    ScopedSubscription m_CurrencyFeed;
    /// In the ticker row, reading the three feeds' tables; deleted first.
    StockTicker* m_Ticker = nullptr;
    /// Set by EndSession: the window is on its way out.
    bool m_Ending = false;
    /// The default workspaces still to open, the next first; the start page
    /// loading now (read only while the notebook holds it); whether one
    /// opened; who waits for them all; from OpenDefaultWorkspaces to its end.
    bool m_OpeningStartPages = false;
    /// Pages whose file gave no window, to be taken off the notebook.
    std::vector<IFMWorkspacePanel*> m_PagesToDrop;
    std::deque<wxString> m_StartPagesLeft;
    IFMWorkspacePanel* m_StartPageLoading = nullptr;
    bool m_StartPageOpened = false;
    std::function<void()> m_OnStartPagesOpened;
    static constexpr int EndAfterLoadMilliseconds = 100;
    /// Runs while EndSession waits for a page's read to end.
    CallbackTimer m_EndAfterLoad{[this]
                                 {
                                     EndSessionAfterLoad();
                                 }};
    /// The margin query of the banners, polled by timer 1033, and its last
    /// reply (empty after a failure).
    OwnedRequest<thread_wrapper::getrequest_thread> m_MarginRequest;
    std::string m_MarginReply;
    /// The data-update check and the report of no changes, polled by timer 1027.
    OwnedRequest<thread_wrapper::jsonrequest_thread> m_DataUpdateCheckRequest;
    OwnedRequest<thread_wrapper::jsonrequest_thread> m_NoDataChangeRequest;
    /// The check's reply is in and its question waits for the promotion.
    bool m_DataUpdateWaitsForPromotion = false;
    /// The logout at the end; its window waits for it hidden.
    PolledRequest<StepSequence> m_Logout;
    MainWorkspaces m_Workspaces{m_Host, m_AppliedSkin};
    ShortcutProfiles m_Shortcuts;
    WorkspaceFilePrompt m_WorkspaceFilePrompt;
    std::map<std::string, ChartWindowFactory, std::less<>> m_ChartFactories;
    std::map<std::string, DialogOpener, std::less<>> m_DialogOpeners;
    /// What SetCommandItemEnabled last asked for each tool or item id.
    std::map<int, bool> m_WantedItemStates;
    /// The tool and item ids disabled because their command is not available.
    std::set<int> m_UnavailableItems;
    /// While the window is built, each registration would walk every command
    /// and its items again: the walk is done once, at the end.
    bool m_CommandAvailabilityHeld = true;
    /// See CommandItemIdTable; empty until its first use.
    std::vector<std::vector<int>> m_CommandItemIds;
};
