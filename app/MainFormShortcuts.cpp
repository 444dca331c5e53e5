// The main window's keyboard shortcuts: the char hook, the file's menu
// items and the settings dialog.
#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>

#include "app/KeyConfigDialog.h"
#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "app/core/MainCommands.h"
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
    /// The main window's handler whose tool or menu item the key stands for.
    std::string_view item;
    Handler handler;
};

/// The account commands' keys and the items they stand for.
struct PinShortcutItem
{
    std::string_view command;
    std::string_view item;
};
constexpr PinShortcutItem PinShortcutItems[] = {
    {"Buy", "OnBuyTool"},
    {"Sell", "OnSellTool"},
    {"Combined Portfolio", "OnCombinedPortfolio"},
    {"Cash Withdraw", "OnCashWithdraw"},
};
} // namespace main_form_shortcuts

using namespace main_form_shortcuts;

namespace
{
bool IsLetterWithCtrl(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    return event.ControlDown() && !event.AltDown() && key >= 'A' && key <= 'Z';
}
} // namespace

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
    // A tab strip reads a letter with Ctrl by its character, a control code:
    // Ctrl+I is the Tab key's, and the strip turned to the next page as for
    // Ctrl+Tab, before the command opened its window on the page in front.
    if (IsLetterWithCtrl(event) && dynamic_cast<wxAuiTabCtrl*>(event.GetEventObject()) != nullptr)
        return;
    // The focused control still gets its key, command or not.
    event.Skip();
}

void MainForm::RunShortcutCommand(const std::string& command)
{
    // "Copy to Clipboard", "Warrants", "RUPS" and names the file added
    // have no action here.
    static constexpr ShortcutHandler Handlers[] = {
        {"Full Screen", "OnToggleFullScreen", &MainForm::OnToggleFullScreen},
        {"New Workspace", "OnNewWorkspace", &MainForm::OnNewWorkspace},
        {"Open Workspace", "OnOpenWorkspace", &MainForm::OnOpenWorkspace},
        {"Save", "OnSaveWorkspace", &MainForm::OnSaveWorkspace},
        {"Save As", "OnSaveWorkspaceAs", &MainForm::OnSaveWorkspaceAs},
        {"Exit", "OnExit", &MainForm::OnExit},
        {"Running Trade", "OnRunningTrade", &MainForm::OnRunningTrade},
        {"Market Quote", "OnStockQuotes", &MainForm::OnStockQuotes},
        {"Market Index", "OnIndexQuotes", &MainForm::OnIndexQuotes},
        {"Market Broker", "OnBrokerRanking", &MainForm::OnBrokerRanking},
        {"Market Broker Activities", "OnBrokerActivities", &MainForm::OnBrokerActivities},
        {"Market Broker Details", "OnBrokerDetails", &MainForm::OnBrokerDetails},
        {"Portfolio", "OnPortfolio", &MainForm::OnPortfolio},
        {"Order List", "OnOrderList", &MainForm::OnOrderList},
        {"Trade List", "OnTradeList", &MainForm::OnTradeList},
        {"Conditional Order", "OnConditionalOrder", &MainForm::OnConditionalOrder},
        {"Trade History", "OnTradeHistory", &MainForm::OnTradeHistory},
        {"Regional Index", "OnRegionalIndex", &MainForm::OnRegionalIndex},
        {"Currencies", "OnCurrencies", &MainForm::OnCurrencies},
        {"Research", "OnResearch", &MainForm::OnResearch},
        {"News", "OnNews", &MainForm::OnNews},
        {"Financial Report", "OnFinancialReport", &MainForm::OnFinancialReport},
        {"Corp. Action", "OnCorpAction", &MainForm::OnCorpAction},
        {"Complete Book", "OnCompleteBook", &MainForm::OnCompleteBook},
        {"Order Book", "OnOrderBook", &MainForm::OnOrderBook},
        {"Trade Book", "OnTradeBook", &MainForm::OnTradeBook},
        {"Stock Summary", "OnStockSummary", &MainForm::OnStockSummary},
        {"Stock Details", "OnStockDetails", &MainForm::OnStockDetails},
        {"Stock Adv", "OnAdvertisement", &MainForm::OnAdvertisement},
        {"Stock Charts", "OnCharts", &MainForm::OnCharts},
        {"Quick Chart", "OnQuickChart", &MainForm::OnQuickChart},
        {"Stock Price History", "OnPriceHistory", &MainForm::OnPriceHistory},
        {"Stock Order Queue", "OnOrderQueue", &MainForm::OnOrderQueue},
        {"Stock Order Tracking", "OnOrderTracking", &MainForm::OnOrderTracking},
    };
    if (command == "Help")
    {
        m_Host.GetEngine().OpenUserManual();
        return;
    }
    // A key does nothing while its tool or menu item is disabled: no PIN is
    // asked for a window that cannot open.
    for (const DefaultShortcut& entry : DefaultShortcuts())
    {
        if (entry.pinCode != 0 && command == entry.command)
        {
            const auto item =
                std::find_if(std::begin(PinShortcutItems), std::end(PinShortcutItems),
                             [&command](const PinShortcutItem& pin) { return pin.command == command; });
            if (item != std::end(PinShortcutItems) && !IsCommandItemEnabled(item->item))
                return;
            // As the item: a command for several accounts asks nothing of a user with one.
            const MainCommand* main =
                item != std::end(PinShortcutItems) ? FindMainCommand(item->item) : nullptr;
            const int accounts = m_Host.GetEngine().GetAccounts().GetAccountTable().GetRowCount();
            if (accounts > 0 && (main == nullptr || accounts >= main->minAccounts))
                RunPinCommand(entry.pinCode);
            return;
        }
    }
    for (const ShortcutHandler& entry : Handlers)
    {
        if (command == entry.command)
        {
            if (!IsCommandItemEnabled(entry.item))
                return;
            wxCommandEvent empty;
            (this->*entry.handler)(empty);
            return;
        }
    }
}

bool MainForm::IsCommandItemEnabled(std::string_view handler) const
{
    const MainCommand* command = FindMainCommand(handler);
    if (command == nullptr)
        return true;
    const std::vector<int> ids = CommandItemIds(*command);
    if (ids.empty())
        return true;
    for (const int id : ids)
    {
        for (wxAuiToolBar* toolbar : {m_AboutToolBar, m_MainToolBar, m_BuySellToolBar, m_DisplayToolBar})
            if (const wxAuiToolBarItem* tool = toolbar ? toolbar->FindTool(id) : nullptr)
                if ((tool->GetState() & wxAUI_BUTTON_STATE_DISABLED) == 0)
                    return true;
        for (wxMenu* menu : CommandMenus())
            if (const wxMenuItem* item = menu ? menu->FindItem(id) : nullptr)
                if (item->IsEnabled())
                    return true;
    }
    return false;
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
