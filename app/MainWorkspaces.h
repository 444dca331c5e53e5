#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include <wx/string.h>

#include "ui/CallbackTimer.h"
#include "workspace/PanelFactories.h"
#include "workspace/WorkspacePageHost.h"
#include "workspace/core/AccountTableList.h"
#include "workspace/core/WsPlacement.h"

class IFMWorkspacePanel;
class MainFormHost;
class wxAuiNotebook;
class wxKeyEvent;

/// `build` giving its panel the grid font the user chose (`host`'s, read at
/// each creation), as the font tool gives it to the panels already open.
PanelFactory InGridFont(PanelFactory build, const MainFormHost& host);

/// Makes every factory registered in `factories` give its panel the grid
/// font the user chose (`host`'s, read at each creation), as the font tool
/// gives it to the panels already open. Call once, after the registrations.
void OpenPanelsInGridFont(PanelFactories& factories, const MainFormHost& host);

/// What the main window's workspace pages are given: the application's
/// skin and settings, the engine's feeds and accounts, the panels the program
/// has (registered here as each kind's panel comes to exist) and the one
/// side rotation of the program. Owned by the main window, which outlives
/// its pages' use of it. GUI thread only.
class MainWorkspaces : public WorkspacePageHost
{
public:
    /// `skin` is the main window's applied skin, read at each creation.
    MainWorkspaces(MainFormHost& host, const std::string& skin);
    /// The skin is kept by reference: a temporary would be gone at the first page.
    MainWorkspaces(MainFormHost& host, std::string&& skin) = delete;

    /// Adds a page titled `title` to `notebook`, selects it and gives it the skin.
    IFMWorkspacePanel* NewPage(wxAuiNotebook& notebook, const wxString& title);

    std::string GetSkin() const override { return m_Skin; }
    bool GetFloatOrderRelatedMenu() const override;
    const PanelFactories& GetPanelFactories() const override { return m_Factories; }
    PanelFactories& GetPanelFactories() { return m_Factories; }
    Subscriptions* GetSubscriptions() override;
    const WsAccountList& GetAccounts() const override { return m_Accounts; }
    SideRotation& GetSideRotation() override { return m_Rotation; }
    /// Waits on a timer: the event loop runs on meanwhile.
    void PauseBetweenAccountWindows(std::function<void()> then) override;
    /// How the panels that have shortcuts of their own learn the command a
    /// key press stands for in the main window's active profile ("" for none).
    void SetCommandOfKey(std::function<std::string(const wxKeyEvent&)> commandOfKey)
    {
        m_CommandOfKey = std::move(commandOfKey);
    }

private:
    MainFormHost& m_Host;
    const std::string& m_Skin;
    AccountTableList m_Accounts;
    PanelFactories m_Factories;
    SideRotation m_Rotation;
    std::function<std::string(const wxKeyEvent&)> m_CommandOfKey;
    /// The pauses asked for, the first to end first (all are of one length).
    std::deque<std::pair<std::chrono::steady_clock::time_point, std::function<void()>>> m_Pauses;
    CallbackTimer m_PauseTimer{[this]
                               {
                                   EndPauses();
                               }};
    /// Calls back the pauses that are over and waits for the next.
    void EndPauses();
};
