#pragma once

#include <cstdint>
#include <vector>

#include <wx/aui/auibook.h>

#include "ui/ThemeDefaultsCached.h"

class WorkspaceView;

/// The window of one tabbed panel: a wxAuiNotebook with the tab bar on top,
/// the tab-list button and a close button on the active tab, drawn by
/// `WorkspaceTabArt`. Tabs never move, split or leave by wx's own drags (the
/// workspace's drag does that); the close button is vetoed and handed to the
/// view, which closes the tab by the model's rule. The keyboard focus
/// arriving in a hidden tab (left there when another tab came to the front)
/// does not bring that tab back. The tab events of a notebook inside a
/// panel, which pass through on their way up, are left alone. Its docking
/// manager paints it whenever a board inside repaints, so it asks the theme
/// for its defaults once (ThemeDefaultsCached). GUI thread only.
class WorkspaceNotebook : public ThemeDefaultsCached<wxAuiNotebook>
{
public:
    WorkspaceNotebook(wxWindow* parent, WorkspaceView& view, std::uint64_t component);
    ~WorkspaceNotebook() override;

    /// The tabbed panel of the model this notebook shows.
    std::uint64_t GetComponent() const { return m_Component; }
    WorkspaceView& GetView() const { return m_View; }
    /// The pages, in order.
    std::vector<wxWindow*> GetPages() const;
    /// The tab controls showing the pages (one: tabs never split).
    std::vector<wxAuiTabCtrl*> GetTabControls() const;
    /// Screen rectangle of the tab of `page`; empty when it has none on show.
    wxRect GetTabScreenRect(wxWindow* page) const;

private:
    /// Whether `event` came from this notebook's own tabs.
    bool IsOwnEvent(const wxAuiNotebookEvent& event) const;
    void OnPageClose(wxAuiNotebookEvent& event);
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);

    WorkspaceView& m_View;
    std::uint64_t m_Component;
};
