// The main window's keyboard shortcuts: the char hook, the file's menu
// items and the settings dialog.
#include <string_view>

#include "app/KeyConfigDialog.h"
#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "tables/DataTable.h"
#include "ui/ModalPrompt.h"

namespace main_form_shortcuts
{
using Handler = void (MainForm::*)(wxCommandEvent&);

struct ShortcutHandler
{
    std::string_view command;
    Handler handler;
};
} // namespace main_form_shortcuts

using namespace main_form_shortcuts;

void MainForm::LoadShortcutFile()
{
    m_Shortcuts.LoadShortcutFile(ShortcutProfiles::FileName);
}

bool MainForm::SaveShortcutFile()
{
    return m_Shortcuts.SaveShortcutFile(ShortcutProfiles::FileName);
}

void MainForm::OnCharHook(wxKeyEvent& event)
{
    m_Heartbeat.OnActivity();
    const std::string command =
        GetActiveShortcutProfile().GetCommand(TIKOPROCharHook::ShortcutFromKeyEvent(event));
    // After the key's own handling: a command that opens a web view spins the
    // toolkit's loop while the view starts, and inside this handler that loop
    // delivered the same key once more, opening the window twice.
    if (!command.empty())
        CallAfter([this, command] { RunShortcutCommand(command); });
    // The focused control still gets its key, command or not.
    event.Skip();
}

void MainForm::RunShortcutCommand(const std::string& command)
{
    // "Copy to Clipboard", "Warrants", "RUPS" and names the file added
    // have no action here.
    static constexpr ShortcutHandler Handlers[] = {
        {"Full Screen", &MainForm::OnToggleFullScreen},
        {"New Workspace", &MainForm::OnNewWorkspace},
        {"Open Workspace", &MainForm::OnOpenWorkspace},
        {"Save", &MainForm::OnSaveWorkspace},
        {"Save As", &MainForm::OnSaveWorkspaceAs},
        {"Exit", &MainForm::OnExit},
        {"Running Trade", &MainForm::OnRunningTrade},
        {"Market Quote", &MainForm::OnStockQuotes},
        {"Market Index", &MainForm::OnIndexQuotes},
        {"Market Broker", &MainForm::OnBrokerRanking},
        {"Market Broker Activities", &MainForm::OnBrokerActivities},
        {"Market Broker Details", &MainForm::OnBrokerDetails},
        {"Portfolio", &MainForm::OnPortfolio},
        {"Order List", &MainForm::OnOrderList},
        {"Trade List", &MainForm::OnTradeList},
        {"Conditional Order", &MainForm::OnConditionalOrder},
        {"Trade History", &MainForm::OnTradeHistory},
        {"Regional Index", &MainForm::OnRegionalIndex},
        {"Currencies", &MainForm::OnCurrencies},
        {"Research", &MainForm::OnResearch},
        {"News", &MainForm::OnNews},
        {"Financial Report", &MainForm::OnFinancialReport},
        {"Corp. Action", &MainForm::OnCorpAction},
        {"Complete Book", &MainForm::OnCompleteBook},
        {"Order Book", &MainForm::OnOrderBook},
        {"Trade Book", &MainForm::OnTradeBook},
        {"Stock Summary", &MainForm::OnStockSummary},
        {"Stock Details", &MainForm::OnStockDetails},
        {"Stock Adv", &MainForm::OnAdvertisement},
        {"Stock Charts", &MainForm::OnCharts},
        {"Quick Chart", &MainForm::OnQuickChart},
        {"Stock Price History", &MainForm::OnPriceHistory},
        {"Stock Order Queue", &MainForm::OnOrderQueue},
        {"Stock Order Tracking", &MainForm::OnOrderTracking},
    };
    if (command == "Help")
    {
        m_Host.GetEngine().OpenUserManual();
        return;
    }
    for (const DefaultShortcut& entry : DefaultShortcuts())
    {
        if (entry.pinCode != 0 && command == entry.command)
        {
            if (m_Host.GetEngine().GetAccounts().GetAccountTable().GetRowCount() > 0)
                RunPinCommand(entry.pinCode);
            return;
        }
    }
    for (const ShortcutHandler& entry : Handlers)
    {
        if (command == entry.command)
        {
            wxCommandEvent empty;
            (this->*entry.handler)(empty);
            return;
        }
    }
}

void MainForm::ShowShortcutSettings()
{
    KeyConfigDialog dialog(this, _("Shortcut Settings"));
    ModalPrompt::ShowModal(dialog);
}

void MainForm::OnShortcutKeys(wxCommandEvent&)
{
    ShowShortcutSettings();
}

void MainForm::OnShortcutTool(wxCommandEvent&)
{
    ShowShortcutSettings();
}

void MainForm::OnLoadShortcutProfiles(wxCommandEvent&)
{
    LoadShortcutFile();
}

void MainForm::OnSaveShortcutProfiles(wxCommandEvent&)
{
    SaveShortcutFile();
}
