#pragma once

#include <memory>

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class CustomButton;
class UltimateGrid;
class wxGridEvent;
class wxMenu;

/// Layout of "My Devices": the "Refresh" button (1000) on a row of its own
/// over the grid host "m_Grid", and the context menu with "Remove" (1001).
///
/// The background erase, "Remove", the refresh timer and a right click on a
/// grid cell reach virtual handlers that skip; a right press on the grid host
/// outside its grid reaches OnHostRightDown, which by default pops the menu
/// up there (through MenuPopup). The refresh timer fires first 200 ms after
/// construction. The destructor unbinds what the constructor bound.
/// GUI thread only.
class TrustedDeviceListUI : public CustomPanel
{
public:
    static constexpr int RefreshId = 1000;
    static constexpr int RemoveId = 1001;

    TrustedDeviceListUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                        const wxString& name = wxPanelNameStr);
    ~TrustedDeviceListUI() override;

    CustomButton* m_RefreshButton = nullptr;
    UltimateGrid* m_Grid = nullptr;
    std::unique_ptr<wxMenu> m_Menu;
    wxTimer m_RefreshTimer;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnRemoveMenu(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnCellRightClick(wxGridEvent& event);
    virtual void OnHostRightDown(wxMouseEvent& event);
    /// Pops the context menu up at `position` (this panel's client coordinates).
    void ShowMenu(const wxPoint& position);
};
