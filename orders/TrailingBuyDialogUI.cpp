/*
 * Adds the trigger price row to the form that TrailingOrderLayout builds, and links the row's
 * events to virtual handlers. The base constructor runs first with the buy texts and makes the
 * shared controls, among them m_TriggerGroup and m_VolumeSpin, which the body here relies on. The
 * row is then created, put into its group and moved in the tab order before FinishLayout, and the
 * handlers are bound last, so none is called while the form is being built.
 */
#include "orders/TrailingBuyDialogUI.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "orders/HandlerLinks.h"
#include "orders/OrderFormParts.h"

namespace
{
const TrailingOrderLayout::Texts BuyTexts{"Trailing Buy Order",
                                          "Stock:",
                                          "and then Rises",
                                          "% higher than Lowest Price",
                                          "Then send BUY order at",
                                          "Best Offer",
                                          "Then send a SELL order at",
                                          "price fraction(s) above the matched price"};
} // namespace

TrailingBuyDialogUI::TrailingBuyDialogUI(wxWindow* parent, const OrderLayoutConcerns& concerns, wxWindowID id,
                                         const wxString& title, const wxPoint& pos, const wxSize& size,
                                         long style)
    : TrailingOrderLayout(parent, concerns, BuyTexts, id, title, pos, size, style)
{
    m_TriggerCaption = new wxStaticText(this, wxID_ANY, "If Last Price Drops below");
    m_TriggerText = new wxTextCtrl(this, wxID_ANY, "0");
    m_PriceSpin = OrderFormParts::PriceStepper(this, ID_PRICE_SPIN, "wxSpinButton");
    auto* trigger = new wxBoxSizer(wxHORIZONTAL);
    trigger->Add(m_TriggerCaption, 1, OrderFormParts::Centred, 2);
    trigger->Add(m_TriggerText, 1, OrderFormParts::Expanded, 2);
    trigger->Add(m_PriceSpin, 0, OrderFormParts::Expanded, 2);
    m_TriggerGroup->Add(trigger, 0, wxEXPAND);
    // Made after the shared controls: the tab order still runs down the form.
    m_PriceSpin->MoveAfterInTabOrder(m_VolumeSpin);
    // Each call places its control directly behind the volume spin, so the later one ends up in
    // front: the order becomes volume, trigger text, price spin.
    m_TriggerText->MoveAfterInTabOrder(m_VolumeSpin);
    FinishLayout();
    BindHandlers(true);
}

TrailingBuyDialogUI::~TrailingBuyDialogUI()
{
    // The child controls still exist here, as the window base class deletes them later. Without
    // the unbinding, a focus event sent during that teardown could reach an object already partly
    // destroyed.
    BindHandlers(false);
}

void TrailingBuyDialogUI::BindHandlers(bool bind)
{
    const HandlerLinks link(bind);
    using Self = TrailingBuyDialogUI;
    // Bound on the controls themselves because key and focus events do not travel up to the parent
    // window. No ids are needed, since each link names its control.
    link(m_TriggerText, wxEVT_KEY_DOWN, &Self::OnTriggerKeyDown, this);
    link(m_TriggerText, wxEVT_KILL_FOCUS, &Self::OnTriggerKillFocus, this);
    link(m_TriggerText, wxEVT_SET_FOCUS, &Self::OnTriggerSetFocus, this);
    link(m_TriggerText, wxEVT_TEXT, &Self::OnTriggerText, this);
    link(m_PriceSpin, wxEVT_SPIN, &Self::OnPriceSpinTrack, this);
    link(m_PriceSpin, wxEVT_SPIN_DOWN, &Self::OnPriceSpinDown, this);
    link(m_PriceSpin, wxEVT_SPIN_UP, &Self::OnPriceSpinUp, this);
}
