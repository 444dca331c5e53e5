#pragma once

#include <wx/spinctrl.h>

#include "orders/TrailingOrderLayout.h"

class wxChoice;

/// Layout of the trailing sell order: the shared trailing layout with the
/// drop percentage below the highest price and the hidden reference price
/// choice ("Highest Price", disabled). Its nine handlers skip; the
/// destructor unbinds them.
class TrailingSellDialogUI : public TrailingOrderLayout
{
public:
    TrailingSellDialogUI(wxWindow* parent, const OrderLayoutConcerns& concerns, wxWindowID id = wxID_ANY,
                         const wxString& title = "Trailing Sell Order", const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = DefaultStyle);
    ~TrailingSellDialogUI() override;

    wxChoice* m_ReferenceChoice = nullptr;

protected:
    virtual void OnVolumeKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void OnVolumeKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnVolumeSetFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnVolumeSpin(wxSpinEvent& event) { event.Skip(); }
    virtual void OnPercentSetFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnFractionKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void OnFractionSpin(wxSpinEvent& event) { event.Skip(); }
    virtual void OnPinCheckTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnOrderResultTimer(wxTimerEvent& event) { event.Skip(); }

private:
    void BindHandlers(bool bind);
};
