#include "panels/market/OrderBook.h"

#include <optional>
#include <string>
#include <utility>

#include <wx/menu.h>

#include "engine/accounts/Accounts.h"
#include "panels/market/OrderBookGridTableDT.h"
#include "panels/market/OrderEntryOpener.h"
#include "panels/market/OrderQueueOpener.h"
#include "panels/market/core/OrderBookMenu.h"
#include "tables/DataTable.h"
#include "ui/CustomGrid.h"
#include "ui/DialogBase.h"
#include "ui/MenuPopup.h"
#include "ui/ModalPrompt.h"
#include "ui/PriceSelectEvent.h"
#include "ui/UltimateGrid.h"

OrderBook::OrderBook(wxWindow* parent, Subscriptions& subscriptions, const std::locale& numbers,
                     wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : ComponentUI3(parent, id, pos, size, style), m_Subscriptions(subscriptions),
      m_EmptyTable(std::make_shared<DataTable>())
{
    CustomGrid* grid = m_grid->GetGrid();
    m_Table = new OrderBookGridTableDT(numbers);
    m_Table->GetLadder().SetDataTable(m_EmptyTable);
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    grid->EnableDragColMove(false);
    grid->EnableEditing(false);
    m_Table->SetView(grid);
    // The rebuild keeps price order whatever a header click would ask for.
    grid->AllowSorting = false;
    grid->FitToPage = true;
    grid->SetShowSummary(false);
    m_grid->SetFocus();
    SetDoubleBuffered(true);

    // Bound after the grid's own handlers, so these run first and, by not
    // skipping, keep the grid from moving its selection or cursor.
    grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &OrderBook::OnCellLeftClick, this);
    grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &OrderBook::OnCellRightClick, this);
    grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &OrderBook::OnCellLeftDClick, this);
    // Runs before the layout's own right-press handler, which pops the menu up.
    m_grid->Bind(wxEVT_RIGHT_DOWN, &OrderBook::OnGridPanelRightDown, this);
    PrepareMenu();
}

OrderBook::~OrderBook()
{
    m_timer.Stop();
    m_timer3.Stop();
    CustomGrid* grid = m_grid->GetGrid();
    // No rebuild reads the topic once the pause returns; the hold may go.
    grid->PauseRefresh();
    m_Topic.Reset();
    grid->Unbind(wxEVT_GRID_CELL_LEFT_CLICK, &OrderBook::OnCellLeftClick, this);
    grid->Unbind(wxEVT_GRID_CELL_RIGHT_CLICK, &OrderBook::OnCellRightClick, this);
    grid->Unbind(wxEVT_GRID_CELL_LEFT_DCLICK, &OrderBook::OnCellLeftDClick, this);
    m_grid->Unbind(wxEVT_RIGHT_DOWN, &OrderBook::OnGridPanelRightDown, this);
}

void OrderBook::SetStock(const wxString& key, bool fitColumns)
{
    m_timer.Stop();
    CustomGrid* grid = m_grid->GetGrid();
    grid->PauseRefresh();

    // Released before the next subscribe, so the same key goes out again as
    // an unsubscribe and a subscribe, and another stock's request never
    // overtakes the release of the former one.
    m_Topic.Reset();
    const std::string text(key.utf8_str());
    if (!text.empty())
        m_Topic = ScopedSubscription::Topic(m_Subscriptions, StreamTopicId::OrderBook, text);
    if (m_Topic.GetTable())
    {
        m_Table->GetLadder().SetDataTable(m_Topic.GetTable());
        m_Table->SetKey(text);
    }
    else
    {
        m_Topic.Reset();
        m_Table->GetLadder().SetDataTable(m_EmptyTable);
        m_Table->SetKey(std::string());
    }

    grid->ResumeRefresh();
    // One rebuild also without a topic, so the former stock's levels leave the grid.
    grid->StartRefresh();
    if (m_Topic.GetTable())
        m_timer.Start(RefreshMilliseconds);
    if (fitColumns)
        m_timer3.StartOnce(FitDelayMilliseconds);
    CallAfter([this] { m_grid->UpdateScrollBars(); });
}

wxString OrderBook::GetKey() const
{
    return wxString::FromUTF8(m_Table->GetKey());
}

void OrderBook::OnCellLeftClick(wxGridEvent& event)
{
    const std::optional<int> price = m_Table->GetLadder().GetClickPrice(event.GetRow(), event.GetCol());
    wxWindow* parent = DialogBase::OwnerOf(*this);
    if (!price || parent == nullptr)
        return;
    // Queued, not processed: the owner may rebuild or close this ladder in its handler.
    auto* selected = new PriceSelectEvent(*price, parent);
    selected->SetId(0);
    parent->GetEventHandler()->QueueEvent(selected);
}

void OrderBook::OnCellRightClick(wxGridEvent& event)
{
    if (!m_AllowOrderActions)
        return;
    m_ClickPos = event.GetPosition();
    PrepareMenu();
    CustomGrid* grid = m_grid->GetGrid();
    MenuPopup::Show(*this, *m_menu,
                    ScreenToClient(grid->GetGridWindow()->ClientToScreen(wxPoint(
                        m_ClickPos.x - grid->GetRowLabelSize(), m_ClickPos.y - grid->GetColLabelSize()))));
}

void OrderBook::SetOrderEntryOpener(OrderEntryOpener* opener)
{
    m_OrderEntry = opener;
    m_PinCheck.reset();
    m_OrderItemsEnabled = false;
    if (opener == nullptr)
        return;
    constexpr int kLadderPinPollMilliseconds = 100;
    m_PinCheck = std::make_unique<TradingPinCheck>(this, opener->GetServers(), opener->GetSession(),
                                                   opener->GetAccounts(), kLadderPinPollMilliseconds);
    DataTable& accounts = opener->GetAccounts().GetAccountTable();
    DataTable::ScopedLock lock(accounts);
    m_OrderItemsEnabled = accounts.GetRowCount() > 0;
}

bool OrderBook::CanOrder() const
{
    if (!m_AllowOrderActions || m_OrderEntry == nullptr)
        return false;
    DataTable& accounts = m_OrderEntry->GetAccounts().GetAccountTable();
    DataTable::ScopedLock lock(accounts);
    return accounts.GetRowCount() > 0;
}

void OrderBook::OnCellLeftDClick(wxGridEvent& event)
{
    constexpr int kBidColumn = 2;
    constexpr int kOfferColumn = 3;
    const int col = event.GetCol();
    if (!CanOrder() || (col != kBidColumn && col != kOfferColumn))
        return;
    double price = 0;
    m_Table->GetCellPrice(event.GetRow(), col, &price);
    OrderAt(col == kBidColumn ? 5 : 6, price);
}

void OrderBook::OrderAt(int command, double price)
{
    // A check already waiting keeps its order.
    if (price <= 0 || m_Command != 0)
        return;
    const std::string key = m_Table->GetKey();
    const std::size_t first = key.find('.');
    const std::size_t last = key.rfind('.');
    if (first == std::string::npos || last == first)
        return;
    m_StockCode = key.substr(first + 1, last - first - 1);
    m_Board = key.substr(last + 1);
    m_Price = price;
    OpenOrder(command);
}

void OrderBook::OpenOrder(int command)
{
    if (m_OrderEntry == nullptr || !m_PinCheck)
        return;
    Accounts& accounts = m_OrderEntry->GetAccounts();
    const std::string current = accounts.GetCurrentAccount();
    const int flag = accounts.GetPinValid(current);
    if (flag != 0 && flag != 1)
        return;
    m_Command = command;
    // Refused while this ladder's prompt is open or its reply is out: that check decides.
    if (!m_PinCheck->Verify(current, [this](const TradingPinCheck::Result& result) { OnPinTimer(result); }))
        m_Command = 0;
}

void OrderBook::OnPinTimer(const TradingPinCheck::Result& result)
{
    const int command = std::exchange(m_Command, 0);
    const std::string code = std::exchange(m_StockCode, {});
    const std::string board = std::exchange(m_Board, {});
    const double price = std::exchange(m_Price, 0);
    switch (result.outcome)
    {
    case TradingPinCheck::Outcome::Verified:
        break;
    case TradingPinCheck::Outcome::Invalid:
    case TradingPinCheck::Outcome::Undecided:
        ModalPrompt::ShowMessage("Invalid PIN!", "PIN Status", wxOK | wxCENTRE, this);
        return;
    case TradingPinCheck::Outcome::Failed:
    case TradingPinCheck::Outcome::Cancelled:
    case TradingPinCheck::Outcome::OtherAccount:
        return;
    }
    if (m_OrderEntry == nullptr || command == 0)
        return;
    m_OrderEntry->GetAccounts().SetCurrentAccount(result.account);
    m_OrderEntry->OpenOrderEntry(command == 5 ? 0 : 1, result.account, code, board, price);
}

void OrderBook::OnGridPanelRightDown(wxMouseEvent& event)
{
    PrepareMenu();
    event.Skip();
}

void OrderBook::PrepareMenu()
{
    m_menu->Enable(OrderQueueId, m_OrderQueueOpener != nullptr && m_OrderQueueOpener->CanOpenOrderQueue());
    m_menu->Enable(BuyId, m_OrderItemsEnabled);
    m_menu->Enable(SellId, m_OrderItemsEnabled);
}

std::optional<LadderMenuCell> OrderBook::RecordedCell() const
{
    CustomGrid* grid = m_grid->GetGrid();
    const wxPoint scroll = grid->CalcUnscrolledPosition(wxPoint(0, 0));
    return LadderCellAtClick(
        m_ClickPos.x, m_ClickPos.y, scroll.x, scroll.y, grid->GetRowLabelSize(), grid->GetColLabelSize(),
        [grid](int x) { return grid->XToCol(x); }, [grid](int y) { return grid->YToRow(y); });
}

void OrderBook::OnOrderQueue(wxCommandEvent& /*event*/)
{
    if (!m_AllowOrderActions || m_OrderQueueOpener == nullptr || !m_OrderQueueOpener->CanOpenOrderQueue())
        return;
    const std::optional<LadderMenuCell> cell = RecordedCell();
    if (!cell)
        return;
    const std::optional<std::string> param =
        OrderQueueParamAt(m_Table->GetKey(), m_Table->GetLadder(), *cell);
    if (param)
        m_OrderQueueOpener->OpenOrderQueue(*param);
}

void OrderBook::OrderAtMenuCell(int command)
{
    if (!CanOrder())
        return;
    const std::optional<LadderMenuCell> cell = RecordedCell();
    if (!cell)
        return;
    // The price of the clicked level's side: Buy on an offer buys at the offer.
    double price = 0;
    m_Table->GetCellPrice(cell->row, cell->bidSide ? 2 : 3, &price);
    OrderAt(command, price);
}

void OrderBook::OnBuy(wxCommandEvent& /*event*/)
{
    OrderAtMenuCell(5);
}

void OrderBook::OnSell(wxCommandEvent& /*event*/)
{
    OrderAtMenuCell(6);
}

void OrderBook::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    // The grid skips the start while its last rebuild is still in flight.
    m_grid->GetGrid()->StartRefresh();
    // The rebuild's commit repaints the levels that changed (TopicGrid::RefreshTick).
    m_grid->UpdateScrollBars();
}

void OrderBook::OnFitTimer(wxTimerEvent& /*event*/)
{
    m_grid->GetGrid()->AutoFitColumns();
}
