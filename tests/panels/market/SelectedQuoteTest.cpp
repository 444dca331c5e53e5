// The quote box on a real display over the engine's own tables, filled here
// by hand: what it shows of a stock, when it subscribes and releases, how it
// switches stocks, clears and takes a skin. Its refresh ticks are driven
// through its timer's event, so nothing waits on the clock.
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <locale>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "engine/TIKOProClass.h"
#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/stream/MarketColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "panels/market/SelectedQuote.h"
#include "stream/QuoteRecord.h"
#include "tables/DataTable.h"
#include "tests/panels/market/SimPanelTest.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SentSubscriptions.h"
#include "tests/support/SimProcess.h"
#include "ui/BoardPanel.h"
#include "ui/CompositeUI.h"
#include "ui/core/NumberText.h"

namespace selected_quote_test
{
namespace Q = QuoteColumn;

// Reads the label's own string rather than what is painted, so a figure that is drawn with an
// ellipsis still compares by its whole text.
std::string Text(const wxStaticText* label)
{
    return label->GetLabel().utf8_string();
}

/// The colour as the engine writes it, 0x00BBGGRR.
int LongColour(const wxColour& colour)
{
    return static_cast<int>(colour.GetRGB());
}

/// A remark string of `length` characters: "-" but for the given positions.
std::string Remarks(std::size_t length, std::initializer_list<std::pair<std::size_t, char>> marks)
{
    std::string remarks(length, '-');
    // Each position must lie below `length`, as operator[] does not check it: {20, 'E'} fits a
    // string of 24, where the last position is 23.
    for (const auto& [position, character] : marks)
        remarks[position] = character;
    return remarks;
}

// These follow the byte order of LongColour, red in the lowest byte: kRed is plain 0x0000FF, and
// kYellow is red 0xFC with green 0xFF and no blue.
constexpr int kYellow = 0x00FFFC;
constexpr int kGreen = 0x00FF00;
constexpr int kRed = 0x0000FF;

/// A "Quote box" frame, not shown yet, holding one box over `engine`'s market.
SelectedQuote* NewBoxFrame(TIKOProClass& engine, wxFrame*& frame)
{
    // Both windows are made with plain `new` because wxWidgets owns them: the box goes with its
    // parent frame, and the frame must be ended with Destroy(). `engine` has to outlive them,
    // since the box releases its stock there when it is destroyed.
    frame = new wxFrame(nullptr, wxID_ANY, "Quote box", wxPoint(20, 20), wxSize(520, 200));
    auto* box = new SelectedQuote(frame, engine.GetSubscriptions(), engine.GetMarket(), engine.GetReference(),
                                  CommaLocale());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(box, 1, wxEXPAND);
    frame->SetSizer(sizer);
    return box;
}

// Starts no engine thread, so the rows a box shows come from PutQuote, PutStock and PutRemark. A
// test either calls Tick() and checks at once, or pumps events and lets the box's running timer do
// the refresh.
class SelectedQuoteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Box = NewBoxFrame(m_Engine, m_Frame);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
    }

    void TearDown() override
    {
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        // Destroy() on a top-level window only queues its deletion. Pumping events here carries it
        // out while m_Engine still exists for the box to release its stock in.
        PumpEvents();
    }

    /// One refresh tick, as the box's timer gives it.
    void Tick()
    {
        // The event is built from the box's own timer and so carries that timer's id, which a
        // handler bound to the id needs. ProcessEvent runs the handler before it returns, so a
        // test may check the labels on the next line.
        wxTimerEvent tick(m_Box->m_timer);
        m_Box->GetEventHandler()->ProcessEvent(tick);
    }

    // Tells two states apart: no value means the key was never subscribed, while 0 means it was
    // subscribed and then released.
    std::optional<int> Subscribers(const std::string& key)
    {
        return m_Engine.GetSubscriptions().QuoteKeyCount(key);
    }

    /// A quote row as the stream writes it: prices with their colours.
    void PutQuote(const std::string& code, float close, float previous, float low, double volume,
                  double value)
    {
        DataTable& table = m_Engine.GetMarket().GetStockQuoteTable().Table;
        // Held from the search to the commit, so that the row pointer stays good and a reader
        // taking the same lock never meets a half-written row.
        DataTable::ScopedLock lock(table);
        // The table is keyed without the "SQ." of the subscription key: a box set to "SQ.ABCD.RG"
        // shows the row "ABCD.RG". A second call for the same code rewrites that row instead of
        // adding another.
        DataRow* row = table.FindRow(code + ".RG");
        if (row == nullptr)
        {
            row = table.BeginRow();
            row->SetString(Q::Id, code + ".RG");
        }
        row->SetFloat(Q::Previous, previous);
        row->SetFloat(Q::Close, close);
        // The comparison is strict, so a close equal to the previous price is written in red, not
        // green.
        row->SetTextColour(Q::Close, close > previous ? kGreen : kRed);
        row->SetFloat(Q::Low, low);
        // Red whatever the price, so a low of 0 that turns up yellow shows that the box chose the
        // colour itself and did not take the cell's.
        row->SetTextColour(Q::Low, kRed);
        row->SetFloat(Q::Change, close - previous);
        row->SetTextColour(Q::Change, close > previous ? kGreen : kRed);
        // For a close of 1250 over 1200 this is 50 * 100 / 1200 = 4.1667, which the box shows as
        // "50 (4.17%)". `previous` must not be 0.
        row->SetFloat(Q::ChangePercent, static_cast<float>((close - previous) * 100 / previous));
        row->SetDouble(Q::Volume, volume);
        row->SetDouble(Q::Value, value);
        table.CommitRow();
    }

    // Adds a row on each call without looking for an old one, unlike PutQuote, so a test calls it
    // once for each code.
    void PutStock(const std::string& code, const std::string& remarks, const std::string& stockType)
    {
        DataTable& table = m_Engine.GetReference().GetStockListTable();
        DataTable::ScopedLock lock(table);
        DataRow* row = table.BeginRow();
        row->SetString(StockListColumn::Code, code);
        row->SetString(StockListColumn::Remarks2, remarks);
        row->SetString(StockListColumn::StockType, stockType);
        table.CommitRow();
    }

    // `key` joins a position in the stock's remark string, in two digits, to the character found
    // there: 'W' at position 2 is looked up as "02.W".
    void PutRemark(const std::string& key, const std::string& description)
    {
        DataTable& table = m_Engine.GetReference().GetRemarkTable();
        DataTable::ScopedLock lock(table);
        DataRow* row = table.BeginRow();
        row->SetString(RemarkColumn::Id, key);
        row->SetString(RemarkColumn::Description, description);
        table.CommitRow();
    }

    // A member of the fixture, so it is destroyed only after TearDown has run and the windows that
    // refer to it are gone.
    TIKOProClass m_Engine;
    wxFrame* m_Frame = nullptr;
    SelectedQuote* m_Box = nullptr;
};

TEST_F(SelectedQuoteTest, AFreshBoxIsEmptyAndAnEmptyKeySubscribesNothing)
{
    EXPECT_TRUE(m_Box->GetKey().empty());
    EXPECT_FALSE(m_Box->m_timer.IsRunning());
    EXPECT_EQ(m_Box->GetBackgroundColour(), *wxBLACK);
    const wxFont font = m_Box->GetFont();
    EXPECT_EQ(font.GetPointSize(), 10);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL);
    for (const wxStaticText* value : {m_Box->m_lastValue, m_Box->m_valueValue, m_Box->m_offerVolumeValue})
        EXPECT_EQ(Text(value), "0");
    EXPECT_EQ(LongColour(m_Box->m_lastValue->GetForegroundColour()), kYellow);
    EXPECT_EQ(LongColour(m_Box->m_valueValue->GetForegroundColour()), 0xEE82EE);
    EXPECT_EQ(Text(m_Box->m_notesLabel), "-------------------------");

    m_Box->SetStock("");
    // No value, rather than 0: the empty key must not even leave an entry behind.
    EXPECT_FALSE(Subscribers("").has_value());
    EXPECT_TRUE(m_Engine.GetSubscriptions().Registry().empty()) << "nothing was subscribed";
    EXPECT_FALSE(m_Box->m_timer.IsRunning());
    EXPECT_EQ(Text(m_Box->m_changeValue), "0 (0.00%)");
}

TEST_F(SelectedQuoteTest, ShowsTheStocksFiguresAndNotations)
{
    // The low of 0 is there for the colour rule of a missing price; volume and value are chosen so
    // that the average comes out as a round figure.
    PutQuote("ABCD", 1250, 1200, 0, 100, 15000000);
    // Position 27 is never read, whatever the remark table says of it.
    PutStock("ABCD", Remarks(31, {{2, 'W'}, {20, 'E'}, {27, 'X'}, {28, 'X'}}), "Saham_CALL");
    PutRemark("02.W", "Special monitoring");
    PutRemark("20.E", "Negative equity");
    PutRemark("27.X", "Never shown at 27");
    PutRemark("28.X", "Special monitoring board");

    m_Box->SetStock("SQ.ABCD.RG");
    EXPECT_EQ(m_Box->GetKey(), "SQ.ABCD.RG");
    EXPECT_EQ(Subscribers("SQ.ABCD.RG"), 1);
    EXPECT_TRUE(m_Box->m_timer.IsRunning());
    // The box's own timer shows the stock within a few ticks.
    ASSERT_TRUE(PumpUntil([&] { return Text(m_Box->m_lastValue) == "1,250"; }));

    EXPECT_EQ(LongColour(m_Box->m_lastValue->GetForegroundColour()), kGreen);
    EXPECT_EQ(Text(m_Box->m_lowValue), "0");
    EXPECT_EQ(LongColour(m_Box->m_lowValue->GetForegroundColour()), kYellow) << "a price of 0 is yellow";
    EXPECT_EQ(Text(m_Box->m_previousValue), "1,200");
    EXPECT_EQ(Text(m_Box->m_changeValue), "50 (4.17%)");
    EXPECT_EQ(Text(m_Box->m_valueValue), "15.0M");
    EXPECT_EQ(Text(m_Box->m_volumeValue), "100");
    // The average is value / volume / 100: 15,000,000 / 100 / 100 = 1,500. It lies above the
    // previous price of 1,200 and is therefore green.
    EXPECT_EQ(Text(m_Box->m_averageValue), "1,500");
    EXPECT_EQ(LongColour(m_Box->m_averageValue->GetForegroundColour()), kGreen);

    // Positions 20 and 28 give the letters, each followed by a space. The 'W' at position 2 is no
    // notation; its description goes to the notes instead.
    EXPECT_EQ(Text(m_Box->m_notationLabel), "E X ");
    EXPECT_EQ(LongColour(m_Box->m_notationLabel->GetBackgroundColour()), kRed);
    EXPECT_EQ(m_Box->m_notationLabel->GetToolTipText(), "E Negative equity\r\nX Special monitoring board");
    // The stock type "Saham_CALL" brings the first note and the remark "02.W" the second. Each
    // note ends in three spaces, the last one too.
    EXPECT_EQ(Text(m_Box->m_notesLabel), "CALL AUCTION   Special monitoring   ");
    EXPECT_TRUE(m_Box->m_notesLabel->GetToolTipText().empty());
    PumpEvents();
    SaveScreenshot(m_Frame, "quote-box");
}

// In a narrow pane the three columns of figures share the whole width
// 3 : 2 : 2, so that Open, Value and Volume keep the room for their digits.
TEST_F(SelectedQuoteTest, TheThreeColumnsShareTheWholeWidthInANarrowPane)
{
    PutQuote("ABCD", 1250, 1200, 1100, 987654321, 549744642400.0);
    m_Box->SetStock("SQ.ABCD.RG");
    ASSERT_TRUE(PumpUntil([&] { return Text(m_Box->m_lastValue) == "1,250"; }));
    // The captions are found by their text among the box's children. A caption that is not found
    // gives -1, which fails the checks below, as none of the expected places is that far left.
    const auto captionAt = [&](const char* caption)
    {
        for (wxWindow* child : m_Box->GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(child);
                label != nullptr && label->GetLabel() == caption)
                return label->GetPosition().x;
        return -1;
    };
    for (const int width : {245, 300, 520})
    {
        m_Frame->SetClientSize(wxSize(width, 200));
        m_Frame->Layout();
        PumpEvents(3);
        // Measured on the box and not taken from `width`, so the expected places follow the room
        // the box really got.
        const int whole = m_Box->GetClientSize().x;
        SCOPED_TRACE(whole);
        EXPECT_EQ(captionAt("Lst:"), 0);
        // Of seven parts the first column takes three and the second two, so the others start at
        // 3/7 and 5/7: in a box 245 wide, at 105 and 175. The tolerance of 2 allows for rounding
        // to whole pixels.
        EXPECT_NEAR(captionAt("Prv:"), whole * 3 / 7, 2);
        EXPECT_NEAR(captionAt("Op:"), whole * 5 / 7, 2);
        // GetRight() is the last pixel inside the rectangle, hence whole - 1 for a label that ends
        // at the box's edge.
        EXPECT_NEAR(m_Box->m_volumeValue->GetRect().GetRight(), whole - 1, 2);
        // Each figure must keep at least half of a two-part column: 35 pixels in a box 245 wide,
        // where such a column has 70.
        for (wxStaticText* value : {m_Box->m_openValue, m_Box->m_valueValue, m_Box->m_volumeValue})
            EXPECT_GE(value->GetSize().x, whole * 2 / 7 / 2) << value->GetLabel();
    }
}

// A new price of the same width leaves every label of the box where it was
// (the box is not laid out again, so nothing of the page behind it is
// repainted); a figure cut by its place carries its whole text as its
// tooltip, which follows each new width of the box.
TEST_F(SelectedQuoteTest, AFigureThatKeepsItsRoomMovesNothingAndACutOneCarriesItsTooltip)
{
    m_Frame->SetClientSize(wxSize(245, 200));
    m_Frame->Layout();
    PutQuote("ABCD", 1250, 1200, 1100, 987654321, 549744642400.0);
    m_Box->SetStock("SQ.ABCD.RG");
    ASSERT_TRUE(PumpUntil([&] { return Text(m_Box->m_lastValue) == "1,250"; }));
    wxStaticText& volume = *m_Box->m_volumeValue;
    // Checks the label as well as the tooltip: the cut must be a matter of drawing only, with the
    // label's string left whole.
    const auto tipIsTheFigure = [&]
    {
        return volume.GetToolTipText() == "987.7M" && Text(&volume) == "987.7M";
    };
    ASSERT_TRUE(PumpUntil(tipIsTheFigure)) << Text(&volume) << " tip " << volume.GetToolTipText();
    EXPECT_TRUE(LabelTextEllipsized(volume));

    // Bound only after the first figures have settled, so the layout they caused is not counted.
    // Skip() passes each size event on to the label's own handling.
    int moves = 0;
    for (wxWindow* child : m_Box->GetChildren())
        child->Bind(wxEVT_SIZE,
                    [&moves](wxSizeEvent& event)
                    {
                        ++moves;
                        event.Skip();
                    });
    // Last goes from "1,250" to "1,260" and the change from "50 (4.17%)" to "60 (5.00%)": as many
    // characters as before, so no label needs more room.
    PutQuote("ABCD", 1260, 1200, 1100, 987654321, 549744642400.0);
    ASSERT_TRUE(PumpUntil([&] { return Text(m_Box->m_lastValue) == "1,260"; }));
    // rfind with position 0 tests only the start of the text, so this waits for a change that
    // begins with "60". Waiting for it too makes sure the refresh has reached more than the last
    // price before the count is checked.
    ASSERT_TRUE(PumpUntil([&] { return Text(m_Box->m_changeValue).rfind("60", 0) == 0; }))
        << Text(m_Box->m_changeValue);
    PumpEvents();
    EXPECT_EQ(moves, 0);

    // Wide enough for the whole figure, so its tooltip must go; the narrow width after it must
    // bring the tooltip back without a new price.
    m_Frame->SetClientSize(wxSize(900, 200));
    m_Frame->Layout();
    EXPECT_TRUE(PumpUntil([&] { return volume.GetToolTipText().empty(); }));
    m_Frame->SetClientSize(wxSize(245, 200));
    m_Frame->Layout();
    EXPECT_TRUE(PumpUntil(tipIsTheFigure));
}

TEST_F(SelectedQuoteTest, SwitchingReleasesTheOldStockFirstAndKeepsItsFiguresUntilTheNewRowExists)
{
    PutQuote("AAAA", 1000, 950, 990, 10, 1000000);
    PutStock("AAAA", Remarks(30, {{20, 'E'}}), "Saham");
    PutRemark("20.E", "Negative equity");
    m_Box->SetStock("SQ.AAAA.RG");
    Tick();
    ASSERT_EQ(Text(m_Box->m_lastValue), "1,000");
    ASSERT_EQ(Text(m_Box->m_notationLabel), "E ");

    // From here on the figures of AAAA are on show while BBBB is the subscribed key, until a row
    // for BBBB exists.
    m_Box->SetStock("SQ.BBBB.RG");
    EXPECT_EQ(Subscribers("SQ.AAAA.RG"), 0);
    EXPECT_EQ(Subscribers("SQ.BBBB.RG"), 1);
    Tick();
    EXPECT_EQ(Text(m_Box->m_lastValue), "1,000") << "B has no row yet";
    EXPECT_EQ(Text(m_Box->m_notationLabel), "E ");

    // B's row comes; its remark string is too short for notations.
    PutQuote("BBBB", 400, 410, 398, 5, 200000);
    // The 'E' stands at position 20 of these 24 characters, yet no notation may come of it, while
    // the 30 characters of AAAA above did show theirs.
    PutStock("BBBB", Remarks(24, {{20, 'E'}}), "Saham");
    Tick();
    EXPECT_EQ(Text(m_Box->m_lastValue), "400");
    EXPECT_EQ(LongColour(m_Box->m_lastValue->GetForegroundColour()), kRed);
    // 200,000 / 5 / 100 = 400, below the previous price of 410 and so red.
    EXPECT_EQ(Text(m_Box->m_averageValue), "400");
    EXPECT_EQ(LongColour(m_Box->m_averageValue->GetForegroundColour()), kRed);
    EXPECT_EQ(Text(m_Box->m_notationLabel), "");
    EXPECT_EQ(Text(m_Box->m_notesLabel), "");
    EXPECT_TRUE(m_Box->m_notationLabel->GetToolTipText().empty());

    // The same key again is released and taken again: still one subscriber.
    m_Box->SetStock("SQ.BBBB.RG");
    EXPECT_EQ(Subscribers("SQ.BBBB.RG"), 1);

    // The engine empties and refills its tables: the box finds the rows again.
    m_Engine.GetMarket().GetStockQuoteTable().Table.Clear();
    Tick();
    EXPECT_EQ(Text(m_Box->m_lastValue), "400") << "no row: the figures stay";
    // The row is gone after Clear(), so this goes through BeginRow and makes a new one. The box
    // can show 402 only by looking the row up by its key again.
    PutQuote("BBBB", 402, 410, 398, 5, 200000);
    Tick();
    EXPECT_EQ(Text(m_Box->m_lastValue), "402");

    m_Box->SetStock("");
    EXPECT_EQ(Subscribers("SQ.BBBB.RG"), 0);
    EXPECT_TRUE(m_Box->GetKey().empty());
    EXPECT_FALSE(m_Box->m_timer.IsRunning());
    EXPECT_EQ(Text(m_Box->m_lastValue), "0");
    EXPECT_EQ(LongColour(m_Box->m_lastValue->GetForegroundColour()), kYellow);
    EXPECT_EQ(Text(m_Box->m_notesLabel), "-------------------------");
    // Clearing must also take back the red that notations put behind this label; 0 is black.
    EXPECT_EQ(LongColour(m_Box->m_notationLabel->GetBackgroundColour()), 0);
}

TEST_F(SelectedQuoteTest, DestroyingTheBoxReleasesItsStock)
{
    m_Box->SetStock("SQ.CCCC.TN");
    EXPECT_EQ(Subscribers("SQ.CCCC.TN"), 1);
    // A child window is deleted inside Destroy(), unlike a frame, so the release can be checked
    // without pumping events.
    m_Box->Destroy();
    // The pointer is dead from here on; TearDown needs only the frame.
    m_Box = nullptr;
    EXPECT_EQ(Subscribers("SQ.CCCC.TN"), 0);
}

TEST_F(SelectedQuoteTest, TheSkinSetsOnlyTheBackground)
{
    const wxColour last = m_Box->m_lastValue->GetForegroundColour();
    m_Box->ApplyTheme("Default");
    EXPECT_EQ(m_Box->GetBackgroundColour(), wxColour(16, 16, 16));
    m_Box->ApplyTheme("Dark");
    EXPECT_EQ(m_Box->GetBackgroundColour(), wxColour(0, 0, 0));
    m_Box->ApplyTheme("Material");
    EXPECT_EQ(m_Box->GetBackgroundColour(), wxColour(0, 0, 0));
    // The background is black at this point, so the change to 16, 16, 16 proves that an unknown
    // name is not ignored but gives the same colour as "Default".
    m_Box->ApplyTheme("dark");
    EXPECT_EQ(m_Box->GetBackgroundColour(), wxColour(16, 16, 16)) << "skin names are case-sensitive";
    EXPECT_EQ(m_Box->m_lastValue->GetForegroundColour(), last);
}

TEST_F(SelectedQuoteTest, ACompositePanelHoldsTheBoxInItsQuoteRow)
{
    auto* panel = new CompositeUI(m_Frame, m_Engine.GetReference(), m_Engine.GetAccounts());
    SelectedQuote* box = SelectedQuote::AddTo(*panel, m_Engine.GetSubscriptions(), m_Engine.GetMarket(),
                                              m_Engine.GetReference(), CommaLocale());
    EXPECT_EQ(box->GetParent(), panel);
    // GetItem looks only at the sizer's direct items, so the box must sit in the quote row itself
    // and not in a sizer nested inside it.
    ASSERT_NE(panel->m_quoteSizer->GetItem(box), nullptr);
    box->SetStock("SQ.DDDD.RG");
    EXPECT_EQ(Subscribers("SQ.DDDD.RG"), 1);
    // Destroying the panel destroys its children, and so the box gives up its stock without a call
    // of its own.
    panel->Destroy();
    EXPECT_EQ(Subscribers("SQ.DDDD.RG"), 0);
}

/// The box over the engine's stream to the simulated broker, whose market
/// trades every second.
class SelectedQuoteSimTest : public sim_panel_test::SimPanelTest
{
protected:
    void SetUp() override
    {
        // A failed assertion here ends SetUp and skips the test body, so no test runs with m_Box
        // still null. The inherited TearDown runs all the same and copes with a missing frame.
        ASSERT_TRUE(StartEngine("budi.santoso"));

        m_Box = NewBoxFrame(m_Engine, m_Frame);
        m_Frame->SetClientSize(wxSize(520, m_Box->GetBestSize().y));
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
    }

    /// The last price of the engine's quote row; 0 without the row.
    double EngineLast(const std::string& rowKey)
    {
        DataTable& table = m_Engine.GetMarket().GetStockQuoteTable().Table;
        // The engine thread writes this table while the test reads it, so the row may be used only
        // under the lock; the price leaves as a plain number.
        DataTable::ScopedLock lock(table);
        const DataRow* row = table.FindRow(rowKey);
        return row == nullptr ? 0 : row->GetCell(Q::Close).ToDouble();
    }

    /// The stock codes of the one-stock quote requests the simulator
    /// received, "+" for a subscribe and "-" for an unsubscribe.
    std::vector<std::string> QuoteRequests()
    {
        // Built anew from all the simulator has received so far, in order, so a caller can poll it
        // until the list is complete.
        std::vector<std::string> requests;
        for (const SentSubscription& sent :
             SentSubscriptions(m_Sim.StreamReceived(), {QuoteRecord::DeflatedType}))
            if (!sent.Record.StockCode.empty())
                requests.push_back((sent.Record.Action == 1 ? "+" : "-") + sent.Record.StockCode);
        return requests;
    }

    SelectedQuote* m_Box = nullptr;
};

TEST_F(SelectedQuoteSimTest, ShowsTheSimulatorsLastPriceAndTheNotationsOfTheStock)
{
    m_Box->SetStock("SQ.EMTK.RG");
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            // Read again on each poll because the market keeps moving. The test for a price above
            // 0 matters: an empty box shows "0" and would otherwise match a row that is missing or
            // has no price.
            const double last = EngineLast("EMTK.RG");
            return last > 0 && Text(m_Box->m_lastValue) == FormatNumber(CommaLocale(), 0, last);
        },
        std::chrono::seconds(30)))
        << Text(m_Box->m_lastValue) << " against " << EngineLast("EMTK.RG");
    EXPECT_EQ(Text(m_Box->m_previousValue), "500") << "EMTK's reference price";

    // EMTK carries two special notations and a status remark.
    ASSERT_TRUE(PumpUntil([&] { return Text(m_Box->m_notationLabel) == "E L "; }, std::chrono::seconds(30)));
    EXPECT_EQ(LongColour(m_Box->m_notationLabel->GetBackgroundColour()), kRed);
    EXPECT_EQ(m_Box->m_notationLabel->GetToolTipText(), "E Negative equity\r\nL Late financial report");
    // The status, then the board, the sector and the sub-sector.
    EXPECT_EQ(Text(m_Box->m_notesLabel),
              "Cum dividend   Main Board   TRADE   ADVERTISING, PRINTING AND MEDIA   ");
    PumpEvents();
    SaveScreenshot(m_Frame, "quote-box-noted-stock");

    // BUKA trades in call auction; its notation at position 27 is never shown.
    m_Box->SetStock("SQ.BUKA.RG");
    // The label still holds "E L " from EMTK, so waiting for "X " also waits for the switch to be
    // shown.
    ASSERT_TRUE(PumpUntil([&] { return Text(m_Box->m_notationLabel) == "X "; }, std::chrono::seconds(30)));
    EXPECT_EQ(m_Box->m_notationLabel->GetToolTipText(), "X Special monitoring board");
    EXPECT_EQ(Text(m_Box->m_notesLabel),
              "CALL AUCTION   Special monitoring   Main Board   TRADE   COMPUTER AND SERVICES   ");

    m_Box->SetStock("");
    // The whole list is compared, so an extra request fails the test as surely as a missing one.
    // "-EMTK" before "+BUKA" shows that the old stock is released before the new one is asked for.
    const std::vector<std::string> expected = {"+EMTK", "-EMTK", "+BUKA", "-BUKA"};
    ASSERT_TRUE(PumpUntil([&] { return QuoteRequests() == expected; }, std::chrono::seconds(30)))
        << ::testing::PrintToString(QuoteRequests());
}
} // namespace selected_quote_test
