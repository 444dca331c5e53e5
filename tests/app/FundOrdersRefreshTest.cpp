// The fund panel "Reksadana" on a main window's crowded page, against the
// simulated broker with demo01's regular account 0011D0001: after a
// redemption the holding is fetched again, so its units and what "100%"
// offers are those left; a purchase above the balance says why its amount
// became the balance, typed key by key in the English and the Indonesian
// number format.
#include <functional>
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "products/funds/ReTIKO.h"
#include "products/funds/ReTIKOBuyDlg.h"
#include "products/funds/ReTIKOSellDlg.h"
#include "tables/DataTable.h"
#include "tests/app/FundGridCells.h"
#include "tests/app/MainFormAccountWindows.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/CustomerInput.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

namespace fund_orders_refresh_test
{
constexpr const char* Regular = "0011D0001";
constexpr const char* Pin = "246810";
constexpr const char* Fund = "Tickora Saham Nusantara";
constexpr const char* Portfolio = "/tk2/retiko/portfolio";

class FundOrdersRefreshTest : public MainFormAccountWindows
{
protected:
    FundOrdersRefreshTest() : MainFormAccountWindows("demo01", "Tickora#01", {Regular}, Pin) {}

    /// The fund panel opened on the page with `numbers`, its lists in, its
    /// dialogs handed to the test's handlers.
    ReTIKO& OpenFunds(const std::locale& numbers)
    {
        // Set before the panel is made, so its first figures already come in this format.
        m_Host.m_Engine.GetDisplay().SetNumberLocale(numbers);
        m_Capture.OnDialog(
            [this](wxDialog& dialog) -> int
            {
                // Show returns at once, unlike ShowModal, so the handler can work the dialog and
                // pump events itself.
                dialog.Show();
                PumpEvents();
                // A buy or sell dialog without a handler is quietly cancelled; only a dialog of
                // another type fails the test.
                if (auto* buy = dynamic_cast<ReTIKOBuyDlg*>(&dialog))
                    return m_OnBuy ? m_OnBuy(*buy) : wxID_CANCEL;
                if (auto* sell = dynamic_cast<ReTIKOSellDlg*>(&dialog))
                    return m_OnSell ? m_OnSell(*sell) : wxID_CANCEL;
                ADD_FAILURE() << "unexpected dialog " << dialog.GetTitle();
                return wxID_CANCEL;
            });
        Page().AddReksadana(Regular);
        ReTIKO& panel = Newest<ReTIKO>();
        // The macro is EXPECT because ASSERT cannot be used in a function that returns a value: a
        // timeout is recorded and the test goes on. The bank balances are awaited as well as the
        // holdings, since the purchase test compares the balance its dialog shows.
        EXPECT_TRUE(PumpUntil(
            [&] { return Holdings(panel).GetNumberRows() > 0 && Rows(panel.GetBankSaldoTable()) > 0; }));
        return panel;
    }

    static int Rows(DataTable& table)
    {
        // The lock is held until the count has been read, and let go on return.
        const DataTable::ScopedLock lock(table);
        return table.GetRowCount();
    }

    static CustomGrid& Holdings(ReTIKO& panel) { return *panel.m_ReTIKOPortfolioGrid->GetGrid(); }
    static CustomGrid& Products(ReTIKO& panel) { return *panel.m_ReTIKOListGrid->GetGrid(); }

    /// The text of the fund's cell under `label`; "" while the grid lacks the fund.
    static std::string Cell(const CustomGrid& grid, const std::string& label)
    {
        // A missing fund gives "" instead of a read at row -1, so a wait can poll this while the
        // grid is being refilled. Only the row is checked: `label` must be a column the grid has.
        const int row = fund_grid_cells::RowOf(grid, Fund);
        return row < 0 ? std::string()
                       : grid.GetCellValue(row, fund_grid_cells::Column(grid, label)).utf8_string();
    }

    static void ClickFundCell(CustomGrid& grid, const std::string& label)
    {
        // A failed ASSERT in there leaves only that helper, so each test checks afterwards that
        // the click had its effect.
        fund_grid_cells::ClickFundCell(grid, Fund, label);
    }

    std::size_t Received(const char* path) const
    {
        std::size_t count = 0;
        // Each match adds 1. A request to the same path that carries a name is not counted.
        for (const SimRequest& request : m_Sim.Received())
            count += request.path == path && request.name.empty();
        return count;
    }

    // The tests' handlers capture their locals by reference, so they may run only while the test
    // body does.
    std::function<int(ReTIKOBuyDlg&)> m_OnBuy;
    std::function<int(ReTIKOSellDlg&)> m_OnSell;
};

TEST_F(FundOrdersRefreshTest, AfterARedemptionTheHoldingIsFetchedAgainWithTheUnitsLeft)
{
    ReTIKO& panel = OpenFunds(CommaLocale());
    // 1250.5 units, 20 of them on sale and 30 offered: 1200.5 may be sold.
    ASSERT_EQ(Cell(Holdings(panel), "Unit Dimiliki"), "1,250.5000");
    // Opening the panel may already have fetched the holding, so the refetch is counted from here.
    const std::size_t portfolios = Received(Portfolio);
    std::vector<std::string> offered;
    // Serves both sales, told apart by the size of `offered`: after the first push it is 1 and 100
    // units are typed; after the second it is 2 and the "100%" button is used, which adds a third
    // entry.
    m_OnSell = [&](ReTIKOSellDlg& dialog)
    {
        offered.push_back(dialog.m_unitsOwnedValue->GetLabel().utf8_string());
        CustomerInput::Click(*dialog.m_agreeCheck);
        EXPECT_TRUE(PumpUntil([&] { return dialog.m_sellButton->IsEnabled(); }));
        if (offered.size() == 1)
            EXPECT_TRUE(CustomerInput::Type(*dialog.m_unitsText, "100"));
        else
        {
            CustomerInput::Click(*dialog.m_percent100Button);
            // The field is read only once the button has filled it.
            EXPECT_TRUE(PumpUntil([&] { return !dialog.m_unitsText->GetValue().empty(); }));
            offered.push_back(dialog.m_unitsText->GetValue().utf8_string());
        }
        CustomerInput::Click(*dialog.m_sellButton);
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsShown(); }));
        return dialog.GetReturnCode();
    };
    ClickFundCell(Holdings(panel), "Jual");
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages().back().text, "Order Jual Terkirim");

    // The holding comes again: 100 units fewer, and "100%" offers what is left.
    ASSERT_TRUE(PumpUntil([&] { return Received(Portfolio) == portfolios + 1; }));
    // The request reaches the simulator before its answer reaches the grid, so the cell needs a
    // wait of its own: 1,250.5 - 100 = 1,150.5.
    ASSERT_TRUE(PumpUntil([&] { return Cell(Holdings(panel), "Unit Dimiliki") == "1,150.5000"; }))
        << Cell(Holdings(panel), "Unit Dimiliki");
    ClickFundCell(Holdings(panel), "Jual");
    ASSERT_TRUE(MessagesShown(2));
    // The 50 units on sale or offered still count against the holding: 1,250.5 - 50 = 1,200.5 at
    // first, then 1,150.5 - 50 = 1,100.5, once as the dialog's label and once as what "100%"
    // typed.
    EXPECT_EQ(offered, (std::vector<std::string>{"1,200.5000", "1,100.5000", "1,100.5000"}));
    EXPECT_EQ(m_Capture.Messages().back().text, "Order Jual Terkirim") << "all that was left was sold";
}

TEST_F(FundOrdersRefreshTest, APurchaseAboveTheBalanceSaysWhyItsAmountBecameTheBalance)
{
    struct Case
    {
        const char* format;
        const std::locale* numbers;
        const char* typed;
        const char* balance;
        const char* note;
    };
    // Both rows type 30 million against a balance of 25 million; only the thousands separator
    // differs, in the typed text as in the expected ones.
    const Case cases[] = {
        {"English", &CommaLocale(), "30,000,000", "Rp. 25,000,000",
         "Nominal beli melebihi Saldo, diubah menjadi Rp. 25,000,000."},
        {"Indonesian", &DotLocale(), "30.000.000", "Rp. 25.000.000",
         "Nominal beli melebihi Saldo, diubah menjadi Rp. 25.000.000."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        ReTIKO& panel = OpenFunds(*c.numbers);
        std::vector<std::string> seen;
        // Set anew each round, because it captures this round's `seen` and `c`.
        m_OnBuy = [&](ReTIKOBuyDlg& dialog)
        {
            EXPECT_EQ(dialog.m_balanceValue->GetLabel().utf8_string(), c.balance);
            // Hidden at the start, so its showing later is due to the amount typed.
            EXPECT_FALSE(dialog.m_amountNote->IsShown());
            // Selected first, so the typing replaces what the field holds.
            dialog.m_amountText->SelectAll();
            EXPECT_TRUE(CustomerInput::Type(*dialog.m_amountText, c.typed));
            // The focus leaves the field as a customer's does, with Tab.
            CustomerInput::Press(WXK_TAB);
            EXPECT_TRUE(PumpUntil([&] { return dialog.m_amountNote->IsShownOnScreen(); }));
            seen.push_back(dialog.m_amountText->GetValue().utf8_string());
            seen.push_back(dialog.m_amountNote->GetLabel().utf8_string());
            // Passes from the text's own width upward: for a text 200 px wide, 200 is greater than
            // 199 and passes, 199 does not.
            EXPECT_GT(dialog.m_amountNote->GetSize().GetWidth(),
                      dialog.GetTextExtent(dialog.m_amountNote->GetLabel()).x - 1)
                << "the note shows whole";
            // An amount the dialog keeps says nothing.
            dialog.m_amountText->SelectAll();
            // Well under the balance, and typed without separators it reads the same in both
            // formats.
            EXPECT_TRUE(CustomerInput::Type(*dialog.m_amountText, "250000"));
            CustomerInput::Press(WXK_TAB);
            EXPECT_TRUE(PumpUntil([&] { return !dialog.m_amountNote->IsShown(); }));
            // No purchase is placed, so the second format meets the same balance.
            return static_cast<int>(wxID_CANCEL);
        };
        ClickFundCell(Products(panel), "Beli");
        // Stays empty when the dialog never opened; stopping here keeps the two reads below in
        // range.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0], c.balance);
        EXPECT_EQ(seen[1], c.note);
    }
}
} // namespace fund_orders_refresh_test
