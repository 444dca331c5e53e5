/*
 * Carries a trailing order from the form's fields to the server and on to the end of the dialog,
 * for the sell and the buy side alike. Execute runs through OnExecute, the PIN gate,
 * ConfirmAndSend, the polled send and OnAnswer, each step started by the one before it. The fields
 * are read once into a ticket, and that ticket is what gets refused, confirmed or sent. Choosing
 * an account, stock or board works beside this path and feeds the title, stock list, quote box and
 * order book. m_Account and m_Syariah are shared by both paths, and OnAnswer relies on the values
 * set when the order was handed on.
 */
#include "orders/TrailingOrderController.h"

#include <algorithm>
#include <utility>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/notifmsg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "engine/accountdata/AccountData.h"
#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceData.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "orders/OrderFormEditor.h"
#include "orders/OrderFormParts.h"
#include "orders/TrailingOrderLayout.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "settings/AppConfig.h"
#include "ui/CustomButton.h"
#include "ui/ModalPrompt.h"
#include "ui/OrderBoardPanel.h"
#include "ui/OrderBoardPanelEvent.h"
#include "ui/OrderConfirmationDlg2.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/Utf8.h"

namespace
{
// The dialog's result for Cancel, which a caller can tell from the wxID_OK that follows an
// answered send.
constexpr int kTrailingCancelled = 16;
constexpr int kTrailingPollMilliseconds = 50;
// Limits stepping by key only: the volume field itself takes up to MaxVolumeLots.
constexpr int kTrailingMaxKeyVolume = 50000;
constexpr int kTrailingMaxFractions = 999;
constexpr int kNoticeSeconds = 5;

const wxColour kTrailingSellColour(69, 160, 73);
const wxColour kTrailingBuyColour(196, 42, 46);

// wxDateTime counts months from 0 and chrono from 1, hence the + 1: for 5 March GetMonth() gives
// 2, which becomes month 3.
std::chrono::sys_days TrailingDay(const wxDateTime& date)
{
    using namespace std::chrono;
    return sys_days(year(date.GetYear()) / month(static_cast<unsigned>(date.GetMonth()) + 1) /
                    day(static_cast<unsigned>(date.GetDay())));
}
} // namespace

// The layout's controls must exist before this runs, because the number fields take their limits
// from the spin controls: 0 to 2000000000 for the volume, 0 to 100 with two digits for the
// percentage, 1 to 999 for the fractions. A range changed in the layout therefore reaches the
// parsing here without a second edit, but one changed after construction does not.
TrailingOrderController::TrailingOrderController(TrailingOrderLayout& layout, const Services& services,
                                                 bool sell)
    : m_Layout(layout), m_Accounts(services.layout.accounts), m_Reference(services.layout.reference),
      m_Servers(services.servers), m_Session(services.session), m_Numbers(services.layout.numbers),
      m_ServerTime(services.serverTime), m_Replies(services.replies), m_LocalIp(services.localIp),
      m_RefreshLists(services.refreshLists), m_Notify(services.notify), m_Sell(sell),
      m_SendRequest(services.joiner, kTrailingPollMilliseconds),
      m_PinGate(&layout, services.servers, services.session, services.layout.accounts,
                kTrailingPollMilliseconds),
      m_Requests(services.servers, services.session, services.accountData.GetTransactionLimitTable(),
                 services.accountData.GetPortfolioTable()),
      m_VolumeField(*layout.m_VolumeSpin, *layout.m_VolumeCaption,
                    NumberFieldKind::Whole(layout.m_VolumeSpin->GetMax(), layout.m_VolumeSpin->GetMin()),
                    m_Numbers),
      m_PercentField(*layout.m_PercentSpin, *layout.m_PercentCaption,
                     NumberFieldKind::Fraction(static_cast<int>(layout.m_PercentSpin->GetDigits()),
                                               layout.m_PercentSpin->GetMax(),
                                               layout.m_PercentSpin->GetMin()),
                     m_Numbers),
      m_FractionField(
          *layout.m_FractionSpin, *layout.m_FractionCaption,
          NumberFieldKind::Whole(layout.m_FractionSpin->GetMax(), layout.m_FractionSpin->GetMin()), m_Numbers)
{
    TrailingOrderLayout& l = m_Layout;
    // A click on the ladder here selects a price and nothing else.
    l.m_OrderBook->m_AllowOrderActions = false;
    l.m_AccountCombo->SetDataTable(&m_Accounts.GetAccountTable());
    // m_OneDayList is still empty here and so equals neither true nor false, which makes this
    // first call install a stock list whatever the account's kind.
    UseAccount(m_Accounts.GetCurrentAccount());
    OrderFormParts::LabelToggles(l.m_BoardPanel, {"Regular", "Tunai"});

    const wxColour background(0, 0, 0);
    const wxColour text(240, 240, 240);
    l.SetBackgroundColour(background);
    l.SetForegroundColour(text);
    // Only direct children are visited, which is enough because the layout creates its captions
    // and check box with the dialog itself as parent.
    for (wxWindow* child : l.GetChildren())
        if (dynamic_cast<wxStaticText*>(child) != nullptr || dynamic_cast<wxCheckBox*>(child) != nullptr)
            child->SetForegroundColour(text);
    for (CustomButton* button : {l.m_ExecuteButton, l.m_CancelButton})
    {
        button->FaceColour = background;
        button->TextColour = text;
        button->FocusFaceColour = wxColour(40, 40, 40);
    }
    const std::string skin = services.settings.Get().m_Skin;
    l.m_QuoteBox->ApplyTheme(skin);
    l.m_OrderBook->m_grid->ApplyTheme(skin);
    // Without a server clock the picker keeps the date it was created with. The month goes back to
    // wxDateTime's count from 0, the reverse of TrailingDay.
    if (const std::optional<std::chrono::sys_days> today = ServerDay())
    {
        const std::chrono::year_month_day date(*today);
        l.m_DuePicker->SetValue(
            wxDateTime(static_cast<wxDateTime::wxDateTime_t>(static_cast<unsigned>(date.day())),
                       static_cast<wxDateTime::Month>(static_cast<unsigned>(date.month()) - 1),
                       static_cast<int>(date.year())));
    }
    m_Requests.RequestPortfolio(m_Accounts.GetCurrentAccount());
    l.Layout();
}

std::optional<std::chrono::sys_days> TrailingOrderController::ServerDay() const
{
    if (!m_ServerTime)
        return std::nullopt;
    // Drops the time of day, so 14:30 on a date gives that date. The day is the server clock's and
    // not the local machine's.
    return std::chrono::floor<std::chrono::days>(m_ServerTime());
}

std::string TrailingOrderController::Title(const std::string& account) const
{
    const std::string title = m_Sell ? "Trailing Sell Order" : "Trailing Buy Order";
    return m_Accounts.IsOneDayAccount(account) ? title + " - One Day" : title;
}

// Runs for every account change, with or without a verified PIN. The title is set each time, since
// it depends on the account, while the stock list is replaced only when the account's kind changes
// between one-day and other.
void TrailingOrderController::UseAccount(const std::string& account)
{
    m_Layout.SetTitle(wxString::FromUTF8(Title(account)));
    const bool oneDay = m_Accounts.IsOneDayAccount(account);
    if (m_OneDayList == oneDay)
        return;
    m_OneDayList = oneDay;
    m_Layout.m_StockCombo->SetDataTable(oneDay ? &m_Reference.GetOneDayStockListTable()
                                               : &m_Reference.GetStockListTable());
}

// Both keys are built from the stock and a board suffix: stock ABCD on the first board gives
// SQ.ABCD.RG and OB.ABCD.RG, and on the cash board SQ.ABCD.TN and OB.ABCD.TN. The board is
// corrected before the suffix is chosen, so ABCD-R gets .TN even when the user has just picked the
// other board.
void TrailingOrderController::ShowKeys()
{
    const std::string stock = Utf8(m_Layout.m_StockCombo->GetValue());
    OrderBoardPanel* board = m_Layout.m_BoardPanel;
    // A rights code trades on the cash board only.
    if (stock.find("-R") != std::string::npos && board->GetSelection() != 1)
        board->SetSelection(1);
    if (stock.empty())
        return;
    const std::string suffix = board->GetSelection() == 1 ? ".TN" : ".RG";
    m_Layout.m_QuoteBox->SetStock(wxString::FromUTF8("SQ." + stock + suffix));
    m_Layout.m_OrderBook->SetStock(wxString::FromUTF8("OB." + stock + suffix), false);
}

// Takes the account as given by the caller. The colour set here replaces the black background from
// the constructor, so a dialog shows its side's colour only after this call. With an empty stock,
// the market views stay as they are and no limit is requested.
void TrailingOrderController::SetOrder(const wxString& account, const wxString& stock)
{
    m_Account = Utf8(account);
    UseAccount(m_Account);
    m_Layout.m_AccountCombo->SetText(account);
    m_Layout.SetBackgroundColour(m_Sell ? kTrailingSellColour : kTrailingBuyColour);
    m_Layout.Refresh();
    m_Layout.m_StockCombo->SetFocus();
    if (stock.empty())
        return;
    const std::string suffix = m_Layout.m_BoardPanel->GetSelection() == 1 ? ".TN" : ".RG";
    m_Layout.m_QuoteBox->SetStock(wxString::FromUTF8("SQ." + Utf8(stock) + suffix));
    m_Layout.m_OrderBook->SetStock(wxString::FromUTF8("OB." + Utf8(stock) + suffix), false);
    m_Requests.RequestTransactionLimit(m_Account, Utf8(stock));
}

void TrailingOrderController::OnComboSelect(TIKOProComboEvent& event)
{
    if (event.GetId() == TrailingOrderLayout::ID_ACCOUNT)
    {
        const std::string account = Utf8(m_Layout.m_AccountCombo->GetValue());
        // When the gate had to prompt, the verified account also becomes the application's current
        // one and its portfolio is requested. Without a prompt only m_Account changes.
        m_PinGate.CheckAccount(account, [this](const std::string& verified, bool prompted)
                               { prompted ? ApplyVerifiedAccount(verified) : void(m_Account = verified); });
        // Not tied to the check's result: the title and stock list follow the picker, while
        // m_Account changes only through the callback.
        UseAccount(account);
    }
    else if (event.GetId() == TrailingOrderLayout::ID_STOCK)
    {
        ShowKeys();
        m_Layout.m_VolumeSpin->SetFocus();
    }
}

void TrailingOrderController::OnBoardSelect(OrderBoardPanelEvent& event)
{
    event.Skip();
    if (event.GetId() == m_Layout.m_BoardPanel->GetId())
        ShowKeys();
}

// Reached from the account picker and from Execute, in both cases only after a PIN prompt. The
// combo is written only when its text differs, as the picker normally shows this account already.
void TrailingOrderController::ApplyVerifiedAccount(const std::string& account)
{
    m_Account = account;
    m_Accounts.SetCurrentAccount(account);
    if (m_Layout.m_AccountCombo->GetValue() != wxString::FromUTF8(account))
        m_Layout.m_AccountCombo->SetText(wxString::FromUTF8(account));
    m_Syariah = m_Accounts.IsSyariahAccount(account);
    UseAccount(account);
    m_Requests.RequestPortfolio(account);
}

bool TrailingOrderController::ValidateFields()
{
    return NumberField::ValidateAll({&m_VolumeField, &m_PercentField, &m_FractionField});
}

// The enabled check stops a second order while one is being confirmed or sent, because
// ConfirmAndSend keeps the button disabled for that time. Bad fields end the attempt before any
// PIN is asked for. The trigger price is fetched only once the gate lets the send through, so it
// is the value at that moment; an empty function gives 0.
void TrailingOrderController::OnExecute(std::function<int()> triggerPrice)
{
    if (!m_Layout.m_ExecuteButton->IsEnabled() || !ValidateFields())
        return;
    m_PinGate.CheckForSend(
        Utf8(m_Layout.m_AccountCombo->GetValue()),
        [this](const std::string& verified, bool prompted)
        {
            if (prompted)
                ApplyVerifiedAccount(verified);
        },
        [this, triggerPrice = std::move(triggerPrice)]
        { ConfirmAndSend(triggerPrice ? triggerPrice() : 0); });
}

// Changes nothing in the form. An empty volume or percentage becomes 0, whereas an empty fraction
// field falls back to the spin control's own value. The execution is the index in the choice, so
// the entry "+3" gives 3. Without a server clock the effective date stays empty.
TrailingOrderEntry TrailingOrderController::ReadEntry(int triggerPrice) const
{
    const TrailingOrderLayout& l = m_Layout;
    TrailingOrderEntry entry;
    entry.side = m_Sell ? 1 : 0;
    entry.account = Utf8(l.m_AccountCombo->GetValue());
    entry.stock = Utf8(l.m_StockCombo->GetValue());
    entry.board = l.m_BoardPanel->GetSelection() == 1 ? 1 : 0;
    entry.volume = static_cast<int>(m_VolumeField.Value().value_or(0));
    entry.percent = m_PercentField.Value().value_or(0);
    entry.execution = l.m_ExecutionChoice->GetSelection();
    entry.autoTicked = l.m_AutoCheck->GetValue();
    entry.fractions = static_cast<int>(m_FractionField.Value().value_or(l.m_FractionSpin->GetValue()));
    entry.triggerPrice = triggerPrice;
    entry.effective = ServerDay();
    entry.due = TrailingDay(l.m_DuePicker->GetValue());
    return entry;
}

void TrailingOrderController::ConfirmAndSend(int triggerPrice)
{
    CustomButton* execute = m_Layout.m_ExecuteButton;
    execute->Disable();
    // A snapshot: the refusal test, the confirmation text and the request all use this ticket, so
    // what the user confirms is what is sent.
    const TrailingOrderTicket ticket(ReadEntry(triggerPrice));
    const std::string refusal = ticket.Refusal();
    if (!refusal.empty())
    {
        ModalPrompt::ShowMessage(wxString::FromUTF8(refusal), "Warning!!!", wxOK | wxCENTRE, &m_Layout);
        execute->Enable();
        return;
    }
    // The type of the account sent for tells the syariah texts.
    m_Syariah = m_Accounts.IsSyariahAccount(ticket.Order().account);
    // Handed on at the OK click: the confirmation's teardown comes after.
    const auto handOn = [this, &ticket]
    {
        const thread_wrapper::TrailingOrder order = ticket.Order();
        m_Account = order.account;
        // The worker is filled between Prepare and Start, so it has its cookies, transfer, reply
        // store and order before it runs.
        thread_wrapper::newtrailingorderthread& worker = m_SendRequest.Prepare();
        worker.m_Cookies = m_Session.GetCookies();
        worker.m_Transfer = m_Servers.GetTransfer();
        worker.m_Replies = m_Replies;
        worker.SetOrder(m_Servers.Get(), m_Session.GetUserId(), m_LocalIp ? m_LocalIp() : std::string(),
                        order);
        m_SendRequest.Start([this](int status, const std::string& body) { OnAnswer(status, body); });
    };
    // After OK the button stays disabled, as the send is under way and OnAnswer will end the
    // dialog. Any other result sends nothing and lets the user try again.
    if (OrderConfirmationDlg2::Ask(&m_Layout, wxString::FromUTF8(ticket.Confirmation(m_Numbers)), handOn) !=
        wxID_OK)
        execute->Enable();
}

// The account becomes the current one only when the answer counts as sent. The lists are refreshed
// and the dialog ends with wxID_OK in either case, so that code means answered, not accepted.
void TrailingOrderController::OnAnswer(int status, const std::string& body)
{
    if (HeldOrderGate::ShowAnswer(status, body, m_Syariah, &m_Layout).sent)
        m_Accounts.SetCurrentAccount(m_Account);
    if (m_RefreshLists)
        m_RefreshLists(m_Account);
    EndAndFree(wxID_OK);
}

void TrailingOrderController::OnCancel()
{
    m_Layout.m_ExecuteButton->Enable();
    EndAndFree(kTrailingCancelled);
}

void TrailingOrderController::EndAndFree(int code)
{
    m_Layout.EndWith(code);
    // A send still out shows its answer first and frees the dialog then.
    if (m_FreeWhenEnded && !m_Layout.IsModal() && !m_SendRequest.IsBusy())
        m_Layout.CallAfter([this] { m_Layout.Destroy(); });
}

void TrailingOrderController::OnVolumeKey(wxKeyEvent& event)
{
    // Kept from the field: a GTK spin button steps on arrow keys by itself,
    // which would make every press two steps.
    if (const std::optional<bool> up = OrderFormEditor::StepKey(event))
    {
        const int volume = m_Layout.m_VolumeSpin->GetValue();
        // The outer max keeps a larger typed volume from being pulled down: 49999 steps up to
        // 50000, 50000 stays, and 60000 stays 60000 instead of dropping to 50000. Stepping down
        // ends at 0.
        m_Layout.m_VolumeSpin->SetValue(*up ? std::max(volume, std::min(volume + 1, kTrailingMaxKeyVolume))
                                            : std::max(volume - 1, 0));
    }
}

void TrailingOrderController::OnFractionKey(wxKeyEvent& event)
{
    if (const std::optional<bool> up = OrderFormEditor::StepKey(event))
    {
        const int fractions = m_Layout.m_FractionSpin->GetValue();
        // Stays within the spin control's range of 1 to 999: 999 up stays 999 and 1 down stays 1.
        m_Layout.m_FractionSpin->SetValue(*up ? std::min(fractions + 1, kTrailingMaxFractions)
                                              : std::max(fractions - 1, 1));
    }
}

void TrailingOrderController::Notify(const std::string& title, const std::string& message)
{
    if (m_Notify)
    {
        m_Notify(title, message);
        return;
    }
    // The notice may be a local object, since wxWidgets keeps the shown notification alive after
    // it is gone.
    wxNotificationMessage notice(wxString::FromUTF8(title), wxString::FromUTF8(message), &m_Layout,
                                 wxICON_INFORMATION);
    notice.Show(kNoticeSeconds);
}

// The stock is tested first and a miss returns at once, so at most one notice appears per call.
// With neither stock nor volume the user is told about the stock only.
bool TrailingOrderController::NoticeMissing(bool needsVolume)
{
    if (m_Layout.m_StockCombo->GetValue().empty())
    {
        Notify("Stock is empty", "Please Choose Stock");
        return false;
    }
    if (needsVolume && m_Layout.m_VolumeSpin->GetValue() <= 0)
    {
        Notify("Volume is zero", "Please Input Volume");
        return false;
    }
    return true;
}
