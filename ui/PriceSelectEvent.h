#pragma once

#include <wx/event.h>

/// A price picked in an order book (a click on a bid or offer price), queued
/// on the book's parent so the order dialog that embeds it fills its price.
/// Its type EVT_PRICE_SELECT is made once at start-up; the class is also
/// known to wx by the name "PriceSelectEvent". GUI thread only.
class PriceSelectEvent : public wxEvent
{
public:
    /// Type EVT_PRICE_SELECT, id 0, no event object, price 0.
    PriceSelectEvent();
    PriceSelectEvent(int price, wxObject* source);

    /// The clicked price (whole rupiah; 0 for a row with no data).
    int GetPrice() const { return m_Price; }
    void SetPrice(int price) { m_Price = price; }

    /// A copy with the price and the standard event fields.
    wxEvent* Clone() const override;

private:
    int m_Price = 0;

    wxDECLARE_DYNAMIC_CLASS(PriceSelectEvent);
};

wxDECLARE_EVENT(EVT_PRICE_SELECT, PriceSelectEvent);

using PriceSelectEventFunction = void (wxEvtHandler::*)(PriceSelectEvent&);
#define PriceSelectEventHandler(func) wxEVENT_HANDLER_CAST(PriceSelectEventFunction, func)
/// Event-table entry for a price selection from any window.
#define EVT_PRICE_SELECT_ANY(func) wx__DECLARE_EVT0(EVT_PRICE_SELECT, PriceSelectEventHandler(func))
