// Which account the main window acts for, against the simulated broker with
// demo01's two accounts (0011D0001, current, and the syariah 0011S0002):
// "New Cash Withdraw" on a withdrawal list opens on the list's account, the
// status bar names the account the customer chose last in any window, and
// the PIN asked for a rights exercise is that of the account shown; an
// account list that does not come at the login is said, and BUY loads it;
// a saved page of three account windows asks for the account's PIN once.
#include <string>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include "engine/TIKOProClass.h"
#include "panels/account/CashWithdrawDialog.h"
#include "panels/account/WDList.h"
#include "products/rights/RightsRequestDlg.h"
#include "products/rights/RightsRequestList.h"
#include "settings/AppConfig.h"
#include "tests/app/AccountWindowsLayout.h"
#include "tests/app/MainFormAccountWindows.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/InputPinDlg.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"

namespace account_windows_current_account_test
{
constexpr const char* Regular = "0011D0001";
constexpr const char* Syariah = "0011S0002";
constexpr const char* Pin = "246810";

class AccountWindowsCurrentAccountTest : public MainFormAccountWindows
{
protected:
    AccountWindowsCurrentAccountTest()
        : MainFormAccountWindows("demo01", "Tickora#01", {Regular, Syariah}, Pin)
    {
    }
};

TEST_F(AccountWindowsCurrentAccountTest, NewCashWithdrawOpensOnTheAccountOfTheList)
{
    Page().AddCashWithdrawList(Syariah);
    WDList& list = Newest<WDList>();
    ASSERT_TRUE(PumpUntil([&] { return !list.IsListing() && Sent("wdList", Syariah) == 1; }));
    // The test rests on the two accounts differing: were the syariah account current already, a
    // dialog that opened on the current account would pass too.
    ASSERT_EQ(m_Host.m_Engine.GetAccounts().GetCurrentAccount(), Regular) << "a restored list moves nothing";

    std::string opened;
    std::string shown;
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            // Any other dialog is cancelled unread. `opened` then stays empty and the wait after
            // the click fails.
            auto* withdraw = dynamic_cast<CashWithdrawDialog*>(&dialog);
            if (withdraw == nullptr)
                return static_cast<int>(wxID_CANCEL);
            // The handler answers in place of a customer, so it shows the dialog and pumps events
            // itself. The account is read only once the dialog is no longer busy.
            withdraw->Show();
            PumpUntil([&] { return !withdraw->IsBusy(); });
            opened = withdraw->GetAccount();
            // The picker's text is read beside GetAccount(), so that a dialog that works on one
            // account and shows another is caught.
            shown = withdraw->m_AccountCombo->GetValue().utf8_string();
            return static_cast<int>(wxID_CANCEL);
        });
    Click(*list.m_NewWithdrawButton);
    ASSERT_TRUE(PumpUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, Syariah);
    EXPECT_EQ(shown, Syariah);
    EXPECT_EQ(Sent("wdInfo", Regular), 0u) << "nothing of the current account was asked";
    EXPECT_EQ(Sent("wdInfo", Syariah), 1u);
}

TEST_F(AccountWindowsCurrentAccountTest, TheStatusBarNamesTheAccountChosenLastInAnyWindow)
{
    Page().AddCashWithdrawList(Regular);
    WDList& list = Newest<WDList>();
    // The list's own first fetch must be over before the pick, so that the wait after it sees the
    // fetch which the pick caused.
    ASSERT_TRUE(PumpUntil([&] { return !list.IsListing() && Sent("wdList", Regular) == 1; }));

    // The syariah account, verified already, picked with the keys in the list.
    FocusPicker(*list.m_AccountCombo);
    Type("0011S");
    m_Ui.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !list.IsListing() && Sent("wdList", Syariah) == 1; }));
    EXPECT_EQ(list.m_AccountCombo->GetValue(), Syariah);
    EXPECT_EQ(m_Host.m_Engine.GetAccounts().GetCurrentAccount(), Syariah);
    // The engine's account is checked at once, but the bar is waited for, as it may follow later.
    // Only the start is compared, so the bar may show more after the account.
    EXPECT_TRUE(PumpUntil([&] { return AccountOnStatusBar().rfind(Syariah, 0) == 0; }))
        << AccountOnStatusBar();
}
TEST_F(AccountWindowsCurrentAccountTest, AfterLogoutPinARightsExerciseAsksThePinOfTheAccountShown)
{
    Page().AddRightsRequestList(Regular);
    RightsRequestList& rights = Newest<RightsRequestList>();
    ASSERT_TRUE(
        PumpUntil([&] { return !rights.IsLoading() && rights.GetAvailableTable().GetRowCount() > 0; }));
    ChooseMenuItem(*m_Form, m_Form->ItemId("Logout PIN"));
    ASSERT_TRUE(MessagesShown(1));
    // The PIN must be gone from the engine, or the exercise would have no reason to ask and
    // `asked` would stay empty.
    ASSERT_EQ(m_Host.m_Engine.GetAccounts().GetPinValid(Regular), 0);

    std::vector<std::string> asked;
    std::vector<std::string> exercised;
    // Serves two dialogs in turn: the PIN prompt is answered, then the exercise dialog is noted
    // and cancelled, so nothing is exercised. Any other dialog makes the cast to a reference throw
    // std::bad_cast.
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            dialog.Show();
            PumpEvents();
            if (dynamic_cast<RightsRequestDlg*>(&dialog) != nullptr)
            {
                // Taken as the exercise dialog opens, to show which account the window had after
                // the PIN, whatever was tried in the prompt.
                exercised.push_back(rights.GetAccount());
                return static_cast<int>(wxID_CANCEL);
            }
            auto& prompt = dynamic_cast<InputPinDlg&>(dialog);
            asked.push_back(prompt.m_Account.utf8_string());
            // The customer tries to choose the syariah account in the prompt.
            if (prompt.m_AccountCombo->IsEnabled())
            {
                // Tried only if the prompt lets its account be changed. The checks at the end hold
                // for both cases: the PIN goes out for the regular account and none for the
                // syariah one.
                FocusPicker(*prompt.m_AccountCombo);
                Type("0011S");
                m_Ui.Char(WXK_RETURN);
                PumpEvents(10);
            }
            EXPECT_TRUE(CustomerInput::Type(*prompt.m_PinText, Pin));
            CustomerInput::Press(WXK_RETURN);
            PumpUntil([&] { return !prompt.IsShown(); });
            // The prompt's own result is handed back, so the exercise goes on only if the PIN
            // typed really ended the prompt that way.
            return prompt.GetReturnCode();
        });
    // Taken before the click, because PINs may have gone out earlier in the test's setup. The
    // checks below count from here: one more for the regular account, none for the other.
    const std::size_t regularPins = Sent("storePin", Regular);
    const std::size_t syariahPins = Sent("storePin", Syariah);
    // The exercise of an open instrument, as the customer clicks its button.
    CustomGrid& grid = *rights.m_RightsAvailGrid->GetGrid();
    int row = 0;
    while (row < grid.GetNumberRows() && grid.GetCellValue(row, 7) != "OPEN")
        ++row;
    // The search stops at the row count when no instrument is open, and that is no row to click.
    ASSERT_LT(row, grid.GetNumberRows());
    int column = 0;
    while (column < grid.GetNumberCols() && grid.GetColLabelValue(column) != "Exercise")
        ++column;
    // The click goes to a point on the screen and hits whatever lies there. So the grid's tab
    // comes forward first, then the cell is scrolled into view, each with its events pumped, and
    // only then is the cell's place worked out.
    BringTabsForward(grid);
    PumpEvents();
    grid.MakeCellVisible(row, column);
    PumpEvents();
    ClickOnScreen(CellOnScreen(grid, row, column));
    ASSERT_TRUE(PumpUntil([&] { return !exercised.empty(); })) << "the PIN typed runs the exercise";
    // Compared as whole lists, so a second prompt for the same account would fail as well.
    EXPECT_EQ(asked, std::vector<std::string>{Regular});
    EXPECT_EQ(exercised, std::vector<std::string>{Regular});
    EXPECT_EQ(Sent("storePin", Regular), regularPins + 1);
    EXPECT_EQ(Sent("storePin", Syariah), syariahPins)
        << "no PIN went out for an account the window does not show";
    EXPECT_EQ(m_Capture.Messages().size(), 1u) << "the logout's message alone";
}
// A fixture of its own, because the failure is chosen in the constructor's arguments, before a
// test's body runs.
class AccountListFailsTest : public MainFormAccountWindows
{
protected:
    AccountListFailsTest() : MainFormAccountWindows("demo01", "Tickora#01", {}, Pin, AccountList::Fails) {}
};

TEST_F(AccountListFailsTest, TheMainWindowSaysTheAccountsDidNotComeAndBuyLoadsThem)
{
    // The test has done nothing yet: this message comes from the login made in the setup.
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Accounts");
    EXPECT_EQ(
        m_Capture.Messages()[0].text.rfind("The trading accounts could not be loaded: The server answered "
                                           "with status 500.",
                                           0),
        0u)
        << m_Capture.Messages()[0].text;
    // Starts from no accounts at all, so the 2 rows counted later can only come from the click on
    // BUY.
    ASSERT_EQ(m_Host.m_Engine.GetAccounts().GetAccountTable().GetRowCount(), 0);
    for (const int tool :
         {AccountWindowsForm::BuyTool, AccountWindowsForm::SellTool, AccountWindowsForm::PortfolioTool})
        EXPECT_TRUE(m_Form->IsToolEnabled(tool)) << "the way to load them again";

    // BUY loads the accounts, then asks for the PIN of the account it starts with.
    std::vector<std::string> asked;
    // Every dialog is cancelled, and PIN prompts are noted first. No PIN is typed, so the test
    // ends at the question itself.
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            if (auto* prompt = dynamic_cast<InputPinDlg*>(&dialog))
                asked.push_back(prompt->m_Account.utf8_string());
            return static_cast<int>(wxID_CANCEL);
        });
    // The middle of the tool: its top left corner plus half its size.
    ClickOnScreen(m_Form->ToolOnScreen(AccountWindowsForm::BuyTool).GetPosition() +
                  m_Form->ToolOnScreen(AccountWindowsForm::BuyTool).GetSize() / 2);
    ASSERT_TRUE(PumpUntil([&] { return !asked.empty(); }));
    // Two requests: the one that failed at the login and the one BUY made.
    EXPECT_EQ(m_Sim.Received("brokerAccountId").size(), 2u);
    EXPECT_EQ(m_Host.m_Engine.GetAccounts().GetAccountTable().GetRowCount(), 2);
    EXPECT_EQ(asked, std::vector<std::string>{Syariah})
        << "the syariah account comes first, as after a login";
    for (const int tool :
         {AccountWindowsForm::BuyTool, AccountWindowsForm::SellTool, AccountWindowsForm::PortfolioTool})
        EXPECT_TRUE(m_Form->IsToolEnabled(tool));
    EXPECT_TRUE(PumpUntil([&] { return AccountOnStatusBar().rfind(Syariah, 0) == 0; }))
        << AccountOnStatusBar();
    // Still the login's message alone: loading the accounts through BUY raised no other.
    EXPECT_EQ(m_Capture.Messages().size(), 1u);
}
// Names no accounts to the base class, unlike AccountWindowsCurrentAccountTest: the page has to
// open while the account's PIN is still to be asked.
class SavedPagePinTest : public MainFormAccountWindows
{
protected:
    SavedPagePinTest() : MainFormAccountWindows("demo01", "Tickora#01", {}, Pin) {}
};

TEST_F(SavedPagePinTest, APageOfOrdersTradesAndPortfolioAsksForTheAccountsPinOnce)
{
    // A portfolio, an order list and a trade list of 0011D0001, none verified yet.
    WriteFileBytes(m_Dir.Path() / "accounts.kxw", AccountWindowsLayout(Regular));
    // The page's file is written first, then named in the settings, and both come before
    // OpenDefaultWorkspaces(), which opens the page from them.
    m_Host.m_Config.Update([](AppConfig::Values& values) { values.m_DefaultWorkspace = "accounts.kxw;"; });
    int prompts = 0;
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            // Only PIN prompts are expected; any other dialog makes this cast throw std::bad_cast.
            auto& prompt = dynamic_cast<InputPinDlg&>(dialog);
            ++prompts;
            prompt.Show();
            PumpEvents();
            EXPECT_TRUE(CustomerInput::Type(*prompt.m_PinText, Pin));
            CustomerInput::Press(WXK_RETURN);
            PumpUntil([&] { return !prompt.IsShown(); });
            return prompt.GetReturnCode();
        });
    // The first answer is held: the page's other windows open meanwhile.
    m_Sim.HoldNext("storePin");
    m_Form->OpenDefaultWorkspaces();
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("storePin") == 1; }));
    // With the answer held the account is not verified yet, so windows that each asked for
    // themselves would have brought the count to 2 or 3 here.
    EXPECT_EQ(prompts, 1) << "the page is open: every window has asked by now";
    m_Sim.Release("storePin");
    // All three windows must get their rows from the one PIN. The portfolio is fetched exactly
    // once, while orders and trades may be asked for more than once.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            return Sent("viewPortfolioAI1", Regular) == 1 && Sent("viewOrder", Regular) >= 1 &&
                   Sent("viewTradeDone", Regular) >= 1;
        }));
    // Counted again after the release: a window that did not learn of the PIN would have had to
    // ask anew before its fetch.
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(Sent("storePin", Regular), 1u);
    EXPECT_TRUE(m_Capture.Messages().empty());
}
} // namespace account_windows_current_account_test
