#include "products/rights/RightsRequestList.h"

#include <wx/aui/auibook.h>
#include <wx/grid.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/RightsRequests.h"
#include "engine/accounts/Accounts.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "tables/DataTable.h"
#include "ui/CustomAUIMaterialTabArt.h"
#include "ui/CustomAUITabArt.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"

namespace
{
namespace Avail = RightsAvailableColumn;
namespace List = RightsListColumn;

constexpr int kTextColour = 0xCCCCCC;
constexpr int kButtonTextColour = 0x000000;
constexpr int kButtonBackColour = 0xCCCCCC;

struct RightsColumn
{
    const char* label;
    int width;
    int dataColumn;
    int align;
    int precision = 0;
    /// Empty rows take part in sorting and zeros show.
    bool emptyAndZero = false;
    bool button = false;
};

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
};
constexpr int kStartDateColumn = 3;

const RightsColumn kRequestColumns[] = {
    {"Id", 30, List::Id, wxALIGN_LEFT, 0, true},
    {"Rights", 80, List::RightId, wxALIGN_LEFT},
    {"Share", 60, List::Share, wxALIGN_RIGHT},
    {"Value", 60, List::Value, wxALIGN_RIGHT},
    {"Status", 60, List::SStatus, wxALIGN_LEFT},
    {"CustId", 60, List::CustId, wxALIGN_LEFT},
    {"Withdraw", 60, List::Withdraw, wxALIGN_CENTRE_HORIZONTAL, 0, false, true},
};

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
    view->SetTable(grid, true, wxGrid::wxGridSelectRows);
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

RightsParam ReadParam(const wxString& param)
{
    RightsParam read;
    read.account = param.BeforeFirst('[').utf8_string();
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

bool HoldsAccount(Accounts& accounts, const std::string& account)
{
    DataTable& table = accounts.GetAccountTable();
    DataTable::ScopedLock lock(table);
    return !account.empty() && table.FindRow(account) != nullptr;
}
} // namespace

RightsRequestList::RightsRequestList(wxWindow* parent, const Servers& servers, const Session& session,
                                     Accounts& accounts, AccountData& accountData, RequestJoiner& joiner,
                                     const std::locale& numbers)
    : RightsRequestListUI(parent), m_Servers(servers), m_Session(session), m_Accounts(accounts),
      m_AccountData(accountData), m_LogFolder(DailyRequestLog::DefaultFolder()),
      m_AvailableTable(std::make_shared<DataTable>()), m_RequestTopic(std::make_shared<TopicTable>()),
      m_Gate(this, servers, session, accounts, AccountPinPolicy::Rights(),
             [this](const std::string& account) { m_AccountCombo->SetText(wxString::FromUTF8(account)); },
             [this](const std::string& account, bool) { LoadAccount(account); }),
      m_Cancel(joiner, 100)
{
    TableSchemas::DeclareRightsAvailable(*m_AvailableTable);
    TableSchemas::DeclareRightsList(m_RequestTopic->Table);
    m_AccountCombo->SetDataTable(&accounts.GetAccountTable());
    m_AvailableGridTable = SetUpGrid(*m_RightsAvailGrid, numbers, kAvailableColumns, nullptr, m_AvailableTable,
                                     kStartDateColumn, false);
    m_RequestGridTable = SetUpGrid(*m_Grid, numbers, kRequestColumns, m_RequestTopic, nullptr, 0, true);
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
    m_Load.Cancel();
    m_RightsAvailGrid->GetGrid()->PauseRefresh();
    m_Grid->GetGrid()->PauseRefresh();
    m_AvailableGridTable->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
    m_RequestGridTable->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
}

void RightsRequestList::ApplyTheme(const std::string& skin)
{
    m_RightsAvailGrid->ApplyTheme(skin);
    m_Grid->ApplyTheme(skin);
    wxColour pages(16, 16, 16);
    if (skin == _("Dark"))
    {
        m_Notebook->SetArtProvider(new CustomAUITabArt(wxColour(48, 48, 48)));
        m_AvailableGridTable->ApplyDarkHeaderColours();
        m_RequestGridTable->ApplyDarkHeaderColours();
        pages = wxColour(0, 0, 0);
    }
    else if (skin == _("Material"))
    {
        m_Notebook->SetArtProvider(
            new CustomAUIMaterialTabArt(wxColour(0, 92, 161), wxColour(248, 156, 62), wxColour(109, 110, 112)));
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
    m_RefreshButton->FaceColour = wxColour(0, 0, 0);
    m_RefreshButton->TextColour = wxColour(240, 240, 240);
    m_RefreshButton->FocusFaceColour = wxColour(40, 40, 40);
    m_RefreshButton->Refresh();
    Refresh();
}

wxString RightsRequestList::GetParam() const
{
    return wxString::FromUTF8(m_Account) + "[" + m_RightsAvailGrid->GetGrid()->SaveSettings() + "][" +
           m_Grid->GetGrid()->SaveSettings() + "]";
}

bool RightsRequestList::SetParam(const wxString& param)
{
    const RightsParam read = ReadParam(param);
    m_RightsAvailGrid->GetGrid()->LoadSettings(read.available);
    m_Grid->GetGrid()->LoadSettings(read.requests);
    // An account the customer does not hold is never asked for.
    m_Gate.SelectAccount(HoldsAccount(m_Accounts, read.account) ? read.account : m_Accounts.GetCurrentAccount());
    return true;
}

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

void RightsRequestList::LoadAccount(const std::string& account)
{
    if (account.empty())
        return;
    m_RightsAvailGrid->GetGrid()->PauseRefresh();
    m_Grid->GetGrid()->PauseRefresh();
    m_Account = account;
    // The steps touch no window: the instruments go into the panel's own
    // table, the request table's pointer into a holder read after the run.
    auto loaded = std::make_shared<TopicTablePtr>();
    const Servers& servers = m_Servers;
    const Session& session = m_Session;
    AccountData& data = m_AccountData;
    std::shared_ptr<DataTable> available = m_AvailableTable;
    StepSequence& load = m_Load.Prepare();
    load.SetSteps({{"Available Rights",
                    [&servers, &session, available, account](const std::atomic<bool>& stop)
                    { RightsRequests::LoadAvailable(servers, session, *available, account, &stop); }},
                   {"My Requests", [&servers, &session, &data, loaded, account](const std::atomic<bool>& stop)
                    { *loaded = RightsRequests::LoadList(servers, session, data, account, nullptr, &stop); }}});
    m_Load.Start(
        [this, loaded](int, const std::string&)
        {
            m_LoadedTopic = *loaded;
            OnLoaded();
        });
}

void RightsRequestList::OnLoaded()
{
    if (m_LoadedTopic)
    {
        m_RightsTopic = m_LoadedTopic;
        m_RequestGridTable->GetRowView().SetDataTable(m_RightsTopic);
    }
    for (UltimateGrid* host : {m_RightsAvailGrid, m_Grid})
    {
        host->GetGrid()->ResumeRefresh();
        host->GetGrid()->StartRefresh();
    }
    Refresh();
}

void RightsRequestList::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    for (UltimateGrid* host : {m_RightsAvailGrid, m_Grid})
    {
        CustomGrid* grid = host->GetGrid();
        if (!grid->IsRefreshBusy())
            grid->StartRefresh();
        grid->ForceRefresh();
    }
    Refresh();
    m_RefreshTimer.StartOnce(500);
}

RightsRequestList::ClickedRequest RightsRequestList::RequestAt(int gridRow) const
{
    ClickedRequest request;
    const int dataRow = m_Grid->GetGrid()->GetDataRow(gridRow);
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
    event.Skip();
    if (m_Grid->GetGrid()->GetColLabelValue(event.GetCol()) == "Withdraw")
        Withdraw(RequestAt(event.GetRow()));
}

void RightsRequestList::OnRequestCellRightClick(wxGridEvent& event)
{
    m_Clicked = RequestAt(event.GetRow());
    ShowMenuAtMouse(*m_RequestMenu);
}

void RightsRequestList::OnCancelMenu(wxCommandEvent& /*event*/)
{
    Withdraw(m_Clicked);
}

void RightsRequestList::Withdraw(const ClickedRequest& request)
{
    // Only a request the server still lets go (status 1), one at a time.
    if (request.status != 1 || request.id <= 0 || m_Cancel.IsBusy())
        return;
    thread_wrapper::rightsorder_thread& cancel = m_Cancel.Prepare();
    cancel.m_Cookies = m_Session.GetCookies();
    cancel.m_Transfer = m_Servers.GetTransfer();
    cancel.m_LogFolder = m_LogFolder;
    cancel.SetCancel(m_Servers.Get(), request.custId, request.id);
    m_Cancel.Start(
        [this](int, const std::string&)
        {
            ModalPrompt::ShowMessage(wxString::FromUTF8(m_Cancel.Get().m_Verdict), "Message");
            Reload();
        });
}
