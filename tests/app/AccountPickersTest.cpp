// The account pickers of the account windows on a crowded workspace page,
// against the simulated broker with demo02's two accounts (margin 0022M0003,
// listed first, and one-day 0022O0004), driven with real keys: Esc in a
// picker leaves it on the account whose rows are shown, and an account
// picked with the keys is fetched behind the PIN gate or not shown at all.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/MainWorkspacesTradeList.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "panels/account/PortFolio.h"
#include "panels/account/TradeHistory.h"
#include "tables/DataTable.h"
#include "tests/app/CrowdedWorkspacePage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomButton.h"
#include "ui/InputPinDlg.h"
#include "ui/TIKOProAccountCombo.h"

namespace account_pickers_test
{
constexpr const char* Margin = "0022M0003";
constexpr const char* OneDay = "0022O0004";
constexpr const char* Pin = "135790";

class AccountPickersTest : public SimBrokerTest
{
protected:
    AccountPickersTest()
    {
        TIKOProClass& engine = m_Host.m_Engine;
        EXPECT_TRUE(LogInWithAccountsOnSim(engine, m_Sim, "demo02", "Tickora#02"));
        EXPECT_EQ(engine.InitStockList(), 1);
        engine.SetCurrentAccount(Margin);
        for (const char* account : {Margin, OneDay})
            EXPECT_EQ(engine.StorePin(account, Pin), 1);
        m_Page = std::make_unique<CrowdedWorkspacePage>(m_Host, m_Sim);
        RegisterTradeListPanels(m_Page->Workspaces().GetPanelFactories(), m_Host, nullptr);
    }

    /// The account a trading-server request names in its form body.
    static std::string AccountOf(const SimRequest& request)
    {
        std::map<std::string, std::string> params;
        SimParseParams(request.body, params);
        return params["brokerAccountId"];
    }

    std::size_t Sent(const std::string& request, const std::string& account) const
    {
        std::size_t count = 0;
        for (const SimRequest& each : m_Sim.Received(request))
            count += AccountOf(each) == account;
        return count;
    }

    /// `picker` takes the keyboard focus, with the pointer over its window
    /// (without a window manager the display's focus follows the pointer).
    void FocusPicker(TIKOProAccountCombo& picker)
    {
        // Its window's tab comes to the front first.
        for (wxWindow* child = &picker; child->GetParent() != nullptr; child = child->GetParent())
        {
            if (auto* tabs = dynamic_cast<wxAuiNotebook*>(child->GetParent()))
            {
                const int page = tabs->GetPageIndex(child);
                if (page != wxNOT_FOUND && tabs->GetSelection() != page)
                    tabs->SetSelection(static_cast<std::size_t>(page));
            }
        }
        PumpEvents();
        ASSERT_TRUE(picker.IsShownOnScreen());
        const wxRect frame = m_Page->Frame().GetScreenRect();
        m_Ui.MouseMove(frame.GetBottomRight() - wxPoint(20, 20));
        PumpEvents();
        picker.SetFocus();
        PumpEvents();
        ASSERT_TRUE(IsFocusInWindow(&picker));
    }

    void Type(const std::string& keys)
    {
        for (const char key : keys)
        {
            m_Ui.Char(key);
            PumpEvents();
        }
    }

    std::string Log() const
    {
        std::string log;
        for (const SimRequest& each : m_Sim.Received())
            log += each.name + " " + AccountOf(each) + "\n";
        return log;
    }

    static int Rows(DataTable& table)
    {
        DataTable::ScopedLock lock(table);
        return table.GetRowCount();
    }

    static bool Settled(PortFolio& panel)
    {
        return PumpUntil([&] { return !panel.IsFetching() && panel.m_RefreshButton->IsEnabled(); });
    }

    TempWorkDir m_WorkDir;
    PlainMainFormHost m_Host;
    MessageBoxCapture m_Capture;
    std::unique_ptr<CrowdedWorkspacePage> m_Page;
    wxUIActionSimulator m_Ui;
};

TEST_F(AccountPickersTest, EscInAnAccountPickerLeavesItOnTheAccountWhoseRowsAreShown)
{
    PortFolio& portfolio = *m_Page->Open<PortFolio>(PanelKind::Portfolio, wxString(OneDay) + "[][]");
    TradeHistory& history = *m_Page->Open<TradeHistory>(PanelKind::TradeHistory, OneDay);
    ASSERT_TRUE(Settled(portfolio));
    ASSERT_TRUE(PumpUntil([&] { return !history.IsFetching() && Sent("viewHistoryTrade", OneDay) == 1; }))
        << Log();
    ASSERT_EQ(Rows(portfolio.GetHoldingsTable()), 0) << "the one-day account holds nothing";

    struct Window
    {
        const char* name;
        TIKOProAccountCombo* picker;
        wxWindow* refresh;
        const char* request;
    };
    for (const Window& w :
         {Window{"Portfolio", portfolio.m_AccountCombo, portfolio.m_RefreshButton, "viewPortfolioAI1"},
          Window{"Trade History", history.m_AccountCombo, history.m_RefreshButton, "viewHistoryTrade"}})
    {
        SCOPED_TRACE(w.name);
        const std::size_t fetched = Sent(w.request, OneDay);
        FocusPicker(*w.picker);
        m_Ui.Char(WXK_ESCAPE);
        PumpEvents(10);
        EXPECT_EQ(w.picker->GetValue(), OneDay);

        // Type-ahead moves the face; Esc puts back the account shown.
        FocusPicker(*w.picker);
        Type("0022M");
        EXPECT_EQ(w.picker->GetValue(), Margin);
        m_Ui.Char(WXK_ESCAPE);
        PumpEvents(10);
        EXPECT_EQ(w.picker->GetValue(), OneDay);
        EXPECT_FALSE(w.picker->IsPopupShown());

        // The next fetch is the first since: Esc sent nothing.
        ClickOnScreen(w.refresh->GetScreenRect().GetPosition() + w.refresh->GetSize() / 2);
        ASSERT_TRUE(PumpUntil([&] { return Sent(w.request, OneDay) == fetched + 1; }));
        EXPECT_EQ(Sent(w.request, Margin), 0u);
        EXPECT_EQ(w.picker->GetValue(), OneDay);
    }
    ASSERT_TRUE(Settled(portfolio));
    EXPECT_EQ(portfolio.GetAccount(), OneDay);
    EXPECT_EQ(Rows(portfolio.GetHoldingsTable()), 0);
    EXPECT_EQ(history.GetAccount(), OneDay);
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST_F(AccountPickersTest, AnAccountPickedWithTheKeysIsFetchedBehindThePinOrNotShown)
{
    PortFolio& portfolio = *m_Page->Open<PortFolio>(PanelKind::Portfolio, wxString(OneDay) + "[][]");
    ASSERT_TRUE(Settled(portfolio));
    TIKOProAccountCombo& picker = *portfolio.m_AccountCombo;

    // The margin account's PIN is asked again; the customer cancels.
    m_Host.m_Engine.GetAccounts().SetPinValid(Margin, 0);
    int prompts = 0;
    std::string pinTyped;
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            auto& prompt = dynamic_cast<InputPinDlg&>(dialog);
            ++prompts;
            EXPECT_EQ(prompt.m_Account, Margin) << "the prompt asks for the account picked";
            if (pinTyped.empty())
                return static_cast<int>(wxID_CANCEL);
            prompt.Show();
            PumpEvents();
            prompt.m_PinText->SetValue(wxString::FromUTF8(pinTyped));
            wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt.m_PinText->GetId());
            enter.SetEventObject(prompt.m_PinText);
            prompt.m_PinText->GetEventHandler()->ProcessEvent(enter);
            return prompt.GetReturnCode();
        });
    FocusPicker(picker);
    Type("0022M");
    m_Ui.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return prompts == 1; }));
    ASSERT_TRUE(Settled(portfolio));
    EXPECT_EQ(picker.GetValue(), OneDay) << "a refused pick leaves the account shown";
    EXPECT_EQ(portfolio.GetAccount(), OneDay);
    EXPECT_EQ(Sent("viewPortfolioAI1", Margin), 0u);

    // Picked again with its PIN: the margin account's rows come with its name.
    pinTyped = Pin;
    FocusPicker(picker);
    Type("0022M");
    m_Ui.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return prompts == 2 && Sent("viewPortfolioAI1", Margin) == 1; }))
        << prompts << "\n"
        << Log();
    ASSERT_TRUE(Settled(portfolio));
    EXPECT_EQ(picker.GetValue(), Margin);
    EXPECT_EQ(portfolio.GetAccount(), Margin);
    EXPECT_EQ(Rows(portfolio.GetHoldingsTable()), 2) << "ADRO and UNTR";
}
} // namespace account_pickers_test
