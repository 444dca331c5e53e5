// The fund panel's account pages against the simulated broker, on a real
// display: a customer with an investor account sees the holdings, orders
// and history fill their grids (columns, numbers, colours, the summary
// bar's sums, the holdings a sort by the invested amount leaves out, the
// newest orders first), the bank tables the order dialogs read, and a
// failed or unreadable list told, never shown as an empty account.
#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include "engine/TIKOProClass.h"
#include "products/funds/ReTIKO.h"
#include "products/funds/core/FundAccountData.h"
#include "tests/products/funds/ReTIKOSimFixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/ExchangeToday.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/UltimateGrid.h"

namespace fund_account_grids_test
{
// Sends the fund panel's requests to the simulated broker and compares what the grids display with
// the broker's data. SetUp logs in and opens the panel; Filled sets the account and pumps events
// until the three grids reach the expected row counts, so the checks run on replies that have
// arrived. Column, Labels and TextColour turn a live grid into plain values. The steps of the long
// test build on one another, since sorting, the left-out holding and the summary all act on the
// same portfolio grid. In the failure test a prepared reply has to be queued before the request
// that uses it.
constexpr const char* kRegular = "0011D0001";
constexpr const char* kHistory = "/tk2/retiko/orderHistory";

// The accessors below follow m_Panel without a check, so they work only after SetUp has opened the
// panel.
class FundAccountGridsTest : public ReTIKOSimFixture
{
protected:
    void SetUp() override
    {
        // Names LoginSimFixture directly, so a SetUp declared by the class in between would be
        // passed over. It has to come before the panel is opened.
        LoginSimFixture::SetUp();
        // Month names come from the C library's time locale.
        std::setlocale(LC_TIME, "C");
        OpenPanel(kRegular, wxSize(1100, 420));
    }

    /// Opens the account and waits for the three grids to show `holdings`,
    /// `orders` and `history` rows.
    bool Filled(int holdings, int orders, int history)
    {
        m_Panel->SetParam(kRegular);
        // All three counts must match at the same moment. A count of 0 can also match before a
        // reply has come, so a caller expecting an empty grid needs a further sign that the reply
        // was handled.
        return PumpUntil(
            [&]
            {
                return Portfolio().GetNumberRows() == holdings && Orders().GetNumberRows() == orders &&
                       History().GetNumberRows() == history;
            });
    }

    CustomGrid& Portfolio() const { return *m_Panel->m_ReTIKOPortfolioGrid->GetGrid(); }
    CustomGrid& Orders() const { return *m_Panel->m_ReTIKOOrderListGrid->GetGrid(); }
    CustomGrid& History() const { return *m_Panel->m_ReTIKOHistoryGrid->GetGrid(); }

    // Reads the displayed text and not the stored value, so separators and decimals are part of
    // each comparison.
    static std::vector<std::string> Column(wxGrid& grid, int column)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < grid.GetNumberRows(); ++row)
            texts.push_back(grid.GetCellValue(row, column).utf8_string());
        return texts;
    }
    static std::vector<std::string> Labels(wxGrid& grid)
    {
        std::vector<std::string> labels;
        for (int column = 0; column < grid.GetNumberCols(); ++column)
            labels.push_back(grid.GetColLabelValue(column).utf8_string());
        return labels;
    }
    static int TextColour(CustomGrid& grid, int row, int column)
    {
        const auto style = grid.GetGridTable()->GetRowView().GetCellStyle(row, column);
        // A cell without a style gives -99, so the comparison fails with a visible value and no
        // empty style is read.
        return style ? style->textColour : -99;
    }
    static void ClickLabel(CustomGrid& grid, int column)
    {
        // Row -1 marks the event as one for a column label. The rows may be rebuilt after the
        // handler returns, so callers wait with PumpUntil before reading them.
        wxGridEvent click(grid.GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, &grid, -1, column, 5, 5);
        grid.GetEventHandler()->ProcessEvent(click);
    }

    static std::string Day(int daysAgo)
    {
        // Counts back from the exchange's day so the expected dates move with the calendar: on 10
        // March, Day(2) begins with "08 Mar".
        return (ExchangeToday() - wxDateSpan::Days(daysAgo)).Format("%d %b %Y").utf8_string();
    }

    TempWorkDir m_Dir;
    // Keeps each message across the whole test, so the counts below are running totals.
    MessageBoxCapture m_Capture;
};

TEST_F(FundAccountGridsTest, TheAccountsHoldingsOrdersAndHistoryFillTheirGrids)
{
    // Four holdings with units (one of them received without paying: nothing invested).
    ASSERT_TRUE(Filled(4, 2, 5));
    EXPECT_TRUE(m_Capture.Messages().empty());
    EXPECT_EQ(Labels(Portfolio()),
              (std::vector<std::string>{"No.", "Name", "Type", "Total Investasi", "Unit Dimiliki",
                                        "NAV Rata-rata", "NAV Saat ini", "Nilai Rata-rata", "Nilai Pasar",
                                        "+/-", "+/- (%)", "Beli", "Jual"}));
    EXPECT_EQ(Column(Portfolio(), 1),
              (std::vector<std::string>{"Nusantara DIRE Properti Ritel", "Nusantara Pendapatan Tetap Prima",
                                        "Tickora Saham Infrastruktur", "Tickora Saham Nusantara"}))
        << "by name, ascending";
    EXPECT_EQ(Column(Portfolio(), 2),
              (std::vector<std::string>{"Dana Investasi Real Estate", "Pendapatan Tetap", "Saham", "Saham"}));
    // The fourth row, traced: 1,250.5 units at 1,400 cost 1,750,700; at 1,523.4567 they are worth
    // 1,905,082.60, shown as 1,905,083. The gain of 154,382.60 over 1,750,700 is 8.82 percent.
    const std::vector<std::string> saham = {"4",          "Tickora Saham Nusantara",
                                            "Saham",      "1,750,700",
                                            "1,250.5000", "1,400.0000",
                                            "1,523.4567", "1,750,700",
                                            "1,905,083",  "154,382.60",
                                            "8.82",       "Yes",
                                            "Yes"};
    for (int column = 0; column < 13; ++column)
        EXPECT_EQ(Portfolio().GetCellValue(3, column).utf8_string(), saham[static_cast<std::size_t>(column)])
            << column;
    EXPECT_EQ(Portfolio().GetCellValue(0, 3), "0") << "nothing invested, shown as 0";
    EXPECT_EQ(Portfolio().GetCellValue(0, 10), "0.00");
    // Green although the cell reads 0.00: nothing was invested to take a percentage of, yet the
    // holding is 148,158.15 in gain.
    EXPECT_EQ(TextColour(Portfolio(), 0, 10), FundAccountData::kGreen);
    // 2,000 units bought at 910 and now at 874.4402 have lost 71,119.60.
    EXPECT_EQ(TextColour(Portfolio(), 2, 9), FundAccountData::kRed);
    EXPECT_EQ(TextColour(Portfolio(), 2, 10), FundAccountData::kRed);
    EXPECT_EQ(TextColour(Portfolio(), 1, 1), 0xCCCCCC);

    // The sums of the fixture's holdings.
    const GridRowView& holdings = Portfolio().GetGridTable()->GetRowView();
    // 13,472,900 in all. Only three terms appear because the fourth holding adds 0 here, while it
    // does count towards the market value and the gain below.
    EXPECT_DOUBLE_EQ(holdings.GetSummaryValue(3), 1750700.0 + 9902200.0 + 1820000.0);
    EXPECT_DOUBLE_EQ(holdings.GetSummaryValue(7), 1250.5 * 1400.0 + 4400.0 * 2250.5 + 2000.0 * 910.0);
    EXPECT_DOUBLE_EQ(holdings.GetSummaryValue(8),
                     1250.5 * 1523.4567 + 4400.0 * 2310.0874 + 2000.0 * 874.4402 + 1500.0 * 98.7721);
    // The loss enters with its sign, giving 493,605.71. The first term is 154,382.6 and not
    // 154,382.60335, so the bar adds up each holding's two-decimal gain and does not subtract one
    // total from another.
    EXPECT_DOUBLE_EQ(holdings.GetSummaryValue(9), 154382.6 + 262184.56 - 71119.6 + 148158.15);

    // The orders of the day and the history, newest first.
    EXPECT_EQ(Labels(Orders()), (std::vector<std::string>{"No.", "Date", "Name", "Type", "Order Type",
                                                          "Nominal (Rp.)", "Status"}));
    EXPECT_EQ(Column(Orders(), 1), (std::vector<std::string>{Day(0), Day(0)}));
    EXPECT_EQ(Column(Orders(), 4), (std::vector<std::string>{"Redemption", "Subscription"}));
    EXPECT_EQ(Column(Orders(), 5), (std::vector<std::string>{"1,155,000", "2,500,000"}));
    EXPECT_EQ(Column(Orders(), 6), (std::vector<std::string>{"Completed", "Waiting"}));
    EXPECT_EQ(TextColour(Orders(), 0, 6), FundAccountData::kGreen);
    EXPECT_EQ(TextColour(Orders(), 1, 6), FundAccountData::kYellow);
    EXPECT_EQ(Column(History(), 1), (std::vector<std::string>{Day(2), Day(3), Day(5), Day(9), Day(12)}));
    EXPECT_EQ(Column(History(), 6),
              (std::vector<std::string>{"Failed", "Cancelled", "Completed", "Completed", "Completed"}));
    EXPECT_EQ(TextColour(History(), 1, 6), FundAccountData::kRed);
    EXPECT_EQ(Column(History(), 3),
              (std::vector<std::string>{"Saham", "Pasar Uang", "Saham", "Pendapatan Tetap", "Saham"}));

    // The bank accounts the order dialogs offer: only the active fund account
    // pays. Their replies may come after the grids'.
    DataTable& banks = m_Panel->GetBankSaldoTable();
    DataTable& redemption = m_Panel->GetRedeemAccountTable();
    // Takes the lock for one read and releases it on return, so it is not held while events are
    // pumped.
    const auto rows = [](DataTable& table)
    {
        DataTable::ScopedLock lock(table);
        return table.GetRowCount();
    };
    ASSERT_TRUE(PumpUntil([&] { return rows(banks) == 1 && rows(redemption) == 2; }));
    {
        DataTable::ScopedLock lock(banks);
        std::string number;
        double cash = 0;
        banks.GetRow(0)->GetStringByKey("AccountNo", number);
        banks.GetRow(0)->GetDoubleByKey("cashT0", cash);
        EXPECT_EQ(number, "001900110001");
        EXPECT_EQ(cash, 25000000.0);
    }

    // Sorted by the amount invested, the holding without one leaves the view;
    // by the average NAV it comes back.
    m_Panel->m_notebook->SetSelection(1);
    ClickLabel(Portfolio(), 3);
    // The drop from four rows to three doubles as the sign that the new sort has been applied.
    ASSERT_TRUE(PumpUntil([&] { return Portfolio().GetNumberRows() == 3; }));
    EXPECT_EQ(Column(Portfolio(), 3), (std::vector<std::string>{"9,902,200", "1,820,000", "1,750,700"}))
        << "descending at the first click";
    ClickLabel(Portfolio(), 5);
    ASSERT_TRUE(PumpUntil([&] { return Portfolio().GetNumberRows() == 4; }));
    // The holding with an average NAV of 0 comes last, so a first click on this column sorts
    // descending too.
    EXPECT_EQ(Portfolio().GetCellValue(3, 1), "Nusantara DIRE Properti Ritel");
    EXPECT_EQ(Portfolio().GetCellValue(3, 5), "0.0000");

    // "Show Summary" from the grid's menu: the bar holds the sums.
    wxCommandEvent show(wxEVT_MENU, CustomGrid::ID_GRID_TOGGLE_SUMMARY);
    show.SetEventObject(&Portfolio());
    Portfolio().ProcessWindowEvent(show);
    ClickLabel(Portfolio(), 1);
    ASSERT_TRUE(Portfolio().ShowSummary);
    // Until the name sort is applied, row 0 holds the highest average NAV, Nusantara Pendapatan
    // Tetap Prima at 2,250.5. Finding the DIRE fund there shows the change, and that names sort
    // ascending at the first click.
    ASSERT_TRUE(PumpUntil([&] { return Portfolio().GetCellValue(0, 1) == "Nusantara DIRE Properti Ritel"; }));
    m_Frame->SetSize(wxSize(1400, 420));
    m_Panel->ApplyTheme("Dark");
    m_Frame->Layout();
    Portfolio().AutoFitColumns();
    PumpEvents();
    SaveScreenshot(m_Frame, "fund-portfolio");
}

TEST_F(FundAccountGridsTest, AFailedOrUnreadableListIsToldAndShowsNothing)
{
    // The body is a well-formed list with one order, so an empty grid shows that the status alone
    // is enough to reject the reply.
    m_Sim.NextReply(kHistory, 502, R"({"data":[{"trxId":"RD-1","status":"Completed"}]})");
    ASSERT_TRUE(Filled(4, 2, 0));
    // Zero history rows may have matched before the failed reply arrived; the message is the proof
    // that it was handled.
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(m_Capture.Messages()[0].text, "The server answered with status 502.");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Error");
    EXPECT_EQ(m_Capture.Messages()[0].parent, nullptr);
    // The refresh must resume on the failure path as well, or later rows would not appear.
    EXPECT_FALSE(History().IsRefreshPaused()) << "the grid rebuilds again";

    // This time the status is good and the body is not JSON, which takes the other error path with
    // its own caption.
    m_Sim.NextReply(kHistory, 200, "<html>busy</html>");
    m_Panel->RequestHistory(kRegular);
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == 2; }));
    EXPECT_EQ(m_Capture.Messages()[1].text, "Process retiko History List: 3");
    EXPECT_EQ(m_Capture.Messages()[1].caption, "Message");
    EXPECT_FALSE(History().IsRefreshPaused());

    // No reply is queued now, so the simulator gives its usual list; five rows show that two
    // failures left the grid usable.
    m_Panel->RequestHistory(kRegular);
    ASSERT_TRUE(PumpUntil([&] { return History().GetNumberRows() == 5; }));
    EXPECT_EQ(m_Capture.Messages().size(), 2u);
}
} // namespace fund_account_grids_test
