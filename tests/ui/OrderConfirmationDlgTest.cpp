// The order confirmations on the (Xvfb) display: how each way of ending
// them answers, and what a summary looks like in them.
#include <memory>
#include <string>

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/stattext.h>

#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/WindowManager.h"
#include "ui/OrderConfirmationDlg.h"
#include "ui/OrderConfirmationDlg2.h"

namespace order_confirmation_test
{
/// A confirmation with its layout open to the tests.
template <typename Dialog>
class Open : public Dialog
{
public:
    using Dialog::Dialog;
    using Dialog::m_CancelButton;
    using Dialog::m_MessageLabel;
    using Dialog::m_OKButton;

    /// A key as the toolkit hands it to the dialog before `focus` sees it.
    void Press(int key, wxWindow* focus)
    {
        // The event goes straight to the dialog's handler with `focus` as its event object, so the
        // real keyboard focus is not moved.
        wxKeyEvent hook(wxEVT_CHAR_HOOK);
        hook.m_keyCode = key;
        hook.SetEventObject(focus);
        this->GetEventHandler()->ProcessEvent(hook);
    }
};

// Sends the button's event without the pointer, so neither the button's position nor the stacking
// of windows matters.
void Click(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

/// Order, account, stock and values as the order dialogs compose them.
const wxString kSummary = "BUY ORDER\r\n"
                          "Account\t: 0011D0001\r\n"
                          "Stock\t: BBCA\r\n"
                          "Board\t: RG\r\n"
                          "Price\t: 9,975\r\n"
                          "Volume\t: 10 Lot\r\n"
                          "Value\t: 9,975,000\r\n"
                          "Expiry\t: Day";

enum class Way
{
    OK,
    Cancel,
    EnterOutsideTheButtons,
    Esc,
    CloseBox,
};

// Opens a dialog modelessly, ends it in the given way and returns its code, or -1 if it is still
// shown. No expected code is -1, so a way that fails to close the dialog fails the comparison.
template <typename Dialog>
int EndBy(Way way)
{
    // On the heap because Destroy deletes it later, from the event loop.
    auto* dialog = new Open<Dialog>(nullptr, 0, wxDefaultPosition, wxSize(400, 300));
    dialog->SetMessage(kSummary);
    dialog->Show();
    PumpEvents();
    switch (way)
    {
    case Way::OK:
        Click(dialog->m_OKButton);
        break;
    case Way::Cancel:
        Click(dialog->m_CancelButton);
        break;
    case Way::EnterOutsideTheButtons:
        // The label stands for a focus that is on neither button.
        dialog->Press(WXK_RETURN, dialog->m_MessageLabel);
        break;
    case Way::Esc:
        dialog->Press(WXK_ESCAPE, dialog->m_CancelButton);
        break;
    case Way::CloseBox:
        dialog->Close();
        break;
    }
    PumpEvents();
    // Read before Destroy, after which the dialog may no longer be used.
    const int code = dialog->IsShown() ? -1 : dialog->GetReturnCode();
    dialog->Destroy();
    PumpEvents();
    return code;
}

TEST(OrderConfirmationDlg, EachWayOfEndingAnswersItsCode)
{
    struct Case
    {
        const char* how;
        Way way;
        int code;
    };
    // A refusal has two codes: 16 from the Cancel button or Enter, wxID_CANCEL from Esc or the
    // close box. Code that asks whether the order was confirmed has to compare with the OK code,
    // 5100, which is the value of wxID_OK, and not with a single cancel code.
    const Case cases[] = {
        {"OK", Way::OK, 5100},
        {"Cancel", Way::Cancel, 16},
        {"Enter outside the buttons", Way::EnterOutsideTheButtons, 16},
        {"Esc", Way::Esc, wxID_CANCEL},
        {"close box", Way::CloseBox, wxID_CANCEL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        EXPECT_EQ(EndBy<OrderConfirmationDlg>(c.way), c.code);
        EXPECT_EQ(EndBy<OrderConfirmationDlg2>(c.way), c.code);
    }
}

// Real keys through the X server, as the user presses them: Enter goes to
// the default button, Cancel, and never confirms the order.
TEST(OrderConfirmationDlg, RealEnterAndEscFromTheKeyboardRefuse)
{
    WindowManager desktop;
    struct Case
    {
        const char* how;
        unsigned long keysym;
        int code;
    };
    const Case cases[] = {
        {"Enter", XK_Return, 16}, {"keypad Enter", XK_KP_Enter, 16}, {"Esc", XK_Escape, wxID_CANCEL}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        auto* dialog = new Open<OrderConfirmationDlg>(nullptr, 0, wxDefaultPosition, wxSize(400, 300));
        dialog->SetMessage(kSummary);
        dialog->Show();
        // Keys go to whichever window is active, so the dialog is activated first, found by this
        // process's id and its title.
        ASSERT_TRUE(PumpUntil([&] { return desktop.ActivateTitled(getpid(), "Order Confirmation"); }));
        ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(dialog->m_CancelButton); }))
            << "the dialog opens on Cancel";
        // Sent only once Cancel has the focus; an earlier key could reach no window of the dialog.
        desktop.PressKey(c.keysym);
        // An expectation, not an assertion, so that the dialog is still destroyed when a key fails
        // to close it.
        EXPECT_TRUE(PumpUntil([&] { return !dialog->IsShown(); }));
        EXPECT_EQ(dialog->GetReturnCode(), c.code);
        dialog->Destroy();
        PumpEvents();
    }
}

TEST(OrderConfirmationDlg, ASummaryShowsWhiteOnGreyInOneWidthBoldAndFitsTheDialog)
{
    auto* dialog = new Open<OrderConfirmationDlg>(nullptr, 0, wxDefaultPosition, wxSize(400, 300));
    EXPECT_EQ(dialog->GetTitle(), "Order Confirmation");
    EXPECT_EQ(dialog->m_MessageLabel->GetLabel(), "Buy") << "the layout's first text";
    EXPECT_EQ(dialog->m_OKButton->GetLabel(), "OK");
    EXPECT_EQ(dialog->m_CancelButton->GetLabel(), "Cancel");
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->m_CancelButton);

    // A label takes a single "&" as a mnemonic mark and GetLabelText strips such marks, so "PT
    // A&B" comes back whole only if the dialog escaped it. GetMessage must still return the text
    // unescaped.
    const wxString withAmpersand = kSummary + "\r\nNote\t: PT A&B";
    dialog->SetMessage(withAmpersand);
    EXPECT_EQ(dialog->GetMessage(), withAmpersand);
    EXPECT_EQ(dialog->m_MessageLabel->GetLabelText(), withAmpersand) << "no mnemonic eats the ampersand";
    const wxFont font = dialog->m_MessageLabel->GetFont();
    EXPECT_EQ(font.GetPointSize(), 14);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(font.IsFixedWidth()) << font.GetFaceName();
    EXPECT_EQ(dialog->m_MessageLabel->GetForegroundColour(), wxColour(255, 255, 255));
    EXPECT_EQ(dialog->GetBackgroundColour(), wxColour(97, 97, 97));

    ASSERT_TRUE(ShowOnScreen(*dialog));
    // Each CR LF starts a line, and the dialog grew to hold them all: on a
    // busy machine its layout and first paint come some turns after the map.
    PumpUntil([&] { return dialog->m_MessageLabel->GetSize().y >= 262; });
    // The wait above ignores its own result; if it runs out, the size checks below report the
    // failure.
    const wxSize label = dialog->m_MessageLabel->GetSize();
    // Nine lines: the eight of kSummary and the added note.
    EXPECT_GE(label.y, 9 * dialog->m_MessageLabel->GetCharHeight());
    // The longest account line, with a space in place of its tab, is the least width the label
    // must have.
    EXPECT_GE(label.x, dialog->m_MessageLabel->GetTextExtent("Account : 0011D0001").x);
    EXPECT_GE(label.y, 262) << "never below the layout's size";

    // The label's corner in the dialog's client coordinates, used below to index the captured
    // picture.
    const wxPoint at = dialog->ScreenToClient(dialog->m_MessageLabel->GetScreenPosition());
    wxImage shot;
    int white = 0;
    // Takes a new picture on each poll and counts again from zero, since the text may be painted
    // late. The last picture and count stay in `shot` and `white` for the checks that follow.
    const auto drawn = [&]
    {
        shot = CaptureWindow(dialog);
        white = 0;
        // Bounded by both the label and the picture, so no pixel outside the image is read. Above
        // 240 in all three channels counts as white, which the grey of 97 never reaches.
        for (int y = at.y; y < at.y + label.y && y < shot.GetHeight(); ++y)
            for (int x = at.x; x < at.x + label.x && x < shot.GetWidth(); ++x)
                white +=
                    shot.GetRed(x, y) > 240 && shot.GetGreen(x, y) > 240 && shot.GetBlue(x, y) > 240 ? 1 : 0;
        return shot.IsOk() && white > 500;
    };
    PumpUntil(drawn);
    ASSERT_TRUE(shot.IsOk());
    // A point in the corner, clear of the label, shows the background as really painted.
    EXPECT_EQ(wxColour(shot.GetRed(2, 2), shot.GetGreen(2, 2), shot.GetBlue(2, 2)), wxColour(97, 97, 97));
    EXPECT_GT(white, 500) << "the summary's glyphs";
    SaveScreenshot(dialog, "order-confirmation");
    dialog->Destroy();
    PumpEvents();
}

TEST(OrderConfirmationDlg, AskShowsTheSummaryModallyAndAnswersWithTheEndCode)
{
    MessageBoxCapture capture;
    wxString shown;
    int answer = wxID_OK;
    // `answer` is captured by reference, so changing it between the calls changes what the next
    // dialog returns.
    capture.OnDialog(
        [&](wxDialog& dialog)
        {
            // The cast to a reference throws if Ask opens some other kind of dialog.
            shown = dynamic_cast<OrderConfirmationDlg2&>(dialog).GetMessage();
            return answer;
        });
    // Ask passes the modal result through unchanged, both for wxID_OK and for kCancelCode, which
    // is 16.
    EXPECT_EQ(OrderConfirmationDlg2::Ask(nullptr, kSummary), wxID_OK);
    EXPECT_EQ(shown, kSummary);
    answer = OrderConfirmationDlg2::kCancelCode;
    EXPECT_EQ(OrderConfirmationDlg2::Ask(nullptr, "SELL ORDER"), 16);
    EXPECT_EQ(shown, "SELL ORDER");
}
} // namespace order_confirmation_test
