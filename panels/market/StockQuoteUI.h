#pragma once

#include <memory>

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class Accounts;
class BoardPanel;
class ReferenceData;
class TIKOProBoardCombo;
class TIKOProIndexCombo;
class TIKOProSectorCombo;
class TIKOProSubSectorCombo;
class TIKOProWatchListCombo;
class UltimateGrid;
class wxMenu;

/// Layout of the stock quote board: a filter row (trading-board picker
/// 1000, sector 1001, sub-sector 1002, index 1003, special notations 1004,
/// each with its tooltip, and the board toggles with the export button) over
/// the grid "StockQuoteGrid"; the refresh timer (1005), the change-mark timer
/// (1006) and the context menu "Order Book" (1007), "Trade Book" (1008),
/// "Complete Book" (1009). Handlers are virtual and skip by default; the
/// destructor unbinds what the constructor bound. GUI thread only.
class StockQuoteUI : public CustomPanel
{
public:
    static constexpr int kTradeBoardPickerId = 1000;
    static constexpr int kSectorPickerId = 1001;
    static constexpr int kSubSectorPickerId = 1002;
    static constexpr int kIndexPickerId = 1003;
    static constexpr int kNotationsPickerId = 1004;
    static constexpr int kRefreshTimerId = 1005;
    static constexpr int kClearMarksTimerId = 1006;
    static constexpr int kOrderBookId = 1007;
    static constexpr int kTradeBookId = 1008;
    static constexpr int kCompleteBookId = 1009;

    StockQuoteUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts);
    ~StockQuoteUI() override;

    TIKOProBoardCombo* m_TradeBoardPicker = nullptr;
    TIKOProSectorCombo* m_SectorPicker = nullptr;
    TIKOProSubSectorCombo* m_SubSectorPicker = nullptr;
    TIKOProIndexCombo* m_IndexPicker = nullptr;
    TIKOProWatchListCombo* m_NotationsPicker = nullptr;
    BoardPanel* m_BoardPanel = nullptr;
    UltimateGrid* m_GridHost = nullptr;
    std::unique_ptr<wxMenu> m_Menu;
    wxTimer m_RefreshTimer;
    wxTimer m_ClearMarksTimer;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnSize(wxSizeEvent& event) { event.Skip(); }
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnClearMarksTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnOrderBook(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTradeBook(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCompleteBook(wxCommandEvent& event) { event.Skip(); }
};
