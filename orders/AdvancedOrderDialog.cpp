/*
 * Runs an order-entry dialog in which events from the controls change an order form object, and
 * the form is then copied back into the controls. Taking an account, picking a stock or leaving
 * the price field also asks for the portfolio and the trading limit, whose replies refresh the
 * same display. Sending happens in two halves joined by m_PendingSend: Execute sets it and starts
 * a PIN check, and the check's result later starts the send. The send reads the controls into a
 * ticket, checks it, asks for confirmation and hands the order to the worker.
 */
#include "orders/AdvancedOrderDialog.h"

#include <optional>
#include <utility>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "orders/OrderFormParts.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "settings/AppConfig.h"
#include "ui/CustomButton.h"
#include "ui/ModalPrompt.h"
#include "ui/OrderBoardPanel.h"
#include "ui/OrderBoardPanelEvent.h"
#include "ui/OrderConfirmationDlg.h"
#include "ui/PriceSelectEvent.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/core/Utf8.h"

namespace
{
/// The code the dialog ends with when it is cancelled.
constexpr int kCancelled = 16;
/// The code it ends with once the order is out.
constexpr int kOrderSent = 5100;
/// How often the PIN check's reply is looked for.
constexpr int kPinPollMilliseconds = 50;

// Asks whether to go on although the chosen stock is a structured warrant and not its underlying
// share. SendOrder converts it from UTF-8 where it asks.
const char* const kWarrantQuestion =
    "Saham yang Anda pilih adalah Waran Terstruktur dan bukan Saham Induknya, "
    "apakah Anda ingin melanjutkan?";

} // namespace

// The base class has created the controls before these initialisers run, so their pointers can go
// into FormControls. m_Form is declared ahead of the editor and the requests, which both receive
// it.
AdvancedOrderDialog::AdvancedOrderDialog(wxWindow* parent, const Services& services, wxWindowID id,
                                         const wxString& title, const wxPoint& pos, const wxSize& size,
                                         long style)
    : OrderFormHandlers(parent, services.layout, id, title, pos, size, style),
      m_Form(services.layout.numbers, PriceFractions::FromSettings(services.settings.Get().m_FractionLimit,
                                                                   services.settings.Get().m_FractionValue)),
      m_Accounts(services.layout.accounts), m_Reference(services.layout.reference),
      m_Settings(services.settings), m_Shortcuts(services.shortcuts), m_Orders(services.orders),
      m_Editor(m_Form, services.settings,
               FormControls(m_OrderTypePanel,
                            {this, m_PriceCaption, m_VolumeCaption, m_ValidityCaption, m_BoardCaption,
                             m_StockCaption, m_AccountCaption, m_SideCaption, m_OrderTypeCaption,
                             m_DefaultVolCaption, m_AutoFractionLabel, m_AutoCheck})),
      m_Requests(m_Form, services.servers, services.session, [this] { Mirror(); }),
      m_PinCheck(this, services.servers, services.session, services.layout.accounts, kPinPollMilliseconds)
{
    // The price field's validator works on m_Price, which SetOrder fills before it transfers the
    // value to the field.
    m_Editor.SetUp(m_Price, m_Accounts.GetAccountTable());
    LabelSelectors();
    ApplyColours(m_Settings.Get().m_Skin);

    // The same steps as TakeAccount, but without its focus change and its limit request.
    const std::string account = m_Accounts.GetCurrentAccount();
    m_Form.SetAccount(account, m_Accounts.IsOneDayAccount(account));
    UseStockList(m_Accounts.IsOneDayAccount(account));
    RequestPortfolio(account);

    Bind(EVT_TIKOPRO_COMBO, &AdvancedOrderDialog::OnComboSelected, this);
    Bind(EVT_ORDERBOARDPANEL, &AdvancedOrderDialog::OnOrderBoardPanel, this);
    // The id keeps clicks on the other buttons out of OnExecute.
    Bind(wxEVT_BUTTON, &AdvancedOrderDialog::OnExecute, this, ID_EXECUTE);
    BindFormEvents();
    // Bound after the dialog base's hook, so it runs first and passes the key on to it.
    Bind(wxEVT_CHAR_HOOK, &AdvancedOrderDialog::OnCharHook, this);

    Mirror();
    // CallAfter queues the call for the event loop, so the tab order is set once construction is
    // over.
    CallAfter(&AdvancedOrderDialog::FixTabOrder);
    Layout();
    SetSendButtons({m_ExecuteButton});
}

AdvancedOrderDialog::~AdvancedOrderDialog() = default;

void AdvancedOrderDialog::LabelSelectors()
{
    using OrderFormParts::LabelToggles;
    // The order of the labels matters: OnOrderBoardPanel passes a panel's selection to the form as
    // a number, so moving a label changes which choice that number means.
    LabelToggles(m_OrderTypePanel, {"Normal (Limit)", "Market"});
    LabelToggles(m_BoardPanel, {"Regular", "Tunai"});
    LabelToggles(m_ValidityPanel, {"Day", "Session", "Fill And Kill", "Fill Or Kill"});
}

void AdvancedOrderDialog::ApplyColours(const std::string& skin)
{
    // A control added to the layout has to be listed here to be painted with the rest. The labels
    // on the two sub-panels stand in the first list and again in the second, beside their panels.
    m_Editor.Paint(skin,
                   {m_AccountCaption,     m_SideCaption,       m_OrderTypeCaption,    m_StockCaption,
                    m_PriceCaption,       m_VolumeCaption,     m_AvailableVolCaption, m_AvailableVolLabel,
                    m_QuickVolumeCaption, m_AutoFractionLabel, m_BoardCaption,        m_ValidityCaption,
                    m_StockValueCaption,  m_StockValueLabel,   m_TransFeeCaption,     m_TransFeeLabel,
                    m_NetCaption,         m_NetLabel,          m_DefaultVolCaption,   m_AutoCheck},
                   {m_AvailablePanel, m_EstimatePanel, m_AvailableVolCaption, m_AvailableVolLabel,
                    m_StockValueCaption, m_StockValueLabel, m_TransFeeCaption, m_TransFeeLabel, m_NetCaption,
                    m_NetLabel, m_DefaultVolCaption},
                   {m_AllLimitButton, m_AllCashButton, m_ExecuteButton, m_ClearButton, m_CancelButton});
}

void AdvancedOrderDialog::UseStockList(bool oneDay)
{
    m_Editor.UseStockList(m_Reference, oneDay);
}

// Handlers change m_Form first and call this afterwards; the other way round the controls would
// show the old state. The requests also run it as their callback.
void AdvancedOrderDialog::Mirror()
{
    m_Editor.Show();
}

void AdvancedOrderDialog::SetOrder(int side, const wxString& given, const wxString& stockCode,
                                   const wxString& board, double price)
{
    const std::string code = Utf8(stockCode);
    // The form always stands on an account: none given, the one the program acts on.
    const wxString account = given.empty() ? wxString::FromUTF8(m_Accounts.ActingAccount()) : given;
    m_AccountCombo->SetText(account);
    // Searched before the form is filled, because the form is told whether the code was found.
    const bool found = m_Editor.FindStock(stockCode);
    m_Form.SetOrder(side, Utf8(account), m_Accounts.IsOneDayAccount(Utf8(account)), code, Utf8(board), price,
                    found);
    m_Price = price;
    // A dialog on screen takes the price only now: the user confirms the price asked for.
    if (IsShown())
        m_PriceText->GetValidator()->TransferToWindow();
    // The lookup may have put another text in the picker: the form's goes back in.
    m_Editor.ForgetStock();
    Mirror();
    Layout();
    Refresh();
    m_StockCombo->SetFocus();
    if (!found)
        return;
    // Reached when the stock was found. With the whole price selected, typing in the field
    // replaces it.
    m_PriceText->SelectAll();
    RequestPortfolio(m_Form.GetAccount());
    RequestTransactionLimit(m_Form.GetAccount(), code);
}

void AdvancedOrderDialog::UpdateEstimates()
{
    m_Form.UpdateEstimates();
    Mirror();
}

void AdvancedOrderDialog::UpdateAvailable()
{
    m_Form.UpdateAvailableVolume();
    Mirror();
}

void AdvancedOrderDialog::FixTabOrder()
{
    OrderTabs(m_OrderTypePanel);
}

// Serves both the picker's choice and an account confirmed in the PIN prompt. The form takes the
// account before the requests go out, since replies are matched against the account it shows.
void AdvancedOrderDialog::TakeAccount(const std::string& account)
{
    const bool oneDay = m_Accounts.IsOneDayAccount(account);
    m_Form.SetAccount(account, oneDay);
    UseStockList(oneDay);
    Mirror();
    m_SideChoice->SetFocus();
    RequestPortfolio(account);
    RequestTransactionLimit(account, m_Form.GetStockText());
}

void AdvancedOrderDialog::OnComboSelected(TIKOProComboEvent& event)
{
    if (event.GetId() == ID_ACCOUNT)
    {
        // The form takes the account at once, and the PIN check follows. If the prompt confirms an
        // account, OnPinChecked calls TakeAccount again for it.
        TakeAccount(Utf8(m_AccountCombo->GetValue()));
        CheckPin(m_AccountCombo->GetValue());
        return;
    }
    if (event.GetId() != ID_STOCK)
        return;
    // The limit request below reads the stock back from the form, so the form has to take it
    // first.
    m_Form.PickStock(Utf8(m_StockCombo->GetValue()));
    Mirror();
    m_PriceText->SetFocus();
    RequestPortfolio(m_Form.GetAccount());
    RequestTransactionLimit(m_Form.GetAccount(), m_Form.GetStockText());
}

// The three panels are created with wxID_ANY, so they are recognised by comparing ids at run time.
void AdvancedOrderDialog::OnOrderBoardPanel(OrderBoardPanelEvent& event)
{
    event.Skip();
    const int selection = event.GetSelection();
    if (event.GetId() == m_OrderTypePanel->GetId())
    {
        m_Form.SelectOrderType(selection);
        Mirror();
        Layout();
        Refresh();
    }
    else if (event.GetId() == m_BoardPanel->GetId())
    {
        m_Form.SelectBoard(selection);
        Mirror();
    }
    else if (event.GetId() == m_ValidityPanel->GetId())
    {
        m_Form.SelectValidity(selection);
        Mirror();
    }
}

// Both figures depend on the side: buying and selling have separate fees, and the available lots
// come from the limit or cash for a Buy but from the portfolio for a Sell.
void AdvancedOrderDialog::OnOrderChoice(wxCommandEvent& /*event*/)
{
    ApplySide(m_SideChoice->GetSelection());
    UpdateEstimates();
    UpdateAvailable();
}

// The event is skipped so that the native control can finish losing the focus. With no stock
// chosen, the limit request is not sent, while the portfolio needs just the account.
void AdvancedOrderDialog::OnPriceKillFocus(wxFocusEvent& event)
{
    event.Skip();
    RequestPortfolio(m_Form.GetAccount());
    RequestTransactionLimit(m_Form.GetAccount(), m_Form.GetStockText());
}

// Linked to the volume field and to the fraction field, so leaving either one takes the volume.
void AdvancedOrderDialog::OnSpinKillFocus(wxFocusEvent& event)
{
    event.Skip();
    m_Editor.TakeVolume();
}

void AdvancedOrderDialog::OnSpinSetFocus(wxFocusEvent& event)
{
    m_Editor.SelectLater(event);
}

// One handler serves the preset radio buttons; the event's id tells the editor which one was
// chosen.
void AdvancedOrderDialog::OnDefaultVolRadio(wxCommandEvent& event)
{
    m_Editor.ChoosePreset(event.GetId());
}

void AdvancedOrderDialog::OnDefaultVolSpin(wxSpinEvent& event)
{
    m_Editor.ChangePreset(event.GetId());
}

// SendOrder may have left Execute disabled, and the same dialog object can be shown again later.
void AdvancedOrderDialog::OnDismiss()
{
    m_ExecuteButton->Enable();
    EndWith(kCancelled);
}

void AdvancedOrderDialog::OnCharHook(wxKeyEvent& event)
{
    // Passed on in every case: the dialog base's Esc and Enter come after.
    event.Skip();
    // Calling an empty std::function throws, so without a lookup each key counts as bound to no
    // command.
    const std::string command = m_Shortcuts ? m_Shortcuts(event) : std::string();
    if (command == "Buy" || command == "Sell")
    {
        // Takes the same three steps as a choice in the side control, then returns so that the
        // editor does not handle the key as well.
        ApplySide(command == "Buy" ? AdvancedOrderForm::Buy : AdvancedOrderForm::Sell);
        UpdateEstimates();
        UpdateAvailable();
        return;
    }
    m_Editor.OnEnter(event, command);
}

void AdvancedOrderDialog::RequestTransactionLimit(const std::string& account, const std::string& stock)
{
    m_Requests.RequestTransactionLimit(account, stock);
}

void AdvancedOrderDialog::RequestPortfolio(const std::string& account)
{
    m_Requests.RequestPortfolio(account);
}

void AdvancedOrderDialog::OnExecute(wxCommandEvent& /*event*/)
{
    // An Enter queued while a send runs finds Execute disabled.
    if (!m_ExecuteButton->IsEnabled() || !m_Editor.ValidateFields())
        return;
    // With an empty stock field the PIN is still checked, but this click marks no order for
    // sending. The flag has to be set before Verify, because OnPinChecked reads it.
    const std::string account = Utf8(m_AccountCombo->GetValue());
    if (!m_StockCombo->GetValue().empty())
        m_PendingSend = 1;
    // SameAccount ties the prompt to the account on the order. CheckPin passes no such mode, so
    // its prompt may confirm a different account.
    m_PinCheck.Verify(
        account, [this](const TradingPinCheck::Result& result) { OnPinChecked(result); },
        TradingPinCheck::Mode::SameAccount);
}

// Holds back one result, Verified with Skipped. In OnPinChecked it would pass over the account
// step and go straight to the m_PendingSend test, so picking an already verified account could
// start a waiting send.
void AdvancedOrderDialog::CheckPin(const wxString& account)
{
    m_PinCheck.Verify(Utf8(account),
                      [this](const TradingPinCheck::Result& result)
                      {
                          // Verified before: the picker's choice already took the account.
                          if (result.outcome != TradingPinCheck::Outcome::Verified ||
                              result.answer != PinAnswer::Skipped)
                              OnPinChecked(result);
                      });
}

// Cancelled and OtherAccount leave m_PendingSend as it is, so a later verification can still send.
// Invalid, Undecided and Failed set it to 0, and the user has to press Execute again.
void AdvancedOrderDialog::OnPinChecked(const TradingPinCheck::Result& result)
{
    switch (result.outcome)
    {
    case TradingPinCheck::Outcome::Cancelled:
        return;
    case TradingPinCheck::Outcome::OtherAccount:
        ModalPrompt::ShowMessage("Different Account", "Error", wxOK | wxICON_ERROR | wxCENTRE, this);
        return;
    case TradingPinCheck::Outcome::Invalid:
    case TradingPinCheck::Outcome::Undecided:
        m_PendingSend = 0;
        ModalPrompt::ShowMessage("Invalid Pin", "Pin Status", wxOK | wxCENTRE, this);
        return;
    case TradingPinCheck::Outcome::Failed:
        m_PendingSend = 0;
        ModalPrompt::ShowMessage("Error on Login PIN", "Pin Status", wxOK | wxCENTRE, this);
        return;
    case TradingPinCheck::Outcome::Verified:
        break;
    }
    if (result.answer != PinAnswer::Skipped)
    {
        // The account confirmed in the prompt is the form's and the program's.
        m_Accounts.SetCurrentAccount(result.account);
        // The picker must hold the confirmed account before SendOrder runs, because ReadEntry
        // takes the account from the picker.
        if (m_AccountCombo->GetValue() != wxString::FromUTF8(result.account))
            m_AccountCombo->SetText(wxString::FromUTF8(result.account));
        TakeAccount(result.account);
    }
    // Checks from Execute and from the account picker both arrive here; the flag tells whether an
    // order is waiting.
    if (m_PendingSend == 1)
        SendOrder();
}

// Order type, board and validity come from the form, while side, account, stock, price, volume and
// fractions are read from the controls as they stand.
AdvancedOrderEntry AdvancedOrderDialog::ReadEntry() const
{
    AdvancedOrderEntry entry;
    // Anything but Sell counts as Buy, including a choice control with no selection.
    entry.side = m_SideChoice->GetSelection() == AdvancedOrderForm::Sell ? AdvancedOrderForm::Sell
                                                                         : AdvancedOrderForm::Buy;
    entry.orderType = m_Form.GetOrderType();
    entry.board = m_Form.GetBoard();
    entry.validity = m_Form.GetValidity();
    entry.account = Utf8(m_AccountCombo->GetValue());
    entry.stock = Utf8(m_StockCombo->GetValue());
    entry.price = m_Editor.TypedPrice();
    // Without a typed volume the entry carries 0, and the ticket's checks decide about it.
    entry.volume = m_Editor.TypedVolume().value_or(0);
    entry.autoTicked = m_AutoCheck->GetValue();
    entry.fractions = m_Editor.TypedFractions().value_or(0);
    // Both fees come from the limit the form holds; no control shows them separately.
    entry.feeBuy = m_Form.GetLimit().feeBuy;
    entry.feeSell = m_Form.GetLimit().feeSell;
    return entry;
}

void AdvancedOrderDialog::SendOrder()
{
    // The prompts below run their own event loops, so Execute must be off before the first one
    // opens.
    m_ExecuteButton->Disable();
    // The fields are read once, before any prompt. A reply or an edit that arrives while a prompt
    // is open does not change the order being confirmed.
    const AdvancedOrderTicket ticket(ReadEntry());
    // Each exit that leaves the dialog open without a send runs this after its prompt has closed,
    // so Execute stays disabled while the prompt is up.
    const auto stay = [this]
    {
        m_PendingSend = 0;
        m_ExecuteButton->Enable();
    };
    const std::string refusal = ticket.Refusal();
    if (!refusal.empty())
    {
        ModalPrompt::ShowMessage(wxString::FromUTF8(refusal), "Warning!!!", wxOK | wxCENTRE, this);
        stay();
        return;
    }
    const AdvancedOrderArguments order = ticket.Arguments();
    std::string stockType;
    {
        // The row pointer is used under the table's lock, and the type is copied out into
        // stockType. The block ends before the next prompt, so the lock is not held while the user
        // decides.
        DataTable& stocks = m_Reference.GetStockListTable();
        DataTable::ScopedLock lock(stocks);
        if (const DataRow* row = stocks.FindRow(order.stockCode))
            row->GetString(StockListColumn::StockType, stockType);
    }
    // A code missing from the table leaves stockType empty, so the test fails and the order goes
    // on without the question.
    if (stockType == "S_WARI" &&
        OrderConfirmationDlg::Ask(this, wxString::FromUTF8(kWarrantQuestion)) != wxID_OK)
    {
        stay();
        return;
    }
    // Handed on at the OK click: the confirmation's teardown comes after.
    bool handedOn = false;
    // The tests run left to right: no worker, or a worker with an order still out, gives false
    // without calling SendAdvancedOrder. Capturing the locals by reference works because Ask
    // returns before they go out of scope.
    const auto handOn = [this, &order, &handedOn]
    {
        handedOn =
            m_Orders != nullptr && !m_Orders->IsAdvancedOrderOut() && m_Orders->SendAdvancedOrder(order);
    };
    if (OrderConfirmationDlg::Ask(this, wxString::FromUTF8(ticket.Confirmation(m_Form.GetNumbers())),
                                  handOn) != wxID_OK)
    {
        stay();
        return;
    }
    // The user confirmed, but the order was not taken: there is no worker, it is busy, or it
    // refused the order.
    if (!handedOn)
    {
        ModalPrompt::ShowMessage("Another order is in progress. Please wait until it is finished.",
                                 "Information", wxOK | wxICON_INFORMATION | wxCENTRE, this);
        stay();
        return;
    }
    // Cleared before the dialog ends, so a later PIN check finds no order waiting.
    m_PendingSend = 0;
    // Enabled for the next order: the main window keeps its dialog hidden, not gone.
    m_ExecuteButton->Enable();
    EndWith(kOrderSent);
}
