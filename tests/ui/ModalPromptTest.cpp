/*
 * Drives message boxes and modal dialogs through ModalPrompt, partly with answers given by a
 * capture and partly with real GTK boxes that are clicked or keyed on the display. A shown box
 * blocks its caller in an event loop of its own, so the tests with real boxes set up the answer
 * first, as a CallAfter callback or a repeating wxTimer that runs inside that loop. Those
 * callbacks write to locals of the test, which are checked after the blocking call returns.
 * Helpers walk GTK's list of top-level windows, hidden ones included, because boxes may be made
 * before they are needed and ended ones may outlive their answer.
 */
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "ui/ModalPrompt.h"
#include "ui/OrderConfirmationDlg.h"

TEST(ModalPrompt, MessagesAndDialogsGoThroughTheCapture)
{
    MessageBoxCapture capture;
    capture.QueueAnswer(wxNO);
    EXPECT_EQ(ModalPrompt::ShowMessage("Quit?", "Warning!!!", wxYES_NO), wxNO);
    // The one queued answer was used up above, and with none queued the capture answers wxOK.
    EXPECT_EQ(ModalPrompt::ShowMessage("Done", "Information"), wxOK);
    ASSERT_EQ(capture.Messages().size(), 2u);
    EXPECT_EQ(capture.Messages()[0].caption, "Warning!!!");
    EXPECT_EQ(capture.Messages()[1].text, "Done");

    wxDialog dialog(nullptr, wxID_ANY, "Modal");
    // The handler stands in for the customer: it is given the dialog passed to ShowModal, and the
    // number it returns becomes ShowModal's result.
    capture.OnDialog(
        [](wxDialog& d)
        {
            EXPECT_EQ(d.GetTitle(), "Modal");
            return static_cast<int>(wxID_OK);
        });
    EXPECT_EQ(ModalPrompt::ShowModal(dialog), wxID_OK);
}

// The callbacks run nested. The outer box's loop runs the first callback, which queues a second
// and then blocks in the inner box; the inner loop runs that second one, which ends the inner box.
// Only then does the first callback go on and end the outer box.
TEST(ModalPrompt, TheInnermostMessageBoxEndsAsIfClosed)
{
    EXPECT_FALSE(ModalPrompt::EndInnermostMessage()) << "none is shown";
    // The inner box opens from the outer one's loop; each end closes one.
    std::vector<int> ended;
    wxTheApp->CallAfter(
        [&]
        {
            // Queued before the inner box is shown, because the next line doesn't return until
            // something ends that box.
            wxTheApp->CallAfter([&] { ended.push_back(ModalPrompt::EndInnermostMessage() ? 1 : 0); });
            // The push inside the inner loop comes before this one, as the argument is worked out
            // first. So `ended` grows as 1 (inner box ended), wxCANCEL (its result, though it
            // offers just OK), 1 (outer box ended).
            ended.push_back(ModalPrompt::ShowMessage("Inner", "Settings", wxOK | wxICON_ERROR));
            ended.push_back(ModalPrompt::EndInnermostMessage() ? 1 : 0);
        });
    EXPECT_EQ(ModalPrompt::ShowMessage("Are you sure?", "Quit?", wxYES_NO), wxCANCEL);
    EXPECT_EQ(ended, (std::vector<int>{1, wxCANCEL, 1}));
    EXPECT_FALSE(ModalPrompt::EndInnermostMessage());
}

TEST(ModalPrompt, AQuestionBeforeSendingHandsOnInsideItsAnswerWhileTheBoxIsStillUp)
{
    // The customer clicks the box's OK once it is on the screen.
    std::vector<std::size_t> boxesUpAtTheHandOn;
    wxTimer click;
    click.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   const std::vector<ShownMessageBox> shown = ShownMessageBoxes();
                   // A box may be listed before its button has a place on the screen; an empty
                   // rectangle means wait for the next tick.
                   if (shown.empty() || shown.back().positive.IsEmpty())
                       return;
                   // Stopped before the click, so that a tick arriving while the click is handled
                   // can't click a second time.
                   click.Stop();
                   CustomerInput::ClickAt(shown.back().positive.GetPosition() +
                                          shown.back().positive.GetSize() / 2);
               });
    click.Start(20);
    EXPECT_TRUE(ModalPrompt::AskBeforeSending("Are you sure?", "Execute Amend", wxOK | wxCANCEL, nullptr,
                                              [&]
                                              { boxesUpAtTheHandOn.push_back(ShownMessageBoxes().size()); }));
    click.Stop();
    // One entry means the callback ran once, and its value 1 means one box was still shown at that
    // moment.
    EXPECT_EQ(boxesUpAtTheHandOn, (std::vector<std::size_t>{1}))
        << "once, with the question still on the screen";
    EXPECT_TRUE(ShownMessageBoxes().empty());

    // Answered by a test's handler: once on OK or Yes, never on a refusal.
    MessageBoxCapture capture;
    int handedOn = 0;
    const auto count = [&]
    {
        ++handedOn;
    };
    capture.QueueAnswer(wxCANCEL);
    EXPECT_FALSE(
        ModalPrompt::AskBeforeSending("Are you sure?", "Withdraw Order", wxOK | wxCANCEL, nullptr, count));
    capture.QueueAnswer(wxNO);
    EXPECT_FALSE(ModalPrompt::AskBeforeSending("Are you sure?", "Confirm", wxYES_NO, nullptr, count));
    EXPECT_EQ(handedOn, 0);
    capture.QueueAnswer(wxYES);
    EXPECT_TRUE(ModalPrompt::AskBeforeSending("Are you sure?", "Confirm", wxYES_NO, nullptr, count));
    // Nothing is queued here, so the capture's wxOK counts as agreement and takes `handedOn` from
    // 1 to 2.
    EXPECT_TRUE(
        ModalPrompt::AskBeforeSending("Are you sure?", "Withdraw Order", wxOK | wxCANCEL, nullptr, count));
    EXPECT_EQ(handedOn, 2);
}

namespace
{
/// A window of a page as an order's answer comes over it: a frame holding an
/// inner notebook of two pages, "Order List" first.
struct Page
{
    // Must stay the first member: members are initialised in the order they are declared, and the
    // notebook below needs the frame as its parent. The notebook and panels are raw pointers
    // because their parent windows delete them.
    wxFrame frame{nullptr, wxID_ANY, "Page", wxPoint(140, 90), wxSize(900, 560)};
    wxNotebook* book = new wxNotebook(&frame, wxID_ANY);
    wxPanel* orderList = new wxPanel(book);

    Page()
    {
        book->AddPage(orderList, "Order List");
        book->AddPage(new wxPanel(book), "Trade List");
    }
};

/// A toolkit message box as the customer meets it on the screen.
struct BoxSeen
{
    std::string text;
    std::string title;
    // A GtkMessageType as a number. It starts at -1 because 0 is a real type, GTK_MESSAGE_INFO.
    int type = -1;
    /// The label of each of its answers, OK, Cancel, Yes, No in turn ("" for none).
    std::vector<std::string> buttons;
    wxRect screen;
    wxRect positive;
    /// Its window existed before the box was asked for.
    bool madeBefore = false;
    /// What the box answered.
    int answer = 0;
};

// A snapshot of the top-level windows, shown or hidden. The list is freed here but holds no
// references to the widgets, so a pointer in the set may outlive its window and is good for
// comparing, not for use later on.
std::set<GtkWidget*> TopLevels()
{
    std::set<GtkWidget*> windows;
    GList* list = gtk_window_list_toplevels();
    for (GList* at = list; at != nullptr; at = at->next)
        windows.insert(GTK_WIDGET(at->data));
    g_list_free(list);
    return windows;
}

GtkWidget* MappedMessageBox()
{
    // The set is ordered by address, not by stacking, so with two boxes mapped at once this may
    // return either.
    for (GtkWidget* window : TopLevels())
        if (GTK_IS_MESSAGE_DIALOG(window) && gtk_widget_get_mapped(window))
            return window;
    return nullptr;
}

/// The label of each answer of `box`: OK, Cancel, Yes, No in turn ("" for none).
std::vector<std::string> ButtonLabels(GtkWidget* box)
{
    std::vector<std::string> labels;
    for (const gint response : {GTK_RESPONSE_OK, GTK_RESPONSE_CANCEL, GTK_RESPONSE_YES, GTK_RESPONSE_NO})
    {
        GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), response);
        // A response without a button, or a button without a label, gives null, which must not
        // reach std::string. A box with just OK therefore yields its label followed by three empty
        // strings, and two boxes can be compared as whole vectors.
        const gchar* label =
            button != nullptr && GTK_IS_BUTTON(button) ? gtk_button_get_label(GTK_BUTTON(button)) : nullptr;
        labels.emplace_back(label != nullptr ? label : "");
    }
    return labels;
}

int MessageType(GtkWidget* box)
{
    GtkMessageType type = GTK_MESSAGE_OTHER;
    g_object_get(box, "message-type", &type, nullptr);
    return static_cast<int>(type);
}

/// Whether `box` is laid out at the size its window has on the display (the
/// server's, not the toolkit's note of it, which follows later).
bool LaidOutAtItsSize(GtkWidget* box)
{
    gint x = 0;
    gint y = 0;
    gint width = 0;
    gint height = 0;
    // Needs a box that already has its GDK window, such as a mapped one. The position is fetched
    // because the call returns it too, but just the size is compared.
    gdk_window_get_geometry(gtk_widget_get_window(box), &x, &y, &width, &height);
    return gtk_widget_get_allocated_width(box) == width && gtk_widget_get_allocated_height(box) == height;
}

/// A box of the kind `like` is, made and not shown yet.
bool BoxMadeAheadLike(const BoxSeen& like)
{
    // Realized but not visible means the window exists on the display without having been put on
    // the screen. Type and labels together tell the kinds apart, so `like` must already be filled
    // in by ShowAndAnswer.
    for (GtkWidget* window : TopLevels())
        if (GTK_IS_MESSAGE_DIALOG(window) && gtk_widget_get_realized(window) &&
            !gtk_widget_get_visible(window) && MessageType(window) == like.type &&
            ButtonLabels(window) == like.buttons)
            return true;
    return false;
}

/// Runs `show` (which shows one box and returns its answer); once the box
/// is on the screen, notes it, puts the pointer onto it (the keyboard follows
/// the pointer without a window manager) and presses `key`.
BoxSeen ShowAndAnswer(const std::function<int()>& show, int key)
{
    BoxSeen seen;
    // Taken before `show` runs, so that a box found in it later is known to have existed already.
    const std::set<GtkWidget*> before = TopLevels();
    bool pressed = false;
    wxTimer answer;
    answer.Bind(wxEVT_TIMER,
                [&](wxTimerEvent&)
                {
                    GtkWidget* box = MappedMessageBox();
                    const std::vector<ShownMessageBox> shown = ShownMessageBoxes();
                    // The pumping below lets this timer tick again inside its own handler.
                    // `pressed` is set before the first pump, so those inner ticks return here and
                    // the key is pressed once.
                    if (pressed || box == nullptr || shown.empty() || shown.back().positive.IsEmpty())
                        return;
                    pressed = true;
                    // Laid out at the size the display gave it: what the customer
                    // sees drawn, a box being drawn only once it is.
                    PumpUntil([box] { return LaidOutAtItsSize(box); });
                    // Read again, since the list fetched above may hold the rectangles from before
                    // the layout settled.
                    const std::vector<ShownMessageBox> settled = ShownMessageBoxes();
                    ASSERT_FALSE(settled.empty());
                    seen.text = settled.back().text;
                    seen.screen = settled.back().screen;
                    seen.positive = settled.back().positive;
                    const gchar* title = gtk_window_get_title(GTK_WINDOW(box));
                    seen.title = title != nullptr ? title : "";
                    seen.type = MessageType(box);
                    seen.buttons = ButtonLabels(box);
                    seen.madeBefore = before.count(box) != 0;
                    wxUIActionSimulator().MouseMove(seen.screen.GetPosition() + seen.screen.GetSize() / 2);
                    // Gives the pointer's move time to bring the keyboard focus to the box; a key
                    // pressed earlier could go to another window.
                    PumpEvents(3);
                    CustomerInput::Press(key);
                });
    answer.Start(10);
    // Blocks until the key pressed by the timer ends the box; by then the handler has filled in
    // the other fields.
    seen.answer = show();
    answer.Stop();
    return seen;
}
} // namespace

// Each case is shown once by wxMessageDialog and once by ShowMessage, for Return and for Esc, and
// the toolkit's box is the yardstick for the other. Five cases with two keys make ten such pairs.
TEST(ModalPrompt, AnAnswerShowsInABoxMadeAheadThatSaysAndDoesWhatTheToolkitsBoxDoes)
{
    // Over a window with an inner notebook and a field, as an order's answer comes.
    Page window;
    wxFrame& frame = window.frame;
    new wxTextCtrl(window.orderList, wxID_ANY, "1.250", wxPoint(10, 10));
    ASSERT_TRUE(ShowOnScreen(frame));

    struct Case
    {
        wxString text;
        wxString caption;
        long style;
    };
    const std::vector<Case> cases = {
        {"Order sent. Order number 2412260001", wxMessageBoxCaptionStr, wxOK | wxICON_INFORMATION | wxCENTRE},
        {"Amend order failed: price out of range", wxMessageBoxCaptionStr,
         wxOK | wxICON_INFORMATION | wxCENTRE},
        {"Are you sure?", "Execute Amend",
         wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_INFORMATION | wxCENTRE},
        {"Are you sure?", "Confirm", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE},
        {"Invalid Pin", "Error", wxOK | wxICON_ERROR | wxCENTRE},
    };
    for (const Case& shown : cases)
    {
        // Return takes the default button, which wxCANCEL_DEFAULT and wxNO_DEFAULT move away from
        // the agreeing one: the "Confirm" question gives wxID_NO on Return, so wxNO is expected
        // from ShowMessage.
        for (const int key : {static_cast<int>(WXK_RETURN), static_cast<int>(WXK_ESCAPE)})
        {
            SCOPED_TRACE(shown.text + " / " + shown.caption + (key == WXK_RETURN ? " / Return" : " / Esc"));
            const BoxSeen toolkit = ShowAndAnswer(
                [&]
                {
                    wxMessageDialog dialog(&frame, shown.text, shown.caption, shown.style);
                    return dialog.ShowModal();
                },
                key);
            ModalPrompt::MakeMessageBoxAhead(shown.style);
            // The box is made from the event loop, not within the call above. Without this wait it
            // could be missing from the snapshot ShowAndAnswer takes, and `madeBefore` would be
            // false.
            ASSERT_TRUE(PumpUntil([&] { return BoxMadeAheadLike(toolkit); }))
                << "a box is made while the program waits";
            const BoxSeen ours = ShowAndAnswer(
                [&] { return ModalPrompt::ShowMessage(shown.text, shown.caption, shown.style, &frame); },
                key);
            EXPECT_TRUE(ours.madeBefore) << "the answer took the box made ahead";
            // The toolkit's dialog is built inside the lambda, after the snapshot, so its window
            // can't be in it.
            EXPECT_FALSE(toolkit.madeBefore);
            EXPECT_EQ(ours.text, shown.text.utf8_string());
            EXPECT_EQ(ours.text, toolkit.text);
            EXPECT_EQ(ours.title, toolkit.title);
            EXPECT_EQ(ours.type, toolkit.type);
            EXPECT_EQ(ours.buttons, toolkit.buttons);
            EXPECT_EQ(ours.screen, toolkit.screen) << "in the same place, of the same size";
            EXPECT_EQ(ours.positive, toolkit.positive);
            // The toolkit's codes as ShowMessage gives them.
            const int expected = toolkit.answer == wxID_OK    ? wxOK
                                 : toolkit.answer == wxID_YES ? wxYES
                                 : toolkit.answer == wxID_NO  ? wxNO
                                                              : wxCANCEL;
            EXPECT_EQ(ours.answer, expected);
            // The next round looks for the first mapped box it can find, so this one has to be off
            // the screen before then.
            EXPECT_TRUE(PumpUntil([] { return ShownMessageBoxes().empty(); }));
        }
    }
}

namespace
{
/// The ready box of the order answers' kind (OK, information), made and not shown yet.
GtkWidget* ReadyAnswerBox()
{
    // Having OK but no Cancel sets this box apart from a ready OK/Cancel question, which may be
    // waiting at the same time.
    for (GtkWidget* window : TopLevels())
        if (GTK_IS_MESSAGE_DIALOG(window) && gtk_widget_get_realized(window) &&
            !gtk_widget_get_visible(window) && MessageType(window) == GTK_MESSAGE_INFO &&
            gtk_dialog_get_widget_for_response(GTK_DIALOG(window), GTK_RESPONSE_OK) != nullptr &&
            gtk_dialog_get_widget_for_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL) == nullptr)
            return window;
    return nullptr;
}

/// The page's paints counted when the box was first drawn.
struct FirstDraw
{
    const std::shared_ptr<int>& paints;
    // Stays -1 until the box is drawn, because 0 is a real result: drawn before the page painted
    // at all.
    int paintsThen = -1;
};

// A handler for GTK's "draw" signal; `data` is the address of a FirstDraw, which must live until
// the first draw. It notes the page's paint count and then removes itself, so later redraws can't
// change the note. Returning FALSE lets the drawing go on.
gboolean OnAnswerDrawn(GtkWidget* box, cairo_t*, gpointer data)
{
    auto* first = static_cast<FirstDraw*>(data);
    if (first->paintsThen < 0)
        first->paintsThen = *first->paints;
    g_signal_handlers_disconnect_by_func(box, reinterpret_cast<gpointer>(OnAnswerDrawn), data);
    return FALSE;
}
} // namespace

// The order of drawing is told from a counter: the page's paints are set to zero just before the
// form is hidden, and the count is read when the box is first drawn and again while it still
// stands.
TEST(ModalPrompt, AnAnswerIsDrawnBeforeThePageTheOrderFormLayOverAndThePageAfter)
{
    Page window;
    wxFrame& frame = window.frame;
    wxPanel* page = window.orderList;
    ASSERT_TRUE(ShowOnScreen(frame));
    // The order form over the page, taken down as the broker's answer comes.
    wxDialog form(&frame, wxID_ANY, "Buy", wxPoint(300, 220), wxSize(420, 300));
    ASSERT_TRUE(ShowOnScreen(form));
    ModalPrompt::MakeMessageBoxAhead();
    ASSERT_TRUE(PumpUntil([] { return ReadyAnswerBox() != nullptr; }));
    GtkWidget* box = ReadyAnswerBox();
    const std::shared_ptr<int> paints = CountPaints(*page);
    // Lets paints still pending from showing the two windows happen now, so that they aren't
    // counted later.
    PumpEvents();
    FirstDraw first{paints};
    g_signal_connect_after(box, "draw", G_CALLBACK(OnAnswerDrawn), &first);

    int pageRepaintedUnderTheBox = -1;
    wxTimer answer;
    answer.Bind(wxEVT_TIMER,
                [&](wxTimerEvent&)
                {
                    const std::vector<ShownMessageBox> shown = ShownMessageBoxes();
                    // Waits until the box is listed, has been drawn and the page has painted
                    // beneath it. Answering sooner would take the box down before the page had its
                    // turn.
                    if (shown.empty() || first.paintsThen < 0 || *paints == 0)
                        return;
                    answer.Stop();
                    pageRepaintedUnderTheBox = *paints;
                    wxUIActionSimulator().MouseMove(shown.back().positive.GetPosition() +
                                                    shown.back().positive.GetSize() / 2);
                    PumpEvents(3);
                    CustomerInput::Press(WXK_RETURN);
                });
    answer.Start(10);
    *paints = 0;
    // Hiding the form uncovers the page, which then needs painting. No events are pumped before
    // ShowMessage, so that paint and the box's first drawing are both left to the box's own loop.
    form.Hide();
    EXPECT_EQ(ModalPrompt::ShowMessage("Order sent. Order number 2412260001", wxMessageBoxCaptionStr,
                                       wxOK | wxCENTRE, &frame),
              wxOK);
    answer.Stop();
    // It would be 1 or more had the page painted first, and -1 had ShowMessage used another box
    // than the one the handler is connected to.
    EXPECT_EQ(first.paintsThen, 0) << "the answer's words came first";
    EXPECT_GT(pageRepaintedUnderTheBox, 0) << "the page was drawn again while the box stood";
}

namespace
{
/// The order confirmation on the screen; null for none.
OrderConfirmationDlg* ShownConfirmation()
{
    // An ended confirmation can still exist while hidden, so finding one in the list isn't enough;
    // it has to be on the screen.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* confirmation = dynamic_cast<OrderConfirmationDlg*>(window);
            confirmation != nullptr && confirmation->IsShownOnScreen())
            return confirmation;
    return nullptr;
}
} // namespace

// One timer plays the customer through three blocking calls in turn: the confirmation, the
// question and the answer. The first two must leave the screen when agreed to but stay alive until
// ShowMessage returns, which the weak references below make visible.
TEST(ModalPrompt, AConfirmedOrderAndAnAgreedQuestionLeaveTheScreenAtOnceAndGoOnceTheAnswerIsAnswered)
{
    // Over a page with a field typed in, as an order and an amend are confirmed and answered.
    Page window;
    wxFrame& frame = window.frame;
    auto* field = new wxTextCtrl(window.orderList, wxID_ANY, "1.250", wxPoint(10, 10));
    ASSERT_TRUE(ShowOnScreen(frame));
    field->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == field; }));
    ModalPrompt::MakeMessageBoxAhead(wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxCENTRE);
    ModalPrompt::MakeMessageBoxAhead();
    ASSERT_TRUE(PumpUntil([] { return ReadyAnswerBox() != nullptr; }));

    // The customer clicks OK on the confirmation and on the question, and
    // presses Return in the answer.
    bool confirmed = false;
    bool agreed = false;
    bool answerPressed = false;
    // Starts as true, the failing value, so the check at the end can't pass unless the handler
    // really looked.
    bool endedOnTheScreenUnderTheAnswer = true;
    // Turns null by itself when the dialog is destroyed, so hidden and destroyed can be told
    // apart.
    wxWeakRef<OrderConfirmationDlg> confirmation;
    GtkWidget* question = nullptr;
    wxTimer customer;
    customer.Bind(
        wxEVT_TIMER,
        [&](wxTimerEvent&)
        {
            if (const OrderConfirmationDlg* shown = ShownConfirmation())
            {
                // The flag is exchanged only once the OK button is found, so the first tick that
                // finds it clicks and later ticks don't.
                for (const wxWindow* child : Descendants(*shown))
                    if (dynamic_cast<const wxButton*>(child) != nullptr && child->GetLabel() == "OK" &&
                        !std::exchange(confirmed, true))
                        CustomerInput::ClickAt(child->GetScreenRect().GetPosition() + child->GetSize() / 2);
                return;
            }
            const std::vector<ShownMessageBox> boxes = ShownMessageBoxes();
            if (boxes.empty() || boxes.back().positive.IsEmpty())
                return;
            const wxPoint middle = boxes.back().positive.GetPosition() + boxes.back().positive.GetSize() / 2;
            if (boxes.back().text == "Are you sure?")
            {
                if (!std::exchange(agreed, true))
                    CustomerInput::ClickAt(middle);
                return;
            }
            if (std::exchange(answerPressed, true))
                return;
            // Looked at while the answer is on the screen and before its key is pressed, since
            // both windows are gone once it has been answered.
            endedOnTheScreenUnderTheAnswer = (confirmation && confirmation->IsShown()) ||
                                             (question != nullptr && gtk_widget_get_mapped(question));
            customer.Stop();
            wxUIActionSimulator().MouseMove(middle);
            PumpEvents(3);
            CustomerInput::Press(WXK_RETURN);
        });
    customer.Start(10);
    // The callback has to run while the confirmation is still on the screen; otherwise
    // ShownConfirmation would give null and the weak reference would stay empty.
    ASSERT_EQ(OrderConfirmationDlg::Ask(&frame, "BUY ORDER\r\nStock\t: BBRI\r\n",
                                        [&] { confirmation = ShownConfirmation(); }),
              wxID_OK);
    ASSERT_TRUE(confirmation) << "it stands, hidden, until the answer is answered";
    EXPECT_FALSE(confirmation->IsShown());
    ASSERT_TRUE(ModalPrompt::AskBeforeSending(
        "Are you sure?", "Execute Amend", wxOK | wxCANCEL, &frame,
        [&]
        {
            question = MappedMessageBox();
            // GTK sets `question` to null when the box is destroyed, so the pointer can be tested
            // later without touching a dead widget.
            g_object_add_weak_pointer(G_OBJECT(question), reinterpret_cast<gpointer*>(&question));
        }));
    ASSERT_NE(question, nullptr) << "it stands, off the screen, until the answer is answered";
    EXPECT_FALSE(gtk_widget_get_mapped(question));
    EXPECT_EQ(MappedMessageBox(), nullptr);

    EXPECT_EQ(ModalPrompt::ShowMessage("Order Sent. Please refresh your order list.", wxMessageBoxCaptionStr,
                                       wxOK | wxCENTRE, &frame),
              wxOK);
    customer.Stop();
    EXPECT_TRUE(answerPressed);
    EXPECT_FALSE(endedOnTheScreenUnderTheAnswer);
    EXPECT_FALSE(confirmation) << "torn down once the answer was answered";
    EXPECT_EQ(question, nullptr) << "torn down once the answer was answered";
    EXPECT_TRUE(ShownMessageBoxes().empty());
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == field; })) << "the keys go where they went";
    // If the box is still alive, GTK would later write null into this local after the test has
    // returned, so the link is taken off first.
    if (question != nullptr)
        g_object_remove_weak_pointer(G_OBJECT(question), reinterpret_cast<gpointer*>(&question));
}
