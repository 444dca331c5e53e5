#pragma once

#include <wx/spinbutt.h>
#include <wx/spinctrl.h>

#include "orders/TrailingOrderLayout.h"

class wxTextCtrl;

/// Layout of the trailing buy order: the shared trailing layout with the
/// trigger price the stock must drop below (a field beside its price spin
/// button, 1002) and the rise above the lowest price. Its trigger handlers,
/// besides the shared layout's, skip; the destructor unbinds them.
class TrailingBuyDialogUI : public TrailingOrderLayout
{
public:
    TrailingBuyDialogUI(wxWindow* parent, const OrderLayoutConcerns& concerns, wxWindowID id = wxID_ANY,
                        const wxString& title = "Trailing Buy Order", const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = DefaultStyle);
    ~TrailingBuyDialogUI() override;

    wxStaticText* m_TriggerCaption = nullptr;
    wxTextCtrl* m_TriggerText = nullptr;
    wxSpinButton* m_PriceSpin = nullptr;

protected:
    virtual void OnTriggerKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void OnTriggerKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnTriggerSetFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnTriggerText(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPriceSpinTrack(wxSpinEvent& event) { event.Skip(); }
    virtual void OnPriceSpinDown(wxSpinEvent& event) { event.Skip(); }
    virtual void OnPriceSpinUp(wxSpinEvent& event) { event.Skip(); }

private:
    void BindHandlers(bool bind);
};
