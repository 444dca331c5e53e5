#include "orders/TrailingSellDialogUI.h"

#include <wx/choice.h>
#include <wx/sizer.h>

#include "orders/HandlerLinks.h"

namespace
{
const TrailingOrderLayout::Texts SellTexts{"Trailing Sell Order",
                                           "Stock",
                                           "If Last Price Drops",
                                           "% lower than Highest Price",
                                           "Then send SELL order at",
                                           "Best Bid",
                                           "Then send a BUY order at",
                                           "price fraction(s) below the matched price"};
} // namespace

TrailingSellDialogUI::TrailingSellDialogUI(wxWindow* parent, const OrderLayoutConcerns& concerns, wxWindowID id,
                                           const wxString& title, const wxPoint& pos, const wxSize& size,
                                           long style)
    : TrailingOrderLayout(parent, concerns, SellTexts, id, title, pos, size, style)
{
    m_ReferenceChoice = new wxChoice(this, wxID_ANY);
    for (const char* reference :
         {"Best Bid Price", "Best Offer Price", "Last Price", "Avg Price", "Highest Price", "Lowest  Price"})
        m_ReferenceChoice->Append(reference);
    m_ReferenceChoice->SetSelection(4);
    m_ReferenceChoice->Disable();
    m_ReferenceChoice->Hide();
    m_TriggerGroup->Add(m_ReferenceChoice, 0, wxALL, 2);
    FinishLayout();
    BindHandlers(true);
}

TrailingSellDialogUI::~TrailingSellDialogUI()
{
    BindHandlers(false);
}

void TrailingSellDialogUI::BindHandlers(bool bind)
{
    const HandlerLinks link(bind);
    using Self = TrailingSellDialogUI;
    link(m_VolumeSpin, wxEVT_KEY_DOWN, &Self::OnVolumeKeyDown, this);
    link(m_VolumeSpin, wxEVT_KILL_FOCUS, &Self::OnVolumeKillFocus, this);
    link(m_VolumeSpin, wxEVT_SET_FOCUS, &Self::OnVolumeSetFocus, this);
    link(m_VolumeSpin, wxEVT_SPINCTRL, &Self::OnVolumeSpin, this);
    link(m_PercentSpin, wxEVT_SET_FOCUS, &Self::OnPercentSetFocus, this);
    link(m_FractionSpin, wxEVT_KEY_DOWN, &Self::OnFractionKeyDown, this);
    link(m_FractionSpin, wxEVT_KILL_FOCUS, &Self::OnVolumeKillFocus, this);
    link(m_FractionSpin, wxEVT_SET_FOCUS, &Self::OnVolumeSetFocus, this);
    link(m_FractionSpin, wxEVT_SPINCTRL, &Self::OnFractionSpin, this);
    link(this, wxEVT_TIMER, &Self::OnPinCheckTimer, this, ID_PIN_TIMER);
    link(this, wxEVT_TIMER, &Self::OnOrderResultTimer, this, ID_RESULT_TIMER);
}
