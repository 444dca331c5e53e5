#pragma once

#include <wx/dateevt.h>
#include <wx/spinbutt.h>
#include <wx/timer.h>

#include "orders/OrderLayoutConcerns.h"
#include "orders/PresetVolumes.h"
#include "ui/DialogBase.h"

class CustomButton;
class OrderBoardPanel;
class OrderBook;
class SelectedQuote;
class TIKOProAccountCombo;
class TIKOProStockCombo;
class wxCheckBox;
class wxChoice;
class wxDatePickerCtrl;
class wxPanel;
class wxSpinButton;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

/// Layout of the GTC order entry, in three columns sharing the width
/// 6 : 5 : 1: the order form (account, side, the hidden session choice,
/// stock, price with its stepper, volume in lots with the available volume,
/// All Limit and All Cash, the automatic opposite order, the expiry date,
/// board, validity, Execute, Clear and Cancel, the estimates and the GTC
/// notice), the stock's quote box over its order-book ladder, and ten preset
/// volumes.
///
/// The layout labels none of the selectors; the buttons (1003 to 1007), the
/// pickers, the selectors and the ladder are not bound here. The controls'
/// and timers' events listed under the handlers go to virtual handlers that
/// skip; the destructor unbinds them. No timer is started. GUI thread only;
/// the concerns outlive the dialog.
class GTCOrderDialogUI : public DialogBase
{
public:
    enum
    {
        ID_ACCOUNT = 1000,
        ID_STOCK = 1001,
        ID_PRICE_SPIN = 1002,
        ID_ALL_LIMIT = 1003,
        ID_ALL_CASH = 1004,
        ID_EXECUTE = 1005,
        ID_CLEAR = 1006,
        ID_CANCEL = 1007,
        /// Preset n's radio is ID_FIRST_PRESET + 2n, its spin one above.
        ID_FIRST_PRESET = 1008,
        ID_PIN_TIMER = 1028,
        ID_LIMIT_TIMER = 1029,
        ID_SEND_TIMER = 1030,
        ID_PORTFOLIO_TIMER = 1031,
    };
    static constexpr int PresetCount = PresetVolumes::Count;
    static constexpr int MaxVolumeLots = 2000000000;
    static constexpr long DefaultStyle =
        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxTAB_TRAVERSAL;

    GTCOrderDialogUI(wxWindow* parent, const OrderLayoutConcerns& concerns, wxWindowID id = wxID_ANY,
                     const wxString& title = "GTC Order", const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = DefaultStyle);
    ~GTCOrderDialogUI() override;

    // The controls in creation order; the window class and tests read them.
    wxStaticText* m_AccountCaption = nullptr;
    TIKOProAccountCombo* m_AccountCombo = nullptr;
    wxStaticText* m_SideCaption = nullptr;
    wxChoice* m_SideChoice = nullptr;
    wxStaticText* m_SessionCaption = nullptr;
    wxChoice* m_SessionChoice = nullptr;
    wxStaticText* m_StockCaption = nullptr;
    TIKOProStockCombo* m_StockCombo = nullptr;
    wxStaticText* m_PriceCaption = nullptr;
    wxTextCtrl* m_PriceText = nullptr;
    wxSpinButton* m_PriceSpin = nullptr;
    wxStaticText* m_VolumeCaption = nullptr;
    wxSpinCtrl* m_VolumeSpin = nullptr;
    wxPanel* m_AvailablePanel = nullptr;
    wxStaticText* m_AvailableVolCaption = nullptr;
    wxStaticText* m_AvailableVolLabel = nullptr;
    CustomButton* m_AllLimitButton = nullptr;
    CustomButton* m_AllCashButton = nullptr;
    wxCheckBox* m_AutoCheck = nullptr;
    wxSpinCtrl* m_AutoFractionSpin = nullptr;
    wxStaticText* m_AutoFractionLabel = nullptr;
    wxStaticText* m_ExpiryCaption = nullptr;
    wxDatePickerCtrl* m_ExpiryPicker = nullptr;
    wxStaticText* m_BoardCaption = nullptr;
    OrderBoardPanel* m_BoardPanel = nullptr;
    wxStaticText* m_ValidityCaption = nullptr;
    OrderBoardPanel* m_ValidityPanel = nullptr;
    CustomButton* m_ExecuteButton = nullptr;
    CustomButton* m_ClearButton = nullptr;
    CustomButton* m_CancelButton = nullptr;
    wxPanel* m_EstimatePanel = nullptr;
    wxStaticText* m_StockValueCaption = nullptr;
    wxStaticText* m_StockValueLabel = nullptr;
    wxStaticText* m_TransFeeCaption = nullptr;
    wxStaticText* m_TransFeeLabel = nullptr;
    wxStaticText* m_NetCaption = nullptr;
    wxStaticText* m_NetLabel = nullptr;
    wxStaticText* m_NoticeLabel = nullptr;
    SelectedQuote* m_QuoteBox = nullptr;
    OrderBook* m_OrderBook = nullptr;
    wxStaticText* m_DefaultVolCaption = nullptr;
    PresetVolumes::Radios m_PresetRadio{};
    PresetVolumes::Spins m_PresetSpin{};

    // Declared in id order, so they go in reverse order, 1031 first.
    wxTimer m_PinTimer;
    wxTimer m_LimitTimer;
    wxTimer m_SendTimer;
    wxTimer m_PortfolioTimer;

protected:
    virtual void OnDialogKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void OnSideChoice(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPriceKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void OnPriceKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnPriceSetFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnPriceText(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPriceSpinThumbTrack(wxSpinEvent& event) { event.Skip(); }
    virtual void OnPriceSpinDown(wxSpinEvent& event) { event.Skip(); }
    virtual void OnPriceSpinUp(wxSpinEvent& event) { event.Skip(); }
    virtual void OnVolumeKeyDown(wxKeyEvent& event) { event.Skip(); }
    /// Focus lost or gained on the volume or the fraction count.
    virtual void OnVolumeKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnVolumeSetFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnVolumeSpin(wxSpinEvent& event) { event.Skip(); }
    virtual void OnFractionKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void OnFractionSpin(wxSpinEvent& event) { event.Skip(); }
    virtual void OnExpiryChanged(wxDateEvent& event) { event.Skip(); }
    /// Any of the ten preset radios; the event's id tells which.
    virtual void OnPresetSelected(wxCommandEvent& event) { event.Skip(); }
    /// Any of the ten preset spins; the event's id tells which.
    virtual void OnPresetChanged(wxSpinEvent& event) { event.Skip(); }
    virtual void OnPinTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnLimitTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnSendTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnPortfolioTimer(wxTimerEvent& event) { event.Skip(); }

private:
    void BuildControls(const OrderLayoutConcerns& concerns);
    void BuildSizers();
    void BindHandlers(bool bind);
};
