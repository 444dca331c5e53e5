// A message box of the program shown for real on a laptop's screen
// (1366 x 768) and a wide one (1600 x 1000): a refusal quoting 300 typed
// digits, a server's 3,000-character message of words and one of a single
// word each lie within the screen with their OK button in view.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/display.h>

#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "ui/ModalPrompt.h"
#include "ui/core/TypedNumber.h"

namespace message_box_fit_test
{
/// The shown message box's frame and its OK button on the screen.
struct ShownBox
{
    wxRect frame;
    wxRect ok;
};

/// The toolkit's message dialog on the screen, if one is mapped.
std::optional<ShownBox> FindShownBox()
{
    std::optional<ShownBox> found;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next)
    {
        GtkWidget* widget = GTK_WIDGET(item->data);
        if (!GTK_IS_MESSAGE_DIALOG(widget) || !gtk_widget_get_mapped(widget))
            continue;
        GdkRectangle frame{};
        gdk_window_get_frame_extents(gtk_widget_get_window(widget), &frame);
        GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(widget), GTK_RESPONSE_OK);
        if (ok == nullptr || !gtk_widget_get_mapped(ok))
            continue;
        GtkAllocation button{};
        gtk_widget_get_allocation(ok, &button);
        int x = 0;
        int y = 0;
        gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
        int inX = 0;
        int inY = 0;
        gtk_widget_translate_coordinates(ok, widget, 0, 0, &inX, &inY);
        found = ShownBox{wxRect(frame.x, frame.y, frame.width, frame.height),
                         wxRect(x + inX, y + inY, button.width, button.height)};
    }
    g_list_free(windows);
    return found;
}

/// Shows `text` in a real box and measures it once it is on the screen.
std::optional<ShownBox> ShowAndMeasure(const std::string& text)
{
    std::optional<ShownBox> measured;
    wxTheApp->CallAfter(
        [&]
        {
            // The box settles its size over a few passes once mapped.
            PumpUntil([&] { return FindShownBox().has_value(); });
            PumpEvents(20);
            measured = FindShownBox();
            ModalPrompt::EndInnermostMessage();
        });
    ModalPrompt::ShowMessage(wxString::FromUTF8(text), "Warning!!!", wxOK | wxICON_WARNING | wxCENTRE);
    return measured;
}

std::string Words(std::size_t length)
{
    std::string text;
    while (text.size() < length)
        text += "Sesi anda telah berakhir, silakan login kembali. ";
    return text.substr(0, length);
}

class MessageBoxFitTest : public ::testing::Test
{
};

TEST_F(MessageBoxFitTest, EveryBoxLiesWithinTheScreenWithItsOkInView)
{
    const std::string digits(300, '9');
    const NumberFieldKind kind = NumberFieldKind::Whole(NumberFieldKind::kLargestExact);
    const std::string refusal =
        NumberRefusal("Nominal", digits, ReadTypedNumber(digits, DotLocale(), kind), DotLocale(), kind);
    EXPECT_LT(refusal.size(), 200U) << "the refusal quotes a shortened text: " << refusal;
    const wxRect screen = wxDisplay(0U).GetGeometry();
    const std::vector<std::string> texts = {refusal, Words(3000), std::string(3000, 'x'),
                                            Words(400) + "\n" + std::string(600, '7') + "\n" + Words(900)};
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text.substr(0, 60));
        const std::optional<ShownBox> box = ShowAndMeasure(text);
        ASSERT_TRUE(box.has_value()) << "the box was shown";
        EXPECT_TRUE(screen.Contains(box->frame))
            << "box " << box->frame.x << "," << box->frame.y << " " << box->frame.width << "x"
            << box->frame.height << " on a screen of " << screen.width << "x" << screen.height;
        EXPECT_TRUE(screen.Contains(box->ok)) << "OK at " << box->ok.x << "," << box->ok.y;
    }
}
} // namespace message_box_fit_test
