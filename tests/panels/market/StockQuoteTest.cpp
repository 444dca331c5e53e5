// The stock quote board on a real display, fed by the simulated broker's
// all-quotes stream: the start state, sorting that drops untraded stocks, a
// sector choice, the change marks, the context menu's targets, the saved
// state and the feed references of two boards.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include "engine/TIKOProClass.h"
#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceData.h"
#include "engine/stream/MarketColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "panels/market/SelectedQuote.h"
#include "panels/market/StockQuote.h"
#include "panels/market/StockQuoteGridTableDT.h"
#include "panels/market/core/StockQuoteColumns.h"
#include "stream/StreamTopic.h"
#include "tests/panels/market/SimPanelTest.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SentSubscriptions.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WaitFor.h"
#include "ui/BoardPanel.h"
#include "ui/CustomGrid.h"
#include "ui/GridExcelExport.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProBoardCombo.h"
#include "ui/TIKOProComboBase.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProSectorCombo.h"
#include "ui/TIKOProSubSectorCombo.h"
#include "ui/TIKOProWatchListCombo.h"

namespace stock_quote_test
{
using namespace std::chrono_literals;
namespace Q = QuoteColumn;

// Holds a reference of its own on the all-quotes feed for the whole test. Boards therefore open
// over a filled table, and closing one does not end the feed for the rest.
class StockQuoteTest : public sim_panel_test::SimPanelTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartEngine("budi.santoso"));
        // The remarks and a priced row for every listed stock come before any board is built.
        m_Held = ScopedSubscription::Feed(m_Engine.GetSubscriptions(), StreamTopicId::AllQuotes);
        ASSERT_TRUE(WaitFor(
            [&]
            {
                // A quote row can exist before its details are complete, so the wait looks for the
                // sector of one known stock as well as for the remarks. Tests may then use the row
                // "BBCA.RG" without a null check.
                const DataTable& remarks = m_Engine.GetReference().GetRemarkTable();
                DataTable& quotes = Quotes();
                DataTable::ScopedLock lock(quotes);
                const DataRow* bbca = quotes.FindRow("BBCA.RG");
                return remarks.GetRowCount() > 0 && bbca != nullptr &&
                       bbca->GetCell(Q::Sector).ToString() == "FINANCE";
            },
            30s));
        // A horizontal sizer, so a second board or a notebook stands beside the first board and
        // shares the frame's width.
        NewFrame("Stock Quote", wxPoint(0, 0), wxSize(1500, 700), wxHORIZONTAL);
        m_Frame->Show();
    }

    void TearDown() override
    {
        // The order matters: the boards give up their references with the frame, then the fixture
        // drops its own, and the engine thread stops last, so it is still running when the feed's
        // final release is made.
        CloseFrame();
        m_Held.Reset();
        m_Engine.StopThread();
    }

    DataTable& Quotes() { return m_Engine.GetMarket().GetStockQuoteTable().Table; }

    StockQuote* AddBoard()
    {
        // Each board is handed its own feed subscription, which it gives up when it is destroyed.
        // What the menu would open is only recorded in m_Opened, so no book window appears and the
        // tests compare the recorded targets.
        auto* board =
            new StockQuote(m_Frame, m_Engine.GetMarket(), m_Engine.GetReference(), m_Engine.GetAccounts(),
                           std::locale::classic(),
                           ScopedSubscription::Feed(m_Engine.GetSubscriptions(), StreamTopicId::AllQuotes),
                           [this](const StockQuoteMenuTarget& target) { m_Opened.push_back(target); });
        m_Frame->GetSizer()->Add(board, 1, wxEXPAND);
        m_Frame->Layout();
        board->ApplyTheme("Dark");
        // An empty parameter puts the board in its start state. This is EXPECT and not ASSERT
        // because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(board->SetParam(""));
        PumpEvents();
        return board;
    }

    /// The texts of a view column over the shown rows.
    static std::vector<std::string> ColumnTexts(StockQuote& board, int column)
    {
        std::vector<std::string> texts;
        // Reads through the row view, so the index counts the rows as filtered and sorted on the
        // board, not the rows of the quote table.
        GridRowView& rows = board.GetTable()->GetRowView();
        for (int r = 0; r < static_cast<int>(rows.GetShownRows().size()); ++r)
        {
            std::string text;
            rows.GetCellValue(r, column, &text);
            texts.push_back(text);
        }
        return texts;
    }

    /// Waits until the board shows rows that all satisfy `check` (and at least `minimum` of them).
    bool ShowsRows(StockQuote& board, const std::function<bool(StockQuote&)>& check, std::size_t minimum = 1)
    {
        // The minimum is tested first and keeps `check` from running on too few rows. Without it a
        // check built on all_of would hold at once for a board that is still empty.
        return PumpUntil(
            [&] { return board.GetTable()->GetRowView().GetShownRows().size() >= minimum && check(board); },
            30s);
    }

    int RegularStockCount()
    {
        // One lock around the whole loop keeps the count and the rows from changing under the feed
        // while they are read.
        DataTable::ScopedLock lock(Quotes());
        int count = 0;
        for (int i = 0; i < Quotes().GetRowCount(); ++i)
            if (Quotes().GetRow(i)->GetCell(Q::Board).ToString() == "RG")
                ++count;
        return count;
    }

    /// A real right click on the cell at grid row `row` where it shows (the
    /// frozen columns' overlay lies over those), answered by the pop-up
    /// handler in force; true once the menu's command opened something.
    bool RightClickCell(StockQuote& board, int row, int column)
    {
        // Taken before the click, so success means that this click opened something, whatever was
        // recorded earlier.
        const std::size_t opened = m_Opened.size();
        const CustomGrid& grid = *board.GetGrid();
        // Never twice at one point: the display would take the second
        // click for the second half of a double click.
        const int nudge = 10 * (m_Clicks++ % 3 - 1);
        // Moves the real pointer, so the frame must be on screen with the cell uncovered. `nudge`
        // runs through -10, 0 and 10 pixels as m_Clicks counts up, so two clicks in a row on the
        // same cell never share a point.
        wxUIActionSimulator mouse;
        mouse.MouseMove(CellOnScreen(grid, row, column, grid.FixCol) + wxPoint(nudge, 0));
        PumpEvents();
        mouse.MouseClick(wxMOUSE_BTN_RIGHT);
        return PumpUntil([&] { return m_Opened.size() > opened; });
    }

    /// Answers every pop-up menu with the item `id`.
    static MenuPopup::Handler Choose(int id)
    {
        // The handler takes the place of the menu: it sends the command straight to the window and
        // returns once that is handled, so no menu has to be opened and closed. `id` is captured
        // by value, as the handler is used after Choose has returned.
        return [id](wxWindow& window, wxMenu&, const wxPoint&)
        {
            wxCommandEvent command(wxEVT_MENU, id);
            command.SetEventObject(&window);
            window.ProcessWindowEvent(command);
        };
    }

    /// The all-quotes unsubscribes the simulator has received.
    int AllQuotesUnsubscribes()
    {
        // Counts over everything the simulator has received so far, so a test compares the numbers
        // before and after a step instead of expecting a fixed one.
        const auto sent =
            SentSubscriptions(m_Sim.StreamReceived(), {StreamTopicOf(StreamTopicId::AllQuotes).SendTypes[0]});
        return static_cast<int>(std::count_if(
            sent.begin(), sent.end(), [](const SentSubscription& s) { return s.Record.Action == 0; }));
    }

    int AllQuotesReferences()
    {
        // The reference count belongs to the subscriptions' bookkeeping, so it is read under their
        // lock and not under the table's.
        auto guard = m_Engine.GetSubscriptions().Lock();
        return m_Engine.GetMarket().GetStockQuoteTable().RefCount;
    }

    ScopedSubscription m_Held;
    std::vector<StockQuoteMenuTarget> m_Opened;
    int m_Clicks = 0;
};

TEST_F(StockQuoteTest, ANewBoardShowsRegularRowsByCodeWithTheSubsectorHidden)
{
    StockQuote* board = AddBoard();
    EXPECT_EQ(board->WindowType, 5);
    EXPECT_FALSE(board->GetGrid()->IsColShown(StockQuoteViewColumn::SubSector));
    EXPECT_EQ(board->m_NotationsPicker->GetValue(), "ALL");
    EXPECT_EQ(board->m_SectorPicker->GetValue(), "ALL SECTORS");
    EXPECT_EQ(board->m_SubSectorPicker->GetValue(), "ALL SUBSECTORS");
    EXPECT_EQ(board->GetBoardIndex(), 1);
    EXPECT_EQ(board->m_SectorPicker->GetToolTipText(), "Sector");
    // Serves only as the least number of rows to wait for. The check counts again on each poll, so
    // a stock that the feed adds meanwhile does not make the two numbers disagree for good.
    const int regular = RegularStockCount();
    ASSERT_TRUE(ShowsRows(
        *board,
        [&](StockQuote& b)
        {
            const auto markets = ColumnTexts(b, StockQuoteViewColumn::Market);
            return static_cast<int>(markets.size()) == RegularStockCount() &&
                   std::all_of(markets.begin(), markets.end(),
                               [](const std::string& m) { return m == "RG"; });
        },
        static_cast<std::size_t>(regular)));
    const auto codes = ColumnTexts(*board, StockQuoteViewColumn::Code);
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    SaveScreenshot(m_Frame, "stock-quote");

    // Sorting by "Vol" leaves out the stocks without a trade today; "Code" brings them back.
    constexpr int kVolume = 19;
    board->GetGrid()->SetSort(kVolume, false);
    ASSERT_TRUE(ShowsRows(*board,
                          [&](StockQuote& b)
                          {
                              GridRowView& rows = b.GetTable()->GetRowView();
                              // The new order reaches the row view some time after SetSort. Until
                              // then the rows are still those of the old sort, and their volumes
                              // say nothing about this one.
                              if (rows.GetSortColumn() != kVolume)
                                  return false;
                              for (int r = 0; r < static_cast<int>(rows.GetShownRows().size()); ++r)
                              {
                                  // Starts at 0, so a cell that delivers no number counts as a
                                  // stock without trades and keeps the check from passing.
                                  double volume = 0;
                                  rows.GetCellValue(r, kVolume, &volume);
                                  if (!(volume > 0))
                                      return false;
                              }
                              return true;
                          }));
    board->GetGrid()->SetSort(StockQuoteViewColumn::Code, true);
    // Only the number of rows matters here: it must return to every regular stock, including those
    // the volume sort had left out.
    EXPECT_TRUE(ShowsRows(*board, [&](StockQuote& b)
                          { return static_cast<int>(ColumnTexts(b, 1).size()) == RegularStockCount(); }));
}

TEST_F(StockQuoteTest, ANarrowBoardShrinksItsPickersNeverItsBoardToggles)
{
    StockQuote* board = AddBoard();
    // The page at the main window's first width, and narrower.
    for (const int width : {1500, 1000, 760})
    {
        SCOPED_TRACE(width);
        m_Frame->SetClientSize(width, 700);
        m_Frame->Layout();
        PumpEvents();
        const BoardPanel& toggles = *board->m_BoardPanel;
        for (const wxToggleButton* toggle :
             {toggles.m_boardAll, toggles.m_boardRG, toggles.m_boardNG, toggles.m_boardTN})
        {
            SCOPED_TRACE(toggle->GetLabel().utf8_string());
            // The best size is what the label needs, so a toggle narrower than that would show its
            // text cut.
            EXPECT_GE(toggle->GetSize().x, toggle->GetBestSize().x) << "cut off";
            // The toggles are children of the board panel, so their own positions count from
            // there. Going through screen coordinates makes them relative to the board, whose edge
            // is what they are measured against.
            const wxRect onBoard(board->ScreenToClient(toggle->GetScreenPosition()), toggle->GetSize());
            EXPECT_LE(onBoard.GetRight(), board->GetClientSize().x - 1) << "past the board's edge";
        }
    }
}

TEST_F(StockQuoteTest, ASectorNarrowsTheRowsAndResetsTheSubSector)
{
    StockQuote* board = AddBoard();
    // Set before the sector so that there is a choice to lose; without it the reset to "ALL
    // SUBSECTORS" could not be seen.
    board->m_SubSectorPicker->SetText("BANK");
    board->m_SectorPicker->SetText("FINANCE");
    // Setting the picker's text is followed by the event of an accepted choice, sent by hand with
    // the sector picker's id, so no list has to be opened. The board handles it before
    // ProcessWindowEvent returns, and the sub-sector can be checked at once.
    TIKOProComboEvent picked(EVT_TIKOPRO_COMBO, StockQuoteUI::kSectorPickerId);
    picked.m_accepted = 1;
    board->ProcessWindowEvent(picked);
    EXPECT_EQ(board->m_SubSectorPicker->GetValue(), "ALL SUBSECTORS");
    const DataTable& subSectors = board->GetLists().GetSubSectorList();
    EXPECT_GT(subSectors.GetRowCount(), 1);
    constexpr int kSector = 37;
    ASSERT_TRUE(ShowsRows(*board,
                          [&](StockQuote& b)
                          {
                              const auto sectors = ColumnTexts(b, kSector);
                              return std::all_of(sectors.begin(), sectors.end(),
                                                 [](const std::string& s) { return s == "FINANCE"; });
                          }));
    // The check above would also hold if the whole table were finance stocks; fewer rows than the
    // full count show that some were really left out.
    EXPECT_LT(static_cast<int>(ColumnTexts(*board, 1).size()), RegularStockCount());
}

TEST_F(StockQuoteTest, ReturnInTheBoardOrSectorPickerKeepsItsChoiceAndAnEmptyBoardExportsNothing)
{
    StockQuote* board = AddBoard();
    ASSERT_TRUE(ShowOnScreen(*m_Frame));
    ASSERT_TRUE(ShowsRows(*board, [](StockQuote&) { return true; }));
    const std::size_t shown = board->GetTable()->GetRowView().GetShownRows().size();
    // The element type is spelled out because the two pickers are of different classes, from which
    // the compiler could not deduce a common one.
    for (TIKOProComboBase* picker :
         std::initializer_list<TIKOProComboBase*>{board->m_TradeBoardPicker, board->m_SectorPicker})
    {
        SCOPED_TRACE(picker->GetToolTipText().utf8_string());
        const wxString before = picker->GetValue();
        ASSERT_FALSE(before.empty());
        // Twice: the second Return meets the list as the first left it.
        for (int round = 0; round < 2; ++round)
        {
            CustomerInput::Click(*picker);
            ASSERT_TRUE(PumpUntil([&] { return picker->IsPopupShown(); }));
            CustomerInput::Press(WXK_RETURN);
            ASSERT_TRUE(PumpUntil([&] { return !picker->IsPopupShown(); }));
            PumpEvents();
            EXPECT_EQ(picker->GetValue(), before);
        }
        // An unchanged text is not enough: the number of shown rows must also be what it was, so
        // Return has not quietly applied another filter.
        EXPECT_TRUE(ShowsRows(*board, [&](StockQuote& b)
                              { return b.GetTable()->GetRowView().GetShownRows().size() == shown; }));
    }

    // A sector no stock is in leaves the board empty: its export saves nothing and says so.
    TempWorkDir dir;
    MessageBoxCapture capture;
    // The filter compares with the sectors in the table, so a name that none of them has empties
    // the board without touching the data.
    board->m_SectorPicker->SetText("NO SUCH SECTOR");
    TIKOProComboEvent picked(EVT_TIKOPRO_COMBO, StockQuoteUI::kSectorPickerId);
    picked.m_accepted = 1;
    board->ProcessWindowEvent(picked);
    ASSERT_TRUE(PumpUntil([&] { return board->GetTable()->GetRowView().GetShownRows().empty(); }));
    CustomerInput::Click(*board->m_BoardPanel->m_exportButton);
    ASSERT_TRUE(PumpUntil([&] { return !capture.Messages().empty(); }));
    EXPECT_EQ(capture.Messages().back().text, NothingShownText);
    // "Exports" is relative to the working directory. exists() has to come first, because
    // is_empty() throws for a path that is not there.
    EXPECT_FALSE(std::filesystem::exists("Exports") && !std::filesystem::is_empty("Exports"));
}

TEST_F(StockQuoteTest, ChangeMarksAreClearedForTheWholeTable)
{
    StockQuote* board = AddBoard();
    (void)board;
    // A mark set now, as the feed sets them, is gone after the board's next
    // clearing from the copy of the table the board reads.
    const DataTable& shown = Quotes().ReadersCopy();
    const auto marked = [&]
    {
        DataTable::ScopedLock lock(shown);
        return shown.FindRow("BBCA.RG")->IsHighlighted(Q::Low);
    };
    {
        // The inner block ends this lock before `marked` takes the lock of the copy.
        DataTable::ScopedLock lock(Quotes());
        Quotes().FindRow("BBCA.RG")->SetHighlight(Q::Low);
    }
    // No events have run since the mark was set, so the board's timer cannot have cleared it yet.
    // Without this check a mark that never reached the copy would pass the wait below.
    ASSERT_TRUE(marked());
    EXPECT_TRUE(PumpUntil([&] { return !marked(); }, 20s));
}

// A board on a live market, beside a notebook holding a quote box: each of
// its ticks repaints only the cells the commit finds changed, never the
// board's pickers; and once the market stops, the board shows, pixel for
// pixel, what a full repaint shows: the last values and the marks cleared
// since, nothing stale.
TEST_F(StockQuoteTest, ALiveBoardRepaintsItsChangedCellsAloneAndEndsShowingTheLastValues)
{
    StockQuote* board = AddBoard();
    auto* notebook = new wxNotebook(m_Frame, wxID_ANY);
    auto* quote = new SelectedQuote(notebook, m_Engine.GetSubscriptions(), m_Engine.GetMarket(),
                                    m_Engine.GetReference(), std::locale::classic());
    notebook->AddPage(quote, "Quote");
    m_Frame->GetSizer()->Add(notebook, 0, wxEXPAND);
    m_Frame->Layout();
    quote->SetStock("SQ.BBCA.RG");
    CustomGrid& grid = *board->GetGrid();
    ASSERT_TRUE(ShowsRows(
        *board, [](StockQuote&) { return true; }, 10));

    int commits = 0;
    // Skip() lets the event travel on to the handlers that were there before, so counting does not
    // change how the grid behaves.
    grid.Bind(EVT_CUSTOMGRID_DATA_UPDATED,
              [&commits](wxCommandEvent& event)
              {
                  ++commits;
                  event.Skip();
              });
    int refreshTicks = 0;
    int clearingTicks = 0;
    board->Bind(wxEVT_TIMER,
                [&](wxTimerEvent& event)
                {
                    // The board's timers share this handler and are told apart by their interval:
                    // one of 2000 ms or more is taken as the clearing of the marks, a shorter one
                    // as a refresh. Skip() then leaves the tick to the board itself.
                    ++(event.GetInterval() >= 2000 ? clearingTicks : refreshTicks);
                    event.Skip();
                });
    std::vector<std::shared_ptr<int>> pickerPaints;
    for (wxWindow* window : Descendants(*board))
        if (dynamic_cast<TIKOProComboBase*>(window) != nullptr)
            pickerPaints.push_back(CountPaints(*window));
    // Guards the checks below, which loop over this list and would pass without testing anything
    // if no picker had been found.
    ASSERT_GE(pickerPaints.size(), 5U);
    // The board has settled: the first fill and the fit of the columns are done.
    ASSERT_TRUE(PumpUntil([&] { return commits >= 2; }, 30s));
    for (const auto& paints : pickerPaints)
        *paints = 0;

    // Four more commits prove that the market moved and the grid was updated in the meantime; only
    // then does a count of 0 for the pickers mean anything.
    const int seen = commits;
    ASSERT_TRUE(PumpUntil([&] { return commits >= seen + 4; }, 30s)) << "the market does not move";
    for (const auto& paints : pickerPaints)
        EXPECT_EQ(*paints, 0);

    // The market stops; a clearing of the marks and two refreshes later the
    // board is what it would be if it were painted whole.
    m_Engine.StopThread();
    // Noted after the engine has stopped, so the ticks waited for below all work on final data.
    // One clearing takes off the last marks, two refreshes bring the last values in, and
    // IsRefreshBusy() rules out a refresh still under way.
    const int refreshed = refreshTicks;
    const int cleared = clearingTicks;
    ASSERT_TRUE(PumpUntil(
        [&] { return clearingTicks > cleared && refreshTicks >= refreshed + 2 && !grid.IsRefreshBusy(); },
        30s));
    PumpEvents();
    const auto shown = [&]
    {
        // Update() paints at once whatever is still waiting to be drawn, in the grid and each
        // window inside it, so the picture does not depend on when the display gets round to it.
        for (wxWindow* window : Descendants(grid))
            window->Update();
        return CaptureWindow(&grid);
    };
    // The first picture is what the cell-by-cell repaints have left behind, the second follows a
    // repaint of the whole grid. A cell that was changed but not redrawn would differ between the
    // two.
    const wxImage before = shown();
    grid.RefreshWithOverlays();
    grid.GetGridWindow()->Refresh();
    EXPECT_EQ(DifferentPixels(before, shown()), 0);
}

TEST_F(StockQuoteTest, TheMenuOpensTheBooksOfTheClickedRow)
{
    StockQuote* board = AddBoard();
    {
        // A stock on the negotiated market, alone in a sector of its own.
        DataTable::ScopedLock lock(Quotes());
        // Gives the row the fields that the filters below and the menu rely on: board "NG", a
        // sector no other row is meant to share, and the id "ZZZZ.NG", which is what the books are
        // opened with.
        DataRow* row = Quotes().BeginRow();
        row->SetString(Q::Id, "ZZZZ.NG");
        row->SetString(Q::Code, "ZZZZ");
        row->SetString(Q::Board, "NG");
        row->SetString(Q::Sector, "ZZ TEST");
        Quotes().CommitRow();
    }
    // Before the first right click there is no row to act on.
    {
        MenuPopup::ScopedHandler answer(Choose(StockQuoteUI::kOrderBookId));
        // Sent to the board itself and not to a cell, so it asks for the background's menu. The
        // handler answers with the order book, but with no row clicked yet nothing may be opened.
        wxMouseEvent press(wxEVT_RIGHT_DOWN);
        board->ProcessWindowEvent(press);
    }
    EXPECT_TRUE(m_Opened.empty());

    // Index 2 is the negotiated market "NG" and index 1 the regular "RG". Together with the sector
    // this leaves the added row alone at grid row 0, where the clicks below land.
    board->SetBoardFilter(2);
    board->m_SectorFilter.SetFilterValue("ZZ TEST");
    ASSERT_TRUE(ShowsRows(
        *board, [](StockQuote& b)
        { return ColumnTexts(b, StockQuoteViewColumn::Code) == std::vector<std::string>{"ZZZZ"}; }));
    for (const int item :
         {StockQuoteUI::kOrderBookId, StockQuoteUI::kTradeBookId, StockQuoteUI::kCompleteBookId})
    {
        MenuPopup::ScopedHandler answer(Choose(item));
        ASSERT_TRUE(RightClickCell(*board, 0, StockQuoteViewColumn::Code));
    }
    // On the negotiated market the order book and the complete book both lead to the
    // advertisements; only the trade book is the same kind as elsewhere.
    const std::vector<StockQuoteMenuTarget> negotiated = {{StockQuoteOpener::Advertisement, "ZZZZ.NG"},
                                                          {StockQuoteOpener::TradeBook, "ZZZZ.NG"},
                                                          {StockQuoteOpener::Advertisement, "ZZZZ.NG"}};
    EXPECT_EQ(m_Opened, negotiated);

    m_Opened.clear();
    board->SetBoardFilter(1);
    board->m_SectorFilter.SetFilterValue("ALL SECTORS");
    ASSERT_TRUE(ShowsRows(*board, [](StockQuote& b)
                          { return ColumnTexts(b, StockQuoteViewColumn::Code).size() > 1; }));
    // Read only after the filters have taken effect, as row 0 was ZZZZ until then.
    const std::string first = ColumnTexts(*board, StockQuoteViewColumn::Code).front();
    {
        MenuPopup::ScopedHandler answer(Choose(StockQuoteUI::kCompleteBookId));
        ASSERT_TRUE(RightClickCell(*board, 0, StockQuoteViewColumn::Code));
    }
    {
        // The background's menu acts on the row last clicked.
        MenuPopup::ScopedHandler answer(Choose(StockQuoteUI::kOrderBookId));
        wxMouseEvent press(wxEVT_RIGHT_DOWN);
        board->ProcessWindowEvent(press);
    }
    // The second entry has the same stock as the first although its press touched no cell, while
    // the kind follows the item chosen: a regular stock has a complete book and an order book of
    // its own.
    const std::vector<StockQuoteMenuTarget> regular = {{StockQuoteOpener::CompleteBook, first + ".RG"},
                                                       {StockQuoteOpener::OrderBook, first + ".RG"}};
    EXPECT_EQ(m_Opened, regular);
}

TEST_F(StockQuoteTest, TheMenuOpensTheBookOfTheRowUnderTheMouseOnFrozenAndScrollingColumns)
{
    // Short enough that the board scrolls.
    m_Frame->SetSize(wxSize(1500, 360));
    StockQuote* board = AddBoard();
    const int regular = RegularStockCount();
    ASSERT_TRUE(ShowsRows(
        *board, [&](StockQuote& b) { return static_cast<int>(ColumnTexts(b, 1).size()) == regular; },
        static_cast<std::size_t>(regular)));
    // The codes in shown order, taken once all regular stocks are there. They serve as the list of
    // what each grid row should open, so the order must hold for the rest of the test, as it does
    // when sorted by code.
    const std::vector<std::string> codes = ColumnTexts(*board, StockQuoteViewColumn::Code);
    CustomGrid& grid = *board->GetGrid();
    constexpr int kLast = 8;
    // Column 8 must lie beyond the frozen ones; otherwise both columns of the cases would be
    // clicked on the overlay and the scrolling part would go untested.
    ASSERT_GE(kLast, StockQuoteViewColumn::FrozenCount) << "a column that scrolls sideways";
    MenuPopup::ScopedHandler answer(Choose(StockQuoteUI::kOrderBookId));
    const struct
    {
        int scrollUnits;
        int column;
    } cases[] = {
        {0, StockQuoteViewColumn::Code},
        {0, kLast},
        {6, StockQuoteViewColumn::Code},
        {6, kLast},
    };
    for (const auto& c : cases)
    {
        // Counted in scroll units from the top, not in pixels and not from the last place, so each
        // case sets its own position.
        grid.Scroll(0, c.scrollUnits);
        grid.RefreshWithOverlays();
        PumpEvents();
        int first = -1;
        int last = -1;
        ASSERT_TRUE(grid.GetVisibleRowRange(first, last));
        // Holds when the first visible row is above 0 in exactly the cases that scroll. If the
        // board had room for all its rows, the scrolled cases would only repeat the others.
        ASSERT_EQ(first > 0, c.scrollUnits > 0) << "the board scrolls";
        // Rows are counted from the first visible one, so after scrolling the same place on the
        // screen means another stock. A target that ignored the scrolling would name a code from
        // the top of the list.
        for (const int row : {first + 1, first + 4})
        {
            ASSERT_LE(row, last);
            ASSERT_TRUE(RightClickCell(*board, row, c.column)) << c.scrollUnits << "," << c.column;
            const StockQuoteMenuTarget opened{StockQuoteOpener::OrderBook,
                                              codes[static_cast<std::size_t>(row)] + ".RG"};
            EXPECT_EQ(m_Opened.back(), opened)
                << "row " << row << ", column " << c.column << ", scrolled by " << c.scrollUnits;
        }
    }
}

TEST_F(StockQuoteTest, TheSavedStateComesBackOnANewBoard)
{
    StockQuote* board = AddBoard();
    // The saved form is the grid's settings in brackets, the board index, then the sector in
    // brackets. The string stops there, so the sub-sector and the notations must fall back to
    // their "ALL" entries.
    board->SetParam("[" + board->GetGrid()->SaveSettings() + "]2[FINANCE]");
    EXPECT_EQ(board->GetBoardIndex(), 2);
    EXPECT_EQ(board->m_SectorPicker->GetValue(), "FINANCE");
    EXPECT_EQ(board->m_SubSectorPicker->GetValue(), "ALL SUBSECTORS");
    EXPECT_EQ(board->m_NotationsPicker->GetValue(), "ALL");
    board->m_NotationsPicker->SetText("X E ");
    // The text alone is not enough: the event is what makes the board take the notations over as a
    // filter, and so into what GetParam() saves.
    TIKOProComboEvent picked(EVT_TIKOPRO_COMBO, StockQuoteUI::kNotationsPickerId);
    board->ProcessWindowEvent(picked);
    const wxString saved = board->GetParam();

    StockQuote* restored = AddBoard();
    restored->SetParam(saved);
    // Saving again must give the very same string, which covers the grid's settings as well. The
    // two lines after it look at the filters themselves, so that a restored picker text without
    // its effect on the rows would be noticed.
    EXPECT_EQ(restored->GetParam(), saved);
    EXPECT_EQ(restored->m_NotationFilter.GetFilterValue().ToString(), "X E ");
    EXPECT_EQ(restored->m_BoardFilter.GetFilterValue().ToString(), "NG");
}

TEST_F(StockQuoteTest, EachBoardHoldsOneReferenceOnTheAllQuotesFeed)
{
    // Already includes the fixture's own reference, so the test compares with this number and not
    // with 0.
    const int before = AllQuotesReferences();
    StockQuote* first = AddBoard();
    StockQuote* second = AddBoard();
    EXPECT_EQ(AllQuotesReferences(), before + 2);
    first->Destroy();
    PumpEvents();
    EXPECT_EQ(AllQuotesReferences(), before + 1);
    second->Destroy();
    PumpEvents();
    EXPECT_EQ(AllQuotesReferences(), before);
    // The test's own reference was the last: dropping it ends the feed at the simulator.
    const int unsubscribes = AllQuotesUnsubscribes();
    // With both boards gone this is the last reference. The count falls to 0 at once, but the
    // request still has to travel to the simulator, so its arrival is waited for. Exactly one more
    // unsubscribe is expected: closing the boards must not have sent any later than the count
    // above.
    m_Held.Reset();
    EXPECT_EQ(AllQuotesReferences(), 0);
    EXPECT_TRUE(WaitFor([&] { return AllQuotesUnsubscribes() == unsubscribes + 1; }));
}
} // namespace stock_quote_test
