/*
 * Connects the trailing sell window to a TrailingOrderController: the window receives the wx
 * events and the layout's handler calls and passes them on, while the controller applies the
 * order's rules. Execute goes straight to the controller, Cancel goes through Dismiss, and the
 * spin handlers do nothing.
 */
#include "orders/TrailingSellDialog.h"

#include "ui/OrderBoardPanelEvent.h"
#include "ui/TIKOProComboEvent.h"

// The layout base is constructed before m_Controller, so its part of the window is complete when
// the controller receives *this.
TrailingSellDialog::TrailingSellDialog(wxWindow* parent, const Services& services, wxWindowID id,
                                       const wxString& title, const wxPoint& pos, const wxSize& size,
                                       long style)
    : TrailingSellDialogUI(parent, services.layout, id, title, pos, size, style),
      m_Controller(*this, services, true)
{
    Bind(EVT_TIKOPRO_COMBO, &TrailingOrderController::OnComboSelect, &m_Controller);
    Bind(EVT_ORDERBOARDPANEL, &TrailingOrderController::OnBoardSelect, &m_Controller);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_Controller.OnExecute({}); }, ID_EXECUTE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Dismiss(); }, ID_CANCEL);
}

void TrailingSellDialog::SetOrder(int /*side*/, const wxString& account, const wxString& stockCode,
                                  int /*board*/, double /*price*/)
{
    m_Controller.SetOrder(account, stockCode);
}

void TrailingSellDialog::OnVolumeKeyDown(wxKeyEvent& event)
{
    m_Controller.OnVolumeKey(event);
}

void TrailingSellDialog::OnVolumeSetFocus(wxFocusEvent& event)
{
    // Skip lets wxWidgets go on with its own focus handling, which native controls need; without
    // it the field may show no caret.
    event.Skip();
    m_Controller.NoticeMissing(false);
}

void TrailingSellDialog::OnVolumeSpin(wxSpinEvent& /*event*/) {}

void TrailingSellDialog::OnPercentSetFocus(wxFocusEvent& event)
{
    event.Skip();
    m_Controller.NoticeMissing(true);
}

void TrailingSellDialog::OnFractionKeyDown(wxKeyEvent& event)
{
    m_Controller.OnFractionKey(event);
}

void TrailingSellDialog::OnFractionSpin(wxSpinEvent& /*event*/) {}

void TrailingSellDialog::OnDismiss()
{
    m_Controller.OnCancel();
}
