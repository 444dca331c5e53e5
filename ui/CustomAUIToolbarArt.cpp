/*
 * Paints toolbars in a skin's colours: a vertical gradient behind, then for each tool a rounded
 * background, its bitmap and its label. The constructor derives the state brushes from the
 * highlight colour, and DrawButton picks among them from the tool's state. Labels are placed by
 * the height of one fixed sample text, not their own, so they line up across tools.
 */
#include "ui/CustomAUIToolbarArt.h"

#include <wx/dc.h>
#include <wx/window.h>

namespace
{
// Measured on capitals and descenders so every label of a toolbar sits on one line.
const wxString HeightSample = "ABCDHgj";
} // namespace

CustomAUIToolbarArt::CustomAUIToolbarArt()
    : CustomAUIToolbarArt(wxColour(128, 128, 128), wxColour(64, 64, 64), true)
{
}

// With a highlight of 64 per channel, the pressed brush comes to 51 and the normal brush to 61.
CustomAUIToolbarArt::CustomAUIToolbarArt(const wxColour& base, const wxColour& highlight, bool darkPress)
    : m_DarkPress(darkPress), m_HighlightPen(highlight), m_HighlightBrush(highlight),
      m_PressedBrush(highlight.ChangeLightness(80)), m_NormalBrush(highlight.ChangeLightness(96))
{
    m_baseColour = base;
    m_highlightColour = highlight;
    m_textOrientation = 0;
}

CustomAUIToolbarArt::~CustomAUIToolbarArt() = default;

wxAuiToolBarArt* CustomAUIToolbarArt::Clone()
{
    return new CustomAUIToolbarArt;
}

void CustomAUIToolbarArt::UpdateColoursFromSystem()
{
    // The generic art would take the desktop's colours here; the skin's stay.
}

wxColour CustomAUIToolbarArt::DisabledTextColour()
{
    // Black at 40 percent over white: 255 - 0.4 * 255 = 153.
    const unsigned char grey = wxColour::AlphaBlend(0, 255, 0.4);
    return wxColour(grey, grey, grey);
}

void CustomAUIToolbarArt::DrawBackground(wxDC& dc, wxWindow* /*wnd*/, const wxRect& rect)
{
    wxRect area = rect;
    area.height++;
    dc.GradientFillLinear(area, m_baseColour.ChangeLightness(120), m_baseColour.ChangeLightness(80), wxSOUTH);
}

void CustomAUIToolbarArt::DrawLabel(wxDC& dc, wxWindow* /*wnd*/, const wxAuiToolBarItem& item,
                                    const wxRect& rect)
{
    dc.SetFont(m_font);
    dc.SetTextForeground(*wxWHITE);
    const int textHeight = dc.GetTextExtent(HeightSample).y;
    // Text too long for the item is cut off one pixel before its right edge; the clipping must be
    // removed afterwards or it would limit later drawing.
    dc.SetClippingRegion(wxRect(rect.x, rect.y, rect.width - 1, rect.height));
    dc.DrawText(item.GetLabel(), rect.x + 1, rect.y + (rect.height - textHeight) / 2);
    dc.DestroyClippingRegion();
}

void CustomAUIToolbarArt::DrawButton(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item,
                                     const wxRect& rect)
{
    const bool withText = (m_flags & wxAUI_TB_TEXT) != 0;
    int textWidth = 0;
    int textHeight = 0;
    // Without the text flag both sizes stay 0, so the bitmap is centred as if there were no label.
    if (withText)
    {
        dc.SetFont(m_font);
        textHeight = dc.GetTextExtent(HeightSample).y;
        textWidth = dc.GetTextExtent(item.GetLabel()).x;
    }

    const int state = item.GetState();
    const bool disabled = (state & wxAUI_BUTTON_STATE_DISABLED) != 0;
    const wxBitmap bitmap = disabled ? item.GetDisabledBitmapFor(wnd) : item.GetBitmapFor(wnd);
    // A missing bitmap counts as 0 by 0, which keeps the label's position defined.
    const wxSize bitmapSize = bitmap.IsOk() ? bitmap.GetLogicalSize() : wxSize(0, 0);

    wxPoint bitmapAt;
    wxPoint textAt;
    // The text orientation must be bottom or right here; any other value, such as the
    // constructor's 0, leaves both points at (0, 0).
    if (m_textOrientation == wxAUI_TBTOOL_TEXT_BOTTOM)
    {
        // For a tool 40 high at y 0 with text and bitmap both 16 high, the bitmap starts at 4 and
        // the text at 23.
        bitmapAt = wxPoint(rect.x + rect.width / 2 - bitmapSize.x / 2,
                           rect.y + (rect.height - textHeight) / 2 - bitmapSize.y / 2);
        textAt = wxPoint(rect.x + rect.width / 2 - textWidth / 2 + 1, rect.y + rect.height - textHeight - 1);
    }
    else if (m_textOrientation == wxAUI_TBTOOL_TEXT_RIGHT)
    {
        bitmapAt = wxPoint(rect.x + wnd->FromDIP(3), rect.y + rect.height / 2 - bitmapSize.y / 2);
        textAt =
            wxPoint(bitmapAt.x + wnd->FromDIP(3) + bitmapSize.x, rect.y + rect.height / 2 - textHeight / 2);
    }

    // Disabled tools get no background, so the toolbar's gradient shows behind them.
    if (!disabled)
    {
        const bool pressed = (state & wxAUI_BUTTON_STATE_PRESSED) != 0;
        const bool hovered = (state & wxAUI_BUTTON_STATE_HOVER) != 0;
        const bool checked = (state & wxAUI_BUTTON_STATE_CHECKED) != 0;
        const wxBrush& lit = m_DarkPress ? m_PressedBrush : m_HighlightBrush;
        // A checked tool looks pressed until the mouse is over it; then it falls to the next
        // branch, which gives it the pressed brush even with dark press off, so hovering still
        // shows.
        if (pressed || (checked && !hovered))
        {
            dc.SetPen(m_HighlightPen);
            dc.SetBrush(lit);
        }
        else if (hovered || item.IsSticky())
        {
            dc.SetPen(m_HighlightPen);
            dc.SetBrush(checked ? m_PressedBrush : lit);
        }
        else
        {
            // The pen has the same colour as the normal brush, so an idle tool shows no outline.
            dc.SetPen(wxPen(m_highlightColour.ChangeLightness(96)));
            dc.SetBrush(m_NormalBrush);
        }
        dc.DrawRoundedRectangle(rect, CornerRadius);
    }

    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, bitmapAt, true);

    if (withText && !item.GetLabel().empty())
    {
        dc.SetTextForeground(disabled ? DisabledTextColour() : *wxWHITE);
        dc.DrawText(item.GetLabel(), textAt);
    }
}
