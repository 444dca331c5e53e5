// The trade book, the live broker summary and the date-range summary grid
// on a real display, over the engine's subscriptions (no stream): what each
// subscribes and releases, what the grids show, the split view.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include "engine/TIKOProClass.h"
#include "engine/subscriptions/Subscriptions.h"
#include "panels/market/StockSumFull.h"
#include "panels/market/StockSumFullGridTableDT.h"
#include "panels/market/StockSummary.h"
#include "panels/market/StockSummaryGridTableDT.h"
#include "panels/market/TradeBook.h"
#include "panels/market/TradeBookGridTableDT.h"
#include "tables/DataTable.h"
#include "tests/support/GuiTestHelpers.h"
#include "ui/CustomFixed.h"
#include "ui/CustomGrid.h"

namespace trade_book_components_test
{

// Gives each test an engine and a visible frame. The windows subscribe through the engine, so the
// frame is destroyed in TearDown, while the engine member still exists. This also covers a test
// that stops early at a failed assertion.
class TradeBookComponentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Trade book", wxPoint(20, 20), wxSize(500, 320));
        m_Sizer = new wxBoxSizer(wxVERTICAL);
        m_Frame->SetSizer(m_Sizer);
        m_Frame->Show();
    }

    void TearDown() override
    {
        m_Frame->Destroy();
        PumpEvents();
    }

    // Puts a child of the frame into the sizer and hands it back with its own type. Adding to a
    // sizer does not move anything by itself, so the layout is run and the events pumped before
    // the window is used.
    template <typename Window>
    Window* Place(Window* window)
    {
        m_Sizer->Add(window, 1, wxEXPAND);
        m_Frame->Layout();
        PumpEvents();
        return window;
    }

    Subscriptions& Concern() { return m_Engine.GetSubscriptions(); }
    // The number of keys held for one kind of topic, by which the tests tell whether a window has
    // released what it took.
    std::size_t Held(StreamTopicId topic) { return Concern().Topics(topic).size(); }

    TIKOProClass m_Engine;
    wxFrame* m_Frame = nullptr;
    wxBoxSizer* m_Sizer = nullptr;
};

// Keyed by price: a known price has its figures overwritten, a new one gets a row. The lookup is
// by float, so the prices used should be ones a float holds exactly, such as 100 and 110.
void PutTrade(DataTable& table, float price, double volume, int frequency)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.FindRowByFloat(price);
    if (row == nullptr)
    {
        row = table.BeginRow();
        row->SetFloat(0, price);
    }
    row->SetDouble(1, volume);
    row->SetInt(2, frequency);
    table.CommitRow();
}

// Keyed by code like the trades by price. The last column is the net, worked out here: 50 bought
// and 10 sold gives 40, 0 and 70 gives -70.
void PutBroker(DataTable& table, const char* code, double bought, double sold)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.FindRow(code);
    if (row == nullptr)
    {
        row = table.BeginRow();
        row->SetString(0, code);
    }
    row->SetDouble(2, bought);
    row->SetDouble(6, sold);
    row->SetDouble(9, bought - sold);
    table.CommitRow();
}

// Reads what the summary bar displays, as opposed to the row view's raw value. Gives an empty text
// when the column has no box.
std::string SummaryText(CustomGrid& grid, int column)
{
    for (const CustomFixed::SummaryBox& box : grid.GetSummaryBar()->GetSummaryBoxes())
    {
        if (box.column == column)
            return box.text;
    }
    return {};
}

TEST_F(TradeBookComponentsTest, TradeBookShowsPricesDescendingWithTheirAverage)
{
    TradeBook* book = Place(new TradeBook(m_Frame, Concern(), std::locale::classic()));
    CustomGrid& grid = *book->GetGrid();
    EXPECT_EQ(book->GetKey(), "");
    EXPECT_EQ(grid.GetNumberCols(), 3);
    EXPECT_EQ(grid.GetColLabelValue(0), "Price");
    EXPECT_TRUE(grid.ShowSummary);

    // An empty key on a fresh book releases nothing.
    book->SetStock("", false);
    EXPECT_EQ(Held(StreamTopicId::TradeBook), 0U);

    book->SetStock("TB.BBCA.RG", false);
    EXPECT_EQ(book->GetKey(), "TB.BBCA.RG");
    ASSERT_EQ(Held(StreamTopicId::TradeBook), 1U);
    // Fetched only after the key is set, and no longer used once the next key is.
    DataTable& table = *book->GetTable().GetRowView().GetDataTable();
    PutTrade(table, 100, 10, 1);
    PutTrade(table, 110, 30, 4);
    ASSERT_TRUE(PumpUntil([&] { return grid.GetNumberRows() == 3; })); // two prices and the summary row
    // The prices went in rising, so the falling order comes from the view and not from the order
    // of arrival.
    EXPECT_EQ(grid.GetCellValue(0, 0), "110");
    EXPECT_EQ(grid.GetCellValue(1, 0), "100");
    // Weighted by volume: (100 * 10 + 110 * 30) / 40 = 107.5. A plain mean of the two prices would
    // be 105.
    EXPECT_DOUBLE_EQ(book->GetTable().GetRowView().GetSummaryValue(0), 107.5);
    EXPECT_DOUBLE_EQ(book->GetTable().GetRowView().GetSummaryValue(1), 40.0);
    PumpEvents();
    EXPECT_EQ(SummaryText(grid, 0), "108"); // 107.5 without decimals

    // Another stock: the first key is released before the second is taken.
    book->SetStock("TB.TLKM.RG", true);
    ASSERT_EQ(Held(StreamTopicId::TradeBook), 1U);
    EXPECT_EQ(Concern().Topics(StreamTopicId::TradeBook).front()->Key, "TB.TLKM.RG");
    // Only the summary row is left, so the first stock's prices have gone with its key.
    ASSERT_TRUE(PumpUntil([&] { return grid.GetNumberRows() == 1; }));

    book->SetStock("", false);
    EXPECT_EQ(Held(StreamTopicId::TradeBook), 0U);
    // A key is taken once more so that closing the window has something to release.
    book->SetStock("TB.ASII.RG", false);
    book->Destroy();
    PumpEvents();
    EXPECT_EQ(Held(StreamTopicId::TradeBook), 0U) << "closing released the key";
}

TEST_F(TradeBookComponentsTest, StockSummarySplitsIntoBuyersAndSellers)
{
    StockSummary* summary = Place(new StockSummary(m_Frame, Concern(), std::locale::classic()));
    CustomGrid& grid = *summary->GetGrid();
    EXPECT_FALSE(grid.ShowSummary);
    summary->SetStock("STSM.BBCA.RG", "RG", false);
    ASSERT_EQ(Held(StreamTopicId::StockSummary), 1U);
    EXPECT_EQ(summary->GetTable().GetBoard(), "RG");
    DataTable& table = *summary->GetTable().GetRowView().GetDataTable();
    PutBroker(table, "AK", 50, 10);
    PutBroker(table, "KK", 0, 70);
    PutBroker(table, "YP", 80, 0);
    // Three brokers and no further row, as this grid has no summary.
    ASSERT_TRUE(PumpUntil([&] { return grid.GetNumberRows() == 3; }));
    EXPECT_EQ(grid.GetColLabelValue(0), "Code");

    // A double click on a cell splits the view; sorting is off there.
    wxGridEvent click(grid.GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, &grid, 0, 0);
    grid.ProcessWindowEvent(click);
    EXPECT_TRUE(summary->IsSplitView());
    EXPECT_FALSE(grid.AllowSorting);
    // The left half starts with the largest buyer: YP with 80, then AK with 50, then KK with 0.
    ASSERT_TRUE(PumpUntil([&] { return grid.GetCellValue(0, 0) == "YP"; }));
    EXPECT_EQ(grid.GetColLabelValue(0), "Buyer");
    EXPECT_EQ(grid.GetColLabelValue(3), "Seller");
    // The right half has its own order, by selling: KK comes first with 70. A row thus pairs two
    // brokers that need not be the same.
    EXPECT_EQ(grid.GetCellValue(0, 3), "KK");
    // KK bought nothing and is still listed among the buyers, last and with 0, so three brokers
    // give three rows.
    EXPECT_EQ(grid.GetCellValue(2, 0), "KK");
    EXPECT_EQ(grid.GetCellValue(2, 1), "0");
    EXPECT_EQ(grid.GetNumberRows(), 3);

    // A new key keeps the view.
    summary->SetStock("STSM.TLKM.RG", "RG", false);
    EXPECT_TRUE(summary->IsSplitView());
    EXPECT_EQ(Held(StreamTopicId::StockSummary), 1U);

    // The same event again switches back to the single list.
    grid.ProcessWindowEvent(click);
    EXPECT_FALSE(summary->IsSplitView());
    EXPECT_TRUE(grid.AllowSorting);
    summary->Destroy();
    PumpEvents();
    EXPECT_EQ(Held(StreamTopicId::StockSummary), 0U);
}

TEST_F(TradeBookComponentsTest, StockSumFullNumbersTheRowsItIsGiven)
{
    StockSumFull* full = Place(new StockSumFull(m_Frame, std::locale::classic()));
    CustomGrid& grid = *full->GetGrid();
    // The grid has one column more than the table, the row number in front. Table column n is
    // therefore grid column n + 1.
    EXPECT_EQ(grid.GetNumberCols(), 32);
    EXPECT_EQ(full->GetSummaryTable().GetColumnCount(), 31);
    EXPECT_EQ(grid.GetColLabelValue(0), "No.");
    EXPECT_EQ(grid.GetColLabelValue(2), "B Freq");
    EXPECT_EQ(grid.GetColLabelValue(31), "F N Val");
    EXPECT_EQ(grid.FixCol, 2);
    EXPECT_EQ(grid.GetNumberRows(), 1); // the summary row alone

    // Paused before the table is locked and filled. The inner block gives the lock back before the
    // refresh is resumed.
    grid.PauseRefresh();
    {
        DataTable& table = full->GetSummaryTable();
        DataTable::ScopedLock lock(table);
        for (const char* code : {"YP", "AK"})
        {
            DataRow* row = table.BeginRow();
            row->SetString(0, code);
            row->SetDouble(3, 1000);
            table.CommitRow();
        }
    }
    grid.ResumeRefresh();
    // Started by hand after filling; it fires once while PumpUntil runs the events, and the test
    // then waits for the two rows and the summary row.
    full->m_timer.StartOnce(100);
    ASSERT_TRUE(PumpUntil([&] { return grid.GetNumberRows() == 3; }));
    // The numbers follow the sorted view: YP was added first but comes second.
    EXPECT_EQ(grid.GetCellValue(0, 0), "1");
    EXPECT_EQ(grid.GetCellValue(0, 1), "AK");
    EXPECT_EQ(grid.GetCellValue(1, 0), "2");
    EXPECT_EQ(grid.GetCellValue(1, 1), "YP");
    // Table column 3 is column 4 here because of the row number: 1000 + 1000 = 2000.
    EXPECT_DOUBLE_EQ(full->GetTable().GetRowView().GetSummaryValue(4), 2000.0);
}

} // namespace trade_book_components_test
