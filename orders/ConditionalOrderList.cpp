/*
 * Shows one account's conditional orders in a grid and carries the customer's commands on them to
 * the server. Picking an account empties m_Table and asks m_Gate, which calls back RequestList;
 * the worker's reply is then merged into m_Table, which the grid reads through its row view. Menu
 * commands find their order by the clicked id, run on a worker through RunCommand and end by
 * reloading the list and telling the outcome. An edit is a delete followed by a new submit. The
 * bulk buttons first walk the rows on a timer to fill a queue, then send that queue as one
 * request.
 */
#include "orders/ConditionalOrderList.h"

#include <cstdlib>
#include <vector>

#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/ConditionalOrders.h"
#include "engine/accounts/Accounts.h"
#include "orders/CheckColumnClicks.h"
#include "orders/OrderListChores.h"
#include "orders/core/ConditionalOrderListState.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/MenuPopup.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/Utf8.h"

namespace
{
namespace Col = ConditionalOrderColumn;
namespace State = ConditionalOrderListState;

constexpr int kTextColour = 0xCCCCCC; // (204,204,204)
constexpr int kBackColour = 0x000000;
// Serves both as the polling interval of the requests and as the tick of the bulk walk. The walk
// reads one row per tick, so 50 rows take about 5 seconds before anything is sent.
constexpr int kCondListPollMs = 100;
constexpr int kFitMilliseconds = 200;
constexpr int kReservedRows = 2000;

// One row of kColumns, handed to GridRowView::AddColumn by the constructor. The position of a row
// in kColumns is the grid column; dataColumn is the separate index into m_Table.
struct ListColumn
{
    const char* label;
    int dataColumn;
    int align;
    bool ascending;
    bool includeEmpty;
    bool showZero;
    int summary;
    bool sortable;
};

constexpr int kLeft = wxALIGN_LEFT;
constexpr int kRight = wxALIGN_RIGHT;
constexpr int kNoSum = SummaryType::None;

// In display order; "Chk" is column 0, "Created Time" 1, "Status" 9.
constexpr ListColumn kColumns[] = {
    {"Chk", Col::Check, kLeft, true, true, true, SummaryType::Sum, false},
    {"Created Time", Col::TimeCreated, kLeft, true, false, false, kNoSum, true},
    {"Executed Time", Col::TimeExecuted, kLeft, true, false, false, kNoSum, true},
    {"Stock", Col::Stock, kLeft, true, false, false, kNoSum, true},
    {"Board", Col::Board, kLeft, true, false, false, kNoSum, true},
    {"B/S", Col::BuySell, kLeft, true, false, false, kNoSum, true},
    {"Price", Col::Price, kRight, false, true, true, kNoSum, true},
    {"Vol", Col::Volume, kRight, false, true, true, kNoSum, true},
    {"Description", Col::Description, kLeft, true, false, false, kNoSum, true},
    {"Status", Col::Status, kLeft, true, false, false, kNoSum, true},
    {"Active", Col::Active, kLeft, true, false, false, kNoSum, true},
};
// These are positions in kColumns, not Col values. Moving a row of kColumns means changing them
// too, along with the literal 0 that StartBulk and BulkTick use for the check column.
constexpr int kCreatedColumn = 1;
constexpr int kStatusColumn = 9;

// Returns only when the message is closed. Events are still dispatched meanwhile, so timers and
// replies can run before the caller's next line.
void Tell(wxWindow* parent, const wxString& message, const wxString& caption = wxMessageBoxCaptionStr)
{
    ModalPrompt::ShowMessage(message, caption, wxOK | wxCENTRE, parent);
}
} // namespace

// Shows the text of the cell under the mouse as a tooltip. The position is relative to the visible
// cell area, so the scroll offset is added before it is turned into a row: with rows 20 pixels
// high and the grid scrolled by 300, a mouse at y = 20 becomes 320 and gives row 16.
void ConditionalOrderListGrid::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    wxWindow* cells = m_Grid.GetGridWindow();
    const wxPoint at = m_Grid.CalcUnscrolledPosition(event.GetPosition());
    const int row = m_Grid.YToRow(at.y);
    const int column = m_Grid.XToCol(at.x);
    // Both lookups give -1 when the mouse is beyond the last row or column. The tip has to be
    // removed there, or the last cell's text would stay up over the empty area.
    if (row < 0 || column < 0)
    {
        cells->UnsetToolTip();
        return;
    }
    const wxString text = m_Grid.GetTable()->GetValue(row, column);
    if (text.empty())
        cells->UnsetToolTip();
    else
        cells->SetToolTip(text);
}

// The later initialisers read m_Services, because the parameter has been moved from; m_Services
// must therefore stay declared ahead of the members built from it. The gate gets two callbacks:
// one puts the account in the combo, the other requests its list.
ConditionalOrderList::ConditionalOrderList(wxWindow* parent, Services services)
    : ConditionalOrderListUI(parent), m_Services(std::move(services)), m_Table(std::make_unique<DataTable>()),
      m_Gate(
          this, m_Services.servers, m_Services.session, m_Services.accounts, AccountPinPolicy::Default(),
          [this](const std::string& account) { ShowAccount(account); },
          [this](const std::string& account, bool /*pinTyped*/) { RequestList(account); }),
      m_ListRequest(kCondListPollMs), m_ActivateRequest(m_Services.joiner, kCondListPollMs),
      m_DeleteRequest(m_Services.joiner, kCondListPollMs),
      m_EditDeleteRequest(m_Services.joiner, kCondListPollMs),
      m_BulkRequest(m_Services.joiner, kCondListPollMs),
      m_NewSubmit(m_Services.servers, m_Services.session, m_Services.joiner),
      m_EditSubmit(m_Services.servers, m_Services.session, m_Services.joiner)
{
    WindowType = WindowTypeNumber;
    TableSchemas::DeclareConditionalOrderList(*m_Table);

    m_Grid = new UltimateGrid(this, wxID_ANY);
    m_Grid->SetName("ID_GRID1");
    m_GridSizer->Add(m_Grid, 1, wxEXPAND | wxALL, 0);
    m_AccountCombo->SetDataTable(&m_Services.accounts.GetAccountTable());

    m_GridTable = new CustomGridTableDT(m_Services.numbers, kReservedRows);
    GridRowView& rows = m_GridTable->GetRowView();
    // Columns are added in kColumns order, which makes the grid column equal to the array
    // position. The check column alone is drawn with the Bool renderer.
    for (const ListColumn& c : kColumns)
        rows.AddColumn(c.label, true, 30, c.dataColumn, c.align, wxALIGN_CENTRE_VERTICAL, kTextColour,
                       kBackColour, c.ascending, 0, c.includeEmpty, c.showZero,
                       c.dataColumn == Col::Check ? RendererKind::Bool : RendererKind::Default, 0, c.summary,
                       nullptr, nullptr, c.sortable);
    CustomGrid* grid = GetGrid();
    grid->SetRowLabelSize(0);
    // Passing true gives the grid ownership of m_GridTable, so the panel keeps a plain pointer
    // that it must not delete.
    grid->SetTable(m_GridTable, true, wxGrid::wxGridSelectRows);
    // The view works on the table the panel owns and does not keep it alive, which is why the
    // destructor detaches it again.
    rows.SetDataTable(*m_Table);
    grid->AutoFitColumns();
    grid->FitToPage = true;
    grid->AllowSorting = true;
    m_Grid->SetMinSize(wxSize(10, 10));
    m_Grid->ShowScrollBar(wxVERTICAL, true);
    grid->SetSort(kCreatedColumn, true);
    Layout();

    SetBackgroundColour(wxColour(0, 0, 0));
    SetForegroundColour(wxColour(240, 240, 240));
    SetDoubleBuffered(true);

    // Created before the Bind below, which stores the raw pointer; the destructor unbinds it while
    // the object still exists.
    m_GridTips = std::make_unique<ConditionalOrderListGrid>(*grid);
    grid->GetGridWindow()->Bind(wxEVT_MOTION, &ConditionalOrderListGrid::OnMotion, m_GridTips.get());
    grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &ConditionalOrderList::OnGridCellRightClick, this);
    grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &ConditionalOrderList::OnGridCellLeftClick, this);
    grid->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &ConditionalOrderList::OnGridLabelLeftClick, this);
    Bind(wxEVT_BUTTON, &ConditionalOrderList::OnRefreshClick, this, ID_REFRESH);
    Bind(wxEVT_BUTTON, &ConditionalOrderList::OnAddClick, this, ID_ADD);
    Bind(wxEVT_BUTTON, &ConditionalOrderList::OnActivateSelectedClick, this, ID_ACTIVATE_SELECTED);
    Bind(wxEVT_BUTTON, &ConditionalOrderList::OnDeactivateSelectedClick, this, ID_DEACTIVATE_SELECTED);
}

// The grid is a child window, destroyed by the base class after this class's members are gone. So
// the timers stop first, then the view lets go of m_Table and the handlers are unbound, leaving
// the grid nothing that points at a destroyed member.
ConditionalOrderList::~ConditionalOrderList()
{
    m_RepaintTimer.Stop();
    m_ActivateSelectedTimer.Stop();
    m_DeactivateSelectedTimer.Stop();
    m_OverlayTimer.Stop();
    CustomGrid* grid = GetGrid();
    grid->PauseRefresh();
    m_GridTable->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
    Unbind(wxEVT_BUTTON, &ConditionalOrderList::OnDeactivateSelectedClick, this, ID_DEACTIVATE_SELECTED);
    Unbind(wxEVT_BUTTON, &ConditionalOrderList::OnActivateSelectedClick, this, ID_ACTIVATE_SELECTED);
    Unbind(wxEVT_BUTTON, &ConditionalOrderList::OnAddClick, this, ID_ADD);
    Unbind(wxEVT_BUTTON, &ConditionalOrderList::OnRefreshClick, this, ID_REFRESH);
    grid->Unbind(wxEVT_GRID_LABEL_LEFT_CLICK, &ConditionalOrderList::OnGridLabelLeftClick, this);
    grid->Unbind(wxEVT_GRID_CELL_LEFT_CLICK, &ConditionalOrderList::OnGridCellLeftClick, this);
    grid->Unbind(wxEVT_GRID_CELL_RIGHT_CLICK, &ConditionalOrderList::OnGridCellRightClick, this);
    grid->GetGridWindow()->Unbind(wxEVT_MOTION, &ConditionalOrderListGrid::OnMotion, m_GridTips.get());
}

CustomGrid* ConditionalOrderList::GetGrid() const
{
    return m_Grid->GetGrid();
}

// The skin arrives under its translated name. If the catalogue turns "Dark" into "Gelap", only
// "Gelap" selects the first palette, and a name that matches neither test gets the last one. The
// four buttons are painted dark whichever skin is given.
void ConditionalOrderList::ApplyTheme(const std::string& skin)
{
    m_Grid->ApplyTheme(skin);
    if (skin == Utf8(wxGetTranslation("Dark")))
    {
        m_Notice->SetBackgroundColour(wxColour(0, 0, 0));
        m_Notice->SetForegroundColour(wxColour(240, 240, 240));
    }
    else if (skin == Utf8(wxGetTranslation("Material")))
    {
        m_Notice->SetBackgroundColour(wxColour(0, 0, 0));
        m_Notice->SetForegroundColour(wxColour(255, 255, 255));
    }
    else
    {
        m_Notice->SetBackgroundColour(wxColour(16, 16, 16));
        m_Notice->SetForegroundColour(wxColour(192, 192, 192));
    }
    OrderListChores::PaintDark(
        {m_RefreshButton, m_ActivateSelectedButton, m_DeactivateSelectedButton, m_AddButton});
    Refresh();
}

// Gives the account whose list was last requested, which may differ from the text in the combo
// while the gate is still checking a new one.
wxString ConditionalOrderList::GetParam() const
{
    return wxString::FromUTF8(m_Account);
}

// Feeds the text to SelectAccount, so a value from GetParam selects the same account again. The
// result is true whatever the text is and says nothing about whether a list will arrive.
bool ConditionalOrderList::SetParam(const wxString& text)
{
    SelectAccount(Utf8(text));
    return true;
}

// m_BulkWalking is needed beside the requests: during the row walk of a bulk command no request
// has started yet, although one is about to.
bool ConditionalOrderList::IsBusy() const
{
    return m_Gate.IsChecking() || m_ListRequest.IsBusy() || m_ActivateRequest.IsBusy() ||
           m_DeleteRequest.IsBusy() || m_EditDeleteRequest.IsBusy() || m_BulkRequest.IsBusy() ||
           m_NewSubmit.IsBusy() || m_EditSubmit.IsBusy() || m_BulkWalking;
}

void ConditionalOrderList::ShowAccount(const std::string& account)
{
    m_AccountCombo->SetText(wxString::FromUTF8(account));
}

// The rows go before the gate is asked, so the former account's orders are not on show while the
// new one is checked. With the table empty, ClickedOrder finds nothing to act on either. m_Account
// keeps its old value until RequestList runs.
void ConditionalOrderList::SelectAccount(const std::string& account)
{
    {
        DataTable::ScopedLock lock(*m_Table);
        m_Table->Clear();
    }
    m_GridTable->GetRowView().Invalidate();
    m_Gate.SelectAccount(account);
}

// An empty account returns before anything is touched. Otherwise the grid's refresh is paused here
// and resumed in OnListReplyTimer, so the two must stay paired. The step holds its own copy of the
// account, since m_Account may change while the worker runs.
void ConditionalOrderList::RequestList(const std::string& account)
{
    if (account.empty())
        return;
    GetGrid()->PauseRefresh();
    m_Account = account;
    m_ListRequest.Prepare().SetSteps(
        {{"viewOrderConditional", [&servers = m_Services.servers, &session = m_Services.session,
                                   &data = m_Services.accountData, account](const std::atomic<bool>& stop)
          {
              ConditionalOrders::ViewOrderConditional(servers, session, data, account, &stop);
          }}});
    m_ListRequest.Start([this](int, const std::string&) { OnListReplyTimer(); });
}

// Takes the rows the worker left in the shared account data over into the panel's own table, then
// lets the grid refresh again. Only the first list starts the timer that fits the columns; later
// reloads leave the widths alone.
void ConditionalOrderList::OnListReplyTimer()
{
    State::Merge(*m_Table, m_Services.accountData.GetConditionalOrderTable());
    m_GridTable->GetRowView().Invalidate();
    Refresh();
    if (m_FirstLoad)
    {
        m_FirstLoad = false;
        m_OverlayTimer.StartOnce(kFitMilliseconds);
    }
    GetGrid()->ResumeRefresh();
}

// Goes by the account shown in the combo, not by m_Account. With an empty combo nothing is
// requested, but the focus still moves to the button.
void ConditionalOrderList::RefreshList()
{
    const std::string shown = Utf8(m_AccountCombo->GetValue());
    if (!shown.empty())
        SelectAccount(shown);
    m_RefreshButton->SetFocus();
}

void ConditionalOrderList::OnRefreshClick(wxCommandEvent& /*event*/)
{
    RefreshList();
}

void ConditionalOrderList::OnOverlayTimer(wxTimerEvent& /*event*/)
{
    OrderListChores::FitGrid(*GetGrid());
}

// The timer is stopped during the work and started again at the end, so the interval counts from
// the end of one repaint to the next. A grid refresh still under way is not started a second time.
void ConditionalOrderList::OnRepaintTimer(wxTimerEvent& /*event*/)
{
    m_RepaintTimer.Stop();
    CustomGrid* grid = GetGrid();
    if (!grid->IsRefreshBusy())
        grid->StartRefresh();
    Refresh();
    m_Grid->UpdateScrollBars();
    m_RepaintTimer.Start(RepaintMilliseconds);
}

// Grid rows follow the view's sort order, so the row must be mapped first: the order shown in grid
// row 0 may sit in data row 7. A negative row, or one the view maps to nothing, gives no order.
std::optional<ConditionalOrderList::Order> ConditionalOrderList::OrderAt(int gridRow) const
{
    const GridRowView& rows = m_GridTable->GetRowView();
    if (gridRow < 0 || rows.ViewRowToDataRow(gridRow) < 0)
        return std::nullopt;
    return OrderOfDataRow(rows.ViewRowToDataRow(gridRow));
}

// Copies the fields while the table is locked, so the caller holds a value that stays usable after
// a reload has replaced the rows.
std::optional<ConditionalOrderList::Order> ConditionalOrderList::OrderOfDataRow(int dataRow) const
{
    DataTable::ScopedLock lock(*m_Table);
    const DataRow* row = m_Table->GetRow(dataRow);
    if (row == nullptr)
        return std::nullopt;
    Order order;
    row->GetString(Col::Id, order.id);
    row->GetString(Col::Stock, order.stock);
    row->GetString(Col::BuySell, order.buySell);
    row->GetInt(Col::Price, order.price);
    row->GetInt(Col::Volume, order.volume);
    row->GetString(Col::Condition, order.condition);
    row->GetInt(Col::PriceCondition, order.priceCondition);
    row->GetInt(Col::VolumeCondition, order.volumeCondition);
    row->GetString(Col::TimeCondition, order.timeCondition);
    row->GetString(Col::Status, order.status);
    order.active = row->GetCell(Col::Active).ToBool();
    return order;
}

std::optional<ConditionalOrderList::Order> ConditionalOrderList::ClickedOrder() const
{
    // Found by its id: a reload while the menu was up may have put another
    // order on the row clicked. As the list shows it now.
    if (m_ClickedId.empty())
        return std::nullopt;
    // The lock covers the count alone, because OrderOfDataRow takes it again for each row. Should
    // a row vanish in between, its empty result fails the test in the loop and the search goes on.
    const int count = [this]
    {
        DataTable::ScopedLock lock(*m_Table);
        return m_Table->GetRowCount();
    }();
    for (int dataRow = 0; dataRow < count; ++dataRow)
        if (std::optional<Order> order = OrderOfDataRow(dataRow); order && order->id == m_ClickedId)
            return order;
    return std::nullopt;
}

// A click on a row without an order clears m_ClickedId, which makes the menu commands that need an
// order return at once. The toggle entry is relabelled to suit the order's present state.
void ConditionalOrderList::ClickRow(int gridRow)
{
    m_ClickPos = gridRow;
    const std::optional<Order> order = OrderAt(gridRow);
    m_ClickedId = order ? order->id : std::string();
    if (order)
        m_Menu->SetLabel(ID_ACTIVATE_MENU, wxString::FromUTF8(State::ToggleLabel(order->active)));
}

void ConditionalOrderList::OnGridCellRightClick(wxGridEvent& event)
{
    // Must come before the menu is shown, since the label and the clicked id have to be set by the
    // time a menu command runs.
    ClickRow(event.GetRow());
    MenuPopup::Show(*this, *m_Menu, ScreenToClient(wxGetMousePosition()));
}

// Fills the dialog's starting values from a listed order. The text "Buy" gives side 0 and other
// text gives 1. The account comes from m_Account, as the order itself does not carry one, and
// active is the caller's choice: a clone takes the default, an edit keeps the order's own state.
ConditionalOrderPreset ConditionalOrderList::PresetOf(const Order& order, const std::string& title,
                                                      bool active) const
{
    ConditionalOrderPreset preset;
    preset.title = title;
    preset.active = active;
    preset.account = m_Account;
    preset.side = order.buySell == "Buy" ? 0 : 1;
    preset.stock = order.stock;
    preset.price = order.price;
    preset.volume = order.volume;
    preset.condition = order.condition;
    preset.priceCondition = order.priceCondition;
    preset.volumeCondition = order.volumeCondition;
    preset.timeCondition = order.timeCondition;
    return preset;
}

// Common ending of the commands on a single order. The reload is set going before the message
// opens, so the list can fill while the message waits. The kept dialog is released last.
void ConditionalOrderList::ReloadAndTell(const ConditionalOrders::CommandOutcome& outcome,
                                         const char* failure)
{
    SelectAccount(m_Account);
    Tell(this, wxString::FromUTF8(ConditionalOrderSubmit::OutcomeText(outcome, failure)));
    m_EndedDialog.reset();
}

// Takes ownership of the closed dialog and holds it while an order sent from it awaits its answer;
// ReloadAndTell or a failed edit delete releases it. With none of the three requests running, as
// after a cancel, it is destroyed on return.
void ConditionalOrderList::KeepWhileOut(std::unique_ptr<wxDialog> ended)
{
    // An answer told already (inside the dialog's last loop) lets it go now.
    if (m_NewSubmit.IsBusy() || m_EditDeleteRequest.IsBusy() || m_EditSubmit.IsBusy())
        m_EndedDialog = std::move(ended);
}

void ConditionalOrderList::SubmitNew(const CondOrderFields& order)
{
    if (!m_NewSubmit.Submit(order, [this](const ConditionalOrders::CommandOutcome& outcome)
                            { OnNewOrderReplyTimer(outcome); }))
        // Told once the order's dialog, still up while it hands the order on, is hidden.
        CallAfter([this] { Tell(this, "Failed"); });
}

void ConditionalOrderList::OnNewOrderReplyTimer(const ConditionalOrders::CommandOutcome& outcome)
{
    ReloadAndTell(outcome, "Failed");
}

void ConditionalOrderList::OnAddClick(wxCommandEvent& /*event*/)
{
    ConditionalOrderPreset preset;
    preset.title = "New Conditional Order";
    // activeByDefault may be unset; the first test avoids calling an empty function and makes the
    // order inactive by default.
    preset.active = m_Services.activeByDefault && m_Services.activeByDefault();
    preset.account = m_Account;
    // Shown as Buy, with no side chosen.
    preset.side = static_cast<unsigned>(-1);
    KeepWhileOut(
        m_Services.askOrder(*this, preset, [this](const CondOrderFields& order) { SubmitNew(order); }));
}

// Unlike an edit, a clone accepts an order of any status, because the listed order is left as it
// is and the result goes out as a new one.
void ConditionalOrderList::OnCloneOrder(wxCommandEvent& /*event*/)
{
    const std::optional<Order> order = ClickedOrder();
    if (!order)
        return;
    const bool active = m_Services.activeByDefault && m_Services.activeByDefault();
    KeepWhileOut(m_Services.askOrder(*this, PresetOf(*order, "New Conditional Order", active),
                                     [this](const CondOrderFields& fields) { SubmitNew(fields); }));
}

// Runs command on the slot's worker and hands its outcome to onResult afterwards. The slot must be
// idle, which the callers test first. Since command runs off the GUI thread, it should capture
// copies of ids and accounts and not this.
void ConditionalOrderList::RunCommand(PolledRequest<CommandWorker>& slot,
                                      std::function<ConditionalOrders::CommandOutcome()> command,
                                      std::function<void(const ConditionalOrders::CommandOutcome&)> onResult)
{
    // Shared with the step: the worker may finish after the panel is gone.
    // Written by the worker, read once it is joined.
    auto result = std::make_shared<ConditionalOrders::CommandOutcome>();
    slot.Prepare().SetSteps({{"conditional order command",
                              [command = std::move(command), result](const std::atomic<bool>& /*stop*/)
                              {
                                  // No stop flag: only the server's reply tells what it did.
                                  *result = command();
                              }}});
    slot.Start([result, onResult = std::move(onResult)](int, const std::string&) { onResult(*result); });
}

void ConditionalOrderList::OnEditOrder(wxCommandEvent& /*event*/)
{
    const std::optional<Order> order = ClickedOrder();
    // Tested before the dialog opens, so the customer does not fill in a form for an order that is
    // no longer pending or while another edit is running.
    if (!order || !State::IsPending(order->status) || m_EditDeleteRequest.IsBusy() || m_EditSubmit.IsBusy())
        return;
    // The old order's delete goes on the customer's OK; the new one once it is gone.
    KeepWhileOut(m_Services.askOrder(
        *this, PresetOf(*order, "Edit Conditional Order", order->active),
        [this, id = order->id](const CondOrderFields& fields)
        {
            RunCommand(
                m_EditDeleteRequest,
                [&servers = m_Services.servers, &session = m_Services.session, account = m_Account, id]
                { return ConditionalOrders::DeleteConditional(servers, session, account, id); },
                [this, pending = fields](const ConditionalOrders::CommandOutcome& outcome)
                { OnEditDeleteReplyTimer(outcome, pending); });
        }));
}

// Second half of an edit. Say order 15 is changed from price 100 to 105: result 1 means 15 is
// deleted and the order at 105 is submitted; with any other result 15 stays and the order at 105
// is dropped.
void ConditionalOrderList::OnEditDeleteReplyTimer(const ConditionalOrders::CommandOutcome& outcome,
                                                  const CondOrderFields& pending)
{
    if (outcome.result != 1)
    {
        // The old order stays: nothing new is sent.
        Tell(this, wxString::FromUTF8(ConditionalOrderSubmit::OutcomeText(outcome, "Failed Deleting Order")));
        m_EndedDialog.reset();
        return;
    }
    // When the submit does not start, the old order is already deleted. The empty outcome takes
    // the usual ending, so the failure is told and the reloaded list shows the deletion.
    if (!m_EditSubmit.Submit(pending, [this](const ConditionalOrders::CommandOutcome& submitted)
                             { OnEditOrderReplyTimer(submitted); }))
        OnEditOrderReplyTimer({});
}

void ConditionalOrderList::OnEditOrderReplyTimer(const ConditionalOrders::CommandOutcome& outcome)
{
    ReloadAndTell(outcome, "Failed Submitting New Order");
}

// State::ToggleOf leads to one of three ends: a refusal that is told, no value and so no command,
// or a value to send.
void ConditionalOrderList::OnToggleActive(wxCommandEvent& /*event*/)
{
    const std::optional<Order> order = ClickedOrder();
    if (!order || m_ActivateRequest.IsBusy())
        return;
    const State::Toggle toggle = State::ToggleOf(order->condition, order->status, order->active);
    if (toggle.refusedEqual)
    {
        Tell(this, State::kEqualRefused);
        return;
    }
    // Asks whether there is a value at all, not what it says, so a request to deactivate passes as
    // well.
    if (!toggle.active)
        return;
    RunCommand(
        m_ActivateRequest,
        [&servers = m_Services.servers, &session = m_Services.session, account = m_Account, id = order->id,
         active = *toggle.active]
        { return ConditionalOrders::SetActiveConditional(servers, session, account, id, active); },
        [this](const ConditionalOrders::CommandOutcome& outcome) { OnSetActiveReplyTimer(outcome); });
}

void ConditionalOrderList::OnSetActiveReplyTimer(const ConditionalOrders::CommandOutcome& outcome)
{
    ReloadAndTell(outcome, "Failed");
}

void ConditionalOrderList::OnDeleteOrder(wxCommandEvent& /*event*/)
{
    const std::optional<Order> order = ClickedOrder();
    if (!order || !State::IsPending(order->status) || m_DeleteRequest.IsBusy())
        return;
    RunCommand(
        m_DeleteRequest,
        [&servers = m_Services.servers, &session = m_Services.session, account = m_Account, id = order->id]
        { return ConditionalOrders::DeleteConditional(servers, session, account, id); },
        [this](const ConditionalOrders::CommandOutcome& outcome) { OnDeleteReplyTimer(outcome); });
}

void ConditionalOrderList::OnDeleteReplyTimer(const ConditionalOrders::CommandOutcome& outcome)
{
    ReloadAndTell(outcome, "Failed");
}

void ConditionalOrderList::OnGridCellLeftClick(wxGridEvent& event)
{
    // Skipped first so that the grid's own click handling still takes place beside the tick.
    event.Skip();
    CheckColumnClicks::ToggleCell(*GetGrid(), *m_GridTable, event.GetRow(), event.GetCol());
}

void ConditionalOrderList::OnGridLabelLeftClick(wxGridEvent& event)
{
    // Consumed when it is the "Chk" label, which never sorts.
    if (!CheckColumnClicks::MarkRowsOfStatus(*GetGrid(), *m_GridTable, event.GetCol(), kStatusColumn,
                                             State::kPending))
        event.Skip();
}

void ConditionalOrderList::OnActivateSelectedClick(wxCommandEvent& /*event*/)
{
    StartBulk(true);
}

void ConditionalOrderList::OnDeactivateSelectedClick(wxCommandEvent& /*event*/)
{
    StartBulk(false);
}

// Counts the marks only to learn whether there is anything to ask about. BulkTick reads each mark
// afresh when it reaches the row, so a tick changed before then still counts.
void ConditionalOrderList::StartBulk(bool activate)
{
    if (m_BulkWalking || m_BulkRequest.IsBusy())
        return;
    GridRowView& rows = m_GridTable->GetRowView();
    const int count = static_cast<int>(rows.GetShownRows().size());
    int marked = 0;
    for (int row = 0; row < count; ++row)
    {
        bool mark = false;
        rows.GetCellValue(row, 0, &mark);
        marked += mark ? 1 : 0;
    }
    if (marked == 0)
        return;
    const State::BulkTexts texts = State::BulkTextsOf(activate);
    if (!ModalPrompt::AskBeforeSending("Are you sure?", texts.caption, wxOK | wxCANCEL, this))
        return;
    m_RefreshButton->SetFocus();
    m_BulkQueue.clear();
    // Set before the timer starts: from here a second click on either bulk button is turned away
    // until the walk ends, after which m_BulkRequest takes over that guard.
    m_BulkWalking = true;
    (activate ? m_ActivateIndex : m_DeactivateIndex) = 0;
    (activate ? m_ActivateSelectedTimer : m_DeactivateSelectedTimer).Start(kCondListPollMs);
}

void ConditionalOrderList::OnActivateSelectedTimer(wxTimerEvent& /*event*/)
{
    BulkTick(true);
}

void ConditionalOrderList::OnDeactivateSelectedTimer(wxTimerEvent& /*event*/)
{
    BulkTick(false);
}

// Handles one row per tick and sends once the rows are used up. With 3 rows, the ticks at about
// 100, 200 and 300 ms read rows 0, 1 and 2, and the one at 400 ms starts the request. A refusal
// message holds the walk up for as long as it is open.
void ConditionalOrderList::BulkTick(bool activate)
{
    int& index = activate ? m_ActivateIndex : m_DeactivateIndex;
    wxTimer& timer = activate ? m_ActivateSelectedTimer : m_DeactivateSelectedTimer;
    // The limit is the number of data rows, while index counts grid rows. Where the view has no
    // row for an index, OrderAt gives nothing and the tick passes without effect.
    if (index < m_Table->GetRowCount())
    {
        // Advanced before the row is looked at, so the walk continues with the next row after a
        // refusal message instead of repeating this one.
        const int gridRow = index++;
        bool marked = false;
        m_GridTable->GetRowView().GetCellValue(gridRow, 0, &marked);
        if (const std::optional<Order> order = OrderAt(gridRow))
        {
            bool refusedEqual = false;
            const std::optional<std::string> value = State::BulkValue(
                activate, marked, order->active, order->status, order->condition, refusedEqual);
            if (refusedEqual)
            {
                // No tick while the message waits for its OK.
                timer.Stop();
                Tell(this, State::kEqualRefused);
                timer.Start(kCondListPollMs);
            }
            else if (value && !m_Account.empty())
                m_BulkQueue.emplace_back(order->id, *value);
        }
        return;
    }
    timer.Stop();
    m_BulkWalking = false;
    const State::BulkTexts texts = State::BulkTextsOf(activate);
    // Captures texts by value because it may run long after this call has returned, when the
    // request ends.
    const auto finish = [this, texts]
    {
        Tell(this, texts.sent, texts.sentCaption);
        RefreshList();
    };
    // Without steps there is no reply to wait for, so the closing message and the reload follow
    // directly.
    if (m_BulkQueue.empty())
    {
        finish();
        return;
    }
    // One after another on the panel's worker; the message waits for the last reply.
    std::vector<WorkStep> steps;
    // Each step gets its own copy of the id, value and account, as the queue is cleared right
    // after and m_Account may change while the worker is busy. The single outcomes are not kept;
    // the reload in finish shows what became of the orders.
    for (const auto& [id, value] : m_BulkQueue)
        steps.push_back({"setActiveConditional",
                         [&servers = m_Services.servers, &session = m_Services.session, account = m_Account,
                          id = id, value = value](const std::atomic<bool>&)
                         {
                             ConditionalOrders::SetActiveConditional(servers, session, account, id, value);
                         }});
    m_BulkQueue.clear();
    m_BulkRequest.Prepare().SetSteps(std::move(steps));
    m_BulkRequest.Start([finish](int, const std::string&) { finish(); });
}
