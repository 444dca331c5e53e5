/*
 * Runs the bond panel: it loads products and the chosen account's orders into two grids, and sends
 * orders and cancellations once a dialog confirms them. An account passes m_Gate before
 * LoadAccount takes it; its details are then fetched side by side, while the orders wait for the
 * product list's reply. Replies arrive in the On...Timer handlers, which update the tables and
 * members. The grids' rebuilds share those tables, so rows are read under the table's lock, and
 * Empty and Refilled bracket a refill. m_TradingAccount says whom replies and orders are for.
 */
#include "products/bonds/TIKOObligasi.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include <wx/aui/auibook.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "engine/TableSchemas.h"
#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/session/Session.h"
#include "products/bonds/KOBookBuilding.h"
#include "products/bonds/KOOrderCancel.h"
#include "products/bonds/core/BondOrders.h"
#include "products/bonds/core/BondTables.h"
#include "products/core/ProductReply.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridRowView.h"

namespace
{
constexpr int kObligasiWindowType = 41;
constexpr int kAccountPopupHeight = 60;
// The short wait follows a refill, the longer one each later tick; see Refilled and
// OnGridRefreshTimer.
constexpr int kFirstRefreshMilliseconds = 250;
constexpr int kRefreshMilliseconds = 500;
constexpr int kOrderPollMilliseconds = 1000;
constexpr int kReservedRows = 100;
// All three bytes are equal, so the colour is the same whether it is read as RGB or BGR.
constexpr int kTextColour = 0xCCCCCC;
constexpr const char* kRegularOnly = "Mohon Gunakan Akun Reguler Anda";
constexpr const char* kRegularCaption = "Regular Account";
constexpr const char* kRegularOnlyToOrder =
    "Mohon Gunakan Akun Reguler Anda untuk melakukan pemesanan Obligasi";
/// A product's five fields of each coupon range, suffixed with the range's number.
constexpr const char* kRangeFieldPrefixes[] = {"coupon_bid_range_start_", "coupon_bid_range_end_",
                                               "minimum_volume_", "maximum_volume_", "multiple_volume_"};

// One grid column as data. BindGrid looks the key up in the table's schema, so the order here sets
// the order on screen and need not follow the table's own.
struct GridColumnLine
{
    const char* label;
    /// The table's column key.
    const char* key;
    int width;
    int align;
    bool ascending;
};

constexpr GridColumnLine kProductColumns[] = {
    {"ID", "product_id", 40, wxALIGN_RIGHT, true},
    {"Name", "name", 80, wxALIGN_LEFT, true},
    {"Code", "code", 60, wxALIGN_LEFT, true},
    {"Tradable", "tradable", 60, wxALIGN_LEFT, true},
    {"BondType", "bond_type", 60, wxALIGN_LEFT, true},
    {"BookBuilding Start", "bookbuilding_start_date", 80, wxALIGN_LEFT, true},
    {"BookBuilding End", "bookbuilding_end_date", 80, wxALIGN_LEFT, true},
    {"Offering Start", "offering_start_date", 80, wxALIGN_LEFT, true},
    {"Offering End", "offering_end_date", 80, wxALIGN_LEFT, true},
    {"Distribution Date", "distribution_date", 80, wxALIGN_LEFT, true},
    {"Interest Freq", "interest_frequency", 80, wxALIGN_LEFT, true},
    {"Day Count", "day_count_basis", 80, wxALIGN_LEFT, true},
    {"Rating", "rating", 80, wxALIGN_LEFT, true},
    {"Tenor", "tenor_years", 80, wxALIGN_RIGHT, true},
};

constexpr GridColumnLine kOrderColumns[] = {
    {"Order Id", "order_id", 40, wxALIGN_LEFT, true}, {"Name", "name", 40, wxALIGN_LEFT, true},
    {"Rate 1", "range_1", 60, wxALIGN_CENTRE, false}, {"Volume 1", "volume_1", 60, wxALIGN_RIGHT, false},
    {"Rate 2", "range_2", 60, wxALIGN_CENTRE, false}, {"Volume 2", "volume_2", 60, wxALIGN_RIGHT, false},
    {"Rate 3", "range_3", 60, wxALIGN_CENTRE, false}, {"Volume 3", "volume_3", 60, wxALIGN_RIGHT, false},
    {"Status", "status", 80, wxALIGN_LEFT, true},     {"Created At", "created_at", 80, wxALIGN_LEFT, true},
};

/// The grid's table over `rows` with `columns`: light grey on black,
/// volumes without decimals, sortable, fitted to the page, by column 0.
void BindGrid(UltimateGrid& host, const std::shared_ptr<DataTable>& rows,
              std::span<const GridColumnLine> columns, const std::locale& numbers)
{
    // Made with new because SetTable below is told to take ownership; the grid deletes it. The
    // reference to its row view stays usable for that reason.
    auto* table = new CustomGridTableDT(numbers, kReservedRows);
    GridRowView& view = table->GetRowView();
    const ColumnSchema& schema = rows->GetSchema();
    // The keys must already be in the schema, so the constructor declares the tables before it
    // binds the grids.
    for (const GridColumnLine& column : columns)
        view.AddColumn(column.label, true, column.width, schema.GetIndex(column.key), column.align,
                       wxALIGN_CENTRE_VERTICAL, kTextColour, 0, column.ascending, 0, true, true,
                       RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
    view.SetDataTable(rows);
    CustomGrid& grid = *host.GetGrid();
    // After the columns are added: a wxGrid takes its column count from the table at the moment it
    // is set.
    grid.SetTable(table, true, wxGrid::wxGridSelectRows);
    grid.AllowSorting = true;
    grid.FitToPage = true;
    grid.SetSort(0, true);
}

/// The account table's DISPLAY text of `account`; "" when it is not listed.
std::string DisplayOf(const Accounts& accounts, const std::string& account)
{
    const DataTable& table = accounts.GetAccountTable();
    // Held until the text is copied out, since the row pointer is good only while nobody can
    // change the table.
    DataTable::ScopedLock lock(table);
    std::string display;
    if (const DataRow* row = table.FindRow(account))
        row->GetString(AccountColumn::Display, display);
    return display;
}

/// What the book-building dialog takes of a product row.
struct BondProductFields
{
    int productId = 0;
    std::string name;
    std::string issuer;
    std::string rating;
    bool tradable = false;
    KOBookBuilding::Ranges ranges{};
};

/// What the cancel dialog takes of an order row.
struct BondOrderFields
{
    std::string orderId;
    std::string name;
    std::string status;
    std::array<std::string, BondOrders::kBids> ranges;
    std::array<double, BondOrders::kBids> volumes{};
};

/// Copies product `productId`'s fields, under the table's lock; false when it is not listed.
bool ReadBondProduct(DataTable& products, int productId, BondProductFields& product)
{
    const DataTable::ScopedLock lock(products);
    // An id of 0 stands for no product, which is what a right click outside the rows leaves in
    // m_ProductMenuId.
    const DataRow* row = productId != 0 ? products.FindRowByInt(productId) : nullptr;
    if (row == nullptr)
        return false;
    row->GetIntByKey("product_id", product.productId);
    row->GetStringByKey("name", product.name);
    row->GetStringByKey("issuer", product.issuer);
    row->GetStringByKey("rating", product.rating);
    product.tradable = row->GetCell(products.GetSchema().GetIndex("tradable")).ToBool();
    std::size_t field = 0;
    // Fills ranges in the order Ranges lays down, five fields for range 1, then 2, then 3. The
    // minimum of range 2, "minimum_volume_2", lands at index 5 + 2 = 7. Changing the order of
    // kRangeFieldPrefixes would shift values silently.
    for (int n = 1; n <= BondOrders::kBids; ++n)
        for (const char* prefix : kRangeFieldPrefixes)
            row->GetDoubleByKey(prefix + std::to_string(n), product.ranges[field++]);
    return true;
}

/// Copies order `orderId`'s fields, under the table's lock; false when it is not listed.
bool ReadBondOrder(DataTable& orders, const std::string& orderId, BondOrderFields& order)
{
    const DataTable::ScopedLock lock(orders);
    // An empty id stands for no order, as a right click outside the rows leaves it.
    const DataRow* row = !orderId.empty() ? orders.FindRow(orderId) : nullptr;
    if (row == nullptr)
        return false;
    row->GetStringByKey("order_id", order.orderId);
    row->GetStringByKey("name", order.name);
    row->GetStringByKey("status", order.status);
    for (std::size_t i = 0; i < order.ranges.size(); ++i)
    {
        // The keys count from 1 and the arrays from 0: index 0 holds "range_1" and "volume_1".
        const std::string n = std::to_string(i + 1);
        row->GetStringByKey("range_" + n, order.ranges[i]);
        row->GetDoubleByKey("volume_" + n, order.volumes[i]);
    }
    return true;
}

/// Sends an order's `body` through `request`, unless one of its kind is out.
template <class Worker, class OnReply>
bool SendOrder(PolledRequest<Worker>& request,
               void (*prepare)(Worker&, const Servers&, const Session&, const std::string&),
               const Servers& servers, const Session& session, const std::string& body, OnReply onReply)
{
    // Checked before Prepare, so the worker of an order still out is not touched.
    if (request.IsBusy())
    {
        // Never dropped without a word: the customer confirmed this order.
        ModalPrompt::ShowMessage(_("A previous bond order is still in progress. Please try again."),
                                 wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
        return false;
    }
    // The worker is filled in completely before Start sets it going with the reply handler.
    prepare(request.Prepare(), servers, session, body);
    request.Start(std::move(onReply));
    return true;
}

// Counts under the lock, so the number is not taken in the middle of a refill.
int Rows(DataTable& table)
{
    DataTable::ScopedLock lock(table);
    return table.GetRowCount();
}

/// A failed transfer or status shows with the error icon, any other message without one.
long FailureIcon(const ProductReply& reply)
{
    return reply.outcome == ProductReply::Outcome::Failed ? wxICON_ERROR : 0;
}
} // namespace

// The gate receives two callbacks: one puts an account into the picker, the other loads it. In
// this file LoadAccount is reached only through the second, so nothing loads for an account the
// gate has not let through.
TIKOObligasi::TIKOObligasi(wxWindow* parent, const Servers& servers, const Session& session,
                           Accounts& accounts, RequestJoiner& joiner, const std::locale& numbers,
                           std::function<std::string()> localIp)
    : TIKOObligasiUI(parent), m_Servers(servers), m_Session(session), m_Accounts(accounts),
      m_Numbers(numbers), m_LocalIp(std::move(localIp)), m_ProductTable(std::make_shared<DataTable>()),
      m_OrderTable(std::make_shared<DataTable>()),
      m_Gate(
          this, servers, session, accounts, AccountPinPolicy::Obligasi(),
          [this](const std::string& account) { m_AccountCombo->SetValue(wxString::FromUTF8(account)); },
          [this](const std::string& account, bool) { LoadAccount(account); }),
      m_SubmitOrderRequest(joiner, kOrderPollMilliseconds),
      m_CancelOrderRequest(joiner, kOrderPollMilliseconds)
{
    WindowType = kObligasiWindowType;
    m_AccountCombo->SetPopupMaxHeight(kAccountPopupHeight);
    m_AccountCombo->SetDataTable(&accounts.GetAccountTable());
    m_Gate.FollowPicker(*m_AccountCombo, [this](const std::string& account) { SelectAccount(account); });
    // The schemas come before BindGrid, which turns column keys into indexes.
    BondTables::DeclareProductTable(*m_ProductTable);
    BondTables::DeclareOrderTable(*m_OrderTable);
    TableSchemas::DeclareBankAccountList(m_BankTable);
    BindGrid(*m_KOPrimaryListGrid, m_ProductTable, kProductColumns, numbers);
    BindGrid(*m_KOPrimaryOListGrid, m_OrderTable, kOrderColumns, numbers);
    SetBackgroundColour(wxColour(0, 0, 0));
    SetForegroundColour(wxColour(240, 240, 240));
    // Painting goes through a buffer, which together with the empty OnEraseBackground keeps the
    // frequent refreshes from flickering.
    SetDoubleBuffered(true);
    Layout();
}

TIKOObligasi::~TIKOObligasi()
{
    // Before the tables go: a rebuild still running stops and none starts.
    m_GridRefreshTimer.Stop();
    m_KOPrimaryListGrid->GetGrid()->PauseRefresh();
    m_KOPrimaryOListGrid->GetGrid()->PauseRefresh();
}

wxString TIKOObligasi::GetParam() const
{
    return wxString::FromUTF8(m_TradingAccount);
}

// Takes back the account GetParam gave. It goes through the gate like a picked one, so restoring a
// panel does not skip the PIN rules. An empty text changes nothing and still counts as success.
bool TIKOObligasi::SetParam(const wxString& param)
{
    if (!param.empty())
    {
        m_AccountCombo->SetValue(param);
        SelectAccount(param.utf8_string());
    }
    return true;
}

void TIKOObligasi::ApplyTheme(const std::string& theme)
{
    m_MainBook->ApplySkinTabArt(theme);
    CustomAuiNoteBook::ApplySkinTabArt(*m_OfferingBook, theme);
    m_KOPrimaryListGrid->ApplyTheme(theme);
    m_KOPrimaryOListGrid->ApplyTheme(theme);
}

// Not skipping the event keeps the default erase from running.
void TIKOObligasi::OnEraseBackground(wxEraseEvent& /*event*/) {}

// Selects the picker's present account again, which reloads everything through the gate rather
// than by a path of its own.
void TIKOObligasi::OnRefresh(wxCommandEvent& /*event*/)
{
    SelectAccount(m_AccountCombo->GetValue().utf8_string());
}

void TIKOObligasi::SelectAccount(const std::string& account)
{
    // The gate would take the first account for none; this panel waits for one.
    if (!account.empty())
        m_Gate.SelectAccount(account);
}

// The one test behind both the order list and the book-building dialog, so the two agree on which
// accounts may use them.
bool TIKOObligasi::IsRegularAccount(const Accounts& accounts, const std::string& account)
{
    return accounts.IsIpoAccount(account);
}

// Switches the panel to an account or reloads the present one. Only a real change cancels requests
// and empties the orders at once; on a reload the old orders stay until LoadOrders replaces them.
void TIKOObligasi::LoadAccount(const std::string& account)
{
    if (account != m_TradingAccount)
    {
        // What is still out for the former account never lands on this one.
        m_OrderListRequest.Cancel();
        m_WdInfoRequest.Cancel();
        m_CustInfoRequest.Cancel();
        m_BankAccountRequest.Cancel();
        CustomGrid& orders = *m_KOPrimaryOListGrid->GetGrid();
        // Empty pauses the grid, so Refilled has to follow even though no rows were added;
        // otherwise the grid would stay paused.
        Empty(orders, *m_OrderTable);
        Refilled(orders);
    }
    // Set before the loads below, because LoadAccountInfo and the reply handlers read the account
    // from here.
    m_TradingAccount = account;
    m_AccountCombo->SetValue(wxString::FromUTF8(account));
    // Cleared on a reload too, so the dialog shows blanks rather than another account's details
    // while the replies are out. The name starts as the account table's display text until the
    // customer reply brings one.
    m_SreNumber.clear();
    m_SidNumber.clear();
    m_RdnAccount.clear();
    m_RdnBalance = 0;
    m_CustomerName = DisplayOf(m_Accounts, account);
    LoadAccountInfo();
    LoadProducts(account);
}

// Starts three independent requests whose replies may come in any order. One that is still busy is
// left to finish instead of being started twice.
void TIKOObligasi::LoadAccountInfo()
{
    if (!m_WdInfoRequest.IsBusy())
    {
        thread_wrapper::PrepareWdInfo(m_WdInfoRequest.Prepare(), m_Servers, m_Session, m_TradingAccount);
        m_WdInfoRequest.Start([this](int status, const std::string& body) { OnWdInfoTimer(status, body); });
    }
    if (!m_CustInfoRequest.IsBusy())
    {
        thread_wrapper::PrepareCustInfo(m_CustInfoRequest.Prepare(), m_Servers, m_Session, m_TradingAccount);
        m_CustInfoRequest.Start([this](int status, const std::string& body)
                                { OnCustInfoTimer(status, body); });
    }
    if (!m_BankAccountRequest.IsBusy())
    {
        // Unlike the other two, this request gets a table to fill, and its handler reads
        // m_BankTable instead of the body.
        thread_wrapper::PrepareBankAccounts(m_BankAccountRequest.Prepare(), m_Servers, m_Session, m_BankTable,
                                            m_TradingAccount);
        m_BankAccountRequest.Start([this](int status, const std::string& body)
                                   { OnBankAccountTimer(status, body); });
    }
}

void TIKOObligasi::LoadProducts(const std::string& account)
{
    // With a list already on its way, nothing new is needed for the orders: its reply loads those
    // of whichever account is current by then.
    if (m_ProductListRequest.IsBusy())
        return;
    // The grid stays paused from here until OnProductListTimer calls Refilled.
    Empty(*m_KOPrimaryListGrid->GetGrid(), *m_ProductTable);
    thread_wrapper::PrepareProductList(m_ProductListRequest.Prepare(), m_Servers, m_Session, account);
    m_ProductListRequest.Start([this](int status, const std::string& body)
                               { OnProductListTimer(status, body); });
}

// Reloads the orders after the product list and after each submit or cancel reply. A call while a
// list is still out does nothing.
void TIKOObligasi::LoadOrders(const std::string& account)
{
    if (m_OrderListRequest.IsBusy())
        return;
    CustomGrid& grid = *m_KOPrimaryOListGrid->GetGrid();
    Empty(grid, *m_OrderTable);
    if (!IsRegularAccount(m_Accounts, account))
    {
        ModalPrompt::ShowMessage(kRegularOnly, kRegularCaption, wxOK | wxCENTRE, nullptr);
        // No request is sent on this path, so no reply would resume the grid that Empty paused.
        Refilled(grid);
        return;
    }
    thread_wrapper::PrepareOrderList(m_OrderListRequest.Prepare(), m_Servers, m_Session, account);
    m_OrderListRequest.Start([this](int status, const std::string& body) { OnOrderListTimer(status, body); });
}

bool TIKOObligasi::SendSubmitOrder(const std::string& body)
{
    // Submit and cancel each have a request of their own, so a submit still out blocks another
    // submit but not a cancellation.
    return SendOrder(m_SubmitOrderRequest, thread_wrapper::PrepareSubmitOrder, m_Servers, m_Session, body,
                     [this](int status, const std::string& reply) { OnSubmitOrderTimer(status, reply); });
}

bool TIKOObligasi::SendCancelOrder(const std::string& body)
{
    return SendOrder(m_CancelOrderRequest, thread_wrapper::PrepareCancelOrder, m_Servers, m_Session, body,
                     [this](int status, const std::string& reply) { OnCancelOrderTimer(status, reply); });
}

// Remembers the clicked row by its key rather than its position, then opens the menu for that
// grid. The menu's command looks the key up again, so a sort or reload in between cannot switch
// the row.
void TIKOObligasi::OnGridCellRightClick(wxGridEvent& event)
{
    CustomGrid& products = *m_KOPrimaryListGrid->GetGrid();
    CustomGrid& orders = *m_KOPrimaryOListGrid->GetGrid();
    const bool onProducts = event.GetEventObject() == &products;
    if (!onProducts && event.GetEventObject() != &orders)
        return;
    CustomGrid& grid = onProducts ? products : orders;
    DataTable& table = onProducts ? *m_ProductTable : *m_OrderTable;
    // Sorting makes screen rows differ from table rows, so the position is translated first. A
    // negative result finds no row and leaves the id at 0 or empty, which the menu commands treat
    // as nothing to do.
    const int dataRow = grid.GetDataRow(event.GetRow());
    int productId = 0;
    std::string orderId;
    {
        // The inner scope frees the lock before the menu opens, as other events may need the table
        // while it is up.
        DataTable::ScopedLock lock(table);
        if (const DataRow* row = dataRow >= 0 ? table.GetRow(dataRow) : nullptr)
        {
            if (onProducts)
                row->GetInt(0, productId);
            else
                row->GetString(0, orderId);
        }
    }
    // The menu is placed at the mouse, converted from screen to panel coordinates.
    const wxPoint pointer = ScreenToClient(wxGetMousePosition());
    if (onProducts)
    {
        m_ProductMenuPoint = event.GetPosition();
        m_ProductMenuId = productId;
        ShowMenu(*m_OrderMenu, pointer);
    }
    else
    {
        m_OrderMenuPoint = event.GetPosition();
        m_OrderMenuId = orderId;
        ShowMenu(*m_CancelMenu, pointer);
    }
}

void TIKOObligasi::OpenBookBuilding(wxCommandEvent& /*event*/)
{
    // The row the click found, by its key: a reload since may have moved it
    // or put another under the point. Copied, so that a reload during the
    // dialog empties nothing the dialog or the order still reads.
    BondProductFields product;
    if (!ReadBondProduct(*m_ProductTable, m_ProductMenuId, product) || !product.tradable)
        return;
    if (!IsRegularAccount(m_Accounts, m_TradingAccount))
    {
        ModalPrompt::ShowMessage(kRegularOnlyToOrder, kRegularCaption, wxOK | wxCENTRE, nullptr);
        return;
    }
    // Asked before the dialog opens, so nobody fills in an order that could not go out.
    if (!IsPinStillValid())
        return;
    // Kept as a copy because the dialog runs its own event loop, during which m_TradingAccount can
    // change.
    const std::string account = m_TradingAccount;
    KOBookBuilding dialog(this, m_Numbers);
    dialog.SetOrderInfo(product.name, product.issuer, product.ranges, m_CustomerName, m_RdnBalance,
                        m_RdnAccount, m_SidNumber, m_SreNumber, product.rating, account);
    dialog.CentreOnParent(wxBOTH);
    // An account changed while the dialog was open never gets this one's order.
    if (dialog.ShowPrompt() != wxID_OK || account != m_TradingAccount)
        return;
    BondOrders::SubmitOrder order;
    order.userId = m_Session.GetUserId();
    order.tradingId = account;
    order.productId = product.productId;
    // Bids and volumes are taken together, so index 0 of both belongs to bid 1.
    order.bids = dialog.m_Bids;
    order.volumes = dialog.m_OrderVolumes;
    order.userIp = LocalIp();
    SendSubmitOrder(BondOrders::SubmitOrderBody(order));
}

// Same course as OpenBookBuilding, with the status taking the place of the tradable check: an
// order in another status than kCancellableStatus opens no dialog. The status is read from the
// table at this moment, not at the right click.
void TIKOObligasi::OpenOrderCancel(wxCommandEvent& /*event*/)
{
    BondOrderFields order;
    if (!ReadBondOrder(*m_OrderTable, m_OrderMenuId, order) || order.status != BondOrders::kCancellableStatus)
        return;
    if (!IsPinStillValid())
        return;
    const std::string account = m_TradingAccount;
    KOOrderCancel dialog(this, m_Numbers);
    dialog.SetOrder(order.orderId, order.name, order.ranges[0], order.volumes[0], order.ranges[1],
                    order.volumes[1], order.ranges[2], order.volumes[2]);
    dialog.CentreOnParent(wxBOTH);
    if (dialog.ShowPrompt() != wxID_OK || account != m_TradingAccount)
        return;
    SendCancelOrder(BondOrders::CancelOrderBody(order.orderId, m_Session.GetUserId(), account, LocalIp()));
}

// Works without a callback too: an empty function gives an empty text instead of throwing.
std::string TIKOObligasi::LocalIp() const
{
    return m_LocalIp ? m_LocalIp() : std::string();
}

bool TIKOObligasi::IsPinStillValid()
{
    // A "Logout PIN" since the account was taken leaves the lists shown, but
    // no order goes out for the account until its PIN is given again.
    if (m_Accounts.GetPinValid(m_TradingAccount) == 1)
        return true;
    // Sends the account through the gate again. The result is false even if the PIN is given right
    // away, so the user starts the order or cancellation once more.
    SelectAccount(m_TradingAccount);
    return false;
}

// Refills the product grid and only then asks for the orders, since reading them takes the product
// table as well. Both steps run after a failed reply too, so the grid does not stay paused and the
// orders still load.
void TIKOObligasi::OnProductListTimer(int status, const std::string& body)
{
    const ProductReply reply = BondTables::ReadProductList(status, body, *m_ProductTable);
    Show(reply, FailureIcon(reply));
    Refilled(*m_KOPrimaryListGrid->GetGrid());
    LoadOrders(m_TradingAccount);
}

void TIKOObligasi::OnOrderListTimer(int status, const std::string& body)
{
    const ProductReply reply =
        BondTables::ReadOrderList(status, body, *m_ProductTable, *m_OrderTable, m_Numbers);
    Show(reply, FailureIcon(reply));
    // Runs whatever the outcome, to resume the grid that LoadOrders paused.
    Refilled(*m_KOPrimaryOListGrid->GetGrid());
}

void TIKOObligasi::OnSubmitOrderTimer(int status, const std::string& body)
{
    std::string orderId;
    const ProductReply reply = BondTables::ReadSubmitOrder(status, body, orderId);
    // Success is announced with the information icon here, where the other handlers show a message
    // without an icon.
    Show(reply, reply.error ? wxICON_ERROR : wxICON_INFORMATION);
    LoadOrders(m_TradingAccount);
}

void TIKOObligasi::OnCancelOrderTimer(int status, const std::string& body)
{
    const ProductReply reply = BondTables::ReadCancelOrder(status, body);
    Show(reply, FailureIcon(reply));
    // The list is fetched again after failures as well, so the grid shows the server's view of the
    // order and not a guess.
    LoadOrders(m_TradingAccount);
}

void TIKOObligasi::OnWdInfoTimer(int status, const std::string& body)
{
    const ProductReply reply = BondTables::ReadWdInfo(status, body, m_RdnBalance);
    Show(reply, FailureIcon(reply));
}

void TIKOObligasi::OnCustInfoTimer(int status, const std::string& body)
{
    // Starts from the present values, so a field the reader leaves alone keeps what it had.
    BondTables::CustomerInfo customer{m_CustomerName, m_SreNumber, m_SidNumber};
    const ProductReply reply = BondTables::ReadCustInfo(status, body, customer);
    // Stored before Show, whose message box lets other events run; a dialog opened meanwhile
    // already finds the new details.
    m_CustomerName = customer.name;
    m_SreNumber = customer.sre;
    m_SidNumber = customer.sid;
    Show(reply, FailureIcon(reply));
}

void TIKOObligasi::OnBankAccountTimer(int status, const std::string& /*body*/)
{
    // A list not read to its end keeps the fund account from before.
    if (status != 200)
        return;
    // An empty result does not overwrite the account text already held.
    std::string fund = BondTables::FundAccountText(m_BankTable);
    if (!fund.empty())
        m_RdnAccount = std::move(fund);
}

void TIKOObligasi::Empty(CustomGrid& grid, DataTable& table)
{
    // Paused before the rows go, so that no rebuild works on a table being cleared. Each call
    // needs a later Refilled for the same grid.
    grid.PauseRefresh();
    table.Clear();
}

void TIKOObligasi::Refilled(CustomGrid& grid)
{
    // Resumes the grid, marks it for one column fit and brings the next tick forward. The
    // conditional yields the member itself, not a copy, so the assignment sets the flag of the
    // grid passed in.
    grid.ResumeRefresh();
    (&grid == m_KOPrimaryListGrid->GetGrid() ? m_ProductFitPending : m_OrderFitPending) = true;
    m_GridRefreshTimer.Start(kFirstRefreshMilliseconds);
    Refresh();
}

// Replies without a message pass silently, so callers can hand over each reply unchecked.
void TIKOObligasi::Show(const ProductReply& reply, long icon)
{
    if (!reply.message.empty())
        ModalPrompt::ShowMessage(wxString::FromUTF8(reply.message), wxString::FromUTF8(reply.caption),
                                 wxOK | wxCENTRE | icon, nullptr);
}

// Keeps both grids in step with their tables. The timer is stopped first and started again at the
// end, so ticks cannot overlap and the pause counts from the end of the work: a refill at 0 ms is
// served at about 250, then the next tick comes 500 ms after that one finishes.
void TIKOObligasi::OnGridRefreshTimer()
{
    m_GridRefreshTimer.Stop();
    // The table and the flag are references, so clearing fitPending in the loop clears the member,
    // even through the const binding.
    const struct
    {
        UltimateGrid* host;
        DataTable& table;
        bool& fitPending;
    } grids[] = {{m_KOPrimaryListGrid, *m_ProductTable, m_ProductFitPending},
                 {m_KOPrimaryOListGrid, *m_OrderTable, m_OrderFitPending}};
    for (const auto& [host, table, fitPending] : grids)
    {
        CustomGrid& grid = *host->GetGrid();
        // The columns are fitted to a new fill once the grid shows all of it.
        if (fitPending && !grid.IsRefreshBusy() && grid.GetNumberRows() == Rows(table))
        {
            // Cleared so that the fit happens once per refill. With 40 rows in the table and 12 in
            // the grid, the flag stays set and a later tick tries again; fitting sooner would size
            // the columns to the first rows only.
            fitPending = false;
            grid.AutoFitColumns();
        }
        // A rebuild still running is left to finish; the next tick starts another.
        if (!grid.IsRefreshBusy())
            grid.StartRefresh();
        host->UpdateScrollBars();
        Refresh();
        host->UpdateScrollBars();
    }
    m_GridRefreshTimer.Start(kRefreshMilliseconds);
}
