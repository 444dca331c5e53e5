#pragma once

#include <memory>

#include <wx/panel.h>
#include <wx/timer.h>

class UltimateGrid;
class wxMenu;

/// Layout of the order-book ladder (OrderBook): a grid host filling the
/// panel and the ladder's pop-up menu "Order &Queue" (1006), "&Buy" (1007),
/// "&Sell" (1008), which a right press on the grid host pops up at the
/// mouse (through MenuPopup). Timers 1003, 1009 and 1005 are never started
/// here. The three commands and the three timers reach virtual handlers
/// that skip; the destructor unbinds them before the controls go. Created
/// with the id -1 whatever is passed. GUI thread only.
class ComponentUI3 : public wxPanel
{
public:
    static constexpr int OrderQueueId = 1006;
    static constexpr int BuyId = 1007;
    static constexpr int SellId = 1008;
    static constexpr int TimerId = 1003;
    static constexpr int Timer2Id = 1009;
    static constexpr int Timer3Id = 1005;

    ComponentUI3(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                 const wxString& name = wxPanelNameStr);
    ~ComponentUI3() override;

    /// The grid host ("ID_GRID1").
    UltimateGrid* m_grid = nullptr;
    /// The ladder's pop-up menu, owned by the layout.
    std::unique_ptr<wxMenu> m_menu;
    wxTimer m_timer;
    wxTimer m_timer2;
    wxTimer m_timer3;

protected:
    virtual void OnOrderQueue(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBuy(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSell(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnTimer2(wxTimerEvent& event) { event.Skip(); }
    virtual void OnTimer3(wxTimerEvent& event) { event.Skip(); }

private:
    void OnGridRightDown(wxMouseEvent& event);
};
