/*
 * Measures and paints the workspace's tab bars. SetTheme overwrites one static theme that the
 * drawing methods read afresh at each paint, so a new look shows only after a repaint. Sizes come
 * from GetMetrics, which is fixed at its first use. DrawTab gets its tab size from GetTabSize, so
 * what is painted and what is reported for layout agree.
 */
#include "workspace/WorkspaceTabArt.h"

#include <algorithm>

#include <wx/aui/auibook.h>
#include <wx/dc.h>
#include <wx/dcscreen.h>
#include <wx/fontenum.h>
#include <wx/settings.h>

namespace
{
WsTabTheme& CurrentTheme()
{
    // The one process-wide tab look: pages set it, every tab art reads it.
    static WsTabTheme theme = WsTabTheme::Default();
    return theme;
}

wxColour ToColour(const WsColour& c)
{
    return wxColour(c.red, c.green, c.blue);
}

wxColour BorderColour()
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
}

wxColour BaseLineColour(const WsTabTheme& theme)
{
    // Without the border flag the line takes the bar's own colour and so vanishes into it.
    return theme.baseLineIsBorder ? BorderColour() : ToColour(theme.bar);
}
} // namespace

WorkspaceTabArt::WorkspaceTabArt()
{
    // One font serves all three roles: GetTabSize ignores the active flag, so a wider selected
    // font would overrun the measured width.
    const wxFont font = GetTabFont();
    SetNormalFont(font);
    SetSelectedFont(font);
    SetMeasuringFont(font);
}

WorkspaceTabArt::~WorkspaceTabArt() = default;

void WorkspaceTabArt::SetTheme(const WsTabTheme& theme)
{
    CurrentTheme() = theme;
}

const WsTabTheme& WorkspaceTabArt::GetTheme()
{
    return CurrentTheme();
}

const TabBarMetrics& WorkspaceTabArt::GetMetrics()
{
    // The lambda runs at the first call only, so the GUI must be up by then; a later change of the
    // system font is not picked up.
    static const TabBarMetrics metrics = []
    {
        wxScreenDC dc;
        dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        return TabBarMetrics::FromTextHeight(dc.GetTextExtent(" ").y);
    }();
    return metrics;
}

wxFont WorkspaceTabArt::GetTabFont()
{
    static const bool hasTahoma = wxFontEnumerator::IsValidFacename("Tahoma");
    wxFontInfo info(9);
    info.Bold().Family(wxFONTFAMILY_SWISS);
    if (hasTahoma)
        info.FaceName("Tahoma");
    return wxFont(info);
}

wxRect WorkspaceTabArt::CloseButtonRect(const wxRect& tabRect, const wxSize& button)
{
    const int inner = GetMetrics().innerMargin;
    // GetRight() is the last pixel inside, hence the + 1. A tab at x 10, 100 wide, with margin 4
    // and a 16 pixel button gives 109 - 4 - 16 + 1 = 90: the button covers 90 to 105 and leaves 4
    // pixels free.
    return wxRect(tabRect.GetRight() - inner - button.x + 1, tabRect.y + (tabRect.height - button.y) / 2,
                  button.x, button.y);
}

wxAuiTabArt* WorkspaceTabArt::Clone()
{
    // The caller owns the copy. Fonts and bitmaps are copied with it, while the static theme stays
    // shared.
    return new WorkspaceTabArt(*this);
}

void WorkspaceTabArt::UpdateColoursFromSystem()
{
    // The theme's colours stay whatever the desktop does.
}

void WorkspaceTabArt::DrawBorder(wxDC& dc, wxWindow* /*wnd*/, const wxRect& rect)
{
    dc.SetPen(wxPen(BorderColour()));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
}

void WorkspaceTabArt::DrawBackground(wxDC& dc, wxWindow* /*wnd*/, const wxRect& rect)
{
    const WsTabTheme& theme = CurrentTheme();
    const TabBarMetrics& metrics = GetMetrics();
    const wxColour bar = ToColour(theme.bar);
    // The tab control may be taller than the bar: what lies below is the bar too.
    dc.SetPen(wxPen(bar));
    dc.SetBrush(wxBrush(bar));
    dc.DrawRectangle(rect);
    // Counted from barHeight, not rect.height, so a taller control does not move the line. It
    // meets the bottom row of the tabs, inRect.y + tabHeight + 1, when barHeight is tabHeight + 4
    // and both rectangles start at the same y.
    const int bottom = rect.y + metrics.barHeight - 3;
    dc.SetPen(wxPen(BaseLineColour(theme)));
    dc.DrawLine(rect.x - 1, bottom, rect.GetRight() + 2, bottom);
}

wxSize WorkspaceTabArt::CloseButtonSize(wxWindow* wnd) const
{
    // Room is reserved by the active bitmap, though DrawTab may paint the disabled one: keep the
    // two equally large.
    return m_activeCloseBmp.GetBitmapFor(wnd).GetLogicalSize();
}

wxSize WorkspaceTabArt::GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption,
                                   const wxBitmapBundle& bitmap, bool /*active*/, int closeButtonState,
                                   int* xExtent)
{
    const TabBarMetrics& metrics = GetMetrics();
    dc.SetFont(m_normalFont);
    // An empty caption is measured as two letters, so its tab keeps some width.
    const wxString measured = caption.empty() ? wxString("Xj") : caption;
    const int textWidth = dc.GetTextExtent(measured).x;
    const int bitmapWidth = bitmap.IsOk() ? bitmap.GetBitmapFor(wnd).GetLogicalWidth() : 0;
    int width = metrics.TabWidth(textWidth, bitmapWidth);
    // A tab 80 wide with a 16 pixel button and margin 4 becomes 100; the extent adds the gap
    // before the next tab.
    if (closeButtonState != wxAUI_BUTTON_STATE_HIDDEN)
        width += CloseButtonSize(wnd).x + metrics.innerMargin;
    *xExtent = width + metrics.spacing;
    return wxSize(width, metrics.tabHeight);
}

void WorkspaceTabArt::DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                              int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent)
{
    const WsTabTheme& theme = CurrentTheme();
    const TabBarMetrics& metrics = GetMetrics();
    const wxSize size =
        GetTabSize(dc, wnd, page.caption, page.bitmap, page.active, closeButtonState, xExtent);
    const wxRect tab(inRect.x, inRect.y + 2, size.x, size.y);
    const wxColour fill = ToColour(page.active ? theme.active : theme.inactive);
    const wxPen border(BorderColour());
    const int radius = metrics.cornerRadius;

    // Keeps a tab that is wider than the space left from painting past it.
    dc.SetClippingRegion(inRect.x, inRect.y, std::min(size.x + 1, inRect.width), inRect.height);
    dc.SetPen(border);
    dc.SetBrush(wxBrush(fill));
    dc.DrawRoundedRectangle(tab, radius);
    // Square bottom corners: only the top of a tab is rounded.
    dc.SetPen(wxPen(fill));
    // Also wipes the bottom border, which leaves the active tab open; the side borders lost to the
    // rounding are redrawn below.
    dc.DrawRectangle(tab.x + 1, tab.GetBottom() - radius, tab.width - 2, radius + 1);
    dc.SetPen(border);
    dc.DrawLine(tab.x, tab.GetBottom() - radius, tab.x, tab.GetBottom() + 1);
    dc.DrawLine(tab.GetRight(), tab.GetBottom() - radius, tab.GetRight(), tab.GetBottom() + 1);
    if (!page.active)
    {
        dc.SetPen(wxPen(BaseLineColour(theme)));
        dc.DrawLine(tab.x, tab.GetBottom(), tab.GetRight() + 1, tab.GetBottom());
    }

    int textX = tab.x + metrics.innerMargin;
    if (page.bitmap.IsOk())
    {
        const wxBitmap bitmap = page.bitmap.GetBitmapFor(wnd);
        dc.DrawBitmap(bitmap, textX, tab.y + (tab.height - bitmap.GetLogicalHeight()) / 2, true);
        textX += bitmap.GetLogicalWidth() + metrics.innerMargin;
    }
    dc.SetFont(m_normalFont);
    dc.SetTextForeground(*wxWHITE);
    // Fixed letters, not the caption, set the height, so captions line up across tabs.
    const int textHeight = dc.GetTextExtent("Xj").y;
    dc.DrawText(page.caption, textX, tab.y + (tab.height - textHeight) / 2);

    if (closeButtonState != wxAUI_BUTTON_STATE_HIDDEN)
    {
        const bool lit =
            closeButtonState == wxAUI_BUTTON_STATE_HOVER || closeButtonState == wxAUI_BUTTON_STATE_PRESSED;
        const wxBitmap close = (lit ? m_activeCloseBmp : m_disabledCloseBmp).GetBitmapFor(wnd);
        const wxRect button = CloseButtonRect(tab, close.GetLogicalSize());
        dc.DrawBitmap(close, button.x, button.y, true);
        if (outButtonRect)
            *outButtonRect = button;
    }
    // Clipping regions intersect, so one left set would cut off the next tab.
    dc.DestroyClippingRegion();
    *outTabRect = tab;
}

int WorkspaceTabArt::GetIndentSize()
{
    return GetMetrics().leftMargin;
}

int WorkspaceTabArt::GetBorderWidth(wxWindow* /*wnd*/)
{
    return 1;
}

int WorkspaceTabArt::GetAdditionalBorderSpace(wxWindow* /*wnd*/)
{
    return 0;
}

int WorkspaceTabArt::GetBestTabCtrlSize(wxWindow* /*wnd*/, const wxAuiNotebookPageArray& /*pages*/,
                                        const wxSize& /*requiredBmpSize*/)
{
    // Realise hands the same barHeight to LayoutPage, so both must change together.
    return GetMetrics().barHeight;
}
