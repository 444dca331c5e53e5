/*
 * Builds the sell variant of the trailing order window by giving TrailingOrderLayout its sell
 * texts and adding one hidden choice before the layout is finished.
 */
#include "orders/TrailingSellDialogUI.h"

#include <wx/choice.h>
#include <wx/sizer.h>

namespace
{
const TrailingOrderLayout::Texts SellTexts{
    "Trailing Sell Order",      "Stock",
    "If Last Price Drops",      "% lower than Highest Price",
    "Then send SELL order at",  "Best Bid",
    "Then send a BUY order at", "price fraction(s) below the matched price"};
} // namespace

TrailingSellDialogUI::TrailingSellDialogUI(wxWindow* parent, const OrderLayoutConcerns& concerns,
                                           wxWindowID id, const wxString& title, const wxPoint& pos,
                                           const wxSize& size, long style)
    : TrailingOrderLayout(parent, concerns, SellTexts, id, title, pos, size, style)
{
    m_ReferenceChoice = new wxChoice(this, wxID_ANY);
    for (const char* reference :
         {"Best Bid Price", "Best Offer Price", "Last Price", "Avg Price", "Highest Price", "Lowest  Price"})
        m_ReferenceChoice->Append(reference);
    // Indexes count from 0, so 4 picks "Highest Price"; the entries must be appended first for the
    // selection to exist.
    m_ReferenceChoice->SetSelection(4);
    m_ReferenceChoice->Disable();
    m_ReferenceChoice->Hide();
    m_TriggerGroup->Add(m_ReferenceChoice, 0, wxALL, 2);
    // Comes last, so that the choice is already in the trigger group's sizer.
    FinishLayout();
}
