// The main window's commands that open panels, account windows, chart
// windows and dialogs, as the command table says, and whether the program
// has what each opens.
#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/frame.h>
#include <wx/hashmap.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "app/core/MainCommands.h"
#include "app/core/PinCommands.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "platform/gtk/MenuItemColour.h"
#include "tables/DataTable.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/ModalPrompt.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/core/PanelKinds.h"

namespace
{
/// The panel kind a page creator ("AddMyDevices") opens, if any.
std::optional<PanelKind> KindOfCreator(std::string_view creator)
{
    // The match is exact and the first entry wins. A name no kind has gives nullopt, which the
    // callers here treat as a command that cannot run.
    for (const PanelKindInfo& info : GetPanelKinds())
        if (info.creator == creator)
            return info.kind;
    return std::nullopt;
}

/// The dialogs the main window opens itself.
constexpr std::array<std::string_view, 6> BuiltDialogs = {
    "KXAboutDialog", "DefWorkspaceDlg", "PasswordDialog", "PINDialog", "shortcut configuration", "font"};
} // namespace

// Three things must hold: the code is in the PIN command table, a callable action is stored for it
// and, if it opens a page, its panel has a factory. RunPinCommand asks this before the PIN check
// starts, so no PIN is requested for nothing.
bool MainForm::IsPinCommandAvailable(int code) const
{
    const PinCommand* pin = FindPinCommand(code);
    const auto action = m_PinCommandActions.find(code);
    // A stored entry is not enough: SetPinCommandAction keeps whatever it is given, and calling an
    // empty std::function would throw.
    if (!pin || action == m_PinCommandActions.end() || !action->second)
        return false;
    if (!pin->needsPage)
        return true;
    // For a command that needs a page, the PIN command's name is also the creator name in the
    // panel kind table.
    const std::optional<PanelKind> kind = KindOfCreator(pin->name);
    // RegisterPagePinCommands stores actions without looking at the factories, so an action alone
    // does not prove that the panel can be made.
    return kind && m_Workspaces.GetPanelFactories().Find(*kind) != nullptr;
}

// RunCommand relies on this answer: after a true it dereferences the panel kind and calls the
// chart factory without testing either again. A check loosened here must be added there.
bool MainForm::IsCommandAvailable(const MainCommand& command) const
{
    switch (command.effect)
    {
    case CommandEffect::AddPanel:
    case CommandEffect::CountThenAddPanel:
    {
        const std::optional<PanelKind> kind = KindOfCreator(command.target);
        return kind && m_Workspaces.GetPanelFactories().Find(*kind) != nullptr;
    }
    case CommandEffect::Pin:
        return IsPinCommandAvailable(command.pinCode);
    case CommandEffect::SingleChart:
        return m_ChartFactories.contains(command.target);
    case CommandEffect::Dialog:
        // A name in BuiltDialogs passes even without an opener. RunCommand finds no opener for it
        // then and does nothing.
        return std::find(BuiltDialogs.begin(), BuiltDialogs.end(), command.target) != BuiltDialogs.end() ||
               m_DialogOpeners.contains(command.target);
    case CommandEffect::PopupMenu:
    case CommandEffect::Own:
        return true;
    }
    return true;
}

// A tool id stands alone; otherwise the label is looked up in each menu, so the result can hold
// several ids or none. IsCommandItemEnabled reads an empty result as enabled.
std::vector<int> MainForm::CommandItemIds(const MainCommand& command) const
{
    if (command.toolId != 0)
        return {command.toolId};
    std::vector<int> ids;
    // The size is passed along because the conversion then does not depend on a terminating null.
    const wxString label = wxString::FromUTF8(command.source.data(), command.source.size());
    for (wxMenu* menu : CommandMenus())
        if (const int id = menu->FindItem(label); id != wxNOT_FOUND)
            ids.push_back(id);
    return ids;
}

// Row i belongs to command i of MainCommands(), and ApplyCommandAvailability indexes both
// together. The table is built on the first call and kept, so the menus must all exist and be
// filled by then: an item added or relabelled later is not picked up.
const std::vector<std::vector<int>>& MainForm::CommandItemIdTable()
{
    // Finding an item by its label strips the codes of every item of every
    // menu: done for each command at each registration, that was most of
    // the main window's construction.
    // Each menu's labels are stripped once here instead: a label's first
    // item is the one FindItem finds. A menu with a submenu, which FindItem
    // searches its own way, is still asked item by item.
    if (!m_CommandItemIds.empty())
        return m_CommandItemIds;
    const std::array<wxMenu*, 9> menus = CommandMenus();
    // One slot for each menu, in the order of CommandMenus(). A slot left without a map marks a
    // menu that has a submenu and must be asked through FindItem.
    std::array<std::optional<std::unordered_map<wxString, int, wxStringHash, wxStringEqual>>, 9> labels;
    for (std::size_t m = 0; m < menus.size(); ++m)
    {
        const wxMenuItemList& items = menus[m]->GetMenuItems();
        if (std::any_of(items.begin(), items.end(), [](const wxMenuItem* item) { return item->IsSubMenu(); }))
            continue;
        // The map is created before any item is read, so a menu without items has an empty map and
        // is not mistaken for one with a submenu.
        auto& ids = labels[m].emplace();
        // Emplace leaves an existing key alone: of two items with the same label and the ids 10
        // and 11, met in that order, 10 stays.
        for (const wxMenuItem* item : items)
            if (!item->IsSeparator())
                ids.emplace(item->GetItemLabelText(), item->GetId());
    }
    // Each turn adds exactly one row, an empty one if nothing is found. Skipping a command would
    // shift the rows after it onto the wrong commands.
    for (const MainCommand& command : MainCommands())
    {
        if (command.toolId != 0)
        {
            m_CommandItemIds.push_back({command.toolId});
            continue;
        }
        const wxString label = wxString::FromUTF8(command.source.data(), command.source.size());
        // The map's keys are stripped labels, so the command's label must lose its codes too:
        // "&Buy\tCtrl+B" is looked up as "Buy". FindItem below gets the unstripped label, since it
        // strips its argument itself.
        const wxString stripped = wxMenuItem::GetLabelText(label);
        // The reference holds for this turn only; the next row added may move the vector's
        // storage.
        std::vector<int>& ids = m_CommandItemIds.emplace_back();
        for (std::size_t m = 0; m < menus.size(); ++m)
        {
            if (!labels[m])
            {
                if (const int id = menus[m]->FindItem(label); id != wxNOT_FOUND)
                    ids.push_back(id);
            }
            else if (const auto found = labels[m]->find(stripped); found != labels[m]->end())
                ids.push_back(found->second);
        }
    }
    return m_CommandItemIds;
}

// The pointers do not own the menus. The count is repeated in CommandItemIdTable, so a tenth menu
// means changing it there as well.
std::array<wxMenu*, 9> MainForm::CommandMenus() const
{
    return {m_MarketMenu.get(),  m_StocksMenu.get(),  m_InformationMenu.get(),
            m_AccountMenu.get(), m_DisplayMenu.get(), m_ContextMenu.get(),
            m_BuyMenu.get(),     m_SellMenu.get(),    m_SkinMenu.get()};
}

// Only shows a state and records nothing. Callers decide the state first, through
// SetCommandItemEnabled or ApplyCommandAvailability; calling this directly would bypass the wanted
// and unavailable records.
void MainForm::ShowCommandItem(int id, bool enabled)
{
    for (wxAuiToolBar* toolbar : {m_AboutToolBar, m_MainToolBar, m_BuySellToolBar, m_DisplayToolBar})
        if (toolbar && toolbar->FindTool(id))
        {
            toolbar->EnableTool(id, enabled);
            toolbar->Refresh();
        }
    for (wxMenu* menu : CommandMenus())
        if (menu && menu->FindItem(id))
            menu->Enable(id, enabled);
}

void MainForm::SetCommandItemEnabled(int id, bool enabled)
{
    // The wish is kept even while the command is unavailable. If an item is switched off here
    // before its window is registered, ApplyCommandAvailability later finds false and leaves it
    // disabled.
    m_WantedItemStates[id] = enabled;
    // A command the program does not have stays disabled whatever is wanted.
    ShowCommandItem(id, enabled && !m_UnavailableItems.contains(id));
}

// Works out availability afresh from the whole command table, so it can be repeated at will. It
// touches items that are unavailable or have just stopped being so; the others keep their present
// state.
void MainForm::ApplyCommandAvailability()
{
    // While this is set, a registration stores its entry but the items stay as they are until a
    // later call finds it cleared.
    if (m_CommandAvailabilityHeld)
        return;
    // A tool can serve two commands (Buy and its right-click menu): it is
    // available only when both are.
    std::set<int> ids;
    // Collected over all commands before anything is shown. If two commands share id 10 and only
    // the first is unavailable, showing states inside the loop would let the second enable the
    // tool again.
    std::set<int> unavailable;
    const std::span<const MainCommand> commands = MainCommands();
    const std::vector<std::vector<int>>& itemIds = CommandItemIdTable();
    for (std::size_t i = 0; i < commands.size(); ++i)
    {
        const bool available = IsCommandAvailable(commands[i]);
        for (const int id : itemIds[i])
        {
            ids.insert(id);
            if (!available)
                unavailable.insert(id);
        }
    }
    for (const int id : ids)
    {
        if (unavailable.contains(id))
        {
            m_UnavailableItems.insert(id);
            ShowCommandItem(id, false);
        }
        else if (m_UnavailableItems.erase(id) > 0)
        {
            // Its window arrived: the item takes the state the window's own
            // logic last gave it (enabled as built).
            const auto wanted = m_WantedItemStates.find(id);
            ShowCommandItem(id, wanted == m_WantedItemStates.end() || wanted->second);
        }
    }
}

// An empty factory removes the entry, so a target found in the map has one that can be called,
// which RunCommand counts on.
void MainForm::SetChartWindowFactory(const std::string& target, ChartWindowFactory factory)
{
    if (factory)
        m_ChartFactories[target] = std::move(factory);
    else
        m_ChartFactories.erase(target);
    ApplyCommandAvailability();
}

// As with the chart factories, an empty opener is a removal and not a stored value; RunCommand
// calls what it finds without testing it.
void MainForm::SetDialogOpener(const std::string& target, DialogOpener opener)
{
    if (opener)
        m_DialogOpeners[target] = std::move(opener);
    else
        m_DialogOpeners.erase(target);
    ApplyCommandAvailability();
}

// Gives the address of the member and not the frame, so that RunCommand can both test the slot and
// fill it. An unknown target gives null.
wxFrame** MainForm::ChartSlot(std::string_view target)
{
    if (target == "ChartFrame")
        return &m_ChartFrame;
    if (target == "ChartFrame2")
        return &m_ChartFrame2;
    if (target == "ChartFrame3")
        return &m_ChartFrame3;
    return nullptr;
}

wxFrame* MainForm::GetChartWindow(std::string_view target) const
{
    // The cast only lets this const method share the lookup; the slot is read and not written.
    wxFrame** slot = const_cast<MainForm*>(this)->ChartSlot(target);
    return slot ? *slot : nullptr;
}

// Each SetPinCommandAction call also reapplies the availability of the items, unless that is held.
void MainForm::RegisterPagePinCommands()
{
    for (const PinCommand& pin : PinCommands())
    {
        // The margin banner's code: the check and the change of account are all it does.
        if (std::string_view(pin.name) == "VerifyPin")
            SetPinCommandAction(pin.code, [](const std::string& /*account*/) {});
        if (!pin.needsPage)
            continue;
        const std::optional<PanelKind> kind = KindOfCreator(pin.name);
        if (!kind)
            continue;
        // Copied because the action outlives this loop and its reference to the table entry.
        const int code = pin.code;
        SetPinCommandAction(code,
                            [this, code, kind = *kind](const std::string& account)
                            {
                                // A panel the program does not have yet: its commands are inert.
                                if (m_Workspaces.GetPanelFactories().Find(kind) == nullptr)
                                    return;
                                // Asked when the command runs and not when it is registered, so
                                // the panel lands on the page that is current after the PIN check.
                                IFMWorkspacePanel* page = GetCurrentWorkspacePage();
                                if (page == nullptr)
                                {
                                    // Only the portfolio says why nothing opened.
                                    if (code == 1)
                                        ModalPrompt::ShowMessage(_("Please create a workspace first!"),
                                                                 wxMessageBoxCaptionStr, wxOK | wxCENTRE,
                                                                 this);
                                    return;
                                }
                                page->Add(kind, wxString::FromUTF8(account));
                            });
    }
}

// Empties the slot of a chart frame that is going away. Otherwise the pointer would dangle and
// RunCommand would keep reporting that the window exists.
void MainForm::OnChartWindowDestroyed(wxWindowDestroyEvent& event)
{
    // A child's destruction reaches the frame's handlers too.
    for (wxFrame** chart : {&m_ChartFrame, &m_ChartFrame2, &m_ChartFrame3})
        if (*chart != nullptr && event.GetEventObject() == *chart)
            *chart = nullptr;
    event.Skip();
}

// The handlers generated below come here with their own name, which is the key into the command
// table. An unknown name or an unavailable command ends without a message.
void MainForm::RunCommand(std::string_view handler)
{
    const MainCommand* command = FindMainCommand(handler);
    if (command == nullptr || !IsCommandAvailable(*command))
        return;
    switch (command->effect)
    {
    // The page counter names workspace pages only: a chart is no page.
    case CommandEffect::CountThenAddPanel:
    case CommandEffect::AddPanel:
        // Without a current page nothing is added. The empty text stands where the PIN commands
        // pass their account.
        if (IFMWorkspacePanel* page = GetCurrentWorkspacePage())
            page->Add(*KindOfCreator(command->target), wxString());
        return;
    case CommandEffect::Pin:
    {
        // Accounts whose list did not come are loaded again by the command.
        const Accounts& accounts = m_Host.GetEngine().GetAccounts();
        // With minAccounts 2, a user with one account and no list failure gets nothing. With no
        // rows but a recorded failure the command goes on, and RunPinCommand can then reload the
        // list.
        if (accounts.GetAccountTable().GetRowCount() >= command->minAccounts ||
            !accounts.GetListFailure().empty())
            DispatchPinCommand(command->pinCode);
        return;
    }
    case CommandEffect::SingleChart:
    {
        wxFrame** slot = ChartSlot(command->target);
        if (slot == nullptr)
            return;
        // Each slot holds one window at a time; a second request only shows a message until
        // OnChartWindowDestroyed has emptied the slot.
        if (*slot != nullptr)
        {
            ModalPrompt::ShowMessage(command->target == "ChartFrame2"
                                         ? _("New Technical Chart (Beta) Window already existed!")
                                         : _("Chart Window already existed!"),
                                     wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
            return;
        }
        // The find needs no test, as IsCommandAvailable has already seen the target in the map. A
        // factory that returns null leaves the slot empty, so the command can be tried again.
        wxFrame* frame = m_ChartFactories.find(command->target)->second(*this);
        if (frame == nullptr)
            return;
        *slot = frame;
        frame->Bind(wxEVT_DESTROY, &MainForm::OnChartWindowDestroyed, this);
        frame->Show();
        return;
    }
    case CommandEffect::Dialog:
        if (const auto opener = m_DialogOpeners.find(command->target); opener != m_DialogOpeners.end())
            opener->second(*this);
        return;
    case CommandEffect::PopupMenu:
    case CommandEffect::Own:
        return;
    }
}

// The colours are set each time before the menu is popped up, and skipped if the menu has no such
// item.
void MainForm::OnBuyToolMenu(wxAuiToolBarEvent& /*event*/)
{
    // Red like the tool; the text white, else it could not be read on it.
    if (wxMenuItem* first = m_BuyMenu->FindItem(BuyLimitMarketId))
        SetMenuItemColours(*first, wxColour(196, 42, 46), *wxWHITE);
    PopupToolMenu(*m_BuySellToolBar, BuyToolId, *m_BuyMenu, true);
}

void MainForm::OnSellToolMenu(wxAuiToolBarEvent& /*event*/)
{
    if (wxMenuItem* first = m_SellMenu->FindItem(SellLimitMarketId))
        SetMenuItemColours(*first, wxColour(69, 160, 73), *wxWHITE);
    PopupToolMenu(*m_BuySellToolBar, SellToolId, *m_SellMenu, true);
}

// The # operator turns the method's name into text, so OnBuyTool calls RunCommand("OnBuyTool").
// The name must match the command table letter for letter: renaming only the method leaves it
// doing nothing.
#define TICKORA_COMMAND_HANDLER(name)                                                                        \
    void MainForm::name(wxCommandEvent& /*event*/)                                                           \
    {                                                                                                        \
        RunCommand(#name);                                                                                   \
    }

// A new command needs a line here, a declaration in MainForm and an entry in the command table
// under the same name. RunShortcutCommand also refers to many of these handlers, by name and by
// pointer.
TICKORA_COMMAND_HANDLER(OnRunningTrade)
TICKORA_COMMAND_HANDLER(OnStockQuotes)
TICKORA_COMMAND_HANDLER(OnPersonalQuotes)
TICKORA_COMMAND_HANDLER(OnIndexQuotes)
TICKORA_COMMAND_HANDLER(OnBrokerRanking)
TICKORA_COMMAND_HANDLER(OnBrokerActivities)
TICKORA_COMMAND_HANDLER(OnBrokerDetails)
TICKORA_COMMAND_HANDLER(OnCompleteBook)
TICKORA_COMMAND_HANDLER(OnOrderBook)
TICKORA_COMMAND_HANDLER(OnTradeBook)
TICKORA_COMMAND_HANDLER(OnStockSummary)
TICKORA_COMMAND_HANDLER(OnStockDetails)
TICKORA_COMMAND_HANDLER(OnAdvertisement)
TICKORA_COMMAND_HANDLER(OnCharts)
TICKORA_COMMAND_HANDLER(OnChartsTradingView)
TICKORA_COMMAND_HANDLER(OnNewTechnicalCharts)
TICKORA_COMMAND_HANDLER(OnQuickChart)
TICKORA_COMMAND_HANDLER(OnQuickChartTradingView)
TICKORA_COMMAND_HANDLER(OnBrokerAccDist)
TICKORA_COMMAND_HANDLER(OnPriceHistory)
TICKORA_COMMAND_HANDLER(OnOrderQueue)
TICKORA_COMMAND_HANDLER(OnOrderTracking)
TICKORA_COMMAND_HANDLER(OnResearch)
TICKORA_COMMAND_HANDLER(OnNews)
TICKORA_COMMAND_HANDLER(OnCompanyProfile)
TICKORA_COMMAND_HANDLER(OnFinancialReport)
TICKORA_COMMAND_HANDLER(OnCompareFinReport)
TICKORA_COMMAND_HANDLER(OnCorpAction)
TICKORA_COMMAND_HANDLER(OnRegionalIndex)
TICKORA_COMMAND_HANDLER(OnCurrencies)
TICKORA_COMMAND_HANDLER(OnPortfolio)
TICKORA_COMMAND_HANDLER(OnCombinedPortfolio)
TICKORA_COMMAND_HANDLER(OnOrderList)
TICKORA_COMMAND_HANDLER(OnTradeList)
TICKORA_COMMAND_HANDLER(OnConditionalOrder)
TICKORA_COMMAND_HANDLER(OnGTCOrder)
TICKORA_COMMAND_HANDLER(OnTrailingOrder)
TICKORA_COMMAND_HANDLER(OnETFOrderList)
TICKORA_COMMAND_HANDLER(OnETFOrderBuy)
TICKORA_COMMAND_HANDLER(OnETFOrderSell)
TICKORA_COMMAND_HANDLER(OnEIPOList)
TICKORA_COMMAND_HANDLER(OnRightsIssue)
TICKORA_COMMAND_HANDLER(OnObligasi)
TICKORA_COMMAND_HANDLER(OnProfitAndLoss)
TICKORA_COMMAND_HANDLER(OnTradeHistory)
TICKORA_COMMAND_HANDLER(OnTaxReport)
TICKORA_COMMAND_HANDLER(OnCashWithdraw)
TICKORA_COMMAND_HANDLER(OnMyDevices)
TICKORA_COMMAND_HANDLER(OnReksadana)
TICKORA_COMMAND_HANDLER(OnBuyTool)
TICKORA_COMMAND_HANDLER(OnBuyLimitMarket)
TICKORA_COMMAND_HANDLER(OnBuyConditionalOrder)
TICKORA_COMMAND_HANDLER(OnBuyGTC)
TICKORA_COMMAND_HANDLER(OnBuyTrailingOrder)
TICKORA_COMMAND_HANDLER(OnPortfolioTool)
TICKORA_COMMAND_HANDLER(OnSellTool)
TICKORA_COMMAND_HANDLER(OnSellLimitMarket)
TICKORA_COMMAND_HANDLER(OnSellConditionalOrder)
TICKORA_COMMAND_HANDLER(OnSellGTC)
TICKORA_COMMAND_HANDLER(OnSellTrailingOrder)

#undef TICKORA_COMMAND_HANDLER
