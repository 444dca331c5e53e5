/*
 * Builds the widgets common to both trailing dialogs and arranges them in two stages. The
 * constructor creates the shared controls and fills the left column down to a still empty trigger
 * group. The derived layout then puts its rows into that group and calls FinishLayout, which
 * appends the rest, attaches the sizers to the window and binds the events. m_Form and
 * m_TriggerGroup carry the half-built column from one stage to the other, and m_Bound tells the
 * destructor whether there is anything to unbind.
 */
#include "orders/TrailingOrderLayout.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "orders/HandlerLinks.h"
#include "orders/OrderFormParts.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "ui/CustomButton.h"
#include "ui/OrderBoardPanel.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProSpinCtrl.h"
#include "ui/TIKOProSpinCtrlDouble.h"
#include "ui/TIKOProStockCombo.h"

namespace
{
// The line breaks are placed by hand and set the label's natural width, which counts when
// FinishLayout fits the dialog to its contents.
const char* const TrailingRiskNotice =
    "Short-term fluctuations and volatility in a stock's price can fullfill the trigger conditions \nto send "
    "the order.\nBy using trailing stop order, you are not guaranteed a specific price, nor the 100% "
    "certainty \nthat your order will be send.\n\nPlease note that in some cases only a portion or none of "
    "your order may execute \nif shares aren't available at certain price (when there is a gap order \nor "
    "the "
    "price moves outside the specified price range or other market conditions).\n\nIf the conditions in this "
    "order are met, the BUY order will take into account the cash/trading limit.\nThe SELL order will take "
    "into account the number of shares available.";

// The parent window owns the returned control, so no caller deletes it.
wxStaticText* TrailingText(wxWindow* parent, const char* text)
{
    return new wxStaticText(parent, wxID_ANY, text);
}
} // namespace

// Controls are created in the order they are read on the form, which wxWidgets also takes as the
// default tab order; moving a creation moves its tab stop. Each has the dialog as parent,
// including those drawn inside the group boxes. Controls a derived layout creates afterwards come
// last in that order unless it moves them.
TrailingOrderLayout::TrailingOrderLayout(wxWindow* parent, const OrderLayoutConcerns& concerns,
                                         const Texts& texts, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style)
    : DialogBase(parent, id, title, pos, size, style), m_PinTimer(this, ID_PIN_TIMER),
      m_ResultTimer(this, ID_RESULT_TIMER)
{
    m_Heading = TrailingText(this, texts.heading);
    wxFont heading = m_Heading->GetFont().Bold();
    heading.SetPointSize(16);
    m_Heading->SetFont(heading);
    m_AccountCaption = TrailingText(this, "Account ID:");
    m_AccountCombo =
        new TIKOProAccountCombo(this, ID_ACCOUNT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxCB_READONLY | wxCB_DROPDOWN | wxTE_PROCESS_ENTER | wxTAB_TRAVERSAL);
    m_StockCaption = TrailingText(this, texts.stockCaption);
    m_StockCombo = new TIKOProStockCombo(this, concerns.reference, concerns.accounts, ID_STOCK, wxEmptyString,
                                         wxDefaultPosition, wxDefaultSize,
                                         wxCB_READONLY | wxTE_PROCESS_TAB | wxTE_PROCESS_ENTER);
    m_BoardCaption = TrailingText(this, "Board:");
    m_BoardPanel = new OrderBoardPanel(this, wxID_ANY);
    m_VolumeCaption = TrailingText(this, "Volume (Lot):");
    // Starts at 1 but allows 0, so code that needs a volume has to test for it. The upper limit
    // still fits a 32-bit int.
    m_VolumeSpin = new TIKOProSpinCtrl(this, wxID_ANY, "1", wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                       0, MaxVolumeLots, 1);
    m_TriggerGroup = new wxStaticBoxSizer(wxVERTICAL, this, "Trigger Condition");
    m_TriggerGroup->GetStaticBox()->SetFont(m_TriggerGroup->GetStaticBox()->GetFont().Bold());
    m_PercentCaption = TrailingText(this, texts.percentCaption);
    m_PercentSpin = new TIKOProSpinCtrlDouble(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                                              wxSP_ARROW_KEYS, 0, 100, 0, 0.01);
    // Two digits match the step of 0.01. TrailingOrderController also takes its accepted number of
    // decimals from this setting, so it must be set before the controller is built.
    m_PercentSpin->SetDigits(2);
    m_PercentLabel = TrailingText(this, texts.percentLabel);
    m_ExecutionCaption = TrailingText(this, texts.executionCaption);
    m_ExecutionChoice = new wxChoice(this, wxID_ANY);
    m_ExecutionChoice->Append(texts.executionBest);
    // The position in the list equals the number of steps added, 0 for the plain entry and 3 for
    // "+3". ReadEntry passes that index on as the execution, so inserting or reordering entries
    // would change the orders sent.
    for (int steps = 1; steps <= 5; ++steps)
        m_ExecutionChoice->Append(wxString::Format("%s+%d", texts.executionBest, steps));
    // A new wxChoice has nothing selected and would report -1 as its index.
    m_ExecutionChoice->SetSelection(0);
    m_AutoCheck = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    m_FractionCaption = TrailingText(this, texts.fractionCaption);
    m_FractionSpin = new TIKOProSpinCtrl(this, wxID_ANY, "10", wxDefaultPosition, wxDefaultSize,
                                         wxTAB_TRAVERSAL, 1, 999, 10);
    m_FractionLabel = TrailingText(this, texts.fractionLabel);
    m_DueCaption = TrailingText(this, "Due Date");
    m_DuePicker = new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                       wxDP_DROPDOWN);
    // Hidden but still in use: the controller writes the server's day into the picker and reads
    // the order's due date from it. A sizer gives hidden windows no room, so their row leaves no
    // gap.
    m_DueCaption->Hide();
    m_DuePicker->Hide();
    m_ExecuteButton = new CustomButton(this, ID_EXECUTE, "Execute");
    m_CancelButton = new CustomButton(this, ID_CANCEL, "Cancel");
    m_NoticeLabel = TrailingText(this, TrailingRiskNotice);
    m_QuoteBox = OrderFormParts::QuoteBox(this, concerns);
    m_OrderBook = OrderFormParts::Ladder(this, concerns);

    m_Form = new wxBoxSizer(wxVERTICAL);
    m_Form->Add(m_Heading, 0, OrderFormParts::Expanded, 4);
    m_Form->Add(LabelledRow(m_AccountCaption, m_AccountCombo), 0, wxEXPAND);
    m_Form->Add(LabelledRow(m_StockCaption, m_StockCombo), 0, wxEXPAND);
    m_Form->Add(LabelledRow(m_BoardCaption, m_BoardPanel), 0, wxEXPAND);
    m_Form->Add(LabelledRow(m_VolumeCaption, m_VolumeSpin), 0, wxEXPAND);
    // Added while empty to fix its place below the volume row; rows put into the group later still
    // appear here.
    m_Form->Add(m_TriggerGroup, 0, OrderFormParts::Expanded, 4);
    SetSendButtons({m_ExecuteButton});
}

// The child windows are destroyed by the base class, after this part of the object is gone.
// Unbinding first keeps a late event, such as a lost focus, from reaching a handler of a
// half-destroyed dialog. If FinishLayout never ran, there is nothing to undo.
TrailingOrderLayout::~TrailingOrderLayout()
{
    if (m_Bound)
        BindShared(false);
}

// One list serves binding and unbinding, because wxWidgets removes a handler only when event,
// method, object and id match those it was bound with. The handlers are virtual, so an override in
// a derived dialog is called without being bound again.
void TrailingOrderLayout::BindShared(bool bind)
{
    const HandlerLinks link(bind);
    using Self = TrailingOrderLayout;
    link(m_VolumeSpin, wxEVT_KEY_DOWN, &Self::OnVolumeKeyDown, this);
    link(m_VolumeSpin, wxEVT_KILL_FOCUS, &Self::OnVolumeKillFocus, this);
    link(m_VolumeSpin, wxEVT_SET_FOCUS, &Self::OnVolumeSetFocus, this);
    link(m_VolumeSpin, wxEVT_SPINCTRL, &Self::OnVolumeSpin, this);
    link(m_PercentSpin, wxEVT_SET_FOCUS, &Self::OnPercentSetFocus, this);
    link(m_FractionSpin, wxEVT_KEY_DOWN, &Self::OnFractionKeyDown, this);
    // The fraction field shares the volume field's focus handlers, so an override must look at the
    // event's source to tell them apart.
    link(m_FractionSpin, wxEVT_KILL_FOCUS, &Self::OnVolumeKillFocus, this);
    link(m_FractionSpin, wxEVT_SET_FOCUS, &Self::OnVolumeSetFocus, this);
    link(m_FractionSpin, wxEVT_SPINCTRL, &Self::OnFractionSpin, this);
    // Both timers send their events to the dialog, and only the id leads each to its own handler.
    link(this, wxEVT_TIMER, &Self::OnPinCheckTimer, this, ID_PIN_TIMER);
    link(this, wxEVT_TIMER, &Self::OnOrderResultTimer, this, ID_RESULT_TIMER);
    m_Bound = bind;
}

// Equal shares split the row in halves, or in thirds when a third control is given. The caller
// must add the returned row to a sizer, which then owns it.
wxBoxSizer* TrailingOrderLayout::LabelledRow(wxWindow* caption, wxWindow* control, wxWindow* after)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(caption, 1, OrderFormParts::Centred, 2);
    row->Add(control, 1, OrderFormParts::Expanded, 2);
    if (after != nullptr)
        row->Add(after, 1, OrderFormParts::Centred, 2);
    return row;
}

// To be called once, after the derived layout has added its rows: the percentage and execution
// rows are appended below whatever the group already holds. A second call would add the same
// controls to sizers again and bind each handler twice.
void TrailingOrderLayout::FinishLayout()
{
    m_TriggerGroup->Add(LabelledRow(m_PercentCaption, m_PercentSpin, m_PercentLabel), 0, wxEXPAND);
    m_TriggerGroup->Add(LabelledRow(m_ExecutionCaption, m_ExecutionChoice), 0, wxEXPAND);

    auto* matched = new wxStaticBoxSizer(wxVERTICAL, this, "If Matched");
    matched->GetStaticBox()->SetFont(matched->GetStaticBox()->GetFont().Bold());
    auto* autoRow = new wxBoxSizer(wxHORIZONTAL);
    autoRow->Add(m_AutoCheck, 0, OrderFormParts::Centred, 2);
    autoRow->Add(m_FractionCaption, 1, OrderFormParts::Centred, 2);
    autoRow->Add(m_FractionSpin, 1, OrderFormParts::Centred, 2);
    // Its own width only: a share would scale the row to it, and the dialog with it.
    autoRow->Add(m_FractionLabel, 0, OrderFormParts::Centred, 2);
    matched->Add(autoRow, 0, wxEXPAND);
    m_Form->Add(matched, 0, OrderFormParts::Expanded, 4);
    m_Form->Add(LabelledRow(m_DueCaption, m_DuePicker), 0, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The stretch spacers on both sides share the spare width and keep the two buttons in the
    // middle.
    buttons->AddStretchSpacer();
    buttons->Add(m_ExecuteButton, 0, OrderFormParts::Centred, 4);
    buttons->Add(m_CancelButton, 0, OrderFormParts::Centred, 4);
    buttons->AddStretchSpacer();
    m_Form->Add(buttons, 0, wxEXPAND);
    m_Form->Add(m_NoticeLabel, 0, OrderFormParts::Expanded, 4);

    auto* market = OrderFormParts::MarketColumn(m_QuoteBox, m_OrderBook, 1);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_Form, 1, wxEXPAND);
    top->Add(market, 1, wxEXPAND);
    SetSizer(top);
    Layout();
    top->Fit(this);
    // Comes last so that no shared handler runs while the window is still being put together.
    BindShared(true);
}
