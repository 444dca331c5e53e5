/*
 * Paints one drop button by hand: the zone fixed at construction picks the white glyph and the lit
 * flag picks the face colour, so changing the flag only has to queue a repaint.
 */
#include "workspace/DropTargetWindow.h"

#include <wx/dcclient.h>

#include "workspace/core/WsDocking.h"

DropTargetWindow::DropTargetWindow(wxWindow* parent, int zone)
    : wxPopupWindow(parent, wxBORDER_NONE), m_Zone(zone)
{
    // OnPaint fills the whole client area, so an erase before it would only flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &DropTargetWindow::OnPaint, this);
}

DropTargetWindow::~DropTargetWindow() = default;

void DropTargetWindow::SetLit(bool lit)
{
    // Repeated calls with the same state cost no repaint.
    if (lit == m_Lit)
        return;
    m_Lit = lit;
    Refresh();
}

void DropTargetWindow::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    const wxColour face = m_Lit ? wxColour(248, 156, 62) : wxColour(0, 92, 161);
    dc.SetPen(wxPen(wxColour(255, 255, 255)));
    dc.SetBrush(wxBrush(face));
    dc.DrawRectangle(0, 0, size.x, size.y);

    const int w = size.x;
    const int h = size.y;
    // The width alone sets the margin for both axes: at 32 by 32 it is 8, and the left arrow runs
    // from x 8 to 24.
    const int m = w / 4;
    dc.SetBrush(*wxWHITE_BRUSH);
    switch (m_Zone)
    {
    case WsDropZone::Centre:
        dc.DrawRectangle(m, m, w - 2 * m, h - 2 * m);
        return;
    case WsDropZone::Left:
    case WsDropZone::PageLeft:
    {
        const wxPoint arrow[] = {{m, h / 2}, {w - m, m}, {w - m, h - m}};
        dc.DrawPolygon(3, arrow);
        return;
    }
    case WsDropZone::Right:
    case WsDropZone::PageRight:
    {
        const wxPoint arrow[] = {{w - m, h / 2}, {m, m}, {m, h - m}};
        dc.DrawPolygon(3, arrow);
        return;
    }
    case WsDropZone::Above:
    case WsDropZone::PageTop:
    {
        const wxPoint arrow[] = {{w / 2, m}, {m, h - m}, {w - m, h - m}};
        dc.DrawPolygon(3, arrow);
        return;
    }
    // Any zone not named above gets the downward arrow.
    default:
    {
        const wxPoint arrow[] = {{w / 2, h - m}, {m, m}, {w - m, m}};
        dc.DrawPolygon(3, arrow);
        return;
    }
    }
}
