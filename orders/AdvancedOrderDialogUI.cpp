/*
 * Builds the controls, sizers and event links of an order dialog and leaves the order's rules to
 * the derived class. The constructor's sequence is fixed: the sizers place controls that must
 * already exist, and the links need them as event sources. One function both makes and removes the
 * links, depending on a flag, so construction and destruction work from the same list. Four timers
 * report to the dialog and are told apart by their ids.
 */
#include "orders/AdvancedOrderDialogUI.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "orders/HandlerLinks.h"
#include "orders/OrderFormParts.h"
#include "orders/OrderTypeTip.h"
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
// Used as both minimum and maximum size, which holds the action buttons at 200 by 24 pixels
// whatever room the sizer has.
const wxSize ActionButtonSize(200, 24);

// Explains the automatic opposite order: a Buy gets its Sell above it, and a Sell gets its Buy
// below it.
const wxString FractionTip = "Jika Order Buy, maka Sell di atasnya\nJika Order Sell, maka Buy di bawahnya";
// Tells the user that rights trade on the cash board and in session 1. It is information for the
// user; nothing in this layout enforces it.
const wxString BoardTip =
    "Transaksi Rights hanya bisa dilakukan di pasar Tunai dan hanya berlaku untuk Sesi 1";
// The entries follow the order of the validity toggles and should change with them. By this text,
// if 6 of 10 lots in a market order match, Day and Session turn the other 4 into a limit order,
// Fill And Kill withdraws those 4, and Fill Or Kill trades nothing at all.
const wxString ValidityTip = "Day : \nOrder berlaku untuk 1 hari transaksi (Untuk Market Order, jika tidak "
                             "Full Match, sisa Volume akan "
                             "menjadi Limit Order)\nSession : \nOrder hanya berlaku untuk Sesi 1 (Untuk "
                             "Market Order, jika tidak Full Match, "
                             "sisa Volume akan menjadi Limit Order)\nFill And Kill : \nOrder di Harga Pasar, "
                             "jika tidak Full Match, sisa "
                             "Volume akan Withdrawn (Order Ini juga berlaku di Pre-opening dan "
                             "Pre-closing)\nFill Or Kill : \nOrder di Harga "
                             "Pasar, jika tidak Full Match, maka tidak terjadi Transaksi / Withdrawn (Order "
                             "Ini tidak berlaku di Pre-opening "
                             "dan Pre-closing)";
// Says that a market order gets no estimate of value, fee or maximum volume, because its price is
// unknown when it is sent.
const wxString EstimateTip =
    "Perkiraan Value Transaksi, Fee, Max Vol tidak bisa dilakukan untuk Tipe Order Market "
    "karena sewaktu order dikirim, harga belum diketahui";

} // namespace

// The timers name the dialog as their owner, so their ticks arrive as its own wxEVT_TIMER events;
// none is started here. Handlers linked at this stage still reach the overrides of a derived
// class, because a pointer to a virtual member function is resolved at the call.
AdvancedOrderDialogUI::AdvancedOrderDialogUI(wxWindow* parent, const OrderLayoutConcerns& concerns,
                                             wxWindowID id, const wxString& title, const wxPoint& pos,
                                             const wxSize& size, long style)
    : DialogBase(parent, id, title, pos, size, style), m_PinTimer(this, ID_PIN_TIMER),
      m_LimitTimer(this, ID_LIMIT_TIMER), m_SpareTimer(this, ID_SPARE_TIMER),
      m_PortfolioTimer(this, ID_PORTFOLIO_TIMER)
{
    // Default sizes set no minimum and no maximum for the dialog.
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    BuildControls(concerns);
    BuildSizers();
    BindHandlers(true);
}

// The child controls still exist here, since wxWidgets destroys them later, in the window's own
// destructor. Unlinking first keeps events raised during that teardown, such as a loss of focus,
// from reaching handlers of an object already partly destroyed.
AdvancedOrderDialogUI::~AdvancedOrderDialogUI()
{
    BindHandlers(false);
}

// Each control gets a parent window that owns and deletes it, so the member pointers are plain and
// need no cleanup. Creation order is also the initial tab order, which the derived dialog
// rearranges later.
void AdvancedOrderDialogUI::BuildControls(const OrderLayoutConcerns& concerns)
{
    m_AccountCaption = Caption(this, "Account ID:");
    m_AccountCombo = OrderFormParts::AccountPicker(this, ID_ACCOUNT);
    m_SideCaption = Caption(this, "Order:");
    m_SideChoice = OrderFormParts::SideChoice(this);
    m_OrderTypeCaption = Caption(this, "Order Type:");
    // Created without choices, like the board and validity panels below; the derived dialog labels
    // all three.
    m_OrderTypePanel = new OrderBoardPanel(this, wxID_ANY);
    m_OrderTypePanel->SetToolTip(OrderTypeTip);
    m_StockCaption = Caption(this, "Stock:");
    m_StockCombo = OrderFormParts::StockPicker(this, concerns, ID_STOCK);
    m_PriceCaption = Caption(this, "Price:");
    m_PriceText = new wxTextCtrl(this, wxID_ANY, "0");
    m_PriceSpin = OrderFormParts::PriceStepper(this, ID_PRICE_SPIN, "wxSpinButton");
    m_VolumeCaption = Caption(this, "Volume (Lot):");
    m_VolumeSpin = OrderFormParts::LotSpin(this, MaxVolumeLots);
    m_AvailablePanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    // Its parent is the sub-panel and not the dialog, so it moves and hides together with that
    // panel.
    m_AvailableVolCaption = new wxStaticText(m_AvailablePanel, wxID_ANY, "Available Vol");
    m_AvailableVolLabel = OrderFormParts::EstimateValue(m_AvailablePanel);
    m_QuickVolumeCaption = new wxStaticText(this, wxID_ANY, wxEmptyString);
    // The two button pointers are filled in by this call, as the caption and value pointers are by
    // Estimate below. BuildSizers relies on them being set.
    OrderFormParts::QuickVolumeButtons(this, ID_ALL_LIMIT, ID_ALL_CASH, m_AllLimitButton, m_AllCashButton);
    m_AutoCheck = OrderFormParts::AutoOrderCheck(this);
    m_AutoFractionSpin = OrderFormParts::FractionSpin(this, 99);
    // The wording fits a Buy, whose opposite order lies above it.
    m_AutoFractionLabel = new wxStaticText(this, wxID_ANY, "Fraction(s) Above If Matched");
    m_AutoFractionLabel->SetToolTip(FractionTip);
    m_BoardCaption = Caption(this, "Board:");
    m_BoardPanel = new OrderBoardPanel(this, wxID_ANY);
    m_BoardPanel->SetToolTip(BoardTip);
    m_ValidityCaption = Caption(this, "Validity:");
    m_ValidityPanel = new OrderBoardPanel(this, wxID_ANY);
    m_ValidityPanel->SetToolTip(ValidityTip);
    const auto actionButton = [this](int buttonId, const wxString& label)
    {
        auto* button = new CustomButton(this, buttonId, label);
        button->SetMinSize(ActionButtonSize);
        button->SetMaxSize(ActionButtonSize);
        return button;
    };
    // The derived dialog binds its send handler to ID_EXECUTE, so the button must carry that id.
    m_ExecuteButton = actionButton(ID_EXECUTE, "Execute");
    m_ClearButton = actionButton(ID_CLEAR, "Clear");
    m_CancelButton = actionButton(ID_CANCEL, "Cancel");
    // Style 0 leaves out wxTAB_TRAVERSAL: the panel holds captions and values, with nothing to tab
    // to.
    m_EstimatePanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    m_EstimatePanel->SetToolTip(EstimateTip);
    OrderFormParts::Estimate(m_EstimatePanel, "Stock Value:", m_StockValueCaption, m_StockValueLabel);
    OrderFormParts::Estimate(m_EstimatePanel, "Trans Fee:", m_TransFeeCaption, m_TransFeeLabel);
    OrderFormParts::Estimate(m_EstimatePanel, "Payable:", m_NetCaption, m_NetLabel);
    m_QuoteBox = OrderFormParts::QuoteBox(this, concerns);
    m_OrderBook = OrderFormParts::Ladder(this, concerns);
    m_DefaultVolCaption = new wxStaticText(this, wxID_ANY, "Default Vol", wxDefaultPosition, wxDefaultSize,
                                           wxALIGN_CENTRE_HORIZONTAL);
    // Fills both arrays. BindHandlers walks them up to PresetCount, so each entry must be set by
    // then.
    PresetVolumes::Create(this, ID_FIRST_PRESET, m_PresetRadio, m_PresetSpin, concerns.numbers);
}

// The entry column is filled from top to bottom, so the order of the calls is the order of the
// rows on screen. The market column and the preset column are joined to it at the end.
void AdvancedOrderDialogUI::BuildSizers()
{
    auto* entry = new wxBoxSizer(wxVERTICAL);

    Row(entry, 1, 2, m_AccountCaption)->Add(m_AccountCombo, 2, Expanded, 2);
    Row(entry, 1, 2, m_SideCaption)->Add(m_SideChoice, 2, Centred, 2);
    Row(entry, 1, 1, m_OrderTypeCaption)->Add(m_OrderTypePanel, 2, Expanded, 2);
    Row(entry, 1, 2, m_StockCaption)->Add(m_StockCombo, 2, Expanded, 2);

    OrderFormParts::AddPriceRow(entry, m_PriceCaption, m_PriceText, m_PriceSpin);
    OrderFormParts::AddVolumeRow(entry, m_VolumeCaption, m_VolumeSpin, m_AvailablePanel,
                                 m_AvailableVolCaption, m_AvailableVolLabel);

    OrderFormParts::AddQuickVolumeRow(entry, m_QuickVolumeCaption, m_AllLimitButton, m_AllCashButton);
    OrderFormParts::AddAutoOrderRow(entry, m_AutoCheck, m_AutoFractionSpin, m_AutoFractionLabel);

    Row(entry, 0, 2, m_BoardCaption)->Add(m_BoardPanel, 2, Expanded, 2);
    Row(entry, 0, 2, m_ValidityCaption)->Add(m_ValidityPanel, 2, Expanded, 2);

    OrderFormParts::AddActionRow(entry, {m_ExecuteButton, m_ClearButton, m_CancelButton});

    auto* estimates = new wxBoxSizer(wxVERTICAL);
    // Captions and values are paired by position, so both lists must keep the same order; swapping
    // two entries in one list would put a figure beside the wrong caption.
    OrderFormParts::LayOutEstimates(m_EstimatePanel, {m_StockValueCaption, m_TransFeeCaption, m_NetCaption},
                                    {m_StockValueLabel, m_TransFeeLabel, m_NetLabel});
    estimates->Add(m_EstimatePanel, 1, Expanded, 2);
    // The weight of 4 lets this block grow four times as fast as an item of weight 1 when the
    // column gets taller.
    entry->Add(estimates, 4, Grown, 2);

    OrderFormParts::LayOutTop(this, entry, 5, OrderFormParts::MarketColumn(m_QuoteBox, m_OrderBook, 1), 4,
                              PresetVolumes::Column(m_DefaultVolCaption, m_PresetRadio, m_PresetSpin));
}

// In wxWidgets, Unbind finds a link by the same event type, function, handler and id that Bind was
// given. Running one list for both directions keeps these equal, so a link added here is also
// removed.
void AdvancedOrderDialogUI::BindHandlers(bool bind)
{
    const HandlerLinks link(bind);
    using Self = AdvancedOrderDialogUI;
    // Key-down events go to the focused window and do not climb to its parent, so the fields below
    // need key links of their own.
    link(this, wxEVT_KEY_DOWN, &Self::OnDialogKeyDown, this);
    link(m_SideChoice, wxEVT_CHOICE, &Self::OnOrderChoice, this);
    link(m_PriceText, wxEVT_KEY_DOWN, &Self::OnPriceKeyDown, this);
    link(m_PriceText, wxEVT_KILL_FOCUS, &Self::OnPriceKillFocus, this);
    link(m_PriceText, wxEVT_SET_FOCUS, &Self::OnPriceSetFocus, this);
    link(m_PriceText, wxEVT_TEXT, &Self::OnPriceText, this);
    // One click on an arrow can raise wxEVT_SPIN as well as the up or down event, so two of these
    // handlers may run for it.
    link(m_PriceSpin, wxEVT_SPIN, &Self::OnPriceSpinThumbTrack, this);
    link(m_PriceSpin, wxEVT_SPIN_DOWN, &Self::OnPriceSpinDown, this);
    link(m_PriceSpin, wxEVT_SPIN_UP, &Self::OnPriceSpinUp, this);
    link(m_VolumeSpin, wxEVT_KEY_DOWN, &Self::OnVolumeKeyDown, this);
    link(m_VolumeSpin, wxEVT_KILL_FOCUS, &Self::OnSpinKillFocus, this);
    link(m_VolumeSpin, wxEVT_SET_FOCUS, &Self::OnSpinSetFocus, this);
    link(m_VolumeSpin, wxEVT_SPINCTRL, &Self::OnVolumeSpin, this);
    // Shares both focus handlers with the volume field, while its keys and spins have handlers of
    // their own.
    link(m_AutoFractionSpin, wxEVT_KILL_FOCUS, &Self::OnSpinKillFocus, this);
    link(m_AutoFractionSpin, wxEVT_SET_FOCUS, &Self::OnSpinSetFocus, this);
    link(m_AutoFractionSpin, wxEVT_KEY_DOWN, &Self::OnFractionKeyDown, this);
    link(m_AutoFractionSpin, wxEVT_SPINCTRL, &Self::OnFractionSpin, this);
    // The presets share two handlers, which rely on the event's id to tell the rows apart.
    for (int preset = 0; preset < PresetCount; ++preset)
    {
        link(m_PresetRadio[preset], wxEVT_RADIOBUTTON, &Self::OnDefaultVolRadio, this);
        link(m_PresetSpin[preset], wxEVT_SPINCTRL, &Self::OnDefaultVolSpin, this);
    }
    // The id narrows each link to one timer; without it, each handler would be a candidate for the
    // ticks of all four.
    link(this, wxEVT_TIMER, &Self::OnPinTimer, this, ID_PIN_TIMER);
    link(this, wxEVT_TIMER, &Self::OnLimitTimer, this, ID_LIMIT_TIMER);
    link(this, wxEVT_TIMER, &Self::OnSpareTimer, this, ID_SPARE_TIMER);
    link(this, wxEVT_TIMER, &Self::OnPortfolioTimer, this, ID_PORTFOLIO_TIMER);
}
