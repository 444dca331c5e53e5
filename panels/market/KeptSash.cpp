#include "panels/market/KeptSash.h"

#include <wx/splitter.h>

#include "panels/market/core/StockBookState.h"

KeptSash::KeptSash(wxSplitterWindow& splitter, int leastPane) : m_Splitter(splitter), m_LeastPane(leastPane)
{
    m_Splitter.Bind(wxEVT_SIZE, &KeptSash::OnSize, this);
    m_Splitter.Bind(wxEVT_LEFT_UP, &KeptSash::OnSashReleased, this);
}

KeptSash::~KeptSash()
{
    m_Splitter.Unbind(wxEVT_SIZE, &KeptSash::OnSize, this);
    m_Splitter.Unbind(wxEVT_LEFT_UP, &KeptSash::OnSashReleased, this);
}

int KeptSash::Extent() const
{
    const wxSize size = m_Splitter.GetSize();
    return m_Splitter.GetSplitMode() == wxSPLIT_VERTICAL ? size.GetWidth() : size.GetHeight();
}

int KeptSash::PositionOf(int percent) const
{
    const int extent = Extent();
    const int sash = m_Splitter.GetSashSize();
    // Until then the splitter has a default or least size, not its own.
    if (extent <= 2 * m_LeastPane + sash)
        return -1;
    const int position = SashPositionOfPercent(percent, extent, sash);
    if (position < m_LeastPane || position > extent - m_LeastPane - sash)
        return -1;
    return position;
}

bool KeptSash::Squeezed() const
{
    const int extent = Extent();
    const int position = m_Splitter.GetSashPosition();
    return extent <= 2 * m_LeastPane + m_Splitter.GetSashSize() || position <= m_LeastPane ||
           position >= extent - m_LeastPane - m_Splitter.GetSashSize();
}

void KeptSash::Restore(int percent)
{
    if (percent < 1 || percent > 99)
        return;
    m_Kept = percent;
    m_Waiting = true;
    PlaceKept();
}

int KeptSash::Saved() const
{
    if (m_Kept > 0 && (m_Waiting || Squeezed()))
        return m_Kept;
    return SashPercent(m_Splitter.GetSashPosition(), Extent());
}

void KeptSash::PlaceKept()
{
    if (!m_Waiting)
        return;
    const int position = PositionOf(m_Kept);
    if (position < 0)
        return;
    m_Waiting = false;
    m_Splitter.SetSashPosition(position, true);
    m_Splitter.Refresh();
}

void KeptSash::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // A pane too short for the customer's sash holds it at a least pane: it
    // goes back where the customer had it once the room is there. The
    // splitter moves its sash after this handler, so the look is deferred.
    m_Splitter.CallAfter(
        [this]
        {
            if (m_Kept > 0 && PositionOf(m_Kept) < 0)
                m_Waiting = true;
            PlaceKept();
        });
}

void KeptSash::OnSashReleased(wxMouseEvent& event)
{
    event.Skip();
    // The customer's drag ends (the splitter's own pixels are its sash's):
    // where the sash now lies is the customer's value. The splitter moves
    // the sash on this release, after this handler. A resize moves the sash
    // too, and tells of it as a drag does, so only the release counts.
    m_Splitter.CallAfter(
        [this]
        {
            const int extent = Extent();
            const int percent = SashPercent(m_Splitter.GetSashPosition(), extent);
            if (percent >= 1 && percent <= 99 && !Squeezed())
            {
                m_Kept = percent;
                m_Waiting = false;
            }
        });
}
