#pragma once

#include <deque>
#include <functional>
#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "orders/ConditionalOrderListUI.h"
#include "orders/ConditionalOrderSubmit.h"
#include "orders/core/CondOrderTicket.h"
#include "ui/AccountPinGate.h"
#include "ui/PolledRequest.h"
#include "ui/core/StepSequence.h"

class AccountData;
class Accounts;
class CustomGrid;
class CustomGridTableDT;
class DataTable;
class RequestJoiner;
class Servers;
class Session;
class UltimateGrid;
class wxDialog;
class wxGridEvent;
class wxMouseEvent;

/// What the conditional-order dialog opens with (its SetOrder arguments).
struct ConditionalOrderPreset
{
    std::string title;
    bool active = false;
    std::string account;
    /// 0 Buy, 1 Sell; a larger value shows Buy.
    unsigned side = 0;
    std::string stock;
    int price = 0;
    int volume = 0;
    std::string condition = "00:00:00";
    int priceCondition = 0;
    int volumeCondition = 0;
    std::string timeCondition;
};

/// The grid of the conditional-order list: a cell's tooltip is its text.
class ConditionalOrderListGrid
{
public:
    explicit ConditionalOrderListGrid(CustomGrid& grid) : m_Grid(grid) {}
    void OnMotion(wxMouseEvent& event);

private:
    CustomGrid& m_Grid;
};

/// "Conditional Order" (window type 21): the conditional orders the trading
/// server holds for one account, and their management.
///
/// Refresh (or a restored state) checks the account's trading PIN through
/// the panel's gate and then fetches the list into the engine's table; the
/// reply is merged into the panel's own table (ConditionalOrderListState),
/// every mark cleared. Add and Clone open the dialog and send the order
/// through ConditionalOrderSubmit; Edit (waiting orders only) deletes the
/// order and, once the server confirms, sends the edited one; the menu's
/// Activate/Deactivate and Delete act on the right-clicked waiting order.
/// The menu's actions take the order right-clicked (by its id), as the list
/// shows it when the item is chosen, whatever a reload meanwhile put on its row.
/// Every change reloads the list and then says "OK" or "Failed".
///
/// "Activate Selected" and "Deactivate Selected" walk the grid one row per
/// tick, queue the marked rows' requests and send them one after another on
/// a worker of the panel; the message and the reload wait for the last
/// reply. A command once sent is never cut short: the joiner finishes it
/// when the panel goes. GUI thread only; the concerns outlive the panel.
class ConditionalOrderList : public ConditionalOrderListUI
{
public:
    static constexpr int WindowTypeNumber = 21;
    /// Told the order the customer's OK collected, while its dialog still stands.
    using OnOrder = std::function<void(const CondOrderFields& order)>;
    /// Opens the dialog modally on `parent`; its OK hands the collected order
    /// to `onOrder` before the dialog is taken down (Cancel hands nothing).
    /// Returns the ended dialog, hidden, or none: the panel lets it go once
    /// the command's answer is told, since its teardown would hold the
    /// screen for tens of milliseconds while the reply comes in.
    using AskOrder = std::function<std::unique_ptr<wxDialog>(
        wxWindow& parent, const ConditionalOrderPreset& preset, OnOrder onOrder)>;

    struct Services
    {
        const Servers& servers;
        const Session& session;
        Accounts& accounts;
        AccountData& accountData;
        RequestJoiner& joiner;
        const std::locale& numbers;
        AskOrder askOrder;
        /// The settings' "CondOrderActiveDef" for a new order.
        std::function<bool()> activeByDefault;
    };

    ConditionalOrderList(wxWindow* parent, Services services);
    ~ConditionalOrderList() override;

    void ApplyTheme(const std::string& skin) override;
    wxString GetParam() const override;
    bool SetParam(const wxString& text) override;

    /// Empties the list and loads `account` once its PIN is verified.
    void SelectAccount(const std::string& account);
    /// Fetches the list of `account`; nothing for "".
    void RequestList(const std::string& account);
    /// The "Refresh" button: the account in the picker, when there is one.
    void RefreshList();

    const std::string& GetAccount() const { return m_Account; }
    DataTable& GetOrderTable() { return *m_Table; }
    CustomGrid* GetGrid() const;
    /// A request or a bulk walk is out.
    bool IsBusy() const;
    /// Picks the order at a grid row for the menu's actions, as a right
    /// click on it does, and labels the first item.
    void ClickRow(int gridRow);

    void OnRefreshClick(wxCommandEvent& event);
    void OnAddClick(wxCommandEvent& event);
    void OnCloneOrder(wxCommandEvent& event);
    void OnEditOrder(wxCommandEvent& event);
    void OnToggleActive(wxCommandEvent& event);
    void OnDeleteOrder(wxCommandEvent& event);
    void OnActivateSelectedClick(wxCommandEvent& event);
    void OnDeactivateSelectedClick(wxCommandEvent& event);
    void OnGridCellLeftClick(wxGridEvent& event);
    void OnGridLabelLeftClick(wxGridEvent& event);
    void OnGridCellRightClick(wxGridEvent& event);

protected:
    void OnRepaintTimer(wxTimerEvent& event) override;
    void OnActivateSelectedTimer(wxTimerEvent& event) override;
    void OnDeactivateSelectedTimer(wxTimerEvent& event) override;
    void OnOverlayTimer(wxTimerEvent& event) override;
    void OnActivateMenu(wxCommandEvent& event) override { OnToggleActive(event); }
    void OnEditMenu(wxCommandEvent& event) override { OnEditOrder(event); }
    void OnDeleteMenu(wxCommandEvent& event) override { OnDeleteOrder(event); }
    void OnCloneMenu(wxCommandEvent& event) override { OnCloneOrder(event); }

private:
    /// A command that runs to its end once sent.
    class CommandWorker : public StepSequence
    {
    public:
        bool OutlivesOwner() const override { return true; }
    };
    /// One order of the panel's table.
    struct Order
    {
        std::string id;
        std::string stock;
        std::string buySell;
        int price = 0;
        int volume = 0;
        std::string condition;
        int priceCondition = 0;
        int volumeCondition = 0;
        std::string timeCondition;
        std::string status;
        bool active = false;
    };

    void ShowAccount(const std::string& account);
    std::optional<Order> ClickedOrder() const;
    std::optional<Order> OrderAt(int gridRow) const;
    std::optional<Order> OrderOfDataRow(int dataRow) const;
    ConditionalOrderPreset PresetOf(const Order& order, const std::string& title, bool active) const;
    // The replies, under the names of the timers that once polled them.
    void OnListReplyTimer();
    void OnNewOrderReplyTimer(const ConditionalOrders::CommandOutcome& outcome);
    void OnSetActiveReplyTimer(const ConditionalOrders::CommandOutcome& outcome);
    void OnDeleteReplyTimer(const ConditionalOrders::CommandOutcome& outcome);
    void OnEditDeleteReplyTimer(const ConditionalOrders::CommandOutcome& outcome,
                                const CondOrderFields& pending);
    void OnEditOrderReplyTimer(const ConditionalOrders::CommandOutcome& outcome);
    /// Reloads, then tells how the change went: "OK" when it was done, else
    /// `failure` with the failure's text on the next line.
    void ReloadAndTell(const ConditionalOrders::CommandOutcome& outcome, const char* failure);
    /// Starts one command; `onResult` gets what its reply said.
    void RunCommand(PolledRequest<CommandWorker>& slot,
                    std::function<ConditionalOrders::CommandOutcome()> command,
                    std::function<void(const ConditionalOrders::CommandOutcome&)> onResult);
    void StartBulk(bool activate);
    void BulkTick(bool activate);
    void SubmitNew(const CondOrderFields& order);
    /// Keeps the dialog an order came from while that order's command is
    /// out; lets it go at once otherwise.
    void KeepWhileOut(std::unique_ptr<wxDialog> ended);

    Services m_Services;
    std::unique_ptr<DataTable> m_Table;
    UltimateGrid* m_Grid = nullptr;
    CustomGridTableDT* m_GridTable = nullptr; // owned by the grid
    std::unique_ptr<ConditionalOrderListGrid> m_GridTips;
    std::string m_Account;
    /// The grid row of the last right click on a cell; -1 for none.
    int m_ClickPos = -1;
    /// The id of the order at that row when it was clicked; the menu's actions take that order.
    std::string m_ClickedId;
    int m_ActivateIndex = 0;
    int m_DeactivateIndex = 0;
    bool m_FirstLoad = true;
    /// The ids and values a running bulk walk queued.
    std::deque<std::pair<std::string, std::string>> m_BulkQueue;
    bool m_BulkWalking = false;
    /// The dialog the order out came from, hidden, until the order's answer is told.
    std::unique_ptr<wxDialog> m_EndedDialog;
    AccountPinGate m_Gate;
    // Last, so they go first: no reply reaches a panel half destroyed.
    PolledRequest<StepSequence> m_ListRequest;
    PolledRequest<CommandWorker> m_ActivateRequest;
    PolledRequest<CommandWorker> m_DeleteRequest;
    PolledRequest<CommandWorker> m_EditDeleteRequest;
    PolledRequest<CommandWorker> m_BulkRequest;
    ConditionalOrderSubmit m_NewSubmit;
    ConditionalOrderSubmit m_EditSubmit;
};
