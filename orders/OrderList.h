#pragma once

#include <deque>
#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/requests/order_threads.h"
#include "orders/OrderListUI.h"
#include "ui/AccountPinGate.h"
#include "ui/OrderListRefresh.h"
#include "ui/PolledRequest.h"

class AccountData;
class Accounts;
class BoardPanelExportXLSEvent;
class CustomGrid;
class CustomGridTableDT;
class DataTable;
class ListFailureLine;
class OrderListHost;
class ReferenceData;
class Servers;
class Session;
class wxDialog;
class wxGridEvent;

/// "Order List" (window type 18): today's orders of one trading account.
///
/// The panel never fetches the list itself. Refresh, an account picked in
/// the picker (or a restored state) checks the account's trading PIN, then
/// asks its host (the main window) for the account's list, the rows of
/// another account emptied at once; once any list reply is read the main
/// window tells every order list (OnOrderListUpdated), and each reloads the
/// account it acted on: it copies the engine's rows out under that table's
/// lock, releases it, and refills its own table with every order unticked
/// (never two table locks at once). A fetch of that account that failed or
/// could not be read is said in the panel's failure line, over the rows an
/// earlier fetch left; a refused PIN puts the picker back on the account
/// whose rows are shown. The STATUS cell keeps the
/// colour the reply gave it; "Chk" ticks are summed, "Note" and "Group Id"
/// are hidden columns.
///
/// A click on a "Chk" cell ticks or unticks it; a click on the "Chk" label
/// ticks every open order, or unticks them when the first open one in
/// sight is ticked. The grid's tooltip is the row's note, else its order
/// type. The shortcut "Copy to Clipboard" puts the first selected row's IDX
/// number on the clipboard (an empty text without a selection); "Track
/// Order" on an open order opens its tracking on the current page; the
/// export writes "Exports/OrderList_YYYY_MM_DD.xlsx".
///
/// "Withdraw Selected" withdraws the orders ticked and open when it is
/// pressed, one after the other, each once the previous reply was counted,
/// and ends with one summary; the menu's "Withdraw" does so for the order
/// right-clicked, and its question names that order (number, side, stock,
/// price) under "Are you sure?". Both act on the orders (account, order and IDX numbers)
/// read before "Are you sure?", never on what a reload moved to their grid
/// rows meanwhile; an order no longer open at its turn is not sent and the
/// summary names it. The menu's "Amend" opens the amend dialog for the order
/// right-clicked (through the host) and sends the new price and volume,
/// tells the answer and has the order and trade lists fetched again. The orders go on workers the panel owns;
/// one still out when the panel goes is finished by the host's joiner.
///
/// The state text is "<account>[<grid settings>]"; an account the user does
/// not have restores as the engine's current account. The concerns and the
/// host outlive the panel. GUI thread only.
class OrderList : public OrderListUI, public OrderListRefresh
{
public:
    static constexpr int WindowTypeNumber = 18;

    OrderList(wxWindow* parent, OrderListHost& host, const Servers& servers, const Session& session,
              Accounts& accounts, AccountData& accountData, ReferenceData& reference,
              const std::locale& numbers);
    ~OrderList() override;

    /// The grid and its header in the skin's colours; the buttons black with
    /// light labels whatever the skin.
    void ApplyTheme(const std::string& skin) override;
    /// "<account>[<grid settings>]".
    wxString GetParam() const override;
    /// Restores the grid settings, then selects the account (the current
    /// account when the user has no such account) and focuses Refresh. True.
    bool SetParam(const wxString& param) override;
    /// Reloads (50 ms later) the account the panel acted on last; nothing
    /// before it acted. Both buttons stay disabled until the reload.
    void OnOrderListUpdated() override;

    /// Checks the account's trading PIN through the panel's gate ("" means
    /// the first account's; OK while a check is out sends nothing, the reply
    /// out decides) and then asks for its order list (RequestOrderList).
    void SelectAccount(const std::string& account);
    /// Remembers the account and asks the host for its list; nothing for "".
    void RequestOrderList(const std::string& account);
    /// The account whose orders the panel shows.
    const std::string& GetAccount() const { return m_Account; }
    /// A PIN check is prompting or waiting for its reply.
    bool IsCheckingPin() const { return m_Gate.IsChecking(); }

    /// Writes the grid into today's "Exports/OrderList_YYYY_MM_DD.xlsx"
    /// (the sheet named after the day); the export says how it went.
    void ExportXLS();
    /// The reload, as timer 1006 runs it.
    void Reload();

    /// A withdraw batch is running (from its start to its summary).
    bool IsWithdrawing() const { return m_Withdrawing; }
    /// An amendment is out and its answer not yet told.
    bool IsAmending() const { return m_AmendRequest.IsBusy(); }

    /// The panel's own table (columns: OrderListColumn).
    DataTable& GetOrderTable() { return *m_Orders; }
    /// The line that says why the last fetch of the account brought no list.
    const ListFailureLine& GetFailureLine() const { return *m_Failure; }
    CustomGrid* GetGrid() const;

protected:
    void OnRefreshTimer(wxTimerEvent& event) override;
    void OnReloadTimer(wxTimerEvent& event) override;
    void OnTrackOrderMenu(wxCommandEvent& event) override;
    void OnFitTimer(wxTimerEvent& event) override;
    void OnTimer1004(wxTimerEvent& event) override;
    void OnWithdrawQueueTimer(wxTimerEvent& event) override;
    void OnWithdrawMenu(wxCommandEvent& event) override;
    void OnAmendMenu(wxCommandEvent& event) override;
    void OnWithdrawSelectedClick(wxCommandEvent& event);

    void OnCellRightClick(wxGridEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnLabelLeftClick(wxGridEvent& event);
    void OnExportXLS(BoardPanelExportXLSEvent& event);
    void OnRefreshClick(wxCommandEvent& event);
    void OnGridMotion(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);

private:
    /// Shows `account` in the picker.
    void ShowAccount(const std::string& account);
    /// A shown cell's text (the row view's, so hidden columns read too).
    std::string CellText(int gridRow, int column) const;
    void EnableButtons(bool enable);
    /// An order as the panel held it when the customer pointed at it: a
    /// command acts on this, whatever a reload put at that grid row since.
    struct PickedOrder
    {
        std::string account;
        std::string number;
        std::string idxNumber;
        std::string status;
        /// What the withdraw question names, as the row showed it.
        std::string stock;
        std::string buySell;
        double price = 0;
    };
    /// The order at grid row `gridRow` of the account shown; none outside the rows.
    std::optional<PickedOrder> PickOrder(int gridRow) const;
    /// The order of the last right click when it was open then, else none.
    std::optional<PickedOrder> ClickedOpenOrder() const;
    /// Starts a batch over `orders` (of one account) as they were picked.
    void StartWithdraws(std::vector<PickedOrder> orders);
    /// Asks `question` under `caption` and, on OK, starts the batch inside
    /// the question's answer, before the box is taken down; says afterwards
    /// what the batch has to say (busy, its summary when it ended at once).
    void AskAndWithdraw(const wxString& question, const wxString& caption, const wxString& busyCaption,
                        std::vector<PickedOrder> orders);
    /// Sends the next order of the batch still open, or ends the batch once
    /// the queue is empty and the last reply counted.
    void SendNextWithdraw();
    /// Sends the withdraw of `order` when the panel still shows it open; false
    /// when it does not (it stays counted, and the summary names it).
    bool SendWithdraw(const PickedOrder& order);
    void FinishWithdraws();
    void TellWithdrawSummary();

    OrderListHost& m_Host;
    Accounts& m_Accounts;
    AccountData& m_AccountData;
    /// The grid's number locale, for the texts that name an order.
    const std::locale m_Numbers;
    std::unique_ptr<DataTable> m_Orders;
    CustomGridTableDT* m_Table = nullptr; // owned by the grid
    std::string m_Account;
    ListFailureLine* m_Failure = nullptr; // a child of the panel
    /// The order under the last right click on a cell, read at the click.
    std::optional<PickedOrder> m_ClickedOrder;
    bool m_FirstLoad = true;
    AccountPinGate m_Gate;
    /// The amend dialog that sent the amendment out, hidden, until its answer is told.
    std::unique_ptr<wxDialog> m_EndedAmend;
    const Servers& m_Servers;
    const Session& m_Session;
    /// The running batch: the orders still to send, how many were taken on,
    /// how many replies failed and which orders were no longer open.
    std::deque<PickedOrder> m_WithdrawQueue;
    int m_WithdrawSent = 0;
    int m_WithdrawFailed = 0;
    std::vector<std::string> m_WithdrawNotOpen;
    bool m_Withdrawing = false;
    /// While a question's answer starts the batch, its summary waits for
    /// the box to be gone; `due`: the batch ended meanwhile.
    bool m_HoldWithdrawSummary = false;
    bool m_WithdrawSummaryDue = false;
    // Last, so they go first: no reply reaches a panel half destroyed.
    PolledRequest<thread_wrapper::withdraworderthread> m_WithdrawRequest;
    PolledRequest<thread_wrapper::amendorderthread> m_AmendRequest;
};
