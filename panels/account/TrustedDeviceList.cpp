/*
 * Lists the user's trusted devices and removes one after a trading PIN check and a confirmation.
 * RequestDeviceList sends the query, OnListReply sorts the answer, and ShowDevices refills the
 * panel's own table under a paused grid. A right click stores the device in m_ClickedDevice, and
 * the menu command carries a copy of it through the PIN check to RemoveDevice. A finished removal
 * asks for the list again, so the grid changes only by what the server reports.
 */
#include "panels/account/TrustedDeviceList.h"

#include <wx/grid.h>
#include <wx/msgdlg.h>

#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/session/Session.h"
#include "login/core/DataServiceRequest.h"
#include "panels/account/AccountGrid.h"
#include "panels/account/core/TrustedDevices.h"
#include "tables/DataTable.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ModalPrompt.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kHeaderAlign = 0x900; // centred vertically, as every column of the list
// Red, green and blue are all 204, a light grey that reads the same in either byte order.
constexpr int kTextColour = 0xCCCCCC;

// Holds just what differs from column to column; the constructor's loop passes the same values for
// the rest. A dataColumn of -1 names no column of the device table.
struct DeviceColumn
{
    const char* label;
    bool visible;
    int width;
    int dataColumn;
    bool ascending;
    bool includeEmpty;
    bool showZero;
};

// "Name" is kept, hidden, so the column selection can show it.
constexpr DeviceColumn kColumns[] = {
    {"No", true, 30, -1, true, true, true},
    {"DeviceId", true, 30, TrustedDeviceColumn::Id, true, true, true},
    {"Brand", true, 80, TrustedDeviceColumn::Brand, true, false, false},
    {"Name", false, 80, TrustedDeviceColumn::Name, true, false, false},
    {"Model", true, 60, TrustedDeviceColumn::Model, true, false, false},
    {"UserAgent", true, 80, TrustedDeviceColumn::UserAgent, true, false, false},
    {"OSVersion", true, 60, TrustedDeviceColumn::OsVersion, true, false, false},
    {"Created At", true, 60, TrustedDeviceColumn::CreatedAt, false, true, true},
    {"Last Used", true, 60, TrustedDeviceColumn::LastUsed, true, false, false},
};
} // namespace

TrustedDeviceList::TrustedDeviceList(wxWindow* parent, const Servers& servers, const Session& session,
                                     Accounts& accounts, const std::locale& numbers)
    : TrustedDeviceListUI(parent), m_Servers(servers), m_Session(session), m_Accounts(accounts),
      m_Devices(std::make_unique<DataTable>()), m_Pin(this, servers, session, accounts)
{
    // Declared first, so the table has its columns when the row view is attached to it below.
    DeclareTrustedDeviceTable(*m_Devices);
    m_Table = new CustomGridTableDT(numbers, 100);
    GridRowView& rows = m_Table->GetRowView();
    for (const DeviceColumn& column : kColumns)
        rows.AddColumn(column.label, column.visible, column.width, column.dataColumn, 0, kHeaderAlign,
                       kTextColour, 0, column.ascending, 0, column.includeEmpty, column.showZero,
                       RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
    // Refresh asks for the list directly; only a removal goes through the PIN check.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RequestDeviceList(); }, RefreshId);
    CustomGrid* grid = m_Grid->GetGrid();
    // The true hands the table object to the grid, which deletes it. m_Table is a borrowed pointer
    // from here on, while m_Devices stays the panel's.
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    rows.SetDataTable(*m_Devices);
    AccountGrid::FitColumns(*grid);
    grid->AutoFitColumns();
    grid->SetFocus();
}

TrustedDeviceList::~TrustedDeviceList()
{
    // The refresh pauses and lets go of the table before the table goes; the
    // grid itself goes later, with the panel's children. The requests end
    // with their members.
    m_RefreshTimer.Stop();
    AccountGrid::Release(*m_Grid->GetGrid(), *m_Table);
}

void TrustedDeviceList::ApplyTheme(const std::string& skin)
{
    m_Grid->ApplyTheme(skin);
    // The skin is compared with translated names, so it has to come in the language of the
    // interface. A name that matches neither gets the default colours.
    if (skin == _("Dark"))
    {
        m_Table->ApplyDarkHeaderColours();
        SetBackgroundColour(wxColour(0, 0, 0));
        SetForegroundColour(wxColour(240, 240, 240));
    }
    else if (skin == _("Material"))
    {
        m_Table->ApplyMaterialHeaderColours();
        SetBackgroundColour(wxColour(0, 0, 0));
        SetForegroundColour(wxColour(255, 255, 255));
    }
    else
    {
        m_Table->ApplyDefaultHeaderColours();
        SetBackgroundColour(wxColour(16, 16, 16));
        SetForegroundColour(wxColour(192, 192, 192));
    }
    // The button keeps these colours under every skin. They are plain fields, so the Refresh below
    // is what brings them to the screen.
    m_RefreshButton->FaceColour = wxColour(0, 0, 0);
    m_RefreshButton->TextColour = wxColour(240, 240, 240);
    m_RefreshButton->FocusFaceColour = wxColour(40, 40, 40);
    m_RefreshButton->Refresh();
    Refresh();
}

wxString TrustedDeviceList::GetParam() const
{
    return wxString();
}

bool TrustedDeviceList::SetParam(const wxString& param)
{
    wxString settings;
    const int open = param.Find('[');
    // Takes the text between the first '[' and the next ']': "x[abc]y" gives "abc". Without a '['
    // the settings are empty, and without a ']' everything after the '[' counts.
    if (open != wxNOT_FOUND)
        settings = param.Mid(static_cast<size_t>(open) + 1).BeforeFirst(']');
    m_Grid->GetGrid()->LoadSettings(settings);
    RequestDeviceList();
    return true;
}

void TrustedDeviceList::RequestDeviceList()
{
    // A call during a running list request is dropped, not queued; the reply already on its way
    // still fills the grid. The test stands before Prepare so that the running request is not set
    // up anew.
    if (m_List.IsBusy())
        return;
    PrepareDataServiceRequest(m_List.Prepare(), m_Servers, m_Session, "listTrustedDevice",
                              ListTrustedDeviceBody(m_Session.GetUserId()));
    m_List.Start([this](int status, const std::string& body) { OnListReply(status, body); });
}

void TrustedDeviceList::OnListReply(int /*status*/, const std::string& body)
{
    // The body alone decides and the transfer status is ignored. A reply that cannot be parsed or
    // is no object leaves the old rows standing, while an error or a device list replaces them.
    const TrustedDeviceListReply reply = ReadTrustedDeviceList(body);
    switch (reply.kind)
    {
    case TrustedDeviceListReply::Kind::ParseError:
        ModalPrompt::ShowMessage(reply.message, wxMessageBoxCaptionStr);
        return;
    case TrustedDeviceListReply::Kind::NotAnObject:
        return;
    case TrustedDeviceListReply::Kind::Error:
    case TrustedDeviceListReply::Kind::Devices:
        ShowDevices(reply);
        // Shown after the refill, so the grid behind the modal message already matches the reply.
        if (reply.kind == TrustedDeviceListReply::Kind::Error)
            ModalPrompt::ShowMessage(wxString::FromUTF8(reply.message), wxMessageBoxCaptionStr);
        return;
    }
}

void TrustedDeviceList::ShowDevices(const TrustedDeviceListReply& reply)
{
    CustomGrid* grid = m_Grid->GetGrid();
    // No repaint tick may fall into the refill, so the timer rests until the new rows are in. The
    // one-shot start then sets the pace: after a refill at 0 ms, repaints are due at about 200,
    // 700 and 1200 ms, as OnRefreshTimer rearms itself with 500.
    m_RefreshTimer.Stop();
    grid->PauseRefresh();
    FillTrustedDeviceTable(*m_Devices, reply.devices);
    grid->ResumeRefresh();
    grid->ForceRefresh();
    m_RefreshTimer.StartOnce(200);
}

void TrustedDeviceList::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    AccountGrid::Repaint(*m_Grid->GetGrid());
    Refresh();
    m_RefreshTimer.StartOnce(500);
}

void TrustedDeviceList::OnCellRightClick(wxGridEvent& event)
{
    // Cleared first, so that a click whose row cannot be read never leaves the previously clicked
    // device selected for removal.
    m_ClickedDevice.clear();
    // The grid's row is a display position and must be translated into a row of the table. A
    // negative result means there is no such row.
    const int dataRow = m_Grid->GetGrid()->GetDataRow(event.GetRow());
    if (dataRow >= 0)
    {
        // The row pointer is used only while the lock is held; the id is copied out before it
        // ends.
        DataTable::ScopedLock lock(*m_Devices);
        if (const DataRow* row = m_Devices->GetRow(dataRow))
            row->GetString(TrustedDeviceColumn::Id, m_ClickedDevice);
    }
    // The pointer's position comes in screen coordinates, and the menu is placed in the panel's
    // own.
    ShowMenu(ScreenToClient(wxGetMousePosition()));
}

void TrustedDeviceList::OnHostRightDown(wxMouseEvent& event)
{
    // Beside the grid there is no device under the pointer.
    m_ClickedDevice.clear();
    TrustedDeviceListUI::OnHostRightDown(event);
}

void TrustedDeviceList::OnRemoveMenu(wxCommandEvent& /*event*/)
{
    // Copied, and captured by value below, because another right click could change
    // m_ClickedDevice before the PIN result arrives.
    const std::string device = m_ClickedDevice;
    // The prompt starts on the first account; the user may pick another.
    std::string first;
    {
        const DataTable& accounts = m_Accounts.GetAccountTable();
        // The lock ends with this block, so the account table is not held while the PIN is being
        // checked. With no accounts, first stays empty.
        DataTable::ScopedLock lock(accounts);
        if (const DataRow* row = accounts.GetRow(0))
            row->GetString(AccountColumn::Id, first);
    }
    m_Pin.Verify(
        first, [this, device](const TradingPinCheck::Result& result) { OnPinChecked(result, device); },
        TradingPinCheck::Mode::AlwaysAsk);
}

// Verified is the single outcome that can lead to a removal. A cancelled check or another account
// ends without a message, and the remaining outcomes only tell the user why nothing happened.
void TrustedDeviceList::OnPinChecked(const TradingPinCheck::Result& result, const std::string& device)
{
    switch (result.outcome)
    {
    case TradingPinCheck::Outcome::Cancelled:
    case TradingPinCheck::Outcome::OtherAccount:
        return;
    case TradingPinCheck::Outcome::Verified:
        // Empty when the menu was opened beside the grid or on an unreadable row: the PIN was
        // checked, but there is nothing to remove.
        if (device.empty())
            return;
        // Any answer other than Yes, closing the box included, keeps the device.
        if (ModalPrompt::ShowMessage(
                wxString::Format("Remove Device ID: %s from Trusted Device?", wxString::FromUTF8(device)),
                "Confirmation", wxYES_NO | wxCENTRE) == wxYES)
            RemoveDevice(device);
        return;
    case TradingPinCheck::Outcome::Invalid:
    case TradingPinCheck::Outcome::Undecided:
        ModalPrompt::ShowMessage("Invalid Pin", "Pin Status");
        return;
    case TradingPinCheck::Outcome::Failed:
        // Status 400 gets its own message; every other failure, whatever its status, suggests
        // trying later.
        if (result.status == 400)
            ModalPrompt::ShowMessage("Bad Request", "Error");
        else
            ModalPrompt::ShowMessage("Try Again Later", "Error");
        return;
    }
}

void TrustedDeviceList::RemoveDevice(const std::string& deviceId)
{
    // One removal at a time. Unlike the list request, a refused one is reported, because the user
    // has just confirmed it and would otherwise take it as done. Removal has its own request
    // object, so a list still loading does not block it.
    if (m_Remove.IsBusy())
    {
        ModalPrompt::ShowMessage("Another remove request is still in progress. Please wait.", "Information",
                                 wxOK | wxICON_INFORMATION | wxCENTRE);
        return;
    }
    PrepareDataServiceRequest(m_Remove.Prepare(), m_Servers, m_Session, "removeTrustedDevice",
                              RemoveTrustedDeviceBody(m_Session.GetUserId(), deviceId));
    // The server's answer is not shown: the list asked again shows what it did.
    m_Remove.Start([this](int, const std::string&) { RequestDeviceList(); });
}
