#pragma once

#include <memory>

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class CustomButton;
class TIKOProAccountCombo;
class wxBoxSizer;
class wxMenu;
class wxStaticBitmap;
class wxStaticText;

/// Layout of the conditional-order list: a top row with the picture
/// "orderlist.png", the account picker (1000), "Refresh" (1001), "Activate
/// Selected" (1002), "Deactivate Selected" (1003), "Add" (1004) and the
/// notice, over an empty area (m_GridSizer) where the window class puts its
/// grid; eleven timers and the grid's four-item menu.
///
/// Only the repaint timer (1006, every 200 ms) runs from the construction
/// on. The background erase, the timers and the menu items reach virtual
/// handlers that skip; the buttons and the picker are the window class's to
/// bind. A right press on the panel itself pops the menu up at the pointer
/// (through MenuPopup); one on a child control does not. The destructor
/// unbinds what the constructor bound. GUI thread only.
class ConditionalOrderListUI : public CustomPanel
{
public:
    enum
    {
        ID_ACCOUNT = 1000,
        ID_REFRESH = 1001,
        ID_ACTIVATE_SELECTED = 1002,
        ID_DEACTIVATE_SELECTED = 1003,
        ID_ADD = 1004,
        ID_PIN_TIMER = 1005,
        ID_REPAINT_TIMER = 1006,
        ID_LIST_TIMER = 1007,
        ID_DELETE_TIMER = 1008,
        ID_ACTIVATE_TIMER = 1009,
        ID_NEW_ORDER_TIMER = 1010,
        ID_EDIT_DELETE_TIMER = 1011,
        ID_EDIT_SUBMIT_TIMER = 1012,
        ID_ACTIVATE_SELECTED_TIMER = 1013,
        ID_DEACTIVATE_SELECTED_TIMER = 1014,
        ID_ACTIVATE_MENU = 1015,
        ID_EDIT_MENU = 1016,
        ID_DELETE_MENU = 1017,
        ID_CLONE_MENU = 1018,
        ID_OVERLAY_TIMER = 1019,
    };
    static constexpr int RepaintMilliseconds = 200;

    ConditionalOrderListUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                           const wxString& name = wxPanelNameStr);
    ~ConditionalOrderListUI() override;

    // The controls in creation order; the window class and tests read them.
    wxStaticBitmap* m_Icon = nullptr;
    TIKOProAccountCombo* m_AccountCombo = nullptr;
    CustomButton* m_RefreshButton = nullptr;
    CustomButton* m_ActivateSelectedButton = nullptr;
    CustomButton* m_DeactivateSelectedButton = nullptr;
    CustomButton* m_AddButton = nullptr;
    wxStaticText* m_Notice = nullptr;
    /// Empty; the window class adds its grid.
    wxBoxSizer* m_GridSizer = nullptr;
    wxTimer m_PinTimer;
    wxTimer m_RepaintTimer;
    wxTimer m_ListTimer;
    wxTimer m_DeleteTimer;
    wxTimer m_ActivateTimer;
    wxTimer m_NewOrderTimer;
    wxTimer m_EditDeleteTimer;
    wxTimer m_EditSubmitTimer;
    wxTimer m_ActivateSelectedTimer;
    wxTimer m_DeactivateSelectedTimer;
    wxTimer m_OverlayTimer;
    std::unique_ptr<wxMenu> m_Menu;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnPinTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnRepaintTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnListTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnDeleteTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnActivateTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnNewOrderTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnEditDeleteTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnEditSubmitTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnActivateSelectedTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnDeactivateSelectedTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnActivateMenu(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEditMenu(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDeleteMenu(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCloneMenu(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOverlayTimer(wxTimerEvent& event) { event.Skip(); }

private:
    void OnRightDown(wxMouseEvent& event);
    void BindHandlers(bool bind);
};
