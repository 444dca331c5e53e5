#include "workspace/WorkspaceDrag.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include "platform/gtk/WindowStacking.h"

#include "workspace/DropTargetWindow.h"
#include "workspace/WorkspaceNotebook.h"
#include "workspace/WorkspaceView.h"
#include "workspace/core/WsDocking.h"
#include "workspace/core/WsDropTargets.h"

namespace
{
WsRect ToWsRect(const wxRect& rect)
{
    return WsRect{rect.x, rect.y, rect.width, rect.height};
}

int DragThreshold(wxSystemMetric metric)
{
    // GTK may not say: then a few pixels, as most desktops use.
    const int threshold = wxSystemSettings::GetMetric(metric);
    return threshold > 0 ? threshold : 4;
}
} // namespace

WorkspaceDrag::WorkspaceDrag(WorkspaceView& view) : m_View(view)
{
    wxEvtHandler::AddFilter(this);
}

WorkspaceDrag::~WorkspaceDrag()
{
    wxEvtHandler::RemoveFilter(this);
    DestroyTargets();
}

DropTargetWindow* WorkspaceDrag::GetTarget(int zone) const
{
    if (zone < 0 || zone >= WsDropZone::Count)
        return nullptr;
    return m_Targets[static_cast<size_t>(zone)];
}

int WorkspaceDrag::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN)
    {
        if (m_State == State::Idle)
        {
            if (auto* control = dynamic_cast<wxAuiTabCtrl*>(event.GetEventObject()))
                Press(control, static_cast<wxMouseEvent&>(event).GetPosition());
        }
        return Event_Skip;
    }
    if (type == wxEVT_MOTION && m_State != State::Idle)
    {
        auto& mouse = static_cast<wxMouseEvent&>(event);
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (!window)
            return Event_Skip;
        const wxPoint screen = window->ClientToScreen(mouse.GetPosition());
        if (m_State == State::Cancelled)
            return Event_Processed;
        if (m_State == State::Pressed)
        {
            if (!mouse.LeftIsDown())
            {
                m_State = State::Idle;
                return Event_Skip;
            }
            if (std::abs(screen.x - m_PressedAt.x) <= DragThreshold(wxSYS_DRAG_X) &&
                std::abs(screen.y - m_PressedAt.y) <= DragThreshold(wxSYS_DRAG_Y))
                return Event_Skip;
            m_State = State::Dragging;
        }
        Move(screen);
        return Event_Processed;
    }
    if (type == wxEVT_LEFT_UP && m_State != State::Idle)
    {
        if (m_State == State::Dragging)
        {
            if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()))
                Move(window->ClientToScreen(static_cast<wxMouseEvent&>(event).GetPosition()));
            Release();
        }
        m_State = State::Idle;
        // The tab control lets go of the mouse in its own handler.
        return Event_Skip;
    }
    if ((type == wxEVT_KEY_DOWN || type == wxEVT_CHAR_HOOK) && m_State == State::Dragging &&
        static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE)
    {
        Cancel();
        return Event_Processed;
    }
    if (type == wxEVT_MOUSE_CAPTURE_LOST && m_State != State::Idle)
    {
        DestroyTargets();
        m_State = State::Idle;
    }
    return Event_Skip;
}

bool WorkspaceDrag::Press(wxAuiTabCtrl* control, const wxPoint& client)
{
    auto* notebook = dynamic_cast<WorkspaceNotebook*>(control->GetParent());
    if (!notebook || &notebook->GetView() != &m_View)
        return false;
    wxWindow* page = nullptr;
    if (!control->TabHitTest(client.x, client.y, &page) || !page)
        return false;
    const WsComponent* tab = m_View.GetModel().FindTab(WorkspaceView::HandleOf(page));
    if (!tab || !tab->GetParent())
        return false;
    // The only tab of a panel drags the whole panel.
    m_Dragged = tab->GetParent()->GetChildCount() == 1 ? tab->GetParent()->GetId() : tab->GetId();
    m_PressedAt = control->ClientToScreen(client);
    m_State = State::Pressed;
    m_Zone = WsDropZone::None;
    m_Hovered = 0;
    return true;
}

WorkspaceNotebook* WorkspaceDrag::TopNotebookAt(const wxPoint& screen) const
{
    std::vector<WorkspaceNotebook*> under;
    std::vector<const wxWindow*> frames;
    for (WorkspaceNotebook* notebook : m_View.GetNotebooks())
    {
        if (!notebook->IsShownOnScreen() || !notebook->GetScreenRect().Contains(screen))
            continue;
        under.push_back(notebook);
        const wxWindow* frame = wxGetTopLevelParent(notebook);
        if (std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    // The customer sees the panel of the window on top: a floating window
    // over a docked panel, the one raised last of two floating windows. The
    // window manager's stacking tells; without it (none runs, or a window is
    // not yet listed) a floating window lies over the page's own.
    const wxWindow* pageFrame = wxGetTopLevelParent(m_View.GetPageWindow());
    std::vector<const wxWindow*> stacked = StackedBottomToTop(frames);
    if (stacked.size() != frames.size())
    {
        stacked = frames;
        std::stable_partition(stacked.begin(), stacked.end(),
                              [&](const wxWindow* frame) { return frame == pageFrame; });
    }
    const auto height = [&](const WorkspaceNotebook* notebook)
    {
        const wxWindow* frame = wxGetTopLevelParent(const_cast<WorkspaceNotebook*>(notebook));
        return std::find(stacked.begin(), stacked.end(), frame) - stacked.begin();
    };
    WorkspaceNotebook* top = nullptr;
    for (WorkspaceNotebook* notebook : under)
    {
        if (top == nullptr || height(notebook) > height(top))
        {
            top = notebook;
            continue;
        }
        // In one window, a panel inside another lies over it: the smaller.
        const wxSize size = notebook->GetSize();
        if (height(notebook) == height(top) && size.x * size.y < top->GetSize().x * top->GetSize().y)
            top = notebook;
    }
    return top;
}

void WorkspaceDrag::Move(const wxPoint& screen)
{
    const WsRect page = ToWsRect(m_View.GetPageWindow()->GetScreenRect());
    // The cross shown takes the pointer that reaches it, whatever window lies
    // under its buttons: a floating window over a docked panel's middle
    // would otherwise take the cross away as the customer aims at it.
    WorkspaceNotebook* hovered = m_View.GetNotebook(m_View.GetModel().Find(m_Hovered));
    if (!hovered || !hovered->IsShownOnScreen() ||
        !WsDropTargets(page, ToWsRect(hovered->GetScreenRect())).IsOnCross({screen.x, screen.y}))
    {
        hovered = TopNotebookAt(screen);
    }
    m_Hovered = hovered ? hovered->GetComponent() : 0;
    std::optional<WsRect> hoveredRect;
    if (hovered)
        hoveredRect = ToWsRect(hovered->GetScreenRect());
    const WsDropTargets targets(page, hoveredRect);
    m_Zone = targets.ZoneAt({screen.x, screen.y});
    for (int zone = 0; zone < WsDropZone::Count; ++zone)
    {
        DropTargetWindow*& target = m_Targets[static_cast<size_t>(zone)];
        const std::optional<WsRect>& rect = targets.GetRect(zone);
        if (!rect)
        {
            if (target)
                target->Hide();
            continue;
        }
        if (!target)
            target = new DropTargetWindow(m_View.GetPageWindow(), zone);
        target->SetSize(rect->x, rect->y, rect->width, rect->height);
        target->SetLit(zone == m_Zone);
        if (!target->IsShown())
            target->Show();
    }
}

void WorkspaceDrag::Release()
{
    DestroyTargets();
    const std::uint64_t dragged = m_Dragged;
    const std::uint64_t hovered = m_Hovered;
    const int zone = m_Zone;
    WorkspaceView& view = m_View;
    // The tab control under the pointer still handles this release: the drop
    // may take it away, so it runs afterwards.
    m_View.CallAfter(
        [&view, dragged, hovered, zone]
        {
            WsDragEnd drag;
            drag.dragged = view.GetModel().Find(dragged);
            drag.target = WsDropZone::HasTarget(zone) ? view.GetModel().Find(hovered) : nullptr;
            drag.zone = zone;
            if (drag.dragged)
                view.Drop(drag);
        });
}

void WorkspaceDrag::Cancel()
{
    if (m_State == State::Idle)
        return;
    DestroyTargets();
    // The button is still down: the rest of this press moves nothing.
    m_State = State::Cancelled;
    m_Zone = WsDropZone::None;
}

void WorkspaceDrag::DestroyTargets()
{
    for (DropTargetWindow*& target : m_Targets)
    {
        if (target)
            target->Destroy();
        target = nullptr;
    }
}
