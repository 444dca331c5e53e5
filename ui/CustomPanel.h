#pragma once

#include <string>

#include <wx/font.h>
#include <wx/panel.h>

/// The base of every window the docking workspace holds. The workspace
/// finds panels by their class (IsKindOf), saves and restores them by
/// WindowType and their parameter text, and hands them the skin and the grid
/// font through the operations below. Layouts of embedded components derive
/// from wxPanel instead. GUI thread only.
class CustomPanel : public wxPanel
{
public:
    /// For creation by class name; Create() makes the window.
    CustomPanel() = default;
    CustomPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxPanelNameStr);

    /// The kind of window (1 to 44) the layout file records and the creators
    /// look for; -1 for a window that is not saved. Concrete panels set it in
    /// their constructor.
    int WindowType = -1;

    /// Applies "Dark", "Material" or, for any other name, the default look.
    /// The base does nothing.
    virtual void ApplyTheme(const std::string& skin);
    /// The panel's state text, saved as the layout's "Param". The base: empty.
    virtual wxString GetParam() const;
    /// Restores the panel from a saved state text or from what an opener
    /// gives (a stock code, ...); true when the panel took it. The base takes
    /// anything and changes nothing.
    virtual bool SetParam(const wxString& param);
    /// What a saved layout, which keeps only GetParam, will not bring back
    /// of the panel, and what keeps it, in the customer's words; told when
    /// the page is saved, before it is lost. The base: "" (all comes back).
    virtual wxString UnkeptByLayout() const;
    /// The account whose rows the panel's grids show, which an export names
    /// in its sheet's title row; "" for a list of no account. The base: the
    /// account its ListFailureLine says the rows are of (AccountShownIn).
    virtual std::string ExportAccount() const;
    /// Gives `font` to every grid of the panel (ApplyGridFont over the panel).
    virtual void SetGridFont(const wxFont& font);
    /// Builds one more of the parts the panel leaves to be built after it
    /// (a hidden page, a bar), so that building it holds the event loop for
    /// less: a workspace page filling from a layout file asks for them one
    /// at a time, in turns of their own; the panel builds one at once when
    /// it is first needed (shown, or a reply for it). True when one was
    /// built, false when none is left. The base leaves none.
    virtual bool BuildNextPart();
    /// Walks the children of `window` depth first: a child's own children get
    /// the font before the child itself gets it when it is a CustomGrid, so a
    /// grid inside a splitter, a notebook page or another grid's window is
    /// reached. A null window does nothing.
    virtual void ApplyGridFont(wxWindow* window, const wxFont& font);

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CustomPanel);
};
