/*
 * Paints notebook tabs in flat colours: both ends of each gradient are the same colour, so no
 * shading shows. DrawTab measures the caption and places the tab, clips to it, then paints body,
 * outline, bitmap, close button, caption and focus rectangle in that order. The bitmap and the
 * close button take their room first, and FitText shortens the caption to what is left.
 */
#include "ui/FlatTabArt.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/renderer.h>
#include <wx/window.h>

#include "ui/core/TabTextColour.h"

namespace
{
// Shortens a caption with "..." until it fits `maxWidth` pixels.
wxString FitText(wxDC& dc, const wxString& text, int maxWidth)
{
    if (dc.GetTextExtent(text).x <= maxWidth)
        return text;
    // The whole text is known not to fit, so only shorter prefixes are tried, measured in the font
    // the dc holds. Where not even the dots fit, `fits` stays 0 and "..." is returned all the
    // same, wider than `maxWidth`.
    size_t fits = 0;
    for (size_t length = 0; length < text.length(); ++length)
    {
        if (dc.GetTextExtent(text.Left(length) + "...").x > maxWidth)
            break;
        fits = length;
    }
    return text.Left(fits) + "...";
}
} // namespace

FlatTabArt::FlatTabArt(const wxColour& activeLabel) : m_ActiveLabel(activeLabel) {}

FlatTabArt::~FlatTabArt() = default;

wxColour FlatTabArt::TabColour(bool active) const
{
    return active ? m_activeColour : m_baseColour;
}

wxColour FlatTabArt::LabelColour(bool active) const
{
    if (active)
        return m_ActiveLabel;
    // An inactive label lies on m_baseColour, so black or white is chosen from that colour's
    // channels; the active label's colour does not follow its background.
    return TabTextIsBlack(m_baseColour.Red(), m_baseColour.Green(), m_baseColour.Blue(), m_baseColour.Alpha())
               ? *wxBLACK
               : *wxWHITE;
}

wxColour FlatTabArt::BelowActiveTabColour() const
{
    return m_baseColour;
}

void FlatTabArt::DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                         int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent)
{
    // An empty caption is measured as a short text so that its tab keeps a height.
    const wxString measured = page.caption.empty() ? wxString("Xj") : page.caption;
    wxCoord selectedWidth = 0;
    wxCoord selectedHeight = 0;
    wxCoord normalHeight = 0;
    dc.SetFont(m_selectedFont);
    dc.GetTextExtent(measured, &selectedWidth, &selectedHeight);
    dc.SetFont(m_normalFont);
    dc.GetTextExtent(measured, nullptr, &normalHeight);

    const wxSize tabSize =
        GetTabSize(dc, wnd, page.caption, page.bitmap, page.active, closeButtonState, xExtent);
    const wxCoord tabHeight = m_tabCtrlHeight - 3;
    const wxCoord tabWidth = tabSize.x;
    const wxCoord tabX = inRect.x;
    const wxCoord tabY = inRect.y + inRect.height - tabHeight;

    // Selected again because the measuring above left another font in the dc; FitText and DrawText
    // below rely on this one.
    dc.SetFont(page.active ? m_selectedFont : m_normalFont);
    const wxCoord textHeight = page.active ? selectedHeight : normalHeight;

    // One pixel is added to the width because the outline's right edge is drawn at tabX +
    // tabWidth.
    const int clipWidth = std::min(tabWidth, inRect.x + inRect.width - tabX);
    dc.SetClippingRegion(tabX, tabY, clipWidth + 1, tabHeight - 3);

    const bool bottom = (m_flags & wxAUI_NB_BOTTOM) != 0;
    wxPoint border[6];
    if (bottom)
    {
        border[0] = wxPoint(tabX, tabY);
        border[1] = wxPoint(tabX, tabY + tabHeight - 6);
        border[2] = wxPoint(tabX + 2, tabY + tabHeight - 4);
        border[3] = wxPoint(tabX + tabWidth - 2, tabY + tabHeight - 4);
        border[4] = wxPoint(tabX + tabWidth, tabY + tabHeight - 6);
        border[5] = wxPoint(tabX + tabWidth, tabY);
    }
    else
    {
        border[0] = wxPoint(tabX, tabY + tabHeight - 4);
        border[1] = wxPoint(tabX, tabY + 2);
        border[2] = wxPoint(tabX + 2, tabY);
        border[3] = wxPoint(tabX + tabWidth - 2, tabY);
        border[4] = wxPoint(tabX + tabWidth, tabY + 2);
        border[5] = wxPoint(tabX + tabWidth, tabY + tabHeight - 4);
    }
    // With the tabs at the bottom, border[1] is the lower end of the side, so drawnHeight is
    // negative, yet drawnTop + drawnHeight / 2 still gives the middle. With tabY 3 and tabHeight
    // 27 that is 5 + 21 / 2 = 15 for tabs at the top and 24 - 21 / 2 = 14 at the bottom.
    const int drawnTop = border[1].y;
    const int drawnHeight = border[0].y - border[1].y;

    const wxColour textColour = LabelColour(page.active);
    if (page.active)
    {
        // The generic art's white body and glossy half, all in the active colour.
        wxRect r(tabX, tabY, tabWidth, tabHeight);
        dc.SetPen(wxPen(m_activeColour));
        dc.SetBrush(wxBrush(m_activeColour));
        dc.DrawRectangle(r.x + 1, r.y + 1, r.width - 1, r.height - 4);
        dc.DrawRectangle(r.x + 2, r.y + 1, r.width - 3, r.height - 4);
        dc.DrawPoint(r.x + 2, r.y + 1);
        dc.DrawPoint(r.x + r.width - 2, r.y + 1);
        r.SetHeight(r.GetHeight() / 2);
        r.x += 2;
        r.width -= 3;
        r.y += r.height - 2;
        dc.GradientFillLinear(r, m_activeColour, m_activeColour, wxNORTH);
    }
    else
    {
        wxRect r(tabX + 3, tabY + 2, tabWidth - 4, (tabHeight - 3) / 2 - 1);
        dc.GradientFillLinear(r, m_baseColour, m_baseColour, wxSOUTH);
        r.y += r.height - 1;
        dc.GradientFillLinear(r, m_baseColour, m_baseColour, wxSOUTH);
    }

    dc.SetPen(m_borderPen);
    // DrawPolygon closes the outline from border[5] back to border[0], which draws the base line;
    // the transparent brush keeps the body filled above.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawPolygon(WXSIZEOF(border), border);

    // The active tab opens into the page: no base line under it.
    if (page.active)
    {
        dc.SetPen(bottom ? wxPen(BelowActiveTabColour()) : m_baseColourPen);
        dc.DrawLine(border[0].x + 1, border[0].y, border[5].x, border[5].y);
    }

    int bitmapOffset = 0;
    int textOffset = tabX + wnd->FromDIP(8);
    wxBitmap bitmap;
    if (page.bitmap.IsOk())
    {
        bitmap = page.bitmap.GetBitmapFor(wnd);
        bitmapOffset = tabX + wnd->FromDIP(8);
        dc.DrawBitmap(bitmap, bitmapOffset, drawnTop + drawnHeight / 2 - bitmap.GetLogicalHeight() / 2, true);
        textOffset = bitmapOffset + bitmap.GetLogicalWidth() + wnd->FromDIP(3);
    }

    int closeWidth = 0;
    if (closeButtonState != wxAUI_BUTTON_STATE_HIDDEN)
    {
        const bool lit =
            closeButtonState == wxAUI_BUTTON_STATE_HOVER || closeButtonState == wxAUI_BUTTON_STATE_PRESSED;
        const wxBitmap close = (lit ? m_activeCloseBmp : m_disabledCloseBmp).GetBitmapFor(wnd);
        const int top = bottom ? 1 : tabY - 1;
        // The rectangle is as tall as the tab, not the bitmap, and reaches outButtonRect with the
        // pressed offset in it; while the button is hidden, outButtonRect is left untouched.
        wxRect rect(tabX + tabWidth - close.GetLogicalWidth() - wnd->FromDIP(1),
                    top + tabHeight / 2 - close.GetLogicalHeight() / 2, close.GetLogicalWidth(), tabHeight);
        if (closeButtonState == wxAUI_BUTTON_STATE_PRESSED)
            rect.Offset(wnd->FromDIP(wxPoint(1, 1)));
        dc.DrawBitmap(close, rect.x, rect.y, true);
        if (outButtonRect)
            *outButtonRect = rect;
        closeWidth = close.GetLogicalWidth();
    }

    // At 100% scaling, a 100 pixel tab with a 16 pixel bitmap and a 16 pixel close button starts
    // its text at 8 + 16 + 3 = 27, which leaves 100 - 27 - 16 = 57 pixels for it.
    const wxString text = FitText(dc, page.caption, tabWidth - (textOffset - tabX) - closeWidth);
    const int textY = drawnTop + drawnHeight / 2 - textHeight / 2 - 1;
    dc.SetTextForeground(textColour);
    dc.DrawText(text, textOffset, textY);

    if (page.active && wxWindow::FindFocus() == wnd)
    {
        wxRect focus;
        const wxRect textRect(textOffset, textY, selectedWidth, selectedHeight);
        if (bitmap.IsOk())
        {
            const wxRect bitmapRect(bitmapOffset, drawnTop + drawnHeight / 2 - bitmap.GetLogicalHeight() / 2,
                                    bitmap.GetLogicalWidth(), bitmap.GetLogicalHeight());
            // An empty caption was measured as "Xj", so textRect has a size though no text is
            // drawn; the focus then surrounds the bitmap alone, and without a bitmap it stays
            // empty and is not drawn.
            focus = text.empty() ? bitmapRect : textRect.Union(bitmapRect);
        }
        else if (!text.empty())
            focus = textRect;
        if (!focus.IsEmpty())
        {
            focus.Inflate(2, 2);
            wxRendererNative::Get().DrawFocusRect(wnd, dc, focus, 0);
        }
    }

    *outTabRect = wxRect(tabX, tabY, tabWidth, tabHeight);
    dc.DestroyClippingRegion();
}
