/*
 * Shows one account's exercisable instruments and its exercise requests in two grids, and sends
 * exercises and withdrawals for it. The picker, SetParam and Reload all hand an account to m_Gate,
 * whose callback LoadAccount pauses the grids and fetches both lists in worker steps; OnLoaded
 * then binds the result and resumes the grids. A click is turned into a value copy of its row,
 * which must pass a status check and m_ActionGate before a request starts, and the end of that
 * request reloads the lists. m_Account links these paths: LoadAccount sets it, and the action
 * gate, the exercise and GetParam read it.
 */
#include "products/rights/RightsRequestList.h"

#include <wx/aui/auibook.h>
#include <wx/grid.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/RightsRequests.h"
#include "engine/accounts/Accounts.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "products/rights/RightsRequestDlg.h"
#include "tables/DataTable.h"
#include "ui/CustomAUIMaterialTabArt.h"
#include "ui/CustomAUITabArt.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ListFailureLine.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"

namespace
{
namespace Avail = RightsAvailableColumn;
namespace List = RightsListColumn;

constexpr int kTextColour = 0xCCCCCC;
/// The panel's column after the engine's available columns: the instrument can be exercised now.
constexpr int kExerciseColumn = Avail::Desc + 1;
constexpr int kButtonTextColour = 0x000000;
constexpr int kButtonBackColour = 0xCCCCCC;

// One grid column, passed field by field to GridRowView::AddColumn. Fields left out of an entry
// keep their defaults, so "Stock" gets precision 0, no empty or zero display and the default
// renderer.
struct RightsColumn
{
    const char* label;
    int width;
    // Index of the cell in the DataTable, which is independent of the entry's position in the
    // array.
    int dataColumn;
    int align;
    int precision = 0;
    /// Empty rows take part in sorting and zeros show.
    bool emptyAndZero = false;
    // Selects the button renderer and its two colours only. The reaction to a click lives in the
    // cell click handlers, which look for the column's label.
    bool button = false;
};

// The label "Exercise" is also a key: OnAvailableCellLeftClick compares the clicked column's label
// with it, so both texts must change together.
const RightsColumn kAvailableColumns[] = {
    {"Rights Id", 30, Avail::RightId, wxALIGN_LEFT, 0, true},
    {"Stock", 80, Avail::StockId, wxALIGN_LEFT},
    {"Description", 30, Avail::Desc, wxALIGN_LEFT, 0, true},
    {"Start Date", 60, Avail::StartDate, wxALIGN_LEFT},
    {"End Date", 60, Avail::EndDate, wxALIGN_LEFT},
    {"Type", 60, Avail::Action, wxALIGN_LEFT},
    {"EX Price", 60, Avail::ExPrice, wxALIGN_RIGHT},
    {"Status", 60, Avail::SStatus, wxALIGN_LEFT},
    {"Fee (%)", 60, Avail::Fee, wxALIGN_RIGHT, 2},
    {"Exercise", 30, kExerciseColumn, wxALIGN_CENTRE_HORIZONTAL, 0, true, true},
};
// A position in kAvailableColumns, not a data column: "Rights Id" is 0, "Stock" 1, "Description"
// 2, "Start Date" 3. An entry inserted before it means this number must move too.
constexpr int kStartDateColumn = 3;

// "Withdraw" is matched by label in OnRequestCellLeftClick. "Status" shows the text column
// SStatus, while the withdrawal check reads the numeric Status column, which has no entry here.
const RightsColumn kRequestColumns[] = {
    {"Id", 30, List::Id, wxALIGN_LEFT, 0, true},
    {"Rights", 80, List::RightId, wxALIGN_LEFT},
    {"Share", 60, List::Share, wxALIGN_RIGHT},
    {"Value", 60, List::Value, wxALIGN_RIGHT},
    {"Status", 60, List::SStatus, wxALIGN_LEFT},
    {"CustId", 60, List::CustId, wxALIGN_LEFT},
    {"Withdraw", 60, List::Withdraw, wxALIGN_CENTRE_HORIZONTAL, 0, false, true},
};

// Callers pass either `topic` or `table` and null for the other; N is deduced from the array, so a
// new entry needs no count. The returned pointer is for later rebinding and header colours and
// owns nothing.
template <std::size_t N>
CustomGridTableDT* SetUpGrid(UltimateGrid& host, const std::locale& numbers, const RightsColumn (&columns)[N],
                             const TopicTablePtr& topic, std::shared_ptr<DataTable> table, int sortColumn,
                             bool ascending)
{
    auto* grid = new CustomGridTableDT(numbers, 100);
    GridRowView& rows = grid->GetRowView();
    for (const RightsColumn& c : columns)
        rows.AddColumn(c.label, true, c.width, c.dataColumn, c.align, wxALIGN_CENTRE_VERTICAL,
                       c.button ? kButtonTextColour : kTextColour, c.button ? kButtonBackColour : 0, true,
                       c.precision, c.emptyAndZero, c.emptyAndZero,
                       c.button ? RendererKind::Button : RendererKind::Default, 0, SummaryType::None, nullptr,
                       nullptr, true);
    CustomGrid* view = host.GetGrid();
    // The true hands the table object to the view, which deletes it, so nothing here may delete
    // `grid`.
    view->SetTable(grid, true, wxGrid::wxGridSelectRows);
    // A topic wins if both are given. Only the plain table is moved from, as it was taken by
    // value.
    if (topic)
        rows.SetDataTable(topic);
    else
        rows.SetDataTable(std::move(table));
    view->FitToPage = true;
    view->AllowSorting = true;
    view->SetMinSize(wxSize(10, 10));
    view->AutoFitColumns();
    view->SetSort(sortColumn, ascending);
    return grid;
}

/// The account before the first "[", and the texts inside the first two brackets.
struct RightsParam
{
    std::string account;
    wxString available;
    wxString requests;
};

// Splits what GetParam joins: "A1[x][y]" gives "A1", "x" and "y". "A1" alone leaves both settings
// empty, and "A1[x" still gives "x", because BeforeFirst returns the whole text when the bracket
// is absent.
RightsParam ReadParam(const wxString& param)
{
    RightsParam read;
    read.account = param.BeforeFirst('[').utf8_string();
    // Tested before the cast below, since wxNOT_FOUND is -1 and would become a huge position as
    // size_t.
    const int open = param.Find('[');
    if (open == wxNOT_FOUND)
        return read;
    const wxString rest = param.Mid(static_cast<size_t>(open) + 1);
    read.available = rest.BeforeFirst(']');
    const wxString after = rest.AfterFirst(']');
    const int next = after.Find('[');
    if (next != wxNOT_FOUND)
        read.requests = after.Mid(static_cast<size_t>(next) + 1).BeforeFirst(']');
    return read;
}

// Tells whether the account table has a row for the account. The row pointer is only compared with
// null under the lock and does not leave it; an empty account gives false without a lookup.
bool HoldsAccount(Accounts& accounts, const std::string& account)
{
    DataTable& table = accounts.GetAccountTable();
    DataTable::ScopedLock lock(table);
    return !account.empty() && table.FindRow(account) != nullptr;
}
} // namespace

// m_Gate gets two callbacks: one writes an account back into the picker, the other starts its
// load. m_ActionGate gets a function instead of an account, so it asks for m_Account when an
// action runs and follows later account changes.
RightsRequestList::RightsRequestList(wxWindow* parent, const Servers& servers, const Session& session,
                                     Accounts& accounts, AccountData& accountData, RequestJoiner& joiner,
                                     const std::locale& numbers)
    : RightsRequestListUI(parent), m_Servers(servers), m_Session(session), m_Accounts(accounts),
      m_AccountData(accountData), m_LogFolder(DailyRequestLog::DefaultFolder()),
      m_AvailableTable(std::make_shared<DataTable>()), m_RequestTopic(std::make_shared<TopicTable>()),
      m_Gate(
          this, servers, session, accounts, AccountPinPolicy::Rights(),
          [this](const std::string& account) { m_AccountCombo->SetText(wxString::FromUTF8(account)); },
          [this](const std::string& account, bool) { LoadAccount(account); }),
      m_ActionGate(this, servers, session, accounts, AccountPinPolicy::Rights(),
                   [this] { return m_Account; }),
      m_Exercise(joiner, 100), m_Cancel(joiner, 100), m_Numbers(numbers)
{
    TableSchemas::DeclareRightsAvailable(*m_AvailableTable);
    // Must directly follow the schema declaration: kExerciseColumn is Avail::Desc + 1 and relies
    // on this column landing right behind the engine's last one.
    m_AvailableTable->AddColumn(ColumnType::Bool, "exercise", "exercise", true, 30);
    TableSchemas::DeclareRightsList(m_RequestTopic->Table);
    m_AccountCombo->SetDataTable(&accounts.GetAccountTable());
    // A pick does not load by itself. It goes to SelectAccount, and the load follows from the
    // gate's second callback.
    m_Gate.FollowPicker(*m_AccountCombo,
                        [this](const std::string& account) { m_Gate.SelectAccount(account); });
    // Sorted by start date descending, so the latest start comes first.
    m_AvailableGridTable = SetUpGrid(*m_RightsAvailGrid, numbers, kAvailableColumns, nullptr,
                                     m_AvailableTable, kStartDateColumn, false);
    // Bound to an empty table with the right schema, so the grid has valid columns until OnLoaded
    // swaps in the account's table. Sorted by "Id" ascending.
    m_RequestGridTable = SetUpGrid(*m_Grid, numbers, kRequestColumns, m_RequestTopic, nullptr, 0, true);
    // Between each page's note and its grid.
    m_AvailableFailure = ListFailureLine::Insert(*m_AvailablePage, *m_AvailablePage->GetSizer(), 1);
    m_RequestsFailure = ListFailureLine::Insert(*m_RequestsPage, *m_RequestsPage->GetSizer(), 1);
    SetBackgroundColour(wxColour(0, 0, 0));
    SetForegroundColour(wxColour(240, 240, 240));
    SetDoubleBuffered(true);
    m_RightsAvailGrid->GetGrid()->SetFocus();
}

RightsRequestList::~RightsRequestList()
{
    // The refreshes pause and let go of the tables before they go; the
    // requests end with their members (a withdrawal out goes to the joiner).
    m_RefreshTimer.Stop();
    // The load's completion handler uses this panel, so the load is cancelled while the members it
    // would touch still exist.
    m_Load.Cancel();
    m_RightsAvailGrid->GetGrid()->PauseRefresh();
    m_Grid->GetGrid()->PauseRefresh();
    // The typed null picks the DataTable overload; SetDataTable also takes a topic pointer, so a
    // bare nullptr would not say which is meant.
    m_AvailableGridTable->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
    m_RequestGridTable->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
}

// The skin is compared with translated names, so it has to arrive in the current language. Any
// text other than the two known names gets the default art and the 16,16,16 page background.
void RightsRequestList::ApplyTheme(const std::string& skin)
{
    m_RightsAvailGrid->ApplyTheme(skin);
    m_Grid->ApplyTheme(skin);
    wxColour pages(16, 16, 16);
    if (skin == _("Dark"))
    {
        // The notebook takes ownership of the art provider and deletes the previous one, so a new
        // object is made at each theme change.
        m_Notebook->SetArtProvider(new CustomAUITabArt(wxColour(48, 48, 48)));
        m_AvailableGridTable->ApplyDarkHeaderColours();
        m_RequestGridTable->ApplyDarkHeaderColours();
        pages = wxColour(0, 0, 0);
    }
    else if (skin == _("Material"))
    {
        m_Notebook->SetArtProvider(new CustomAUIMaterialTabArt(wxColour(0, 92, 161), wxColour(248, 156, 62),
                                                               wxColour(109, 110, 112)));
        m_AvailableGridTable->ApplyMaterialHeaderColours();
        m_RequestGridTable->ApplyMaterialHeaderColours();
        pages = wxColour(0, 0, 0);
    }
    else
    {
        m_Notebook->SetArtProvider(new CustomAUITabArt());
        m_AvailableGridTable->ApplyDefaultHeaderColours();
        m_RequestGridTable->ApplyDefaultHeaderColours();
    }
    m_AvailablePage->SetBackgroundColour(pages);
    m_RequestsPage->SetBackgroundColour(pages);
    m_Notebook->Layout();
    // Set after the branches because the button looks the same in every skin.
    m_RefreshButton->FaceColour = wxColour(0, 0, 0);
    m_RefreshButton->TextColour = wxColour(240, 240, 240);
    m_RefreshButton->FocusFaceColour = wxColour(40, 40, 40);
    m_RefreshButton->Refresh();
    Refresh();
}

// Written in the form ReadParam takes apart. Before any load m_Account is empty and the text
// starts with "[", which reads back as no account.
wxString RightsRequestList::GetParam() const
{
    return wxString::FromUTF8(m_Account) + "[" + m_RightsAvailGrid->GetGrid()->SaveSettings() + "][" +
           m_Grid->GetGrid()->SaveSettings() + "]";
}

// Grid settings go in before the account is selected, so the rows arrive in grids that are already
// arranged. An empty or unheld account falls back to the current one. The true does not say that
// the load succeeded or has even begun.
bool RightsRequestList::SetParam(const wxString& param)
{
    const RightsParam read = ReadParam(param);
    m_RightsAvailGrid->GetGrid()->LoadSettings(read.available);
    m_Grid->GetGrid()->LoadSettings(read.requests);
    // An account the customer does not hold is never asked for.
    m_Gate.SelectAccount(HoldsAccount(m_Accounts, read.account) ? read.account
                                                                : m_Accounts.GetCurrentAccount());
    return true;
}

// Takes the picker's text instead of m_Account, so the reload follows the visible choice. An empty
// picker does nothing.
void RightsRequestList::Reload()
{
    const std::string picked = m_AccountCombo->GetValue().utf8_string();
    if (!picked.empty())
        m_Gate.SelectAccount(picked);
}

void RightsRequestList::OnRefresh(wxCommandEvent& /*event*/)
{
    Reload();
}

// Called by m_Gate for an account that may be loaded. It only starts the fetch and returns; the
// grids stay paused until OnLoaded resumes them.
void RightsRequestList::LoadAccount(const std::string& account)
{
    if (account.empty())
        return;
    // The first step rewrites the table this grid is bound to from a worker, so refreshing stops
    // before the run is prepared.
    m_RightsAvailGrid->GetGrid()->PauseRefresh();
    m_Grid->GetGrid()->PauseRefresh();
    m_Account = account;
    // The steps touch no window: the instruments go into the panel's own
    // table, the request table's pointer into a holder read after the run.
    auto loaded = std::make_shared<TopicTablePtr>();
    // Why each list did not come, in the steps' order ("" when it came).
    auto failures = std::make_shared<std::array<std::string, 2>>();
    // The steps capture these references instead of `this`. They bind to the referenced objects,
    // not to the locals, so they stay valid after this method returns.
    const Servers& servers = m_Servers;
    const Session& session = m_Session;
    AccountData& data = m_AccountData;
    // A shared copy, so the table lives as long as a step still holds it, even if the panel has
    // gone.
    std::shared_ptr<DataTable> available = m_AvailableTable;
    StepSequence& load = m_Load.Prepare();
    // The slot a step writes in `failures` is its position here: 0 for the instruments, 1 for the
    // requests. OnLoaded reads them by the same numbers, so reordering the steps means changing
    // both.
    load.SetSteps(
        {{"Available Rights",
          [&servers, &session, available, account, failures](const std::atomic<bool>& stop)
          {
              RightsRequests::LoadAvailable(servers, session, *available, account, &stop, &(*failures)[0]);
          }},
         {"My Requests", [&servers, &session, &data, loaded, account, failures](const std::atomic<bool>& stop)
          {
              *loaded =
                  RightsRequests::LoadList(servers, session, data, account, nullptr, &stop, &(*failures)[1]);
          }}});
    // Only here does the worker's result reach the members. `account` is the copy taken at the
    // start, so the failure lines name the account that was fetched.
    m_Load.Start(
        [this, loaded, failures, account](int, const std::string&)
        {
            m_LoadedTopic = *loaded;
            OnLoaded(account, *failures);
        });
}

// Marks the exercisable rows, binds the request table, reports failures and resumes both grids.
// Either list may have failed without holding back the other.
void RightsRequestList::OnLoaded(const std::string& account, const std::array<std::string, 2>& failures)
{
    {
        // Exactly "OPEN": another case or a trailing blank is not exercisable.
        DataTable::ScopedLock lock(*m_AvailableTable);
        for (int position = 0; position < m_AvailableTable->GetRowCount(); ++position)
        {
            DataRow* row = m_AvailableTable->GetRow(position);
            // Fresh for each row, so a status that could not be read stays empty and gives false
            // instead of repeating the row before.
            std::string status;
            row->GetString(Avail::SStatus, status);
            row->SetBool(kExerciseColumn, status == "OPEN");
        }
        // The flags were written into existing rows, so the table's version is raised to mark the
        // change.
        m_AvailableTable->IncrementVersion();
    }
    bool requestsShown = false;
    // Without a new table the grid stays on the one it had, and requestsShown stays false.
    if (m_LoadedTopic)
    {
        // Kept apart from m_LoadedTopic, which the next load overwrites, so this member keeps
        // naming the table the grid shows.
        m_RightsTopic = m_LoadedTopic;
        m_RequestGridTable->GetRowView().SetDataTable(m_RightsTopic);
        DataTable::ScopedLock lock(m_RightsTopic->Table);
        requestsShown = m_RightsTopic->Table.GetRowCount() > 0;
    }
    // A failed fetch is said, never shown as an account without rights: the
    // instruments were emptied, the account's requests keep their last rows.
    if (failures[0].empty())
        m_AvailableFailure->Fetched(account);
    else
        m_AvailableFailure->FailedOver(account, failures[0], false);
    // The last argument says whether rows are still on view. It is fixed to false for the emptied
    // instruments; here a failed fetch over a table with four rows passes true, over an empty one
    // false.
    if (failures[1].empty())
        m_RequestsFailure->Fetched(account);
    else
        m_RequestsFailure->FailedOver(account, failures[1], requestsShown);
    // Undoes the pauses of LoadAccount. It runs after failures too, or the grids would stay
    // frozen.
    for (UltimateGrid* host : {m_RightsAvailGrid, m_Grid})
    {
        host->GetGrid()->ResumeRefresh();
        host->GetGrid()->StartRefresh();
    }
    Refresh();
}

// The timer fires once and is armed again at the end, so the 500 ms count from the end of one pass
// and slow passes cannot pile up.
void RightsRequestList::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    for (UltimateGrid* host : {m_RightsAvailGrid, m_Grid})
    {
        CustomGrid* grid = host->GetGrid();
        // A refresh still running is left to finish; the repaint below happens either way.
        if (!grid->IsRefreshBusy())
            grid->StartRefresh();
        grid->ForceRefresh();
    }
    Refresh();
    m_RefreshTimer.StartOnce(500);
}

// Copies the row's values, so the result outlives later sorting and reloads. A click that hits no
// row gives id 0 and status 0, which Withdraw refuses, so callers need no check.
RightsRequestList::ClickedRequest RightsRequestList::RequestAt(int gridRow) const
{
    ClickedRequest request;
    // Sorting makes grid and data rows differ: grid row 0 may show data row 5. A negative result
    // means no data row.
    const int dataRow = m_Grid->GetGrid()->GetDataRow(gridRow);
    // Asked from the view because the bound table changes: the empty one first, then the
    // account's.
    DataTable* table = m_RequestGridTable->GetRowView().GetDataTable();
    if (dataRow < 0 || table == nullptr)
        return request;
    DataTable::ScopedLock lock(*table);
    if (const DataRow* row = table->GetRow(dataRow))
    {
        row->GetInt(List::Id, request.id);
        row->GetInt(List::Status, request.status);
        row->GetString(List::CustId, request.custId);
    }
    return request;
}

void RightsRequestList::OnRequestCellLeftClick(wxGridEvent& event)
{
    // Lets the grid go on with its own click handling, such as selecting the row.
    event.Skip();
    if (m_Grid->GetGrid()->GetColLabelValue(event.GetCol()) == "Withdraw")
        Withdraw(RequestAt(event.GetRow()));
}

void RightsRequestList::OnRequestCellRightClick(wxGridEvent& event)
{
    // The menu command arrives later and carries no row, so the request is stored now for
    // OnCancelMenu.
    m_Clicked = RequestAt(event.GetRow());
    ShowMenuAtMouse(*m_RequestMenu);
}

void RightsRequestList::OnCancelMenu(wxCommandEvent& /*event*/)
{
    Withdraw(m_Clicked);
}

// Refusals come before the PIN step, so a click on a request that cannot be withdrawn prompts for
// nothing.
void RightsRequestList::Withdraw(const ClickedRequest& request)
{
    // Only a request the server still lets go (status 1), one at a time.
    if (request.status != 1 || request.id <= 0 || m_Cancel.IsBusy())
        return;
    // The request is captured by value, since the gate may run the action after the caller's copy
    // has gone.
    m_ActionGate.Run([this, request] { SendWithdrawal(request); });
}

void RightsRequestList::SendWithdrawal(const ClickedRequest& request)
{
    // Checked again because another withdrawal may have started between Withdraw's check and this
    // call.
    if (m_Cancel.IsBusy())
        return;
    thread_wrapper::rightsorder_thread& cancel = m_Cancel.Prepare();
    // Session and server data are read now, after the PIN step, so the request uses the values
    // current at sending.
    cancel.m_Cookies = m_Session.GetCookies();
    cancel.m_Transfer = m_Servers.GetTransfer();
    cancel.m_LogFolder = m_LogFolder;
    cancel.SetCancel(m_Servers.Get(), request.custId, request.id);
    // The verdict is read from the finished request before Reload. The reload runs whatever the
    // verdict, so the list shows the server's state and not an assumed one.
    m_Cancel.Start(
        [this](int, const std::string&)
        {
            ModalPrompt::ShowMessage(wxString::FromUTF8(m_Cancel.Get().m_Verdict), "Message");
            Reload();
        });
}

// Works like RequestAt on the other grid. A miss leaves sstatus empty, which Exercise refuses
// because it is not "OPEN".
RightsRequestList::ClickedInstrument RightsRequestList::InstrumentAt(int gridRow) const
{
    ClickedInstrument instrument;
    const int dataRow = m_RightsAvailGrid->GetGrid()->GetDataRow(gridRow);
    if (dataRow < 0)
        return instrument;
    // Held while the fields are copied, because a load's worker may be writing this table.
    DataTable::ScopedLock lock(*m_AvailableTable);
    if (const DataRow* row = m_AvailableTable->GetRow(dataRow))
    {
        row->GetString(Avail::RightId, instrument.rightId);
        row->GetDateTime(Avail::StartDate, instrument.startDate);
        row->GetString(Avail::Action, instrument.action);
        instrument.exPrice = row->GetCell(Avail::ExPrice).ToDouble();
        row->GetString(Avail::SStatus, instrument.sstatus);
        instrument.feePercent = row->GetCell(Avail::Fee).ToDouble();
    }
    return instrument;
}

void RightsRequestList::OnAvailableCellLeftClick(wxGridEvent& event)
{
    event.Skip();
    // The button is drawn whatever the row's status; Exercise sorts out the rows that are not
    // open.
    if (m_RightsAvailGrid->GetGrid()->GetColLabelValue(event.GetCol()) == "Exercise")
        Exercise(InstrumentAt(event.GetRow()));
}

void RightsRequestList::OnAvailableCellRightClick(wxGridEvent& event)
{
    // Stored for OnRequestMenu, which receives no row of its own.
    m_ClickedInstrument = InstrumentAt(event.GetRow());
    ShowMenuAtMouse(*m_AvailableMenu);
}

void RightsRequestList::OnRequestMenu(wxCommandEvent& /*event*/)
{
    Exercise(m_ClickedInstrument);
}

// Tests the copied status text instead of the "exercise" flag, by the same exact match that sets
// the flag: "Open" is refused.
void RightsRequestList::Exercise(const ClickedInstrument& instrument)
{
    // The exercise goes out for the account whose PIN was verified and whose
    // instruments are shown, whatever the picker holds by now.
    if (instrument.sstatus != "OPEN" || m_Account.empty() || m_Exercise.IsBusy())
        return;
    m_ActionGate.Run([this, instrument] { ExerciseVerified(instrument); });
}

void RightsRequestList::ExerciseVerified(const ClickedInstrument& instrument)
{
    // Time may have passed at the PIN step, so the check of Exercise is repeated before the form
    // opens.
    if (m_Exercise.IsBusy())
        return;
    RightsRequestDlg dialog(this, m_Servers, m_Session, m_Numbers);
    dialog.CentreOnParent();
    dialog.SetRights(m_Account, instrument.rightId, instrument.startDate, instrument.exPrice,
                     instrument.feePercent, instrument.action);
    // Nothing has been prepared or sent yet, so leaving the form needs no clean-up.
    if (dialog.ShowPrompt() != wxID_OK)
        return;
    // Start date, right and quantity come from the form and not from the clicked row, so what the
    // form holds is what is sent.
    const wxDateTime start = dialog.GetStartDate();
    thread_wrapper::rightsorder_thread& exercise = m_Exercise.Prepare();
    exercise.m_Cookies = m_Session.GetCookies();
    exercise.m_Transfer = m_Servers.GetTransfer();
    exercise.m_LogFolder = m_LogFolder;
    // A valid date goes out as year-month-day with leading zeros, so 5 March ends in "03-05". An
    // invalid one becomes an empty string, because wxDateTime must not format it.
    exercise.SetNew(m_Servers.Get(), m_Session.GetUserId(), m_Account, dialog.GetRightId(),
                    dialog.GetQuantity(),
                    start.IsValid() ? start.Format("%Y-%m-%d").utf8_string() : std::string());
    // Ends like a withdrawal: the verdict first, then a reload that also brings in the new
    // request's row if the server took it.
    m_Exercise.Start(
        [this](int, const std::string&)
        {
            ModalPrompt::ShowMessage(wxString::FromUTF8(m_Exercise.Get().m_Verdict), "Message");
            Reload();
        });
}
