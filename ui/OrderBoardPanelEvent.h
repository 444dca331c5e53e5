#pragma once

#include <wx/event.h>

/// A choice made on a four-way selector (OrderBoardPanel), queued on the
/// selector's parent: id = the selector's id, event object = that parent,
/// selection = the chosen index (0 to 3). Its type EVT_ORDERBOARDPANEL is
/// made once at start-up; wx knows the class by the name "OrderBoardPanelEvent".
class OrderBoardPanelEvent : public wxEvent
{
public:
    /// Type EVT_ORDERBOARDPANEL, id 0, selection 0.
    OrderBoardPanelEvent();
    OrderBoardPanelEvent(wxWindowID id, int selection);

    int GetSelection() const { return m_Selection; }
    void SetSelection(int selection) { m_Selection = selection; }

    /// A copy with the selection and the standard event fields.
    wxEvent* Clone() const override;

private:
    int m_Selection = 0;

    wxDECLARE_DYNAMIC_CLASS(OrderBoardPanelEvent);
};

wxDECLARE_EVENT(EVT_ORDERBOARDPANEL, OrderBoardPanelEvent);

using OrderBoardPanelEventFunction = void (wxEvtHandler::*)(OrderBoardPanelEvent&);
#define OrderBoardPanelEventHandler(func) wxEVENT_HANDLER_CAST(OrderBoardPanelEventFunction, func)
/// Event-table entry for the choice of the selector with window id `id`.
#define EVT_ORDERBOARDPANEL_ID(id, func)                                                                     \
    wx__DECLARE_EVT1(EVT_ORDERBOARDPANEL, id, OrderBoardPanelEventHandler(func))
