/*
 * Helpers that run the event loop for GUI tests, read back what the X display shows and find where
 * things stand on it. Waiting is built on PumpEvents: PumpUntil repeats it for a condition, and
 * ShowOnScreen makes the X server's answer that condition. Captures are read from the root window,
 * so the window has to be shown and painted before. Labels, text fields and message boxes are
 * measured through GTK and Pango, and the results are turned into screen coordinates.
 */
#include "tests/support/GuiTestHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/grid.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

void PumpEvents(int passes)
{
    for (int i = 0; i < passes; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
        // Gives timers time to fall due and the X server time to answer before the next pass. The
        // five default passes therefore take at least 100 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        PumpEvents(1);
    // Asked once more so that a condition met during the last pass still counts. It is also asked
    // again when it ended the loop, so `done` must not use up what it reports.
    return done();
}

std::shared_ptr<int> CountPaints(wxWindow& window)
{
    // The handler holds a share of the counter, so the count stays valid for the caller after the
    // window is gone, and for the window after the caller drops it.
    auto paints = std::make_shared<int>(0);
    window.Bind(wxEVT_PAINT,
                [paints](wxPaintEvent& event)
                {
                    ++*paints;
                    // Without Skip the window's own paint handling would not run.
                    event.Skip();
                });
    return paints;
}

bool ShowOnScreen(wxTopLevelWindow& window)
{
    window.Show();
    const auto viewable = [&window]
    {
        GtkWidget* widget = window.GetHandle();
        // Null until the widget is realized, which counts as not yet viewable, so the wait goes
        // on.
        GdkWindow* shown = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
        if (shown == nullptr || !GDK_IS_X11_WINDOW(shown))
            return false;
        // Asked of the server itself: the toolkit's own state says mapped as
        // soon as it has sent the request.
        XWindowAttributes attributes{};
        return XGetWindowAttributes(GDK_WINDOW_XDISPLAY(shown), GDK_WINDOW_XID(shown), &attributes) != 0 &&
               attributes.map_state == IsViewable;
    };
    if (!PumpUntil(viewable))
        return false;
    // The server sent the map notice before its answer; the toolkit reads it now.
    PumpEvents(1);
    return true;
}

bool IsFocusInWindow(const wxWindow* window)
{
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(window));
    if (!top || !GTK_IS_WINDOW(top->GetHandle()))
        return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top->GetHandle()));
    GtkWidget* widget = window->GetHandle();
    // A composite control may give the focus to an inner widget, such as the entry inside it, so a
    // focused descendant counts too.
    return focus && widget && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}

int DifferentPixels(const wxImage& a, const wxImage& b, int tolerance)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return a.GetWidth() * a.GetHeight() + 1;
    int different = 0;
    const unsigned char* left = a.GetData();
    const unsigned char* right = b.GetData();
    for (int i = 0; i < a.GetWidth() * a.GetHeight() * 3; i += 3)
    {
        int most = 0;
        // The channel that differs most decides for the pixel. With a tolerance of 24, differences
        // of 10, 24 and 3 count as equal, while a single 25 makes the pixel different.
        for (int c = 0; c < 3; ++c)
            most = std::max(most, std::abs(left[i + c] - right[i + c]));
        if (most > tolerance)
            ++different;
    }
    return different;
}

wxImage CaptureWindow(wxWindow* window)
{
    // The capture takes whatever the screen shows in the window's rectangle, so pending painting
    // has to be done first. Another window lying on top would be captured as well.
    window->Update();
    PumpEvents();
    return CaptureScreen(window->GetScreenRect());
}

wxImage CaptureScreen(const wxRect& rect)
{
    // Read back from the X server's root window: GTK 3 window DCs (and wx's
    // screen DC) cannot be read from, but Xvfb has no compositor, so the root
    // window holds exactly what is shown.
    GdkPixbuf* pixbuf =
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rect.x, rect.y, rect.width, rect.height);
    if (!pixbuf)
        return wxImage();
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Rows start `stride` bytes apart, which can be more than width times channels. With 3
            // channels and a stride of 16, pixel (2, 1) starts at byte 16 + 6 = 22. A fourth
            // channel, alpha, is left out.
            const guchar* px = pixels + y * stride + x * channels;
            image.SetRGB(x, y, px[0], px[1], px[2]);
        }
    g_object_unref(pixbuf);
    return image;
}

std::string SaveScreenshot(wxWindow* window, const std::string& name)
{
    std::filesystem::create_directories(TICKORA_SCREENSHOT_DIR);
    const std::string path = (std::filesystem::path(TICKORA_SCREENSHOT_DIR) / (name + ".png")).string();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    CaptureWindow(window).SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

wxPoint CellOnScreen(const wxGrid& grid, int row, int col, int frozenColumns)
{
    const wxRect cell = grid.CellToRect(row, col);
    // CellToRect ignores scrolling, so the scroll offset is taken off here; frozen columns get
    // their unscrolled x back below. For a cell at x 50, 80 wide, in a grid scrolled by 200
    // pixels, the middle is at -110, or at 90 when its column is frozen.
    wxPoint at = grid.CalcScrolledPosition(cell.GetPosition());
    if (col < frozenColumns)
        at.x = cell.x;
    return grid.GetGridWindow()->ClientToScreen(at + cell.GetSize() / 2);
}

std::string ClipboardText()
{
    wxTextDataObject text;
    if (!wxTheClipboard->Open())
        return "(closed)";
    // The result is kept so that the clipboard is closed again on either outcome.
    const bool read = wxTheClipboard->GetData(text);
    wxTheClipboard->Close();
    return read ? text.GetText().utf8_string() : "(none)";
}

std::vector<ShownMessageBox> ShownMessageBoxes()
{
    // The toolkit's message dialog is no wx top-level window: only GTK lists it.
    std::vector<ShownMessageBox> shown;
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at != nullptr; at = at->next)
    {
        GtkWidget* widget = GTK_WIDGET(at->data);
        if (!GTK_IS_MESSAGE_DIALOG(widget) || !gtk_widget_get_mapped(widget))
            continue;
        gchar* text = nullptr;
        // g_object_get hands out a copy of the string, which is freed once it is stored below.
        g_object_get(widget, "text", &text, nullptr);
        GdkWindow* window = gtk_widget_get_window(widget);
        gint x = 0;
        gint y = 0;
        gdk_window_get_origin(window, &x, &y);
        wxRect positive;
        // A later match overwrites an earlier one, so a box with both buttons reports Yes.
        for (const gint response : {GTK_RESPONSE_OK, GTK_RESPONSE_YES})
        {
            GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(widget), response);
            if (button == nullptr || !gtk_widget_get_mapped(button))
                continue;
            gint bx = 0;
            gint by = 0;
            gdk_window_get_origin(gtk_widget_get_window(button), &bx, &by);
            GtkAllocation allocation;
            gtk_widget_get_allocation(button, &allocation);
            // A GtkButton draws in its parent's window, so that window's origin plus the button's
            // allocation gives its place on the screen.
            positive = wxRect(bx + allocation.x, by + allocation.y, allocation.width, allocation.height);
        }
        shown.push_back({text != nullptr ? text : "",
                         wxRect(x, y, gdk_window_get_width(window), gdk_window_get_height(window)),
                         positive});
        g_free(text);
    }
    g_list_free(windows);
    return shown;
}

wxRect LabelTextOnScreen(const wxWindow& label)
{
    GtkWidget* widget = label.GetHandle();
    if (widget == nullptr || !GTK_IS_LABEL(widget))
        return wxRect();
    PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(widget));
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    gint x = 0;
    gint y = 0;
    // In the label's window's coordinates, which GTK gives from the label's allocation.
    gtk_label_get_layout_offsets(GTK_LABEL(widget), &x, &y);
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    const wxPoint origin = label.GetScreenPosition();
    // The layout offset already includes the allocation's origin, as the label's screen position
    // does, so it is taken off once. With the label at screen x 100, allocation x 10 and offset
    // 14, the layout starts at 104.
    return wxRect(origin.x + x - allocation.x + logical.x, origin.y + y - allocation.y + logical.y,
                  logical.width, logical.height);
}

wxString EntryTextInSight(const wxWindow& field, const wxRect& sight)
{
    GtkWidget* widget = field.GetHandle();
    if (widget == nullptr || !GTK_IS_ENTRY(widget) || !gtk_widget_get_mapped(widget))
        return wxString();
    GtkEntry* entry = GTK_ENTRY(widget);
    PangoLayout* layout = gtk_entry_get_layout(entry);
    gint layoutX = 0;
    gint layoutY = 0;
    gtk_entry_get_layout_offsets(entry, &layoutX, &layoutY);
    GdkRectangle area;
    gtk_entry_get_text_area(entry, &area);
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    // The offsets and the area are in the allocation's coordinates; the
    // window's screen position is that of its allocation's origin.
    const wxPoint origin = field.GetScreenPosition() - wxPoint(allocation.x, allocation.y);
    const wxRect shown =
        sight.Intersect(wxRect(origin.x + area.x, origin.y + area.y, area.width, area.height));
    const char* text = pango_layout_get_text(layout);
    const int length = static_cast<int>(std::strlen(text));
    std::string seen;
    for (int index = 0; index < length;)
    {
        // Pango's indices count bytes, so the step is the length of the UTF-8 character: 2 for
        // "é", 1 for "e".
        const int next = static_cast<int>(g_utf8_next_char(text + index) - text);
        PangoRectangle place;
        pango_layout_index_to_pos(layout, index, &place);
        // Pango gives a right-to-left character a negative width, so the smaller end is taken as
        // the left edge. PANGO_PIXELS turns Pango units into pixels, 1024 to one: 5120 becomes 5.
        const int left = origin.x + layoutX + PANGO_PIXELS(std::min(place.x, place.x + place.width));
        const int right = origin.x + layoutX + PANGO_PIXELS(std::max(place.x, place.x + place.width));
        // Both edges must lie inside, so a character cut by the border of the visible area is left
        // out.
        if (left >= shown.x && right <= shown.x + shown.width)
            seen.append(text + index, static_cast<std::size_t>(next - index));
        index = next;
    }
    return wxString::FromUTF8(seen);
}

bool LabelTextEllipsized(const wxWindow& label)
{
    GtkWidget* widget = label.GetHandle();
    if (widget == nullptr || !GTK_IS_LABEL(widget))
        return false;
    return pango_layout_is_ellipsized(gtk_label_get_layout(GTK_LABEL(widget))) != FALSE;
}

std::vector<wxWindow*> Descendants(const wxWindow& root)
{
    std::vector<wxWindow*> found;
    for (wxWindow* child : root.GetChildren())
    {
        // Each child comes before its own descendants: a root holding A, with A1 inside it, and B
        // gives A, A1, B. Hidden windows are included.
        found.push_back(child);
        for (wxWindow* below : Descendants(*child))
            found.push_back(below);
    }
    return found;
}
