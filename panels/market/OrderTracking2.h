#pragma once

#include <cstdint>
#include <locale>
#include <memory>
#include <string>

#include "panels/market/OrderDetailLookup.h"
#include "panels/market/OrderTracking.h"
#include "ui/BaseMenuPanelUI.h"
#include "ui/CallbackTimer.h"

class CustomButton;
class Subscriptions;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

/// "Order Tracking" (window type 15): follows one exchange order by its IDX
/// number. View asks which queue the order stands in, then shows that queue
/// with the order selected and, every 2 seconds, " Vol. Left : " the lots
/// still queued ahead of it, until the order leaves the queue (0, and the
/// count stops). Its state is not saved with the workspace.
///
/// The answer is looked for every 500 ms, without limit, until another
/// number is viewed or the window goes; only the answer for the number
/// viewed last starts tracking. The panel owns its lookup; the
/// subscriptions outlive it. GUI thread only.
class OrderTracking2 : public BaseMenuPanelUI
{
public:
    OrderTracking2(wxWindow* parent, Subscriptions& subscriptions, std::unique_ptr<OrderDetailLookup> lookup,
                   const std::locale& numbers, OrderTracking::CommandOfKey commandOfKey,
                   wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);
    ~OrderTracking2() override;

    /// The View button: ShowOrder with the field's text.
    void OnView(wxCommandEvent& event);
    /// Follows the order numbered `text` (a signed 64-bit whole number, else
    /// "Please Input the correct IDX Number"); a number of 0 or below asks
    /// nothing.
    void ShowOrder(const wxString& text);
    /// The status choice's text becomes the grid's filter (from its next refresh).
    void OnStatusChoice(wxCommandEvent& event);
    /// One tick of the 500 ms lookup (what its timer does).
    void OnLookupTimer();
    /// One tick of the 2000 ms count (what its timer does).
    void OnVolumeTimer();

    void ApplyTheme(const std::string& skin) override;
    /// Always "": a restored window starts empty.
    wxString GetParam() const override;
    /// ShowOrder with a non-empty `param`; true.
    bool SetParam(const wxString& param) override;

    bool IsLookingUp() const { return m_LookupTimer.IsRunning(); }
    bool IsCountingVolume() const { return m_VolumeTimer.IsRunning(); }
    int GetVolumeLeft() const { return m_VolumeLeft; }
    wxTextCtrl& GetIdxField() { return *m_IdxField; }
    wxStaticText& GetVolumeLabel() { return *m_VolumeLabel; }
    wxChoice& GetStatusChoice() { return *m_StatusChoice; }
    CustomButton& GetViewButton() { return *m_ViewButton; }
    OrderTracking& GetTracking() { return *m_Tracking; }

protected:
    void OnEraseBackground(wxEraseEvent& event) override;

private:
    std::unique_ptr<OrderDetailLookup> m_Lookup;
    wxString m_IdxNumberText;
    std::int64_t m_IdxNumber = 0;
    int m_VolumeLeft = 0;
    CallbackTimer m_LookupTimer;
    CallbackTimer m_VolumeTimer;
    wxStaticText* m_IdxLabel = nullptr;
    wxTextCtrl* m_IdxField = nullptr;
    CustomButton* m_ViewButton = nullptr;
    wxStaticText* m_VolumeLabel = nullptr;
    wxChoice* m_StatusChoice = nullptr;
    OrderTracking* m_Tracking = nullptr;
};
