#pragma once

#include <wx/checkbox.h>
#include <wx/event.h>
#include <wx/spinbutt.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "orders/OrderFormEditor.h"
#include "ui/PriceSelectEvent.h"

/// What the order windows over AdvancedOrderForm (the advanced and the GTC
/// order) handle alike, between their layout and the window class: the price
/// field, its stepper, the volume field, a price picked in the ladder, All
/// Limit, All Cash and Clear, each handed to the window's OrderFormEditor,
/// the side's change and Cancel. `Layout` declares the field handlers virtual
/// and binds them; the window derives from this over its layout, gives its
/// editor, calls BindFormEvents in its constructor and keeps the handlers
/// whose work is its own (focus on the volume and the price, the presets,
/// the selectors, Execute, the keys). GUI thread only.
template <class Layout>
class OrderFormHandlers : public Layout
{
public:
    using Layout::Layout;

    /// Buy or Sell with the side's colours and labels; lays out and gives the stock picker the focus.
    void ApplySide(int side) { Editor().ApplySide(side); }

protected:
    /// The window's editor, a member of the window.
    virtual OrderFormEditor& Editor() = 0;

    /// The layout's controls for the window's editor: `orderType` (none in a
    /// window without one) and the windows that take the side's colour.
    OrderFormControls FormControls(OrderBoardPanel* orderType, std::vector<wxWindow*> sideColoured)
    {
        return {this,
                this->m_AccountCombo,
                this->m_SideChoice,
                orderType,
                this->m_BoardPanel,
                this->m_ValidityPanel,
                this->m_StockCombo,
                this->m_PriceText,
                this->m_PriceSpin,
                this->m_VolumeSpin,
                this->m_AllLimitButton,
                this->m_AllCashButton,
                this->m_AutoCheck,
                this->m_AutoFractionLabel,
                this->m_StockValueLabel,
                this->m_TransFeeLabel,
                this->m_NetCaption,
                this->m_NetLabel,
                this->m_AvailableVolLabel,
                std::move(sideColoured),
                this->m_QuoteBox,
                this->m_OrderBook,
                this->m_ExecuteButton,
                this->m_PresetRadio,
                this->m_PresetSpin,
                Layout::ID_FIRST_PRESET,
                this->m_PriceCaption,
                this->m_VolumeCaption,
                this->m_AutoFractionSpin};
    }

    /// Tab order: account, side, `orderType` (none: skipped), stock, price,
    /// its stepper, volume, All Limit, All Cash, board, validity, Execute,
    /// Clear, Cancel; then lays out.
    void OrderTabs(wxWindow* orderType)
    {
        // Each goes right after the account picker, so the last one moved comes first.
        for (wxWindow* window : std::initializer_list<wxWindow*>{
                 this->m_CancelButton, this->m_ClearButton, this->m_ExecuteButton, this->m_ValidityPanel,
                 this->m_BoardPanel, this->m_AllCashButton, this->m_AllLimitButton, this->m_VolumeSpin,
                 this->m_PriceSpin, this->m_PriceText, this->m_StockCombo, orderType, this->m_SideChoice})
            if (window != nullptr)
                window->MoveAfterInTabOrder(this->m_AccountCombo);
        this->Layout();
        this->Refresh();
    }

    /// Up and Down step the price; other keys pass on.
    void OnPriceKeyDown(wxKeyEvent& event) override { Editor().OnPriceKey(event); }
    /// The price's text is selected once the toolkit is done.
    void OnPriceSetFocus(wxFocusEvent& event) override { Editor().SelectPriceLater(event); }
    void OnPriceText(wxCommandEvent& event) override { Editor().OnPriceText(event.GetString()); }
    /// Dragging the stepper moves no price.
    void OnPriceSpinThumbTrack(wxSpinEvent& event) override { event.Veto(); }
    void OnPriceSpinDown(wxSpinEvent& event) override { Editor().OnStepper(event, false); }
    void OnPriceSpinUp(wxSpinEvent& event) override { Editor().OnStepper(event, true); }
    /// Up and Down step the volume by a lot; other keys pass on.
    void OnVolumeKeyDown(wxKeyEvent& event) override { Editor().OnVolumeKey(event); }
    void OnVolumeSpin(wxSpinEvent& /*event*/) override { Editor().TakeVolume(); }

    /// Binds a price picked in the ladder, the automatic order's box, All
    /// Limit, All Cash and Clear (the layout's button ids) to the editor, and
    /// Cancel to Dismiss.
    void BindFormEvents()
    {
        this->Bind(EVT_PRICE_SELECT, &OrderFormHandlers::OnPriceSelect, this);
        this->Bind(wxEVT_CHECKBOX, &OrderFormHandlers::OnAutoTick, this, this->m_AutoCheck->GetId());
        this->Bind(wxEVT_BUTTON, &OrderFormHandlers::OnAllLimit, this, Layout::ID_ALL_LIMIT);
        this->Bind(wxEVT_BUTTON, &OrderFormHandlers::OnAllCash, this, Layout::ID_ALL_CASH);
        this->Bind(wxEVT_BUTTON, &OrderFormHandlers::OnClear, this, Layout::ID_CLEAR);
        this->Bind(wxEVT_BUTTON, &OrderFormHandlers::OnCancel, this, Layout::ID_CANCEL);
    }

private:
    void OnPriceSelect(PriceSelectEvent& event) { Editor().SelectPrice(event.GetPrice()); }
    void OnAutoTick(wxCommandEvent& /*event*/) { Editor().TakeAutoTick(); }
    void OnAllLimit(wxCommandEvent& /*event*/) { Editor().AllLimit(); }
    void OnAllCash(wxCommandEvent& /*event*/) { Editor().AllCash(); }
    void OnClear(wxCommandEvent& /*event*/) { Editor().Clear(); }
    void OnCancel(wxCommandEvent& /*event*/) { this->Dismiss(); }
};
