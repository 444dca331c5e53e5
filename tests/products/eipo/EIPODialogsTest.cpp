// The e-IPO order, confirmation, cancel and issuer dialogs and the terms
// window on a real display, filled from a row of the simulated broker's
// offerings, the book-building limit asked from the simulator as demo01:
// what they show, the order of their input checks, the confirmation that
// ends the order dialog only when sent, the terms windows that go with the
// dialog and take input while it is modal, the links that reach the
// browser, and the limit request's failures and its end with the dialog.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/TIKOProClass.h"
#include "platform/gtk/ModalExemption.h"
#include "products/eipo/EIPOAmendBookBuildingDlg.h"
#include "products/eipo/EIPOAmendOfferingDlg.h"
#include "products/eipo/EIPOBookBuildingDlg.h"
#include "products/eipo/EIPOInfo.h"
#include "products/eipo/EIPOOfferingDlg.h"
#include "products/eipo/EIPOOrderCancelDlg.h"
#include "products/eipo/EIPOOrderConfirmationDlg.h"
#include "products/eipo/EIPOTnC.h"
#include "products/eipo/core/EIPOOrderRules.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/GuiThreadAnswer.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "ui/core/NumberText.h"
#include "ui/core/WebLink.h"

namespace eipo_dialogs_test
{
// The limit request must carry this account, and every dialog under test is filled with it. The
// limit reply naming 0033D0005 in the failure cases is refused because it differs from this one.
constexpr const char* kAccount = "0011D0001";
// The page holds both a heading and a link: the heading's word is looked for in the rendered text,
// before and after the link is followed, to show that the page was not replaced.
constexpr const char* kTerms =
    "<html><body><h3>Terms</h3><a href=\"https://example.com/terms\">more</a></body></html>";
// The two addresses differ so that the list of opened links shows which icon led to which
// document.
constexpr const char* kDraft = "https://example.com/NUSA-draft.pdf";
constexpr const char* kSummary = "https://example.com/NUSA-summary.pdf";
// The four refusals stand in the order in which the book-building dialog gives them: price,
// volume, prospectus, terms. The offering dialog has a fixed price and begins at the volume.
constexpr const char* kPriceMessage = "Please select Price";
constexpr const char* kVolumeMessage = "Please Enter Volume";
constexpr const char* kProspectusMessage = "Please Read the Prospectus";
constexpr const char* kTermsMessage =
    "You Have to agree to the Terms and Conditions before submitting IPO Orders";

// The event is processed before this returns, so whatever the button does, a nested confirmation
// included, is over when the next line of a test runs. A command event also climbs to the parent
// windows, so a handler bound on the dialog sees it too.
void Click(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// Mouse events do not climb to the parent as command events do, so this has to be sent to the icon
// itself.
void DoubleClick(wxWindow* icon)
{
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetEventObject(icon);
    icon->GetEventHandler()->ProcessEvent(click);
}

// SetSelection changes the control without sending an event, so the event a user's choice would
// cause is sent by hand. It carries the index as well, for a handler that reads it from the event
// and not from the control.
void Choose(wxChoice* choice, int item)
{
    choice->SetSelection(item);
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    chosen.SetEventObject(choice);
    chosen.SetInt(item);
    choice->GetEventHandler()->ProcessEvent(chosen);
}

// Only the notice of lost focus is sent; the real focus does not move. That keeps the tidying of a
// volume field independent of which window the display has made active.
void LoseFocus(wxWindow* window)
{
    wxFocusEvent lost(wxEVT_KILL_FOCUS, window->GetId());
    lost.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(lost);
}

// Terms windows are found through the toolkit's global list of top-level windows, as the dialog
// hands out no pointer to them. A window already scheduled for deletion can still be in that list,
// so those are passed over.
std::vector<EIPOTnC*> TermsWindows()
{
    std::vector<EIPOTnC*> windows;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* terms = dynamic_cast<EIPOTnC*>(window); terms != nullptr && !terms->IsBeingDeleted())
            windows.push_back(terms);
    return windows;
}

class EIPODialogsTest : public LoginSimFixture
{
protected:
    // The login comes first because the limit is asked with the session it leaves in m_Engine. A
    // failed login ends the set-up at once, and the test body is then not run.
    void SetUp() override
    {
        login3thread worker;
        ASSERT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        std::filesystem::create_directory("eipo");
        // The images are copied to the relative names under which the dialogs look for them,
        // "eipo/NUSA.png" being the logo path given to SetIpo. copy_file throws when the target
        // exists, so each test needs a directory without these files.
        std::filesystem::copy_file(std::filesystem::path(TICKORA_SIM_DATA_DIR) / "eipo" / "NUSA.png",
                                   "eipo/NUSA.png");
        std::filesystem::copy_file(std::filesystem::path(TICKORA_RESOURCES_DIR) / "PDF-01.png", "PDF-01.png");
    }

    /// A book-building dialog over NUSA ("100 - 150"), its limit asked;
    /// `volume` is entered before the reply can come.
    EIPOBookBuildingDlg* OpenBookBuilding(const char* volume = "0")
    {
        // The id 77 and the resize border are passed on purpose: the first test checks that the
        // dialog takes on neither. The dialog is on the heap and has no parent, so the caller must
        // end it with Destroy or delete.
        auto* dialog =
            new EIPOBookBuildingDlg(m_Engine.GetServers(), m_Engine.GetSession(), CommaLocale(), nullptr, 77,
                                    "Book Building", wxDefaultPosition, wxDefaultSize, wxRESIZE_BORDER);
        // The addresses after the logo fill document icons 0, 1 and 2, and the last argument fills
        // icon 3. Here icons 0 and 3 get an empty address, which leaves an icon disabled. The 2
        // and 5 become "2 warrant(s) for every 5 stock(s)".
        dialog->SetIpo(kTerms, "NUSA", "PT Nusantara Energi Hijau Tbk", kAccount, "100 - 150",
                       "Renewable power plants", "Energy", 4000000,
                       "Book Building Open\n17 Dec 2026 - 22 Dec 2026", "eipo/NUSA.png", "", kDraft, kSummary,
                       "PT Andalan Sekuritas, PT Bumi Capital", 2, 5, "");
        // ChangeValue sets the text without a text event, so no handler runs for it. The failure
        // cases pass "7" to tell a volume that was kept from one that was put back to "0".
        dialog->m_Form.m_Volume->ChangeValue(volume);
        dialog->Show();
        PumpEvents();
        return dialog;
    }

    EIPOOfferingDlg* OpenOffering()
    {
        // This dialog is given neither servers nor session, unlike the book-building one, and so
        // there is no limit reply to wait for. Its warrants of 0 for every 5 stocks are shown as
        // "-".
        auto* dialog = new EIPOOfferingDlg(CommaLocale(), nullptr, wxID_ANY, "Offering");
        dialog->SetIpo(kTerms, "BARU", "PT Baru Logistik Tbk", kAccount, "250", "Cold-chain logistics",
                       "Transportation", 1234567, "Offering Open\n18 Dec 2026 - 21 Dec 2026", "eipo/NUSA.png",
                       kDraft, kDraft, kSummary, "PT Andalan Sekuritas", 0, 5, kSummary);
        dialog->Show();
        PumpEvents();
        return dialog;
    }

    // A failed request counts as answered too, since the dialog is then no longer asking. Callers
    // assert the result, because going on without an answer would check labels that are not yet
    // filled.
    bool LimitAnswered(EIPOBookBuildingDlg& dialog)
    {
        return PumpUntil([&] { return !dialog.IsAskingLimit(); });
    }

    // With no message box shown this gives an empty text, so a comparison fails plainly where
    // back() on an empty list would be undefined. It cannot tell a new message from an old one
    // with the same words, which is why several tests compare the count as well.
    std::string LastMessage() const
    {
        return m_Capture.Messages().empty() ? std::string() : m_Capture.Messages().back().text;
    }

    TempWorkDir m_Dir;
    MessageBoxCapture m_Capture;
};

TEST_F(EIPODialogsTest, BookBuildingShowsTheIssuerThePricesAndTheAccountsLimit)
{
    EIPOBookBuildingDlg* dialog = OpenBookBuilding();
    EXPECT_EQ(dialog->GetId() == 77, false) << "the id is always any";
    EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(dialog->GetParent(), nullptr);
    ASSERT_TRUE(LimitAnswered(*dialog));
    // Exactly one request is expected, with the account as its only field, so a second request for
    // the same dialog would fail here.
    const auto asked = m_Sim.Received("cuslimit");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, R"({"custid":"0011D0001"})");
    EXPECT_EQ(dialog->m_BookLimit, 50'000'000);
    EXPECT_EQ(dialog->m_LimitText->GetLabel(),
              EIPOOrderRules::LimitText(dialog->m_BookLimit, dialog->m_Outstanding, CommaLocale()));
    EXPECT_TRUE(m_Capture.Messages().empty());

    // The range "100 - 150" is offered in steps of 1 with both ends included, which makes 51
    // items. Item i is therefore the price 100 + i: item 20 is 120 and item 25 is 125.
    EXPECT_EQ(dialog->m_BookPrice->GetCount(), 51u);
    EXPECT_EQ(dialog->m_BookPrice->GetString(0), "100");
    // Neither the price nor the questions start with an answer, so a user cannot send a default
    // without having chosen it.
    EXPECT_EQ(dialog->m_BookPrice->GetSelection(), wxNOT_FOUND);
    for (wxChoice* answer : dialog->m_Form.m_Answers)
        EXPECT_EQ(answer->GetSelection(), wxNOT_FOUND);
    const EIPOIssuerPane& pane = dialog->m_Issuer;
    EXPECT_EQ(pane.m_TickerCode->GetLabel(), "NUSA");
    EXPECT_EQ(pane.m_StockOffered->GetLabel(), "4,000,000");
    EXPECT_EQ(pane.m_Warrants->GetLabel(), "2 warrant(s) for every 5 stock(s)");
    // The same image is 72 wide here but 128 wide in the offering and info dialogs.
    EXPECT_EQ(pane.m_Logo->GetBitmap().GetWidth(), 72);
    EXPECT_EQ(dialog->m_Form.m_AccountValue->GetLabel(), kAccount);
    EXPECT_FALSE(pane.m_Documents[0]->IsEnabled());
    EXPECT_EQ(pane.m_Documents[0]->GetToolTipText(), "Not Available");
    EXPECT_TRUE(pane.m_Documents[1]->IsEnabled());
    EXPECT_EQ(pane.m_Documents[1]->GetToolTipText(), "Summary Prospectus (Double Click to open)");
    EXPECT_EQ(pane.m_Documents[1]->GetBitmap().GetWidth(), 32) << "PDF-01.png";
    SaveScreenshot(dialog, "eipo-book-building");

    // A choice's selection totals at once; a volume's focus loss tidies it.
    Choose(dialog->m_BookPrice, 20);
    // Item 20 is the price 120 and a lot is 100 shares, so 1,300 lots come to 1,300 x 100 x 120 =
    // 15,600,000.
    dialog->m_Form.m_Volume->SetValue("1300");
    LoseFocus(dialog->m_Form.m_Volume);
    EXPECT_EQ(dialog->m_Form.m_Volume->GetValue(), "1,300");
    EXPECT_EQ(dialog->m_Form.m_Total->GetLabel(), "15,600,000");
    // Lots are whole: a text of decimals stays as typed and totals nothing.
    dialog->m_Form.m_Volume->SetValue("12.5");
    LoseFocus(dialog->m_Form.m_Volume);
    EXPECT_EQ(dialog->m_Form.m_Volume->GetValue(), "12.5");
    EXPECT_EQ(dialog->m_Form.m_Total->GetLabel(), "0");
    Click(dialog->m_AllLimitButton);
    // One lot at 120 costs 12,000. The division is between integers, so a remainder too small for
    // another lot is dropped and the volume stays within the limit.
    const auto room = static_cast<std::int64_t>(dialog->m_BookLimit - dialog->m_Outstanding);
    EXPECT_EQ(dialog->m_Form.m_Volume->GetValue(),
              FormatNumber(CommaLocale(), 0, static_cast<double>(room / 12000)));
    dialog->Destroy();
}

TEST_F(EIPODialogsTest, SubmitChecksInOrderAndEndsOnlyWhenTheOrderIsSent)
{
    EIPOBookBuildingDlg* dialog = OpenBookBuilding();
    ASSERT_TRUE(LimitAnswered(*dialog));
    EIPOOrderForm& form = dialog->m_Form;
    std::vector<std::string> shown;
    int confirmations = 0;
    int answer = wxID_CANCEL;
    // This handler plays the user for every confirmation in the test. It reads `answer` by
    // reference, so changing that variable later turns the same handler from closing to sending.
    // The cast to a reference throws if any other kind of dialog comes up.
    m_Capture.OnDialog(
        [&](wxDialog& prompt)
        {
            auto& confirmation = dynamic_cast<EIPOOrderConfirmationDlg&>(prompt);
            ++confirmations;
            EXPECT_EQ(confirmation.GetParent(), dialog);
            EXPECT_EQ(confirmation.GetTitle(), "Order Confirmation");
            confirmation.Show();
            PumpEvents();
            // The labels are copied as strings because they are compared only after the click on
            // Submit has returned, when the confirmation need no longer exist.
            shown = {confirmation.m_Summary.m_TickerCode->GetLabel().utf8_string(),
                     confirmation.m_Summary.m_Price->GetLabel().utf8_string(),
                     confirmation.m_Summary.m_Lot->GetLabel().utf8_string(),
                     confirmation.m_Summary.m_Total->GetLabel().utf8_string(),
                     confirmation.m_Affiliated->GetLabel().utf8_string(),
                     confirmation.m_Beneficial->GetLabel().utf8_string(),
                     confirmation.m_Employee->GetLabel().utf8_string()};
            if (confirmations == 1)
                SaveScreenshot(&confirmation, "eipo-order-confirmation");
            Click(answer == wxID_OK ? confirmation.m_Summary.m_SendButton
                                    : confirmation.m_Summary.m_CloseButton);
            return confirmation.GetReturnCode();
        });

    // Each refused submit must add exactly one message, which also shows that the checks stop at
    // the first failure. The ASSERT leaves only this lambda; the test itself goes on.
    const auto submit = [&](const char* expected)
    {
        const std::size_t before = m_Capture.Messages().size();
        Click(dialog->m_SubmitButton);
        ASSERT_EQ(m_Capture.Messages().size(), before + 1) << expected;
        EXPECT_EQ(LastMessage(), expected);
        EXPECT_EQ(m_Capture.Messages().back().caption, wxMessageBoxCaptionStr);
    };
    // Nothing is filled in yet and the volume is "0", so several checks would fail; the price must
    // be the one reported.
    submit(kPriceMessage);
    Choose(dialog->m_BookPrice, 25);
    submit(kVolumeMessage);
    // Both texts read as whole numbers but lie outside what an order accepts. 3,000,000,000 is
    // more than a signed 32-bit integer can hold, 2,147,483,647 at most.
    for (const char* volume : {"0", "3000000000"})
    {
        form.m_Volume->ChangeValue(volume);
        submit(kVolumeMessage);
    }
    // A volume that does not read is said by its field, and goes no further.
    for (const char* volume : {"0.4", "-3", "abc"})
    {
        // These texts get the field's own message, which quotes what was typed. The count may rise
        // by one only, so the general volume message must not follow it.
        form.m_Volume->ChangeValue(volume);
        const std::size_t before = m_Capture.Messages().size();
        Click(dialog->m_SubmitButton);
        ASSERT_EQ(m_Capture.Messages().size(), before + 1) << volume;
        EXPECT_EQ(LastMessage(),
                  "Volume (Lot): \"" + std::string(volume) +
                      "\" is not a number this field can read. Type a whole number like: 1,500,000");
    }
    form.m_Volume->ChangeValue("20");
    submit(kProspectusMessage);
    // Item 0 is No and item 1 is Yes. An answer of No is refused with the same message as no
    // answer at all.
    Choose(form.m_Answers[EIPOOrderForm::ReadProspectus], 0);
    submit(kProspectusMessage);
    Choose(form.m_Answers[EIPOOrderForm::ReadProspectus], 1);
    submit(kTermsMessage);
    form.m_Agree->SetValue(true);
    // Only this question is answered besides the prospectus. The two left open are not demanded by
    // the checks, and the confirmation shows them as "No".
    Choose(form.m_Answers[EIPOOrderForm::Employee], 1);

    // Declined: the dialog stays, with what was entered.
    const std::size_t messages = m_Capture.Messages().size();
    Click(dialog->m_SubmitButton);
    EXPECT_EQ(confirmations, 1);
    // The confirmation is not counted among the messages, so an unchanged count means that all
    // checks passed and that declining says nothing further.
    EXPECT_EQ(m_Capture.Messages().size(), messages);
    // The total is 125 x 20 lots x 100 shares = 250,000. The last three texts are the affiliated,
    // beneficial and employee answers, in that order.
    EXPECT_EQ(shown, (std::vector<std::string>{"NUSA", "125", "20", "250,000", "No", "No", "Yes"}));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(form.m_Volume->GetValue(), "20");
    EXPECT_EQ(dialog->m_BookPrice->GetSelection(), 25);

    answer = wxID_OK;
    // Nothing is entered again before this click, so it also proves that the declined attempt left
    // a complete order behind.
    Click(dialog->m_SubmitButton);
    EXPECT_EQ(confirmations, 2);
    // After OK the caller reads the order from the dialog's own fields. They hold plain numbers,
    // not the formatted texts of the controls.
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog->m_StockCode, "NUSA");
    EXPECT_EQ(dialog->m_Account, kAccount);
    EXPECT_EQ(dialog->m_Price, 125);
    EXPECT_EQ(dialog->m_Lot, 20);
    EXPECT_FALSE(dialog->m_IsAffiliated);
    EXPECT_FALSE(dialog->m_IsBeneficiary);
    EXPECT_TRUE(dialog->m_IsEmployee);
    EXPECT_TRUE(dialog->m_HasReadProspectus);
    EXPECT_TRUE(dialog->m_AgreedTnc);
    dialog->Destroy();
}

TEST_F(EIPODialogsTest, OfferingChecksNoPriceAndTotalsAtTheOfferPrice)
{
    EIPOOfferingDlg* dialog = OpenOffering();
    EIPOOrderForm& form = dialog->m_Form;
    EXPECT_EQ(dialog->m_OfferPrice->GetLabel(), "250");
    EXPECT_EQ(dialog->m_Issuer.m_StockOffered->GetLabel(), "1,234,567");
    EXPECT_EQ(dialog->m_Issuer.m_Warrants->GetLabel(), "-");
    // The same logo file as in the book-building dialog, which shows it 72 wide.
    EXPECT_EQ(dialog->m_Issuer.m_Logo->GetBitmap().GetWidth(), 128);
    EXPECT_EQ(dialog->m_Issuer.m_Documents[0]->GetToolTipText(), "Prospectus");
    EXPECT_EQ(dialog->m_Issuer.m_Documents[3]->GetToolTipText(), "Final Info (Double Click to open)");
    EXPECT_EQ(form.m_Notes->GetLabel(), EIPOOrderForm::OfferingNotes);
    // Opening the offering dialog must not cost a limit request, even though a user is logged in.
    EXPECT_TRUE(m_Sim.Received("cuslimit").empty());
    SaveScreenshot(dialog, "eipo-offering");

    // The volume is the first thing refused, as the price is given and cannot be missing.
    Click(dialog->m_SubmitButton);
    EXPECT_EQ(LastMessage(), kVolumeMessage);
    form.m_Volume->ChangeValue("4");
    LoseFocus(form.m_Volume);
    // 4 lots x 100 shares x 250 = 100,000.
    EXPECT_EQ(form.m_Total->GetLabel(), "100,000");
    Click(dialog->m_SubmitButton);
    EXPECT_EQ(LastMessage(), kProspectusMessage);
    Choose(form.m_Answers[EIPOOrderForm::ReadProspectus], 1);
    Click(dialog->m_SubmitButton);
    EXPECT_EQ(LastMessage(), kTermsMessage);
    form.m_Agree->SetValue(true);
    // The handler is installed only now because each earlier click is expected to stop at a
    // message and never reach a confirmation.
    m_Capture.OnDialog(
        [](wxDialog& prompt)
        {
            auto& confirmation = dynamic_cast<EIPOOrderConfirmationDlg&>(prompt);
            EXPECT_EQ(confirmation.m_Summary.m_Total->GetLabel(), "100,000");
            Click(confirmation.m_Summary.m_SendButton);
            return confirmation.GetReturnCode();
        });
    Click(dialog->m_SubmitButton);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog->m_Price, 250);
    EXPECT_EQ(dialog->m_Lot, 4);
    dialog->Destroy();
}

TEST_F(EIPODialogsTest, LimitFailuresAreSaidAndLeaveNoRoom)
{
    // The first two fields are the reply the simulator gives; the last two are the message box
    // that must follow from it.
    struct Case
    {
        int status;
        const char* body;
        const char* message;
        const char* caption;
    };
    // The cases are a failed HTTP status, a successful status with an empty body, and a
    // well-formed reply about another account. Only the last is given the "Warning" caption.
    const Case cases[] = {
        {500, "", "Process EIPO Cust Limit: HTTP status 500", wxMessageBoxCaptionStr},
        {200, "", "Process EIPO Cust Limit: 1", wxMessageBoxCaptionStr},
        {200, R"({"custid":"0033D0005","booklimit":9000000,"outstanding":0})", "Different Account",
         "Warning"},
    };
    for (const Case& c : cases)
    {
        // The reply has to be set before the dialog opens, since opening it sends the request.
        m_Sim.NextReply("cuslimit", c.status, c.body);
        const std::size_t before = m_Capture.Messages().size();
        EIPOBookBuildingDlg* dialog = OpenBookBuilding("7");
        ASSERT_TRUE(LimitAnswered(*dialog));
        ASSERT_EQ(m_Capture.Messages().size(), before + 1) << c.message;
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(m_Capture.Messages().back().caption, c.caption);
        // In the last case the reply does carry a limit of 9,000,000. It must not be taken over,
        // as it belongs to another account.
        EXPECT_EQ(dialog->m_BookLimit, 0) << c.message;
        EXPECT_EQ(dialog->m_LimitText->GetLabel(), "");
        const bool otherAccount = std::string(c.caption) == "Warning";
        // Only the reply for another account resets the volume to "0". After the other failures
        // the user keeps the "7" already entered.
        EXPECT_EQ(dialog->m_Form.m_Volume->GetValue(), otherAccount ? "0" : "7");
        // A price is chosen so that a missing price cannot be the reason for the result: with a
        // limit of 0 the button itself must replace the "7" by "0".
        Choose(dialog->m_BookPrice, 0);
        Click(dialog->m_AllLimitButton);
        EXPECT_EQ(dialog->m_Form.m_Volume->GetValue(), "0") << "no room";
        dialog->Destroy();
        // Destroy only schedules the deletion of a dialog. Handling the events here lets it finish
        // before the next case opens its own.
        PumpEvents();
    }
}

TEST_F(EIPODialogsTest, ClosingWhileTheLimitIsHeldDropsTheRequest)
{
    // The hold must be in place before the dialog sends its request, or the reply could arrive
    // before the dialog is closed.
    m_Sim.HoldNext("cuslimit");
    EIPOBookBuildingDlg* dialog = OpenBookBuilding();
    // Waiting until the simulator holds the request makes sure that the dialog is deleted in the
    // middle of it and not before it was sent.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("cuslimit") == 1; }));
    Click(dialog->m_AllLimitButton);
    EXPECT_EQ(dialog->m_Form.m_Volume->GetValue(), "0") << "no limit yet";
    // Were the destructor to wait for the reply, it would wait for good:
    // the simulator answers only once released, after it.
    delete dialog;
    // The reply is let go when the dialog no longer exists. Handling events afterwards gives a
    // late result its chance to arrive, and it must show no message.
    m_Sim.Release("cuslimit");
    PumpEvents();
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST_F(EIPODialogsTest, TermsWindowsOpenEachTimeTakeInputWhileModalAndGoWithTheDialog)
{
    EIPOBookBuildingDlg* dialog = OpenBookBuilding();
    ASSERT_TRUE(LimitAnswered(*dialog));
    std::vector<std::string> opened;
    // While this object lives, links are recorded here and no browser is started. Returning true
    // reports each launch as successful.
    const WebLink::ScopedLauncher browser(
        [&](const std::string& url)
        {
            opened.push_back(url);
            return true;
        });
    bool tookInput = false;
    // A real modal loop: the toolkit's grab is what could keep the terms out of reach.
    dialog->CallAfter(
        [&]
        {
            // This runs inside the modal loop: it was queued before ShowModal, which does not
            // return until EndModal is called below. Two clicks must give two windows, not bring
            // the first one back to the front.
            Click(dialog->m_Form.m_TermsButton);
            Click(dialog->m_Form.m_TermsButton);
            PumpEvents();
            const std::vector<EIPOTnC*> windows = TermsWindows();
            // The count is tested first, so the two elements are not touched when fewer windows
            // were opened. The result is kept in a variable and asserted after the loop has ended.
            tookInput = windows.size() == 2 && TakesInputDespiteModal(*windows[0]) &&
                        TakesInputDespiteModal(*windows[1]) && windows[0]->IsEnabled();
            dialog->EndModal(wxID_CANCEL);
        });
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(tookInput);

    // Ending the modal loop hides the dialog but does not destroy it, so the terms windows it owns
    // are still there to be examined.
    const std::vector<EIPOTnC*> windows = TermsWindows();
    ASSERT_EQ(windows.size(), 2u);
    for (EIPOTnC* terms : windows)
    {
        EXPECT_EQ(terms->GetParent(), dialog);
        EXPECT_EQ(terms->GetSize(), wxSize(800, 600));
        EXPECT_EQ(terms->GetTitle(), "");
        EXPECT_TRUE(terms->HasFlag(wxRESIZE_BORDER));
        EXPECT_EQ(terms->m_Html->GetName(), "htmlWindow");
        EXPECT_TRUE(terms->m_Html->ToText().Contains("Terms"));
    }
    // The second window opens exactly over the first; no offset is added for one that is already
    // open.
    EXPECT_EQ(windows[0]->GetPosition(), windows[1]->GetPosition());

    // A link on the page and a document icon both go to the browser.
    const wxHtmlLinkInfo link("https://example.com/terms");
    // Left alone, wxHtmlWindow loads a clicked link into itself. The dialog has to hand it to the
    // browser instead, which the check of the page text below confirms.
    wxHtmlLinkEvent clicked(windows[0]->m_Html->GetId(), link);
    clicked.SetEventObject(windows[0]->m_Html);
    windows[0]->m_Html->GetEventHandler()->ProcessEvent(clicked);
    EXPECT_TRUE(windows[0]->m_Html->ToText().Contains("Terms")) << "the page stays";
    // Icon 1 has the draft's address and icon 0 has none. Both are double-clicked, yet only one
    // more address may be recorded, so an icon without a document opens nothing.
    DoubleClick(dialog->m_Issuer.m_Documents[1]);
    DoubleClick(dialog->m_Issuer.m_Documents[0]);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/terms", kDraft}));

    // The terms windows are children of the dialog and go with it, but only once the scheduled
    // deletion has run, hence the event handling before the list is read.
    dialog->Destroy();
    PumpEvents();
    EXPECT_TRUE(TermsWindows().empty());
}

TEST_F(EIPODialogsTest, InfoShowsTheSheetAndOpensTheDocumentsInIconOrder)
{
    std::vector<std::string> opened;
    const WebLink::ScopedLauncher browser(
        [&](const std::string& url)
        {
            opened.push_back(url);
            return true;
        });
    auto* info = new EIPOInfo(CommaLocale(), nullptr, wxID_ANY, "Emiten Info");
    // Icons 0 to 2 get three different addresses and icon 3 an empty one, so a mix-up in their
    // order would show in the list of opened links.
    info->SetIpo("NUSA", "PT Nusantara Energi Hijau Tbk", "100 - 150", "Renewable power plants", "Energy",
                 1234567, "Book Building Open\n17 Dec 2026 - 22 Dec 2026", "eipo/NUSA.png",
                 "https://example.com/p.pdf", kDraft, kSummary, "PT Andalan Sekuritas", 1, 5, "");
    info->Show();
    PumpEvents();
    EXPECT_EQ(info->m_Issuer.m_StockOffered->GetLabel(), "1,234,567");
    EXPECT_EQ(info->m_Issuer.m_Warrants->GetLabel(), "1 warrant(s) for every 5 stock(s)");
    EXPECT_EQ(info->m_Issuer.m_Price->GetLabel(), "100 - 150");
    EXPECT_EQ(info->m_Issuer.m_Logo->GetBitmap().GetWidth(), 128);
    EXPECT_FALSE(info->m_Issuer.m_Documents[3]->IsEnabled());
    SaveScreenshot(info, "eipo-info");
    DoubleClick(info->m_Issuer.m_Documents[1]);
    DoubleClick(info->m_Issuer.m_Documents[2]);
    EXPECT_EQ(opened, (std::vector<std::string>{kDraft, kSummary}));
    // Close ends this dialog with OK, whereas the Close button of the order dialogs gives Cancel.
    // Dismiss below gives Cancel here as well.
    Click(info->m_CloseButton);
    EXPECT_EQ(info->GetReturnCode(), wxID_OK);
    // The dialog is shown again so that Dismiss acts on an open one and has to replace the OK left
    // by the first closing.
    info->Show();
    info->Dismiss();
    EXPECT_EQ(info->GetReturnCode(), wxID_CANCEL);
    info->Destroy();
}

TEST_F(EIPODialogsTest, ConfirmationAndCancelSendOnlyWithSend)
{
    EIPOOrderConfirmationDlg confirmation(CommaLocale(), nullptr, wxID_ANY, "Order Confirmation");
    // The total is 1,500 x 20 lots x 100 shares = 3,000,000. The lot is also kept as a plain
    // number beside its label.
    confirmation.SetOrder("NUSA", kAccount, 1500, 20, false, false, false);
    EXPECT_EQ(confirmation.m_Summary.m_Price->GetLabel(), "1,500");
    EXPECT_EQ(confirmation.m_Summary.m_Total->GetLabel(), "3,000,000");
    EXPECT_EQ(confirmation.m_Affiliated->GetLabel(), "No");
    EXPECT_EQ(confirmation.m_Lot, 20);
    confirmation.Show();
    PumpEvents();
    // Enter on the dialog sends nothing.
    wxKeyEvent enter(wxEVT_CHAR_HOOK);
    // A char hook event reaches a dialog ahead of its controls, and there Enter would normally
    // press the default button. An order must not go out that way, so the return code may not
    // become OK.
    enter.m_keyCode = WXK_RETURN;
    enter.SetEventObject(&confirmation);
    confirmation.GetEventHandler()->ProcessEvent(enter);
    EXPECT_NE(confirmation.GetReturnCode(), wxID_OK);
    Click(confirmation.m_Summary.m_CloseButton);
    EXPECT_EQ(confirmation.GetReturnCode(), wxID_CANCEL);

    EIPOOrderCancelDlg cancel(CommaLocale(), nullptr, wxID_ANY, "Cancel Order");
    // An order of 0 lots can still be cancelled: it is shown with a total of 0, and Send is not
    // refused.
    cancel.SetOrder("NUSA", kAccount, 125, 0);
    EXPECT_EQ(cancel.m_Summary.m_Lot->GetLabel(), "0");
    EXPECT_EQ(cancel.m_Summary.m_Total->GetLabel(), "0");
    EXPECT_EQ(cancel.m_Lot, 0);
    cancel.Show();
    Click(cancel.m_Summary.m_SendButton);
    EXPECT_EQ(cancel.GetReturnCode(), wxID_OK);
}
TEST_F(EIPODialogsTest, BookBuildingAmendOffersTheRangeAndAllLimitFromWhatTheOrderHolds)
{
    EIPOAmendBookBuildingDlg dialog(m_Engine.GetServers(), m_Engine.GetSession(), CommaLocale(), nullptr, 77,
                                    "Amend", wxDefaultPosition, wxDefaultSize, wxRESIZE_BORDER);
    // The order held is 1,500 lots at 120, and it fills both the old values and the new ones. The
    // price 120 is found in the list and selected, so the total is there at once: 1,500 x 100 x
    // 120 = 18,000,000.
    dialog.SetOrder("NUSA", "PT Nusantara Energi Hijau Tbk", kAccount, "100 - 150", 120, 1500);
    dialog.Show();
    ASSERT_TRUE(PumpUntil([&] { return !dialog.IsAskingLimit(); }));
    EXPECT_EQ(dialog.GetTitle(), "Amend");
    EXPECT_EQ(dialog.m_Code->GetLabel(), "NUSA");
    EXPECT_EQ(dialog.m_AccountValue->GetLabel(), kAccount);
    EXPECT_EQ(dialog.m_OldPrice->GetLabel(), "120");
    EXPECT_EQ(dialog.m_OldVolume->GetLabel(), "1,500");
    EXPECT_EQ(dialog.m_PriceChoice->GetCount(), 51u);
    EXPECT_EQ(dialog.m_PriceChoice->GetStringSelection(), "120");
    EXPECT_EQ(dialog.m_Rows.m_Volume->GetValue(), "1,500");
    EXPECT_EQ(dialog.m_Total->GetLabel(), "18,000,000");
    EXPECT_EQ(dialog.m_BookLimit, 50'000'000);
    // The value of the order being amended, 18,000,000, enters both the room shown and the lots
    // offered by the all-limit button, so the test hands it to both rules.
    constexpr double kHeld = 1500.0 * 120 * 100;
    EXPECT_EQ(
        dialog.m_LimitText->GetLabel(),
        FormatNumber(CommaLocale(), 0, EIPOOrderRules::AmendRoom(50'000'000, dialog.m_Outstanding, kHeld)));
    EXPECT_TRUE(m_Capture.Messages().empty());

    Choose(dialog.m_PriceChoice, 30);
    Click(dialog.m_AllLimitButton);
    // The new price is item 30, which is 130. The expected lots come from the shared rule, so this
    // checks that the dialog applies that rule with the chosen price and not with the old 120.
    const std::int64_t lots = EIPOOrderRules::AllLimitLots(50'000'000, dialog.m_Outstanding, 130, kHeld);
    EXPECT_EQ(dialog.m_Rows.m_Volume->GetValue(), FormatNumber(CommaLocale(), 0, static_cast<double>(lots)));
    Click(dialog.m_Rows.m_SubmitButton);
    // The amend dialog ends with OK directly on Submit; the test installs no handler for a
    // confirmation here.
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.m_NewPrice, 130);
    EXPECT_EQ(dialog.m_NewLot, static_cast<double>(lots));
}

TEST_F(EIPODialogsTest, AnAmendOffTheListNeedsAPriceAndCloseLeavesNothing)
{
    EIPOAmendBookBuildingDlg dialog(m_Engine.GetServers(), m_Engine.GetSession(), CommaLocale(), nullptr,
                                    wxID_ANY, "Amend");
    // 203 lies outside "100 - 150", so it has no item to select. The old price is still shown, but
    // the new total stays 0 until a price is chosen.
    dialog.SetOrder("NUSA", "PT Nusantara Energi Hijau Tbk", kAccount, "100 - 150", 203, 10);
    dialog.Show();
    ASSERT_TRUE(PumpUntil([&] { return !dialog.IsAskingLimit(); }));
    EXPECT_EQ(dialog.m_OldPrice->GetLabel(), "203");
    EXPECT_EQ(dialog.m_PriceChoice->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(dialog.m_Total->GetLabel(), "0");
    Click(dialog.m_Rows.m_SubmitButton);
    ASSERT_EQ(LastMessage(), "Please select Price");
    EXPECT_TRUE(dialog.IsShown());
    // A refused submit must leave the result fields untouched, so a caller cannot read half an
    // amendment from them.
    EXPECT_EQ(dialog.m_NewPrice, 0);
    Click(dialog.m_Rows.m_CloseButton);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(dialog.m_NewLot, 0);

    EIPOAmendOfferingDlg offering(CommaLocale(), nullptr, wxID_ANY, "Amend");
    // 5 lots x 100 shares x 1,250 = 625,000. The offer price is fixed, so only the volume can be
    // amended.
    offering.SetOrder("BARU", "PT Baru Logistik Tbk", kAccount, 1250, 5);
    offering.Show();
    PumpEvents();
    EXPECT_EQ(offering.m_PriceValue->GetLabel(), "1,250");
    EXPECT_EQ(offering.m_OldVolume->GetLabel(), "5");
    EXPECT_EQ(offering.m_Total->GetLabel(), "625,000");
    // This text reads as a number but is too large for an order, so it gets the general volume
    // message. The "7.6" further down does not read as whole lots and gets the field's own
    // message.
    offering.m_Rows.m_Volume->ChangeValue("3000000000");
    Click(offering.m_Rows.m_SubmitButton);
    EXPECT_EQ(LastMessage(), "Please Enter Volume");
    offering.m_Rows.m_Volume->ChangeValue("7.6");
    LoseFocus(offering.m_Rows.m_Volume);
    EXPECT_EQ(offering.m_Rows.m_Volume->GetValue(), "7.6") << "no whole lots: kept as typed";
    EXPECT_EQ(offering.m_Total->GetLabel(), "0");
    Click(offering.m_Rows.m_SubmitButton);
    EXPECT_EQ(LastMessage(), "Vol (Lot): \"7.6\" is not a number this field can read. "
                             "Type a whole number like: 1,500,000");
    EXPECT_NE(offering.GetReturnCode(), wxID_OK);
    // After two refusals the same dialog must still accept a correct volume: 8 x 100 x 1,250 =
    // 1,000,000.
    offering.m_Rows.m_Volume->ChangeValue("8");
    LoseFocus(offering.m_Rows.m_Volume);
    EXPECT_EQ(offering.m_Total->GetLabel(), "1,000,000");
    Click(offering.m_Rows.m_SubmitButton);
    EXPECT_EQ(offering.GetReturnCode(), wxID_OK);
    EXPECT_EQ(offering.m_NewLot, 8);
    EXPECT_EQ(offering.m_Price, 1250);
}

TEST_F(EIPODialogsTest, AnIssuerSheetOfMegabytesShowsItsFirstPartAtOnce)
{
    // What an e-IPO list of a broken service brings: a business text of
    // 10 MB, and a name and underwriters of 1 MB on one line.
    std::string business;
    while (business.size() < 10 * 1024 * 1024)
        business += "Pembangkit listrik tenaga surya dan angin di Nusa Tenggara.\n";
    // The readable name stands in front of the filler so that the shortened label can still be
    // checked for its beginning.
    const std::string name = "PT Nusantara Energi Hijau Tbk " + std::string(1024 * 1024, 'N');
    const std::string underwriters = "PT Andalan Sekuritas, " + std::string(1024 * 1024, 'A');
    // The watch starts before the dialog is built and stops after its events are handled, so
    // filling the sheet falls within the time measured. Each answer posts the next one, which
    // keeps the ticks coming.
    GuiThreadAnswer watch([](GuiThreadAnswer& answer) { answer.Post(); });
    auto* info = new EIPOInfo(CommaLocale(), nullptr, wxID_ANY, "Emiten Info");
    info->SetIpo("NUSA", name, "100 - 150", business, "Energy", 1234567,
                 "Book Building Open\n17 Dec 2026 - 22 Dec 2026", "eipo/NUSA.png", "", kDraft, kSummary,
                 underwriters, 1, 5, "");
    info->Show();
    PumpEvents(10);
    watch.Stop();
    const EIPOIssuerPane& pane = info->m_Issuer;
    const wxString shownBusiness = pane.m_Business->GetValue();
    EXPECT_TRUE(shownBusiness.StartsWith("Pembangkit listrik tenaga surya"));
    // The cut is told to the reader at the end of the text itself, with the number of characters
    // left out.
    EXPECT_TRUE(shownBusiness.EndsWith(" more characters not shown]")) << shownBusiness.Right(60);
    // The bound counts the notice too: of more than 10 million characters, fewer than 4,000 may
    // reach the control.
    EXPECT_LT(shownBusiness.length(), 4000u);
    EXPECT_LT(pane.m_Underwriters->GetValue().length(), 4000u);
    EXPECT_LE(pane.m_Name->GetLabel().length(), 161u) << "one line, cut with an ellipsis";
    EXPECT_TRUE(pane.m_Name->GetLabel().StartsWith("PT Nusantara Energi Hijau Tbk"));
    EXPECT_EQ(pane.m_Status->GetLabel(), "Book Building Open\n17 Dec 2026 - 22 Dec 2026") << "whole: it fits";
    // The longest gap is printed and not asserted, so a slow machine does not fail the test.
    std::cout
        << "[ figures  ] issuer sheet of 10 MB: GUI thread longest "
        << std::chrono::duration_cast<std::chrono::milliseconds>(watch.LongestWorkBetweenTicks()).count()
        << " ms between ticks" << std::endl;
    info->Destroy();
}
} // namespace eipo_dialogs_test
