/*
 * Gathers rectangles in Add and turns them into one GDK region invalidation in Flush, or into a
 * RefreshRect each when the window is unmapped or has no drawing window. Both paths empty the
 * list, so the destructor's Flush repeats nothing.
 */
#include "platform/gtk/WindowInvalidation.h"

#include <gtk/gtk.h>
#include <wx/window.h>

void WindowInvalidation::Add(const wxRect& rect)
{
    if (!rect.IsEmpty())
        m_Rects.push_back(rect);
}

void WindowInvalidation::Flush()
{
    if (m_Rects.empty())
        return;
    // As RefreshRect does: an unmapped window has nothing to repaint, and a
    // window without a drawing window of its own is a native control.
    GtkWidget* widget = m_Window.GetHandle();
    GdkWindow* drawing = widget != nullptr ? m_Window.GTKGetDrawingWindow() : nullptr;
    if (widget == nullptr || !gtk_widget_get_mapped(widget) || drawing == nullptr)
    {
        for (const wxRect& rect : m_Rects)
            m_Window.RefreshRect(rect, false);
        m_Rects.clear();
        return;
    }
    // When mirrored, wx counts x from the right edge and GDK from the left: in a width of 100, x
    // 10 with width 20 becomes 70.
    const bool mirrored = m_Window.GetLayoutDirection() == wxLayout_RightToLeft;
    const int width = mirrored ? gdk_window_get_width(drawing) : 0;
    std::vector<cairo_rectangle_int_t> rects;
    rects.reserve(m_Rects.size());
    for (const wxRect& rect : m_Rects)
        rects.push_back({mirrored ? width - rect.x - rect.width : rect.x, rect.y, rect.width, rect.height});
    m_Rects.clear();
    cairo_region_t* region = cairo_region_create_rectangles(rects.data(), static_cast<int>(rects.size()));
    gdk_window_invalidate_region(drawing, region, TRUE);
    cairo_region_destroy(region);
}
