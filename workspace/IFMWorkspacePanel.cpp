#include "workspace/IFMWorkspacePanel.h"

#include <chrono>
#include <exception>
#include <optional>
#include <utility>

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "platform/gtk/KeyboardFocus.h"
#include "ui/CustomPanel.h"
#include "ui/ModalPrompt.h"
#include "ui/OrderListRefresh.h"
#include "ui/TradeListRefresh.h"
#include "workspace/ContainerWindow.h"
#include "workspace/PanelFactories.h"
#include "workspace/UnavailablePanel.h"
#include "workspace/WorkspacePageHost.h"
#include "workspace/WorkspaceTabArt.h"
#include "workspace/WorkspaceView.h"
#include "workspace/core/WindowTypes.h"
#include "workspace/core/WsPage.h"
#include "workspace/core/WsPlacement.h"

namespace
{
// Where a new floating window opens, from the page's top-left corner.
constexpr int FloatingOffset = 40;
// Where a window restored while the page fills waits for its place: far
// above and left of the page, in no part of it that is ever drawn.
constexpr int OutsideThePage = -30000;

std::string Utf8(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

/// The window's caption as the customer reads it, opened or restored alike.
wxString CaptionOf(const PanelKindInfo& info)
{
    return wxGetTranslation(wxString::FromUTF8(info.caption.data(), info.caption.size()));
}

std::optional<StreamTopicId> FeedTopic(PanelFeed feed)
{
    switch (feed)
    {
    case PanelFeed::None:
        return std::nullopt;
    case PanelFeed::RunningTrade:
        return StreamTopicId::RunningTrade;
    case PanelFeed::AllQuotes:
        return StreamTopicId::AllQuotes;
    case PanelFeed::BrokerQuotes:
        return StreamTopicId::BrokerQuotes;
    case PanelFeed::Indices:
        return StreamTopicId::Indices;
    case PanelFeed::News:
        return StreamTopicId::News;
    case PanelFeed::WorldIndices:
        return StreamTopicId::WorldIndices;
    case PanelFeed::Currencies:
        return StreamTopicId::Currencies;
    }
    return std::nullopt;
}

// The panel a tab shows, when it is one.
CustomPanel* PanelOfTab(const WsComponent& tab)
{
    if (!tab.IsTab())
        return nullptr;
    return dynamic_cast<CustomPanel*>(WorkspaceView::WindowOf(tab.GetPanel()));
}
} // namespace

IFMWorkspacePanel::IFMWorkspacePanel(wxWindow* parent, WorkspacePageHost& host, int)
    : IFMWorkspacePanelUI(parent), m_Host(host)
{
}

IFMWorkspacePanel::~IFMWorkspacePanel()
{
    // The realisation goes first (its manager lets go of the page and the
    // panels come back to the page), then the panels, while the feeds they
    // are owed are still here to be released.
    m_View.reset();
    DestroyChildren();
    m_Feeds.clear();
}

void IFMWorkspacePanel::InitInterface()
{
    if (!m_View)
        m_View = std::make_unique<WorkspaceView>(this);
}

void IFMWorkspacePanel::OnEraseBackground(wxEraseEvent&)
{
    // The page is always covered by its containers: erasing it would only flicker.
}

void IFMWorkspacePanel::OnSize(wxSizeEvent&)
{
    FullUpdate();
}

void IFMWorkspacePanel::OnTimer(wxTimerEvent&) {}

void IFMWorkspacePanel::FullUpdate()
{
    if (m_View && !m_Loading)
        m_View->Realise();
}

void IFMWorkspacePanel::ConfigurationUpdate()
{
    if (!m_View || m_Loading)
        return;
    WorkspaceView::ApplyTheme(WorkspaceTabArt::GetTheme());
    m_View->Realise();
}

ScopedSubscription IFMWorkspacePanel::TakeFeed(PanelFeed feed)
{
    Subscriptions* subscriptions = m_Host.GetSubscriptions();
    const std::optional<StreamTopicId> topic = FeedTopic(feed);
    if (!subscriptions || !topic)
        return {};
    return ScopedSubscription::Feed(*subscriptions, *topic);
}

CustomPanel* IFMWorkspacePanel::Build(PanelKind kind)
{
    const PanelFactory* factory = m_Host.GetPanelFactories().Find(kind);
    if (!factory)
        return nullptr;
    PanelContext context;
    context.parent = this;
    // The feed comes before the panel: a panel that reads it when it is built finds it running.
    context.feed = TakeFeed(GetPanelKind(kind).feed);
    CustomPanel* panel = (*factory)(context);
    if (!panel)
        return nullptr;
    if (context.feed.IsHeld())
    {
        m_Feeds[panel] = std::move(context.feed);
        panel->Bind(wxEVT_DESTROY, &IFMWorkspacePanel::OnPanelDestroyed, this);
    }
    return panel;
}

void IFMWorkspacePanel::OnPanelDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Only the panel's own event: its children's do not climb to it, but be sure.
    if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()))
        m_Feeds.erase(window);
}

void IFMWorkspacePanel::Add(PanelKind kind, const wxString& param)
{
    const PanelKindInfo& info = GetPanelKind(kind);
    const wxString caption = CaptionOf(info);
    if (!m_View)
        return;
    if (!m_Host.GetPanelFactories().Find(kind))
    {
        ModalPrompt::ShowMessage(wxString::Format(_("\"%s\" is not available in this version yet."), caption),
                                 caption, wxOK | wxICON_INFORMATION | wxCENTRE, this);
        return;
    }
    WsChildDescription description =
        DescribeNewChild(info, info.description == PanelDescription::F && m_Host.GetFloatOrderRelatedMenu());
    description.caption = Utf8(caption);
    CustomPanel* panel = Build(kind);
    if (!panel)
        return;
    // Opened by the customer, a window comes whole.
    while (panel->BuildNextPart())
    {
    }

    const std::string skin = m_Host.GetSkin();
    panel->Show(false);
    switch (info.steps)
    {
    case PanelSteps::S:
    case PanelSteps::SPlus:
        panel->ApplyTheme(skin);
        panel->SetParam(param);
        if (info.steps == PanelSteps::SPlus)
            panel->SetSizeHints(0, 0);
        break;
    case PanelSteps::M:
        panel->SetSizeHints(0, 0);
        break;
    case PanelSteps::T:
        panel->ApplyTheme(skin);
        break;
    case PanelSteps::P:
        break;
    }
    panel->Show(true);

    description.child = WorkspaceView::HandleOf(panel);
    const wxPoint floatAt = ClientToScreen(wxPoint(FloatingOffset, FloatingOffset));
    WsPlacement::AddChild(m_View->GetModel(), m_Host.GetSideRotation(), description,
                          WsPoint{floatAt.x, floatAt.y});
    FullUpdate();
    if (info.steps == PanelSteps::SPlus || info.steps == PanelSteps::M)
        ConfigurationUpdate();
    // The window asked for the keyboard while it was hidden; a choice list
    // asking first then held it in wx's eyes only, and no key reached the
    // main window's shortcuts until a click. Shown now, it takes it. A
    // window that asked for nothing is left as it is.
    CallAfter(
        [shown = wxWeakRef<wxWindow>(panel)]
        {
            wxWindow* focus = wxWindow::FindFocus();
            if (shown && shown->IsShownOnScreen() && focus != nullptr &&
                (focus == shown.get() || shown->IsDescendant(focus)))
                TakeKeyboardIfNowhere(*focus);
        });
}

WsComponent* IFMWorkspacePanel::Restore(PanelKind kind, int windowType, const wxString& param,
                                        const WsChildDescription& description, WsComponent* target)
{
    if (!m_View)
        return nullptr;
    const std::string skin = m_Host.GetSkin();
    CustomPanel* panel = Build(kind);
    if (!panel)
    {
        // The kind's panel comes in a later version: the tab keeps its place,
        // type and text, and saves them back as they were.
        panel = new UnavailablePanel(this, windowType, param);
    }
    panel->Show(false);
    if (kind == PanelKind::CompleteBook)
    {
        // Docked while hidden, and only then given its parameter.
        panel->ApplyTheme(skin);
        WsComponent* holder = DockRestoredComponent(panel, target, description);
        panel->SetParam(param);
        ShowRestored(*panel);
        return holder;
    }
    if (kind == PanelKind::OrderBook)
    {
        panel->ApplyTheme(skin);
        panel->SetParam(param);
    }
    else
    {
        panel->SetParam(param);
        panel->ApplyTheme(skin);
    }
    ShowRestored(*panel);
    WsComponent* holder = DockRestoredComponent(panel, target, description);
    // Its later parts are the load's next steps.
    if (holder && m_Loading)
        m_PartsLeft.emplace_back(panel);
    else if (holder)
    {
        while (panel->BuildNextPart())
        {
        }
    }
    return holder;
}

void IFMWorkspacePanel::ShowRestored(CustomPanel& panel)
{
    // While a file is read the page is not laid out until the end: a window
    // shown in the page's corner would be drawn there, over the others, in
    // every frame until then (each such frame lays the main window out and
    // repaints it whole). Outside the page it is shown, and drawn first in
    // its place. Kept hidden instead, every window would be shown for the
    // first time in the page's one realise, which then held the loop for
    // longer than any window's building. It waits there without a size: a
    // window that places something by its size (a splitter its saved sash)
    // does so at the size the page gives it, not at the one it was built with.
    if (m_Loading)
        panel.SetSize(OutsideThePage, OutsideThePage, 0, 0);
    panel.Show(true);
}

WsComponent* IFMWorkspacePanel::DockRestoredComponent(CustomPanel* panel, WsComponent* target,
                                                      const WsChildDescription& description)
{
    if (!m_View || !panel)
        return nullptr;
    WsChildDescription placed = description;
    placed.child = WorkspaceView::HandleOf(panel);
    WsComponent* holder = WsPlacement::DockRestored(m_View->GetModel(), placed, target);
    if (!holder)
    {
        // Nowhere to go: the window is not kept.
        panel->Destroy();
        return nullptr;
    }
    ConfigurationUpdate();
    return holder;
}

WsComponent* IFMWorkspacePanel::RestoreWindow(int type, const std::string& param,
                                              const WsChildDescription& description, WsComponent* target)
{
    const std::optional<PanelKind> kind = RestoreKindOf(type);
    if (!kind)
        return nullptr;
    WsChildDescription captioned = description;
    captioned.caption = Utf8(CaptionOf(GetPanelKind(*kind)));
    return Restore(*kind, type, wxString::FromUTF8(param), captioned, target);
}

bool IFMWorkspacePanel::SaveWorkspace()
{
    std::error_code error;
    return SaveWorkspace(error);
}

bool IFMWorkspacePanel::SaveWorkspace(std::error_code& error)
{
    if (m_LayoutPath.empty() || !m_View)
    {
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    // The model takes the places the windows have now (the user may have moved a floating one).
    m_View->Realise();
    const std::string bytes =
        WsLayoutFile::Write(m_View->GetModel(),
                            [](PanelHandle handle)
                            {
                                WsWindowRecord record;
                                if (auto* panel = dynamic_cast<CustomPanel*>(WorkspaceView::WindowOf(handle)))
                                {
                                    record.type = panel->WindowType;
                                    record.param = Utf8(panel->GetParam());
                                }
                                return record;
                            });
    if (!WsLayoutFile::Save(m_LayoutPath.fn_str().data(), bytes, error))
        return false;
    TellUnkept();
    return true;
}

void IFMWorkspacePanel::TellUnkept()
{
    wxString told;
    for (const CustomPanel* panel : AllPanels())
    {
        const wxString unkept = panel->UnkeptByLayout();
        if (!unkept.empty())
            told += (told.empty() ? "" : "\n\n") + unkept;
    }
    // Said while the windows still show it: opened again, the page has it no more.
    if (!told.empty())
        ModalPrompt::ShowMessage(told, "Save Workspace", wxOK | wxICON_INFORMATION | wxCENTRE, this);
}

void IFMWorkspacePanel::LoadWorkspace(const wxString& path, std::function<void(bool whole)> onLoaded)
{
    if (path.empty() || !m_View)
        return;
    m_Loads.push_back(Load{path, std::move(onLoaded)});
    m_Loading = true;
    StartLoad();
}

void IFMWorkspacePanel::AfterLoad(std::function<void()> then)
{
    if (!then)
        return;
    if (m_Loads.empty())
    {
        then();
        return;
    }
    // Told after the last load asked for, whose end is the page whole.
    std::function<void(bool)>& last = m_Loads.back().onLoaded;
    last = [before = std::move(last), then = std::move(then)](bool whole)
    {
        if (before)
            before(whole);
        then();
    };
}

void IFMWorkspacePanel::StartLoad()
{
    if (m_Reader || m_Loads.empty())
        return;
    const wxString path = m_Loads.front().path;
    std::optional<std::string> text = WsLayoutFile::ReadFile(path.fn_str().data());
    if (!text)
    {
        WsLoadResult failed;
        failed.status = WsLoadResult::Status::OpenFailed;
        EndLoad(failed);
        return;
    }
    WsLayoutRestorer& restorer = *this;
    m_Reader = std::make_unique<WsLayoutReader>(std::move(*text), m_View->GetModel(), m_Host.GetAccounts(),
                                                restorer);
    LoadTurn();
}

void IFMWorkspacePanel::LoadTurn()
{
    if (!m_Reader)
        return;
    // A turn builds windows for about this long, at least one: the customer's
    // clicks and keys, the screen's paints and the replies come in between.
    // The next window is taken as costly as the last: one that fits would
    // often overrun the turn by a whole window (a quote board after a
    // running trade, each some ten milliseconds and more on a busy machine).
    constexpr auto TurnBudget = std::chrono::milliseconds(10);
    const auto start = std::chrono::steady_clock::now();
    auto stepStart = start;
    try
    {
        for (;;)
        {
            if (!m_PartsLeft.empty())
            {
                // A part of a window just built: its window is no use without it.
                CustomPanel* panel = m_PartsLeft.front().get();
                if (!panel || !panel->BuildNextPart())
                {
                    m_PartsLeft.pop_front();
                    continue;
                }
            }
            else if (m_Read)
            {
                // The windows wait outside the page; moved into their
                // notebooks all in the one realise at the end, they held the
                // loop for longer than any window's building. A tabbed panel
                // at a time, that realise has only to lay the page out.
                if (!m_View->PlaceAhead(wxPoint(OutsideThePage, OutsideThePage)))
                {
                    const WsLoadResult result = m_Reader->GetResult();
                    EndLoad(result);
                    return;
                }
            }
            else
            {
                switch (m_Reader->Next())
                {
                case WsLayoutReader::Step::Done:
                    m_Read = true;
                    continue;
                case WsLayoutReader::Step::Pause:
                    // The page may go during the pause: the host calls back into
                    // it only while it is there.
                    m_Host.PauseBetweenAccountWindows(
                        [page = wxWeakRef<IFMWorkspacePanel>(this)]
                        {
                            if (page)
                                page->LoadTurn();
                        });
                    return;
                case WsLayoutReader::Step::Window:
                    break;
                }
            }
            const auto now = std::chrono::steady_clock::now();
            const auto last = now - stepStart;
            stepStart = now;
            if (now - start + last >= TurnBudget)
            {
                // A timer, not a queued call: the queue's calls run one after
                // another without the loop looking at events between them.
                m_NextTurn.StartOnce(1);
                return;
            }
        }
    }
    catch (const std::exception& error)
    {
        // A panel that throws while it is rebuilt ends the load; what was
        // rebuilt before it stays, and the page goes on working.
        WsLoadResult aborted;
        aborted.status = WsLoadResult::Status::Aborted;
        aborted.detail = std::string("a window could not be opened (") + error.what() + ")";
        EndLoad(aborted);
    }
}

void IFMWorkspacePanel::EndLoad(const WsLoadResult& result)
{
    m_Reader.reset();
    m_Read = false;
    // A load broken off leaves no window in parts.
    for (const wxWeakRef<CustomPanel>& panel : m_PartsLeft)
    {
        while (panel && panel->BuildNextPart())
        {
        }
    }
    m_PartsLeft.clear();
    Load ended = std::move(m_Loads.front());
    m_Loads.pop_front();
    m_Loading = false;
    WorkspaceView::ApplyTheme(WorkspaceTabArt::GetTheme());
    m_View->Realise();
    // A file that could not be opened is not the page's file, nor one whose
    // load broke off (a save would drop the windows it did not get to); one
    // read in part is.
    if (result.status != WsLoadResult::Status::OpenFailed && result.status != WsLoadResult::Status::Aborted)
        m_LayoutPath = ended.path;
    const std::string message = result.Message(Utf8(ended.path));
    if (!message.empty())
        ModalPrompt::ShowMessage(wxString::FromUTF8(message), wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
    if (ended.onLoaded)
        ended.onLoaded(result.status == WsLoadResult::Status::Loaded);
    // The next file asked for meanwhile, from the loop: its first windows
    // are not built inside this one's callers.
    if (!m_Loads.empty())
    {
        m_Loading = true;
        CallAfter(&IFMWorkspacePanel::StartLoad);
    }
}

std::vector<CustomPanel*> IFMWorkspacePanel::PanelsBelow(const WsComponent& component) const
{
    std::vector<CustomPanel*> panels;
    // A copy of the children: a panel acted on may change the page.
    std::vector<const WsComponent*> children;
    for (const auto& child : component.GetChildren())
        children.push_back(child.get());
    for (const WsComponent* child : children)
    {
        if (child->IsContainer())
        {
            const std::vector<CustomPanel*> below = PanelsBelow(*child);
            panels.insert(panels.end(), below.begin(), below.end());
        }
        else if (child->IsTabbedPanel())
        {
            for (const auto& tab : child->GetChildren())
            {
                if (CustomPanel* panel = PanelOfTab(*tab))
                    panels.push_back(panel);
            }
        }
    }
    return panels;
}

std::vector<CustomPanel*> IFMWorkspacePanel::AllPanels() const
{
    std::vector<CustomPanel*> panels;
    if (!m_View)
        return panels;
    const WsPage& model = m_View->GetModel();
    auto add = [&panels, this](const WsComponent& container)
    {
        if (container.GetChildCount() == 0)
            return;
        const std::vector<CustomPanel*> below = PanelsBelow(container);
        panels.insert(panels.end(), below.begin(), below.end());
    };
    for (const auto& top : model.GetTopContainers())
        add(*top);
    for (const auto& floating : model.GetFloatingWindows())
        add(*floating->root);
    return panels;
}

void IFMWorkspacePanel::ApplyTheme(const std::string& skin)
{
    const WsTabTheme theme =
        WsTabTheme::ForSkin(skin, Utf8(wxGetTranslation("Material")), Utf8(wxGetTranslation("Dark")));
    WorkspaceView::ApplyTheme(theme);
    if (m_View && !m_Loading)
        m_View->Realise();
    for (CustomPanel* panel : AllPanels())
        panel->ApplyTheme(skin);
}

void IFMWorkspacePanel::SetGridFont(wxFont font)
{
    for (CustomPanel* panel : AllPanels())
    {
        const wxFont copy(font);
        panel->SetGridFont(copy);
    }
}

void IFMWorkspacePanel::FetchAccountWindowsAgain()
{
    for (CustomPanel* panel : AllPanels())
    {
        if (IsAccountWindow(panel->WindowType))
            panel->SetParam(panel->GetParam());
    }
}

void IFMWorkspacePanel::RefreshOrderListPanels(WsComponent* container)
{
    if (!container)
        return;
    for (CustomPanel* panel : PanelsBelow(*container))
    {
        if (panel->WindowType != WindowType::OrderList)
            continue;
        if (auto* list = dynamic_cast<OrderListRefresh*>(panel))
            list->OnOrderListUpdated();
    }
}

void IFMWorkspacePanel::RefreshTradeListPanels(WsComponent* container)
{
    if (!container)
        return;
    for (CustomPanel* panel : PanelsBelow(*container))
    {
        if (panel->WindowType != WindowType::TradeList)
            continue;
        auto* list = dynamic_cast<TradeListRefresh*>(panel);
        if (!list)
            continue;
        const wxString account = list->GetAccountText().BeforeFirst(' ');
        if (!account.empty())
            list->ReloadAccount(account, 100);
    }
}

void IFMWorkspacePanel::ShowFloatingWindows()
{
    if (!m_View)
        return;
    for (const auto& floating : m_View->GetModel().GetFloatingWindows())
    {
        wxWindow* window = m_View->GetWindow(floating->root->GetId());
        wxWindow* frame = window ? wxGetTopLevelParent(window) : nullptr;
        if (frame && frame != wxGetTopLevelParent(this) && !frame->IsShown())
            frame->Show();
    }
}
