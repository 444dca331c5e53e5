#pragma once

#include <wx/spinbutt.h>
#include <wx/timer.h>

#include "orders/OrderLayoutConcerns.h"
#include "orders/PresetVolumes.h"
#include "ui/DialogBase.h"

class OrderBook;
class SelectedQuote;
class TIKOProAccountCombo;
class TIKOProStockCombo;
class wxAuiNotebook;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxDatePickerCtrl;
class wxPanel;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;
class wxTimePickerCtrl;

/// Layout of the conditional order: account; the order (side, stock, a
/// hidden order type, price with its stepper, volume, the estimates); the
/// condition in a two-page notebook ("Price and Vol" selected, "Date and
/// Time"); the stock's quote box over its order-book ladder; ten preset
/// volumes; "Activate" and "Set Default"; OK and Cancel; two disclaimers.
///
/// OK and Cancel carry no standard id, so they end nothing by themselves
/// (Esc and the close box end the dialog as in every dialog). The time
/// page's expiry row is m_ExpirySizer, which the window class hides. The
/// layout sets no stock and starts no timer. The nineteen events under the
/// handlers go to virtual handlers that skip; the destructor unbinds them.
/// GUI thread only; the concerns outlive the dialog.
class CondOrderDialog3UI : public DialogBase
{
public:
    enum
    {
        ID_ACCOUNT = 1000,
        ID_STOCK = 1001,
        ID_PRICE_SPIN = 1002,
        ID_CONDITION_BOOK = 1003,
        /// Preset n's radio is ID_FIRST_PRESET + 2n, its spin one above.
        ID_FIRST_PRESET = 1004,
        ID_PIN_TIMER = 1024,
        ID_LIMIT_TIMER = 1025,
    };
    static constexpr int PresetCount = PresetVolumes::Count;
    static constexpr int MaxVolume = 2000000000;
    static constexpr int MinWidth = 700;
    static constexpr int MinHeight = 300;
    static constexpr long DefaultStyle =
        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

    CondOrderDialog3UI(wxWindow* parent, const OrderLayoutConcerns& concerns, wxWindowID id = wxID_ANY,
                       const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = DefaultStyle);
    ~CondOrderDialog3UI() override;

    // The controls in creation order; the window class and tests read them.
    wxStaticText* m_AccountCaption = nullptr;
    TIKOProAccountCombo* m_AccountCombo = nullptr;
    wxStaticText* m_SideCaption = nullptr;
    wxChoice* m_SideChoice = nullptr;
    wxStaticText* m_StockCaption = nullptr;
    TIKOProStockCombo* m_StockCombo = nullptr;
    wxStaticText* m_TypeCaption = nullptr;
    /// Hidden; its selection is no part of a conditional order.
    wxChoice* m_TypeChoice = nullptr;
    wxStaticText* m_PriceCaption = nullptr;
    wxTextCtrl* m_PriceText = nullptr;
    wxSpinButton* m_PriceSpin = nullptr;
    wxStaticText* m_VolumeCaption = nullptr;
    wxSpinCtrl* m_VolumeSpin = nullptr;
    wxPanel* m_InfoPanel = nullptr;
    wxStaticText* m_StockValueCaption = nullptr;
    wxStaticText* m_TransFeeCaption = nullptr;
    wxStaticText* m_NetCaption = nullptr;
    wxStaticText* m_StockValueLabel = nullptr;
    wxStaticText* m_TransFeeLabel = nullptr;
    wxStaticText* m_NetLabel = nullptr;
    wxAuiNotebook* m_ConditionBook = nullptr;
    wxPanel* m_PricePage = nullptr;
    wxChoice* m_PriceRefChoice = nullptr;
    wxChoice* m_PriceOpChoice = nullptr;
    wxTextCtrl* m_PriceCondText = nullptr;
    wxCheckBox* m_VolumeCheck = nullptr;
    wxChoice* m_VolumeRefChoice = nullptr;
    wxChoice* m_VolumeOpChoice = nullptr;
    wxTextCtrl* m_VolumeCondText = nullptr;
    wxStaticText* m_PriceNote = nullptr;
    /// Hidden, as is the price-condition expiry beside it.
    wxStaticText* m_SpareLabel = nullptr;
    wxDatePickerCtrl* m_ExpiryPicker = nullptr;
    wxPanel* m_TimePage = nullptr;
    wxStaticText* m_DateCaption = nullptr;
    wxDatePickerCtrl* m_DatePicker = nullptr;
    wxStaticText* m_TimeCaption = nullptr;
    wxTimePickerCtrl* m_TimePicker = nullptr;
    wxStaticText* m_ExpAfterCaption = nullptr;
    wxDatePickerCtrl* m_ExpAfterPicker = nullptr;
    wxStaticText* m_TimeNote = nullptr;
    wxStaticText* m_BuySellNote = nullptr;
    SelectedQuote* m_QuoteBox = nullptr;
    OrderBook* m_OrderBook = nullptr;
    wxStaticText* m_DefaultVolCaption = nullptr;
    PresetVolumes::Radios m_PresetRadio{};
    PresetVolumes::Spins m_PresetSpin{};
    wxCheckBox* m_ActivateCheck = nullptr;
    wxButton* m_SetDefaultButton = nullptr;
    wxButton* m_OkButton = nullptr;
    wxButton* m_CancelButton = nullptr;
    wxStaticText* m_DisclaimerId = nullptr;
    wxStaticText* m_DisclaimerEn = nullptr;
    /// The time page's "Exp After:" row.
    wxBoxSizer* m_ExpirySizer = nullptr;

    wxTimer m_PinTimer;
    wxTimer m_LimitTimer;

protected:
    virtual void OnOrderChoice(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPriceKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void OnPriceKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnPriceSetFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnPriceText(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPriceSpinThumbTrack(wxSpinEvent& event) { event.Skip(); }
    virtual void OnPriceSpinDown(wxSpinEvent& event) { event.Skip(); }
    virtual void OnPriceSpinUp(wxSpinEvent& event) { event.Skip(); }
    virtual void OnVolumeKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void OnVolumeKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnVolumeSetFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnVolumeSpin(wxSpinEvent& event) { event.Skip(); }
    /// Any of the ten preset radios; the event's id tells which.
    virtual void OnDefaultVolRadio(wxCommandEvent& event) { event.Skip(); }
    /// Any of the ten preset spins; the event's id tells which.
    virtual void OnDefaultVolSpin(wxSpinEvent& event) { event.Skip(); }
    virtual void OnSetDefaultClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOkClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCancelClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPinTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnLimitTimer(wxTimerEvent& event) { event.Skip(); }

private:
    void BuildOrderControls(const OrderLayoutConcerns& concerns);
    void BuildConditionPages();
    void BuildSideControls(const OrderLayoutConcerns& concerns);
    void BuildSizers();
    void BindHandlers(bool bind);
};
