// The filter bar on a real display: what each user action stores and queues
// on the parent, the stock and account lookups, SetBoard and SetStock, the
// colours of the skins, and its picture under the "Material" skin.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "tables/DataTable.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/TempWorkDir.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomButton.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/wxLVComboPopupBase.h"

namespace board_panel_test
{
// Drives a BoardPanel in a real frame and watches it from two sides: its own fields and controls,
// and the log that its parent, Owner, keeps of the events reaching it. The helpers replay what the
// toolkit or a picker would report. The bar queues its events instead of sending them, so the log
// is read after Drain or after a wait for the expected size. BoardPanelPartsTest adds a second bar
// under the same owner, while the picture test builds its own frame and data.
constexpr wxWindowID GivenId = 4711;

/// The panel a bar sits in, writing down every event the bar queues on it.
class Owner : public wxPanel
{
public:
    // Each handler turns its event into a short text such as "board:1", so a test can compare a
    // whole sequence, order included, with one vector. The wxEVT_THREAD handler only counts, which
    // keeps Drain's own marker out of that log.
    explicit Owner(wxWindow* parent) : wxPanel(parent)
    {
        Bind(EVT_BOARDPANEL_GO, [this](BoardPanelGoEvent& e) { Note(e, "go"); });
        Bind(EVT_BOARDPANEL_EXPORTXLS, [this](BoardPanelExportXLSEvent& e) { Note(e, "export"); });
        Bind(EVT_BOARDPANEL_STARTDATE,
             [this](BoardPanelStartDateEvent& e) { Note(e, "start:" + e.GetDate().FormatISODate()); });
        Bind(EVT_BOARDPANEL_ENDDATE,
             [this](BoardPanelEndDateEvent& e) { Note(e, "end:" + e.GetDate().FormatISODate()); });
        Bind(EVT_BOARDPANEL_BOARD,
             [this](BoardPanelBoardEvent& e) { Note(e, wxString::Format("board:%d", e.GetBoard())); });
        Bind(EVT_BOARDPANEL_STOCK, [this](BoardPanelStockEvent& e) { Note(e, "stock:" + e.GetStock()); });
        Bind(EVT_BOARDPANEL_ACCOUNT,
             [this](BoardPanelAccountEvent& e) { Note(e, "account:" + e.GetAccount()); });
        Bind(EVT_BOARDPANEL_FD,
             [this](BoardPanelFDEvent& e) { Note(e, wxString::Format("fd:%d", e.GetFD())); });
        Bind(wxEVT_THREAD, [this](wxThreadEvent&) { ++m_Barriers; });
    }

    // The three vectors grow together, so one index describes the same event in each. The object
    // is kept as a bare pointer, good for comparing only.
    void Note(const wxEvent& event, const wxString& what)
    {
        m_Events.push_back(what.utf8_string());
        m_Ids.push_back(event.GetId());
        m_Objects.push_back(event.GetEventObject());
    }

    std::vector<std::string> m_Events;
    std::vector<int> m_Ids;
    std::vector<wxObject*> m_Objects;
    int m_Barriers = 0;
};

// The lock lives until the function returns, so it covers the row from BeginRow through CommitRow.
void AddStock(DataTable& table, const std::string& code, const std::string& name)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetString(StockListColumn::Code, code);
    row->SetString(StockListColumn::Name, name);
    row->SetShort(StockListColumn::Syariah, 1);
    table.CommitRow();
}

class BoardPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddStock(m_Reference.GetStockListTable(), "ASII", "Astra International Tbk.");
        AddStock(m_Reference.GetStockListTable(), "BBCA", "Bank Central Asia Tbk.");
        AddStock(m_Reference.GetStockListTable(), "TLKM", "Telkom Indonesia Tbk.");
        // Both accounts carry the same name and address, so only the id tells them apart. The
        // second one is row 1, which the account test expects the popup to remember.
        m_Accounts.ReadAccountList("[\"0011D0001\",\"R\",\"0011D0001 - BUDI\",\"b@example.test\"]\n"
                                   "[\"0011S0002\",\"S\",\"0011S0002 - BUDI\",\"b@example.test\"]\n");
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Filter bar", wxPoint(40, 40), wxSize(980, 90));
        m_Owner = new Owner(m_Frame);
        // GivenId is passed only so that the first test can show that the bar does not take it.
        m_Bar = new BoardPanel(m_Owner, m_Reference, m_Accounts, GivenId);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Bar, 0, wxEXPAND | wxALL, 6);
        m_Owner->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents(10);
    }

    void TearDown() override
    {
        // Destroy on a top-level window only schedules the deletion. Pumping the events lets the
        // frame and its children go before the reference data and accounts the bar was given are
        // destroyed.
        m_Frame->Destroy();
        PumpEvents();
    }

    /// Whatever was queued on the owner before this call has been handled when it returns.
    void Drain()
    {
        // The marker is queued on the same handler as the bar's events, and one handler's pending
        // events are handled in the order they came. Once the count has risen, whatever was queued
        // on the owner ahead of the marker has been noted. A picker event still waiting on the bar
        // is not covered, because the owner's event is queued only after the bar has handled it.
        const int before = m_Owner->m_Barriers;
        m_Owner->GetEventHandler()->AddPendingEvent(wxThreadEvent());
        ASSERT_TRUE(PumpUntil([&] { return m_Owner->m_Barriers > before; }));
    }

    /// A click on a board toggle as the toolkit reports it: the value flips, then the event.
    void Click(wxToggleButton* toggle)
    {
        toggle->SetValue(!toggle->GetValue());
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, toggle->GetId());
        event.SetEventObject(toggle);
        event.SetInt(toggle->GetValue());
        toggle->GetEventHandler()->ProcessEvent(event);
    }

    // SetValue on a radio button raises no event, so one is sent by hand once the button is on.
    // ProcessEvent runs the bar's handler before it returns, but what that handler queues on the
    // owner still waits for Drain.
    void Choose(wxRadioButton* radio)
    {
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
        event.SetEventObject(radio);
        event.SetInt(1);
        radio->GetEventHandler()->ProcessEvent(event);
    }

    /// A picker accepting its text: its event is queued on the bar, whose
    /// own event then reaches the owner.
    void Pick(TIKOProComboBase* picker, const wxString& text, std::size_t eventsAfter)
    {
        picker->SetText(text);
        QueueTIKOProComboEvent(*picker, 1);
        // The argument is the total size the log must reach, not the number of events added, so a
        // second pick on the same bar passes 2.
        ASSERT_TRUE(PumpUntil([&] { return m_Owner->m_Events.size() >= eventsAfter; }));
    }

    // Showing the row changes more than the looks: SetStock with an empty code and the "All" radio
    // act differently once it is visible.
    void ShowRadioRow()
    {
        m_Bar->GetSizer()->Show(m_Bar->m_stockModeSizer, true);
        m_Bar->Layout();
    }

    // The order matches the board numbers 0 to 3, so the index of the true entry is the board.
    // With board 2 set, for example, only the third entry is true.
    std::vector<bool> Pressed() const
    {
        return {m_Bar->m_boardAll->GetValue(), m_Bar->m_boardRG->GetValue(), m_Bar->m_boardNG->GetValue(),
                m_Bar->m_boardTN->GetValue()};
    }

    // Declared first, so it is set up before the other members and outlives them. The first test
    // relies on this folder holding no export picture.
    TempWorkDir m_WorkDir;
    ReferenceData m_Reference;
    Accounts m_Accounts;
    // The fixture never deletes these three itself: destroying the frame takes the owner and the
    // bar with it, as wxWidgets parents delete their children.
    wxFrame* m_Frame = nullptr;
    Owner* m_Owner = nullptr;
    BoardPanel* m_Bar = nullptr;
};

TEST_F(BoardPanelTest, StartsOnAllBoardsWithTheRadioRowHiddenAndItsControlsInPlace)
{
    EXPECT_NE(m_Bar->GetId(), GivenId) << "always a new id";
    EXPECT_TRUE(m_Bar->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_EQ(m_Bar->m_board, 0);
    EXPECT_EQ(Pressed(), (std::vector<bool>{true, false, false, false}));
    EXPECT_FALSE(m_Bar->GetSizer()->IsShown(m_Bar->m_stockModeSizer));
    // The radios already stand on a single stock while their row is hidden, which agrees with the
    // enabled picker.
    EXPECT_FALSE(m_Bar->m_allStocksRadio->GetValue());
    EXPECT_TRUE(m_Bar->m_oneStockRadio->GetValue());
    EXPECT_TRUE(m_Bar->m_stockCombo->IsEnabled());
    EXPECT_EQ(m_Bar->m_accountCombo->GetId(), 1000);
    EXPECT_EQ(m_Bar->m_stockCombo->GetId(), 1001);
    EXPECT_EQ(m_Bar->m_goButton->GetId(), 1002);
    EXPECT_EQ(m_Bar->m_goButton->GetLabel(), "Go");
    EXPECT_EQ(m_Bar->m_allStocksRadio->GetLabel(), "All");
    EXPECT_EQ(m_Bar->m_oneStockRadio->GetLabel(), "");
    EXPECT_EQ(m_Bar->m_startDatePicker->GetName(), "datectrl");
    EXPECT_EQ(m_Bar->m_endDatePicker->GetName(), "datectrl");
    // The stored dates start out invalid, so code that reads them before a date has been picked
    // must check IsValid first.
    EXPECT_FALSE(m_Bar->m_startDate.IsValid());
    EXPECT_FALSE(m_Bar->m_endDate.IsValid());
    EXPECT_EQ(m_Bar->m_fdChoice->GetCount(), 3U);
    EXPECT_EQ(m_Bar->m_fdChoice->GetString(2), "D");
    EXPECT_EQ(m_Bar->m_fdChoice->GetSelection(), 0);
    for (wxWindow* white :
         {static_cast<wxWindow*>(m_Bar->m_boardAll), static_cast<wxWindow*>(m_Bar->m_boardTN),
          static_cast<wxWindow*>(m_Bar->m_allStocksRadio), static_cast<wxWindow*>(m_Bar->m_oneStockRadio)})
        EXPECT_EQ(white->GetForegroundColour(), *wxWHITE);
    EXPECT_EQ(m_Bar->m_goButton->TextColour, *wxWHITE);
    EXPECT_FALSE(m_Bar->m_exportButton->GetBitmapLabel().IsOk())
        << "no picture in this folder: a bare button";
}

TEST_F(BoardPanelTest, ClickingThePressedToggleKeepsItPressedAndQueuesItsBoardAgain)
{
    Click(m_Bar->m_boardRG);
    EXPECT_TRUE(m_Owner->m_Events.empty()) << "queued, not sent";
    // The toggle is already on, so this click flips it off before the bar hears of it. The bar has
    // to press it again, or no board would show as chosen.
    Click(m_Bar->m_boardRG);
    Drain();
    EXPECT_EQ(m_Owner->m_Events, (std::vector<std::string>{"board:1", "board:1"}));
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(m_Bar->m_board, 1);
    // The events carry the bar's id, but their event object is the owner. A handler that serves
    // several bars can therefore tell them apart by id, not by object.
    EXPECT_EQ(m_Owner->m_Ids, (std::vector<int>{m_Bar->GetId(), m_Bar->GetId()}));
    EXPECT_EQ(m_Owner->m_Objects[0], m_Owner);
}

TEST_F(BoardPanelTest, SetBoardPressesOneToggleForZeroToThreeAndQueuesNothing)
{
    m_Bar->SetBoard(3);
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, false, false, true}));
    // Numbers outside 0 to 3 are ignored, not clamped: clamping would have turned -1 into 0 and
    // pressed the "All" toggle.
    m_Bar->SetBoard(4);
    m_Bar->SetBoard(-1);
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(m_Bar->m_board, 3);
    // Needed before the check for an empty log, which would otherwise pass even if SetBoard had
    // queued an event that was still waiting.
    Drain();
    EXPECT_TRUE(m_Owner->m_Events.empty());
}

TEST_F(BoardPanelTest, PickedStockIsTheUpperCasedTextUpToTheFirstBlank)
{
    struct Case
    {
        const char* typed;
        const char* queued;
        // What the picker shows once the bar has handled the pick.
        const char* face;
    };
    // "bbca astra" is cut at the blank to "bbca" and upper-cased to "BBCA". That code is in the
    // stock list, so the face becomes code and name, and "astra" is gone. "zzzz unknown" gives
    // "ZZZZ", which the list lacks: the code is queued all the same, and the face keeps the text
    // as typed.
    const std::vector<Case> cases = {
        {"bbca astra", "stock:BBCA", "BBCA - Bank Central Asia Tbk."},
        {"TLKM", "stock:TLKM", "TLKM - Telkom Indonesia Tbk."},
        {"zzzz unknown", "stock:ZZZZ", "zzzz unknown"},
        {"", "stock:", ""},
    };
    // One bar serves all the cases, so the log grows by one entry for each and i + 1 is the size
    // to wait for. The empty text comes last and so also shows that an earlier stock is cleared.
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        Pick(m_Bar->m_stockCombo, cases[i].typed, i + 1);
        EXPECT_EQ(m_Owner->m_Events[i], cases[i].queued) << cases[i].typed;
        EXPECT_EQ(m_Bar->m_stockCombo->GetValue(), cases[i].face) << cases[i].typed;
        EXPECT_EQ("stock:" + m_Bar->m_stock.utf8_string(), cases[i].queued);
    }
}

TEST_F(BoardPanelTest, PickerEventWhileTheListIsOpenOnlyClosesTheList)
{
    m_Bar->m_stockCombo->Popup();
    ASSERT_TRUE(PumpUntil([&] { return m_Bar->m_stockCombo->IsPopupShown(); }));
    m_Bar->m_stockCombo->GetPopup()->m_itemHere = 0; // the pointer rests on ASII
    // This event finds the list open, so the bar closes the list and takes no stock from the
    // picker's text. Closing picks the item under the pointer and queues a second picker event,
    // and handling that one yields the stock.
    QueueTIKOProComboEvent(*m_Bar->m_stockCombo, 1);
    ASSERT_TRUE(PumpUntil([&] { return !m_Owner->m_Events.empty(); }));
    // The wait above ends at the first event. Draining gives a second one the chance to arrive, so
    // that the exact comparison below would catch it.
    Drain();
    EXPECT_FALSE(m_Bar->m_stockCombo->IsPopupShown());
    EXPECT_EQ(m_Owner->m_Events, std::vector<std::string>{"stock:ASII"})
        << "one stock event, from the picker event the closing list queued";
}

TEST_F(BoardPanelTest, SetStockFollowsTheRadioRow)
{
    m_Bar->SetStock("BBCA");
    EXPECT_EQ(m_Bar->m_stock, "BBCA");
    EXPECT_EQ(m_Bar->m_stockCombo->GetValue(), "BBCA - Bank Central Asia Tbk.");

    // Hidden row: an empty or unknown code changes nothing.
    m_Bar->SetStock("");
    m_Bar->SetStock("NOPE");
    EXPECT_EQ(m_Bar->m_stock, "BBCA");
    EXPECT_EQ(m_Bar->m_stockCombo->GetValue(), "BBCA - Bank Central Asia Tbk.");
    EXPECT_TRUE(m_Bar->m_oneStockRadio->GetValue());

    // Shown row: an empty code selects "All" and empties the picker, keeping m_stock.
    ShowRadioRow();
    m_Bar->SetStock("");
    EXPECT_TRUE(m_Bar->m_allStocksRadio->GetValue());
    EXPECT_FALSE(m_Bar->m_oneStockRadio->GetValue());
    EXPECT_EQ(m_Bar->m_stockCombo->GetValue(), "");
    // The picker and m_stock differ here: the face is empty while m_stock still names the last
    // stock. Code that needs to know whether "All" is on has to ask the radio, not m_stock.
    EXPECT_EQ(m_Bar->m_stock, "BBCA");
    // A known code undoes "All": it turns the stock radio back on as well as filling the picker.
    m_Bar->SetStock("TLKM");
    EXPECT_TRUE(m_Bar->m_oneStockRadio->GetValue());
    EXPECT_EQ(m_Bar->m_stock, "TLKM");
    EXPECT_EQ(m_Bar->m_stockCombo->GetValue(), "TLKM - Telkom Indonesia Tbk.");
    Drain();
    EXPECT_TRUE(m_Owner->m_Events.empty()) << "SetStock queues nothing";
}

TEST_F(BoardPanelTest, AllRadioEmptiesTheStockOnlyWhileTheRowIsShown)
{
    m_Bar->SetStock("BBCA");
    // Choose turns the radio on by itself, so the button is on although the bar ignores the event.
    // What is checked is that neither m_stock nor the log changes.
    Choose(m_Bar->m_allStocksRadio);
    Drain();
    EXPECT_TRUE(m_Owner->m_Events.empty()) << "the hidden row's radios do nothing";
    EXPECT_EQ(m_Bar->m_stock, "BBCA");

    ShowRadioRow();
    Choose(m_Bar->m_allStocksRadio);
    Drain();
    EXPECT_EQ(m_Owner->m_Events, std::vector<std::string>{"stock:"});
    // A user choosing "All" clears m_stock and tells the owner, whereas SetStock with an empty
    // code keeps m_stock and queues nothing.
    EXPECT_EQ(m_Bar->m_stock, "");
    EXPECT_FALSE(m_Bar->m_stockCombo->IsEnabled());
    EXPECT_EQ(m_Bar->m_stockCombo->GetValue(), "");

    Choose(m_Bar->m_oneStockRadio);
    Drain();
    EXPECT_TRUE(m_Bar->m_stockCombo->IsEnabled());
    EXPECT_TRUE(m_Bar->m_oneStockRadio->GetValue());
    // The single entry is the one left by "All" above, since the log is not cleared between the
    // steps.
    EXPECT_EQ(m_Owner->m_Events.size(), 1U) << "the stock radio queues nothing";
}

TEST_F(BoardPanelTest, PickedAccountShowsItsIdAndIsQueuedEvenWhenEmpty)
{
    Pick(m_Bar->m_accountCombo, "0011S0002", 1);
    EXPECT_EQ(m_Owner->m_Events[0], "account:0011S0002");
    EXPECT_EQ(m_Bar->m_account, "0011S0002");
    EXPECT_EQ(m_Bar->m_accountCombo->GetValue(), "0011S0002");
    EXPECT_EQ(m_Bar->m_accountCombo->GetPopup()->m_rememberedRow, 1);
    // An empty pick counts as a choice: it clears the stored account and is reported like any
    // other. The log already holds one entry, hence the 2.
    Pick(m_Bar->m_accountCombo, "", 2);
    EXPECT_EQ(m_Owner->m_Events[1], "account:");
    EXPECT_EQ(m_Bar->m_account, "");
}

TEST_F(BoardPanelTest, DatesChoiceGoAndExportAreStoredThenQueued)
{
    // The picker takes its date, then tells of it: the bar stores the date
    // the picker holds.
    const wxDateTime start(3, wxDateTime::Feb, 2025);
    // SetValue on a date picker sends no date event, so the change is reported by hand afterwards.
    m_Bar->m_startDatePicker->SetValue(start);
    wxDateEvent startEvent(m_Bar->m_startDatePicker, start, wxEVT_DATE_CHANGED);
    m_Bar->m_startDatePicker->GetEventHandler()->ProcessEvent(startEvent);
    const wxDateTime end(28, wxDateTime::Feb, 2025);
    m_Bar->m_endDatePicker->SetValue(end);
    wxDateEvent endEvent(m_Bar->m_endDatePicker, end, wxEVT_DATE_CHANGED);
    m_Bar->m_endDatePicker->GetEventHandler()->ProcessEvent(endEvent);
    m_Bar->m_fdChoice->SetSelection(2);
    wxCommandEvent chosen(wxEVT_CHOICE, m_Bar->m_fdChoice->GetId());
    chosen.SetEventObject(m_Bar->m_fdChoice);
    chosen.SetInt(2);
    m_Bar->m_fdChoice->GetEventHandler()->ProcessEvent(chosen);
    // Go is handed straight to the bar under GoId, while the export event below starts at its own
    // button.
    wxCommandEvent go(wxEVT_BUTTON, BoardPanelUI::GoId);
    go.SetEventObject(m_Bar->m_goButton);
    m_Bar->GetEventHandler()->ProcessEvent(go);
    wxCommandEvent exported(wxEVT_BUTTON, m_Bar->m_exportButton->GetId());
    exported.SetEventObject(m_Bar->m_exportButton);
    m_Bar->m_exportButton->GetEventHandler()->ProcessEvent(exported);
    Drain();

    // The log follows the order of the actions, one entry for each. "fd:2" carries the index of
    // the chosen entry, not its text, which is "D".
    EXPECT_EQ(m_Owner->m_Events,
              (std::vector<std::string>{"start:2025-02-03", "end:2025-02-28", "fd:2", "go", "export"}));
    // wxDateTime compares the time of day as well. A date built from day, month and year alone
    // stands at midnight, so the stored value has to be at midnight too.
    EXPECT_EQ(m_Bar->m_startDate, start);
    EXPECT_EQ(m_Bar->m_endDate, end);
    EXPECT_EQ(m_Bar->m_fd, 2);
    EXPECT_TRUE(IsFocusInWindow(m_Bar->m_goButton)) << "Go takes the focus";
}

TEST_F(BoardPanelTest, SkinsColourTheTogglesAndGo)
{
    struct Case
    {
        const char* skin;
        wxColour background;
        wxColour pressed;
        wxColour released;
    };
    // Skin names are matched with their case: "Material" gets its orange and blue, while
    // "material" gets greys on a dark grey background.
    const std::vector<Case> cases = {
        {"Dark", *wxBLACK, wxColour(48, 48, 48).ChangeLightness(150), wxColour(48, 48, 48)},
        {"Material", *wxBLACK, wxColour(248, 156, 62), wxColour(0, 92, 161)},
        {"material", wxColour(48, 48, 48), wxColour(128, 128, 128).ChangeLightness(150),
         wxColour(128, 128, 128)},
    };
    // Board 2 presses the NG toggle, so each skin has one pressed and one released toggle to look
    // at. SetBoard is not called again, so ApplyTheme itself has to recolour them.
    m_Bar->SetBoard(2);
    for (const Case& c : cases)
    {
        m_Bar->ApplyTheme(c.skin);
        EXPECT_EQ(m_Bar->GetBackgroundColour(), c.background) << c.skin;
        EXPECT_EQ(m_Bar->m_pressedColour, c.pressed) << c.skin;
        EXPECT_EQ(m_Bar->m_releasedColour, c.released) << c.skin;
        EXPECT_EQ(m_Bar->m_boardNG->GetBackgroundColour(), c.pressed) << c.skin;
        EXPECT_EQ(m_Bar->m_boardRG->GetBackgroundColour(), c.released) << c.skin;
        EXPECT_EQ(m_Bar->m_goButton->FaceColour, c.released) << c.skin;
        // Go uses the toggle colours as a pair: the released colour for its face, focused or not,
        // and the pressed colour for its text.
        EXPECT_EQ(m_Bar->m_goButton->TextColour, c.pressed) << c.skin;
        EXPECT_EQ(m_Bar->m_goButton->FocusFaceColour, c.released) << c.skin;
    }
    // Each channel of 48 becomes 48 + (255 - 48) / 2 = 151.5, cut to 151. It is checked against
    // plain numbers because the table above calls ChangeLightness itself and would not notice a
    // change in its result.
    EXPECT_EQ(wxColour(48, 48, 48).ChangeLightness(150), wxColour(151, 151, 151)) << "halfway to white";
}

/// A bar built of some parts, beside its owner on a frame of its own.
struct PartsCase
{
    // Also serves as the ending of the test's name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    BoardPanelParts parts;
};

// GoogleTest prints a parameter through this operator; without it, a failure would show the struct
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const PartsCase& given)
{
    return out << given.name;
}

// The inherited SetUp still builds the whole bar, so two bars share one owner and one log. Only
// the second is acted on, so the entries are its own.
class BoardPanelPartsTest : public BoardPanelTest, public ::testing::WithParamInterface<PartsCase>
{
};

// A bar holds the controls of its parts alone, laid out in their row; the
// toggles and the export button are always there and act as in the whole
// bar, and what reads or sets a part it was built without does nothing.
TEST_P(BoardPanelPartsTest, HoldsItsPartsAloneAndTheRestStillActs)
{
    const BoardPanelParts parts = GetParam().parts;
    // The owner deletes this bar along with its other children, so the test must not.
    auto* bar = new BoardPanel(m_Owner, m_Reference, m_Accounts, parts);
    m_Owner->GetSizer()->Add(bar, 0, wxEXPAND | wxALL, 6);
    // Room for it under the whole bar.
    m_Frame->SetSize(wxSize(980, 180));
    m_Frame->Layout();
    PumpEvents(10);

    // A part left out is a null pointer in the bar, so code that touches a part's control has to
    // check it first. The stock part stands for the picker and both radios, the dates part for
    // both date pickers.
    EXPECT_EQ(bar->m_accountCombo != nullptr, parts.account);
    EXPECT_EQ(bar->m_stockCombo != nullptr, parts.stock);
    EXPECT_EQ(bar->m_allStocksRadio != nullptr, parts.stock);
    EXPECT_EQ(bar->m_startDatePicker != nullptr, parts.dates);
    EXPECT_EQ(bar->m_endDatePicker != nullptr, parts.dates);
    EXPECT_EQ(bar->m_fdChoice != nullptr, parts.fd);
    EXPECT_EQ(bar->m_goButton != nullptr, parts.go);
    // The 5 are the four toggles and the export button. Stock adds the picker and two radios, so
    // "StockPicker" expects 5 + 3 = 8 and "StockDatesAndGo" expects 5 + 3 + 2 + 1 = 11.
    const std::size_t controls = 5 + (parts.account ? 1 : 0) + (parts.stock ? 3 : 0) + (parts.dates ? 2 : 0) +
                                 (parts.fd ? 1 : 0) + (parts.go ? 1 : 0);
    EXPECT_EQ(bar->GetChildren().size(), controls);

    bar->ApplyTheme("Material");
    bar->SetStock("BBCA");
    // Without the stock part even a code that is in the list is not stored.
    EXPECT_EQ(bar->m_stock, parts.stock ? "BBCA" : "");
    // No result is checked: the call only has to return normally, also in a bar that has no date
    // pickers.
    bar->BoundEndDate(wxDateTime(3, wxDateTime::Feb, 2025), 30);
    bar->KeepOnlyExport();
    bar->Layout();
    PumpEvents(10);
    // An assertion that ends the test, because the click below needs the button to be on the
    // screen.
    ASSERT_TRUE(bar->m_exportButton->IsShownOnScreen());
    for (const wxWindow* control : bar->GetChildren())
        EXPECT_EQ(control->IsShown(), control == bar->m_exportButton);

    CustomerInput::Click(*bar->m_exportButton);
    EXPECT_TRUE(PumpUntil([&] { return !m_Owner->m_Events.empty(); }));
    EXPECT_EQ(m_Owner->m_Events, std::vector<std::string>{"export"});
}

INSTANTIATE_TEST_SUITE_P(
    Parts, BoardPanelPartsTest,
    ::testing::Values(PartsCase{"TogglesAndExport", BoardPanelParts::None()},
                      PartsCase{"StockPicker",
                                {.account = false, .stock = true, .dates = false, .fd = false, .go = false}},
                      PartsCase{"StockDatesAndGo",
                                {.account = false, .stock = true, .dates = true, .fd = false, .go = true}}),
    [](const auto& shown) { return std::string(shown.param.name); });

TEST(BoardPanelPicture, MaterialSkinWithAStockAndItsExportPicture)
{
    // The list of image handlers belongs to the whole process, so the PNG one is added only if it
    // is missing. Without it the export picture could not be loaded.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    TempWorkDir dir;
    // The copy has to be in place before the bar is built, as the button is expected to have its
    // picture right after construction. The fixture's bar is built without that file, which is why
    // this test does not use the fixture.
    std::filesystem::copy_file(std::filesystem::path(TICKORA_RESOURCES_DIR) / "EXPORT-TO-EXCEL.png",
                               dir.Path() / "EXPORT-TO-EXCEL.png");
    ReferenceData reference;
    Accounts accounts;
    AddStock(reference.GetStockListTable(), "BBCA", "Bank Central Asia Tbk.");
    accounts.ReadAccountList("[\"0011D0001\",\"R\",\"0011D0001 - BUDI\",\"b@example.test\"]\n");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Filter bar", wxPoint(40, 40), wxSize(1000, 40));
    auto* bar = new BoardPanel(frame, reference, accounts);
    ASSERT_TRUE(bar->m_exportButton->GetBitmapLabel().IsOk());
    bar->GetSizer()->Show(bar->m_stockModeSizer, true);
    bar->ApplyTheme("Material");
    bar->SetStock("BBCA");
    bar->SetBoard(1);
    // Setting the text queues no picker event, so only the face changes, which is enough for a
    // picture.
    bar->m_accountCombo->SetText("0011D0001");
    frame->Show();
    frame->Layout();
    PumpEvents(10);
    const std::string path = SaveScreenshot(bar, "filter-bar-material");
    // Only the saving is checked here, not what the picture shows; the skin's colours are compared
    // in SkinsColourTheTogglesAndGo.
    EXPECT_FALSE(path.empty());
    frame->Destroy();
    PumpEvents();
}
} // namespace board_panel_test
