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
class wxMenu;
class wxRichTextCtrl;

/// Layout of the lists of orders the trading server holds for later days
/// (GTC and trailing orders): the account picker (1000), "Refresh" (1001),
/// "Withdraw Selected" (1002), the kind's new-buy (1003) and new-sell (1004)
/// buttons and the filter bar on one row, over the grid host "m_Grid" and,
/// for a kind that has one, the notice shown instead of the grid; the menu
/// with "Withdraw" (1010); the refresh timer (1006), the bulk pace timer (the
/// kind's id) and the fit timer (1011).
///
/// The timers and the menu item reach virtual handlers that skip; the
/// buttons are the window class's to bind. A right press on the panel itself
/// pops the menu up at the pointer (through MenuPopup). The refresh timer
/// fires first 200 ms after construction. `reference` and `accounts` are the
/// filter bar's and outlive the panel. GUI thread only.
class HeldOrderListUI : public CustomPanel
{
public:
    static constexpr int AccountPickerId = 1000;
    static constexpr int RefreshId = 1001;
    static constexpr int WithdrawSelectedId = 1002;
    static constexpr int NewBuyId = 1003;
    static constexpr int NewSellId = 1004;
    static constexpr int RefreshTimerId = 1006;
    static constexpr int WithdrawMenuId = 1010;
    static constexpr int FitTimerId = 1011;

    /// What tells the two kinds' layouts apart.
    struct Labels
    {
        const char* newBuy;
        const char* newSell;
        /// The bulk withdrawal's pace timer.
        int bulkTimerId;
        /// A notice (a read-only rich text) shares the grid's place.
        bool notice;
    };

    HeldOrderListUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, const Labels& labels,
                    wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                    const wxString& name = wxPanelNameStr);
    ~HeldOrderListUI() override;

    TIKOProAccountCombo* m_AccountCombo = nullptr;
    CustomButton* m_RefreshButton = nullptr;
    CustomButton* m_WithdrawSelectedButton = nullptr;
    CustomButton* m_NewBuyButton = nullptr;
    CustomButton* m_NewSellButton = nullptr;
    BoardPanel* m_BoardPanel = nullptr;
    UltimateGrid* m_Grid = nullptr;
    /// Null for a kind without a notice.
    wxRichTextCtrl* m_Notice = nullptr;
    std::unique_ptr<wxMenu> m_Menu;
    wxTimer m_RefreshTimer;
    wxTimer m_BulkTimer;
    wxTimer m_FitTimer;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnWithdrawSelectedTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnWithdrawMenu(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFitTimer(wxTimerEvent& event) { event.Skip(); }
    /// Pops the menu up at `position` (this panel's client coordinates).
    void ShowMenu(const wxPoint& position);

private:
    void BindHandlers(bool bind);
    void OnRightDown(wxMouseEvent& event);
};
