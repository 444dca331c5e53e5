/*
 * Divides its client area among child windows along one axis, with a draggable gap between
 * neighbours. The model holds the desired sizes, and LayoutChildren turns them into window
 * positions. A press on a gap records the sash and both neighbours' lengths, motion writes new
 * desired sizes and lays out again, and release or lost capture ends the drag. The children are
 * looked up afresh at each step, so a sash index has meaning only against the current list.
 */
#include "workspace/ContainerWindow.h"

#include <algorithm>

#include <wx/aui/framemanager.h>

#include "workspace/WorkspaceView.h"
#include "workspace/core/WsComponent.h"
#include "workspace/core/WsLayout.h"
#include "workspace/core/WsPage.h"

ContainerWindow::ContainerWindow(wxWindow* parent, WorkspaceView& view, std::uint64_t component)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN),
      m_View(view), m_Component(component)
{
    Bind(wxEVT_SIZE, &ContainerWindow::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &ContainerWindow::OnLeftDown, this);
    Bind(wxEVT_MOTION, &ContainerWindow::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &ContainerWindow::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &ContainerWindow::OnCaptureLost, this);
}

ContainerWindow::~ContainerWindow()
{
    // wxWidgets requires a window to give up the mouse capture before it is destroyed.
    if (HasCapture())
        ReleaseMouse();
}

// Looks the component up by id on each call instead of keeping a pointer, so callers must handle
// null when it is gone or is no container.
WsComponent* ContainerWindow::Model() const
{
    WsComponent* component = m_View.GetModel().Find(m_Component);
    return component && component->IsContainer() ? component : nullptr;
}

bool ContainerWindow::IsColumn() const
{
    const WsComponent* model = Model();
    return model && model->GetAlignment() == WsAlignment::Column;
}

// Pairs stay in model order, and a sash is numbered by the pair before it. A child whose window is
// missing or still sits under another parent is left out, so it takes no space.
std::vector<std::pair<WsComponent*, wxWindow*>> ContainerWindow::Shown() const
{
    std::vector<std::pair<WsComponent*, wxWindow*>> shown;
    const WsComponent* model = Model();
    if (!model)
        return shown;
    for (const auto& child : model->GetChildren())
    {
        wxWindow* window = m_View.GetWindow(child->GetId());
        if (!child->IsHidden() && window && window->GetParent() == this)
            shown.emplace_back(child.get(), window);
    }
    return shown;
}

void ContainerWindow::LayoutChildren()
{
    const auto shown = Shown();
    if (shown.empty())
        return;
    const bool column = IsColumn();
    const wxSize area = GetClientSize();
    std::vector<int> desired;
    for (const auto& [child, window] : shown)
        desired.push_back(column ? child->GetDesiredSize().height : child->GetDesiredSize().width);
    const std::vector<int> lengths = ShareLength(desired, column ? area.y : area.x, SashWidth);
    int offset = 0;
    for (size_t i = 0; i < shown.size(); ++i)
    {
        wxWindow* window = shown[i].second;
        if (column)
            window->SetSize(0, offset, area.x, lengths[i]);
        else
            window->SetSize(offset, 0, lengths[i], area.y);
        if (!window->IsShown())
            window->Show();
        // With lengths 100 and 200 the second child starts at 100 + SashWidth.
        offset += lengths[i] + SashWidth;
    }
}

int ContainerWindow::SashAt(const wxPoint& point) const
{
    const auto shown = Shown();
    const bool column = IsColumn();
    // The last child has no gap after it, hence the i + 1 bound, which also copes with an empty
    // list.
    for (size_t i = 0; i + 1 < shown.size(); ++i)
    {
        const wxRect rect = shown[i].second->GetRect();
        // GetBottom and GetRight name the last pixel inside: a child at 0 with length 100 ends at
        // 99, so its gap starts at 100.
        const int end = column ? rect.GetBottom() + 1 : rect.GetRight() + 1;
        const int at = column ? point.y : point.x;
        if (at >= end && at < end + SashWidth)
            return static_cast<int>(i);
    }
    return -1;
}

void ContainerWindow::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // A top container's band is what the page's sashes left it: keep it as its desired size.
    if (WsComponent* model = Model(); model && !model->GetParent())
        m_View.OnTopContainerSized(*model, this);
    // Runs after the view has been told of the new size, so the children are placed with whatever
    // that call left in the model.
    LayoutChildren();
}

void ContainerWindow::OnLeftDown(wxMouseEvent& event)
{
    m_Sash = SashAt(event.GetPosition());
    if (m_Sash < 0)
    {
        event.Skip();
        return;
    }
    const auto shown = Shown();
    const bool column = IsColumn();
    // Position and lengths are kept from the press, and each motion is measured against them, so
    // steps do not add up rounding or clamping errors.
    m_SashStart = column ? event.GetPosition().y : event.GetPosition().x;
    const wxSize first = shown[static_cast<size_t>(m_Sash)].second->GetSize();
    const wxSize second = shown[static_cast<size_t>(m_Sash) + 1].second->GetSize();
    m_FirstLength = column ? first.y : first.x;
    m_SecondLength = column ? second.y : second.x;
    // Capture keeps motion and release coming here when the pointer leaves the narrow gap or the
    // window.
    CaptureMouse();
}

void ContainerWindow::OnMotion(wxMouseEvent& event)
{
    const bool column = IsColumn();
    if (m_Sash < 0 || !HasCapture())
    {
        const bool overSash = SashAt(event.GetPosition()) >= 0;
        SetCursor(overSash ? wxCursor(column ? wxCURSOR_SIZENS : wxCURSOR_SIZEWE) : wxNullCursor);
        event.Skip();
        return;
    }
    const auto shown = Shown();
    // A child may have been hidden or removed since the press, leaving no second neighbour.
    if (static_cast<size_t>(m_Sash) + 1 >= shown.size())
        return;
    const int moved = (column ? event.GetPosition().y : event.GetPosition().x) - m_SashStart;
    const int total = m_FirstLength + m_SecondLength;
    WsComponent* first = shown[static_cast<size_t>(m_Sash)].first;
    WsComponent* second = shown[static_cast<size_t>(m_Sash) + 1].first;
    const int minFirst = column ? first->GetMinSize().height : first->GetMinSize().width;
    const int minSecond = column ? second->GetMinSize().height : second->GetMinSize().width;
    // The pair's total stays fixed, so other children keep their lengths. With lengths 200 and 300
    // and both minimums 100, the range is 100 to 400: a move of 50 gives 250 and 250, a move of
    // 250 stops at 400 and 100.
    const int firstLength =
        std::clamp(m_FirstLength + moved, std::min(minFirst, total), std::max(0, total - minSecond));
    // The model keeps the new shares: every neighbour asks for what it shows now.
    for (const auto& [child, window] : shown)
    {
        // Starts from the old desired size because only the length along the axis is replaced.
        WsSize desired = child->GetDesiredSize();
        const wxSize now = window->GetSize();
        int length = column ? now.y : now.x;
        if (child == first)
            length = firstLength;
        else if (child == second)
            length = total - firstLength;
        (column ? desired.height : desired.width) = length;
        child->SetDesiredSize(desired);
    }
    LayoutChildren();
}

void ContainerWindow::OnLeftUp(wxMouseEvent& event)
{
    if (m_Sash >= 0 && HasCapture())
        ReleaseMouse();
    m_Sash = -1;
    event.Skip();
}

void ContainerWindow::OnCaptureLost(wxMouseCaptureLostEvent& /*event*/)
{
    // The capture is already gone here, so only the drag state is cleared and ReleaseMouse must
    // not be called.
    m_Sash = -1;
}
