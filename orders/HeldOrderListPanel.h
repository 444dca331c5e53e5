#pragma once

#include <deque>
#include <functional>
#include <locale>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "orders/HeldOrderListUI.h"
#include "orders/core/HeldOrderRows.h"
#include "tables/TopicTable.h"
#include "ui/AccountPinGate.h"
#include "ui/PolledRequest.h"
#include "ui/core/StepSequence.h"

class AccountData;
class Accounts;
class BoardPanelExportXLSEvent;
class CustomGrid;
class CustomGridTableDT;
class DataRow;
class ReferenceData;
class Replies;
class RequestJoiner;
class TIKOProClass;
class Servers;
class Session;
class wxGridEvent;
class wxKeyEvent;
namespace HeldOrderList
{
struct Kind;
} // namespace HeldOrderList

/// One withdrawal request of a held-order kind ("cancelGTCOrder",
/// "cancelTrailingOrder") on a polled worker of its own: once sent it runs
/// to its end, handed to the joiner when its owner goes first. GUI thread only.
class HeldOrderCancel
{
public:
    using OnReply = std::function<void(int status, const std::string& reply)>;
    /// What a cancel goes out with besides the account and the order id.
    struct Sender
    {
        const Servers& servers;
        const Session& session;
        /// Where the reply is kept as the kind's last reply too (none: nowhere).
        Replies* replies;
        std::string localIp;
    };

    virtual ~HeldOrderCancel() = default;
    /// Sends the withdrawal of order `id` of `account` (with an empty PIN);
    /// `onReply` gets the run's status (0 after a failed transfer) and reply.
    virtual void Start(const Sender& sender, const std::string& account, const std::string& id,
                       OnReply onReply) = 0;
    /// A withdrawal is out and its reply not yet handled.
    virtual bool IsBusy() const = 0;

    /// The GTC order's withdrawal.
    static std::unique_ptr<HeldOrderCancel> Gtc(RequestJoiner& joiner);
    /// The trailing order's withdrawal.
    static std::unique_ptr<HeldOrderCancel> Trailing(RequestJoiner& joiner);
};

/// One column of a held-order list's grid.
struct HeldOrderGridColumn
{
    const char* label;
    int dataColumn;
    int width;
    int align;
    bool ascending;
    bool includeEmpty;
    bool showZero;
    int summary;
};

/// What one kind of held-order list is, as data.
struct HeldOrderListKind
{
    int windowType;
    HeldOrderListUI::Labels labels;
    /// The engine's list of the kind (GtcOrders::List, TrailingOrders::List).
    const HeldOrderList::Kind& list;
    HeldOrderRows::Columns columns;
    /// In display order: "Chk" first (never sorted), then the order id.
    std::span<const HeldOrderGridColumn> gridColumns;
    /// How often the bulk withdrawal takes the next table row.
    int bulkMilliseconds;
    /// The skin names are compared with their translations.
    bool translatedSkins;
    std::unique_ptr<HeldOrderCancel> (*makeCancel)(RequestJoiner& joiner);
};

/// What a held-order list panel works with; each outlives the panel.
struct HeldOrderListServices
{
    const Servers& servers;
    const Session& session;
    Accounts& accounts;
    AccountData& accountData;
    ReferenceData& reference;
    /// Finishes a withdrawal whose panel went first.
    RequestJoiner& joiner;
    /// Where a withdrawal's reply is kept as the kind's last reply too (none: nowhere).
    Replies* replies;
    /// The client address a withdrawal carries.
    std::function<std::string()> localIp;
    const std::locale& numbers;
    /// The main window's shortcut command of a key press ("" for none).
    std::function<std::string(const wxKeyEvent& event)> commandOfKey;
    /// Shows the kind's entry dialog modally over `parent` for side 0 buy or
    /// 1 sell and `account`; true when it ended with OK.
    std::function<bool(wxWindow& parent, int side, const std::string& account)> newOrder;

    /// The engine's concerns, its client address and its display's number
    /// locale, with the main window's `commandOfKey` and `newOrder`.
    static HeldOrderListServices
    Of(TIKOProClass& engine, std::function<std::string(const wxKeyEvent& event)> commandOfKey,
       std::function<bool(wxWindow& parent, int side, const std::string& account)> newOrder);
};

/// The behaviour the GTC and trailing order lists share: the orders the
/// trading server holds for one account, shown straight from the engine's
/// table of the account (bound by its shared pointer), and their withdrawal.
///
/// Refresh (or a restored state) checks the account's trading PIN through
/// the panel's gate, then fetches the list on the panel's worker with the
/// grid's refresh paused, and binds the grid to the account's table. The
/// "Chk" marks live in that table, so every fetch clears them.
///
/// The menu's "Withdraw" withdraws the open order under the last right
/// click and tells the answer; its question names that order (id, side,
/// stock, price) under "Are you sure?", as the row showed it at the click.
/// What is sent is that order (account and id), never what a reload moved
/// to its grid row meanwhile; when a reload under the question shows it no
/// longer open, it is not sent and the customer is told.
///
/// "Withdraw Selected" walks the table one row per tick in commit order, queues each ticked open order and
/// sends the queue's withdrawals one after another on one worker; the closing message and the reload wait for
/// the last reply. A withdrawal once sent is never cut short: the joiner finishes it when the panel goes.
///
/// The state text is "<account>[<grid settings>]"; an account the user
/// does not have restores as the engine's current account. GUI thread only.
class HeldOrderListPanel : public HeldOrderListUI
{
public:
    HeldOrderListPanel(wxWindow* parent, const HeldOrderListKind& kind, HeldOrderListServices services);
    ~HeldOrderListPanel() override;

    /// The grid; its header in the colours of "Dark", "Material" or the
    /// default look; "Refresh" and "Withdraw Selected" black with light
    /// labels whatever the skin.
    void ApplyTheme(const std::string& skin) override;
    /// "<account>[<grid settings>]".
    wxString GetParam() const override;
    /// Restores the grid settings, selects the account (the current account
    /// when the user has no such account) and focuses Refresh. True.
    bool SetParam(const wxString& param) override;

    /// Loads `account` once its PIN is verified ("" means the first account's flag).
    void SelectAccount(const std::string& account);
    /// Fetches the account's list and shows it; nothing for "".
    void LoadOrders(const std::string& account);
    /// The "Refresh" button: the account in the picker, when there is one.
    void RefreshOrders();
    /// Writes the grid into today's "OrderList_YYYY_MM_DD.xlsx" in the exports folder.
    void ExportXLS();

    /// The account whose list the grid shows: the one of the last reply.
    std::string ExportAccount() const override { return m_ShownAccount; }
    const std::string& GetAccount() const { return m_Account; }
    /// The account's table the grid shows; null before the first load.
    const TopicTablePtr& GetOrderTable() const { return m_Table; }
    CustomGrid* GetGrid() const;
    /// A PIN check, a fetch, a bulk walk or a withdrawal is out.
    bool IsBusy() const;

    void OnCellRightClick(wxGridEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnLabelLeftClick(wxGridEvent& event);
    void OnRefreshClick(wxCommandEvent& event);
    void OnWithdrawSelectedClick(wxCommandEvent& event);
    void OnNewBuyClick(wxCommandEvent& event);
    void OnNewSellClick(wxCommandEvent& event);
    void OnExportXLS(BoardPanelExportXLSEvent& event);
    void OnGridMotion(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);

protected:
    void OnRefreshTimer(wxTimerEvent& event) override;
    void OnWithdrawSelectedTimer(wxTimerEvent& event) override;
    void OnWithdrawMenu(wxCommandEvent& event) override;
    void OnFitTimer(wxTimerEvent& event) override;

private:
    void ShowAccount(const std::string& account);
    void OnListReply(const std::string& account, const TopicTablePtr& table);
    /// Shows the grid while the table has rows, the notice otherwise.
    void ShowGridOrNotice();
    void WriteNotice();
    /// An order as a right click found it: what sends it and what names it.
    struct PickedOrder
    {
        std::string account;
        std::string id;
        std::string side;
        std::string stock;
        int price = 0;
    };
    /// The order at the table's row `dataRow` when a withdraw from the menu takes it.
    std::optional<PickedOrder> PickOpenOrder(int dataRow) const;
    /// Whether a withdraw (`bulk`: of the ticked rows) takes `row`; the
    /// caller holds its table's lock.
    bool Takes(const DataRow* row, bool bulk) const;
    /// The order id of `table`'s row `dataRow` when a withdraw takes it, else "".
    std::string WithdrawableId(const TopicTablePtr& table, int dataRow, bool bulk) const;
    void NewOrder(int side);
    /// Sends the next queued withdrawal unless one is out.
    void SendNextBulk();
    /// The closing message and the reload, once the walk is over and every reply in.
    void FinishBulkWhenDone();
    void OnWithdrawReply(int status, const std::string& reply);
    HeldOrderCancel::Sender CancelSender() const;

    const HeldOrderListKind& m_Kind;
    HeldOrderListServices m_Services;
    CustomGridTableDT* m_GridTable = nullptr; // owned by the grid
    TopicTablePtr m_Table;
    std::string m_Account;
    /// The account of the list the last reply brought ("": none yet).
    std::string m_ShownAccount;
    /// The open order under the last right click on a cell; none for another row.
    std::optional<PickedOrder> m_ClickedOrder;
    bool m_FirstLoad = true;
    /// The bulk withdrawal: the table and account it walks, the next row,
    /// whether the walk goes on, whether any of it is still to finish, and
    /// the orders queued and not yet sent.
    TopicTablePtr m_BulkTable;
    std::string m_BulkAccount;
    int m_BulkIndex = 0;
    bool m_BulkWalking = false;
    bool m_BulkRunning = false;
    std::deque<std::string> m_BulkQueue;
    AccountPinGate m_Gate;
    // Last, so they go first: no reply reaches a panel half destroyed.
    PolledRequest<StepSequence> m_ListRequest;
    std::unique_ptr<HeldOrderCancel> m_Cancel;
};
