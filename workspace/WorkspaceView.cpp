#include "workspace/WorkspaceView.h"

#include <algorithm>
#include <vector>

#include <wx/aui/floatpane.h>
#include <wx/display.h>
#include <wx/toplevel.h>
#include <wx/wupdlock.h>

#include "workspace/ContainerWindow.h"
#include "workspace/WorkspaceDrag.h"
#include "workspace/WorkspaceNotebook.h"
#include "workspace/WorkspaceTabArt.h"
#include "workspace/core/WsLayout.h"

namespace
{
// Sets a flag for as long as it lives.
class FlagScope
{
public:
    explicit FlagScope(bool& flag) : m_Flag(flag), m_Was(flag) { m_Flag = true; }
    ~FlagScope() { m_Flag = m_Was; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_Flag;
    bool m_Was;
};

wxString PaneName(std::uint64_t id)
{
    wxString name("workspace");
    name << id;
    return name;
}

void RefreshNotebooksBelow(wxWindow* window)
{
    if (auto* notebook = dynamic_cast<WorkspaceNotebook*>(window))
    {
        for (wxAuiTabCtrl* control : notebook->GetTabControls())
            control->Refresh();
        notebook->Refresh();
    }
    for (wxWindow* child : window->GetChildren())
        RefreshNotebooksBelow(child);
}

// Destroys windows, each once: those inside another of them go with it.
void DestroyAll(const std::vector<wxWindow*>& windows)
{
    std::vector<wxWindow*> outermost;
    for (wxWindow* window : windows)
    {
        const bool inside =
            std::any_of(windows.begin(), windows.end(),
                        [window](wxWindow* other) { return other != window && other->IsDescendant(window); });
        if (!inside)
            outermost.push_back(window);
    }
    for (wxWindow* window : outermost)
        window->Destroy();
}

WsRect ToRect(const wxRect& rect)
{
    return WsRect{rect.x, rect.y, rect.width, rect.height};
}
} // namespace

WorkspaceView::WorkspaceView(wxWindow* page) : m_Page(page)
{
    m_Manager.SetManagedWindow(page);
    m_Manager.SetFlags(wxAUI_MGR_ALLOW_FLOATING | wxAUI_MGR_LIVE_RESIZE);
    m_Manager.Bind(wxEVT_AUI_PANE_CLOSE, &WorkspaceView::OnPaneClose, this);
    m_Drag = std::make_unique<WorkspaceDrag>(*this);
    m_PlacingTimer.SetOwner(this);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { PlaceWaitingFrames(); }, m_PlacingTimer.GetId());
}

WorkspaceView::~WorkspaceView()
{
    m_Drag.reset();
    m_Manager.Unbind(wxEVT_AUI_PANE_CLOSE, &WorkspaceView::OnPaneClose, this);
    // The view's windows call back into it: they go with it. The panels stay
    // the page's (hidden), and go with the page.
    for (const auto& [id, window] : m_Windows)
    {
        auto* notebook = dynamic_cast<WorkspaceNotebook*>(window);
        while (notebook && notebook->GetPageCount() > 0)
        {
            wxWindow* page = notebook->GetPage(notebook->GetPageCount() - 1);
            notebook->RemovePage(notebook->GetPageCount() - 1);
            page->Hide();
            page->Reparent(m_Page);
        }
    }
    std::vector<wxWindow*> windows;
    for (const auto& [id, window] : m_Windows)
    {
        Unmanage(window);
        windows.push_back(window);
    }
    DestroyAll(windows);
    m_Windows.clear();
    // The manager must let go of the page before either goes.
    m_Manager.UnInit();
}

wxWindow* WorkspaceView::GetWindow(std::uint64_t component) const
{
    const auto it = m_Windows.find(component);
    return it == m_Windows.end() ? nullptr : it->second;
}

WorkspaceNotebook* WorkspaceView::GetNotebook(const WsComponent* panel) const
{
    return panel ? dynamic_cast<WorkspaceNotebook*>(GetWindow(panel->GetId())) : nullptr;
}

std::vector<WorkspaceNotebook*> WorkspaceView::GetNotebooks() const
{
    std::vector<WorkspaceNotebook*> notebooks;
    for (const auto& [id, window] : m_Windows)
    {
        if (auto* notebook = dynamic_cast<WorkspaceNotebook*>(window))
            notebooks.push_back(notebook);
    }
    return notebooks;
}

void WorkspaceView::Unmanage(wxWindow* window)
{
    // A floating pane's frame is destroyed here and its window comes back to the page.
    if (m_Manager.GetPane(window).IsOk())
        m_Manager.DetachPane(window);
}

wxWindow* WorkspaceView::Place(WsComponent& component, wxWindow* parent)
{
    wxWindow* window = GetWindow(component.GetId());
    if (!window)
    {
        wxWindow* owner = parent ? parent : m_Page;
        if (component.IsContainer())
            window = new ContainerWindow(owner, *this, component.GetId());
        else
            window = new WorkspaceNotebook(owner, *this, component.GetId());
        m_Windows[component.GetId()] = window;
        return window;
    }
    if (parent && window->GetParent() != parent)
    {
        Unmanage(window);
        if (window->GetParent() != parent)
            window->Reparent(parent);
    }
    return window;
}

void WorkspaceView::PlaceChildren(WsComponent& container, ContainerWindow* window)
{
    for (const auto& child : container.GetChildren())
    {
        if (child->IsTab())
            continue;
        wxWindow* childWindow = Place(*child, window);
        childWindow->Show(!child->IsHidden());
        if (child->IsContainer())
            PlaceChildren(*child, static_cast<ContainerWindow*>(childWindow));
        else
            FillNotebook(*child, static_cast<WorkspaceNotebook*>(childWindow));
    }
}

void WorkspaceView::FillNotebook(WsComponent& panel, WorkspaceNotebook* notebook)
{
    int selection = -1;
    for (const auto& tab : panel.GetChildren())
    {
        if (tab->IsHidden())
            continue;
        wxWindow* page = WindowOf(tab->GetPanel());
        if (!page)
            continue;
        const int index = notebook->GetPageIndex(page);
        if (index == wxNOT_FOUND)
        {
            if (page->GetParent() != notebook)
                page->Reparent(notebook);
            notebook->AddPage(page, wxString::FromUTF8(tab->GetCaption()), false);
        }
        else if (notebook->GetPageText(static_cast<size_t>(index)) != wxString::FromUTF8(tab->GetCaption()))
            notebook->SetPageText(static_cast<size_t>(index), wxString::FromUTF8(tab->GetCaption()));
        if (tab.get() == panel.GetActiveTab())
            selection = notebook->GetPageIndex(page);
    }
    if (selection >= 0 && notebook->GetSelection() != selection)
        notebook->SetSelection(static_cast<size_t>(selection));
}

void WorkspaceView::UpdateTopPane(WsComponent& top, size_t position, size_t count, wxWindow* window)
{
    wxAuiPaneInfo info;
    info.Name(PaneName(top.GetId()));
    if (position + 1 == count)
        info.CenterPane();
    else
    {
        switch (top.GetOrientation())
        {
        case WsOrientation::Bottom:
            info.Bottom();
            break;
        case WsOrientation::Left:
            info.Left();
            break;
        case WsOrientation::Right:
            info.Right();
            break;
        default:
            info.Top();
            break;
        }
        // One layer per band, outermost first: the bands cut the page in list order.
        info.Layer(static_cast<int>(count - position)).Row(0).Position(0);
        const WsSize desired = top.GetDesiredSize();
        info.BestSize(std::max(desired.width, 1), std::max(desired.height, 1));
        info.MinSize(top.GetMinSize().width, top.GetMinSize().height);
    }
    info.CaptionVisible(false).CloseButton(false).Gripper(false).PaneBorder(false).Floatable(false).Movable(
        false);
    info.Show(!top.IsHidden());
    wxAuiPaneInfo& pane = m_Manager.GetPane(window);
    if (pane.IsOk() && !pane.IsFloating())
    {
        // A docked pane changes in place: taking it off and on again costs a relayout of its window.
        info.window = window;
        info.rect = pane.rect;
        // What AddPane filled in the first time (a proportion of 0 would squeeze the pane to nothing).
        info.dock_proportion = pane.dock_proportion;
        if (info.best_size == wxDefaultSize)
            info.best_size = pane.best_size;
        pane = info;
        return;
    }
    Unmanage(window);
    m_Manager.AddPane(window, info);
}

void WorkspaceView::UpdateFloatingPane(WsFloating& floating, wxWindow* window, bool& made)
{
    made = false;
    const wxAuiPaneInfo& pane = m_Manager.GetPane(window);
    if (pane.IsOk() && pane.IsFloating())
        return;
    Unmanage(window);
    if (window->GetParent() != m_Page)
        window->Reparent(m_Page);
    const WsRect& rect = floating.screenRect;
    // Asked to open a frame partly off the screen, the window manager puts
    // it elsewhere without the toolkit learning where: a first place inside
    // the work area, with room for the frame's borders, keeps the two agreed
    // until PlaceFloatingFrame has measured the frame.
    constexpr int kFrameRoom = 40;
    const wxRect area = wxDisplay(m_Page).GetClientArea();
    const int x = std::max(area.x, std::min(rect.x, area.GetRight() + 1 - rect.width - kFrameRoom));
    const int y = std::max(area.y, std::min(rect.y, area.GetBottom() + 1 - rect.height - kFrameRoom));
    wxAuiPaneInfo info;
    info.Name(PaneName(floating.root->GetId()))
        .Float()
        .Dockable(false)
        .FloatingPosition(x, y)
        .FloatingSize(std::max(rect.width, 10), std::max(rect.height, 10))
        .CaptionVisible(false)
        .CloseButton(true)
        .Gripper(false)
        .PaneBorder(false);
    m_Manager.AddPane(window, info);
    m_AskedPlaces[floating.root->GetId()] = wxPoint(x, y);
    made = true;
}

bool WorkspaceView::PlaceFloatingFrame(const WsFloating& floating, wxWindow* window)
{
    wxWindow* frame = wxGetTopLevelParent(window);
    if (!frame || frame == wxGetTopLevelParent(m_Page))
        return true;
    // The frame's decorations are the window manager's: measure them rather
    // than assume them. Until the display has moved a new frame where it was
    // asked to go, the root's place on the screen is the frame's old one, and
    // that measure would put the frame off by the whole distance.
    const wxSize extra = frame->GetSize() - window->GetSize();
    const auto decoration = [&extra](const wxPoint& at)
    {
        return at.x >= 0 && at.y >= 0 && at.x <= extra.x && at.y <= extra.y;
    };
    wxPoint offset = window->GetScreenPosition() - frame->GetPosition();
    if (!decoration(offset))
    {
        // The toolkit learns a frame's place from the display's notices: one
        // read while the window manager still had a new frame in its corner
        // stays when the frame then goes where it was asked, without another.
        // So the place asked for is measured against too.
        const auto asked = m_AskedPlaces.find(floating.root->GetId());
        if (asked == m_AskedPlaces.end() || !decoration(window->GetScreenPosition() - asked->second))
            return false;
        offset = window->GetScreenPosition() - asked->second;
    }
    const WsRect& rect = floating.screenRect;
    const wxRect wanted(rect.x - offset.x, rect.y - offset.y, rect.width + extra.x, rect.height + extra.y);
    const wxRect area = wxDisplay(m_Page).GetClientArea();
    wxPoint at = wanted.GetPosition();
    at.x = std::max(area.x, std::min(at.x, area.GetRight() + 1 - wanted.width));
    at.y = std::max(area.y, std::min(at.y, area.GetBottom() + 1 - wanted.height));
    frame->SetSize(at.x, at.y, wanted.width, wanted.height);
    return true;
}

void WorkspaceView::PlaceWaitingFrames()
{
    // The display usually places a frame within a few turns of the loop. A
    // window manager that a busy machine keeps from running takes longer,
    // and turns alone pass in a blink: so the wait is also bounded in time,
    // checked on a timer once the quick turns are spent. A frame the display
    // never reports stays where the toolkit put it.
    constexpr int kQuickTurns = 50;
    constexpr auto kMostWait = std::chrono::seconds(3);
    constexpr int kRecheckMs = 20;
    const bool spent =
        m_PlacingTurns >= kQuickTurns && std::chrono::steady_clock::now() - m_PlacingSince >= kMostWait;
    for (auto it = m_WaitingFrames.begin(); it != m_WaitingFrames.end();)
    {
        const WsComponent* root = m_Model.Find(*it);
        const WsFloating* floating = root ? m_Model.FloatingOf(root) : nullptr;
        wxWindow* window = GetWindow(*it);
        if (!floating || !window || PlaceFloatingFrame(*floating, window) || spent)
            it = m_WaitingFrames.erase(it);
        else
            ++it;
    }
    if (m_WaitingFrames.empty())
        return;
    if (++m_PlacingTurns < kQuickTurns)
        CallAfter(&WorkspaceView::PlaceWaitingFrames);
    else
        m_PlacingTimer.StartOnce(kRecheckMs);
}

void WorkspaceView::ReadFloatingPlaces()
{
    for (const auto& floating : m_Model.GetFloatingWindows())
    {
        wxWindow* window = GetWindow(floating->root->GetId());
        if (window && m_Manager.GetPane(window).IsOk() && m_Manager.GetPane(window).IsFloating() &&
            window->IsShownOnScreen() && m_WaitingFrames.count(floating->root->GetId()) == 0)
            floating->screenRect = ToRect(wxRect(window->GetScreenPosition(), window->GetSize()));
    }
}

void WorkspaceView::Realise()
{
    if (m_Realising)
        return;
    FlagScope realising(m_Realising);
    // One repaint when all has moved, not one per moved window.
    const wxWindowUpdateLocker frozen(m_Page);
    ReadFloatingPlaces();

    // Pages leave every notebook that does not show exactly its tabs, so that
    // each can be moved to its notebook below (never destroyed).
    for (const auto& [id, window] : m_Windows)
    {
        auto* notebook = dynamic_cast<WorkspaceNotebook*>(window);
        if (!notebook)
            continue;
        const WsComponent* panel = m_Model.Find(id);
        if (panel && notebook->GetPages() == PagesOf(*panel))
            continue;
        while (notebook->GetPageCount() > 0)
        {
            const size_t last = notebook->GetPageCount() - 1;
            wxWindow* page = notebook->GetPage(last);
            notebook->RemovePage(last);
            page->Hide();
            page->Reparent(m_Page);
        }
    }

    const auto& tops = m_Model.GetTopContainers();
    std::vector<WsComponent*> shownTops;
    for (const auto& top : tops)
        shownTops.push_back(top.get());
    for (size_t i = 0; i < shownTops.size(); ++i)
    {
        auto* window = static_cast<ContainerWindow*>(Place(*shownTops[i], m_Page));
        UpdateTopPane(*shownTops[i], i, shownTops.size(), window);
        PlaceChildren(*shownTops[i], window);
    }
    std::vector<std::pair<WsFloating*, wxWindow*>> madeFloating;
    for (const auto& floating : m_Model.GetFloatingWindows())
    {
        auto* window = static_cast<ContainerWindow*>(Place(*floating->root, nullptr));
        bool made = false;
        UpdateFloatingPane(*floating, window, made);
        if (made)
            madeFloating.emplace_back(floating.get(), window);
        PlaceChildren(*floating->root, window);
    }

    // Windows of components that are gone: by now they hold nothing that stays.
    std::vector<wxWindow*> gone;
    for (auto it = m_Windows.begin(); it != m_Windows.end();)
    {
        if (m_Model.Find(it->first))
        {
            ++it;
            continue;
        }
        Unmanage(it->second);
        gone.push_back(it->second);
        m_AskedPlaces.erase(it->first);
        it = m_Windows.erase(it);
    }
    DestroyAll(gone);

    const wxSize client = m_Page->GetClientSize();
    const WsSize minimum =
        LayoutPage(m_Model, WsRect{0, 0, client.x, client.y},
                   WsLayoutMeasures{ContainerWindow::SashWidth, WorkspaceTabArt::GetMetrics().barHeight});
    m_Page->SetMinSize(wxSize(minimum.width, minimum.height));
    m_Manager.Update();
    const bool waiting = !m_WaitingFrames.empty();
    bool added = false;
    for (const auto& [floating, window] : madeFloating)
        if (!PlaceFloatingFrame(*floating, window))
            added = m_WaitingFrames.insert(floating->root->GetId()).second || added;
    // A frame that joins the wait gets the whole wait of its own.
    if (added)
        m_PlacingSince = std::chrono::steady_clock::now();
    if (!waiting && added)
    {
        m_PlacingTurns = 0;
        CallAfter(&WorkspaceView::PlaceWaitingFrames);
    }
    for (const auto& [id, window] : m_Windows)
    {
        if (auto* container = dynamic_cast<ContainerWindow*>(window))
            container->LayoutChildren();
    }
    // The model keeps the rectangles shown: page coordinates, screen ones when floating.
    m_Model.ForEach(
        [this](WsComponent& component)
        {
            wxWindow* window =
                component.IsTab() ? WindowOf(component.GetPanel()) : GetWindow(component.GetId());
            if (!window)
                return;
            if (const WsFloating* floating = m_Model.FloatingOf(&component))
            {
                // A frame not placed yet is not where the model puts it: the
                // model's rectangles, which the layout gave, stand.
                if (m_WaitingFrames.count(floating->root->GetId()) == 0)
                    component.SetRect(ToRect(wxRect(window->GetScreenPosition(), window->GetSize())));
            }
            else
                component.SetRect(
                    ToRect(wxRect(m_Page->ScreenToClient(window->GetScreenPosition()), window->GetSize())));
        });
}

std::vector<wxWindow*> WorkspaceView::PagesOf(const WsComponent& panel) const
{
    std::vector<wxWindow*> pages;
    for (const auto& tab : panel.GetChildren())
    {
        if (!tab->IsHidden())
            pages.push_back(WindowOf(tab->GetPanel()));
    }
    return pages;
}

bool WorkspaceView::NeedsPlacing(const WsComponent& component) const
{
    if (component.IsHidden())
        return false;
    if (component.IsTabbedPanel())
    {
        const WorkspaceNotebook* notebook = GetNotebook(&component);
        return notebook == nullptr || notebook->GetPages() != PagesOf(component);
    }
    if (!component.IsContainer())
        return false;
    const auto& children = component.GetChildren();
    return std::any_of(children.begin(), children.end(),
                       [this](const auto& child) { return NeedsPlacing(*child); });
}

void WorkspaceView::PlaceFirstBelow(WsComponent& container, ContainerWindow* window)
{
    for (const auto& child : container.GetChildren())
    {
        if (child->IsTab() || !NeedsPlacing(*child))
            continue;
        wxWindow* childWindow = Place(*child, window);
        childWindow->Show();
        if (child->IsContainer())
            PlaceFirstBelow(*child, static_cast<ContainerWindow*>(childWindow));
        else
            FillNotebook(*child, static_cast<WorkspaceNotebook*>(childWindow));
        return;
    }
}

bool WorkspaceView::PlaceAhead(const wxPoint& waitAt)
{
    if (m_Realising)
        return false;
    const auto& tops = m_Model.GetTopContainers();
    const auto top =
        std::find_if(tops.begin(), tops.end(), [this](const auto& one) { return NeedsPlacing(*one); });
    if (top == tops.end())
        return false;
    FlagScope realising(m_Realising);
    const bool made = GetWindow((*top)->GetId()) == nullptr;
    auto* window = static_cast<ContainerWindow*>(Place(**top, m_Page));
    // Shown where the page does not draw and without a size: its windows'
    // first sizes are still the page's, given by the realise that moves it in.
    if (made)
        window->SetSize(waitAt.x, waitAt.y, 0, 0);
    PlaceFirstBelow(**top, window);
    return true;
}

void WorkspaceView::DestroyPanel(PanelHandle panel)
{
    wxWindow* window = WindowOf(panel);
    if (!window)
        return;
    if (auto* notebook = dynamic_cast<WorkspaceNotebook*>(window->GetParent()))
    {
        const int index = notebook->GetPageIndex(window);
        if (index != wxNOT_FOUND)
            notebook->RemovePage(static_cast<size_t>(index));
    }
    // Destroy, not delete: the panel's own clean-up runs as for any closed window.
    window->Destroy();
}

void WorkspaceView::CloseActiveTab(std::uint64_t panel)
{
    {
        // wx selects a page of its own choosing when one leaves; the model's choice stands.
        FlagScope realising(m_Realising);
        DestroyPanel(m_Model.CloseActiveTab(m_Model.Find(panel)));
    }
    Realise();
}

void WorkspaceView::RequestClose(std::uint64_t panel)
{
    // The notebook is inside its own button's event now; it may not survive the close.
    CallAfter([this, panel] { CloseActiveTab(panel); });
}

bool WorkspaceView::Drop(const WsDragEnd& drag)
{
    const WsDropResult result = WsDocking::OnDragEnd(m_Model, drag);
    if (result.moved)
        Realise();
    else if (wxWindow* focus = WindowOf(result.focus))
        focus->SetFocus();
    return result.moved;
}

void WorkspaceView::ApplyTheme(const WsTabTheme& theme)
{
    WorkspaceTabArt::SetTheme(theme);
    for (wxWindow* window : wxTopLevelWindows)
        RefreshNotebooksBelow(window);
}

void WorkspaceView::OnTabSelected(wxWindow* page)
{
    if (m_Realising)
        return;
    m_Model.SelectTab(m_Model.FindTab(HandleOf(page)));
}

void WorkspaceView::OnTopContainerSized(WsComponent& container, ContainerWindow* window)
{
    if (m_Realising || m_Model.GetTopContainers().empty() ||
        m_Model.GetTopContainers().back().get() == &container)
        return;
    const wxAuiPaneInfo& pane = m_Manager.GetPane(window);
    if (!pane.IsOk() || !pane.IsDocked())
        return;
    WsSize desired = container.GetDesiredSize();
    const wxSize size = window->GetSize();
    if (pane.dock_direction == wxAUI_DOCK_LEFT || pane.dock_direction == wxAUI_DOCK_RIGHT)
        desired.width = size.x;
    else
        desired.height = size.y;
    container.SetDesiredSize(desired);
}

void WorkspaceView::OnPaneClose(wxAuiManagerEvent& event)
{
    const wxAuiPaneInfo* pane = event.GetPane();
    const auto* window = pane ? dynamic_cast<ContainerWindow*>(pane->window) : nullptr;
    if (!window)
        return;
    // The frame stays until the model has closed its tabs; then the realise
    // takes the frame away with the model's floating window.
    event.Veto();
    const std::uint64_t root = window->GetComponent();
    CallAfter(
        [this, root]
        {
            const WsComponent* component = m_Model.Find(root);
            const WsFloating* floating = component ? m_Model.FloatingOf(component) : nullptr;
            if (!floating)
                return;
            {
                FlagScope realising(m_Realising);
                for (PanelHandle panel : m_Model.CloseFloating(floating))
                    DestroyPanel(panel);
            }
            Realise();
        });
}
