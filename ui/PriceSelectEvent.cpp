/*
 * Defines the price event and its type; Clone supplies the heap copy wx needs to keep an event in
 * a pending queue.
 */
#include "ui/PriceSelectEvent.h"

wxDEFINE_EVENT(EVT_PRICE_SELECT, PriceSelectEvent);
wxIMPLEMENT_DYNAMIC_CLASS(PriceSelectEvent, wxEvent);

PriceSelectEvent::PriceSelectEvent() : wxEvent(0, EVT_PRICE_SELECT) {}

PriceSelectEvent::PriceSelectEvent(int price, wxObject* source) : wxEvent(0, EVT_PRICE_SELECT), m_Price(price)
{
    SetEventObject(source);
}

wxEvent* PriceSelectEvent::Clone() const
{
    return new PriceSelectEvent(*this);
}
