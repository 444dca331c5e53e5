#pragma once

#include <array>
#include <chrono>
#include <string>

#include <wx/font.h>
#include <wx/stattext.h>

#include "app/MainFrameUI.h"
#include "app/MainWorkspaces.h"
#include "ui/PolledRequest.h"
#include "ui/core/ScopedSubscription.h"
#include "ui/core/StepSequence.h"

class MainFormHost;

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
/// engine thread. GUI thread only.
class MainForm : public MainFrameUI
{
public:
    /// The longest the program's end waits for the trading server's logout.
    static constexpr std::chrono::milliseconds LogoutBound{3000};
    /// Fields of the status bar, one label each.
    static constexpr int StatusFieldCount = 5;

    /// `pos` and `size` (client size) are the configured ones; the window is
    /// maximised instead when the settings say it was. `parent` and `id` are
    /// not used: the window is a top-level window of its own.
    MainForm(MainFormHost& host, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    ~MainForm() override;

    /// Asks the user; on Yes ends the session (EndSession), on No lets the
    /// next heartbeat check the session at once.
    void QuitApplication();
    /// Without asking: stores the window's position, size and state in the
    /// settings (the application writes the file), hides the window, closes
    /// its pages and chart windows, logs out of the trading server on the
    /// window's worker and, once that is over (LogoutBound at most),
    /// destroys the window. A second call while the first is under way does
    /// nothing.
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
    /// What every workspace page is given, and the panels they can open.
    MainWorkspaces& GetWorkspaces() { return m_Workspaces; }
    /// The label shown over status field `field` (0 to 4).
    wxStaticText* GetStatusLabel(int field) const { return m_StatusLabels.at(field); }
    /// 1 when the heartbeat may check the session next.
    int GetSessionCheckEnabled() const { return m_SessionCheckEnabled; }
    /// Heartbeat ticks since the last session check.
    int GetSessionCheckTicks() const { return m_SessionCheckTicks; }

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
    void OnSkinTool(wxCommandEvent& event) override;
    void OnSkinDefault(wxCommandEvent& event) override;
    void OnSkinDark(wxCommandEvent& event) override;
    void OnSkinMaterial(wxCommandEvent& event) override;
    void OnFontTool(wxCommandEvent& event) override;
    void OnTimer1023(wxTimerEvent& event) override;

    /// A left release on a ticker banner.
    void OnBannerClick(wxMouseEvent& event);
    /// Every mouse event of the frame: the user is active.
    void OnMouseEvents(wxMouseEvent& event);

private:
    /// Pops `menu` up under the tool, at its bottom-left corner; a sticky
    /// tool is shown pressed while the menu is open.
    void PopupToolMenu(wxAuiToolBar& toolbar, int toolId, wxMenu& menu, bool sticky);
    /// The skin menu item's handler: applies the skin, then keeps its name.
    void ChooseSkin(const std::string& skin);
    void MakeStatusLabels();
    /// Puts label i on status field i.
    void MoveStatusLabels();
    void SetProgramIcon();
    void ApplyThemeToPages(const std::string& skin);
    void SetGridFontOnPages(const wxFont& font);

    MainFormHost& m_Host;
    /// Seconds without mouse or keyboard activity; counted by the heartbeat.
    int m_IdleTicks = 0;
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
    /// False while the construction runs: its sizes move no status label.
    bool m_MoveLabelsOnSize = false;
    int m_SessionCheckEnabled = 0;
    int m_SessionCheckTicks = 0;
    /// The feeds the window keeps open while it lives.
    ScopedSubscription m_IndexFeed;
    ScopedSubscription m_WorldIndexFeed;
    ScopedSubscription m_CurrencyFeed;
    /// Set by EndSession: the window is on its way out.
    bool m_Ending = false;
    /// The logout at the end; its window waits for it hidden.
    PolledRequest<StepSequence> m_Logout;
    MainWorkspaces m_Workspaces{m_Host, m_AppliedSkin};
};
