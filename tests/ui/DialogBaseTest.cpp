// The dialog base on a real display: values move in the two transfers, the
// prompt goes through ModalPrompt, and Esc, Enter and the close box mean the
// same in every dialog.
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "ui/CustomButton.h"
#include "ui/DialogBase.h"
#include "ui/OrderBoardPanel.h"
#include "ui/OrderBoardPanelEvent.h"

namespace
{
// Hands the click straight to the button's handler chain without a mouse or focus. ProcessEvent
// runs synchronously, so the outcome can be checked on return. A command event climbs to the
// parent when the button leaves it unhandled, which is how it reaches the dialog.
void Click(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

/// A dialog over one value, with the controls every kind of Enter meets.
class ValueDialog : public DialogBase
{
public:
    explicit ValueDialog(wxString& value) : DialogBase(nullptr, wxID_ANY, "Value"), m_Value(value)
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_Plain = new wxTextCtrl(this, wxID_ANY);
        // wxTE_PROCESS_ENTER makes this field receive Enter as wxEVT_TEXT_ENTER, in contrast to
        // m_Plain, where Enter is left to the dialog.
        m_Entering = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
        m_Flat = new CustomButton(this, wxID_ANY, "Flat");
        sizer->Add(m_Plain);
        sizer->Add(m_Entering);
        sizer->Add(m_Flat);
        sizer->Add(new wxButton(this, wxID_OK, "OK"));
        sizer->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
        SetSizerAndFit(sizer);
        m_Entering->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { ++m_FieldEnters; });
    }

    bool TransferDataToWindow() override
    {
        // Counted so that a test can tell one fill on showing from none or a repeated one.
        ++m_Fills;
        // ChangeValue, unlike SetValue, sends no text event, so filling does not look like typing.
        m_Plain->ChangeValue(m_Value);
        return true;
    }
    /// An empty value is refused: the dialog stays.
    bool TransferDataFromWindow() override
    {
        // Refusal comes before the assignment below, so m_Value keeps its former content.
        if (m_Plain->IsEmpty())
            return false;
        m_Value = m_Plain->GetValue();
        return true;
    }

    /// A key as the toolkit hands it to the dialog before `focus` sees it.
    void Press(int key, wxWindow* focus)
    {
        // The event object stands in for the focused control, so no real focus is needed. Only the
        // hook is sent: no key event follows it, and a key the dialog declines has no further
        // effect here.
        wxKeyEvent hook(wxEVT_CHAR_HOOK);
        hook.m_keyCode = key;
        hook.SetEventObject(focus);
        GetEventHandler()->ProcessEvent(hook);
    }

    // Refers to the caller's string, which must outlive the dialog; an accepted value is written
    // straight into it.
    wxString& m_Value;
    wxTextCtrl* m_Plain = nullptr;
    wxTextCtrl* m_Entering = nullptr;
    CustomButton* m_Flat = nullptr;
    int m_Fills = 0;
    int m_FieldEnters = 0;
};

class DialogBaseTest : public ::testing::Test
{
protected:
    // Shows the dialog modelessly, so the test goes on while it is open. m_Dialog keeps it for
    // TearDown; a test that destroys it earlier must reset the pointer.
    ValueDialog& Open()
    {
        m_Dialog = new ValueDialog(m_Value);
        m_Dialog->Show();
        PumpEvents();
        return *m_Dialog;
    }
    void TearDown() override
    {
        if (m_Dialog)
            m_Dialog->Destroy();
        // Destroy defers deleting a top-level window, so events are pumped while m_Value, which
        // the dialog refers to, still exists.
        PumpEvents();
    }

    wxString m_Value = "start";
    ValueDialog* m_Dialog = nullptr;
    MessageBoxCapture m_Capture;
};
} // namespace

TEST_F(DialogBaseTest, ShowingFillsTheControlsAndAcceptReadsThemBack)
{
    ValueDialog& dialog = Open();
    EXPECT_EQ(dialog.m_Fills, 1);
    EXPECT_EQ(dialog.m_Plain->GetValue(), "start");

    dialog.m_Plain->ChangeValue("");
    EXPECT_FALSE(dialog.Accept()) << "refused values keep the dialog";
    EXPECT_TRUE(dialog.IsShown());
    dialog.m_Plain->ChangeValue("typed");
    EXPECT_TRUE(dialog.Accept());
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(m_Value, "typed");
}

TEST_F(DialogBaseTest, EscTheCloseBoxAndCancelAllDismiss)
{
    struct Case
    {
        const char* how;
        void (*act)(ValueDialog&);
    };
    const Case cases[] = {
        {"Esc",
         [](ValueDialog& d)
         {
             d.Press(WXK_ESCAPE, d.m_Plain);
         }},
        {"Esc in a field that takes Enter",
         [](ValueDialog& d)
         {
             d.Press(WXK_ESCAPE, d.m_Entering);
         }},
        {"close box",
         [](ValueDialog& d)
         {
             d.Close();
         }},
        {"Cancel",
         [](ValueDialog& d)
         {
             Click(d.FindWindow(wxID_CANCEL));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        ValueDialog& dialog = Open();
        // Without this edit, a dismissal that wrongly read the controls back would go unnoticed,
        // since m_Value would be "start" either way.
        dialog.m_Plain->ChangeValue("not kept");
        c.act(dialog);
        EXPECT_FALSE(dialog.IsShown());
        EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
        EXPECT_EQ(m_Value, "start");
        dialog.Destroy();
        // Cleared so that neither the next Open nor TearDown meets a destroyed dialog.
        m_Dialog = nullptr;
        PumpEvents();
    }
}

TEST_F(DialogBaseTest, EnterConfirmsUnlessTheFocusedControlTakesIt)
{
    ValueDialog& dialog = Open();
    // The plain field still holds "start", which would be accepted. If Enter confirmed from any of
    // these three controls, the dialog would close and the check below would fail.
    dialog.Press(WXK_RETURN, dialog.m_Entering);
    dialog.Press(WXK_RETURN, dialog.m_Flat);
    dialog.Press(WXK_RETURN, dialog.FindWindow(wxID_CANCEL));
    EXPECT_TRUE(dialog.IsShown()) << "each of those handles Enter itself";

    dialog.m_Plain->ChangeValue("by Enter");
    // The keypad's Enter has its own key code, so this covers a second key as well as the
    // confirming case.
    dialog.Press(WXK_NUMPAD_ENTER, dialog.m_Plain);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(m_Value, "by Enter");
}

TEST_F(DialogBaseTest, ShowPromptGoesThroughModalPrompt)
{
    ValueDialog dialog(m_Value);
    // Set before ShowPrompt, which runs it in place of a user: it shows the dialog, types an
    // answer and presses Enter. The code it returns is the one ShowPrompt is expected to give
    // back.
    m_Capture.OnDialog(
        [](wxDialog& shown)
        {
            auto& value = dynamic_cast<ValueDialog&>(shown);
            shown.Show();
            EXPECT_EQ(value.m_Plain->GetValue(), "start");
            value.m_Plain->ChangeValue("answered");
            value.Press(WXK_RETURN, value.m_Plain);
            return shown.GetReturnCode();
        });
    EXPECT_EQ(dialog.ShowPrompt(), wxID_OK);
    EXPECT_EQ(m_Value, "answered");
}

TEST_F(DialogBaseTest, AControlOfAScrollingDialogStillTellsTheDialog)
{
    // An order dialog's board selector queues its choice to its owner; on a
    // screen too small for the layout the controls move into a scrolled area.
    DialogBase dialog(nullptr, wxID_ANY, "Too big");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* selector = new OrderBoardPanel(&dialog, wxID_ANY);
    sizer->Add(selector);
    sizer->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"));
    // Makes the layout far taller than the 480 pixels offered below, so FitInto has to scroll.
    sizer->AddSpacer(2000);
    dialog.SetSizerAndFit(sizer);
    std::vector<int> told;
    // Bound on the dialog, not on the selector, so the choice counts only if it still arrives from
    // inside the scrolled area.
    dialog.Bind(EVT_ORDERBOARDPANEL,
                [&](OrderBoardPanelEvent& event) { told.push_back(event.GetSelection()); });

    ASSERT_TRUE(dialog.FitInto(wxRect(40, 40, 640, 480)));
    dialog.Show();
    ASSERT_TRUE(PumpUntil([&] { return dialog.IsShownOnScreen(); }));
    PumpEvents();
    // Proves the selector really was moved; otherwise the click would only test a direct child of
    // the dialog.
    ASSERT_EQ(selector->GetParent(), static_cast<wxWindow*>(dialog.GetScrolledContent()));
    CustomerInput::Click(*selector->GetToggle(2));
    // The choice is queued, so it arrives only once events are pumped.
    ASSERT_TRUE(PumpUntil([&] { return !told.empty(); }));
    EXPECT_EQ(told, std::vector<int>{2});
}
