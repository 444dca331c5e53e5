#pragma once

#include <cstdint>
#include <vector>

#include <wx/panel.h>

class WorkspaceView;
class WsComponent;

/// The window of one container: its children's windows side by side (a row)
/// or stacked (a column), sharing its area as the model's `ShareLength` says,
/// with a sash between neighbours. Dragging a sash gives the two neighbours
/// new desired sizes in the model. A top container's window is an AUI pane of
/// the page; a floating root's is the pane of a floating frame. GUI thread only.
class ContainerWindow : public wxPanel
{
public:
    ContainerWindow(wxWindow* parent, WorkspaceView& view, std::uint64_t component);
    ~ContainerWindow() override;

    std::uint64_t GetComponent() const { return m_Component; }
    /// Places the children's windows as the model shares the area.
    void LayoutChildren();

    /// Sash width between neighbours, in pixels.
    static constexpr int SashWidth = 4;

private:
    WsComponent* Model() const;
    /// The visible children and their windows, in order.
    std::vector<std::pair<WsComponent*, wxWindow*>> Shown() const;
    /// The sash under `point` (between child i and i + 1); -1 for none.
    int SashAt(const wxPoint& point) const;
    bool IsColumn() const;

    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    WorkspaceView& m_View;
    std::uint64_t m_Component;
    int m_Sash = -1;       ///< the sash being dragged
    int m_SashStart = 0;   ///< the pointer's coordinate along the axis when the drag began
    int m_FirstLength = 0; ///< the two neighbours' lengths when it began
    int m_SecondLength = 0;
};
