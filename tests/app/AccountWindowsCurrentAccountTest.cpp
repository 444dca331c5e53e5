// Which account the main window acts for, against the simulated broker with
// demo01's two accounts (0011D0001, current, and the syariah 0011S0002):
// "New Cash Withdraw" on a withdrawal list opens on the list's account, and
// the status bar names the account the customer chose last in any window.
#include <string>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include "engine/TIKOProClass.h"
#include "panels/account/CashWithdrawDialog.h"
#include "panels/account/WDList.h"
#include "tests/app/MainFormAccountWindows.h"
#include "ui/CustomButton.h"
#include "ui/TIKOProAccountCombo.h"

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

    std::string AccountOnStatusBar() const { return m_Form->GetStatusLabel(0)->GetLabel().utf8_string(); }
};

TEST_F(AccountWindowsCurrentAccountTest, NewCashWithdrawOpensOnTheAccountOfTheList)
{
    Page().AddCashWithdrawList(Syariah);
    WDList& list = Newest<WDList>();
    ASSERT_TRUE(PumpUntil([&] { return !list.IsListing() && Sent("wdList", Syariah) == 1; }));
    ASSERT_EQ(m_Host.m_Engine.GetAccounts().GetCurrentAccount(), Regular) << "a restored list moves nothing";

    std::string opened;
    std::string shown;
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            auto* withdraw = dynamic_cast<CashWithdrawDialog*>(&dialog);
            if (withdraw == nullptr)
                return static_cast<int>(wxID_CANCEL);
            withdraw->Show();
            PumpUntil([&] { return !withdraw->IsBusy(); });
            opened = withdraw->GetAccount();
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
    ASSERT_TRUE(PumpUntil([&] { return !list.IsListing() && Sent("wdList", Regular) == 1; }));

    // The syariah account, verified already, picked with the keys in the list.
    FocusPicker(*list.m_AccountCombo);
    Type("0011S");
    m_Ui.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !list.IsListing() && Sent("wdList", Syariah) == 1; }));
    EXPECT_EQ(list.m_AccountCombo->GetValue(), Syariah);
    EXPECT_EQ(m_Host.m_Engine.GetAccounts().GetCurrentAccount(), Syariah);
    EXPECT_TRUE(PumpUntil([&] { return AccountOnStatusBar().rfind(Syariah, 0) == 0; }))
        << AccountOnStatusBar();
}
} // namespace account_windows_current_account_test
