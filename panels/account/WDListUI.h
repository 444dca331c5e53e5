#pragma once

#include <memory>

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class Accounts;
class BoardPanel;
class CustomButton;
class ReferenceData;
class TIKOProAccountCombo;
class UltimateGrid;
class wxGridEvent;
class wxMenu;

/// Layout of the withdrawal request list: the account picker (1000),
/// "Refresh" (1001), "New Cash Withdraw" (1002) and the board bar over the
/// grid host "m_Grid", and the context menu with "Cancel" (1003).
///
/// The background erase, "Cancel", the repaint timer and a right click on a
/// grid cell reach virtual handlers that skip; a right press on the grid host
/// outside its grid pops the menu up there. The repaint timer fires first
/// 200 ms after construction. GUI thread only.
class WDListUI : public CustomPanel
{
public:
    static constexpr int AccountId = 1000;
    static constexpr int RefreshId = 1001;
    static constexpr int NewWithdrawId = 1002;
    static constexpr int CancelId = 1003;

    WDListUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id = wxID_ANY,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
    ~WDListUI() override;

    TIKOProAccountCombo* m_AccountCombo = nullptr;
    CustomButton* m_RefreshButton = nullptr;
    CustomButton* m_NewWithdrawButton = nullptr;
    BoardPanel* m_Board = nullptr;
    UltimateGrid* m_Grid = nullptr;
    std::unique_ptr<wxMenu> m_Menu;
    wxTimer m_RefreshTimer;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnCancelMenu(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnCellRightClick(wxGridEvent& event);
    virtual void OnHostRightDown(wxMouseEvent& event);
    /// Pops the context menu up at `position` (this panel's client coordinates).
    void ShowMenu(const wxPoint& position);
};
