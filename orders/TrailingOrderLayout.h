#pragma once

#include <wx/spinctrl.h>
#include <wx/timer.h>

#include "orders/OrderLayoutConcerns.h"
#include "ui/DialogBase.h"

class CustomButton;
class OrderBoardPanel;
class OrderBook;
class SelectedQuote;
class TIKOProAccountCombo;
class TIKOProStockCombo;
class wxBoxSizer;
class wxCheckBox;
class wxChoice;
class wxDatePickerCtrl;
class wxStaticBoxSizer;
class wxStaticText;

/// What the trailing sell and buy layouts share: in the left column the
/// heading, account, stock, board and volume rows, the "Trigger Condition"
/// group (its percentage row and execution choice; each layout adds its own
/// rows above them), the "If Matched" group with the automatic order, the
/// hidden due date, Execute (1003) and Cancel (1004) and the risk notice; in
/// the right column the stock's quote box over its order book. Timers 1005
/// (PIN poll) and 1006 (result poll) are created stopped.
///
/// The derived layout adds its rows to m_TriggerGroup and calls
/// FinishLayout(); the shared handlers skip, and the destructor unbinds them. GUI thread only; the concerns
/// outlive the dialog.
class TrailingOrderLayout : public DialogBase
{
public:
    enum
    {
        ID_ACCOUNT = 1000,
        ID_STOCK = 1001,
        ID_PRICE_SPIN = 1002,
        ID_EXECUTE = 1003,
        ID_CANCEL = 1004,
        ID_PIN_TIMER = 1005,
        ID_RESULT_TIMER = 1006,
    };
    static constexpr int MaxVolumeLots = 2000000000;
    static constexpr long DefaultStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    /// The texts that differ between the two sides.
    struct Texts
    {
        const char* heading;
        const char* stockCaption;
        const char* percentCaption;
        const char* percentLabel;
        const char* executionCaption;
        /// "Best Bid" or "Best Offer": the choice lists it and its +1 to +5.
        const char* executionBest;
        const char* fractionCaption;
        const char* fractionLabel;
    };

    TrailingOrderLayout(wxWindow* parent, const OrderLayoutConcerns& concerns, const Texts& texts,
                        wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                        long style);
    ~TrailingOrderLayout() override;

    wxStaticText* m_Heading = nullptr;
    wxStaticText* m_AccountCaption = nullptr;
    TIKOProAccountCombo* m_AccountCombo = nullptr;
    wxStaticText* m_StockCaption = nullptr;
    TIKOProStockCombo* m_StockCombo = nullptr;
    wxStaticText* m_BoardCaption = nullptr;
    OrderBoardPanel* m_BoardPanel = nullptr;
    wxStaticText* m_VolumeCaption = nullptr;
    wxSpinCtrl* m_VolumeSpin = nullptr;
    wxStaticText* m_PercentCaption = nullptr;
    wxSpinCtrlDouble* m_PercentSpin = nullptr;
    wxStaticText* m_PercentLabel = nullptr;
    wxStaticText* m_ExecutionCaption = nullptr;
    wxChoice* m_ExecutionChoice = nullptr;
    wxCheckBox* m_AutoCheck = nullptr;
    wxStaticText* m_FractionCaption = nullptr;
    wxSpinCtrl* m_FractionSpin = nullptr;
    wxStaticText* m_FractionLabel = nullptr;
    wxStaticText* m_DueCaption = nullptr;
    wxDatePickerCtrl* m_DuePicker = nullptr;
    CustomButton* m_ExecuteButton = nullptr;
    CustomButton* m_CancelButton = nullptr;
    wxStaticText* m_NoticeLabel = nullptr;
    SelectedQuote* m_QuoteBox = nullptr;
    OrderBook* m_OrderBook = nullptr;

    wxTimer m_PinTimer;
    wxTimer m_ResultTimer;

protected:
    // The handlers both sides have; each skips. FinishLayout binds them.
    virtual void OnVolumeKeyDown(wxKeyEvent& event) { event.Skip(); }
    /// Focus lost or gained on the volume or the fraction field.
    virtual void OnVolumeKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnVolumeSetFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnVolumeSpin(wxSpinEvent& event) { event.Skip(); }
    virtual void OnPercentSetFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnFractionKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void OnFractionSpin(wxSpinEvent& event) { event.Skip(); }
    virtual void OnPinCheckTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnOrderResultTimer(wxTimerEvent& event) { event.Skip(); }

    /// The trigger group: the derived layout adds its own rows first.
    wxStaticBoxSizer* m_TriggerGroup = nullptr;
    /// Adds the percentage row and the execution choice to the trigger group,
    /// lays the window out and binds the shared handlers.
    void FinishLayout();
    /// A row of the left column's grid: a caption and its control(s).
    static wxBoxSizer* LabelledRow(wxWindow* caption, wxWindow* control, wxWindow* after = nullptr);

private:
    void BindShared(bool bind);

    wxBoxSizer* m_Form = nullptr;
    bool m_Bound = false;
};
