#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "workspace/core/WsGeometry.h"

/// What a component of a workspace page is.
enum class WsKind
{
    Container,   ///< holds containers and tabbed panels in a row or a column
    TabbedPanel, ///< holds tabs, one of them shown
    Tab          ///< holds one panel window
};

/// Where a container sits: a top container's side of the page, or floating.
/// Containers nested in others have None.
namespace WsOrientation
{
constexpr int None = 0;
constexpr int Top = 1;
constexpr int Bottom = 2;
constexpr int Left = 3;
constexpr int Right = 4;
constexpr int Floating = 5;
} // namespace WsOrientation

/// How a container shares its space among its children.
namespace WsAlignment
{
constexpr int Row = 1;    ///< side by side, left to right
constexpr int Column = 2; ///< stacked, top to bottom
/// The other one of row and column; any other value stays as it is.
constexpr int Other(int alignment)
{
    return alignment == Row ? Column : alignment == Column ? Row : alignment;
}
} // namespace WsAlignment

/// The window a tab shows, as the model sees it: an opaque handle that only
/// the realisation turns back into a window. Null for none.
struct PanelHandle
{
    void* window = nullptr;
    bool operator==(const PanelHandle&) const = default;
    explicit operator bool() const { return window != nullptr; }
};

/// One node of a workspace page's tree: a container, a tabbed panel or a tab.
///
/// A component owns its children; each child knows its parent. Containers
/// hold containers and tabbed panels, tabbed panels hold tabs. The fields that
/// do not apply to a kind are kept and ignored (a tab's orientation, a
/// container's caption). Made by `WsPage`, which gives every component an id
/// unique on its page for as long as the page lives.
///
/// Not thread-safe: the GUI thread owns the model.
class WsComponent
{
public:
    WsComponent(WsKind kind, std::uint64_t id);
    ~WsComponent();
    WsComponent(const WsComponent&) = delete;
    WsComponent& operator=(const WsComponent&) = delete;

    WsKind GetKind() const { return m_Kind; }
    bool IsContainer() const { return m_Kind == WsKind::Container; }
    bool IsTabbedPanel() const { return m_Kind == WsKind::TabbedPanel; }
    bool IsTab() const { return m_Kind == WsKind::Tab; }
    /// Unique on the page; never reused.
    std::uint64_t GetId() const { return m_Id; }

    WsComponent* GetParent() const { return m_Parent; }
    /// The outermost component above this one (itself when it has no parent).
    WsComponent* GetRoot();
    const std::vector<std::unique_ptr<WsComponent>>& GetChildren() const { return m_Children; }
    size_t GetChildCount() const { return m_Children.size(); }
    WsComponent* GetChild(size_t index) const { return m_Children[index].get(); }
    /// Position of `child` among the children; -1 when it is not one.
    int IndexOf(const WsComponent* child) const;
    /// True when `other` is this component or lies below it.
    bool Holds(const WsComponent* other) const;

    /// Inserts `child` at `index` (-1, or past the end: at the end); returns it.
    WsComponent* Insert(int index, std::unique_ptr<WsComponent> child);
    /// Takes `child` out; null when it is not a child. A tabbed panel whose
    /// active tab leaves has no active tab until one is selected.
    std::unique_ptr<WsComponent> Remove(const WsComponent* child);

    /// Rectangle in page coordinates (screen coordinates inside a floating window).
    const WsRect& GetRect() const { return m_Rect; }
    void SetRect(const WsRect& rect) { m_Rect = rect; }
    bool IsDocked() const { return m_Docked; }
    void SetDocked(bool docked) { m_Docked = docked; }
    /// Hidden components take no place and are not shown (a closing tab).
    bool IsHidden() const { return m_Hidden; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    /// 1 row, 2 column (`WsAlignment`); other values are kept as they are.
    int GetAlignment() const { return m_Alignment; }
    void SetAlignment(int alignment) { m_Alignment = alignment; }
    /// A container's `WsOrientation`.
    int GetOrientation() const { return m_Orientation; }
    void SetOrientation(int orientation) { m_Orientation = orientation; }
    /// The size the component asks for; 0 along an axis asks for an equal share.
    const WsSize& GetDesiredSize() const { return m_DesiredSize; }
    void SetDesiredSize(const WsSize& size) { m_DesiredSize = size; }
    const WsSize& GetMinSize() const { return m_MinSize; }
    void SetMinSize(const WsSize& size) { m_MinSize = size; }
    /// A component's name (a tab's caption).
    const std::string& GetCaption() const { return m_Caption; }
    void SetCaption(const std::string& caption) { m_Caption = caption; }
    /// A tab's window.
    PanelHandle GetPanel() const { return m_Panel; }
    void SetPanel(PanelHandle panel) { m_Panel = panel; }

    /// A tabbed panel's shown tab; null when none is.
    WsComponent* GetActiveTab() const { return m_ActiveTab; }
    /// Shows `tab`, which must be a child of this tabbed panel (or null).
    void SetActiveTab(WsComponent* tab);

private:
    WsKind m_Kind;
    std::uint64_t m_Id;
    WsComponent* m_Parent = nullptr;
    std::vector<std::unique_ptr<WsComponent>> m_Children;
    WsRect m_Rect;
    bool m_Docked = false;
    bool m_Hidden = false;
    int m_Alignment = WsAlignment::Row;
    int m_Orientation = WsOrientation::None;
    WsSize m_DesiredSize;
    WsSize m_MinSize{10, 10};
    std::string m_Caption;
    PanelHandle m_Panel;
    WsComponent* m_ActiveTab = nullptr;
};
