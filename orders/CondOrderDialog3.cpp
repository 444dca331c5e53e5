/*
 * Runs the entry form for a conditional order, from prefilling to the collected request. User
 * input and SetOrder feed m_Form, which holds price, volume, side and fees, and the Show methods
 * copy its results back to the controls. Picking an account or stock also switches lists and
 * market views and may start a request for the transaction limit, whose reply updates the
 * estimates. OK passes through the PIN check, the field validation and CondOrderTicket::Collect;
 * the order then stands in m_Order and End tells the caller before the dialog closes.
 */
#include "orders/CondOrderDialog3.h"

#include <climits>
#include <initializer_list>
#include <utility>

#include <fmt/format.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/CashFlowRequests.h"
#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceData.h"
#include "orders/OrderFormEditor.h"
#include "orders/core/ConditionCode.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "settings/AppConfig.h"
#include "ui/CustomAUIMaterialTabArt.h"
#include "ui/CustomAUITabArt.h"
#include "ui/ModalPrompt.h"
#include "ui/PriceSelectEvent.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/NumberText.h"
#include "ui/core/Utf8.h"

namespace
{
using Windows = std::initializer_list<wxWindow*>;

constexpr int kPinPollMilliseconds = 50;
const wxColour kLabelText(240, 240, 240);
const wxColour kEstimateBackground(0, 0, 0);

void Select(wxChoice* choice, int item)
{
    // An index outside the list clears the choice instead of reaching SetSelection: with three
    // items, 3 and -1 both give no selection.
    choice->SetSelection(item >= 0 && item < static_cast<int>(choice->GetCount()) ? item : wxNOT_FOUND);
}

void SetLabelIfChanged(wxStaticText* label, const std::string& text)
{
    const wxString value = wxString::FromUTF8(text);
    // The estimates are shown again at each keystroke and step, so an unchanged text is left alone
    // to spare the repaint.
    if (label->GetLabel() != value)
        label->SetLabel(value);
}

/// A date the picker may take: inside its range, when it has one.
void SetDate(wxDatePickerCtrl* picker, const wxDateTime& date)
{
    wxDateTime first;
    wxDateTime last;
    if (!date.IsValid())
        return;
    // The comparison is by day, so a time late on the last day still passes. A date outside the
    // range is dropped, not moved to the nearest end, and the picker keeps its value.
    if (picker->GetRange(&first, &last) && ((first.IsValid() && date.GetDateOnly() < first.GetDateOnly()) ||
                                            (last.IsValid() && date.GetDateOnly() > last.GetDateOnly())))
        return;
    picker->SetValue(date);
}

/// A number read from a field as the order request carries it: digits
/// only; "" for a field that reads as none.
std::string PlainDigits(const std::optional<double>& value)
{
    // The format ignores the customer's locale, so no grouping marks get in: 12500.0 becomes
    // "12500".
    return value ? fmt::format("{:.0f}", *value) : std::string();
}

wxDateTime ParseTime(const wxString& text)
{
    wxDateTime time;
    // Empty or unreadable text gives an invalid date, which SetDate ignores and SetOrder tests for
    // before it sets the time.
    if (text.empty() || !time.ParseFormat(text, CondOrderTicket::kTimeFormat))
        return wxInvalidDateTime;
    return time;
}
} // namespace

// The layout base has created the controls before the number fields attach to them here. Fields
// given a pointer, such as &m_Price, share that variable with SetOrder, which stores a value there
// for the field to show. The volume field takes its limits from the spin control, so the two
// accept the same range.
CondOrderDialog3::CondOrderDialog3(wxWindow* parent, const Services& services)
    : CondOrderDialog3UI(parent, services.layout),
      m_Form(services.layout.numbers, PriceFractions::FromSettings(services.settings.Get().m_FractionLimit,
                                                                   services.settings.Get().m_FractionValue)),
      m_Accounts(services.layout.accounts), m_Reference(services.layout.reference),
      m_Servers(services.servers), m_Session(services.session), m_Settings(services.settings),
      m_Now(services.now), m_PriceField(*m_PriceText, *m_PriceCaption, AdvancedOrderForm::PriceKind(),
                                        services.layout.numbers, &m_Price),
      m_VolumeField(*m_VolumeSpin, *m_VolumeCaption,
                    NumberFieldKind::Whole(m_VolumeSpin->GetMax(), m_VolumeSpin->GetMin()),
                    services.layout.numbers),
      m_PriceConditionField(*m_PriceCondText, "Price Condition", AdvancedOrderForm::PriceKind(),
                            services.layout.numbers, &m_PriceConditionValue),
      m_VolumeConditionField(*m_VolumeCondText, "Volume Condition", NumberFieldKind::Whole(INT_MAX),
                             services.layout.numbers, &m_VolumeConditionValue),
      m_PinCheck(this, services.servers, services.session, services.layout.accounts, kPinPollMilliseconds)
{
    // The reply table needs its columns before OnLimitReply has a body read into it.
    TableSchemas::DeclareTransactionLimit(m_LimitReply);
    // A copy taken once: later changes to the settings do not show in it.
    const AppConfig::Values settings = m_Settings.Get();

    m_PriceSpin->SetRange(0, PriceFractions::kMaxPrice);
    m_AccountCombo->SetDataTable(&m_Accounts.GetAccountTable());
    UseStockList(m_Accounts.GetCurrentAccount());
    // These start without a choice, so a condition is not preset by whichever item happens to be
    // first.
    for (wxChoice* choice : {m_PriceRefChoice, m_PriceOpChoice, m_VolumeRefChoice, m_VolumeOpChoice})
        choice->SetSelection(wxNOT_FOUND);
    m_SideChoice->SetSelection(AdvancedOrderForm::Buy);
    m_SideChoice->SetFocus();

    // The pickers open on the exchange's date and time: left as the toolkit
    // makes them, they show the computer's, hours away abroad.
    const bool fromServer = services.serverTime && services.serverTime->IsValid();
    const wxDateTime opened = fromServer ? *services.serverTime : Now();
    for (wxDatePickerCtrl* picker : {m_DatePicker, m_ExpiryPicker, m_ExpAfterPicker})
    {
        // With a server time the pickers accept that day and the week after it: opened on the
        // 10th, they run from the 10th to the 17th. Without one they get no range here. SetDate
        // later checks prefilled dates against this range.
        if (fromServer)
            picker->SetRange(opened.GetDateOnly(), opened.GetDateOnly() + wxDateSpan::Week());
        picker->SetValue(opened);
    }
    m_TimePicker->SetValue(opened);

    for (wxWindow* label : Windows{m_AccountCaption, m_SideCaption, m_StockCaption, m_PriceCaption,
                                   m_TypeCaption, m_VolumeCaption, m_DateCaption, m_TimeCaption,
                                   m_ExpAfterCaption, m_PriceNote, m_TimeNote, m_BuySellNote, m_VolumeCheck})
        label->SetForegroundColour(kLabelText);
    for (wxWindow* estimate : Windows{m_InfoPanel, m_StockValueCaption, m_TransFeeCaption, m_NetCaption,
                                      m_StockValueLabel, m_TransFeeLabel, m_NetLabel, m_DefaultVolCaption})
    {
        estimate->SetBackgroundColour(kEstimateBackground);
        estimate->SetForegroundColour(kLabelText);
    }
    m_ExpirySizer->ShowItems(false);

    // The form must know the preset volumes before ChoosePreset can pick one of them.
    m_Form.SetPresets(settings.m_PresetVol, settings.m_DefaultVol);
    for (int preset = 0; preset < PresetCount; ++preset)
        m_PresetSpin[preset]->SetValue(settings.m_PresetVol[preset]);
    // A stored index outside the presets leaves the radio buttons and the volume as they are.
    if (settings.m_DefaultVol >= 0 && settings.m_DefaultVol < PresetCount)
    {
        m_PresetRadio[settings.m_DefaultVol]->SetValue(true);
        m_Form.ChoosePreset(settings.m_DefaultVol);
        m_VolumeSpin->SetValue(m_Form.GetVolume());
    }

    Bind(EVT_TIKOPRO_COMBO, &CondOrderDialog3::OnComboSelect, this);
    Bind(EVT_PRICE_SELECT, &CondOrderDialog3::OnPriceSelect, this);
    // The layout's PIN and limit timers stay idle: the PIN check and the
    // limit request poll through their own members.
    CallAfter(&CondOrderDialog3::FixTabOrder);
    Layout();
    SetSendButtons({m_OkButton});
}

CondOrderDialog3::~CondOrderDialog3() = default;

wxDateTime CondOrderDialog3::Now() const
{
    // A clock handed in through the services takes precedence over the exchange's time.
    return m_Now ? m_Now() : ExchangeNow();
}

void CondOrderDialog3::FixTabOrder()
{
    // Each window is placed right behind the previous one, so the list reads in Tab order after
    // the account box. The windows must be siblings for MoveAfterInTabOrder to work.
    wxWindow* previous = m_AccountCombo;
    for (wxWindow* window :
         Windows{m_SideChoice, m_StockCombo, m_PriceText, m_PriceSpin, m_VolumeSpin, m_ConditionBook,
                 m_ActivateCheck, m_SetDefaultButton, m_OkButton, m_CancelButton})
    {
        window->MoveAfterInTabOrder(previous);
        previous = window;
    }
}

void CondOrderDialog3::UseStockList(const std::string& account)
{
    // One-day accounts choose from a stock list of their own. This has to follow each change of
    // account, or the box would offer the former account's stocks.
    m_StockCombo->SetDataTable(m_Accounts.IsOneDayAccount(account) ? &m_Reference.GetOneDayStockListTable()
                                                                   : &m_Reference.GetStockListTable());
}

// The skin is compared with the translated names, so it must be given in the interface's current
// language; a name that does not match gets the default colours and tab art.
void CondOrderDialog3::ApplyTheme(const std::string& skin)
{
    wxColour background(16, 16, 16);
    wxColour text(192, 192, 192);
    wxAuiTabArt* art = nullptr;
    if (skin == _("Dark").utf8_string())
    {
        background = wxColour(0, 0, 0);
        text = wxColour(240, 240, 240);
        art = new CustomAUITabArt(wxColour(48, 48, 48));
    }
    else if (skin == _("Material").utf8_string())
    {
        background = wxColour(0, 0, 0);
        text = wxColour(255, 255, 255);
        art = new CustomAUIMaterialTabArt(wxColour(109, 110, 112), wxColour(248, 156, 62),
                                          wxColour(0, 92, 161));
    }
    else
    {
        art = new CustomAUITabArt();
    }
    SetBackgroundColour(background);
    // The notebook takes ownership of the art object, which is why it is created with new and not
    // deleted here.
    m_ConditionBook->SetArtProvider(art);
    // The tabs take the art's heights only once the book is laid out anew.
    wxSizeEvent resize(m_ConditionBook->GetClientSize(), m_ConditionBook->GetId());
    resize.SetEventObject(m_ConditionBook);
    m_ConditionBook->GetEventHandler()->ProcessEvent(resize);
    // ApplySideColours paints these two and the dialog again in the side's colour, so a theme
    // applied after it replaces that background.
    for (wxWindow* window : Windows{m_AccountCaption, m_ActivateCheck})
    {
        window->SetForegroundColour(text);
        window->SetBackgroundColour(background);
    }
    m_OrderBook->m_grid->ApplyTheme(skin);
    m_QuoteBox->ApplyTheme(skin);
    Refresh();
}

void CondOrderDialog3::ShowStock(const wxString& stock)
{
    // A stock code containing "-R" is looked up on the .TN board, others on .RG: "ABCD-R" gives
    // "OB.ABCD-R.TN" for the ladder and "SQ.ABCD-R.TN" for the quote box.
    const wxString board = stock.Contains("-R") ? ".TN" : ".RG";
    m_OrderBook->SetStock("OB." + stock + board, false);
    m_QuoteBox->SetStock("SQ." + stock + board);
}

void CondOrderDialog3::SetOrder(bool active, const wxString& account, unsigned side, const wxString& stock,
                                int price, int volume, const wxString& condition, int priceCondition,
                                int volumeCondition, const wxString& timeCondition, const wxString& expiry)
{
    // Without an account the remaining arguments are ignored and the customer starts at the
    // account box.
    if (account.empty())
    {
        m_AccountCombo->SetFocus();
        Refresh();
        return;
    }
    m_AccountCombo->SetText(account);
    UseStockList(Utf8(account));
    m_Form.SetAccount(Utf8(account), m_Accounts.IsOneDayAccount(Utf8(account)));
    // A side above 1 opens as a buy.
    const int chosen = side > 1 ? AdvancedOrderForm::Buy : static_cast<int>(side);
    m_SideChoice->SetSelection(chosen);
    // Selecting an item from code sends no choice event, so the side is applied by hand. This also
    // moves the focus to the stock box.
    ApplySideColours(chosen);

    if (!stock.empty())
    {
        // Asked for early; the reply refreshes the estimates through OnLimitReply when it arrives.
        RequestTransactionLimit(Utf8(account), Utf8(stock));
        m_StockCombo->SetText(stock);
        m_Form.PickStock(Utf8(stock));
        ShowStock(stock);
    }
    // A price of 0 with a real volume means an order without a price, and the field is locked at
    // "0". Price 0 with volume 0 is a blank form and stays editable, as does price 1500 with
    // volume 5.
    if (volume < 1 || price != 0)
    {
        m_Price = price;
        m_PriceText->Enable();
        // A dialog on screen takes the price now; a hidden one when it is shown.
        if (IsShown())
            m_PriceText->GetValidator()->TransferToWindow();
        else
            m_Form.SetPriceText(std::to_string(price));
    }
    else
    {
        m_Price = 0;
        // ChangeValue raises no text event, so the form is told the price separately below.
        m_PriceText->ChangeValue("0");
        m_PriceText->Disable();
        m_Form.SetPriceText("0");
    }
    m_Form.SetVolume(volume);
    m_VolumeSpin->SetValue(volume);
    m_PriceSpin->SetValue(m_Form.GetPriceStep());

    const ConditionChoice choice = ConditionCode::Parse(Utf8(condition));
    // A negative page means the condition names no tab; the notebook then stays where it is and
    // neither branch below fills anything.
    if (choice.page >= 0)
        m_ConditionBook->SetSelection(static_cast<size_t>(choice.page));
    if (choice.page == 0)
    {
        Select(m_PriceRefChoice, choice.priceRef);
        Select(m_PriceOpChoice, choice.priceOp);
        m_PriceConditionValue = priceCondition;
        m_VolumeCheck->SetValue(choice.withVolume);
        // Without a volume part the volume choices and the stored volume value are left untouched.
        if (choice.withVolume)
        {
            Select(m_VolumeRefChoice, choice.volumeRef);
            Select(m_VolumeOpChoice, choice.volumeOp);
            m_VolumeConditionValue = volumeCondition;
        }
        SetDate(m_ExpiryPicker, ParseTime(expiry));
    }
    else if (choice.page == 1)
    {
        const wxDateTime time =
            ParseTime(wxString::FromUTF8(ConditionCode::NormaliseTime(Utf8(timeCondition))));
        // The date can be dropped as out of range while the time of day is still taken over just
        // below.
        SetDate(m_DatePicker, time);
        if (time.IsValid())
            m_TimePicker->SetValue(time);
    }
    // On a visible dialog the stored condition values have to be pushed into their fields here, as
    // the transfer made on showing is already past.
    if (IsShown())
        for (wxTextCtrl* field : {m_PriceCondText, m_VolumeCondText})
            field->GetValidator()->TransferToWindow();
    m_ActivateCheck->SetValue(active);
    ShowEstimates();
    Refresh();
}

void CondOrderDialog3::ApplySideColours(int side)
{
    // No selection keeps the present colours and estimates; the focus moves to the stock box
    // either way.
    if (side == AdvancedOrderForm::Buy || side == AdvancedOrderForm::Sell)
    {
        // The side goes into the form first, because the view's background is read from it on the
        // next line.
        m_Form.ApplySide(side);
        const FormColour colour = m_Form.GetView().background;
        const wxColour background(static_cast<unsigned char>(colour.red),
                                  static_cast<unsigned char>(colour.green),
                                  static_cast<unsigned char>(colour.blue));
        for (wxWindow* window : Windows{this, m_AccountCaption, m_PriceCaption, m_VolumeCaption,
                                        m_StockCaption, m_TypeCaption, m_DefaultVolCaption, m_ActivateCheck})
        {
            window->SetBackgroundColour(background);
            window->Refresh();
        }
        UpdateOrderValue();
        Refresh();
    }
    m_StockCombo->SetFocus();
}

void CondOrderDialog3::UpdateOrderValue()
{
    // Has the form work the amounts out again before they are shown. Handlers that have just
    // changed the form through one of its own setters call ShowEstimates directly.
    m_Form.UpdateEstimates();
    ShowEstimates();
}

void CondOrderDialog3::ShowEstimates()
{
    const AdvancedOrderView& view = m_Form.GetView();
    SetLabelIfChanged(m_StockValueLabel, view.stockValue);
    SetLabelIfChanged(m_TransFeeLabel, view.transFee);
    SetLabelIfChanged(m_NetCaption, view.netCaption);
    SetLabelIfChanged(m_NetLabel, view.net);
}

// Writes the form's stepped price over whatever was typed, so it suits steps and picked prices but
// not typing, where OnPriceText leaves the text alone. ChangeValue keeps this from coming back as
// a text event, and the comparisons skip controls that already agree.
void CondOrderDialog3::ShowPrice()
{
    const wxString text = wxString::FromUTF8(FormatNumber(m_Form.GetNumbers(), 0, m_Form.GetPriceStep()));
    if (m_PriceText->GetValue() != text)
        m_PriceText->ChangeValue(text);
    if (m_PriceSpin->GetValue() != m_Form.GetPriceStep())
        m_PriceSpin->SetValue(m_Form.GetPriceStep());
    ShowEstimates();
}

void CondOrderDialog3::OnComboSelect(TIKOProComboEvent& event)
{
    if (event.GetId() == ID_ACCOUNT)
    {
        const std::string account = Utf8(m_AccountCombo->GetValue());
        m_Form.SetAccount(account, m_Accounts.IsOneDayAccount(account));
        UseStockList(account);
        // Only the check: an order goes out on OK alone, never on a change of account.
        m_PinCheck.Verify(account,
                          [this](const TradingPinCheck::Result& result)
                          {
                              if (TellPinOutcome(result))
                                  m_Order.account = result.account;
                          });
        m_SideChoice->SetFocus();
        return;
    }
    if (event.GetId() != ID_STOCK)
        return;
    const wxString stock = m_StockCombo->GetValue();
    // The form learns the stock before the limit is requested, so the reply is applied to the
    // stock it was asked for.
    m_Form.PickStock(Utf8(stock));
    ShowStock(stock);
    m_PriceText->SetFocus();
    RequestTransactionLimit(Utf8(m_AccountCombo->GetValue()), Utf8(stock));
}

void CondOrderDialog3::OnPriceSelect(PriceSelectEvent& event)
{
    // When the form does not take the price, the field and the stepper stay as they are.
    if (m_Form.SelectPrice(event.GetPrice()))
        ShowPrice();
}

void CondOrderDialog3::OnOrderChoice(wxCommandEvent& /*event*/)
{
    ApplySideColours(m_SideChoice->GetSelection());
}

void CondOrderDialog3::OnPriceKeyDown(wxKeyEvent& event)
{
    // StepKey yields a direction for a key that steps and nothing for other keys, which leave the
    // price alone.
    if (const std::optional<bool> up = OrderFormEditor::StepKey(event))
    {
        m_Form.StepPrice(*up);
        ShowPrice();
    }
}

void CondOrderDialog3::OnPriceKillFocus(wxFocusEvent& event)
{
    // The event is passed on because the native control needs it to finish its own focus handling.
    event.Skip();
    RequestTransactionLimit(Utf8(m_AccountCombo->GetValue()), Utf8(m_StockCombo->GetValue()));
}

void CondOrderDialog3::OnPriceSetFocus(wxFocusEvent& event)
{
    event.Skip();
    // Selected once the focus change is over; done at once, the control's own handling could drop
    // the selection again.
    CallAfter([this] { m_PriceText->SelectAll(); });
}

void CondOrderDialog3::OnPriceText(wxCommandEvent& event)
{
    // The stepper follows the text rounded to its step; the text stays as typed.
    m_Form.SetPriceText(Utf8(event.GetString()));
    if (m_PriceSpin->GetValue() != m_Form.GetPriceStep())
        m_PriceSpin->SetValue(m_Form.GetPriceStep());
    ShowEstimates();
}

void CondOrderDialog3::OnPriceSpinThumbTrack(wxSpinEvent& event)
{
    // The stepper does not move the price by itself: the form works out the steps.
    event.Veto();
}

void CondOrderDialog3::StepPriceLater(bool up)
{
    // wxGTK puts a vetoed value back after the handler, and a value set
    // inside it starts another step: the step lands once the click is over.
    CallAfter(
        [this, up]
        {
            m_Form.StepPrice(up);
            ShowPrice();
        });
}

void CondOrderDialog3::OnPriceSpinDown(wxSpinEvent& event)
{
    // Vetoed so that the control's own step does not land beside the form's, which follows the
    // price fractions.
    event.Veto();
    StepPriceLater(false);
}

void CondOrderDialog3::OnPriceSpinUp(wxSpinEvent& event)
{
    event.Veto();
    StepPriceLater(true);
}

void CondOrderDialog3::OnVolumeKeyDown(wxKeyEvent& event)
{
    if (const std::optional<bool> up = OrderFormEditor::StepKey(event))
    {
        // The form decides the new volume and the control is then set to what the form holds.
        m_Form.StepVolume(*up);
        m_VolumeSpin->SetValue(m_Form.GetVolume());
        ShowEstimates();
    }
}

void CondOrderDialog3::OnVolumeKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // Picks up a number typed into the field that has not been reported as a spin event.
    m_Form.SetVolume(m_VolumeSpin->GetValue());
    ShowEstimates();
}

void CondOrderDialog3::OnVolumeSetFocus(wxFocusEvent& event)
{
    event.Skip();
    // The pair -1, -1 selects the whole text; it is deferred for the same reason as in the price
    // field.
    CallAfter([this] { m_VolumeSpin->SetSelection(-1, -1); });
}

void CondOrderDialog3::OnVolumeSpin(wxSpinEvent& /*event*/)
{
    m_Form.SetVolume(m_VolumeSpin->GetValue());
    ShowEstimates();
}

void CondOrderDialog3::OnDefaultVolRadio(wxCommandEvent& event)
{
    // When Choose reports false, the volume stays as it is. Otherwise the form already holds the
    // preset's volume and the control copies it.
    if (!PresetVolumes::Choose(event.GetId(), ID_FIRST_PRESET, m_Form, m_Settings))
        return;
    m_VolumeSpin->SetValue(m_Form.GetVolume());
    ShowEstimates();
}

void CondOrderDialog3::OnDefaultVolSpin(wxSpinEvent& event)
{
    // Stores the changed preset without touching the order's volume field.
    PresetVolumes::Store(event.GetId(), ID_FIRST_PRESET, m_PresetSpin, m_Form, m_Settings);
}

void CondOrderDialog3::OnSetDefaultClick(wxCommandEvent& /*event*/)
{
    const int active = m_ActivateCheck->GetValue() ? 1 : 0;
    // Update changes the settings in memory and Write then saves them. The activate box is the one
    // value of this form that is stored here.
    m_Settings.Update([active](AppConfig::Values& values) { values.m_CondOrderActiveDef = active; });
    m_Settings.Write();
}

void CondOrderDialog3::RequestTransactionLimit(const std::string& account, const std::string& stock)
{
    // A limit belongs to an account and a stock together, so half a pair sends nothing.
    if (account.empty() || stock.empty())
        return;
    // A newer pair replaces the request out: its reply is for a form no longer shown.
    m_LimitAccount = account;
    m_LimitStock = stock;
    // The request is filled in before Start sends it. It is a member because the reply comes in
    // after this method has returned.
    CashFlowRequests::PrepareTransactionLimit2(m_LimitRequest.Prepare(), m_Servers, m_Session, account,
                                               stock);
    m_LimitRequest.Start([this](int status, const std::string& body) { OnLimitReply(status, body); });
}

void CondOrderDialog3::OnLimitReply(int status, const std::string& body)
{
    // A failed request leaves the fees as they were.
    if (status == 200 && CashFlowRequests::ProcessTransactionLimit2(body, m_LimitReply) >= 0)
        m_Form.ReadLimit(m_LimitReply);
    // Runs after a failure too, with the fees the form already had.
    UpdateOrderValue();
}

// Takes one snapshot of the controls for both validation and collection. It reads the values of
// both condition pages; entry.condition.page tells which of them count.
CondOrderEntry CondOrderDialog3::ReadEntry() const
{
    CondOrderEntry entry;
    entry.side = m_SideChoice->GetSelection();
    entry.account = Utf8(m_AccountCombo->GetValue());
    entry.stock = Utf8(m_StockCombo->GetValue());
    // A price that does not read becomes "" and a volume that does not read becomes 0, leaving the
    // decision on them to CondOrderTicket.
    entry.priceText = PlainDigits(m_PriceField.Value());
    entry.volume = static_cast<int>(m_VolumeField.Value().value_or(0));
    const int page = m_ConditionBook->GetSelection();
    // A tab other than the first two, or no tab, is reported as -1.
    entry.condition.page = page == 0 || page == 1 ? page : -1;
    entry.condition.priceRef = m_PriceRefChoice->GetSelection();
    entry.condition.priceOp = m_PriceOpChoice->GetSelection();
    entry.condition.withVolume = m_VolumeCheck->GetValue();
    entry.condition.volumeRef = m_VolumeRefChoice->GetSelection();
    entry.condition.volumeOp = m_VolumeOpChoice->GetSelection();
    entry.priceConditionText = PlainDigits(m_PriceConditionField.Value());
    entry.volumeConditionText = PlainDigits(m_VolumeConditionField.Value());
    entry.priceExpiry = m_ExpiryPicker->GetValue();
    entry.orderDate = m_DatePicker->GetValue();
    entry.orderTime = m_TimePicker->GetValue();
    entry.timeExpiry = m_ExpAfterPicker->GetValue();
    entry.active = m_ActivateCheck->GetValue();
    return entry;
}

bool CondOrderDialog3::ValidateFields()
{
    // The condition's values count only on the price condition's page.
    const bool priced = m_ConditionBook->GetSelection() == 0;
    // First whether the numbers read at all, then the ticket's rules on the whole entry.
    // Evaluation stops at the first failure, so the customer is told of one problem at a time. The
    // volume condition is checked when its box is ticked on the price page.
    if (!NumberField::ValidateAll({&m_PriceField, &m_VolumeField}) ||
        (priced && !m_PriceConditionField.Validate()) ||
        (priced && m_VolumeCheck->GetValue() && !m_VolumeConditionField.Validate()))
        return false;
    const std::optional<CondOrderRefusal> refusal = CondOrderTicket::Validate(ReadEntry());
    if (!refusal)
        return true;
    wxWindow* focus = nullptr;
    // Each refusal field needs its own case, because focus starts as null and is used right after
    // the switch.
    switch (refusal->field)
    {
    case CondOrderField::Side:
        focus = m_SideChoice;
        break;
    case CondOrderField::Stock:
        focus = m_StockCombo;
        break;
    case CondOrderField::Price:
        focus = m_PriceText;
        break;
    case CondOrderField::Volume:
        focus = m_VolumeSpin;
        break;
    case CondOrderField::PriceRef:
        focus = m_PriceRefChoice;
        break;
    case CondOrderField::PriceOp:
        focus = m_PriceOpChoice;
        break;
    case CondOrderField::PriceCondition:
        focus = m_PriceCondText;
        break;
    case CondOrderField::VolumeRef:
        focus = m_VolumeRefChoice;
        break;
    case CondOrderField::VolumeOp:
        focus = m_VolumeOpChoice;
        break;
    case CondOrderField::VolumeCondition:
        focus = m_VolumeCondText;
        break;
    case CondOrderField::PriceExpiry:
        focus = m_ExpiryPicker;
        break;
    case CondOrderField::OrderDate:
        focus = m_DatePicker;
        break;
    case CondOrderField::TimeExpiry:
        focus = m_ExpAfterPicker;
        break;
    case CondOrderField::ConditionBook:
        focus = m_ConditionBook;
        break;
    }
    // The focus moves before the message opens, so the customer is at the right field once it
    // closes.
    focus->SetFocus();
    ModalPrompt::ShowMessage(wxString::FromUTF8(refusal->message), "Failed", wxOK | wxCENTRE, this);
    return false;
}

bool CondOrderDialog3::CollectOrder()
{
    if (!ValidateFields())
        return false;
    // The controls are read anew, and the current time goes in with them.
    CondOrderTicket::Collected collected = CondOrderTicket::Collect(ReadEntry(), Now());
    if (!collected.fields)
    {
        ModalPrompt::ShowMessage(wxString::FromUTF8(collected.refusal), "Failed Submitting", wxOK | wxCENTRE,
                                 this);
        return false;
    }
    // Replaced on success alone; after a refusal m_Order keeps what it held.
    m_Order = std::move(*collected.fields);
    return true;
}

void CondOrderDialog3::OnOkClick(wxCommandEvent& /*event*/)
{
    // The PIN comes before the field checks. SameAccount makes an answer for another account come
    // back as OtherAccount, which TellPinOutcome refuses.
    m_PinCheck.Verify(
        Utf8(m_AccountCombo->GetValue()),
        [this](const TradingPinCheck::Result& result) { OnPinChecked(result); },
        TradingPinCheck::Mode::SameAccount);
}

void CondOrderDialog3::OnPinChecked(const TradingPinCheck::Result& result)
{
    if (!TellPinOutcome(result))
        return;
    // After a PIN check that was not skipped, the stock list is set again for the account the
    // check reports.
    if (result.answer != PinAnswer::Skipped)
        UseStockList(result.account);
    // When the fields are refused, the dialog stays open for a correction and the next OK starts
    // again from the PIN check.
    if (CollectOrder())
        End(wxID_OK);
}

// Shared by the account change and OK: true for a verified PIN, false otherwise, with the reason
// already shown.
bool CondOrderDialog3::TellPinOutcome(const TradingPinCheck::Result& result)
{
    // Written for each outcome, so a cancelled or failed check also clears an earlier success.
    m_PinValid = result.outcome == TradingPinCheck::Outcome::Verified;
    const auto error = [this](const std::string& message)
    {
        ModalPrompt::ShowMessage(wxString::FromUTF8(message), "Error", wxOK | wxICON_ERROR | wxCENTRE, this);
    };
    switch (result.outcome)
    {
    // The customer's own cancel needs no message.
    case TradingPinCheck::Outcome::Cancelled:
        return false;
    case TradingPinCheck::Outcome::OtherAccount:
        error("Different Account");
        return false;
    case TradingPinCheck::Outcome::Invalid:
        error("Invalid PIN");
        return false;
    case TradingPinCheck::Outcome::Undecided:
    case TradingPinCheck::Outcome::Failed:
        // What the server or the transfer said, as the PIN check stored it.
        error(result.message.empty() ? m_Accounts.GetPinStatusText() : result.message);
        return false;
    case TradingPinCheck::Outcome::Verified:
        break;
    }
    return true;
}

void CondOrderDialog3::OnCancelClick(wxCommandEvent& /*event*/)
{
    Dismiss();
}

void CondOrderDialog3::OnDismiss()
{
    // Goes through End, not straight to EndWith, so the caller hears of a cancel as well.
    End(wxID_CANCEL);
}

void CondOrderDialog3::End(int code)
{
    // The caller's end first: an order leaves on the customer's OK, before
    // the dialog is hidden, which takes the GUI thread for milliseconds.
    if (m_OnEnd)
        m_OnEnd(code);
    EndWith(code);
}
