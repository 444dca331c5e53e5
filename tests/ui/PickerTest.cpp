// The pickers driven with real key and pointer input on the (Xvfb) display:
// type-ahead, acceptance, Esc, Backspace, the watch list's several rows, the
// syariah strike-through; and the picture of an open stock picker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/reference/ReferenceListParser.h"
#include "tables/DataTable.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/TempWorkDir.h"
#include "ui/TIKOProBrokerCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProSpinCtrl.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/TIKOProWatchListCombo.h"
#include "ui/wxLVStockComboPopup.h"

namespace picker_gui_test
{
/// A stock as the stock list holds it; `syariah` -1 leaves the cell out.
struct Stock
{
    std::string code;
    std::string name;
    int syariah = 1;
};

void AddStock(DataTable& table, const Stock& stock)
{
    // Held until the function returns, so the row is begun, filled and committed under one lock.
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetString(StockListColumn::Code, stock.code);
    row->SetString(StockListColumn::Name, stock.name);
    if (stock.syariah >= 0)
        row->SetShort(StockListColumn::Syariah, static_cast<short>(stock.syariah));
    table.CommitRow();
}

/// A frame with a panel that receives the pickers' events, and the
/// reference data and accounts the stock and broker pickers read.
class PickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Pickers", wxPoint(40, 40), wxSize(420, 320));
        m_Panel = new wxPanel(m_Frame);
        // Bound on the panel, the pickers' parent, which is where their events arrive.
        m_Panel->Bind(EVT_TIKOPRO_COMBO,
                      [this](TIKOProComboEvent& event) { m_Events.push_back(Copy(event)); });
        m_Frame->Show();
        PumpEvents(10);
    }

    void TearDown() override
    {
        // The pickers use m_Reference and m_Accounts, so they have to go before the fixture's
        // members do; the pump carries out the frame's delayed deletion.
        m_Frame->Destroy();
        PumpEvents();
    }

    // Keeps plain values because the event itself is gone once its handler returns.
    struct Received
    {
        int accepted;
        int id;
        wxObject* object;
    };
    static Received Copy(const TIKOProComboEvent& event)
    {
        return {event.m_accepted, event.GetId(), event.GetEventObject()};
    }

    // Fills the fixture's stock table, then builds a picker on it that has the focus and is ready
    // for typed keys. It adds rows without clearing, so a second call in one test would append to
    // the first call's stocks.
    TIKOProStockCombo* MakeStockPicker(const std::vector<Stock>& stocks)
    {
        DataTable& table = m_Reference.GetStockListTable();
        for (const Stock& stock : stocks)
            AddStock(table, stock);
        auto* picker = new TIKOProStockCombo(m_Panel, m_Reference, m_Accounts, 1001, "", wxPoint(10, 10),
                                             wxSize(120, -1));
        picker->SetDataTable(&table);
        Focus(picker);
        return picker;
    }

    /// Gives the picker the keyboard focus, with the pointer over the frame
    /// (without a window manager the display's focus follows the pointer).
    void Focus(wxWindow* picker)
    {
        // Twenty pixels in from the bottom right corner is inside the frame but far from the
        // pickers, which sit near its top left.
        m_Sim.MouseMove(m_Frame->GetScreenRect().GetBottomRight() - wxPoint(20, 20));
        PumpEvents();
        picker->SetFocus();
        PumpEvents();
        // A failure here leaves only this function; the calling test carries on with the failure
        // recorded.
        ASSERT_TRUE(IsFocusInWindow(picker));
    }

    void Type(int key)
    {
        // Pumping after each key lets the picker handle it before the next one is sent.
        m_Sim.Char(key);
        PumpEvents();
    }

    /// Waits until `count` events arrived (they are queued, not sent).
    bool EventsArrived(std::size_t count)
    {
        // Accepts more than `count`, so surplus events do not make it time out; tests that need an
        // exact number check the size themselves.
        return PumpUntil([&] { return m_Events.size() >= count; });
    }

    // Declared before the reference data and the accounts, so it is built before them and
    // destroyed after them.
    TempWorkDir m_WorkDir;
    ReferenceData m_Reference;
    Accounts m_Accounts;
    wxFrame* m_Frame = nullptr;
    wxPanel* m_Panel = nullptr;
    std::vector<Received> m_Events;
    wxUIActionSimulator m_Sim;
};

// The tests rely on this order, with rows counted from 0: BBCA is row 2, BBRI-R 3, BBRI 4 and TLKM
// 5. BAJA is the first code with "B" and BBCA the first with "BB".
const std::vector<Stock> Stocks = {
    {"AALI", "Astra Agro Lestari Tbk.", 1},    {"BAJA", "Saranacentral Bajatama Tbk.", 0},
    {"BBCA", "Bank Central Asia Tbk.", 0},     {"BBRI-R", "Bank Rakyat Indonesia Rights", -1},
    {"BBRI", "Bank Rakyat Indonesia Tbk.", 0}, {"TLKM", "Telkom Indonesia Tbk.", 1},
};

TEST_F(PickerTest, TypedCodePrefixShowsWithoutMovingTheSelectionThenEnterAcceptsIt)
{
    TIKOProStockCombo* picker = MakeStockPicker(Stocks);
    wxLVComboPopupBase* popup = picker->GetPopup();

    Type('B');
    EXPECT_TRUE(picker->IsPopupShown()) << "the first key opens the list";
    EXPECT_EQ(picker->GetValue(), "BAJA");
    // Remembered so that the second key can be shown to change the face, from BAJA to BBCA,
    // without moving the selected row.
    const int selected = popup->FirstSelectedRow();
    Type('B');
    EXPECT_EQ(picker->GetValue(), "BBCA");
    EXPECT_EQ(popup->FirstSelectedRow(), selected) << "the stock search never selects";
    EXPECT_TRUE(m_Events.empty());

    Type(WXK_RETURN);
    ASSERT_TRUE(EventsArrived(1));
    // Pumps once more after the first event, so that a duplicate would be in the list when the
    // size is checked.
    PumpEvents();
    EXPECT_EQ(m_Events.size(), 1u);
    EXPECT_EQ(m_Events[0].accepted, 1);
    EXPECT_EQ(m_Events[0].id, 1001);
    // The event object is the parent panel, not the picker; the id tells which picker sent it.
    EXPECT_EQ(m_Events[0].object, m_Panel);
    EXPECT_FALSE(picker->IsPopupShown());
    EXPECT_EQ(picker->GetValue(), "BBCA");
    // Enter is what moves the selection, to BBCA's row.
    EXPECT_EQ(popup->FirstSelectedRow(), 2);
    // An emptied search text means that the next key starts a new search.
    EXPECT_TRUE(popup->m_searchText.empty());
}

TEST_F(PickerTest, EscPutsBackTheFaceTheListOpenedOn)
{
    TIKOProStockCombo* picker = MakeStockPicker(Stocks);
    // A fresh picker shows nothing, and Esc takes no row for it.
    Type(WXK_ESCAPE);
    ASSERT_TRUE(EventsArrived(1));
    // Esc reports accepted 1 just as Enter does, so the owner cannot tell the two apart by this
    // flag.
    EXPECT_EQ(m_Events[0].accepted, 1);
    EXPECT_EQ(picker->GetValue(), "");

    // The owner's value, shown without a search (an account window's
    // account), stays through type-ahead and Esc, on a closed or open list.
    picker->SetText("BBRI");
    Type('T');
    EXPECT_EQ(picker->GetValue(), "TLKM");
    Type(WXK_ESCAPE);
    ASSERT_TRUE(EventsArrived(2));
    EXPECT_EQ(picker->GetValue(), "BBRI");
    // Row 4 is the exact code. A prefix match on "BBRI" would have stopped at BBRI-R in row 3.
    EXPECT_EQ(picker->GetPopup()->FirstSelectedRow(), 4);
    // The list is closed by now, so this Esc has no type-ahead to undo and must leave the value
    // alone.
    Type(WXK_ESCAPE);
    ASSERT_TRUE(EventsArrived(3));
    EXPECT_EQ(picker->GetValue(), "BBRI");
}

TEST_F(PickerTest, BackspaceSearchesWholeCodesFromFiveCharactersOn)
{
    struct Case
    {
        std::string typed;
        wxString shownAfterBackspace;
    };
    // "BBRI-R" comes first among the codes beginning with "BBRI".
    const std::vector<Case> cases = {
        {"BBRIX", "BBRI"},  // five typed: "BBRI" is looked for whole
        {"BBRX", "BBRI-R"}, // four typed: "BBR" is a prefix
    };
    TIKOProStockCombo* picker = MakeStockPicker(Stocks);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        for (const char key : c.typed)
            Type(key);
        // In both cases the face settles on BBRI-R at "BBR", and the final X matches no code, so
        // the face stays there while the typed text still grows.
        EXPECT_EQ(picker->GetValue(), "BBRI-R") << "the last key found nothing";
        Type(WXK_BACK);
        EXPECT_EQ(picker->GetValue(), c.shownAfterBackspace);
        // Ends the search, so the next case does not add its keys to the text left over from this
        // one.
        Type(WXK_ESCAPE);
        PumpEvents();
    }
}

TEST_F(PickerTest, EnterOverAnEmptyTableAcceptsAndLeavesTheFaceEmpty)
{
    TIKOProStockCombo* picker = MakeStockPicker({});
    Type(WXK_RETURN);
    ASSERT_TRUE(EventsArrived(1));
    EXPECT_EQ(m_Events[0].accepted, 1);
    EXPECT_EQ(picker->GetValue(), "");
    // -1 means that no row is selected.
    EXPECT_EQ(picker->GetPopup()->FirstSelectedRow(), -1);
}

TEST_F(PickerTest, WatchListClosesOnTheChosenListsNamesWithoutAcceptance)
{
    DataTable lists;
    lists.AddColumn(ColumnType::Text, "NAME", "Name", false, 80);
    lists.AddColumn(ColumnType::Text, "DESCRIPTION", "Description", false, 120);
    lists.SetKeyColumn(0);
    for (const char* name : {"A", "B", "C", "D"})
    {
        // The lock is taken anew for each row and released at the end of each pass.
        DataTable::ScopedLock lock(lists);
        lists.BeginRow()->SetString(0, name);
        lists.CommitRow();
    }
    auto* picker = new TIKOProWatchListCombo(m_Panel, 1002, "", wxPoint(10, 10), wxSize(120, -1));
    picker->SetDataTable(&lists);
    Focus(picker);
    picker->ShowPopup();
    PumpEvents(10);
    ASSERT_TRUE(picker->IsPopupShown());

    wxLVComboPopupBase* popup = picker->GetPopup();
    for (const int row : {0, 1, 2})
    {
        // The row's rectangle is in the popup's own coordinates and the simulator wants screen
        // ones. The click lands 10 pixels in, at half the row's height.
        wxRect rect;
        ASSERT_TRUE(popup->GetItemRect(row, rect));
        m_Sim.MouseMove(popup->ClientToScreen(rect.GetPosition() + wxPoint(10, rect.height / 2)));
        PumpEvents();
        m_Sim.MouseClick();
        PumpEvents();
    }
    EXPECT_TRUE(picker->IsPopupShown()) << "choosing rows keeps the list open";
    // Plain clicks, with no modifier key held, add rows to the selection here instead of replacing
    // it.
    EXPECT_EQ(popup->GetSelectedItemCount(), 3);

    // The argument asks for the close to be reported. The owner gets one event with accepted 0,
    // unlike Enter or Esc in a stock picker.
    picker->HidePopup(true);
    ASSERT_TRUE(EventsArrived(1));
    PumpEvents();
    EXPECT_EQ(m_Events.size(), 1u);
    EXPECT_EQ(m_Events[0].accepted, 0);
    EXPECT_EQ(m_Events[0].id, 1002);
    // Each chosen name is followed by a space, the last one too; D was not chosen and is absent.
    EXPECT_EQ(picker->GetValue(), "A B C ");
}

// One accepted code, with the face's strike-through before and after it. Setting the earlier state
// explicitly tells a font that was cleared from one that was left alone.
struct StrikeCase
{
    bool syariahAccount;
    std::string typed;
    bool struckBefore;
    bool struckAfter;
};

TEST_F(PickerTest, FaceIsStruckThroughForStocksOutsideTheShariaListOfSyariahUsersOnly)
{
    const std::vector<StrikeCase> cases = {
        {true, "BBCA", false, true},   // SYARIAH 0
        {true, "BBRI-R", false, true}, // no SYARIAH cell
        {true, "TLKM", true, false},   // a sharia stock clears it
        {true, "AALI", false, false},
        {false, "BBCA", false, false}, // without a syariah account the font never changes
        {false, "BBCA", true, true},
    };
    TIKOProStockCombo* picker = MakeStockPicker(Stocks);
    // The stock popup's own type is needed for the row attributes checked at the end.
    auto* popup = static_cast<wxLVStockComboPopup*>(picker->GetPopup());
    for (const StrikeCase& c : cases)
    {
        SCOPED_TRACE(c.typed + (c.syariahAccount ? " syariah" : " regular"));
        m_Accounts.SetSyariahAccountFlag(c.syariahAccount);
        // GetFont returns a copy, so the changed font has to be set back on the picker.
        wxFont font = picker->GetFont();
        font.SetStrikethrough(c.struckBefore);
        picker->SetFont(font);
        for (const char key : c.typed)
            Type(key);
        Type(WXK_RETURN);
        EXPECT_EQ(picker->GetValue(), c.typed);
        EXPECT_EQ(picker->GetFont().GetStrikethrough(), c.struckAfter);
    }

    // A code the list does not hold leaves the face as it is.
    m_Accounts.SetSyariahAccountFlag(true);
    // Tried from both states, because a face that was always cleared or always struck would pass
    // one of them.
    for (const bool struck : {false, true})
    {
        wxFont font = picker->GetFont();
        font.SetStrikethrough(struck);
        picker->SetFont(font);
        picker->SetText("ZZZZ");
        Type(WXK_ESCAPE);
        EXPECT_EQ(picker->GetFont().GetStrikethrough(), struck);
        EXPECT_EQ(picker->GetValue(), "ZZZZ") << "Esc shows the face the list opened on";
    }

    // List rows follow the same rule, and only for syariah users.
    EXPECT_EQ(popup->OnGetItemAttr(2), &popup->m_struckAttr);
    // Row 2 is BBCA with 0 and row 3 is BBRI-R with no cell, both struck; row 5 is TLKM with 1 and
    // stays plain.
    EXPECT_EQ(popup->OnGetItemAttr(3), &popup->m_struckAttr);
    EXPECT_EQ(popup->OnGetItemAttr(5), &popup->m_plainAttr);
    EXPECT_TRUE(popup->m_struckAttr.GetFont().GetStrikethrough());
    m_Accounts.SetSyariahAccountFlag(false);
    // The same row turns plain as soon as the flag is off, so the popup must look at the flag on
    // each call rather than keep an earlier answer.
    EXPECT_EQ(popup->OnGetItemAttr(2), &popup->m_plainAttr);
}

TEST_F(PickerTest, NameSearchesUseTheNamesOfTheLatestListReload)
{
    // The pickers are built before the name maps are (re)loaded, as with a
    // "Refresh List" while they are open; no name is a code prefix.
    TIKOProStockCombo* stocks = MakeStockPicker(Stocks);
    const struct
    {
        const char* name;
        const char* code;
    } reloads[] = {{"ZZTELKOMINDONESIA", "TLKM"}, {"ZZBANKCENTRAL", "BBCA"}};
    for (const auto& reload : reloads)
    {
        SCOPED_TRACE(reload.name);
        // Each pass replaces the names under the same open picker. "Z" begins no code, so the
        // search goes on to the names: first it finds TLKM, then BBCA. A picker that kept the
        // first map would give TLKM again.
        m_Reference.SetStockNames({{reload.name, reload.code}});
        Type('Z');
        Type(WXK_RETURN);
        PumpEvents();
        EXPECT_EQ(stocks->GetValue(), reload.code);
    }

    DataTable& brokers = m_Reference.GetBrokerListTable();
    for (const auto& [code, name] :
         {std::pair{"AK", "UBS Sekuritas Indonesia"}, std::pair{"YP", "Mirae Asset"}})
    {
        DataTable::ScopedLock lock(brokers);
        DataRow* row = brokers.BeginRow();
        row->SetString(BrokerListColumn::Code, code);
        row->SetString(BrokerListColumn::Name, name);
        brokers.CommitRow();
    }
    auto* picker =
        new TIKOProBrokerCombo(m_Panel, m_Reference, wxID_ANY, "", wxPoint(10, 50), wxSize(120, -1));
    picker->SetDataTable(&brokers);
    // Set after the picker was built, as with the stocks. No broker code begins with "M", so "MIR"
    // can only match the name MIRAEASSET, which leads to YP.
    m_Reference.SetBrokerNames({{"MIRAEASSET", "YP"}});
    Focus(picker);
    for (const char key : std::string("MIR"))
        Type(key);
    Type(WXK_RETURN);
    PumpEvents();
    EXPECT_EQ(picker->GetValue(), "YP");
}

TEST_F(PickerTest, BrokerPickerIsWindow1000WithItsOwnStyleWhateverItIsGiven)
{
    // Passes id 5 and style 0 on purpose; the picker must use neither.
    auto* picker = new TIKOProBrokerCombo(m_Panel, m_Reference, 5, "", wxDefaultPosition, wxDefaultSize, 0);
    EXPECT_EQ(picker->GetId(), 1000);
    // Masked, so that further style bits from the toolkit do not fail the check.
    EXPECT_EQ(picker->GetWindowStyleFlag() & TIKOProBrokerCombo::BrokerStyle,
              TIKOProBrokerCombo::BrokerStyle);
    EXPECT_EQ(picker->GetTextCtrl(), nullptr) << "read-only: no text field";
    EXPECT_EQ(picker->GetPopup()->GetId(), wxLVComboPopupBase::PopupListId());
}

TEST_F(PickerTest, EventAndSpinControlAreCreatedByName)
{
    // Creation by name needs the class to be registered with the toolkit's run-time type
    // information and to have a default constructor. The caller owns the new object, hence the
    // unique_ptr.
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("TIKOProComboEvent"));
    auto* event = dynamic_cast<TIKOProComboEvent*>(object.get());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->GetEventType(), EVT_TIKOPRO_COMBO);
    EXPECT_EQ(event->GetId(), 0);
    EXPECT_EQ(event->GetEventObject(), nullptr);
    event->m_accepted = 1;
    // Queued events are delivered as clones, so a Clone that dropped m_accepted would lose the
    // flag on its way to the owner.
    std::unique_ptr<wxEvent> clone(event->Clone());
    EXPECT_EQ(static_cast<TIKOProComboEvent&>(*clone).m_accepted, 1);

    std::unique_ptr<wxObject> spin(wxCreateDynamicObject("TIKOProSpinCtrl"));
    // A class name that is not registered yields null, which fails here. The control is only
    // constructed; no window is created for it.
    EXPECT_NE(dynamic_cast<TIKOProSpinCtrl*>(spin.get()), nullptr);
}

TEST_F(PickerTest, ScreenshotOfAnOpenStockPicker)
{
    TIKOProStockCombo* picker = MakeStockPicker(Stocks);
    picker->SetPopupMinWidth(300);
    picker->SetPopupMaxHeight(160);
    picker->SelectByText("BBCA", false, true);
    Type('T');
    ASSERT_TRUE(picker->IsPopupShown());
    PumpEvents(10);
    // The picture is saved for a person to look at and is not compared with anything; the test
    // itself only requires that the list is open.
    SaveScreenshot(m_Frame, "picker-stock-open");
}
} // namespace picker_gui_test
