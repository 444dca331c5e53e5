#pragma once

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class wxBoxSizer;

/// Layout of the dockable panels with a tool row over their content
/// (OrderQueue, OrderTracking2, PriceHistory2, StockSummaryFull and the
/// placeholder BaseMenuPanel): a top row and a growing content row, both
/// empty for subclasses to fill, and one timer (never started here). The
/// background erase and every timer event of the panel reach virtual
/// handlers that skip; the destructor unbinds them. Created with the id -1
/// whatever is passed. GUI thread only.
class BaseMenuPanelUI : public CustomPanel
{
public:
    BaseMenuPanelUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                    const wxString& name = wxPanelNameStr);
    ~BaseMenuPanelUI() override;

    wxBoxSizer* m_topSizer = nullptr;
    wxBoxSizer* m_contentSizer = nullptr;
    wxTimer m_timer;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnTimer(wxTimerEvent& event) { event.Skip(); }
};
