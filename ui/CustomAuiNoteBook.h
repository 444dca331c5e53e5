#pragma once

#include <string>
#include <vector>

#include <wx/aui/auibook.h>

#include "ui/ThemeDefaultsCached.h"

/// The tabbed notebook of the main window's workspace pages: a wxAuiNotebook
/// whose tab frames drag with a venetian-blinds hint, and whose split layout
/// (which page sits in which tab control, how the tab controls are docked)
/// can be kept as text and restored (NotebookLayout gives the form).
///
/// A split is made only through wx's own public and protected members
/// (Split, FindTab, the tab controls, the docking manager), never through
/// wx's private tab-frame class, so it holds across wx 3.2 releases. Its
/// docking manager paints it whenever a page's board repaints, so it asks the
/// theme for its defaults once (ThemeDefaultsCached). GUI thread only.
class CustomAuiNoteBook : public ThemeDefaultsCached<wxAuiNotebook>
{
public:
    /// `id` is not used: the notebook takes a new id of its own.
    CustomAuiNoteBook(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxAUI_NB_DEFAULT_STYLE);
    ~CustomAuiNoteBook() override;

    /// The split layout as text.
    virtual wxString SavePerspective();
    /// Restores a split layout. Indexes at or above the page count are
    /// skipped; pages the text does not place join the first tab control, so
    /// no page is ever left without a tab. The text's selection ("*"), or the
    /// first page, is selected. False, with the pages in one tab control,
    /// when a page's tab control cannot be found.
    virtual bool LoadPerspective(const wxString& text);

    /// The tabs drawn for a skin ("Dark", "Material", else the default),
    /// laid out again at once: the notebook places them only on a size event.
    void ApplySkinTabArt(const std::string& skin);
    /// The same for any notebook, for the pages that nest a plain one.
    static void ApplySkinTabArt(wxAuiNotebook& notebook, const std::string& skin);

    /// The tab controls holding pages, in the docking manager's pane order.
    std::vector<wxAuiTabCtrl*> GetTabControls();
    /// The tab control of the current page; with no page, the one the next
    /// page goes to (the notebook keeps it, empty).
    wxAuiTabCtrl* GetCurrentTabControl() { return GetActiveTabCtrl(); }

private:
    /// The tab control a tab frame (a pane window of the manager) wraps.
    wxAuiTabCtrl* TabControlOfFrame(wxWindow* frame);
    /// Moves every page into one tab control; false when a page has none.
    bool GatherPages(wxAuiTabCtrl*& into);
    /// Moves a page from its tab control to the end of `to`.
    bool MovePageTo(size_t page, wxAuiTabCtrl* to);
};
