/*
 * Gathers the factories that build workspace panels by kind, opens notebook pages that work
 * through this object, and spaces out callbacks with a one-shot timer. The constructor registers
 * the factories first and wraps them last, so that panels take on the grid font as they open.
 * Waiting callbacks sit in m_Pauses with their due times; PauseBetweenAccountWindows adds at the
 * back and EndPauses takes from the front.
 */
#include "app/MainWorkspaces.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <wx/aui/auibook.h>

#include "app/MainFormHost.h"
#include "app/MainWorkspacesBrokerActivity.h"
#include "app/MainWorkspacesCorporate.h"
#include "app/MainWorkspacesEIPO.h"
#include "app/MainWorkspacesERepo.h"
#include "app/MainWorkspacesFinance.h"
#include "app/MainWorkspacesHistory.h"
#include "app/MainWorkspacesIndex.h"
#include "app/MainWorkspacesNews.h"
#include "app/MainWorkspacesOrderQueue.h"
#include "app/MainWorkspacesPortfolio.h"
#include "app/MainWorkspacesProducts.h"
#include "app/MainWorkspacesProfitAndLoss.h"
#include "app/MainWorkspacesQuoteBoard.h"
#include "app/MainWorkspacesResearch.h"
#include "app/MainWorkspacesTrade.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "panels/account/TrustedDeviceList.h"
#include "products/rights/RightsRequestList.h"
#include "settings/AppConfig.h"
#include "ui/BaseMenuPanel.h"
#include "workspace/IFMWorkspacePanel.h"

// The factories registered here hold `host` by reference and ask it for the engine only when a
// panel is built, so the host must outlive them.
MainWorkspaces::MainWorkspaces(MainFormHost& host, const std::string& skin)
    : m_Host(host), m_Skin(skin), m_Accounts(host.GetEngine().GetAccounts().GetAccountTable())
{
    // The placeholder of an account window that has no account.
    m_Factories.Register(PanelKind::InvalidMenu,
                         [](PanelContext& context) { return new BaseMenuPanel(context.parent, wxID_ANY); });
    m_Factories.Register(PanelKind::MyDevices,
                         [&host](PanelContext& context) -> CustomPanel*
                         {
                             TIKOProClass& engine = host.GetEngine();
                             return new TrustedDeviceList(context.parent, engine.GetServers(),
                                                          engine.GetSession(), engine.GetAccounts(),
                                                          engine.GetDisplay().GetNumberLocale());
                         });
    m_Factories.Register(PanelKind::RightsRequestList,
                         [&host](PanelContext& context) -> CustomPanel*
                         {
                             TIKOProClass& engine = host.GetEngine();
                             return new RightsRequestList(context.parent, engine.GetServers(),
                                                          engine.GetSession(), engine.GetAccounts(),
                                                          engine.GetAccountData(), engine.GetRequestJoiner(),
                                                          engine.GetDisplay().GetNumberLocale());
                         });
    RegisterTradePanels(m_Factories, host);
    RegisterQuoteBoardPanels(m_Factories, host);
    RegisterIndexPanels(m_Factories, host);
    RegisterHistoryPanels(m_Factories, host);
    RegisterResearchPanels(m_Factories, host);
    RegisterEIPOPanels(m_Factories, host);
    RegisterProductPanels(m_Factories, host);
    RegisterNewsPanels(m_Factories, host);
    RegisterBrokerActivityPanels(m_Factories, host);
    RegisterCorporatePanels(m_Factories, host);
    RegisterERepoPanels(m_Factories, host);
    RegisterProfitAndLossPanel(m_Factories, host);
    RegisterPortfolioPanel(m_Factories, host);
    RegisterCombinedPortfolioPanel(m_Factories, host);
    RegisterFinancePanels(m_Factories, host);
    // m_CommandOfKey is looked up at each call, so it may be set after construction; while it is
    // empty, a key gives an empty command. The capture of `this` ties the factories to this
    // object's address.
    RegisterOrderQueuePanels(m_Factories, host,
                             [this](const wxKeyEvent& event)
                             { return m_CommandOfKey ? m_CommandOfKey(event) : std::string(); });
    // Must stay last: only factories already registered are wrapped, and a kind registered later
    // would open without the grid font.
    OpenPanelsInGridFont(m_Factories, host);
}

PanelFactory InGridFont(PanelFactory build, const MainFormHost& host)
{
    // The font is asked for at each opening, so a panel gets the one in force then. Without a font
    // the panel keeps its own, and a null panel is handed on as it is.
    return [&host, build = std::move(build)](PanelContext& context) -> CustomPanel*
    {
        CustomPanel* panel = build(context);
        if (const wxFont* font = host.GetGridFont(); panel != nullptr && font != nullptr)
            panel->ApplyGridFont(panel, *font);
        return panel;
    };
}

void OpenPanelsInGridFont(PanelFactories& factories, const MainFormHost& host)
{
    for (size_t kind = 0; kind < static_cast<size_t>(PanelKind::Count); ++kind)
    {
        const PanelFactory* factory = factories.Find(static_cast<PanelKind>(kind));
        // InGridFont takes its factory by value, so the old one is copied into the wrapper before
        // Register puts the wrapper in its place. Running this twice would wrap each factory
        // twice.
        if (factory != nullptr)
            factories.Register(static_cast<PanelKind>(kind), InGridFont(*factory, host));
    }
}

IFMWorkspacePanel* MainWorkspaces::NewPage(wxAuiNotebook& notebook, const wxString& title)
{
    // The count is read before AddPage appends the page, so it equals the page's index to be: with
    // two pages open, the new one gets 2.
    auto* page = new IFMWorkspacePanel(&notebook, *this, static_cast<int>(notebook.GetPageCount()));
    page->InitInterface();
    notebook.AddPage(page, title, true);
    page->ApplyTheme(m_Skin);
    return page;
}

bool MainWorkspaces::GetFloatOrderRelatedMenu() const
{
    return m_Host.GetConfig().Get().m_FloatOrderRelatedMenu;
}

Subscriptions* MainWorkspaces::GetSubscriptions()
{
    return &m_Host.GetEngine().GetSubscriptions();
}

namespace
{
// The reader spaces the account windows' first requests this far apart.
constexpr std::chrono::milliseconds AccountWindowPause{50};
} // namespace

void MainWorkspaces::PauseBetweenAccountWindows(std::function<void()> then)
{
    // Every pause has the same length, so the queue stays in order of due time. A running timer is
    // left alone, as restarting it would delay the earlier callbacks.
    m_Pauses.emplace_back(std::chrono::steady_clock::now() + AccountWindowPause, std::move(then));
    if (!m_PauseTimer.IsRunning())
        m_PauseTimer.StartOnce(static_cast<int>(AccountWindowPause.count()));
}

void MainWorkspaces::EndPauses()
{
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::function<void()>> ended;
    while (!m_Pauses.empty() && m_Pauses.front().first <= now)
    {
        ended.push_back(std::move(m_Pauses.front().second));
        m_Pauses.pop_front();
    }
    if (!m_Pauses.empty())
    {
        // Rounded up, since a timer cut short would fire before the front is due. With pauses
        // asked for at 0 and 20 ms, the turn at 50 ms runs the first and waits 20 ms more for the
        // second.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_Pauses.front().first - now).count();
        m_PauseTimer.StartOnce(static_cast<int>(std::max<std::chrono::milliseconds::rep>(left, 1)));
    }
    // A page called back may ask for its next pause at once.
    for (const std::function<void()>& then : ended)
        then();
}
