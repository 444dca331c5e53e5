/*
 * Runs the GTC order window: it passes the user's input to m_Form, shows the form's state again
 * through Mirror, and sends the finished order. Picks and clicks change the form first and call
 * Mirror after, so the controls follow the form. A send goes from OnExecute through the PIN gate
 * to ConfirmAndSend, which builds a ticket from ReadEntry, asks for confirmation and starts the
 * polled request; OnSendTimer shows the answer and ends the window. An account that needed a PIN
 * prompt becomes the current one through ApplyVerifiedAccount, while other picks only reach the
 * form through TakeAccount.
 */
#include "orders/GTCOrderDialog.h"

#include <utility>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/datetime.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceData.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "orders/OrderFormParts.h"
#include "orders/core/GtcExpiry.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "platform/ExchangeClock.h"
#include "settings/AppConfig.h"
#include "ui/CustomButton.h"
#include "ui/ModalPrompt.h"
#include "ui/OrderBoardPanel.h"
#include "ui/OrderBoardPanelEvent.h"
#include "ui/OrderConfirmationDlg2.h"
#include "ui/PriceSelectEvent.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/core/Utf8.h"

namespace
{
// The code a dismissed window ends with, which sets it apart from the wxID_OK of an answered send.
constexpr int kGtcCancelled = 16;
constexpr int kGtcPinPollMilliseconds = 50;
constexpr int kGtcSendPollMilliseconds = 50;
// The upper end for stepping the fraction field by key; the lower end is 1.
constexpr int kMaxFractions = 999;

// wxDateTime counts months from 0 and chrono from 1: 15 March goes in as month 3 - 1 = 2. ToDay
// adds the 1 back, so a day survives the round trip.
wxDateTime ToDateTime(std::chrono::sys_days day)
{
    const std::chrono::year_month_day date(day);
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(static_cast<unsigned>(date.day())),
                      static_cast<wxDateTime::Month>(static_cast<unsigned>(date.month()) - 1),
                      static_cast<int>(date.year()));
}

std::chrono::sys_days ToDay(const wxDateTime& date)
{
    using namespace std::chrono;
    return sys_days(year(date.GetYear()) / month(static_cast<unsigned>(date.GetMonth()) + 1) /
                    day(static_cast<unsigned>(date.GetDay())));
}
} // namespace

// m_Editor and m_Requests both work on m_Form, and m_Requests gets Mirror as its callback so that
// it can have the controls shown anew.
GTCOrderDialog::GTCOrderDialog(wxWindow* parent, const Services& services, wxWindowID id,
                               const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : OrderFormHandlers(parent, services.layout, id, title, pos, size, style),
      m_Form(services.layout.numbers,
             PriceFractions::FromSettings(services.settings.Get().m_FractionLimit,
                                          services.settings.Get().m_FractionValue),
             OrderFormRules::Gtc),
      m_Accounts(services.layout.accounts), m_Reference(services.layout.reference),
      m_Servers(services.servers), m_Session(services.session), m_Settings(services.settings),
      m_Shortcuts(services.shortcuts), m_ServerTime(services.serverTime), m_Replies(services.replies),
      m_LocalIp(services.localIp),
      m_Editor(
          m_Form, services.settings,
          FormControls(nullptr, {this, m_AccountCaption, m_SideCaption, m_SessionCaption, m_StockCaption,
                                 m_PriceCaption, m_VolumeCaption, m_ExpiryCaption, m_BoardCaption,
                                 m_ValidityCaption, m_DefaultVolCaption, m_AutoCheck, m_AutoFractionLabel})),
      m_Requests(m_Form, services.servers, services.session, [this] { Mirror(); }),
      m_SendRequest(services.joiner, kGtcSendPollMilliseconds),
      m_PinGate(this, services.servers, services.session, services.layout.accounts, kGtcPinPollMilliseconds)
{
    m_Editor.SetUp(m_Price, m_Accounts.GetAccountTable());
    LabelSelectors();
    ApplyColours(m_Settings.Get().m_Skin);

    // The form, the stock list and the portfolio request all start from the same current account.
    // Whether it is a one-day account goes to both the form and the list, which must agree.
    const std::string account = m_Accounts.GetCurrentAccount();
    m_Form.SetAccount(account, m_Accounts.IsOneDayAccount(account));
    UseStockList(m_Accounts.IsOneDayAccount(account));
    m_Requests.RequestPortfolio(account);

    // The range is worked out once, when the window opens, and is set before the initial date so
    // that the date falls into a range already in force.
    const GtcExpiry::Range expiry = GtcExpiry::RangeFor(Now());
    m_ExpiryPicker->SetRange(ToDateTime(expiry.first), ToDateTime(expiry.last));
    m_ExpiryPicker->SetValue(ToDateTime(expiry.initial));

    Bind(EVT_TIKOPRO_COMBO, &GTCOrderDialog::OnComboSelected, this);
    Bind(EVT_ORDERBOARDPANEL, &GTCOrderDialog::OnBoardSelected, this);
    Bind(wxEVT_BUTTON, &GTCOrderDialog::OnExecute, this, ID_EXECUTE);
    BindFormEvents();
    // Bound after the dialog base's hook, so it runs first and passes the key on to it.
    Bind(wxEVT_CHAR_HOOK, &GTCOrderDialog::OnCharHook, this);

    Mirror();
    // Put off until the event loop runs again, when the construction is complete.
    CallAfter(&GTCOrderDialog::FixTabOrder);
    Layout();
    GetSizer()->Fit(this);
    SetSendButtons({m_ExecuteButton});
}

GTCOrderDialog::~GTCOrderDialog() = default;

// The one clock of this window: the expiry range and the order's effective day both come from it,
// so they cannot disagree about today. The server's time is used when a source was given,
// otherwise the exchange's wall clock.
std::chrono::sys_seconds GTCOrderDialog::Now() const
{
    if (m_ServerTime)
        return m_ServerTime();
    return ExchangeWallClockNow();
}

void GTCOrderDialog::LabelSelectors()
{
    using OrderFormParts::LabelToggles;
    LabelToggles(m_BoardPanel, {"Regular", "Tunai"});
    LabelToggles(m_ValidityPanel, {"Day", "Session"});
}

void GTCOrderDialog::ApplyColours(const std::string& skin)
{
    m_Editor.Paint(skin, {m_AccountCaption,    m_SideCaption,     m_SessionCaption,      m_StockCaption,
                          m_PriceCaption,      m_VolumeCaption,   m_AvailableVolCaption, m_AvailableVolLabel,
                          m_AutoFractionLabel, m_ExpiryCaption,   m_BoardCaption,        m_ValidityCaption,
                          m_StockValueCaption, m_StockValueLabel, m_TransFeeCaption,     m_TransFeeLabel,
                          m_NetCaption,        m_NetLabel,        m_NoticeLabel,         m_DefaultVolCaption,
                          m_AutoCheck},
                   {m_AvailablePanel, m_EstimatePanel, m_AvailableVolCaption, m_AvailableVolLabel,
                    m_StockValueCaption, m_StockValueLabel, m_TransFeeCaption, m_TransFeeLabel, m_NetCaption,
                    m_NetLabel, m_NoticeLabel, m_DefaultVolCaption, m_ExpiryCaption},
                   {m_AllLimitButton, m_AllCashButton, m_ExecuteButton, m_ClearButton, m_CancelButton});
}

void GTCOrderDialog::UseStockList(bool oneDay)
{
    m_Editor.UseStockList(m_Reference, oneDay);
}

// Shows the form's state in the controls. Call it after the form has changed, as it reads the form
// and not the event.
void GTCOrderDialog::Mirror()
{
    m_Editor.Show();
}

// Fills the window for an order chosen elsewhere. The stock is looked up first, and the result
// goes into the form with the order; when it is not found, the order is still shown, but no limit
// is requested and the price is not selected.
void GTCOrderDialog::SetOrder(int side, const wxString& account, const wxString& stock, const wxString& board,
                              double price)
{
    const std::string code = Utf8(stock);
    m_AccountCombo->SetText(account);
    const bool found = m_Editor.FindStock(stock);
    const bool oneDay = m_Accounts.IsOneDayAccount(Utf8(account));
    UseStockList(oneDay);
    m_Form.SetOrder(side, Utf8(account), oneDay, code, Utf8(board), price, found);
    // A price of 0 or less leaves m_Price and its field as they were.
    if (price > 0)
    {
        m_Price = price;
        // A dialog on screen takes the price only now: the user confirms the price asked for.
        if (IsShown())
            m_PriceText->GetValidator()->TransferToWindow();
    }
    // The lookup may have put another text in the picker: the form's goes back in.
    m_Editor.ForgetStock();
    ApplySide(side);
    if (!found)
        return;
    m_PriceText->SelectAll();
    m_Requests.RequestTransactionLimit(m_Form.GetAccount(), code);
}

void GTCOrderDialog::FixTabOrder()
{
    OrderTabs(nullptr);
}

// OnSendTimer passes this flag on with the answer, so it has to be brought up to date whenever the
// account to send for changes.
void GTCOrderDialog::UpdateSyariahFlag(const wxString& account)
{
    m_Syariah = m_Accounts.IsSyariahAccount(Utf8(account));
}

// Moves the form and the stock list to `account` together and shows the result. It leaves the
// picker's text and the current account alone; ApplyVerifiedAccount sets those.
void GTCOrderDialog::TakeAccount(const std::string& account)
{
    const bool oneDay = m_Accounts.IsOneDayAccount(account);
    m_Form.SetAccount(account, oneDay);
    UseStockList(oneDay);
    Mirror();
}

void GTCOrderDialog::OnComboSelected(TIKOProComboEvent& event)
{
    if (event.GetId() == ID_ACCOUNT)
    {
        const wxString account = m_AccountCombo->GetValue();
        CheckAccountPin(account);
        // Read from the picker again instead of using `account`: a PIN check that has already
        // called back may have put its verified account there.
        TakeAccount(Utf8(m_AccountCombo->GetValue()));
        m_SideChoice->SetFocus();
    }
    else if (event.GetId() == ID_STOCK)
    {
        m_Form.PickStock(Utf8(m_StockCombo->GetValue()));
        Mirror();
        m_PriceText->SetFocus();
    }
    // Asked for after either pick, with the account from the picker and the stock from the form,
    // which PickStock has just updated.
    m_Requests.RequestTransactionLimit(Utf8(m_AccountCombo->GetValue()), m_Form.GetStockText());
}

void GTCOrderDialog::OnBoardSelected(OrderBoardPanelEvent& event)
{
    // Skipped before the ids are compared, so the event travels on even when neither selector sent
    // it.
    event.Skip();
    // The validity's clicks are the selector's own; only the board changes the keys.
    if (event.GetId() == m_BoardPanel->GetId())
        m_Form.SelectBoard(event.GetSelection());
    else if (event.GetId() == m_ValidityPanel->GetId())
        m_Form.SelectValidity(event.GetSelection());
    else
        return;
    Mirror();
}

void GTCOrderDialog::OnSideChoice(wxCommandEvent& /*event*/)
{
    // The side goes first, then the figures, and the display last, so that Mirror shows estimates
    // and available volume worked out after the change.
    ApplySide(m_SideChoice->GetSelection());
    m_Form.UpdateEstimates();
    m_Form.UpdateAvailableVolume();
    Mirror();
}

void GTCOrderDialog::OnPriceKillFocus(wxFocusEvent& event)
{
    // Focus events must be skipped, or the native control misses its own focus handling.
    event.Skip();
    m_Requests.RequestTransactionLimit(Utf8(m_AccountCombo->GetValue()), m_Form.GetStockText());
}

void GTCOrderDialog::OnVolumeKillFocus(wxFocusEvent& event)
{
    event.Skip();
    m_Editor.TakeVolume();
}

void GTCOrderDialog::OnVolumeSetFocus(wxFocusEvent& event)
{
    m_Editor.SelectLater(event);
}

void GTCOrderDialog::OnFractionKeyDown(wxKeyEvent& event)
{
    // As the volume's: the field's own stepping is kept from it.
    if (const std::optional<bool> up = OrderFormEditor::StepKey(event))
    {
        // Kept within 1 to 999: Up at 999 stays at 999 and Down at 1 stays at 1. A key that
        // StepKey gives no direction for changes nothing here.
        const int fractions = m_AutoFractionSpin->GetValue();
        m_AutoFractionSpin->SetValue(*up ? std::min(fractions + 1, kMaxFractions)
                                         : std::max(fractions - 1, 1));
    }
}

// Nothing to follow up: ReadEntry takes the fraction count from the editor when the order is sent.
void GTCOrderDialog::OnFractionSpin(wxSpinEvent& /*event*/) {}

void GTCOrderDialog::OnExpiryChanged(wxDateEvent& event)
{
    const std::chrono::sys_days picked = ToDay(event.GetDate());
    // GtcExpiry::Picked decides which day stands for the one picked. The picker is written only
    // when the two differ, and SetValue raises no date event, so this handler is not entered
    // again.
    const std::chrono::sys_days kept = GtcExpiry::Picked(picked);
    if (kept != picked)
        m_ExpiryPicker->SetValue(ToDateTime(kept));
}

void GTCOrderDialog::OnPresetSelected(wxCommandEvent& event)
{
    m_Editor.ChoosePreset(event.GetId());
}

void GTCOrderDialog::OnPresetChanged(wxSpinEvent& event)
{
    m_Editor.ChangePreset(event.GetId());
}

void GTCOrderDialog::OnDismiss()
{
    // ConfirmAndSend may have left Execute disabled for a send still out.
    m_ExecuteButton->Enable();
    EndAndFree(kGtcCancelled);
}

// Ends the window with `code` and destroys it only if it was marked to free itself, has no modal
// loop and has no send out. A modal window is left to the caller that ran it. Destruction goes
// through CallAfter so that the handler now running can return first.
void GTCOrderDialog::EndAndFree(int code)
{
    EndWith(code);
    // A send still out shows its answer first and frees the dialog then.
    if (m_FreeWhenEnded && !IsModal() && !m_SendRequest.IsBusy())
        CallAfter([this] { Destroy(); });
}

void GTCOrderDialog::OnCharHook(wxKeyEvent& event)
{
    // Passed on in every case: the dialog base's Esc and Enter come after.
    event.Skip();
    // Without a shortcut source the command is empty, and OnEnter still gets the key.
    const std::string command = m_Shortcuts ? m_Shortcuts(event) : std::string();
    m_Editor.OnEnter(event, command);
}

// Makes `account` the current one everywhere: the engine's accounts, the picker, the flag for the
// answer's texts, the form with its stock list, and the portfolio. It is called only when the PIN
// gate reports a prompt.
void GTCOrderDialog::ApplyVerifiedAccount(const std::string& account)
{
    m_Accounts.SetCurrentAccount(account);
    // The text is set only when it differs, so a picker already showing the account is not
    // touched.
    if (m_AccountCombo->GetValue() != wxString::FromUTF8(account))
        m_AccountCombo->SetText(wxString::FromUTF8(account));
    UpdateSyariahFlag(wxString::FromUTF8(account));
    TakeAccount(account);
    m_Requests.RequestPortfolio(account);
}

void GTCOrderDialog::CheckAccountPin(const wxString& account)
{
    // A check that prompted switches the whole window to the verified account; one that did not
    // only moves the form, and the engine's current account stays as it is.
    m_PinGate.CheckAccount(Utf8(account), [this](const std::string& verified, bool prompted)
                           { prompted ? ApplyVerifiedAccount(verified) : TakeAccount(verified); });
}

void GTCOrderDialog::OnExecute(wxCommandEvent& /*event*/)
{
    // An Enter queued while a send runs finds Execute disabled.
    if (!m_ExecuteButton->IsEnabled() || !m_Editor.ValidateFields())
        return;
    // Sending is reached only through the gate's last callback. The one before it switches the
    // account when a prompt was shown, so ReadEntry finds the verified account in the picker.
    m_PinGate.CheckForSend(
        Utf8(m_AccountCombo->GetValue()),
        [this](const std::string& verified, bool prompted)
        {
            if (prompted)
                ApplyVerifiedAccount(verified);
        },
        [this] { ConfirmAndSend(); });
}

// Gathers the order at the moment of sending. Account, stock, price, volume and fractions come
// from the controls as typed, while board, validity and fees come from the form. A volume or
// fraction count without a value is entered as 0, and the ticket's Refusal judges the entry before
// anything is sent.
GtcOrderEntry GTCOrderDialog::ReadEntry() const
{
    GtcOrderEntry entry;
    AdvancedOrderEntry& order = entry.order;
    order.side = m_SideChoice->GetSelection() == AdvancedOrderForm::Sell ? AdvancedOrderForm::Sell
                                                                         : AdvancedOrderForm::Buy;
    order.board = m_Form.GetBoard();
    order.validity = m_Form.GetValidity();
    order.account = Utf8(m_AccountCombo->GetValue());
    order.stock = Utf8(m_StockCombo->GetValue());
    order.price = m_Editor.TypedPrice();
    order.volume = m_Editor.TypedVolume().value_or(0);
    order.autoTicked = m_AutoCheck->GetValue();
    order.fractions = m_Editor.TypedFractions().value_or(0);
    order.feeBuy = m_Form.GetLimit().feeBuy;
    order.feeSell = m_Form.GetLimit().feeSell;
    // The choice counts from 0 and the session ids from 1: the first entry gives 0 + 1 = 1.
    entry.sessionId = m_SessionChoice->GetSelection() + 1;
    // Cut down to the whole day: 14:30 on the 6th gives the 6th.
    entry.effective = std::chrono::floor<std::chrono::days>(Now());
    entry.due = ToDay(m_ExpiryPicker->GetValue());
    return entry;
}

// Execute is disabled on entry and enabled again on each way out that sends nothing: a refusal, or
// a confirmation not answered with OK. After an OK it stays disabled while the send is out.
void GTCOrderDialog::ConfirmAndSend()
{
    m_ExecuteButton->Disable();
    const GtcOrderTicket ticket(ReadEntry());
    const std::string refusal = ticket.Refusal();
    if (!refusal.empty())
    {
        ModalPrompt::ShowMessage(wxString::FromUTF8(refusal), "Warning!!!", wxOK | wxCENTRE, this);
        m_ExecuteButton->Enable();
        return;
    }
    // Worked out once, so the request, the flag for the answer's texts and the account taken at
    // the end all use the same order. `handOn` holds it by reference and must therefore run before
    // this method returns, as it does within Ask.
    const thread_wrapper::GtcOrder order = ticket.Order();
    // Handed on at the OK click: the confirmation's teardown comes after.
    const auto handOn = [this, &order]
    {
        // The answer's texts follow the account sent for.
        UpdateSyariahFlag(wxString::FromUTF8(order.account));
        // The worker is filled completely between Prepare and Start; the session's cookies and the
        // server are read at this point, not when the window opened.
        thread_wrapper::newgtcorderthread& worker = m_SendRequest.Prepare();
        worker.m_Cookies = m_Session.GetCookies();
        worker.m_Transfer = m_Servers.GetTransfer();
        worker.m_Replies = m_Replies;
        worker.SetOrder(m_Servers.Get(), m_Session.GetUserId(), m_LocalIp ? m_LocalIp() : std::string(),
                        order);
        m_SendRequest.Start([this](int status, const std::string& body) { OnSendTimer(status, body); });
    };
    if (OrderConfirmationDlg2::Ask(this, wxString::FromUTF8(ticket.Confirmation(m_Form.GetNumbers())),
                                   handOn) != wxID_OK)
    {
        m_ExecuteButton->Enable();
        return;
    }
    // Puts the form on the account sent for, which OnSendTimer reads back from it.
    TakeAccount(order.account);
}

void GTCOrderDialog::OnSendTimer(int status, const std::string& body)
{
    // Only an answer that counts as sent makes the form's account the current one. The window ends
    // in either case, after the answer was shown.
    if (HeldOrderGate::ShowAnswer(status, body, m_Syariah, this).sent)
        m_Accounts.SetCurrentAccount(m_Form.GetAccount());
    // Also after a Cancel while the send was out: the dialog is hidden already and goes now.
    EndAndFree(wxID_OK);
}
