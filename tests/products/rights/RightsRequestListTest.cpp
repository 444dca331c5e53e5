// The rights request list against the simulated broker, on a real display:
// demo01's regular account loads both lists after its PIN; a "Withdraw"
// click on a request with status 1 withdraws it at once, shows the verdict
// and reloads; other requests withdraw nothing; the Param round trip.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/TIKOProClass.h"
#include "engine/accountdata/RightsRequests.h"
#include "engine/accounts/Accounts.h"
#include "products/rights/RightsRequestDlg.h"
#include "products/rights/RightsRequestList.h"
#include "tables/DataTable.h"
#include "tests/engine/accountdata/AccountSimFixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TypedNumbers.h"
#include "transport/DailyRequestLog.h"
#include "ui/CustomGrid.h"
#include "ui/InputPinDlg.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"

namespace rights_request_list_test
{
// Zero-based columns of two different grids: Withdraw belongs to the requests, Exercise to the
// available rights. The tests compare both with the column labels, so a moved column fails there
// as well as at the clicks.
constexpr int kWithdrawColumn = 6;
constexpr int kExerciseColumn = 9;

// Puts one panel in a frame of its own against the simulated broker. The tests read the panel's
// grids and controls directly and compare them with the requests the broker received.
class RightsRequestListTest : public AccountSimFixture
{
protected:
    void SetUp() override
    {
        // Set before the panel is made. The test with an unknown account relies on it, because
        // this is the account the panel falls back to.
        m_Engine.GetAccounts().SetCurrentAccount(kRegularAccount);
        Open();
    }

    /// The panel, in `numbers`, in a frame of its own (the one before it closed).
    void Open(const std::locale& numbers = CommaLocale())
    {
        // A top-level window's Destroy only schedules the deletion, so the events pumped next let
        // the old frame go before a new one is made. The old panel goes with it, and m_Panel must
        // not be used until it is set again below.
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
        // Stored before MakePanel runs, because that reads m_Numbers. Panels made later in the
        // same test get the same format.
        m_Numbers = numbers;
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Rights Request List", wxPoint(30, 30), wxSize(1000, 420));
        m_Panel = MakePanel(m_Frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Panel, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
    }

    // The panel is built from parts of m_Engine, so it is destroyed here, with the events pumped,
    // while the fixture and its engine still exist.
    void TearDown() override
    {
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
    }

    // The parent window owns the panel, so a caller destroys it early or leaves it to the frame.
    // The log folder lies in the temporary work folder, which is where the withdraw test reads the
    // log line back.
    RightsRequestList* MakePanel(wxWindow* parent)
    {
        auto* panel = new RightsRequestList(parent, m_Engine.GetServers(), m_Engine.GetSession(),
                                            m_Engine.GetAccounts(), m_Engine.GetAccountData(),
                                            m_Engine.GetRequestJoiner(), m_Numbers);
        panel->SetLogFolder(m_LogFolder);
        return panel;
    }

    // Both go through m_Panel on each call, so they follow the panel Open made last. A second
    // panel made with MakePanel has to be asked through its own pointer.
    CustomGrid* Available() const { return m_Panel->m_RightsAvailGrid->GetGrid(); }
    CustomGrid* Requests() const { return m_Panel->m_Grid->GetGrid(); }

    /// Both grids show what the broker lists for the regular account.
    bool Loaded(int requests)
    {
        // Row counts alone could still be those of an earlier load, so the panel must be idle as
        // well. The available rights are fixed at 4 rows, while the number of requests depends on
        // the account and on what was sent before.
        return PumpUntil(
            [&]
            {
                return !m_Panel->IsLoading() && Available()->GetNumberRows() == 4 &&
                       Requests()->GetNumberRows() == requests;
            });
    }

    // Rows are found by the id in column 0 because their position depends on the sort order. The
    // result is -1 when no row has the id.
    int AvailableRow(const std::string& rightId) const
    {
        for (int row = 0; row < Available()->GetNumberRows(); ++row)
            if (Available()->GetCellValue(row, 0).utf8_string() == rightId)
                return row;
        return -1;
    }

    int RequestRow(const std::string& id) const
    {
        for (int row = 0; row < Requests()->GetNumberRows(); ++row)
            if (Requests()->GetCellValue(row, 0).utf8_string() == id)
                return row;
        return -1;
    }

    // The event goes straight to the grid's handlers and is dealt with before this returns. No
    // mouse is involved, so it also works on a grid whose notebook page is not in front.
    void LeftClick(CustomGrid* grid, int row, int col)
    {
        wxGridEvent click(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row, col, 10, 10);
        grid->GetEventHandler()->ProcessEvent(click);
    }

    // Counts everything the broker has received in this test, the first load included. A test that
    // waits for a reload therefore takes the count before its click and compares against it.
    std::size_t Count(const std::string& name) const
    {
        std::size_t count = 0;
        for (const SimRequest& request : m_Sim.Received())
            count += request.name == name ? 1 : 0;
        return count;
    }

    // Must stay above m_LogFolder, whose initialiser calls Path(): members are initialised in the
    // order they are declared.
    TempWorkDir m_WorkDir;
    const std::filesystem::path m_LogFolder = m_WorkDir.Path() / "LOG";
    MessageBoxCapture m_Capture;
    std::locale m_Numbers = CommaLocale();
    // Both are plain pointers to windows that wxWidgets owns. Destroying the frame deletes the
    // panel too.
    wxFrame* m_Frame = nullptr;
    RightsRequestList* m_Panel = nullptr;
};

TEST_F(RightsRequestListTest, BothListsLoadAndAWithdrawClickWithdrawsAtOnceShowsTheVerdictAndReloads)
{
    ASSERT_TRUE(m_Panel->SetParam("0011D0001[][]"));
    ASSERT_TRUE(Loaded(2));
    EXPECT_EQ(m_Panel->GetAccount(), "0011D0001");
    EXPECT_EQ(m_Panel->m_Notebook->GetPageText(0), "Available Rights");
    EXPECT_EQ(m_Panel->m_Notebook->GetPageText(1), "My Requests");
    EXPECT_EQ(Available()->GetColLabelValue(0), "Rights Id");
    EXPECT_EQ(Available()->GetCellValue(0, 0), "BBRI-R") << "the latest start date first";
    EXPECT_EQ(Requests()->GetColLabelValue(kWithdrawColumn), "Withdraw");
    // An ASSERT, because the next check follows the pointer.
    ASSERT_NE(m_Panel->GetRequestTopic(), nullptr);
    EXPECT_EQ(m_Panel->GetRequestTopic()->Key, "0011D0001");
    m_Panel->ApplyTheme("Dark");
    PumpEvents();
    SaveScreenshot(m_Frame, "rights-request-list");

    // A request the server no longer lets go withdraws nothing.
    LeftClick(Requests(), RequestRow("8002"), kWithdrawColumn);
    PumpEvents();
    EXPECT_EQ(Count("rightsCancel"), 0U);
    EXPECT_FALSE(m_Panel->IsWithdrawing());

    // Taken before the click, so that the reload after the withdrawal can be told from the first
    // load.
    const std::size_t lists = Count("rightsList");
    LeftClick(Requests(), RequestRow("8001"), kWithdrawColumn);
    // Exactly one message also shows that the refused click on 8002 said nothing, since its text
    // would have come first.
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == 1; }));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Rights request 8001 withdrawn");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Message");
    EXPECT_EQ(Last("rightsCancel").body, "request=rightsCancel&brokerAccountId=0011D0001&id=8001");
    // The withdrawn request stays in the list, so there are 2 rows both before and after the
    // reload. Loaded(2) alone could pass on the old rows, so a new rightsList request is awaited
    // first.
    ASSERT_TRUE(PumpUntil([&] { return Count("rightsList") > lists && !m_Panel->IsLoading(); }));
    ASSERT_TRUE(Loaded(2));
    // Looked up again because the reload has filled the grid anew.
    const int row = RequestRow("8001");
    ASSERT_GE(row, 0);
    EXPECT_EQ(Requests()->GetCellValue(row, 4), "WITHDRAWN");
    EXPECT_EQ(m_Capture.Messages().size(), 1U);
    EXPECT_NE(ReadFileBytes(m_LogFolder / DailyRequestLog::FileName(std::time(nullptr)))
                  .find(": Cancel Rights Request 8001\r\n"),
              std::string::npos);
}

// The param is the account followed by one bracketed block for each grid, the available rights
// first and the requests second. It is written by one panel and read by a fresh one, and both must
// give the same account and sort settings.
TEST_F(RightsRequestListTest,
       TheParamKeepsTheAccountAndBothGridsSettingsAndAnUnknownAccountLoadsTheCurrentOne)
{
    ASSERT_TRUE(m_Panel->SetParam("0011D0001"));
    ASSERT_TRUE(Loaded(2));
    // Only the requests grid is sorted here, so the second block must say ColSort=2 while the
    // first keeps the grid's own ColSort=3. The "][" at the end of the first search text ties it
    // to the first block.
    Requests()->SetSort(2, false);
    const wxString param = m_Panel->GetParam();
    EXPECT_NE(param.Find("ColSort=3;SortOrder=0;]["), wxNOT_FOUND) << param;
    EXPECT_NE(param.Find("ColSort=2;SortOrder=0;]"), wxNOT_FOUND) << param;
    EXPECT_TRUE(param.StartsWith("0011D0001[")) << param;
    EXPECT_EQ(param.Freq('['), 2) << param;
    EXPECT_EQ(param.Freq(']'), 2) << param;

    // Lives in the same frame but outside the sizer, so nothing else would give it a size; the
    // next line sets one.
    RightsRequestList* again = MakePanel(m_Frame);
    again->SetSize(900, 300);
    ASSERT_TRUE(again->SetParam(param));
    // The account is asked for too, so that a panel which is idle but has not taken its account
    // does not pass for loaded.
    ASSERT_TRUE(PumpUntil([&] { return !again->IsLoading() && again->GetAccount() == "0011D0001"; }));
    // The widths follow the window (FitToPage); the rest comes back as it went.
    const wxString back = again->GetParam();
    EXPECT_NE(back.Find("ColSort=3;SortOrder=0;]["), wxNOT_FOUND) << back;
    EXPECT_NE(back.Find("ColSort=2;SortOrder=0;]"), wxNOT_FOUND) << back;
    EXPECT_EQ(again->m_Grid->GetGrid()->GetSortingColumn(), 2);
    // A child window is deleted at once by Destroy, unlike a frame, so the pointer is dead from
    // here on.
    again->Destroy();

    RightsRequestList* unknown = MakePanel(m_Frame);
    ASSERT_TRUE(unknown->SetParam("9999Z0000[][]"));
    ASSERT_TRUE(PumpUntil([&] { return !unknown->IsLoading() && !unknown->GetAccount().empty(); }));
    EXPECT_EQ(unknown->GetAccount(), "0011D0001") << "the engine's current account";
    // Goes through the bodies of all requests so far, so asking the broker about the unknown
    // account even once, before falling back, would fail.
    for (const SimRequest& request : m_Sim.Received())
        EXPECT_EQ(request.body.find("9999Z0000"), std::string::npos) << "never asked for";
    unknown->Destroy();
}
TEST_F(RightsRequestListTest, AnExerciseGoesThroughTheFormForTheVerifiedAccountAndReloadsBothLists)
{
    ASSERT_TRUE(m_Panel->SetParam("0011D0001"));
    ASSERT_TRUE(Loaded(2));
    EXPECT_EQ(Available()->GetColLabelValue(kExerciseColumn), "Exercise");

    // A closed instrument opens no form.
    LeftClick(Available(), AvailableRow("ASII-R"), kExerciseColumn);
    PumpEvents();
    EXPECT_FALSE(m_Panel->IsExercising());

    // The picker switched without Refresh: the exercise stays with the verified account.
    m_Panel->m_AccountCombo->SetText("0011S0002");
    // Collects what the dialogs showed, in order, and is compared after they have closed. The form
    // adds seven entries, and the PIN prompt of the reload adds one after them.
    std::vector<std::string> seen;
    // Called for each dialog in place of a customer; the code it returns is the dialog's answer to
    // the panel. It has to serve two kinds of dialog, as the reload brings up a PIN prompt after
    // the form.
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            if (auto* prompt = dynamic_cast<InputPinDlg*>(&dialog))
            {
                // The reload asks for the PIN of the account the picker holds now.
                prompt->Show();
                PumpEvents();
                seen.push_back("PIN " + prompt->m_Account.utf8_string());
                prompt->m_PinText->SetValue("246810");
                wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt->m_PinText->GetId());
                enter.SetEventObject(prompt->m_PinText);
                prompt->m_PinText->GetEventHandler()->ProcessEvent(enter);
                return prompt->GetReturnCode();
            }
            // Anything that is not a PIN prompt has to be the exercise form. The cast to a
            // reference throws for another dialog, where a pointer would be null.
            auto& form = dynamic_cast<RightsRequestDlg&>(dialog);
            form.Show();
            // The form loads data of its own, so its labels are read only once it is idle.
            EXPECT_TRUE(PumpUntil([&] { return !form.IsLoading(); }));
            PumpEvents();
            seen.push_back(form.GetTitle().utf8_string());
            seen.push_back(form.m_AccountText->GetLabel().utf8_string());
            seen.push_back(form.m_RightsText->GetLabel().utf8_string());
            seen.push_back(form.m_AvailableText->GetLabel().utf8_string());
            // ChangeValue sends no text event, so the amounts come from the focus event below.
            // Leaving the field cuts 1500 to the 1,000 available. At 4,000 each that is 4,000,000;
            // the fee of 0.15% adds 6,000, and the total is 4,006,000.
            form.m_QtyCtrl->ChangeValue("1500");
            wxFocusEvent leave(wxEVT_KILL_FOCUS, form.m_QtyCtrl->GetId());
            leave.SetEventObject(form.m_QtyCtrl);
            form.m_QtyCtrl->GetEventHandler()->ProcessEvent(leave);
            seen.push_back(form.m_QtyCtrl->GetValue().utf8_string() + " / " +
                           form.m_FeeText->GetLabel().utf8_string() + " / " +
                           form.m_TotalText->GetLabel().utf8_string());
            // Noted before and after the tick, to show that the agreement box is what enables the
            // button.
            seen.push_back(form.m_SubmitButton->IsEnabled() ? "enabled" : "disabled");
            form.m_AgreeBox->SetValue(true);
            // SetValue on a check box sends no event, so the form would not notice the tick. The
            // int of 1 is what makes the event read as checked.
            wxCommandEvent tick(wxEVT_CHECKBOX, form.m_AgreeBox->GetId());
            tick.SetEventObject(form.m_AgreeBox);
            tick.SetInt(1);
            form.m_AgreeBox->GetEventHandler()->ProcessEvent(tick);
            seen.push_back(form.m_SubmitButton->IsEnabled() ? "enabled" : "disabled");
            PumpEvents();
            SaveScreenshot(&form, "rights-exercise");
            wxCommandEvent submit(wxEVT_BUTTON, form.m_SubmitButton->GetId());
            submit.SetEventObject(form.m_SubmitButton);
            form.m_SubmitButton->GetEventHandler()->ProcessEvent(submit);
            return form.GetReturnCode();
        });
    const std::size_t lists = Count("rightsList");
    LeftClick(Available(), AvailableRow("BBNI-P"), kExerciseColumn);
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == 1; }));
    // Guards the range below, which would run past the end of a shorter list. More than seven is
    // allowed because the PIN prompt may already have added its entry.
    ASSERT_GE(seen.size(), 7U);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 7),
              (std::vector<std::string>{"Form Penebusan Rights/Warrant/PUPS", "0011D0001", "BBNI-P", "1,000",
                                        "1,000 / 6,000 / 4,006,000", "disabled", "enabled"}));
    // The account is the one the lists were loaded for, although the picker already says
    // 0011S0002. The share is the reduced quantity, sent without its thousands separator.
    EXPECT_EQ(Last("rightsNew").body,
              "request=rightsNew&brokerAccountId=0011D0001&userid=demo01&custid=0011D0001"
              "&rightid=BBNI-P&share=1000&startdate=2026-12-10&sourceId=5");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Message");
    EXPECT_NE(m_Capture.Messages()[0].text.find("submitted"), std::string::npos)
        << m_Capture.Messages()[0].text;
    // Read from the engine and not from the grid, because the panel is about to move on to the
    // picker's account. The new request makes the 2 rows 3. Two more rightsList requests are then
    // awaited, since one alone could be this account's own reload.
    DataTable& requests = m_Engine.RightsList(kRegularAccount)->Table;
    EXPECT_EQ(requests.GetRowCount(), 3) << "the new request listed";
    // The reload goes through the PIN of the picker's account and shows its lists.
    ASSERT_TRUE(PumpUntil([&] { return Count("rightsList") > lists + 1 && !m_Panel->IsLoading(); }));
    EXPECT_EQ(seen.back(), "PIN 0011S0002");
    // The picker's account has no requests, so an empty second grid shows that the rows of the
    // first account are gone.
    EXPECT_TRUE(Loaded(0));
    EXPECT_EQ(m_Panel->GetAccount(), "0011S0002");
}

// Uses real key presses and clicks, where the test above sends events. Each row has a number
// format, the keys typed and the share the broker must get; no value means that the form must
// refuse the text.
TEST_F(RightsRequestListTest, TheQuantityTypedKeyByKeyIsTheShareSentAndOneBeyondTheFieldIsSaidAndKept)
{
    using typed_numbers::TypedCase;
    // The same digits group differently: "1.000" is a thousand in the first format and "1,000" in
    // the second. There "1.5" is not a whole number, and 99999999999999 is larger than the field's
    // int can hold.
    const TypedCase cases[] = {
        {"id", "1.000", "1000"},
        {"id", "99999999999999", std::nullopt},
        {"en", "1,000", "1000"},
        {"en", "1.5", std::nullopt},
    };
    for (const TypedCase& c : cases)
    {
        SCOPED_TRACE(typed_numbers::Named(c));
        // The panel gets its number format when it is made, so each row needs a new one.
        Open(typed_numbers::NumberFormat(c.format));
        ASSERT_TRUE(m_Panel->SetParam("0011D0001"));
        // Loaded is not used here, because each accepted row adds a request to the account and the
        // expected count would change from row to row.
        ASSERT_TRUE(PumpUntil([&] { return !m_Panel->IsLoading() && Available()->GetNumberRows() == 4; }));
        const std::size_t before = Count("rightsNew");
        const std::size_t told = m_Capture.Messages().size();
        // Set again for each row, because it refers to the loop's own c and told. It must not run
        // once the row is over.
        m_Capture.OnDialog(
            [&](wxDialog& dialog)
            {
                auto& form = dynamic_cast<RightsRequestDlg&>(dialog);
                EXPECT_TRUE(ShowOnScreen(form));
                EXPECT_TRUE(PumpUntil([&] { return !form.IsLoading(); }));
                EXPECT_TRUE(typed_numbers::TypeAndLeave(*form.m_QtyCtrl, c.keys));
                if (!c.sent)
                {
                    // Left, the field keeps the digits and says why they go nowhere.
                    EXPECT_TRUE(
                        PumpUntil([&] { return typed_numbers::ToldRefused(m_Capture, told, c.keys); }));
                    EXPECT_EQ(form.m_QtyCtrl->GetValue(), c.keys);
                }
                CustomerInput::Click(*form.m_AgreeBox);
                // The tick enables the button even when the quantity is refused; the refusal comes
                // with the click.
                EXPECT_TRUE(PumpUntil([&] { return form.m_SubmitButton->IsEnabled(); }));
                // Leaving the field has already given one message for a refused text. Counting
                // from here makes sure that the click gives another.
                const std::size_t clicked = m_Capture.Messages().size();
                CustomerInput::Click(*form.m_SubmitButton);
                if (c.sent)
                    EXPECT_TRUE(PumpUntil([&] { return form.GetReturnCode() == wxID_OK; }));
                else
                    EXPECT_TRUE(
                        PumpUntil([&] { return typed_numbers::ToldRefused(m_Capture, clicked, c.keys); }));
                // After a refusal the form is still open and has no OK code, so it is hidden and
                // the panel is told Cancel.
                const int code = form.GetReturnCode();
                form.Hide();
                return code == wxID_OK ? code : static_cast<int>(wxID_CANCEL);
            });
        LeftClick(Available(), AvailableRow("BBNI-P"), kExerciseColumn);
        if (c.sent)
        {
            // Waits until the exercise is finished as well as sent, because the next row's Open
            // destroys this panel.
            ASSERT_TRUE(PumpUntil([&] { return Count("rightsNew") > before && !m_Panel->IsExercising(); }));
            // The last value is taken, as rows before this one may have sent theirs too.
            EXPECT_EQ(typed_numbers::SentValues(m_Sim, "rightsNew", "share").back(), *c.sent);
            continue;
        }
        EXPECT_FALSE(m_Panel->IsExercising()) << "the form was closed: nothing begun";
        EXPECT_EQ(Count("rightsNew"), before);
    }
}

TEST_F(RightsRequestListTest, AfterLogoutPinTheExerciseAndTheWithdrawalAskForThePinBeforeAnythingGoes)
{
    ASSERT_TRUE(m_Panel->SetParam("0011D0001"));
    ASSERT_TRUE(Loaded(2));
    // "Logout PIN", as the main window does it.
    m_Engine.ClearPinValid();
    ASSERT_TRUE(m_Engine.LogoutPin());

    std::vector<std::string> seen;
    // Read by the handler at each prompt: false cancels it, true types the PIN. The test switches
    // it between clicks.
    bool typePin = false;
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            if (auto* prompt = dynamic_cast<InputPinDlg*>(&dialog))
            {
                // Notes how many orders had gone out at the moment the prompt came up. Two zeros
                // show that nothing was sent ahead of the PIN.
                seen.push_back("PIN: rightsNew " + std::to_string(Count("rightsNew")) + ", rightsCancel " +
                               std::to_string(Count("rightsCancel")));
                if (!typePin)
                    return static_cast<int>(wxID_CANCEL);
                prompt->Show();
                PumpEvents();
                // Real keys need the prompt on the screen, hence the Show and the pumped events
                // before them. Its return code is read only after Enter has closed it.
                EXPECT_TRUE(CustomerInput::Type(*prompt->m_PinText, "246810"));
                CustomerInput::Press(WXK_RETURN);
                EXPECT_TRUE(PumpUntil([&] { return !prompt->IsShown(); }));
                return prompt->GetReturnCode();
            }
            // Any other dialog leaves its title and is cancelled, so an exercise form opened
            // without a PIN would show up as an extra entry in seen.
            seen.push_back(dialog.GetTitle().utf8_string());
            return static_cast<int>(wxID_CANCEL);
        });
    // Away from the middle by `shift` pixels: two clicks on one spot in a
    // row would be a double click.
    const auto clickCell = [](CustomGrid* grid, int row, int col, int shift = 0)
    {
        // A failed ASSERT leaves only this lambda, not the test. The wait after each click is what
        // then stops the test.
        ASSERT_GE(row, 0);
        CustomerInput::ClickAt(CellOnScreen(*grid, row, col) + wxPoint(shift, 0));
    };

    // Cancelled prompts: nothing goes, no form opens.
    clickCell(Available(), AvailableRow("BBNI-P"), kExerciseColumn);
    ASSERT_TRUE(PumpUntil([&] { return seen.size() == 1; }));
    // Unlike LeftClick, a real click needs the cell to be visible, so the requests page is brought
    // forward and awaited first.
    m_Panel->m_Notebook->SetSelection(1);
    ASSERT_TRUE(PumpUntil([&] { return Requests()->IsShownOnScreen(); }));
    clickCell(Requests(), RequestRow("8001"), kWithdrawColumn);
    ASSERT_TRUE(PumpUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"PIN: rightsNew 0, rightsCancel 0",
                                              "PIN: rightsNew 0, rightsCancel 0"}));

    // The PIN given: the withdrawal goes once it is verified.
    typePin = true;
    clickCell(Requests(), RequestRow("8001"), kWithdrawColumn, 15);
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Rights request 8001 withdrawn");
    // This third prompt came up with both counts still at zero, so the one rightsCancel counted
    // below went out after the PIN.
    EXPECT_EQ(seen.size(), 3U);
    EXPECT_EQ(seen.back(), "PIN: rightsNew 0, rightsCancel 0");
    EXPECT_EQ(Count("rightsCancel"), 1U);
    // The exercise whose prompt was cancelled is not taken up again when a PIN is given for
    // something else.
    EXPECT_EQ(Count("rightsNew"), 0U);
}

TEST(RightsRequestDlgTerms, AreTwoParagraphsTheFirstEndingInABlank)
{
    const std::string terms = RighsRequestDlgUI::TermsText;
    const std::size_t split = terms.find("\n\n");
    ASSERT_NE(split, std::string::npos);
    // The two characters just before the break: the first paragraph ends in a full stop and a
    // blank.
    EXPECT_EQ(terms.substr(split - 2, 2), ". ");
    EXPECT_EQ(terms.rfind("1. Pemesanan", 0), 0U);
    EXPECT_EQ(terms.substr(split + 2, 3), "2. ");
    // Searching from split + 1 finds a third paragraph and also a third newline in a row, as the
    // search may overlap the first break.
    EXPECT_EQ(terms.find("\n\n", split + 1), std::string::npos);
}
TEST(RightsRequestDlgTerms, WrapAtTheBoxsWidth)
{
    // The plain form class needs no engine, account or broker. It stands on the stack without a
    // parent, so it goes away at the end of the test.
    RighsRequestDlgUI form(nullptr, "Form Penebusan Rights/Warrant/PUPS");
    form.Show();
    PumpEvents(10);
    wxTextCtrl& terms = *form.m_TermsCtrl;
    ASSERT_LE(terms.GetClientSize().x, 420);
    // The second line shown still belongs to the first paragraph: without
    // wrapping it would be the empty line between the two.
    const wxPoint secondLine(12, terms.GetCharHeight() * 3 / 2 + 2);
    long column = -1;
    long line = -1;
    ASSERT_NE(terms.HitTest(secondLine, &column, &line), wxTE_HT_UNKNOWN);
    EXPECT_EQ(line, 0) << column;
    EXPECT_GT(column, 20);
}
} // namespace rights_request_list_test
