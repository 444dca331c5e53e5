/*
 * Routes the panel's mouse, paint, erase and timer events to virtual handlers, so a derived ticker
 * reacts by overriding them and binds nothing itself. The three timers share one event type and
 * are told apart by their ids. Construction starts none of them; that is left to the derived
 * class.
 */
#include "panels/market/StockTickerUI.h"

StockTickerUI::StockTickerUI(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name), m_ScrollTimer(this, ScrollTimerId),
      m_RebuildTimer(this, RebuildTimerId), m_WorkerTimer(this, WorkerTimerId)
{
    // The handler does not skip the event, so the default background erase does not run either.
    Bind(wxEVT_ERASE_BACKGROUND, [this](wxEraseEvent& event) { OnEraseBackground(event); });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { OnLeftDown(event); });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) { OnLeftUp(event); });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& event) { OnMotion(event); });
    Bind(wxEVT_PAINT, [this](wxPaintEvent& event) { OnPaint(event); });
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent& event) { OnScrollTimer(event); }, ScrollTimerId);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent& event) { OnRebuildTimer(event); }, RebuildTimerId);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent& event) { OnWorkerTimer(event); }, WorkerTimerId);
}

StockTickerUI::~StockTickerUI()
{
    // A tick already queued must not reach a handler of a class that is gone.
    for (wxTimer* timer : {&m_ScrollTimer, &m_RebuildTimer, &m_WorkerTimer})
        timer->Stop();
}
