#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/requests/order_threads.h"
#include "orders/ETFOrderListDlgUI.h"
#include "orders/EtfOrderServices.h"
#include "orders/core/ETFGridAllFilter.h"
#include "orders/core/ETFGridReferenceFilter.h"
#include "ui/PolledRequest.h"
#include "ui/core/ScopedSubscription.h"

class CustomGrid;
class CustomGridTableDT;
class TIKOProComboEvent;
class wxGridEvent;

/// The ETF orders of one account, live from the stream, in three linked
/// grids: the account's orders but the underlying ones, the BATCH orders of
/// the PRIMARY order clicked, and the UNDERLYING orders of the BATCH order
/// clicked (in the order grid, or in the batch grid).
///
/// Each pick of an account holds its upper-cased id's ETF order feed (a
/// repeated pick one more hold); 500 ms later the grids bind to the latest
/// pick's table, and refresh every 1.5 s. Every 5 s the totals sum the
/// matched BATCH orders of the account in the picker (EtfOrderRules,
/// FormatNumber with 2 decimals). Withdraw Selected takes the first selected
/// row of the grid clicked last (order or batch grid): only an open PRIMARY
/// order is withdrawn, after "Do you really want to cancel this ETF Order?",
/// through "etfCancelOrder" polled every 500 ms; its answer's message
/// (OrderResultCallers::EtfDialogs) ends the list with wxID_OK.
///
/// Close, Esc, the close box and a withdrawal's end pause and unbind the
/// grids, release every hold the list took (another list's stay) and end
/// it; shown without a modal loop, the list then destroys itself. GUI
/// thread only.
class ETFOrderListDlg : public ETFOrderListDlgUI
{
public:
    enum Grid : int
    {
        OrderGrid = 0,
        BatchGrid = 1,
        UnderlyingGrid = 2,
    };

    ETFOrderListDlg(wxWindow* parent, const EtfOrderServices& services, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~ETFOrderListDlg() override;

    /// The grid of the last left click: 0 order grid (at first), 1 batch grid, -1 another.
    int GetSelectedGrid() const { return m_SelectedGrid; }
    /// -1 idle, 0 a withdrawal out, 1 its answer read.
    int GetCancelState() const { return m_CancelState; }
    /// The accounts held, one per pick.
    std::vector<std::string> GetHeldAccounts() const;
    CustomGrid* GetGrid(Grid grid) const;
    CustomGridTableDT* GetTable(Grid grid) const { return m_Tables[static_cast<std::size_t>(grid)]; }
    ETFGridBatchFilter& GetBatchFilter() { return m_BatchFilter; }
    ETFGridUnderlyingFilter& GetUnderlyingFilter() { return m_UnderlyingFilter; }

    /// The binding, as timer 1006 runs it.
    void BindGrids();
    /// One refresh of the three grids, as timer 1008 runs it.
    void RefreshGrids();
    /// The totals, as timer 1007 runs it.
    void UpdateTotals();

protected:
    void OnClose(wxCommandEvent& event) override;
    void OnWithdrawSelected(wxCommandEvent& event) override;
    void OnBindTimer(wxTimerEvent& event) override;
    void OnTotalsTimer(wxTimerEvent& event) override;
    void OnRefreshTimer(wxTimerEvent& event) override;
    void OnDismiss() override;

private:
    void OnAccountPicked(TIKOProComboEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    /// The ORDERTYPE, ORDERSTATUS and ORDERID of grid row `row` of `grid`; empty texts outside its rows.
    struct RowTexts
    {
        std::string type;
        std::string status;
        std::string id;
    };
    RowTexts Row(Grid grid, int row) const;
    /// Unbinds, releases the holds and ends with `code`.
    void Finish(int code);

    EtfOrderServices m_Services;
    ETFGridAllFilter m_AllFilter;
    ETFGridBatchFilter m_BatchFilter;
    ETFGridUnderlyingFilter m_UnderlyingFilter;
    std::array<CustomGridTableDT*, 3> m_Tables{}; // owned by their grids
    int m_SelectedGrid = 0;
    int m_CancelState = -1;
    /// One per pick, in order; the grids show the last one's table.
    std::vector<ScopedSubscription> m_Holds;
    PolledRequest<thread_wrapper::etfcancelorderthread> m_Cancel;
};
