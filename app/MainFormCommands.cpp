// The main window's commands that open its own small dialogs: the about box
// and the default-workspace list.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include <wx/bitmap.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "app/DefWorkspaceDlg.h"
#include "app/KXAboutDialog.h"
#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "app/core/WorkspaceCommands.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "login/PINDialog.h"
#include "login/PasswordDialog.h"
#include "settings/AboutText.h"
#include "settings/AppConfig.h"
#include "tables/DataTable.h"
#include "ui/ModalPrompt.h"
#include "ui/core/WebLink.h"

namespace
{
/// The program icon at the logo's size; none when the picture is missing.
wxBitmap LoadAboutLogo()
{
    // Silences wxWidgets' log messages until the function returns, so a picture that cannot be
    // decoded brings up no error window.
    const wxLogNull quiet;
    wxImage image;
    // The name is relative, so the picture is looked for in the working directory. A missing file
    // and one that fails to load both give wxNullBitmap, which ShowAbout tests with IsOk.
    if (!wxFileExists("64-x-64-px.ico") || !image.LoadFile("64-x-64-px.ico", wxBITMAP_TYPE_ANY))
        return wxNullBitmap;
    // Both sides are forced to 251 whatever the picture's proportions; a 64 by 64 image grows
    // almost four times.
    return wxBitmap(image.Scale(251, 251, wxIMAGE_QUALITY_NORMAL));
}
} // namespace

void MainForm::ShowAbout()
{
    const wxString text = MakeAboutText(m_Host.GetConfig().Get());
    KXAboutDialog dialog(this, wxID_ANY, _("About TIKO Pro"));
    dialog.SetAboutText(text);
    const wxBitmap logo = LoadAboutLogo();
    // Without a valid logo the dialog still opens, only SetLogo is skipped.
    if (logo.IsOk())
        dialog.SetLogo(logo);
    dialog.ShowPrompt();
}

void MainForm::OnAboutTool(wxCommandEvent& /*event*/)
{
    ShowAbout();
}

void MainForm::OnAbout(wxCommandEvent& /*event*/)
{
    ShowAbout();
}

void MainForm::OnDefaultWorkspaceSettings(wxCommandEvent& /*event*/)
{
    DefWorkspaceDlg dialog(this);
    dialog.Centre();
    dialog.SetWorkspaceList(m_Host.GetConfig().Get().m_DefaultWorkspace);
    // The settings are written on OK only; any other way out leaves them untouched. The list is
    // read from the dialog inside the update, while the dialog still exists.
    if (dialog.ShowPrompt() == wxID_OK)
        m_Host.GetConfig().Update([&dialog](AppConfig::Values& values)
                                  { values.m_DefaultWorkspace = dialog.m_WorkspaceList; });
}

void MainForm::OnExit(wxCommandEvent& /*event*/)
{
    // False lets the close handler veto, so leaving can still be cancelled; true would take that
    // choice away.
    Close(false);
}

void MainForm::OnToggleFullScreen(wxCommandEvent& /*event*/)
{
    // The window is asked for the opposite of the flag first, and the flag is flipped after. It is
    // this handler's record of the state, not one read back from the window.
    ShowFullScreen(!m_FullScreen, wxFULLSCREEN_ALL);
    m_FullScreen = !m_FullScreen;
}

void MainForm::OnFloatOrderRelatedMenu(wxCommandEvent& /*event*/)
{
    // Carries the new value out of the update, so the menu's tick shows exactly what was stored
    // without a second read of the settings.
    bool floating = false;
    m_Host.GetConfig().Update(
        [&floating](AppConfig::Values& values)
        {
            values.m_FloatOrderRelatedMenu = !values.m_FloatOrderRelatedMenu;
            floating = values.m_FloatOrderRelatedMenu;
        });
    m_FloatOrderItem->Check(floating);
}

void MainForm::OnPengkinianData(wxCommandEvent& /*event*/)
{
    const wxString url = m_Host.GetConfig().Get().m_DataUpdateUrl;
    if (OpenWebLink(url.utf8_string()))
        return;
    ModalPrompt::ShowMessage(wxString::Format(_("No web browser could be started for %s."), url),
                             _("Pengkinian Data"), wxOK | wxICON_WARNING | wxCENTRE, this);
}

void MainForm::OnRequeryData(wxCommandEvent& /*event*/)
{
    m_Host.GetEngine().ResubscribeAll();
    // The time shown is that of the request; it does not say that data has arrived.
    SetStatusLabel(ConnectionStatusField,
                   wxString::Format(_("Market data asked for again at %s"), ExchangeTimeOfDay()));
}

void MainForm::OnRefreshList(wxCommandEvent& /*event*/)
{
    // The user asked for fresh lists and waits for them: the loaders rebuild
    // the tables and search databases the panels read, under their locks.
    const wxBusyCursor busy;
    TIKOProClass& engine = m_Host.GetEngine();
    engine.RequestRemarks();
    engine.RequestNotations();
    // Each result goes into its own variable so that all three loaders run. Chained with && in one
    // expression, a failing stock list would skip the other two.
    const bool stocks = engine.InitStockList() == 1;
    const bool brokers = engine.InitBrokerList() == 1;
    const bool oneDay = engine.InitStockListOneDay() == 1;
    engine.RequestStockList();
    const wxString time = ExchangeTimeOfDay();
    // Success needs all three loaders to return 1: with stocks and brokers at 1 and the one-day
    // list at 0, the failure text is shown.
    SetStatusLabel(ConnectionStatusField,
                   stocks && brokers && oneDay
                       ? wxString::Format(_("Stock and broker lists refreshed at %s"), time)
                       : wxString::Format(_("Refresh List failed at %s: the lists stay as they were"), time));
}

void MainForm::OnChangePassword(wxCommandEvent& /*event*/)
{
    TIKOProClass& engine = m_Host.GetEngine();
    PasswordDialog dialog(this, engine.GetServers(), engine.GetSession(), false, wxID_ANY);
    dialog.Centre();
    dialog.ShowPrompt();
}

void MainForm::OnChangePIN(wxCommandEvent& /*event*/)
{
    TIKOProClass& engine = m_Host.GetEngine();
    PINDialog dialog(this, engine.GetServers(), engine.GetSession(), engine.GetAccounts());
    dialog.Centre();
    dialog.ShowPrompt();
}

void MainForm::EnableWorkspaceCommands()
{
    ApplyWorkspaceCommands(true);
}

void MainForm::DisableWorkspaceCommands()
{
    ApplyWorkspaceCommands(false);
}

// Walks the command table and sets each item the rule has an answer for. Items are found by their
// label: the three toolbar buttons first, then the account menu, then the context menu. A label
// found nowhere is passed over silently.
void MainForm::ApplyWorkspaceCommands(bool enable)
{
    const Accounts& users = m_Host.GetEngine().GetAccounts();
    const int accounts = users.GetAccountTable().GetRowCount();
    // A flag rather than a count: 1 when some ETF account is found, however many there are.
    const int etfAccounts = users.EtfAccountFor("").empty() ? 0 : 1;
    const std::pair<std::string_view, int> tools[] = {
        {"Market", MarketToolId}, {"Stocks", StocksToolId}, {"Information", InformationToolId}};
    for (const WorkspaceCommandRow& row : WorkspaceCommandRows())
    {
        // No value means the row's item keeps its present state, which differs from false, which
        // disables it.
        const std::optional<bool> state = WorkspaceCommandEnabled(row, enable, accounts, etfAccounts);
        if (!state)
            continue;
        const auto tool = std::find_if(std::begin(tools), std::end(tools),
                                       [&row](const auto& entry) { return entry.first == row.label; });
        if (tool != std::end(tools))
        {
            SetCommandItemEnabled(tool->second, *state);
            continue;
        }
        // The length is passed along because a string_view need not end in a zero byte.
        const wxString label = wxString::FromUTF8(row.label.data(), row.label.size());
        for (wxMenu* menu : {m_AccountMenu.get(), m_ContextMenu.get()})
        {
            const int id = menu->FindItem(label);
            if (id != wxNOT_FOUND)
            {
                SetCommandItemEnabled(id, *state);
                // The first menu holding the label settles the row, so the context menu is
                // searched only when the account menu lacks it.
                break;
            }
        }
    }
    // One repaint after the loop covers all the buttons changed in it.
    m_MainToolBar->Refresh();
}
