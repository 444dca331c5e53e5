// The "Trade Book" and "Complete Book" windows against the simulator's
// stream on a real display: what they show, which topics they hold and
// send, their state texts and the complete book's sashes.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "engine/TIKOProClass.h"
#include "panels/market/CompleteBook.h"
#include "panels/market/OrderBook.h"
#include "panels/market/OrderBookGridTableDT.h"
#include "panels/market/OrderQueueOpener.h"
#include "panels/market/SelectedQuote.h"
#include "panels/market/StockSummary.h"
#include "panels/market/TradeBook.h"
#include "panels/market/TradeBook2.h"
#include "panels/market/TradeBookGridTableDT.h"
#include "panels/market/core/StockBookState.h"
#include "stream/StreamRecordType.h"
#include "tests/panels/market/SimPanelTest.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimProcess.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomFixed.h"
#include "ui/CustomGrid.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"

namespace trade_book_panels_test
{
using namespace std::chrono_literals;

// An order-queue opener that opens nothing: it keeps the parameters it is handed, in call order,
// so a test can check what a menu command asked for.
class RecordingOpener : public OrderQueueOpener
{
public:
    // Says yes without condition, so a caller that asks first goes on to OpenOrderQueue.
    bool CanOpenOrderQueue() const override { return true; }
    void OpenOrderQueue(const std::string& param) override { m_Opened.push_back(param); }

    std::vector<std::string> m_Opened;
};

// Shared set-up for the book tests: an engine connected to the simulator, one frame with a sizer
// to place panels in, and a list of the topics held before any panel exists. Tests compare the
// simulator's topics with that list while a panel is open and again after it closes.
class TradeBookPanelsTest : public sim_panel_test::SimPanelTest
{
protected:
    TradeBookPanelsTest() : SimPanelTest({"--tick-ms", "50"}) {}

    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // started engine.
        ASSERT_TRUE(StartEngine("demo01"));
        // The stream connects on its own time; the topics read at the end of SetUp describe a
        // connected engine only after this wait.
        ASSERT_TRUE(PumpUntil([&] { return m_Sim.StreamConnections() == 1; }));
        m_Sizer = NewFrame("Books", wxPoint(20, 20), wxSize(760, 640));
        m_Frame->Show();
        // Must be read before any panel is created: SimHolds adds a panel's keys to this list, so
        // a panel's own topic in here would be expected twice.
        m_Before = m_Sim.StreamTopics();
    }

    // Gives the panel all the room of the frame and returns it under its own type, so that a test
    // can reach the members of a derived class.
    template <typename Panel>
    Panel* Place(Panel* panel)
    {
        m_Sizer->Add(panel, 1, wxEXPAND);
        m_Frame->Layout();
        // Lets the size and paint events of the layout run before the test touches the panel.
        PumpEvents();
        return panel;
    }

    // The frame is the parent and so owns the panel; the returned pointer is for use only until
    // the panel's Destroy().
    TradeBook2* NewTradeBook2()
    {
        return Place(new TradeBook2(m_Frame, m_Engine.GetSubscriptions(), m_Engine.GetMarket(),
                                    m_Engine.GetReference(), m_Engine.GetAccounts(), std::locale::classic()));
    }

    CompleteBook* NewCompleteBook()
    {
        return Place(new CompleteBook(m_Frame, m_Engine.GetSubscriptions(), m_Engine.GetMarket(),
                                      m_Engine.GetReference(), m_Engine.GetAccounts(),
                                      std::locale::classic()));
    }

    /// The simulator holds exactly the topics it held before and `keys`.
    bool SimHolds(std::vector<std::string> keys)
    {
        // A copy, so the baseline stays as it was for later calls; SimHolds({}) then asks for
        // exactly the baseline.
        std::vector<std::string> expected = m_Before;
        expected.insert(expected.end(), keys.begin(), keys.end());
        // Both lists are sorted, so the order of subscribing does not matter, while a missing,
        // extra or doubled topic still makes them differ.
        std::sort(expected.begin(), expected.end());
        // Subscriptions reach the simulator some time after the panel asks for them, so the
        // comparison is repeated until it holds or 20 seconds have passed.
        return PumpUntil(
            [&]
            {
                std::vector<std::string> held = m_Sim.StreamTopics();
                std::sort(held.begin(), held.end());
                return held == expected;
            },
            20s);
    }

    static bool Filled(CustomGrid& grid)
    {
        // The row count comes first because an empty grid has no cell 0,0 to read.
        return grid.GetNumberRows() > 0 && !grid.GetCellValue(0, 0).empty();
    }

    /// The frames of the quote, order-book, trade-book and summary topics received from `from` on.
    std::vector<std::uint8_t> BookFramesFrom(std::size_t from) const
    {
        // `from` is a frame count noted earlier: with 12 frames received by then, index 12 is the
        // first later one. With nothing received since, the result is empty.
        std::vector<std::uint8_t> types;
        // One copy for the whole loop, so the bound and the frames read belong together even while
        // more arrive.
        const std::vector<SimStreamFrame> frames = m_Sim.StreamReceived();
        for (std::size_t i = from; i < frames.size(); ++i)
        {
            const std::uint8_t type = frames[i].Type;
            // Other frame types are left out, so unrelated traffic on the stream cannot upset the
            // counts the tests compare.
            if (type == StreamRecordType::TradeBook || type == StreamRecordType::StockSummary ||
                type == StreamRecordType::OrderBook || type == StreamRecordType::Quotes)
                types.push_back(type);
        }
        return types;
    }

    wxBoxSizer* m_Sizer = nullptr;
    std::vector<std::string> m_Before;
};

TEST_F(TradeBookPanelsTest, CompleteBookFillsItsFourChildrenAndResendsOnlyTheTradeBook)
{
    CompleteBook* book = NewCompleteBook();
    EXPECT_EQ(book->WindowType, 2);
    ASSERT_TRUE(book->SetParam("BBCA.RG"));
    EXPECT_EQ(book->GetCode(), "BBCA");
    EXPECT_TRUE(book->m_boardPanel->m_boardRG->GetValue());
    // One key for each of the four children: quote, ladder, summary and trade book.
    ASSERT_TRUE(SimHolds({"SQ.BBCA.RG", "OB.BBCA.RG", "STSM.BBCA.RG", "TB.BBCA.RG"}));

    CustomGrid& ladder = *book->GetOrderBook().m_grid->GetGrid();
    CustomGrid& summary = *book->GetStockSummary().GetGrid();
    CustomGrid& trades = *book->GetTradeBook().GetGrid();
    // The ladder is asked only for a row; Filled would also want text in its cell 0,0.
    EXPECT_TRUE(
        PumpUntil([&] { return Filled(summary) && Filled(trades) && ladder.GetNumberRows() > 0; }, 30s));
    // A label other than "0" is taken as the sign that the quote has arrived.
    EXPECT_TRUE(PumpUntil([&] { return book->GetQuote().m_previousValue->GetLabel() != "0"; }, 30s));
    book->ApplyTheme("Dark");
    // The condition is never true, so events are pumped for the full 1.2 seconds and the result is
    // ignored.
    PumpUntil([] { return false; }, 1200ms); // a refresh or two, for the picture
    SaveScreenshot(m_Frame, "complete-book");

    // The shown stock again: only the trade book's topic is sent again.
    const void* ladderTable = book->GetOrderBook().GetTable().GetRowView().GetDataTable();
    // Noted before the event is sent, so that only the frames it causes are counted.
    const std::size_t mark = m_Sim.StreamReceived().size();
    BoardPanelStockEvent again(book->m_boardPanel->GetId(), "BBCA");
    book->ProcessWindowEvent(again);
    // One topic sent again makes two frames, its release and its new subscription, so the list is
    // compared once both are in.
    EXPECT_TRUE(PumpUntil([&] { return BookFramesFrom(mark).size() >= 2; }, 20s));
    EXPECT_EQ(BookFramesFrom(mark),
              (std::vector<std::uint8_t>{StreamRecordType::TradeBook, StreamRecordType::TradeBook}));
    // The same table object as before: the ladder was not bound to a new one. Only the addresses
    // are compared.
    EXPECT_EQ(book->GetOrderBook().GetTable().GetRowView().GetDataTable(), ladderTable);

    // A board text other than "RG" presses "TN" but goes into the keys as it is.
    ASSERT_TRUE(book->SetParam("BBCA.NG"));
    EXPECT_TRUE(book->m_boardPanel->m_boardTN->GetValue());
    EXPECT_FALSE(book->m_boardPanel->m_boardRG->GetValue());
    EXPECT_EQ(book->GetTradeBook().GetKey(), "TB.BBCA.NG");
    EXPECT_EQ(book->GetStockSummary().GetKey(), "STSM.BBCA.NG");
    EXPECT_EQ(book->GetOrderBook().GetKey(), "OB.BBCA.NG");
    EXPECT_EQ(book->GetQuote().GetKey(), "SQ.BBCA.NG");

    // Detach takes the panel out of the sizer without deleting it; Destroy then does that, and
    // `book` must not be used afterwards.
    m_Sizer->Detach(book);
    book->Destroy();
    PumpEvents();
    EXPECT_TRUE(SimHolds({})) << "closing left the simulator's topics as before";
}

TEST_F(TradeBookPanelsTest, CompleteBookStateBringsBackStockGridsSplitViewAndSashes)
{
    CompleteBook* first = NewCompleteBook();
    ASSERT_TRUE(first->SetParam("TLKM.TN"));
    wxSplitterWindow& outer = *first->GetOuterSplitter();
    wxSplitterWindow& inner = *first->GetInnerSplitter();
    EXPECT_EQ(outer.GetName(), "ID_SPLITTERWINDOW1");
    EXPECT_EQ(inner.GetName(), "ID_SPLITTERWINDOW2");
    // The sash positions below are fractions of the splitters' sizes, so the layout must have
    // given them real sizes first.
    ASSERT_TRUE(
        PumpUntil([&] { return outer.GetSize().GetHeight() > 100 && inner.GetSize().GetWidth() > 100; }));
    outer.SetSashPosition(outer.GetSize().GetHeight() / 4);
    inner.SetSashPosition(inner.GetSize().GetWidth() * 3 / 5);
    first->GetStockSummary().SetSplitView(true);
    // A sort that the saved grid settings must carry over to the second panel.
    first->GetTradeBook().GetGrid()->SetSort(1, true);
    PumpEvents();
    const wxString saved = first->GetParam();
    // Whole-number division rounds down: a height of 602 puts the sash at 602 / 4 = 150, and 150 *
    // 100 / 602 gives 24, not 25.
    const int outerPercent = outer.GetSashPosition() * 100 / outer.GetSize().GetHeight();
    const int innerPercent = inner.GetSashPosition() * 100 / inner.GetSize().GetWidth();
    EXPECT_TRUE(saved.StartsWith(wxString::Format("TLKM.TN{%d:%d}[", outerPercent, innerPercent))) << saved;
    // The last bracket is the split view's flag, 1 here because the split view was switched on
    // above.
    EXPECT_TRUE(saved.EndsWith("][1]")) << saved;
    const wxString tradeSettings = first->GetTradeBook().GetGrid()->SaveSettings();
    m_Sizer->Detach(first);
    first->Destroy();
    PumpEvents();

    CompleteBook* second = NewCompleteBook();
    ASSERT_TRUE(second->SetParam(saved));
    EXPECT_EQ(second->GetCode(), "TLKM");
    EXPECT_EQ(second->GetBoard(), "TN");
    EXPECT_TRUE(second->m_boardPanel->m_boardTN->GetValue());
    EXPECT_TRUE(second->GetStockSummary().IsSplitView());
    // The split view comes with sorting off; leaving it further down brings sorting back.
    EXPECT_FALSE(second->GetStockSummary().GetGrid()->AllowSorting);
    EXPECT_EQ(second->GetTradeBook().GetGrid()->SaveSettings(), tradeSettings);
    wxSplitterWindow& outer2 = *second->GetOuterSplitter();
    wxSplitterWindow& inner2 = *second->GetInnerSplitter();
    // Adding the sash's thickness makes up for the rounding. With 24 percent, a height of 602 and
    // a sash of 5, 24 * 607 / 100 gives 145, which saves as 24 again; 24 * 602 / 100 would give
    // 144, which saves as 23. This value serves only the failure message.
    const int outerWanted = outerPercent * (outer2.GetSize().GetHeight() + outer2.GetSashSize()) / 100;
    // Both targets are worked out anew on each pass, because the splitters may still change size
    // while events are pumped.
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            return outer2.GetSashPosition() ==
                       outerPercent * (outer2.GetSize().GetHeight() + outer2.GetSashSize()) / 100 &&
                   inner2.GetSashPosition() ==
                       innerPercent * (inner2.GetSize().GetWidth() + inner2.GetSashSize()) / 100;
        }))
        << outer2.GetSashPosition() << " wanted " << outerWanted;
    // Saved again, the sashes give the same percentages (grid widths follow the panes' fit).
    EXPECT_TRUE(
        second->GetParam().StartsWith(wxString::Format("TLKM.TN{%d:%d}[", outerPercent, innerPercent)))
        << second->GetParam();

    // A bare parameter keeps the sashes and the grids, and leaves the split view.
    const int kept = outer2.GetSashPosition();
    ASSERT_TRUE(second->SetParam("TLKM.RG"));
    PumpEvents();
    EXPECT_EQ(outer2.GetSashPosition(), kept);
    EXPECT_FALSE(second->GetStockSummary().IsSplitView());
    EXPECT_TRUE(second->GetStockSummary().GetGrid()->AllowSorting);
    // A flag other than 0 or 1 is ignored; 0 and 100 leave the sashes.
    ASSERT_TRUE(second->SetParam("TLKM.RG{0:100}[][][][7]"));
    PumpEvents();
    EXPECT_EQ(outer2.GetSashPosition(), kept);
    EXPECT_FALSE(second->GetStockSummary().IsSplitView());
}

// A page brought back in a pane too short for the books keeps the customer's
// sashes: saved as they were, and shown again once the pane has the room.
TEST_F(TradeBookPanelsTest, CompleteBookInAShortPaneKeepsTheCustomersSashes)
{
    CompleteBook* book = NewCompleteBook();
    wxSplitterWindow& outer = *book->GetOuterSplitter();
    wxSplitterWindow& inner = *book->GetInnerSplitter();
    // Works out the wanted positions from the present sizes, so the same check serves before the
    // shrinking and after the growing. It refers to the first book's splitters and must not be
    // called once that book is destroyed.
    const auto placed = [&]
    {
        return outer.GetSashPosition() ==
                   SashPositionOfPercent(31, outer.GetSize().GetHeight(), outer.GetSashSize()) &&
               inner.GetSashPosition() ==
                   SashPositionOfPercent(35, inner.GetSize().GetWidth(), inner.GetSashSize());
    };
    // The empty brackets give no grid settings, and the closing 0 asks for no split view.
    ASSERT_TRUE(book->SetParam("BBCA.RG{31:35}[][][][0]"));
    ASSERT_TRUE(PumpUntil(placed)) << outer.GetSashPosition();
    EXPECT_TRUE(book->GetParam().StartsWith("BBCA.RG{31:35}[")) << book->GetParam();

    // The pane shrinks below the books' room, once and again, then grows back.
    for (const int height : {150, 120, 640})
    {
        // Only the height changes. The second, smaller height would show up percentages worked out
        // again from the sash as the first one had squeezed it.
        m_Frame->SetSize(wxSize(760, height));
        m_Frame->Layout();
        PumpEvents(5);
        EXPECT_TRUE(book->GetParam().StartsWith("BBCA.RG{31:35}[")) << height << ": " << book->GetParam();
    }
    EXPECT_TRUE(PumpUntil(placed)) << "shown again where the customer had it: " << outer.GetSashPosition();

    // The same book brought back in the short pane from the start.
    m_Frame->SetSize(wxSize(760, 130));
    m_Frame->Layout();
    PumpEvents(5);
    m_Sizer->Detach(book);
    book->Destroy();
    // The frame is still 130 high here, so only the saved text is checked, not where the sashes
    // stand.
    CompleteBook* again = NewCompleteBook();
    ASSERT_TRUE(again->SetParam("BBCA.RG{31:35}[][][][0]"));
    PumpEvents(5);
    EXPECT_TRUE(again->GetParam().StartsWith("BBCA.RG{31:35}[")) << again->GetParam();
}

/// A complete book with its filter bar in reach.
class CompleteBookWithBar : public CompleteBook
{
public:
    using CompleteBook::CompleteBook;
    using CompositeUI::m_boardPanel;
};

// The customer picks a stock by keys and goes on with Tab: the board toggles
// take the focus in turn, and Space on one switches the book's board.
TEST_F(TradeBookPanelsTest, TabGoesFromTheCompleteBooksStockPickerToItsBoardToggles)
{
    auto* book = Place(new CompleteBookWithBar(m_Frame, m_Engine.GetSubscriptions(), m_Engine.GetMarket(),
                                               m_Engine.GetReference(), m_Engine.GetAccounts(),
                                               std::locale::classic()));
    // The clicks and key presses below go to a real window, which has to be on the screen to
    // receive them.
    ASSERT_TRUE(ShowOnScreen(*m_Frame));
    ASSERT_TRUE(book->SetParam("BBCA.RG"));
    BoardPanel& bar = *book->m_boardPanel;
    CustomerInput::Click(*bar.m_stockCombo);
    // The typed code is meant for the open list, so the keys wait until it is shown.
    ASSERT_TRUE(PumpUntil([&] { return bar.m_stockCombo->IsPopupShown(); }));
    for (const char key : std::string("TLKM"))
        CustomerInput::Press(key);
    // Tab takes the code the list found, then moves on.
    CustomerInput::Press(WXK_TAB);
    // The new code is joined to the board already chosen, so the key ends in "RG" still.
    ASSERT_TRUE(PumpUntil([&] { return book->GetQuote().GetKey() == "SQ.TLKM.RG"; }));
    // After the first Tab the focus is in the picker; it takes the next one to reach the toggles.
    ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(bar.m_stockCombo); }));
    CustomerInput::Press(WXK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return IsFocusInWindow(bar.m_boardRG); }));
    CustomerInput::Press(WXK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return IsFocusInWindow(bar.m_boardTN); }));
    // One step back and forward again checks the order in both directions and leaves "TN" focused
    // for the Space key.
    CustomerInput::Press(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(PumpUntil([&] { return IsFocusInWindow(bar.m_boardRG); }));
    CustomerInput::Press(WXK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(bar.m_boardTN); }));
    CustomerInput::Press(' ');
    EXPECT_TRUE(PumpUntil([&] { return book->GetQuote().GetKey() == "SQ.TLKM.TN"; }));
    EXPECT_TRUE(bar.m_boardTN->GetValue());
    EXPECT_FALSE(bar.m_boardRG->GetValue());
}

TEST_F(TradeBookPanelsTest, CompleteBookSashColourFollowsTheSkin)
{
    CompleteBook* book = NewCompleteBook();
    // The colour before any theme has been applied.
    EXPECT_EQ(book->GetSashColour(), wxColour(128, 128, 128));
    book->ApplyTheme("Dark");
    EXPECT_EQ(book->GetSashColour(), wxColour(89, 89, 89));
    book->ApplyTheme("Material");
    EXPECT_EQ(book->GetSashColour(), wxColour(248, 156, 62));
    book->ApplyTheme("Classic");
    EXPECT_EQ(book->GetSashColour(), wxColour(153, 153, 153));
    // A double click on a sash does not unsplit.
    wxSplitterEvent click(wxEVT_SPLITTER_DOUBLECLICKED, book->GetOuterSplitter());
    // wxSplitterWindow unsplits on a double click only if this event is allowed, so the veto is
    // what keeps both panes.
    book->GetOuterSplitter()->ProcessWindowEvent(click);
    EXPECT_FALSE(click.IsAllowed());
    EXPECT_TRUE(book->GetOuterSplitter()->IsSplit());
    // No stock: the state text begins with the dot and the board.
    EXPECT_TRUE(book->GetParam().StartsWith(".RG{")) << book->GetParam();
}

TEST_F(TradeBookPanelsTest, TradeBookShowsTheAverageAndFollowsTheBoard)
{
    TradeBook2* panel = NewTradeBook2();
    EXPECT_EQ(panel->WindowType, 4);
    // With no sashes to save, the grid's settings follow the board directly, without the complete
    // book's part in braces.
    EXPECT_TRUE(panel->GetParam().StartsWith(".RG[")) << panel->GetParam();
    EXPECT_FALSE(panel->m_boardPanel->m_boardAll->IsShown());
    EXPECT_TRUE(panel->m_boardPanel->m_boardNG->IsShown());

    ASSERT_TRUE(panel->SetParam("BBCA.RG"));
    ASSERT_TRUE(SimHolds({"SQ.BBCA.RG", "TB.BBCA.RG"}));
    CustomGrid& grid = *panel->GetTradeBook().GetGrid();
    // Blank text and "0" in the box of column 0 both count as not filled yet.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            for (const CustomFixed::SummaryBox& box : grid.GetSummaryBar()->GetSummaryBoxes())
                if (box.column == 0 && !box.text.empty() && box.text != "0")
                    return true;
            return false;
        },
        30s));
    panel->ApplyTheme("Dark");
    PumpUntil([] { return false; }, 1200ms);
    SaveScreenshot(m_Frame, "trade-book");

    // The same stock again sends nothing.
    const std::size_t mark = m_Sim.StreamReceived().size();
    // Comes after the mark, so any frame it sent would raise the count checked below above four.
    panel->ChangeStock("BBCA", "RG");
    // Picking "NG": both keys move, and the simulator's two topics with them.
    panel->m_boardPanel->m_stock = "BBCA";
    // Board number 2 stands for "NG", as the keys checked below show.
    BoardPanelBoardEvent negotiated(panel->m_boardPanel->GetId(), 2);
    panel->ProcessWindowEvent(negotiated);
    EXPECT_EQ(panel->GetTradeBook().GetKey(), "TB.BBCA.NG");
    EXPECT_EQ(panel->GetQuote().GetKey(), "SQ.BBCA.NG");
    // Waiting here also makes sure the switch has reached the simulator before its frames are
    // counted.
    ASSERT_TRUE(SimHolds({"SQ.BBCA.NG", "TB.BBCA.NG"}));
    // Four frames for the switch (two unsubscribes, two subscribes); none for the re-pick.
    EXPECT_EQ(BookFramesFrom(mark).size(), 4U);

    // "ABCD.XX", a board no market has: read as "RG", pressed and subscribed.
    ASSERT_TRUE(panel->SetParam("ABCD.XX"));
    EXPECT_TRUE(panel->m_boardPanel->m_boardRG->GetValue());
    EXPECT_FALSE(panel->m_boardPanel->m_boardTN->GetValue());
    EXPECT_EQ(panel->GetTradeBook().GetKey(), "TB.ABCD.RG");
    EXPECT_EQ(panel->GetQuote().GetKey(), "SQ.ABCD.RG");
    // The state text carries the board actually used, so "XX" is not saved.
    EXPECT_TRUE(panel->GetParam().StartsWith("ABCD.RG[")) << panel->GetParam();

    m_Sizer->Detach(panel);
    panel->Destroy();
    PumpEvents();
    EXPECT_TRUE(SimHolds({}));
}

TEST_F(TradeBookPanelsTest, TradeBookStateComesBackOnANewPanel)
{
    TradeBook2* first = NewTradeBook2();
    ASSERT_TRUE(first->SetParam("TLKM.TN"));
    first->GetTradeBook().GetGrid()->SetSort(2, true);
    const wxString saved = first->GetParam();
    EXPECT_TRUE(saved.StartsWith("TLKM.TN[")) << saved;
    m_Sizer->Detach(first);
    first->Destroy();
    PumpEvents();

    TradeBook2* second = NewTradeBook2();
    ASSERT_TRUE(second->SetParam(saved));
    // The whole text must match, the grid's settings and sort included, not just the stock and
    // board.
    EXPECT_EQ(second->GetParam(), saved);
    EXPECT_TRUE(second->m_boardPanel->m_boardTN->GetValue());
    EXPECT_EQ(second->GetTradeBook().GetKey(), "TB.TLKM.TN");
    EXPECT_TRUE(PumpUntil([&] { return Filled(*second->GetTradeBook().GetGrid()); }, 30s))
        << "the simulator's cash market trades TLKM";
}

TEST_F(TradeBookPanelsTest, CompleteBookLadderOpensTheOrderQueueOfTheRightClickedLevel)
{
    auto opener = std::make_unique<RecordingOpener>();
    // Taken before the opener is moved into the book. Moving the pointer leaves the object where
    // it is, so the reference holds for as long as the book keeps the opener.
    const RecordingOpener& opened = *opener;
    CompleteBook* book = Place(new CompleteBook(m_Frame, m_Engine.GetSubscriptions(), m_Engine.GetMarket(),
                                                m_Engine.GetReference(), m_Engine.GetAccounts(),
                                                std::locale::classic(), std::move(opener)));
    book->ChangeStock("BBCA", "RG", false);
    OrderBook& ladder = book->GetOrderBook();
    CustomGrid& grid = *ladder.m_grid->GetGrid();
    // Cell 0,2 is the one clicked below, so it must have its text first.
    ASSERT_TRUE(PumpUntil([&] { return grid.GetNumberRows() > 0 && !grid.GetCellValue(0, 2).empty(); }, 20s));

    // A right click on the best bid records where it fell; the menu's command then opens that level.
    MenuPopup::ScopedHandler popup([](wxWindow&, wxMenu&, const wxPoint&) {});
    // CellToRect gives positions in the unscrolled grid; at the origin they differ from window
    // positions only by the labels.
    grid.Scroll(0, 0);
    const wxRect cell = grid.CellToRect(0, 2);
    // The point is the cell's corner moved past the row and column labels, plus two pixels to fall
    // inside the cell.
    wxGridEvent right(grid.GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, &grid, 0, 2,
                      cell.x + grid.GetRowLabelSize() + 2, cell.y + grid.GetColLabelSize() + 2);
    grid.GetEventHandler()->ProcessEvent(right);
    double price = 0;
    // The price starts at 0, so a call that sets nothing is caught by the next check.
    ladder.GetTable().GetCellPrice(0, 2, &price);
    ASSERT_GT(price, 0);
    wxCommandEvent command(wxEVT_MENU, ComponentUI3::OrderQueueId);
    command.SetEventObject(&ladder);
    // The popup handler above shows no menu, so the command a click on its entry would send is
    // sent to the ladder by hand.
    ladder.GetEventHandler()->ProcessEvent(command);
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(opened.m_Opened.size(), 1u);
    // Code, board, "B" for the bid side and the price as a whole number: 8000.0 gives
    // "BBCA.RG.B.8000", whereas std::to_string of the double would add six decimals.
    EXPECT_EQ(opened.m_Opened[0], "BBCA.RG.B." + std::to_string(static_cast<int>(price)));
}
} // namespace trade_book_panels_test
