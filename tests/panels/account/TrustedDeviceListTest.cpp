// "My Devices" against the simulated broker, on a real display: the list,
// a right click, Remove, the PIN (answered through ModalPrompt), the
// confirmation and the list asked again; the PIN check's failures, No, a
// removal still out, and list replies that keep or empty the table.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "panels/account/TrustedDeviceList.h"
#include "panels/account/core/TrustedDevices.h"
#include "tables/DataTable.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/PinPromptAnswer.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/InputPinDlg.h"
#include "ui/MenuPopup.h"
#include "ui/UltimateGrid.h"

namespace trusted_device_list_test
{
// The device demo06 logs in from. It stays in the list when the other one is removed, so the tests
// can tell which of the two went.
constexpr const char* kThisDevice = "6f1c2a9e-3b4d-4e5f-8a7b-1c2d3e4f5a6b";
constexpr const char* kOffice = "4e3d2c1b-0a9f-4e8d-b7c6-5a4f3e2d1c0b";
// The PIN the simulator accepts for this user; the tests use 000000 as the wrong one.
constexpr const char* kPin = "551177";

// Logs in, opens the panel and waits for its two devices, so each test starts from a full list.
// Dialogs and message boxes are answered by handlers set up beforehand, because a modal dialog
// opens while the click is still being processed.
class TrustedDeviceListTest : public SimBrokerTest
{
protected:
    void SetUp() override
    {
        // demo06 from the device it trusts: a session at once.
        ASSERT_EQ(LogInOnSim(m_Engine, m_Sim, "demo06", "Tickora#06", kThisDevice, std::chrono::seconds(10)),
                  1);
        // The PIN prompt shows the first account of the list, so one has to be there before a
        // device can be removed.
        m_Engine.GetAccounts().ReadAccountList(
            "[\"0066D0008\",\"R\",\"0066D0008 - HENDRA GUNAWAN\",\"hendra.gunawan@example.co.id\"]\n");

        m_Frame = new wxFrame(nullptr, wxID_ANY, "My Devices", wxPoint(30, 30), wxSize(900, 300));
        m_Panel = new TrustedDeviceList(m_Frame, m_Engine.GetServers(), m_Engine.GetSession(),
                                        m_Engine.GetAccounts(), std::locale::classic());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Panel, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
        // An empty state still asks for the list. This is the one listTrustedDevice request that
        // the first test finds.
        EXPECT_TRUE(m_Panel->SetParam(""));
        ASSERT_TRUE(ShowsRows(2));
    }

    void TearDown() override
    {
        // If the login fails, the ASSERT leaves SetUp() before the frame exists, and googletest
        // still calls TearDown().
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
    }

    CustomGrid* Grid() const { return m_Panel->m_Grid->GetGrid(); }

    /// The table and the grid both show `count` devices.
    bool ShowsRows(int count)
    {
        // The table may be filled before the grid has taken over its rows, so both counts are
        // awaited. The lock is let go between polls.
        return PumpUntil(
            [&]
            {
                DataTable::ScopedLock lock(m_Panel->GetDeviceTable());
                return m_Panel->GetDeviceTable().GetRowCount() == count && Grid()->GetNumberRows() == count;
            });
    }

    /// The device id shown in grid row `row`.
    std::string DeviceAt(int row) const { return Grid()->GetCellValue(row, 1).utf8_string(); }
    // Gives -1 if the device is not shown. Tests look a row up by its device, so they do not
    // depend on the sort order.
    int RowOf(const std::string& device) const
    {
        for (int row = 0; row < Grid()->GetNumberRows(); ++row)
            if (DeviceAt(row) == device)
                return row;
        return -1;
    }

    /// A right click on a cell of grid row `row` (any row, even one the grid
    /// does not have), then "Remove" from the menu it pops up.
    void RemoveFromRow(int row)
    {
        // Takes the place of the real menu, which would wait for a user. The handler is in force
        // until this function returns, so the click has to be processed within it.
        MenuPopup::ScopedHandler choose(
            [](wxWindow& window, wxMenu&, const wxPoint&)
            {
                wxCommandEvent remove(wxEVT_MENU, TrustedDeviceListUI::RemoveId);
                window.GetEventHandler()->ProcessEvent(remove);
            });
        // The event is built by hand, so the row is passed on unchecked and may lie below the last
        // one, like row 7 in the failure cases.
        wxGridEvent click(Grid()->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, Grid(), row, 1, 40, 40);
        Grid()->GetEventHandler()->ProcessEvent(click);
    }

    /// The next PIN prompt gets `pin` and Enter; records the account it showed.
    void AnswerPin(const std::string& pin)
    {
        // Has to be called before the click that opens the prompt. The PIN is captured by value
        // because the handler runs after this function has returned.
        m_Capture.OnDialog(
            [this, pin](wxDialog& dialog)
            {
                // Casting to a reference throws if some other dialog opens, so an unexpected one
                // cannot be answered by mistake.
                auto& prompt = dynamic_cast<InputPinDlg&>(dialog);
                m_PromptAccounts.push_back(prompt.m_Account.utf8_string());
                return AnswerPinPrompt(prompt, pin);
            });
    }

    std::vector<SimRequest> Requests(const std::string& name) const
    {
        std::vector<SimRequest> found;
        for (SimRequest& request : m_Sim.Received())
            if (request.name == name)
                found.push_back(std::move(request));
        return found;
    }

    /// Waits for `count` message boxes.
    bool MessagesShown(std::size_t count)
    {
        // Messages add up over a test, so callers pass the total expected so far and not the
        // number of new ones.
        return PumpUntil([&] { return m_Capture.Messages().size() >= count; });
    }

    // The panel refers to the engine's objects. The engine is a member here, so it outlives
    // TearDown(), where the frame is destroyed.
    TIKOProClass m_Engine;
    MessageBoxCapture m_Capture;
    wxFrame* m_Frame = nullptr;
    TrustedDeviceList* m_Panel = nullptr;
    // One entry for each prompt answered, so its size also tells how often the PIN was asked.
    std::vector<std::string> m_PromptAccounts;
};

TEST_F(TrustedDeviceListTest, ListsTheUsersDevicesInTheirColumns)
{
    EXPECT_EQ(m_Panel->WindowType, -1);
    EXPECT_EQ(m_Panel->GetParam(), "");
    const std::vector<SimRequest> lists = Requests("listTrustedDevice");
    ASSERT_EQ(lists.size(), 1U);
    EXPECT_EQ(lists[0].body, R"({"userId":"demo06"})");
    EXPECT_NE(RowOf(kOffice), -1);
    EXPECT_NE(RowOf(kThisDevice), -1);
    const std::vector<wxString> labels = {"No",        "DeviceId",  "Brand",      "Name",     "Model",
                                          "UserAgent", "OSVersion", "Created At", "Last Used"};
    // ASSERT, because the loop below indexes nine labels and nine columns.
    ASSERT_EQ(Grid()->GetNumberCols(), 9);
    const GridRowView& rows = Grid()->GetGridTable()->GetRowView();
    for (int column = 0; column < 9; ++column)
        EXPECT_EQ(Grid()->GetColLabelValue(column), labels[static_cast<std::size_t>(column)]);
    // The hidden column keeps its place among the nine, so the numbers of the columns after it do
    // not shift.
    EXPECT_FALSE(rows.IsColumnVisible(3)) << "Name is there, hidden";
    EXPECT_FALSE(Grid()->IsColShown(3));
    EXPECT_FALSE(rows.GetColumn(7)->defaultAscending) << "Created At sorts newest first";
    EXPECT_TRUE(Grid()->FitToPage);
    const int office = RowOf(kOffice);
    EXPECT_EQ(Grid()->GetCellValue(office, 2), "ASUSTeK COMPUTER INC.");
    EXPECT_EQ(Grid()->GetCellValue(office, 5), "Tickora/3.4.0.27");
    EXPECT_FALSE(Grid()->GetCellValue(office, 7).empty()) << "a date-time";

    // The settings between the brackets reach the grid; the list is asked again.
    EXPECT_TRUE(m_Panel->SetParam("x[FitToPage=0;]y"));
    // Only the part between the brackets counts; the x and y around it are ignored.
    EXPECT_FALSE(Grid()->FitToPage);
    // The second request comes from this SetParam(), the first from SetUp().
    EXPECT_TRUE(PumpUntil([&] { return Requests("listTrustedDevice").size() == 2; }));
}

TEST_F(TrustedDeviceListTest, RemoveAfterThePinAndYesDropsTheDeviceClickedOn)
{
    // Both answers are set before the click: the PIN for the prompt, then Yes for the confirmation
    // that follows it.
    AnswerPin(kPin);
    m_Capture.QueueAnswer(wxYES);
    RemoveFromRow(RowOf(kOffice));
    ASSERT_TRUE(ShowsRows(1));
    EXPECT_EQ(DeviceAt(0), kThisDevice);
    // A single entry, so the PIN was asked once for the removal.
    EXPECT_EQ(m_PromptAccounts, std::vector<std::string>{"0066D0008"})
        << "the first account, asked every time";
    ASSERT_EQ(m_Capture.Messages().size(), 1U);
    EXPECT_EQ(m_Capture.Messages()[0].text,
              std::string("Remove Device ID: ") + kOffice + " from Trusted Device?");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Confirmation");
    EXPECT_TRUE(m_Capture.Messages()[0].style & wxYES_NO);
    const std::vector<SimRequest> removals = Requests("removeTrustedDevice");
    ASSERT_EQ(removals.size(), 1U);
    // The id sent is the one from the clicked row, and the user is the one logged in.
    EXPECT_EQ(removals[0].body, std::string(R"({"userId":"demo06","deviceId":")") + kOffice + "\"}");
}

// The device must be remembered at the click. Reading the row again after the list has changed
// would offer a device the user did not choose.
TEST_F(TrustedDeviceListTest, TheDeviceIsTheOneUnderThePointerAtTheRightClick)
{
    // The list changes between the right click and the PIN's answer.
    const int office = RowOf(kOffice);
    m_Sim.NextReply(
        "listTrustedDevice", 200,
        std::string(R"({"trustedDevices":[{"deviceId":"ZZZ","createdAt":1},{"deviceId":"YYY"}]})"));
    // A menu that opens and chooses nothing, so the list can be replaced between the click and the
    // command.
    MenuPopup::ScopedHandler keep([](wxWindow&, wxMenu&, const wxPoint&) {});
    wxGridEvent click(Grid()->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, Grid(), office, 1, 40, 40);
    Grid()->GetEventHandler()->ProcessEvent(click);
    m_Panel->RequestDeviceList();
    // The old list had two rows as well, so the count alone would not show that the new one has
    // arrived.
    ASSERT_TRUE(PumpUntil([&] { return RowOf("ZZZ") != -1 && Grid()->GetNumberRows() == 2; }));
    AnswerPin(kPin);
    // No is enough here: the confirmation's text already tells which device was meant.
    m_Capture.QueueAnswer(wxNO);
    wxCommandEvent remove(wxEVT_MENU, TrustedDeviceListUI::RemoveId);
    m_Panel->GetEventHandler()->ProcessEvent(remove);
    ASSERT_TRUE(MessagesShown(1));
    // The office device is no longer in the list, yet it is still the one named.
    EXPECT_EQ(m_Capture.Messages()[0].text,
              std::string("Remove Device ID: ") + kOffice + " from Trusted Device?");
}

// Each case ends without a removal, for a different reason. The cases share one panel, so the
// counts are taken anew at the start of each round.
TEST_F(TrustedDeviceListTest, PinFailuresNoAndAClickBelowTheRowsRemoveNothing)
{
    struct Case
    {
        const char* name;
        int storePinStatus; // 0: the simulator's own answer
        // Wins over storePinStatus: the connection is closed and no reply is sent.
        bool closeConnection;
        const char* pin;
        // 0 is the first of the two rows; 7 lies below them.
        int row;
        int answer; // to the confirmation; 0: none expected
        // The start of the expected message; null means that none may appear.
        const char* text;
        const char* caption;
    };
    const std::vector<Case> cases = {
        {"wrong PIN", 0, false, "000000", 0, 0, "Invalid Pin", "Pin Status"},
        {"a 400", 400, false, kPin, 0, 0, "Bad Request", "Error"},
        {"a 503", 503, false, kPin, 0, 0, "Try Again Later", "Error"},
        {"no reply", 0, true, kPin, 0, 0, "Try Again Later", "Error"},
        {"a 200 that is not true", 200, false, kPin, 0, 0, "Invalid Pin", "Pin Status"},
        {"No", 0, false, kPin, 0, wxNO, "Remove Device ID: ", "Confirmation"},
        {"below the rows", 0, false, kPin, 7, 0, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::size_t before = m_Capture.Messages().size();
        const std::size_t pinsBefore = Requests("storePin").size();
        // The 400 and the 503 carry the body "true", so the status alone has to make the check
        // fail. The 200 carries another text, so there the body has to.
        if (c.closeConnection)
            m_Sim.CloseNext("storePin");
        else if (c.storePinStatus == 200)
            m_Sim.NextReply("storePin", 200, "PIN locked");
        else if (c.storePinStatus != 0)
            m_Sim.NextReply("storePin", c.storePinStatus, "true");
        if (c.answer != 0)
            m_Capture.QueueAnswer(c.answer);
        AnswerPin(c.pin);
        RemoveFromRow(c.row);
        // The PIN is sent even for the click below the rows; that case ends after the check,
        // without a confirmation.
        ASSERT_TRUE(PumpUntil([&] { return Requests("storePin").size() == pinsBefore + 1; }));
        if (c.text != nullptr)
        {
            ASSERT_TRUE(MessagesShown(before + 1));
            // A search from the end that may match at position 0 only, which tests how the text
            // starts. The confirmation goes on with the device's id, so it is not compared whole.
            EXPECT_EQ(m_Capture.Messages()[before].text.rfind(c.text, 0), 0U)
                << m_Capture.Messages()[before].text;
            EXPECT_EQ(m_Capture.Messages()[before].caption, c.caption);
        }
        // Whatever was going to follow has had its chance: a list round trip.
        m_Panel->RequestDeviceList();
        ASSERT_TRUE(PumpUntil([&] { return !m_Panel->IsListing(); }));
        // Catches a box too many as well as a missing one, such as a confirmation after a failed
        // check.
        EXPECT_EQ(m_Capture.Messages().size(), before + (c.text != nullptr ? 1 : 0));
        EXPECT_TRUE(Requests("removeTrustedDevice").empty());
    }
    EXPECT_TRUE(ShowsRows(2));
}

// Removing a device checks the PIN for this one action. It must not unlock the account for other
// panels, nor lock it again after a wrong PIN.
TEST_F(TrustedDeviceListTest, ThePinCheckLeavesTheAccountsPinFlagAndStatusAlone)
{
    Accounts& accounts = m_Engine.GetAccounts();
    // The flag starts as the opposite of what the PIN would suggest: 0 with the right one, 1 with
    // the wrong one. A check that stored its result would therefore change it.
    const struct
    {
        const char* name;
        int flag;
        const char* pin;
        const char* reply; // null: the simulator's own answer
    } cases[] = {
        {"right PIN, flag not set", 0, kPin, nullptr},
        {"wrong PIN, flag set", 1, "000000", nullptr},
        {"an answer that decides nothing", 1, kPin, "PIN locked"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        accounts.SetPinValid("0066D0008", c.flag);
        // A text of the test's own, so that any status written by the check would show.
        accounts.SetPinStatusText("(before)");
        const std::size_t before = m_Capture.Messages().size();
        if (c.reply)
            m_Sim.NextReply("storePin", 200, c.reply);
        // No keeps the device in the list for the next round. The box is the confirmation in the
        // first case and the failed check in the others.
        m_Capture.QueueAnswer(wxNO);
        AnswerPin(c.pin);
        RemoveFromRow(0);
        // The box appears after the PIN's reply has been handled, so the flag and the text are
        // read when a change would already have been made.
        ASSERT_TRUE(MessagesShown(before + 1));
        EXPECT_EQ(accounts.GetPinValid("0066D0008"), c.flag);
        EXPECT_EQ(accounts.GetPinStatusText(), "(before)");
    }
}

// The first removal is held at the simulator, so the second Yes is given while it is surely still
// out.
TEST_F(TrustedDeviceListTest, YesWhileARemovalIsOutIsToldToWait)
{
    m_Sim.HoldNext("removeTrustedDevice");
    AnswerPin(kPin);
    m_Capture.QueueAnswer(wxYES);
    RemoveFromRow(RowOf(kOffice));
    // Without this wait the second click could come before the first removal was sent.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("removeTrustedDevice") == 1; }));
    AnswerPin(kPin);
    m_Capture.QueueAnswer(wxYES);
    RemoveFromRow(RowOf(kThisDevice));
    // Two confirmations and then the notice, which is why it is found at index 2.
    ASSERT_TRUE(MessagesShown(3));
    EXPECT_EQ(m_Capture.Messages()[2].text, "Another remove request is still in progress. Please wait.");
    EXPECT_EQ(m_Capture.Messages()[2].caption, "Information");
    EXPECT_TRUE(m_Capture.Messages()[2].style & wxICON_INFORMATION);
    m_Sim.Release("removeTrustedDevice");
    ASSERT_TRUE(ShowsRows(1));
    // The second device was turned down and not queued, so it is still there after the first
    // removal ends.
    EXPECT_EQ(DeviceAt(0), kThisDevice);
    EXPECT_EQ(Requests("removeTrustedDevice").size(), 1U);
}

TEST_F(TrustedDeviceListTest, ListRepliesThatEmptyOrKeepTheTable)
{
    struct Case
    {
        const char* body;
        // The rows left after the reply: 2 if the table is kept, 0 if it is emptied.
        int rows;
        const char* message; // nullptr: none
    };
    // Text that is not JSON and JSON that is not an object both keep the old rows, the second
    // without a message. An object empties the table, whether it reports an error, lacks the list
    // or has an empty one.
    const std::vector<Case> cases = {
        {"not json", 2, kFailedToListTrustedDevices},
        {"[1,2]", 2, nullptr},
        {R"({"error":true,"message":"Sesi anda telah berakhir"})", 0, "Sesi anda telah berakhir"},
        {R"({"error":false})", 0, kFailedToListTrustedDevices},
        {R"({"trustedDevices":[]})", 0, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        // A normal list first brings the two devices back. Without it, a reply that keeps the
        // table could not be told from one that empties it once an earlier case had done so.
        m_Panel->RequestDeviceList();
        ASSERT_TRUE(PumpUntil([&] { return !m_Panel->IsListing(); }));
        ASSERT_TRUE(ShowsRows(2));
        const std::size_t before = m_Capture.Messages().size();
        // Queued after the restoring request has ended, or that request would take this reply.
        m_Sim.NextReply("listTrustedDevice", 200, c.body);
        m_Panel->RequestDeviceList();
        // The flag clears when the request has ended; the message and the rows are still polled
        // for below.
        ASSERT_TRUE(PumpUntil([&] { return !m_Panel->IsListing(); }));
        if (c.message != nullptr)
        {
            ASSERT_TRUE(MessagesShown(before + 1));
            EXPECT_EQ(m_Capture.Messages()[before].text, c.message);
        }
        EXPECT_TRUE(ShowsRows(c.rows));
    }
}

TEST_F(TrustedDeviceListTest, PictureUnderTheMaterialSkin)
{
    m_Panel->ApplyTheme("Material");
    m_Frame->SetSize(wxSize(1000, 220));
    m_Frame->Layout();
    PumpEvents(10);
    ASSERT_TRUE(ShowsRows(2));
    // A selected row puts the skin's selection colours in the picture too.
    Grid()->SelectRow(RowOf(kOffice));
    // Gives the selection time to be painted before the picture is taken.
    PumpEvents(10);
    EXPECT_FALSE(SaveScreenshot(m_Panel, "my-devices").empty());
}
} // namespace trusted_device_list_test
