// The main window's ETF commands against the simulated broker: each code
// checks the current account's PIN and then opens a new modeless window,
// a buy or sell dialog in its mode, labels and colour, or an order list,
// chosen from the Account tool's menu after a start that opened no page.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/MainForm.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "orders/ETFBuyOrderDlg.h"
#include "orders/ETFOrderListDlg.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/FetchFailure.h"
#include "ui/InputPinDlg.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProStockCombo.h"

namespace main_form_etf_test
{
constexpr const char* EtfAccount = "0088E010";

/// The main window, its Account tool within reach as the customer's pointer reaches it.
class EtfMainForm : public MainForm
{
public:
    using MainForm::MainForm;
    wxRect AccountToolOnScreen() const
    {
        const wxRect rect = m_MainToolBar->GetToolRect(AccountToolId);
        return wxRect(m_MainToolBar->ClientToScreen(rect.GetPosition()), rect.GetSize());
    }
};

class MainFormEtfTest : public SimBrokerTest
{
protected:
    /// `user` logged in with `account` current, as the program's start leaves it.
    explicit MainFormEtfTest(const char* user = "demo08", const char* password = "Tickora#08",
                             const char* account = EtfAccount)
    {
        TIKOProClass& engine = m_Host.m_Engine;
        PrepareMainFormTest(engine, m_Sim, m_Dir.Path());
        EXPECT_TRUE(LogInWithAccountsOnSim(engine, m_Sim, user, password));
        engine.SetCurrentAccount(account);
        m_Form = new EtfMainForm(m_Host, nullptr, wxID_ANY, wxPoint(30, 30), wxSize(1000, 600));
        m_Form->SetHeartbeatTimerRunning(false);
        m_Form->Show();
        PumpEvents();
        m_Capture.OnDialog(
            [this](wxDialog& dialog)
            {
                auto* prompt = dynamic_cast<InputPinDlg*>(&dialog);
                if (prompt == nullptr)
                    return m_OnDialog ? m_OnDialog(dialog) : static_cast<int>(wxID_CANCEL);
                ++m_Prompts;
                m_PromptAccounts.push_back(prompt->m_AccountCombo->GetValue().utf8_string());
                prompt->Show();
                prompt->m_PinText->SetValue("975310");
                wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt->m_PinText->GetId());
                enter.SetEventObject(prompt->m_PinText);
                prompt->m_PinText->GetEventHandler()->ProcessEvent(enter);
                return prompt->GetReturnCode();
            });
    }

    ~MainFormEtfTest() override
    {
        m_Form->Destroy();
        PumpEvents();
    }

    template <class Window>
    std::vector<Window*> Open() const
    {
        std::vector<Window*> open;
        for (wxWindow* child : m_Form->GetChildren())
            if (auto* window = dynamic_cast<Window*>(child); window != nullptr && window->IsShown())
                open.push_back(window);
        return open;
    }

    /// Clicks the Account tool and chooses the item labelled `label` from
    /// its menu, as the toolkit sends a choice; false, and nothing chosen,
    /// when the item is grey.
    bool ChooseFromAccountMenu(const wxString& label)
    {
        bool popped = false;
        bool chosen = false;
        const MenuPopup::ScopedHandler popup(
            [&](wxWindow& window, wxMenu& menu, const wxPoint&)
            {
                popped = true;
                const int id = menu.FindItem(label);
                if (id == wxNOT_FOUND || !menu.IsEnabled(id))
                    return;
                chosen = true;
                // As the toolkit sends a chosen item: to the window the menu popped up over.
                wxCommandEvent choice(wxEVT_MENU, id);
                choice.SetEventObject(&menu);
                window.GetEventHandler()->ProcessEvent(choice);
            });
        // The customer moves the windows opened before off the toolbar first.
        for (wxWindow* child : m_Form->GetChildren())
            if (auto* dialog = dynamic_cast<wxDialog*>(child); dialog != nullptr && dialog->IsShown())
                dialog->Move(dialog->GetPosition().x, m_Form->AccountToolOnScreen().GetBottom() + 40);
        PumpEvents();
        wxUIActionSimulator mouse;
        mouse.MouseMove(m_Form->AccountToolOnScreen().GetPosition() + wxPoint(4, 4));
        PumpEvents();
        mouse.MouseClick();
        EXPECT_TRUE(PumpUntil([&] { return popped; })) << "the Account menu pops up";
        return chosen;
    }

    TempWorkDir m_Dir;
    PlainMainFormHost m_Host;
    MessageBoxCapture m_Capture;
    EtfMainForm* m_Form = nullptr;
    int m_Prompts = 0;
    /// The account each PIN prompt asked about.
    std::vector<std::string> m_PromptAccounts;
    /// Answers the modal dialogs but the PIN prompt.
    std::function<int(wxDialog&)> m_OnDialog;
};

TEST_F(MainFormEtfTest, TheAccountMenusEtfItemsOpenANewModelessWindowEachAfterANewUsersStart)
{
    // A new user's settings name no default workspace: no page opens.
    ASSERT_TRUE(m_Host.m_Config.Get().m_DefaultWorkspace.empty());
    m_Form->OpenDefaultWorkspaces();
    ASSERT_TRUE(ChooseFromAccountMenu("ETF Order Buy"));
    ASSERT_TRUE(PumpUntil([&] { return Open<ETFBuyOrderDlg>().size() == 1; }));
    EXPECT_EQ(m_Prompts, 1);
    ETFBuyOrderDlg* buy = Open<ETFBuyOrderDlg>().front();
    EXPECT_FALSE(buy->IsModal());
    EXPECT_EQ(buy->GetMode(), 0);
    EXPECT_EQ(buy->GetAccount(), EtfAccount);
    EXPECT_EQ(buy->m_OuterBox->GetLabel(), "ETF Buy Order");
    EXPECT_EQ(buy->m_Panel->GetBackgroundColour(), wxColour(255, 66, 66));

    // A page opened meanwhile greys nothing.
    m_Form->NewWorkspace();
    ASSERT_TRUE(ChooseFromAccountMenu("ETF Order Sell"));
    ASSERT_TRUE(PumpUntil([&] { return Open<ETFBuyOrderDlg>().size() == 2; })) << "a new one beside";
    EXPECT_EQ(m_Prompts, 1) << "the account stays verified";
    ETFBuyOrderDlg* sell =
        Open<ETFBuyOrderDlg>().back() == buy ? Open<ETFBuyOrderDlg>().front() : Open<ETFBuyOrderDlg>().back();
    EXPECT_EQ(sell->GetMode(), 1);
    EXPECT_EQ(sell->m_OuterBox->GetLabel(), "ETF Sell Order");
    EXPECT_EQ(sell->m_OrderBox->GetLabel(), "ETF Sell Order");
    EXPECT_EQ(sell->m_Panel->GetBackgroundColour(), wxColour(66, 255, 66));

    ASSERT_TRUE(ChooseFromAccountMenu("ETF Order List"));
    ASSERT_TRUE(PumpUntil([&] { return Open<ETFOrderListDlg>().size() == 1; }));
    EXPECT_FALSE(Open<ETFOrderListDlg>().front()->IsModal());

    // Cancel ends a dialog for good: nothing hidden stays behind.
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    cancel.SetEventObject(sell->m_CancelButton);
    sell->m_CancelButton->GetEventHandler()->ProcessEvent(cancel);
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            std::size_t children = 0;
            for (wxWindow* child : m_Form->GetChildren())
                children += dynamic_cast<ETFBuyOrderDlg*>(child) != nullptr ? 1 : 0;
            return children == 1;
        }));
}
} // namespace main_form_etf_test

namespace main_form_etf_test
{
TEST_F(MainFormEtfTest, TheEtfDialogActsOnTheEtfAccountShowsItsBalanceAndNamesTheOrderItSends)
{
    // The session also lists a regular account, the current one: an ETF
    // order is never that account's.
    TIKOProClass& engine = m_Host.m_Engine;
    ASSERT_GT(engine.InitETFList2(), 0);
    engine.GetAccounts().ReadAccountList(
        "[\"0088E010\",\"E\",\"0088E010 - INDRA KUSUMA\",\"indra.kusuma@example.co.id\"]\n"
        "[\"0088D0011\",\"R\",\"0088D0011 - INDRA KUSUMA\",\"indra.kusuma@example.co.id\"]\n");
    engine.SetCurrentAccount("0088D0011");
    m_Form->EnableWorkspaceCommands();
    ASSERT_TRUE(ChooseFromAccountMenu("ETF Order Buy"));
    ASSERT_TRUE(PumpUntil([&] { return Open<ETFBuyOrderDlg>().size() == 1; }));
    EXPECT_EQ(m_PromptAccounts, std::vector<std::string>{EtfAccount}) << "the PIN asked is the ETF account's";
    ETFBuyOrderDlg& buy = *Open<ETFBuyOrderDlg>().front();
    EXPECT_EQ(buy.GetAccount(), EtfAccount);
    ASSERT_TRUE(ShowOnScreen(buy));
    ASSERT_TRUE(PumpUntil([&] { return !buy.IsBalanceBusy(); }));
    const std::vector<SimRequest> balances = m_Sim.Received("viewPortfolioBalance");
    ASSERT_EQ(balances.size(), 1U);
    EXPECT_EQ(balances[0].body, "request=viewPortfolioBalance&brokerAccountId=0088E010");
    const auto value = [&buy](int at)
    {
        return buy.m_BalanceValues[static_cast<std::size_t>(at)]->GetValue().utf8_string();
    };
    EXPECT_EQ(value(0), "0088E010 - INDRA KUSUMA");
    EXPECT_EQ(value(1), "E");
    EXPECT_EQ(value(7), "500000000") << "the trading limit, in the window's numbers";
    for (const int figure : {2, 3, 4})
        EXPECT_NE(value(figure), "") << figure;
    EXPECT_EQ(value(8), "-") << "the reply has no used limit";
    EXPECT_EQ(buy.m_BalanceBox->GetLabel(), "Customer's Balance and Trading Limit");

    // The customer types the ETF and the units, and presses Send.
    std::vector<std::string> asked;
    m_OnDialog = [&](wxDialog& dialog)
    {
        for (const wxWindow* child : Descendants(dialog))
            if (const auto* label = dynamic_cast<const wxStaticText*>(child))
                asked.push_back(label->GetLabel().utf8_string());
        return static_cast<int>(wxID_OK);
    };
    // Clicked where the customer sees it: once drawn, after the toolkit
    // placed the dialog's content on the screen (a frame after the map).
    const std::shared_ptr<int> painted = CountPaints(*buy.m_EtfCombo);
    buy.m_EtfCombo->Refresh();
    ASSERT_TRUE(PumpUntil([&] { return *painted > 0; }));
    CustomerInput::Click(*buy.m_EtfCombo);
    EXPECT_TRUE(PumpUntil([&] { return IsFocusInWindow(buy.m_EtfCombo) || buy.m_EtfCombo->IsPopupShown(); }));
    for (const char key : std::string("XIIT"))
        CustomerInput::Press(key);
    CustomerInput::Press(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return buy.m_EtfCombo->GetValue() == "XIIT"; }));
    ASSERT_TRUE(CustomerInput::Type(*buy.m_UnitText, "2"));
    CustomerInput::Press(WXK_TAB);
    CustomerInput::Click(*buy.m_SendButton);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Received("etfNewOrder").size() == 1; }));
    EXPECT_EQ(asked, std::vector<std::string>{"Do you really want to send this ETF Order?\r\n"
                                              "Buy XIIT: 2 units, account 0088E010\r\n"});
    EXPECT_EQ(m_Sim.Received("etfNewOrder")[0].body.rfind("request=etfNewOrder&brokerAccountId=0088E010&", 0),
              0U)
        << m_Sim.Received("etfNewOrder")[0].body;
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(m_Capture.Messages().back().text, "Order Sent. Please refresh your order list.");
    ASSERT_TRUE(PumpUntil([&] { return Open<ETFBuyOrderDlg>().empty(); })) << "the answered dialog goes";

    // A balance the broker does not give is said in the box's caption.
    m_Sim.NextReply("viewPortfolioBalance", 500, "Internal Server Error");
    ASSERT_TRUE(ChooseFromAccountMenu("ETF Order Sell"));
    ASSERT_TRUE(PumpUntil(
        [&]
        { return Open<ETFBuyOrderDlg>().size() == 1 && !Open<ETFBuyOrderDlg>().front()->IsBalanceBusy(); }));
    ETFBuyOrderDlg& sell = *Open<ETFBuyOrderDlg>().front();
    EXPECT_EQ(sell.m_BalanceBox->GetLabel(),
              "Customer's Balance and Trading Limit: " + FetchFailure::Status(500));
    EXPECT_EQ(sell.m_BalanceValues[0]->GetValue(), EtfAccount);
    EXPECT_EQ(sell.m_BalanceValues[7]->GetValue(), "");
}

/// demo01: a regular and a syariah account, no ETF account.
class MainFormWithoutEtfAccountTest : public MainFormEtfTest
{
protected:
    MainFormWithoutEtfAccountTest() : MainFormEtfTest("demo01", "Tickora#01", "0011D0001") {}
};

TEST_F(MainFormWithoutEtfAccountTest, NoEtfItemCanBeChosenAndNothingIsAsked)
{
    m_Form->EnableWorkspaceCommands();
    m_Form->NewWorkspace();
    for (const char* item : {"ETF Order Buy", "ETF Order Sell", "ETF Order List"})
        EXPECT_FALSE(ChooseFromAccountMenu(item)) << item << " is grey";
    PumpEvents();
    EXPECT_EQ(m_Prompts, 0);
    EXPECT_TRUE(Open<ETFBuyOrderDlg>().empty());
    EXPECT_TRUE(Open<ETFOrderListDlg>().empty());
    EXPECT_TRUE(m_Sim.Received("storePin").empty());
}
} // namespace main_form_etf_test
