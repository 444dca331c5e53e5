/*
 * Builds the conditional order dialog's window: it creates the controls, arranges them with sizers
 * and routes their events to handler methods that CondOrderDialog3 overrides. The constructor runs
 * the build steps in a fixed order, and they share the control pointers held as members: three
 * steps create controls, BuildSizers places them, and BindHandlers connects them last. Controls
 * become children of the dialog, of the estimates panel or of a condition page, so their parent
 * window destroys them. The destructor runs the same BindHandlers list in reverse mode before the
 * base classes tear the window down.
 */
#include "orders/CondOrderDialog3UI.h"

#include <initializer_list>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

#include "orders/HandlerLinks.h"
#include "orders/OrderFormParts.h"
#include "orders/OrderTypeTip.h"
#include "orders/PresetVolumes.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProSpinCtrl.h"
#include "ui/TIKOProStockCombo.h"

using OrderFormParts::Centred;
using OrderFormParts::Expanded;

namespace
{
// The ladder's floor in pixels, width then height; the sizers may give it more.
const wxSize LadderMinSize(300, 300);

// Shown on the price page. The string pieces join with nothing between them, so the spaces at
// their ends are part of the text. The \n breaks stay when Wrap later adds its own.
const wxString PriceConditionNote =
    "Order bersyarat Price berlaku selama order Active di hari yang sama.\nJika order belum tereksekusi "
    "sampai jam "
    "perdagangan tutup di hari yang sama,\nmaka order akan dinon-aktifkan secara otomatis oleh server di jam "
    "17.00 "
    "WIB.\nSetelah jam tersebut, nasabah boleh mengaktifkan kembali order ini,\ndan akan berlaku untuk esok "
    "hari.\nUntuk order yang ditambahkan syarat Volume,\ntidak akan dijalankan di sesi pre-closing, closing "
    "dan "
    "post-closing\nkarena bid offer tidak diupdate lagi dan mekanisme perdagangan melalui "
    "auction.\n\nApabila "
    "kondisi pada order ini terpenuhi, maka Untuk order BUY\nakan memperhitungkan cash / limit "
    "trading.\nUntuk order "
    "SELL akan memperhitungkan jumlah saham yang tersedia.\n";
// Shown on the time page. The seven calendar days it names match the week that the date pickers
// cover when a server time is given.
const wxString TimeConditionNote =
    "Order bersyarat Time akan dijalankan jika Active di waktu yang ditentukan.\nJika syarat waktu melebihi "
    "7 hari "
    "kalender sejak order dibuat\natau sejak order diaktifkan, maka order akan dinon-aktifkan "
    "secara\notomatis oleh "
    "server di jam 17:00 WIB.\nSetelah jam tersebut, nasabah boleh mengaktifkan kembali order ini.\n";
// Used on the time page alone, under its main note; the price page's note already ends with the
// same wording.
const wxString SettlementNote =
    "Apabila kondisi pada order ini terpenuhi, maka Untuk order BUY\nakan "
    "memperhitungkan cash / limit trading.\nUntuk order SELL akan memperhitungkan jumlah "
    "saham yang tersedia.";
// Indonesian wording of the disclaimer; its English counterpart follows, and a change to one needs
// the same change in the other.
const wxString DisclaimerIndonesian = "Disclaimer:\nZoziv Ezovuroda tidak memberikan jaminan atas "
                                      "Conditional Order yang sudah dikirimkan dalam "
                                      "membatasi potensi kerugian ataupun memastikan potensi "
                                      "keuntungan\nAnda Menerima seluruh resiko yang mungkin "
                                      "timbul dalam penggunaan Conditional Order\nZoziv Ezovuroda "
                                      "merekomendasikan anda untuk berkonsultasi terlebih "
                                      "dahulu dengan \nCustomer Care sebelum menggunakan Conditional Order";
const wxString DisclaimerEnglish = "Disclaimer:\nZoziv Ezovuroda does not provide any guarantee of a "
                                   "Conditional Order sent in limiting your "
                                   "potential losses or ensuring potential gains\nYou accept all risks which "
                                   "may occur associated with the use of "
                                   "Conditional Order\nZoziv Ezovuroda recommends you to consult in advance "
                                   "with Customer Care before using a "
                                   "Conditional Order";

/// The width the condition pages' notes wrap at.
constexpr int kNoteWidth = 420;

// The parent owns the label, so callers keep the pointer for access and never delete it.
wxStaticText* Text(wxWindow* parent, const wxString& label, long style = 0)
{
    return new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, style);
}

// Fills the list in the order given and selects the first item, so a new choice has a valid index
// before the order is loaded. The list must not be empty, as index 0 has to exist. Item order
// carries meaning: with {"Buy", "Sell"}, index 0 is Buy and 1 is Sell, the same numbers SetOrder
// takes for the side.
wxChoice* Choice(wxWindow* parent, std::initializer_list<const char*> items)
{
    auto* choice = new wxChoice(parent, wxID_ANY);
    for (const char* item : items)
        choice->Append(item);
    choice->SetSelection(0);
    return choice;
}

// An invalid initial date makes wxWidgets show today. No style here allows an empty date, so the
// picker holds a date from the start.
wxDatePickerCtrl* DatePicker(wxWindow* parent)
{
    return new wxDatePickerCtrl(parent, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
}

/// A form row of the left column: caption (1) and control (3), both centred.
wxBoxSizer* LabelledRow(wxWindow* caption, wxWindow* control)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The shares 1 and 3 give the caption about a quarter of the row: in a row 400 pixels wide,
    // about 100 for the caption and 300 for the control. Rows built by hand in BuildSizers repeat
    // these shares to line up.
    row->Add(caption, 1, Centred, 1);
    row->Add(control, 3, Centred, 1);
    return row;
}

// Takes the text colour first, then the background. The system colours are read once, at the call,
// so a later change of the desktop theme isn't followed.
void Colour(wxWindow* window, wxSystemColour text, wxSystemColour background)
{
    window->SetForegroundColour(wxSystemSettings::GetColour(text));
    window->SetBackgroundColour(wxSystemSettings::GetColour(background));
}
} // namespace

// BuildSizers needs the pointers that the three steps before it set. Handlers are bound last, so
// events raised while controls are created, such as a text change from an initial value, don't
// reach a half-built dialog. Each timer has its own id because both report to the dialog.
CondOrderDialog3UI::CondOrderDialog3UI(wxWindow* parent, const OrderLayoutConcerns& concerns, wxWindowID id,
                                       const wxString& title, const wxPoint& pos, const wxSize& size,
                                       long style)
    : DialogBase(parent, id, title, pos, size, style), m_PinTimer(this, ID_PIN_TIMER),
      m_LimitTimer(this, ID_LIMIT_TIMER)
{
    // Sets a minimum only; the default second size leaves growth unlimited.
    SetSizeHints(wxSize(MinWidth, MinHeight), wxDefaultSize);
    BuildOrderControls(concerns);
    BuildConditionPages();
    BuildSideControls(concerns);
    BuildSizers();
    BindHandlers(true);
}

// The child controls are still alive here, since the window base class destroys them afterwards.
// Unbinding first keeps a late event, such as a focus loss during teardown, from calling a handler
// on an object whose members are gone.
CondOrderDialog3UI::~CondOrderDialog3UI()
{
    BindHandlers(false);
}

// Creates the left column and the account picker. Creation order is also wxWidgets' default tab
// order, so moving a line can change how the keyboard walks through the form.
void CondOrderDialog3UI::BuildOrderControls(const OrderLayoutConcerns& concerns)
{
    m_AccountCaption = Text(this, "Acc");
    m_AccountCombo = new TIKOProAccountCombo(this, ID_ACCOUNT);
    m_SideCaption = Text(this, "Entry");
    m_SideChoice = Choice(this, {"Buy", "Sell"});
    m_StockCaption = Text(this, "Stock:");
    // The combo is given the reference data and accounts from the concerns, which have to outlive
    // the dialog.
    m_StockCombo = new TIKOProStockCombo(this, concerns.reference, concerns.accounts, ID_STOCK);
    // The type caption and choice are created but hidden, with "Normal (Limit)" selected.
    // BuildSizers still places them, so the pointers must stay valid.
    m_TypeCaption = Text(this, "Type:");
    m_TypeCaption->Hide();
    m_TypeChoice = Choice(this, {"Normal (Limit)", "Market"});
    m_TypeChoice->SetToolTip(OrderTypeTip);
    m_TypeChoice->Hide();
    m_PriceCaption = Text(this, "Price:");
    m_PriceText = new wxTextCtrl(this, wxID_ANY, "0");
    m_PriceSpin = OrderFormParts::PriceStepper(this, ID_PRICE_SPIN, "wxSpinButton");
    m_VolumeCaption = Text(this, "Volume:");
    // The text "0" and the initial value 0 agree, and the range runs from 0 to MaxVolume. Zero can
    // therefore be entered here, and refusing it is left to later checks.
    m_VolumeSpin = new TIKOProSpinCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                       0, MaxVolume, 0, "wxSpinCtrl");
    // Must exist before the captions and values below, which are its children and are laid out
    // inside it.
    m_InfoPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    m_StockValueCaption = Text(m_InfoPanel, "Stock Value:");
    m_TransFeeCaption = Text(m_InfoPanel, "Trans Fee:");
    m_NetCaption = Text(m_InfoPanel, "Payable:");
    // Loops over the addresses of the members, not their values, so each new label is stored in
    // the member itself.
    for (wxStaticText** value : {&m_StockValueLabel, &m_TransFeeLabel, &m_NetLabel})
        *value = OrderFormParts::EstimateValue(m_InfoPanel);
}

// Creates both pages as children of the notebook but doesn't add them as tabs; BuildSizers does
// that once each page has its own layout.
void CondOrderDialog3UI::BuildConditionPages()
{
    // The explicit style replaces the notebook's default one, leaving out close buttons and tab
    // dragging, so the customer can't remove or reorder the two pages.
    m_ConditionBook = new wxAuiNotebook(this, ID_CONDITION_BOOK, wxDefaultPosition, wxDefaultSize,
                                        wxAUI_NB_TOP | wxAUI_NB_TAB_FIXED_WIDTH | wxTAB_TRAVERSAL);
    m_PricePage = new wxPanel(m_ConditionBook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_PriceRefChoice = Choice(m_PricePage, {"Last Done Price", "Best Bid Price", "Best Offer Price"});
    // The equal comparison is no longer offered.
    m_PriceOpChoice = Choice(m_PricePage, {"Higher Than Or Equal To", "Lower Than Or Equal To"});
    m_PriceCondText = new wxTextCtrl(m_PricePage, wxID_ANY, wxEmptyString);
    // Joins the volume condition to the price condition; it starts unticked, so a new form has a
    // price condition alone.
    m_VolumeCheck = new wxCheckBox(m_PricePage, wxID_ANY, "And");
    m_VolumeRefChoice = Choice(m_PricePage, {"Best Bid Volume", "Best Offer Volume"});
    m_VolumeOpChoice = Choice(m_PricePage, {"Higher Than Or Equal To", "Lower Than Or Equal To"});
    m_VolumeCondText = new wxTextCtrl(m_PricePage, wxID_ANY, wxEmptyString);
    m_PriceNote = Text(m_PricePage, PriceConditionNote);
    // Unwrapped, its longest line set the notebook's width, and its share of
    // the dialog scaled the form and the ladder beside it past a big screen.
    m_PriceNote->Wrap(kNoteWidth);
    // This label and the expiry picker stay hidden, and their row takes no space while both are.
    m_SpareLabel = Text(m_PricePage, "MyLabel");
    m_SpareLabel->Hide();
    m_ExpiryPicker = DatePicker(m_PricePage);
    m_ExpiryPicker->Hide();

    m_TimePage = new wxPanel(m_ConditionBook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_DateCaption = Text(m_TimePage, "Date");
    m_DatePicker = DatePicker(m_TimePage);
    m_TimeCaption = Text(m_TimePage, "Time");
    // An invalid initial time makes wxWidgets show the current time.
    m_TimePicker = new wxTimePickerCtrl(m_TimePage, wxID_ANY, wxDefaultDateTime, wxDefaultPosition,
                                        wxDefaultSize, wxTP_DEFAULT, wxDefaultValidator, "timectrl");
    m_ExpAfterCaption = Text(m_TimePage, "Exp After:");
    m_ExpAfterPicker = DatePicker(m_TimePage);
    m_TimeNote = Text(m_TimePage, TimeConditionNote);
    m_TimeNote->Wrap(kNoteWidth);
    m_BuySellNote = Text(m_TimePage, SettlementNote);
    m_BuySellNote->Wrap(kNoteWidth);
}

// Creates what stands beside and below the form: quote box, ladder, preset volumes, buttons and
// disclaimers.
void CondOrderDialog3UI::BuildSideControls(const OrderLayoutConcerns& concerns)
{
    m_QuoteBox = OrderFormParts::QuoteBox(this, concerns);
    m_OrderBook = OrderFormParts::Ladder(this, concerns);
    m_OrderBook->SetMinSize(LadderMinSize);
    m_DefaultVolCaption = Text(this, "Default Vol", wxALIGN_CENTRE_HORIZONTAL);
    // Fills both preset arrays. BindHandlers later walks PresetCount entries of each, so this call
    // has to come first.
    PresetVolumes::Create(this, ID_FIRST_PRESET, m_PresetRadio, m_PresetSpin, concerns.numbers);
    m_ActivateCheck = new wxCheckBox(this, wxID_ANY, "Activate");
    m_SetDefaultButton = new wxButton(this, wxID_ANY, "Set Default");
    // No standard ids: only the window class decides what ends the dialog.
    m_OkButton = new wxButton(this, wxID_ANY, "OK");
    m_CancelButton = new wxButton(this, wxID_ANY, "Cancel");
    m_DisclaimerId = Text(this, DisclaimerIndonesian);
    Colour(m_DisclaimerId, wxSYS_COLOUR_INFOBK, wxSYS_COLOUR_CAPTIONTEXT);
    m_DisclaimerEn = Text(this, DisclaimerEnglish);
    Colour(m_DisclaimerEn, wxSYS_COLOUR_INFOBK, wxSYS_COLOUR_BTNTEXT);
}

// Arranges existing controls from the inside out: form, condition pages, market column, then the
// whole dialog. In each Add, the second argument is the share of spare space along the sizer and
// the last is a border, which counts only when the flags name a side; wxEXPAND alone names none.
void CondOrderDialog3UI::BuildSizers()
{
    auto* form = new wxBoxSizer(wxVERTICAL);
    form->Add(LabelledRow(m_SideCaption, m_SideChoice), 1, wxEXPAND, 1);
    // The combo sits in a sizer of its own so it can have a wider border while the row keeps the 1
    // to 3 split of the other rows.
    auto* stockBox = new wxBoxSizer(wxHORIZONTAL);
    stockBox->Add(m_StockCombo, 1, Centred, 3);
    auto* stockRow = new wxBoxSizer(wxHORIZONTAL);
    stockRow->Add(m_StockCaption, 1, Centred, 1);
    stockRow->Add(stockBox, 3, wxEXPAND, 0);
    form->Add(stockRow, 1, wxEXPAND, 1);
    // Both controls are hidden, so the sizer skips this row and its share isn't counted.
    form->Add(LabelledRow(m_TypeCaption, m_TypeChoice), 1, wxEXPAND, 5);
    auto* priceBox = new wxBoxSizer(wxHORIZONTAL);
    priceBox->Add(m_PriceText, 1, Centred, 0);
    // Share 0 keeps the stepper at its natural width, and the text field takes the rest.
    priceBox->Add(m_PriceSpin, 0, Centred, 0);
    auto* priceRow = new wxBoxSizer(wxHORIZONTAL);
    priceRow->Add(m_PriceCaption, 1, Centred, 1);
    priceRow->Add(priceBox, 3, wxEXPAND, 1);
    form->Add(priceRow, 1, wxEXPAND, 1);
    form->Add(LabelledRow(m_VolumeCaption, m_VolumeSpin), 1, wxEXPAND, 1);
    // Captions and values are paired by position, so both lists must keep the same order.
    OrderFormParts::LayOutEstimates(m_InfoPanel, {m_StockValueCaption, m_TransFeeCaption, m_NetCaption},
                                    {m_StockValueLabel, m_TransFeeLabel, m_NetLabel});
    auto* infoBox = new wxBoxSizer(wxVERTICAL);
    infoBox->Add(m_InfoPanel, 1, Expanded, 1);
    // Four shown rows have one share each and the estimates have four, so in a column 400 pixels
    // high each row gets about 50 and the estimates about 200, if the minimum sizes allow.
    form->Add(infoBox, 4, wxEXPAND, 1);

    auto* pricePage = new wxBoxSizer(wxVERTICAL);
    // The choices as wide as their longest item, the value taking the spare
    // width: equal shares would scale the row to three of its widest choice.
    const auto conditionRow = [pricePage](wxWindow* reference, wxWindow* op, wxWindow* value)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(reference, 0, Centred, 1);
        row->Add(op, 0, Centred, 1);
        row->Add(value, 1, Centred, 1);
        // Share 0 keeps each condition row at its natural height when the page grows.
        pricePage->Add(row, 0, wxEXPAND, 1);
    };
    conditionRow(m_PriceRefChoice, m_PriceOpChoice, m_PriceCondText);
    auto* andRow = new wxBoxSizer(wxHORIZONTAL);
    andRow->Add(m_VolumeCheck, 0, Centred, 1);
    pricePage->Add(andRow, 0, wxEXPAND, 1);
    conditionRow(m_VolumeRefChoice, m_VolumeOpChoice, m_VolumeCondText);
    auto* priceNoteBox = new wxBoxSizer(wxVERTICAL);
    priceNoteBox->Add(m_PriceNote, 1, Expanded, 1);
    pricePage->Add(priceNoteBox, 0, wxEXPAND, 1);
    pricePage->Add(LabelledRow(m_SpareLabel, m_ExpiryPicker), 0, wxEXPAND, 1);
    // Each page is laid out and fitted before it is added to the notebook, so it arrives with a
    // usable size.
    m_PricePage->SetSizer(pricePage);
    m_PricePage->Layout();
    pricePage->Fit(m_PricePage);

    auto* timePage = new wxBoxSizer(wxVERTICAL);
    timePage->Add(LabelledRow(m_DateCaption, m_DatePicker), 0, wxEXPAND, 1);
    timePage->Add(LabelledRow(m_TimeCaption, m_TimePicker), 0, wxEXPAND, 1);
    auto* gap = new wxBoxSizer(wxHORIZONTAL);
    gap->AddStretchSpacer(1);
    timePage->Add(gap, 0, wxEXPAND, 1);
    // Kept in a member, unlike the other rows, so that it can still be reached after this method
    // ends.
    m_ExpirySizer = LabelledRow(m_ExpAfterCaption, m_ExpAfterPicker);
    timePage->Add(m_ExpirySizer, 0, wxEXPAND, 1);
    auto* notes = new wxBoxSizer(wxVERTICAL);
    notes->Add(m_TimeNote, 1, Expanded, 1);
    notes->Add(m_BuySellNote, 0, wxALL, 5);
    timePage->Add(notes, 0, wxEXPAND, 1);
    m_TimePage->SetSizer(timePage);
    m_TimePage->Layout();
    timePage->Fit(m_TimePage);

    // The order of these calls sets the page indexes: 0 for price and volume, 1 for date and time.
    // The price page is the one selected at the start.
    m_ConditionBook->AddPage(m_PricePage, "Price and Vol", true);
    m_ConditionBook->AddPage(m_TimePage, "Date and Time", false);

    auto* quote = OrderFormParts::MarketColumn(m_QuoteBox, m_OrderBook, 0);

    auto* account = new wxBoxSizer(wxHORIZONTAL);
    account->Add(m_AccountCaption, 0, wxALL, 1);
    account->Add(m_AccountCombo, 0, Expanded, 1);

    // The form has one share, the notebook and market column two each, and the presets keep their
    // natural width. With 1000 pixels left after the presets, that is about 200, 400 and 400,
    // unless a minimum size needs more.
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(form, 1, wxEXPAND, 1);
    body->Add(m_ConditionBook, 2, Expanded, 0);
    body->Add(quote, 2, wxEXPAND | wxRIGHT, 5);
    body->Add(PresetVolumes::Column(m_DefaultVolCaption, m_PresetRadio, m_PresetSpin), 0, wxEXPAND, 5);

    auto* settings = new wxBoxSizer(wxHORIZONTAL);
    settings->Add(m_ActivateCheck, 0, Centred, 1);
    settings->Add(m_SetDefaultButton, 0, Centred, 1);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_OkButton, 1, Centred, 1);
    buttons->Add(m_CancelButton, 1, Centred, 1);

    auto* disclaimers = new wxBoxSizer(wxVERTICAL);
    disclaimers->Add(m_DisclaimerId, 1, Expanded, 0);
    disclaimers->Add(m_DisclaimerEn, 1, Expanded, 0);

    // The body is the one part with a share, so extra height goes to it and the other rows keep
    // theirs.
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(account, 0, wxEXPAND, 1);
    main->Add(body, 1, wxEXPAND, 5);
    main->Add(settings, 0, wxEXPAND, 1);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL, 1);
    main->Add(disclaimers, 0, wxEXPAND, 1);
    // The dialog takes ownership of the whole sizer tree. Fit comes last because it measures the
    // finished contents, including the notebook pages added above.
    SetSizer(main);
    Layout();
    main->Fit(this);
}

// One list serves both connecting and disconnecting, so the two can't drift apart: a handler added
// here is also removed by the destructor. Removal has to name the same control, event, method and
// id as the connection did. The methods are virtual, so naming them through this class still runs
// the overrides in CondOrderDialog3.
void CondOrderDialog3UI::BindHandlers(bool bind)
{
    using Self = CondOrderDialog3UI;
    const HandlerLinks link(bind);
    link(m_SideChoice, wxEVT_CHOICE, &Self::OnOrderChoice, this);
    link(m_PriceText, wxEVT_KEY_DOWN, &Self::OnPriceKeyDown, this);
    // wxWidgets expects focus handlers to call Skip on the event, or the native control may miss
    // the focus change and misplace its caret.
    link(m_PriceText, wxEVT_KILL_FOCUS, &Self::OnPriceKillFocus, this);
    link(m_PriceText, wxEVT_SET_FOCUS, &Self::OnPriceSetFocus, this);
    link(m_PriceText, wxEVT_TEXT, &Self::OnPriceText, this);
    // One arrow click can raise both a direction event and wxEVT_SPIN, so the three price handlers
    // must not each count it as a step.
    link(m_PriceSpin, wxEVT_SPIN, &Self::OnPriceSpinThumbTrack, this);
    link(m_PriceSpin, wxEVT_SPIN_DOWN, &Self::OnPriceSpinDown, this);
    link(m_PriceSpin, wxEVT_SPIN_UP, &Self::OnPriceSpinUp, this);
    link(m_VolumeSpin, wxEVT_KEY_DOWN, &Self::OnVolumeKeyDown, this);
    link(m_VolumeSpin, wxEVT_KILL_FOCUS, &Self::OnVolumeKillFocus, this);
    link(m_VolumeSpin, wxEVT_SET_FOCUS, &Self::OnVolumeSetFocus, this);
    link(m_VolumeSpin, wxEVT_SPINCTRL, &Self::OnVolumeSpin, this);
    // All presets share two handlers, which have to tell the preset from the event's id or source
    // control.
    for (int preset = 0; preset < PresetCount; ++preset)
    {
        link(m_PresetRadio[preset], wxEVT_RADIOBUTTON, &Self::OnDefaultVolRadio, this);
        link(m_PresetSpin[preset], wxEVT_SPINCTRL, &Self::OnDefaultVolSpin, this);
    }
    link(m_SetDefaultButton, wxEVT_BUTTON, &Self::OnSetDefaultClick, this);
    link(m_OkButton, wxEVT_BUTTON, &Self::OnOkClick, this);
    link(m_CancelButton, wxEVT_BUTTON, &Self::OnCancelClick, this);
    // Both timers send the same event type to the dialog; the id is what keeps a PIN tick from
    // running the limit handler.
    link(this, wxEVT_TIMER, &Self::OnPinTimer, this, ID_PIN_TIMER);
    link(this, wxEVT_TIMER, &Self::OnLimitTimer, this, ID_LIMIT_TIMER);
}
