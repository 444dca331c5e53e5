#pragma once

#include "orders/TrailingBuyDialogUI.h"
#include "orders/TrailingOrderController.h"
#include "trading/PriceFractions.h"
#include "ui/NumberField.h"

class PriceSelectEvent;

/// The trailing buy order: once the stock's price has dropped below the
/// trigger price and then risen a percentage above its lowest price, buy at
/// the best offer or a few steps above it, with an optional automatic sell
/// once it matched. The trigger price steps on the exchange's price steps
/// (its keys, its spin button, a click on the ladder); its rules besides are
/// the trailing orders' (TrailingOrderController). GUI thread only.
class TrailingBuyDialog : public TrailingBuyDialogUI
{
public:
    using Services = TrailingOrderController::Services;

    TrailingBuyDialog(wxWindow* parent, const Services& services, wxWindowID id = wxID_ANY,
                      const wxString& title = "Trailing Buy Order", const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = DefaultStyle);

    /// The account and, for a stock, its keys; a price above 0 for the trigger field. Side and board are not
    /// used.
    void SetOrder(int side, const wxString& account, const wxString& stockCode, int board, double price);
    /// The trigger price the field reads as; 0 for an empty or refused text.
    int GetTriggerPrice() const;
    TrailingOrderController& GetController() { return m_Controller; }

protected:
    void OnVolumeKeyDown(wxKeyEvent& event) override;
    void OnVolumeSetFocus(wxFocusEvent& event) override;
    void OnVolumeSpin(wxSpinEvent& event) override;
    void OnTriggerKeyDown(wxKeyEvent& event) override;
    void OnTriggerSetFocus(wxFocusEvent& event) override;
    void OnTriggerText(wxCommandEvent& event) override;
    void OnPriceSpinTrack(wxSpinEvent& event) override;
    void OnPriceSpinDown(wxSpinEvent& event) override;
    void OnPriceSpinUp(wxSpinEvent& event) override;
    void OnPercentSetFocus(wxFocusEvent& event) override;
    void OnFractionKeyDown(wxKeyEvent& event) override;
    void OnFractionSpin(wxSpinEvent& event) override;
    void OnDismiss() override;

private:
    void OnPriceSelect(PriceSelectEvent& event);
    /// The spin button and the field ("%d") take `price`.
    void ShowTrigger(int price);
    void StepTrigger(bool up);

    double m_TriggerPrice = 0;
    PriceFractions m_Fractions;
    std::locale m_Numbers;
    NumberField m_TriggerField;
    TrailingOrderController m_Controller;
};
