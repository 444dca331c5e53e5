#include "panels/market/OrderBook.h"

#include <optional>
#include <string>

#include <wx/menu.h>

#include "panels/market/OrderBookGridTableDT.h"
#include "panels/market/OrderQueueOpener.h"
#include "panels/market/core/OrderBookMenu.h"
#include "tables/DataTable.h"
#include "ui/CustomGrid.h"
#include "ui/MenuPopup.h"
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
    wxWindow* parent = GetParent();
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

void OrderBook::OnCellLeftDClick(wxGridEvent& /*event*/) {}

void OrderBook::OnGridPanelRightDown(wxMouseEvent& event)
{
    PrepareMenu();
    event.Skip();
}

void OrderBook::PrepareMenu()
{
    m_menu->Enable(OrderQueueId, m_OrderQueueOpener != nullptr && m_OrderQueueOpener->CanOpenOrderQueue());
    m_menu->Enable(BuyId, false);
    m_menu->Enable(SellId, false);
}

void OrderBook::OnOrderQueue(wxCommandEvent& /*event*/)
{
    if (!m_AllowOrderActions || m_OrderQueueOpener == nullptr || !m_OrderQueueOpener->CanOpenOrderQueue())
        return;
    CustomGrid* grid = m_grid->GetGrid();
    const wxPoint scroll = grid->CalcUnscrolledPosition(wxPoint(0, 0));
    const std::optional<LadderMenuCell> cell = LadderCellAtClick(
        m_ClickPos.x, m_ClickPos.y, scroll.x, scroll.y, grid->GetRowLabelSize(), grid->GetColLabelSize(),
        [grid](int x) { return grid->XToCol(x); }, [grid](int y) { return grid->YToRow(y); });
    if (!cell)
        return;
    const std::optional<std::string> param =
        OrderQueueParamAt(m_Table->GetKey(), m_Table->GetLadder(), *cell);
    if (param)
        m_OrderQueueOpener->OpenOrderQueue(*param);
}

void OrderBook::OnBuy(wxCommandEvent& /*event*/) {}

void OrderBook::OnSell(wxCommandEvent& /*event*/) {}

void OrderBook::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    // The grid skips the start while its last rebuild is still in flight.
    m_grid->GetGrid()->StartRefresh();
    Refresh(false);
    m_grid->UpdateScrollBars();
}

void OrderBook::OnFitTimer(wxTimerEvent& /*event*/)
{
    m_grid->GetGrid()->AutoFitColumns();
}
