#pragma once

#include "orders/TrailingOrderController.h"
#include "orders/TrailingSellDialogUI.h"

/// The trailing stop order: sell once the stock's price has dropped a
/// percentage below its highest price, at the best bid or a few steps below
/// it, with an optional automatic buy once it matched. Its rules are the
/// trailing orders' (TrailingOrderController). GUI thread only.
class TrailingSellDialog : public TrailingSellDialogUI
{
public:
    using Services = TrailingOrderController::Services;

    TrailingSellDialog(wxWindow* parent, const Services& services, wxWindowID id = wxID_ANY,
                       const wxString& title = "Trailing Sell Order", const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = DefaultStyle);

    /// The account and, for a stock, its keys; side, board and price are not used.
    void SetOrder(int side, const wxString& account, const wxString& stockCode, int board, double price);
    TrailingOrderController& GetController() { return m_Controller; }

protected:
    void OnVolumeKeyDown(wxKeyEvent& event) override;
    void OnVolumeSetFocus(wxFocusEvent& event) override;
    void OnVolumeSpin(wxSpinEvent& event) override;
    void OnPercentSetFocus(wxFocusEvent& event) override;
    void OnFractionKeyDown(wxKeyEvent& event) override;
    void OnFractionSpin(wxSpinEvent& event) override;
    /// Esc and the close box: as Cancel.
    void OnDismiss() override;

private:
    TrailingOrderController m_Controller;
};
