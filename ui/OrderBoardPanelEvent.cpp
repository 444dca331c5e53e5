/*
 * Defines the selector's event type and class; Clone gives wx the heap copy that AddPendingEvent
 * queues, as the sender's own event is a local.
 */
#include "ui/OrderBoardPanelEvent.h"

wxDEFINE_EVENT(EVT_ORDERBOARDPANEL, OrderBoardPanelEvent);
wxIMPLEMENT_DYNAMIC_CLASS(OrderBoardPanelEvent, wxEvent);

OrderBoardPanelEvent::OrderBoardPanelEvent() : wxEvent(0, EVT_ORDERBOARDPANEL) {}

OrderBoardPanelEvent::OrderBoardPanelEvent(wxWindowID id, int selection)
    : wxEvent(id, EVT_ORDERBOARDPANEL), m_Selection(selection)
{
}

wxEvent* OrderBoardPanelEvent::Clone() const
{
    return new OrderBoardPanelEvent(*this);
}
