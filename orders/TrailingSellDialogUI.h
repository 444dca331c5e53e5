#pragma once

#include "orders/TrailingOrderLayout.h"

class wxChoice;

/// Layout of the trailing sell order: the shared trailing layout with the
/// drop percentage below the highest price and the hidden reference price
/// choice ("Highest Price", disabled); its handlers are the shared layout's.
class TrailingSellDialogUI : public TrailingOrderLayout
{
public:
    TrailingSellDialogUI(wxWindow* parent, const OrderLayoutConcerns& concerns, wxWindowID id = wxID_ANY,
                         const wxString& title = "Trailing Sell Order",
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = DefaultStyle);

    wxChoice* m_ReferenceChoice = nullptr;
};
