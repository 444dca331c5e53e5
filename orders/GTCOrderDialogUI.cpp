/*
 * Builds the window for entering a good-till-cancelled order and routes its controls' events to
 * virtual handlers that a derived dialog can override. The constructor works in three dependent
 * steps: create the controls, place them in sizers, bind their events; the later two use pointers
 * the first one fills. Many controls and rows come from OrderFormParts and PresetVolumes, so the
 * code here mainly settles order, ids and proportions. The destructor runs the same binding list
 * again to undo it.
 */
#include "orders/GTCOrderDialogUI.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "orders/HandlerLinks.h"
#include "orders/OrderFormParts.h"
#include "orders/PresetVolumes.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "ui/CustomButton.h"
#include "ui/OrderBoardPanel.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProStockCombo.h"

using OrderFormParts::Caption;
using OrderFormParts::Centred;
using OrderFormParts::Expanded;
using OrderFormParts::Grown;
using OrderFormParts::Row;

namespace
{
// Adjacent literals join into one string, so each piece must carry its own space at the seam; the
// \n marks are the label's line breaks.
const char* const GtcNotice =
    "Order GTC akan dikirim di T+1 atau hari bursa selanjutnya jam 00.00 WIB.\nOrder GTC tidak dikirimkan di "
    "hari Minggu dan akan dipindah ke hari Senin.\nApabila kondisi pada order ini terpenuhi, maka Untuk "
    "order "
    "BUY\nakan memperhitungkan cash cash / limit trading.\nUntuk order SELL akan memperhitungkan jumlah "
    "saham "
    "yang tersedia.";
} // namespace

// Each timer has the dialog as its owner and an id of its own, so its ticks arrive as timer events
// on this window. Binding comes last, so the values set while building reach no handler.
GTCOrderDialogUI::GTCOrderDialogUI(wxWindow* parent, const OrderLayoutConcerns& concerns, wxWindowID id,
                                   const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : DialogBase(parent, id, title, pos, size, style), m_PinTimer(this, ID_PIN_TIMER),
      m_LimitTimer(this, ID_LIMIT_TIMER), m_SendTimer(this, ID_SEND_TIMER),
      m_PortfolioTimer(this, ID_PORTFOLIO_TIMER)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    BuildControls(concerns);
    BuildSizers();
    BindHandlers(true);
}

// The child windows still exist here, because the wxWindow base destroys them after this body.
// Unbinding first keeps a late event, such as a focus loss during teardown, from calling into a
// partly destroyed dialog.
GTCOrderDialogUI::~GTCOrderDialogUI()
{
    BindHandlers(false);
}

// Creation order gives siblings their default tab order, so moving a line also moves the keyboard
// path. The parent window owns each control, which is why no pointer is deleted in this class.
void GTCOrderDialogUI::BuildControls(const OrderLayoutConcerns& concerns)
{
    m_AccountCaption = Caption(this, "Account ID:");
    m_AccountCombo = OrderFormParts::AccountPicker(this, ID_ACCOUNT);
    m_SideCaption = Caption(this, "Order:");
    m_SideChoice = OrderFormParts::SideChoice(this);
    m_SessionCaption = Caption(this, "Session Id:");
    // Sizers give hidden windows no space, so this caption and its choice can sit in the side row
    // without leaving a gap.
    m_SessionCaption->Hide();
    m_SessionChoice = new wxChoice(this, wxID_ANY);
    for (const char* session : {"SES-1", "SES-2", "SES-3", "SES-4"})
        m_SessionChoice->Append(session);
    m_SessionChoice->SetSelection(0);
    m_SessionChoice->Hide();
    m_StockCaption = Caption(this, "Stock:");
    m_StockCombo = OrderFormParts::StockPicker(this, concerns, ID_STOCK);
    m_PriceCaption = Caption(this, "Price:");
    m_PriceText = new wxTextCtrl(this, wxID_ANY, "0");
    m_PriceSpin = OrderFormParts::PriceStepper(this, ID_PRICE_SPIN, "wxSpinButton");
    m_VolumeCaption = Caption(this, "Volume (Lot):");
    // The limit of 2,000,000,000 lots still fits the control's 32-bit int, which ends at
    // 2,147,483,647.
    m_VolumeSpin = OrderFormParts::LotSpin(this, MaxVolumeLots);
    m_AvailablePanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_AvailableVolCaption = new wxStaticText(m_AvailablePanel, wxID_ANY, "AvailableVol");
    m_AvailableVolLabel = OrderFormParts::EstimateValue(m_AvailablePanel);
    // Both button pointers are null until this call fills them; BuildSizers and the derived dialog
    // rely on that.
    OrderFormParts::QuickVolumeButtons(this, ID_ALL_LIMIT, ID_ALL_CASH, m_AllLimitButton, m_AllCashButton);
    m_AutoCheck = OrderFormParts::AutoOrderCheck(this);
    m_AutoFractionSpin = OrderFormParts::FractionSpin(this, 999);
    m_AutoFractionLabel = new wxStaticText(this, wxID_ANY, "Fraction(s) Above If Matched (max 999)");
    m_ExpiryCaption = Caption(this, "Expired After:");
    // An invalid start date makes the picker show today. Without wxDP_ALLOWNONE the user cannot
    // clear it, so the field keeps a date.
    m_ExpiryPicker = new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                          wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
    m_BoardCaption = Caption(this, "Board:");
    m_BoardPanel = new OrderBoardPanel(this, wxID_ANY);
    m_ValidityCaption = Caption(this, "Validity:");
    m_ValidityPanel = new OrderBoardPanel(this, wxID_ANY);
    m_ExecuteButton = new CustomButton(this, ID_EXECUTE, "Execute");
    m_ClearButton = new CustomButton(this, ID_CLEAR, "Clear");
    m_CancelButton = new CustomButton(this, ID_CANCEL, "Cancel");
    // Style 0 leaves out tab traversal: the panel holds just static texts, so there is nothing in
    // it to focus.
    m_EstimatePanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    OrderFormParts::Estimate(m_EstimatePanel, "Stock Value:", m_StockValueCaption, m_StockValueLabel);
    OrderFormParts::Estimate(m_EstimatePanel, "Trans Fee:", m_TransFeeCaption, m_TransFeeLabel);
    OrderFormParts::Estimate(m_EstimatePanel, "Payable:", m_NetCaption, m_NetLabel);
    m_NoticeLabel = new wxStaticText(m_EstimatePanel, wxID_ANY, GtcNotice);
    m_QuoteBox = OrderFormParts::QuoteBox(this, concerns);
    m_OrderBook = OrderFormParts::Ladder(this, concerns);
    m_DefaultVolCaption = new wxStaticText(this, wxID_ANY, "Default Vol", wxDefaultPosition, wxDefaultSize,
                                           wxALIGN_CENTRE_HORIZONTAL);
    // Ids run in pairs from 1008: preset 3 gets radio 1014 and spin 1015, and the tenth, preset 9,
    // gets 1026 and 1027. The timers start right after at 1028, so another preset would collide
    // with them.
    PresetVolumes::Create(this, ID_FIRST_PRESET, m_PresetRadio, m_PresetSpin, concerns.numbers);
}

void GTCOrderDialogUI::BuildSizers()
{
    auto* entry = new wxBoxSizer(wxVERTICAL);

    Row(entry, 1, 2, m_AccountCaption)->Add(m_AccountCombo, 2, Expanded, 2);
    auto* side = Row(entry, 1, 2, m_SideCaption);
    side->Add(m_SideChoice, 1, Centred, 2);
    side->Add(m_SessionCaption, 0, Centred, 2);
    side->Add(m_SessionChoice, 1, Centred, 2);
    Row(entry, 1, 2, m_StockCaption)->Add(m_StockCombo, 2, Expanded, 2);

    OrderFormParts::AddPriceRow(entry, m_PriceCaption, m_PriceText, m_PriceSpin);
    OrderFormParts::AddVolumeRow(entry, m_VolumeCaption, m_VolumeSpin, m_AvailablePanel,
                                 m_AvailableVolCaption, m_AvailableVolLabel);

    OrderFormParts::AddQuickVolumeRow(entry, nullptr, m_AllLimitButton, m_AllCashButton);
    OrderFormParts::AddAutoOrderRow(entry, m_AutoCheck, m_AutoFractionSpin, m_AutoFractionLabel);

    Row(entry, 0, 2, m_ExpiryCaption)->Add(m_ExpiryPicker, 2, Expanded, 2);
    Row(entry, 0, 2, m_BoardCaption)->Add(m_BoardPanel, 2, Expanded, 2);
    Row(entry, 0, 2, m_ValidityCaption)->Add(m_ValidityPanel, 2, Expanded, 2);

    OrderFormParts::AddActionRow(entry, {m_ExecuteButton, m_ClearButton, m_CancelButton});

    // This gives the panel its sizer, so it must run before the GetSizer() calls below. Captions
    // and values are listed in the same order to keep each amount beside its name.
    OrderFormParts::LayOutEstimates(m_EstimatePanel, {m_StockValueCaption, m_TransFeeCaption, m_NetCaption},
                                    {m_StockValueLabel, m_TransFeeLabel, m_NetLabel});
    m_EstimatePanel->GetSizer()->Add(m_NoticeLabel, 0, Expanded, 2);
    // Fit measures what the sizer holds at this moment, so the notice has to be added first or the
    // panel would be sized without it.
    m_EstimatePanel->GetSizer()->Fit(m_EstimatePanel);
    entry->Add(m_EstimatePanel, 0, Expanded, 2);

    // With the preset column's share of 1 the weights total 12: the form takes 6/12 of the shared
    // width and the market column 5/12.
    OrderFormParts::LayOutTop(this, entry, 6, OrderFormParts::MarketColumn(m_QuoteBox, m_OrderBook, 1), 5,
                              PresetVolumes::Column(m_DefaultVolCaption, m_PresetRadio, m_PresetSpin));
}

// Unbind finds a link only when event type, method, handler and id match those given to Bind, so
// one list serves both directions. The methods are virtual, so an override is reached without
// binding it again.
void GTCOrderDialogUI::BindHandlers(bool bind)
{
    const HandlerLinks link(bind);
    using Self = GTCOrderDialogUI;
    // Key and focus events do not travel up to the parent. The dialog gets this one only when it
    // has the focus itself, which is why the fields below have links of their own.
    link(this, wxEVT_KEY_DOWN, &Self::OnDialogKeyDown, this);
    link(m_SideChoice, wxEVT_CHOICE, &Self::OnSideChoice, this);
    link(m_PriceText, wxEVT_KEY_DOWN, &Self::OnPriceKeyDown, this);
    link(m_PriceText, wxEVT_KILL_FOCUS, &Self::OnPriceKillFocus, this);
    link(m_PriceText, wxEVT_SET_FOCUS, &Self::OnPriceSetFocus, this);
    link(m_PriceText, wxEVT_TEXT, &Self::OnPriceText, this);
    // One press of an arrow can raise wxEVT_SPIN as well as the up or down event, so an override
    // must take care not to step the price twice.
    link(m_PriceSpin, wxEVT_SPIN, &Self::OnPriceSpinThumbTrack, this);
    link(m_PriceSpin, wxEVT_SPIN_DOWN, &Self::OnPriceSpinDown, this);
    link(m_PriceSpin, wxEVT_SPIN_UP, &Self::OnPriceSpinUp, this);
    link(m_VolumeSpin, wxEVT_KEY_DOWN, &Self::OnVolumeKeyDown, this);
    link(m_VolumeSpin, wxEVT_KILL_FOCUS, &Self::OnVolumeKillFocus, this);
    link(m_VolumeSpin, wxEVT_SET_FOCUS, &Self::OnVolumeSetFocus, this);
    link(m_VolumeSpin, wxEVT_SPINCTRL, &Self::OnVolumeSpin, this);
    // The fraction count shares the volume's focus handlers; an override that treats the two
    // differently has to look at the event's object.
    link(m_AutoFractionSpin, wxEVT_KILL_FOCUS, &Self::OnVolumeKillFocus, this);
    link(m_AutoFractionSpin, wxEVT_SET_FOCUS, &Self::OnVolumeSetFocus, this);
    link(m_AutoFractionSpin, wxEVT_KEY_DOWN, &Self::OnFractionKeyDown, this);
    link(m_AutoFractionSpin, wxEVT_SPINCTRL, &Self::OnFractionSpin, this);
    link(m_ExpiryPicker, wxEVT_DATE_CHANGED, &Self::OnExpiryChanged, this);
    // All presets share two handlers, which recover the index from the id: (1015 - 1008) / 2 is 3,
    // and the odd remainder marks a spin.
    for (int preset = 0; preset < PresetCount; ++preset)
    {
        link(m_PresetRadio[preset], wxEVT_RADIOBUTTON, &Self::OnPresetSelected, this);
        link(m_PresetSpin[preset], wxEVT_SPINCTRL, &Self::OnPresetChanged, this);
    }
    // The four timers share one source and one event type, so the id alone separates them; without
    // it a tick would also reach the other timers' handlers.
    link(this, wxEVT_TIMER, &Self::OnPinTimer, this, ID_PIN_TIMER);
    link(this, wxEVT_TIMER, &Self::OnLimitTimer, this, ID_LIMIT_TIMER);
    link(this, wxEVT_TIMER, &Self::OnSendTimer, this, ID_SEND_TIMER);
    link(this, wxEVT_TIMER, &Self::OnPortfolioTimer, this, ID_PORTFOLIO_TIMER);
}
