/*
 * Paints splitter sashes in the skin's colour by taking over each splitter's paint event. Attach
 * records the splitter and binds its handlers; ApplyTheme changes the one shared colour and asks
 * the recorded splitters to repaint. The colour is read at paint time, so a skin may be set before
 * or after a splitter is attached.
 */
#include "panels/market/SkinnedSashes.h"

#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/pen.h>
#include <wx/splitter.h>

void SkinnedSashes::Attach(wxSplitterWindow& splitter)
{
    m_Splitters.push_back(&splitter);
    // Tells the toolkit that the paint handler draws the background, so that it is not erased
    // first.
    splitter.SetBackgroundStyle(wxBG_STYLE_PAINT);
    splitter.Bind(wxEVT_SPLITTER_DOUBLECLICKED, [](wxSplitterEvent& event) { event.Veto(); });
    // Our handler replaces the splitter's own painting, which ignores the skin.
    splitter.Bind(wxEVT_PAINT, [this, &splitter](wxPaintEvent& /*event*/) { Paint(splitter); });
    splitter.Bind(wxEVT_SPLITTER_SASH_POS_CHANGED,
                  [&splitter](wxSplitterEvent& event)
                  {
                      event.Skip();
                      splitter.Refresh();
                  });
}

void SkinnedSashes::ApplyTheme(const std::string& skin)
{
    if (skin == "Dark")
        m_Colour = wxColour(48, 48, 48).ChangeLightness(120);
    else if (skin == "Material")
        m_Colour = wxColour(248, 156, 62);
    else
        m_Colour = wxColour(128, 128, 128).ChangeLightness(120);
    for (wxSplitterWindow* splitter : m_Splitters)
        splitter->Refresh();
}

void SkinnedSashes::Paint(wxSplitterWindow& splitter) const
{
    // A paint handler has to create a wxPaintDC: on Windows this is what marks the area as
    // painted, and without it paint events would keep coming.
    wxPaintDC dc(&splitter);
    dc.SetBrush(wxBrush(m_Colour));
    dc.SetPen(*wxTRANSPARENT_PEN);
    const wxSize size = splitter.GetClientSize();
    // A vertical split at 200 with a 5 pixel sash in a 600 x 400 window fills the rectangle at
    // (200, 0), 5 wide and 400 high.
    const int position = splitter.GetSashPosition();
    const int sash = splitter.GetSashSize();
    if (splitter.GetSplitMode() == wxSPLIT_VERTICAL)
        dc.DrawRectangle(position, 0, sash, size.GetHeight());
    else
        dc.DrawRectangle(0, position, size.GetWidth(), sash);
}
