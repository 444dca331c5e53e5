// A main window logged in on the test's simulator with a user's accounts,
// its PIN verified, and a new workspace page crowded with windows that have
// notebooks of their own, for the account windows' tests: open a window on
// the page, click its buttons and type into its picker as a customer does,
// and read what the simulator received for which account.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/MainForm.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/servers/Servers.h"
#include "tests/app/CrowdedWorkspacePage.h"
#include "tests/app/MainFormProbe.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "ui/InputPinDlg.h"
#include "workspace/IFMWorkspacePanel.h"

/// The main window, with its menu items and tools at hand.
class AccountWindowsForm : public MainFormProbe
{
public:
    using MainFormProbe::MainFormProbe;
    /// The BUY, SELL and PORTFOLIO tools, their place on the screen and whether they are enabled.
    static constexpr int BuyTool = BuyToolId;
    static constexpr int SellTool = SellToolId;
    static constexpr int PortfolioTool = PortfolioToolId;
    wxRect ToolOnScreen(int id) const
    {
        wxRect rect = m_BuySellToolBar->GetToolRect(id);
        rect.SetPosition(m_BuySellToolBar->ClientToScreen(rect.GetPosition()));
        return rect;
    }
    bool IsToolEnabled(int id) const { return m_BuySellToolBar->GetToolEnabled(id); }
};

class MainFormAccountWindows : public SimBrokerTest
{
protected:
    /// How the account list answers at the login.
    enum class AccountList
    {
        Listed,
        /// The trading server answers "brokerAccountId" with status 500.
        Fails,
    };

    /// How the main window opens: where the tests put it, or maximised, as
    /// the program opens it where the customer left it so.
    enum class Opens
    {
        Placed,
        Maximised,
    };

    /// `user` logged in with its account list; `accounts` get their PIN
    /// verified (`pin`), the first is the current account.
    MainFormAccountWindows(const std::string& user, const std::string& password,
                           const std::vector<std::string>& accounts, const std::string& pin,
                           AccountList list = AccountList::Listed, Opens opens = Opens::Placed)
    {
        TIKOProClass& engine = m_Host.m_Engine;
        PrepareMainFormTest(engine, m_Sim, m_Dir.Path());
        engine.GetServers().SetChartBase(m_Sim.Url(""));
        engine.GetServers().SetCorpActionBase(m_Sim.Url("/api/v1/corporate/actions"));
        engine.GetServers().SetCompanyProfileUrl(m_Sim.Url("/api/v1/corporate/profile"));
        if (list == AccountList::Fails)
            m_Sim.NextReply("brokerAccountId", 500, "Internal Server Error");
        EXPECT_EQ(LogInOnSim(engine, m_Sim, user, password, "4e3d2c1b-0a9f-4e8d-b7c6-5a4f3e2d1c0b",
                             std::chrono::seconds(20)),
                  1);
        EXPECT_EQ(engine.LoadAccList() == 1, list == AccountList::Listed);
        EXPECT_EQ(engine.InitStockList(), 1);
        for (const std::string& account : accounts)
            EXPECT_EQ(engine.StorePin(account, pin), 1);
        if (!accounts.empty())
            engine.SetCurrentAccount(accounts.front());
        m_Form = new AccountWindowsForm(m_Host, nullptr, wxID_ANY, wxPoint(20, 20), wxSize(1100, 700));
        m_Form->SetHeartbeatTimerRunning(false);
        if (opens == Opens::Maximised)
            m_Form->Maximize();
        m_Form->Show();
        PumpEvents();
        m_Form->NewWorkspace();
        IFMWorkspacePanel& page = Page();
        page.AddResearch("");
        page.AddCompanyProfile("");
        page.AddCorpAction("");
        PumpEvents();
    }

    ~MainFormAccountWindows() override
    {
        m_Form->Destroy();
        PumpEvents();
    }

    IFMWorkspacePanel& Page() const { return *m_Form->GetCurrentWorkspacePage(); }

    /// The newest window of type `Panel` on the page.
    template <class Panel>
    Panel& Newest()
    {
        const std::vector<Panel*> panels = PanelsOf<Panel>(Page());
        EXPECT_FALSE(panels.empty());
        return *panels.back();
    }

    /// The account a trading-server request names in its form body.
    static std::string AccountOf(const SimRequest& request)
    {
        std::map<std::string, std::string> params;
        SimParseParams(request.body, params);
        return params["brokerAccountId"];
    }

    /// Requests of that name the simulator received for `account`.
    std::size_t Sent(const std::string& request, const std::string& account) const
    {
        std::size_t count = 0;
        for (const SimRequest& each : m_Sim.Received(request))
            count += AccountOf(each) == account;
        return count;
    }

    /// The customer clicks the middle of `window` (a button), its tab brought forward first.
    void Click(wxWindow& window)
    {
        BringTabsForward(window);
        PumpEvents();
        ASSERT_TRUE(window.IsShownOnScreen());
        ClickOnScreen(window.GetScreenRect().GetPosition() + window.GetSize() / 2);
    }

    /// `picker` takes the keyboard focus, its tab brought forward and the
    /// pointer over the main window (without a window manager the display's
    /// focus follows the pointer).
    void FocusPicker(wxWindow& picker)
    {
        BringTabsForward(picker);
        PumpEvents();
        ASSERT_TRUE(picker.IsShownOnScreen());
        m_Ui.MouseMove(m_Form->GetScreenRect().GetBottomRight() - wxPoint(30, 30));
        PumpEvents();
        picker.SetFocus();
        PumpEvents();
        ASSERT_TRUE(IsFocusInWindow(&picker));
    }

    /// The keys of `keys`, one at a time.
    void Type(const std::string& keys)
    {
        for (const char key : keys)
        {
            m_Ui.Char(key);
            PumpEvents();
        }
    }

    /// What the status bar's first field shows: the account.
    std::string AccountOnStatusBar() const { return m_Form->GetStatusLabel(0)->GetLabel().utf8_string(); }

    bool MessagesShown(std::size_t count)
    {
        return PumpUntil([&] { return m_Capture.Messages().size() >= count; });
    }

    TempWorkDir m_Dir;
    PlainMainFormHost m_Host;
    MessageBoxCapture m_Capture;
    AccountWindowsForm* m_Form = nullptr;
    wxUIActionSimulator m_Ui;
};
