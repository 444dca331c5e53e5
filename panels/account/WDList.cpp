/*
 * Shows one account's withdrawal requests in a grid and sends the cancel of a clicked one. An
 * account travels from the picker, a saved parameter or "Refresh" into the PIN gate, whose
 * callback starts the fetch; the worker's table then comes back to OnListed, which binds the grid
 * to it. A cancel runs the same way on a second request and ends by selecting the picker's account
 * again. The row view and m_Requests are switched together, so a right click reads the table that
 * is on screen.
 */
#include "panels/account/WDList.h"

#include <filesystem>
#include <utility>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/WithdrawalRequests.h"
#include "engine/accounts/Accounts.h"
#include "panels/account/AccountGrid.h"
#include "panels/account/core/WithdrawList.h"
#include "tables/DataTable.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ListFailureLine.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/GridExport.h"
#include "ui/core/Utf8.h"

namespace wd_list
{
constexpr int HeaderAlign = 0x900; // centred vertically, as every column of the list
constexpr int TextColour = 0xCCCCCC;
constexpr int AccountPickerPopupHeight = 60;

// Cell positions in a request row of the engine's table. Columns maps grid columns to them and the
// right click reads cells by them, so the numbers have to follow the table's layout.
enum RequestColumn
{
    Id = 0,
    RqDate = 1,
    TxDate = 2,
    User = 3,
    CustId = 4,
    BankAcc = 5,
    AccName = 6,
    Amount = 7,
    BankName = 8,
    Status = 9,
    Type = 10,
};

// One grid column; the constructor passes these fields to AddColumn. The order of the entries in
// Columns is the order in which columns are added, independent of dataColumn: "Trade ID" is the
// fourth entry but reads cell 4, because cell 3, the user, has no entry.
struct ListColumn
{
    const char* label;
    int dataColumn;
    bool visible;
    int width;
    int align;
    bool ascending;
    bool includeEmpty;
    bool showZero;
};

constexpr int Left = wxALIGN_LEFT;
constexpr int Right = wxALIGN_RIGHT;

// The input user has no column: the cancel reads it from the row.
constexpr ListColumn Columns[] = {
    {"ID", Id, true, 30, Left, true, true, true},
    {"Req For", RqDate, true, 80, Left, true, false, false},
    {"Last Updated", TxDate, false, 80, Left, true, false, false},
    {"Trade ID", CustId, true, 60, Left, true, false, false},
    {"Bank Acc", BankAcc, true, 80, Left, true, false, false},
    {"Bank Acc Name", AccName, true, 60, Left, true, false, false},
    {"Amount", Amount, true, 60, Right, false, true, true},
    {"Bank Name", BankName, true, 30, Left, true, false, false},
    {"Status", Status, true, 60, Right, false, true, true},
    {"Type", Type, true, 60, Right, false, true, true},
};

} // namespace wd_list

using namespace wd_list;

// The gate's two callbacks put an account into the picker and ask for its list. m_Gate is declared
// last in the class, so it is built after the members its callbacks use and destroyed before them.
WDList::WDList(wxWindow* parent, const Servers& servers, const Session& session, Accounts& accounts,
               ReferenceData& reference, AccountData& accountData, const std::locale& numbers,
               std::function<std::string()> clientIp,
               std::function<void(const std::string& account)> newWithdraw)
    : WDListUI(parent, reference, accounts), m_Servers(servers), m_Session(session), m_Accounts(accounts),
      m_AccountData(accountData), m_ClientIp(std::move(clientIp)), m_NewWithdraw(std::move(newWithdraw)),
      m_Gate(
          this, servers, session, accounts, AccountPinPolicy::Default(),
          [this](const std::string& account) { m_AccountCombo->SetText(wxString::FromUTF8(account)); },
          [this](const std::string& account, bool) { RequestWdList(wxString::FromUTF8(account)); })
{
    WindowType = Type;
    Bind(wxEVT_BUTTON, &WDList::OnRefreshButton, this, RefreshId);
    Bind(wxEVT_BUTTON, &WDList::OnNewWithdrawButton, this, NewWithdrawId);
    Bind(EVT_BOARDPANEL_EXPORTXLS, &WDList::OnExportXls, this);
    m_Board->KeepOnlyExport();
    m_AccountCombo->SetDataTable(&m_Accounts.GetAccountTable());
    m_AccountCombo->SetPopupMaxHeight(AccountPickerPopupHeight);
    m_Gate.FollowPicker(*m_AccountCombo,
                        [this](const std::string& account) { SelectAccount(wxString::FromUTF8(account)); });
    // Between the account row and the grid.
    m_Failure = ListFailureLine::Insert(*this, *GetSizer(), 1);

    // The columns are added before SetTable hands the table to the grid, so the grid starts with
    // its full set of columns. The grid owns the table from then on; m_Table is only a plain
    // pointer to it.
    m_Table = new CustomGridTableDT(numbers, 100);
    GridRowView& rows = m_Table->GetRowView();
    for (const ListColumn& c : Columns)
        rows.AddColumn(c.label, c.visible, c.width, c.dataColumn, c.align, HeaderAlign, TextColour, 0,
                       c.ascending, 0, c.includeEmpty, c.showZero, RendererKind::Default, 0,
                       SummaryType::None, nullptr, nullptr, true);
    CustomGrid* grid = m_Grid->GetGrid();
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    AccountGrid::FitColumns(*grid);
    grid->SetMinSize(wxSize(10, 10));
    grid->SetFocus();
    grid->SetSort(0, true);
    SetBackgroundColour(wxColour(0, 0, 0));
    SetForegroundColour(wxColour(240, 240, 240));
    SetDoubleBuffered(true);
}

WDList::~WDList()
{
    // This body runs before the base destructor, which still unbinds handlers from the grid, so
    // the grid window itself must survive the release of its table.
    m_RefreshTimer.Stop();
    AccountGrid::Release(*m_Grid->GetGrid(), *m_Table);
}

void WDList::ApplyTheme(const std::string& skin)
{
    m_Grid->ApplyTheme(skin);
    // A name that matches neither skin gets the default header colours; the two buttons are
    // painted black whatever the skin.
    if (skin == _("Dark"))
        m_Table->ApplyDarkHeaderColours();
    else if (skin == _("Material"))
        m_Table->ApplyMaterialHeaderColours();
    else
        m_Table->ApplyDefaultHeaderColours();
    for (CustomButton* button : {m_RefreshButton, m_NewWithdrawButton})
        AccountGrid::PaintBlack(*button);
    Refresh();
}

wxString WDList::GetParam() const
{
    // Before an account has been listed this yields just "[settings]", which SetParam can read
    // back.
    return wxString::FromUTF8(m_Account) + "[" + m_Grid->GetGrid()->SaveSettings() + "]";
}

bool WDList::SetParam(const wxString& param)
{
    // The grid settings go in before the account is selected, so they are in place when its rows
    // arrive. The restored account takes the same way through the gate as one picked by hand.
    const WithdrawList::Param state = WithdrawList::ReadParam(Utf8(param));
    m_Grid->GetGrid()->LoadSettings(wxString::FromUTF8(state.settings));
    SelectAccount(wxString::FromUTF8(m_Accounts.RestoredAccount(state.account)));
    return true;
}

void WDList::SelectAccount(const wxString& account)
{
    // Nothing is fetched here and m_Account does not change: both wait until the gate calls
    // RequestWdList. While the gate withholds that call, the panel keeps the account and rows it
    // had.
    m_Gate.SelectAccount(Utf8(account));
}

void WDList::RequestWdList(const wxString& account)
{
    const std::string id = Utf8(account);
    // An empty account leaves the shown list and m_Account as they are.
    if (id.empty())
        return;
    m_Account = id;
    // Another account's requests never stand under this one's id, not even
    // while its list is out: the account's own table shows at once.
    if (id != m_Failure->GetRowsAccount())
    {
        CustomGrid* grid = m_Grid->GetGrid();
        // Refreshing is paused while the row view changes tables, so the grid does not refresh
        // halfway through the switch; OnListed does the same.
        grid->PauseRefresh();
        m_Requests = WithdrawalRequests::FindOrCreateWdList(m_AccountData, id);
        m_Table->GetRowView().SetDataTable(m_Requests);
        grid->ResumeRefresh();
        grid->StartRefresh();
        m_Failure->Emptied();
    }
    m_Failure->Fetching();
    // The worker step fills this slot and the completion reads it. Both closures share ownership,
    // so it lives as long as either needs it, and the captured id ties the reply to the account it
    // was asked for even if m_Account has changed.
    auto fetched = std::make_shared<TopicTablePtr>();
    m_List.Prepare().SetSteps({{"wdList", [this, id, fetched](const std::atomic<bool>& stop)
                                {
                                    *fetched = WithdrawalRequests::LoadWdList(m_Servers, m_Session,
                                                                              m_AccountData, id, &stop);
                                }}});
    m_List.Start([this, fetched, id](int, const std::string&) { OnListed(id, *fetched); });
}

void WDList::OnListed(const std::string& account, const TopicTablePtr& table)
{
    // Without a table there is nothing to bind: the grid stays on the table it has and only the
    // failure line is told.
    if (!table)
    {
        m_Failure->FetchDropped();
        return;
    }
    CustomGrid* grid = m_Grid->GetGrid();
    grid->PauseRefresh();
    m_Requests = table;
    m_Table->GetRowView().SetDataTable(table);
    bool shown = false;
    {
        // The engine may change the table from a worker, so the rows are counted under its lock.
        // The scope ends before the grid is refreshed, so the lock is not held during the repaint.
        DataTable::ScopedLock lock(table->Table);
        shown = table->Table.GetRowCount() > 0;
    }
    grid->ResumeRefresh();
    grid->StartRefresh();
    grid->ForceRefresh();
    // The account's own table keeps the requests its last good fetch brought.
    const std::string failure = m_AccountData.GetListFailure(AccountData::FetchedList::Withdrawals, account);
    // An empty failure text means the fetch succeeded. Otherwise the line also learns whether
    // older rows are still visible: a failed fetch over three kept requests passes true, over an
    // empty table false.
    if (failure.empty())
        m_Failure->Fetched(account);
    else
        m_Failure->FailedOver(account, failure, shown);
}

void WDList::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    AccountGrid::Repaint(*m_Grid->GetGrid());
    Refresh();
    // The timer is one-shot, so each tick arms the next, 500 ms after this one's work. Without
    // this line, rows changed by a reload elsewhere would no longer appear by themselves.
    m_RefreshTimer.StartOnce(500);
}

void WDList::OnRefreshButton(wxCommandEvent& /*event*/)
{
    // The picker's account is used, not m_Account, so the button can also move the list to an
    // account that is picked but not yet shown.
    const wxString account = m_AccountCombo->GetValue();
    if (!account.empty())
        SelectAccount(account);
}

void WDList::OnNewWithdrawButton(wxCommandEvent& /*event*/)
{
    // The withdrawal is of the account whose requests are shown, whichever
    // account another window made current meanwhile.
    if (m_Accounts.GetAccountTable().GetRowCount() > 0 && m_NewWithdraw)
        m_NewWithdraw(m_Account.empty() ? m_Accounts.GetCurrentAccount() : m_Account);
}

void WDList::OnCellRightClick(wxGridEvent& event)
{
    // Cleared first, so a click that finds no row cannot leave an earlier request for "Cancel" to
    // act on. The event carries a grid row, which GetDataRow turns into a table row, since sorting
    // makes the two differ.
    m_Clicked.reset();
    const int dataRow = m_Grid->GetGrid()->GetDataRow(event.GetRow());
    if (dataRow >= 0 && m_Requests)
    {
        const DataTable& table = m_Requests->Table;
        // The row pointer is used only under this lock; the fields are copied out as strings, so
        // the request stays valid when the table changes later.
        DataTable::ScopedLock lock(table);
        if (const DataRow* row = table.GetRow(dataRow))
        {
            ClickedRequest request;
            int id = 0;
            // A row without cells keeps the id 0, which becomes the text "0".
            if (row->GetCellCount() > 0)
                row->GetInt(Id, id);
            request.id = std::to_string(id);
            row->GetString(CustId, request.custId);
            row->GetString(User, request.user);
            row->GetString(Status, request.status);
            m_Clicked = std::move(request);
        }
    }
    // The menu appears even when no request was taken; "Cancel" then returns without doing
    // anything.
    ShowMenu(ScreenToClient(wxGetMousePosition()));
}

void WDList::OnHostRightDown(wxMouseEvent& event)
{
    // Beside the grid there is no request under the pointer.
    m_Clicked.reset();
    WDListUI::OnHostRightDown(event);
}

void WDList::OnCancelMenu(wxCommandEvent& /*event*/)
{
    if (!m_Clicked)
        return;
    // A copy, because the dialogs below run their own event loops and the worker needs the request
    // after this handler has returned, while m_Clicked may be replaced by another click.
    const ClickedRequest request = *m_Clicked;
    if (!WithdrawList::IsCancellable(request.status))
    {
        ModalPrompt::ShowMessage("Can only cancel Request with status Open", wxMessageBoxCaptionStr,
                                 wxOK | wxCENTRE, this);
        return;
    }
    if (!ModalPrompt::AskBeforeSending("Are you sure?", "Confirm", wxYES_NO, this))
        return;
    // Starts as a failure: OnCancelled accepts only 1 as success, so a step that never filled this
    // in shows the failure text.
    auto outcome = std::make_shared<std::pair<int, std::string>>(0, std::string());
    // Read here on the GUI thread and captured by value, so the worker does not call back into the
    // panel's function.
    const std::string clientIp = m_ClientIp ? m_ClientIp() : std::string();
    m_Cancel.Prepare().SetSteps(
        {{"wdCancel", [this, request, clientIp, outcome](const std::atomic<bool>& stop)
          {
              outcome->first =
                  WithdrawalRequests::ProcessWDCancel(m_Servers, m_Session, m_AccountData, request.custId,
                                                      request.id, request.user, clientIp, &stop);
              // The reply text is kept in the shared account data, so it is fetched in the same
              // step, right after the call that produced it.
              outcome->second = m_AccountData.GetWdCancelReply();
          }}});
    m_Cancel.Start([this, outcome](int, const std::string&)
                   { OnCancelled(outcome->first, outcome->second); });
}

void WDList::OnCancelled(int result, const std::string& message)
{
    // Both conditions are needed: (1, "Done") shows "Done", while (1, "") and (0, "Done") show
    // CancelFailedText.
    const bool replied = result == 1 && !message.empty();
    ModalPrompt::ShowMessage(wxString::FromUTF8(replied ? message : std::string(CancelFailedText)), "Result",
                             wxOK | wxCENTRE, this);
    // The list is asked again after a failure too, since the outcome on the server may not match
    // what was reported.
    const wxString account = m_AccountCombo->GetValue();
    if (!account.empty())
        SelectAccount(account);
}

void WDList::OnExportXls(BoardPanelExportXLSEvent& /*event*/)
{
    const wxDateTime now = ExchangeNow();
    // wxDateTime counts months from 0, so March, held as 2, is passed on as 3. The date is the
    // exchange's and names both the file and the sheet.
    const WithdrawList::ExportNames names =
        WithdrawList::ExportNamesOf(now.GetYear(), static_cast<int>(now.GetMonth()) + 1, now.GetDay());
    const std::filesystem::path path = ExportPath(names.file);
    m_Grid->GetGrid()->ExportToExcel(wxString::FromUTF8(path.string()), wxString::FromUTF8(names.sheet),
                                     true);
}
