// The account pickers of the account windows on a main window's crowded
// page, against the simulated broker with demo02's two accounts (margin
// 0022M0003, listed first, and one-day 0022O0004), driven with real keys:
// Esc in a picker leaves it on the account whose rows are shown, and an
// account picked with the keys is fetched behind the PIN gate or not shown.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "panels/account/PortFolio.h"
#include "panels/account/TradeHistory.h"
#include "tables/DataTable.h"
#include "tests/app/MainFormAccountWindows.h"
#include "ui/CustomButton.h"
#include "ui/InputPinDlg.h"
#include "ui/TIKOProAccountCombo.h"

namespace account_pickers_test
{
constexpr const char* Margin = "0022M0003";
constexpr const char* OneDay = "0022O0004";
constexpr const char* Pin = "135790";

class AccountPickersTest : public MainFormAccountWindows
{
protected:
    AccountPickersTest() : MainFormAccountWindows("demo02", "Tickora#02", {Margin, OneDay}, Pin) {}

    static int Rows(DataTable& table)
    {
        DataTable::ScopedLock lock(table);
        return table.GetRowCount();
    }

    static bool Settled(PortFolio& panel)
    {
        return PumpUntil([&] { return !panel.IsFetching() && panel.m_RefreshButton->IsEnabled(); });
    }
};

TEST_F(AccountPickersTest, EscInAnAccountPickerLeavesItOnTheAccountWhoseRowsAreShown)
{
    Page().AddPortfolio(wxString(OneDay) + "[][]");
    PortFolio& portfolio = Newest<PortFolio>();
    Page().AddTradeHistory(OneDay);
    TradeHistory& history = Newest<TradeHistory>();
    ASSERT_TRUE(Settled(portfolio));
    ASSERT_TRUE(PumpUntil([&] { return !history.IsFetching() && Sent("viewHistoryTrade", OneDay) == 1; }));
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
        Click(*w.refresh);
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
    Page().AddPortfolio(wxString(OneDay) + "[][]");
    PortFolio& portfolio = Newest<PortFolio>();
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
            return AnswerPinPrompt(prompt, pinTyped);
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
    ASSERT_TRUE(PumpUntil([&] { return prompts == 2 && Sent("viewPortfolioAI1", Margin) == 1; }));
    ASSERT_TRUE(Settled(portfolio));
    EXPECT_EQ(picker.GetValue(), Margin);
    EXPECT_EQ(portfolio.GetAccount(), Margin);
    EXPECT_EQ(Rows(portfolio.GetHoldingsTable()), 2) << "ADRO and UNTR";
}
} // namespace account_pickers_test
