#pragma once

#include <memory>

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class CustomButton;
class TIKOProAccountCombo;
class UltimateGrid;
class wxAuiNotebook;
class wxGridEvent;
class wxMenu;
class wxPanel;

/// Layout of the rights request list: the account picker (1000) and
/// "Refresh" (1001) over a notebook of two pages, "Available Rights" (the
/// grid host m_RightsAvailGrid, its menu "Request") and "My Requests" (the
/// grid host m_Grid, its menu "Cancel").
///
/// Left clicks and right clicks on either grid's cells, a right press on a
/// grid host outside its grid, the menu items and the refresh timer reach
/// virtual handlers; the right presses pop the page's menu up there, the
/// others skip. The refresh timer fires first 200 ms after construction.
/// The destructor unbinds what the constructor bound. GUI thread only.
class RightsRequestListUI : public CustomPanel
{
public:
    static constexpr int AccountId = 1000;
    static constexpr int RefreshId = 1001;
    static constexpr int RequestMenuId = 1003;
    static constexpr int CancelMenuId = 1004;

    RightsRequestListUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                        const wxString& name = wxPanelNameStr);
    ~RightsRequestListUI() override;

    TIKOProAccountCombo* m_AccountCombo = nullptr;
    CustomButton* m_RefreshButton = nullptr;
    wxAuiNotebook* m_Notebook = nullptr;
    wxPanel* m_AvailablePage = nullptr;
    UltimateGrid* m_RightsAvailGrid = nullptr;
    wxPanel* m_RequestsPage = nullptr;
    UltimateGrid* m_Grid = nullptr;
    std::unique_ptr<wxMenu> m_AvailableMenu;
    std::unique_ptr<wxMenu> m_RequestMenu;
    wxTimer m_RefreshTimer;

protected:
    virtual void OnRequestMenu(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCancelMenu(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRefresh(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnAvailableCellLeftClick(wxGridEvent& event);
    virtual void OnRequestCellLeftClick(wxGridEvent& event);
    virtual void OnAvailableCellRightClick(wxGridEvent& event);
    virtual void OnRequestCellRightClick(wxGridEvent& event);
    /// Pops `menu` up at the mouse (on the panel, so its items reach this layout's handlers).
    void ShowMenuAtMouse(wxMenu& menu);

private:
    void OnAvailableHostRightDown(wxMouseEvent& event);
    void OnRequestHostRightDown(wxMouseEvent& event);
};
