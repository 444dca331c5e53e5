// The ETF order dialog: the mode keys, the forecast ladder and its estimate,
// and the order's checks, confirmation, request and answer.
#include "orders/ETFBuyOrderDlg.h"

#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/PortfolioRequests.h"
#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "engine/stream/TopicColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "orders/EtfFields.h"
#include "orders/core/EtfOrderRules.h"
#include "orders/core/OrderResult.h"
#include "tables/DataTable.h"
#include "transport/FetchFailure.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ModalPrompt.h"
#include "ui/OrderConfirmationDlg.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/NumberText.h"

namespace
{
namespace Nav = EtfNavColumn;

constexpr int kForecastMs = 500;
constexpr int kResultPollMs = 500;
/// The NAV ladder shows three decimals; a limit may name one more.
constexpr int kNavDecimals = 4;
constexpr int kBalancePollMs = 100;
constexpr const char* kBalanceCaption = "Customer's Balance and Trading Limit";
/// The balance box's values by what they show (ETFBuyOrderDlgUI::m_BalanceValues).
enum BalanceValue
{
    // ShowBalance uses these as indexes into m_BalanceValues, so their order must follow that
    // array's.
    kCodeAndName,
    kType,
    kCash,
    kCashAtT2,
    kCurrentRatio,
    kLimitRatio,
    kAuthRatio,
    kTradingLimit,
    kUsedLimit,
    kAvailableLimit,
};
const wxColour kBuyColour(255, 66, 66);
const wxColour kSellColour(66, 255, 66);
const wxColour kPositive(0, 160, 0);
const wxColour kNegative(220, 0, 0);
const wxColour kZero(180, 140, 0);
// The grid's columns take colours as plain integers, unlike the wxColour values above; with equal
// bytes, red-first or blue-first order makes no difference.
constexpr int kGrey = 0xCCCCCC;
constexpr int kBlack = 0x000000;

// One column of the forecast grid. dataColumn is the field's index in the ladder's table,
// independent of where the column stands in the grid.
struct LadderColumn
{
    const char* label;
    int dataColumn;
    int decimals;
    /// Black on grey; the others grey on black.
    bool nav;
};
// The columns are added in this order: sell figures on the left, the unit in the middle, buy
// figures mirrored on the right.
constexpr LadderColumn kLadderColumns[] = {
    {"S.Spread%", Nav::SellSpread, 5, false}, {"Sell", Nav::SellValue, 0, false},
    {"Sell Nav", Nav::SellNav, 3, true},      {"Unit", Nav::Unit, 0, false},
    {"Buy Nav", Nav::BuyNav, 3, true},        {"Buy", Nav::BuyValue, 0, false},
    {"B.Spread%", Nav::BuySpread, 5, false},
};
} // namespace

// Both pickers read the same ETF list but serve different ends: m_EtfCombo names the ETF to order,
// m_ViewCombo the one whose ladder is shown. The trading-limit table gets its columns first, since
// RequestBalance at the end reads it and has a worker fill it.
ETFBuyOrderDlg::ETFBuyOrderDlg(wxWindow* parent, const EtfOrderServices& services, const std::string& account,
                               wxWindowID id, const wxPoint& pos, const wxSize& size)
    : ETFBuyOrderDlgUI(parent, services.reference, services.accounts, id, pos, size), m_Services(services),
      m_Account(account), m_Order(services.joiner, kResultPollMs),
      m_UnitField(*m_UnitText, "Unit", NumberFieldKind::Whole(NumberFieldKind::kLargestExact),
                  services.numbers),
      m_NavField(*m_LimitText, "Limit NAV",
                 NumberFieldKind::Fraction(kNavDecimals, NumberFieldKind::kLargestExact), services.numbers),
      m_Limit(std::make_unique<DataTable>()), m_Balance(kBalancePollMs)
{
    TableSchemas::DeclareTradingLimit(*m_Limit);
    // Written in the customer's number format, so a locale with a decimal comma shows "0,0".
    // ChangeValue, unlike SetValue, raises no text event.
    m_LimitText->ChangeValue(wxString::FromUTF8(FormatNumber(services.numbers, 1, 0.0)));
    DataTable& etfs = m_Services.reference.GetEtfListTable();
    m_EtfCombo->SetDataTable(&etfs);
    m_ViewCombo->SetDataTable(&etfs);
    SetMode(0);

    m_InfoTable = new CustomGridTableDT(m_Services.numbers, 20);
    GridRowView& rows = m_InfoTable->GetRowView();
    for (const LadderColumn& c : kLadderColumns)
        rows.AddColumn(c.label, true, 60, c.dataColumn, wxALIGN_LEFT, wxALIGN_CENTRE_VERTICAL,
                       c.nav ? kBlack : kGrey, c.nav ? kGrey : kBlack, true, c.decimals, false, true,
                       RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
    CustomGrid* grid = m_Grid->GetGrid();
    // The grid takes ownership of the table, so m_InfoTable is valid only as long as the grid is
    // and must not be deleted here.
    grid->SetTable(m_InfoTable, true, wxGrid::wxGridSelectRows);
    grid->SetRowLabelSize(0);
    grid->FitToPage = true;
    grid->AllowSorting = true;

    Bind(wxEVT_CHAR_HOOK, &ETFBuyOrderDlg::OnCharHook, this);
    // The entry starts at the ETF, not at the first of the read-only figures.
    m_EtfCombo->SetFocus();
    SetSendButtons({m_SendButton});
    RequestBalance();
}

ETFBuyOrderDlg::~ETFBuyOrderDlg()
{
    Unbind(wxEVT_CHAR_HOOK, &ETFBuyOrderDlg::OnCharHook, this);
    // Stopped before the ladder is detached, because a forecast would attach one again.
    m_ForecastTimer.Stop();
    // No rebuild reads the ladder once the pause returns.
    m_Grid->GetGrid()->PauseRefresh();
    // The ladder is shared with the subscriptions and may live on; an empty pointer makes the
    // grid's view let go of it.
    m_InfoTable->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
}

// Any value but 1 becomes 0, buy: SetMode(2) gives a buy order. Forecast and OnSend rely on m_Mode
// being 0 or 1, and the colour shows the customer which side is set.
void ETFBuyOrderDlg::SetMode(int mode)
{
    m_Mode = mode == 1 ? 1 : 0;
    m_Panel->SetBackgroundColour(m_Mode == 1 ? kSellColour : kBuyColour);
    Refresh();
}

void ETFBuyOrderDlg::SetBoxLabels(const wxString& label)
{
    m_OuterBox->SetLabel(label);
    m_OrderBox->SetLabel(label);
}

void ETFBuyOrderDlg::OnCharHook(wxKeyEvent& event)
{
    // The dialog's own key-down never sees a key a focused child takes: the
    // char hook does, before the child.
    if (event.GetKeyCode() == WXK_F2)
        SetMode(0);
    else if (event.GetKeyCode() == WXK_F4)
        SetMode(1);
    // Without this the char hook would swallow the key, and no child field could be typed in.
    event.Skip();
}

void ETFBuyOrderDlg::OnForecast(wxCommandEvent& /*event*/)
{
    // The text as it is then looked up, so that "xiit" shows XIIT's ladder.
    m_Subscribed =
        m_Services.subscriptions.Subscribe(StreamTopicId::EtfNav, EtfFields::Upper(m_ViewCombo->GetValue()));
    // The ladder is looked up half a second after subscribing, which leaves the stream time to
    // deliver it.
    m_ForecastTimer.StartOnce(kForecastMs);
}

void ETFBuyOrderDlg::OnForecastTimer(wxTimerEvent& /*event*/)
{
    RefreshForecast();
}

void ETFBuyOrderDlg::OnUnitText(wxCommandEvent& event)
{
    Forecast(false);
    event.Skip();
}

void ETFBuyOrderDlg::RefreshForecast()
{
    Forecast(true);
}

// Attaches the viewed ETF's ladder to the grid and works out the estimate for the units typed. The
// timer and an edit of the units share it with two differences: an empty code ends only the edit's
// run, and units that cannot be read reset the estimate to "0" only on the timer's run, so typing
// does not make it flicker to zero.
void ETFBuyOrderDlg::Forecast(bool fromTimer)
{
    const std::string code = EtfFields::Upper(m_ViewCombo->GetValue());
    if (!fromTimer && code.empty())
        return;
    TopicTablePtr ladder =
        EtfOrderRules::FindTopic(m_Services.subscriptions.Topics(StreamTopicId::EtfNav), code);
    // A ladder the engine let go meanwhile (a new session clears the
    // market's topics) still shows what it holds.
    if (!ladder && m_Subscribed && m_Subscribed->Key == code)
        ladder = m_Subscribed;
    // With no ladder for the code, the grid and the estimate keep what they show.
    if (!ladder)
        return;
    CustomGrid* grid = m_Grid->GetGrid();
    // The pointers are compared, so the grid's view is replaced only when another table has come,
    // not on every edit. The refresh is paused while it is swapped. m_Ladder is changed last: it
    // keeps the former table alive until the view has left it.
    if (ladder != m_Ladder)
    {
        grid->PauseRefresh();
        m_InfoTable->GetRowView().SetDataTable(ladder);
        grid->ResumeRefresh();
        m_Ladder = ladder;
    }
    grid->StartRefresh();
    grid->Refresh();

    const std::optional<double> units = m_UnitField.Value();
    if (!units)
    {
        if (fromTimer)
            m_EstimateText->ChangeValue("0");
        return;
    }
    // The unit field is of the whole-number kind, so the cast drops no fraction. When no estimate
    // can be made, the former one stays.
    if (const std::optional<std::string> estimate =
            EtfOrderRules::Estimate(ladder->Table, static_cast<long long>(*units), m_Mode == 1))
        m_EstimateText->ChangeValue(wxString::FromUTF8(*estimate));
}

// The worker writes straight into m_Limit, so the table must live until the request is over. The
// failure text is shared between the step, which writes it, and the callback, which reads it
// afterwards.
void ETFBuyOrderDlg::RequestBalance()
{
    // Must come before Start: ShowBalance reads m_Limit, which belongs to the worker from then on.
    ShowBalance({});
    auto failure = std::make_shared<std::string>();
    m_Balance.Prepare().SetSteps(
        {{"viewPortfolioBalance",
          [&servers = m_Services.servers, &session = m_Services.session, &limit = *m_Limit,
           account = m_Account, failure](const std::atomic<bool>& stop)
          {
              // ShowBalance takes an empty text for success, so a negative result that brought no
              // text gets a general one.
              if (PortfolioRequests::ViewPortfolioBalance(servers, session, limit, account, &stop, nullptr,
                                                          failure.get()) < 0 &&
                  failure->empty())
                  *failure = FetchFailure::Unreadable();
          }}});
    m_Balance.Start([this, failure](int, const std::string&) { ShowBalance(*failure); });
}

// Fills the whole balance box for each state: loading, failed or loaded. The account and its type
// come from the panel's own data and show in all three; the money figures need a balance that
// could be read.
void ETFBuyOrderDlg::ShowBalance(const std::string& failure)
{
    // The sign picks the colour: above zero green, below zero red, zero amber. Without a sign the
    // field keeps its colour.
    const auto show = [this](BalanceValue at, const wxString& text, std::optional<int> sign = std::nullopt)
    {
        wxTextCtrl* field = m_BalanceValues[at];
        field->ChangeValue(text);
        if (sign)
            field->SetForegroundColour(*sign > 0 ? kPositive : *sign < 0 ? kNegative : kZero);
    };
    // While the request is out the worker may be writing to m_Limit, so it is not read then, nor
    // after a failure.
    const std::optional<EtfOrderRules::Balance> balance =
        m_Balance.IsBusy() || !failure.empty() ? std::nullopt
                                               : EtfOrderRules::ReadBalance(*m_Limit, m_Services.numbers);
    std::string type;
    {
        // The row is used only under the lock and its type copied out, so the lock is released
        // before the controls are changed. An unknown account leaves the type empty.
        const DataTable& accounts = m_Services.accounts.GetAccountTable();
        DataTable::ScopedLock lock(accounts);
        if (const DataRow* row = accounts.FindRow(m_Account))
            row->GetString(AccountColumn::Type, type);
    }
    const wxString account = wxString::FromUTF8(m_Account);
    show(kCodeAndName,
         balance && !balance->name.empty() ? account + " - " + wxString::FromUTF8(balance->name) : account);
    show(kType, wxString::FromUTF8(type));
    // A null figure shows "-" once a balance is loaded, meaning the reply has no such value, and
    // stays blank when there is no balance at all.
    const auto figure = [&](BalanceValue at, const EtfOrderRules::Figure* value)
    {
        if (value != nullptr)
            show(at, wxString::FromUTF8(value->text), value->sign);
        else
            show(at, balance ? "-" : "");
    };
    figure(kCash, balance ? &balance->cash : nullptr);
    figure(kCashAtT2, balance ? &balance->cashAtT2 : nullptr);
    figure(kCurrentRatio, balance ? &balance->ratio : nullptr);
    figure(kTradingLimit, balance ? &balance->tradingLimit : nullptr);
    // The broker's reply has none of these.
    for (const BalanceValue none : {kLimitRatio, kAuthRatio, kUsedLimit, kAvailableLimit})
        figure(none, nullptr);
    // The caption is rebuilt each time, so a success also removes an earlier failure's text.
    m_BalanceBox->SetLabel(failure.empty() ? wxString(kBalanceCaption)
                                           : wxString(kBalanceCaption) + ": " + wxString::FromUTF8(failure));
}

// Only the yes or no leaves the function, because the row found may be used only under the lock.
bool ETFBuyOrderDlg::IsListed(const std::string& code) const
{
    const DataTable& etfs = m_Services.reference.GetEtfListTable();
    DataTable::ScopedLock lock(etfs);
    return !code.empty() && etfs.FindRow(code) != nullptr;
}

// Runs the checks from the cheapest to the last: the fields, the limit, the entry's rules, the
// account's kind. The first that fails ends the attempt with the dialog still open for correction.
// Only then is the customer asked, and only an OK sends the order.
void ETFBuyOrderDlg::OnSend(wxCommandEvent& /*event*/)
{
    // One order at a time: a second would have to wait on the first.
    if (m_Order.IsBusy())
        return;
    const bool limited = m_LimitCheck->GetValue();
    if (!m_UnitField.Validate() || (limited && !m_NavField.Validate()))
        return;
    if (limited && m_NavField.Read().fault == TypedNumber::Fault::Empty)
    {
        ModalPrompt::ShowMessage("Please Fill Limit NAV", wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
        m_LimitText->SetFocus();
        return;
    }
    // The request carries what the fields read, in the C library's form.
    const std::optional<double> unitValue = m_UnitField.Value();
    const std::optional<double> navValue = m_NavField.Value();
    // The request's numbers carry no grouping and no locale: a thousand units go out as "1000"
    // even where the customer reads "1,000". Units without a value become an empty text for
    // CheckEntry to judge.
    const std::string units = unitValue ? fmt::format("{:.0f}", *unitValue) : std::string();
    const std::string etf = m_EtfCombo->GetValue().utf8_string();
    const EtfOrderRules::Entry entry = EtfOrderRules::CheckEntry(
        units, limited, navValue ? fmt::format("{}", *navValue) : std::string(), IsListed(etf));
    if (!entry.error.empty())
    {
        ModalPrompt::ShowMessage(wxString::FromUTF8(entry.error), wxMessageBoxCaptionStr, wxOK | wxCENTRE,
                                 this);
        return;
    }
    // Only an ETF account places ETF orders, whatever the dialog was opened for.
    if (!m_Services.accounts.IsEtfAccount(m_Account))
    {
        ModalPrompt::ShowMessage(wxString::FromUTF8("Account " + m_Account + " is no ETF account."),
                                 wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
        return;
    }
    // The units and the limit as the customer reads numbers, the limit with the decimals it has.
    std::string shownLimit = entry.navLimit;
    if (limited && navValue)
    {
        // Looks for the fewest decimals whose text reads back as exactly the same value, up to
        // kNavDecimals. For 1250.5, no decimals read back as a different number and one decimal
        // matches, so one is shown; 1250.125 needs three.
        int decimals = 0;
        while (decimals < kNavDecimals && ReadNumber(FormatNumber(m_Services.numbers, decimals, *navValue),
                                                     m_Services.numbers) != *navValue)
            ++decimals;
        shownLimit = FormatNumber(m_Services.numbers, decimals, *navValue);
    }
    const std::string shownUnits = FormatNumber(m_Services.numbers, 0, unitValue.value_or(0.0));
    // Handed on at the OK click: the confirmation's teardown comes after.
    const auto handOn = [&, this]
    {
        m_ResultState = 0;
        thread_wrapper::etfneworderthread& order = m_Order.Prepare();
        // The request takes entry.navLimit and units, not the shown texts, which are formatted for
        // the customer. "1" stands for sell and "0" for buy.
        order.SetOrder(m_Services.servers.Get(), m_Account, "5", m_Mode == 1 ? "1" : "0", entry.navLimit,
                       units, etf);
        // Everything the request needs is set before Start. m_Replies is only a pointer, so the
        // replies object has to outlive the request.
        order.m_Cookies = m_Services.session.GetCookies();
        order.m_Transfer = m_Services.servers.GetTransfer();
        order.m_Replies = &m_Services.replies;
        // Not enabled again here: every answer, a failure too, ends in Finish.
        m_SendButton->Disable();
        // Captures only `this`: the answer comes after OnSend has returned, when its locals are
        // gone.
        m_Order.Start(
            [this](int status, const std::string& body)
            {
                m_ResultState = 1;
                const OrderResultMessage message =
                    OrderResultFor(OrderResultCallers::EtfDialogs, status, body);
                ModalPrompt::ShowMessage(wxString::FromUTF8(message.text), wxMessageBoxCaptionStr,
                                         wxOK | wxCENTRE, this);
                // Must stay last, since Finish may destroy the dialog.
                Finish(wxID_OK);
            });
    };
    // handOn refers to this function's locals, so it may run only during this call, not be kept
    // for later.
    OrderConfirmationDlg::Ask(
        this,
        wxString::FromUTF8(EtfOrderRules::Confirmation(m_Mode == 1, etf, shownUnits, m_Account, shownLimit)),
        handOn);
}

void ETFBuyOrderDlg::OnDismiss()
{
    Finish(wxID_CANCEL);
}

void ETFBuyOrderDlg::Finish(int code)
{
    m_ForecastTimer.Stop();
    // Read before EndWith, which ends the modal state; asked afterwards, a modal dialog would look
    // non-modal and be destroyed under its caller.
    const bool modal = IsModal();
    EndWith(code);
    // A modal dialog is left to whoever opened it; a non-modal one has to remove itself. wxWidgets
    // defers the deletion of a top-level window, so the handler that is running can still return.
    if (!modal)
        Destroy();
}
