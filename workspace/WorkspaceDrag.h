#pragma once

#include <array>
#include <cstdint>

#include <wx/eventfilter.h>
#include <wx/gdicmn.h>

class DropTargetWindow;
class WorkspaceNotebook;
class WorkspaceView;
class wxAuiTabCtrl;

/// The drag of a docked window: a press on a tab of the view's notebooks
/// moved past the system's drag threshold drags that tab, or its whole
/// tabbed panel when it is the only tab. While it moves, nine drop-target
/// buttons show (five around the notebook under the pointer, four at the
/// page's edges) and the one under the pointer lights (`WsDropTargets`); the
/// release hands the zone and the hovered panel to `WorkspaceView::Drop`.
/// Escape, or a lost mouse capture, cancels: nothing moves.
///
/// It watches the application's events through a filter (the tab controls
/// are wx's own windows) and consumes the motion of a drag so that wx's own
/// tab drag never starts. GUI thread only.
class WorkspaceDrag : public wxEventFilter
{
public:
    explicit WorkspaceDrag(WorkspaceView& view);
    ~WorkspaceDrag() override;
    WorkspaceDrag(const WorkspaceDrag&) = delete;
    WorkspaceDrag& operator=(const WorkspaceDrag&) = delete;

    int FilterEvent(wxEvent& event) override;

    bool IsDragging() const { return m_State == State::Dragging; }
    /// The zone under the pointer now (`WsDropZone`).
    int GetZone() const { return m_Zone; }
    /// The drop-target button of a zone while a drag shows it; null otherwise.
    DropTargetWindow* GetTarget(int zone) const;
    /// Ends the drag without moving anything.
    void Cancel();

private:
    enum class State
    {
        Idle,
        Pressed,
        Dragging,
        Cancelled ///< Escape was pressed; the button is still down
    };

    bool Press(wxAuiTabCtrl* control, const wxPoint& client);
    void Move(const wxPoint& screen);
    /// The notebook the customer sees at `screen`; null over none.
    WorkspaceNotebook* TopNotebookAt(const wxPoint& screen) const;
    void Release();
    void DestroyTargets();

    WorkspaceView& m_View;
    State m_State = State::Idle;
    std::uint64_t m_Dragged = 0; ///< the dragged tab or tabbed panel
    std::uint64_t m_Hovered = 0; ///< the tabbed panel under the pointer
    int m_Zone = -1;
    wxPoint m_PressedAt;
    std::array<DropTargetWindow*, 9> m_Targets{};
};
