#pragma once

#include <locale>
#include <string>

#include "panels/market/RunningTradeUI.h"
#include "ui/core/ScopedSubscription.h"

class OrderBoardPanelEvent;
class RunningTradeGridTableDT;
class Subscriptions;
struct TopicTable;

/// "Running Trade" (window type 1): every trade of the market as it comes,
/// one per screen line, written on the next line and wrapping to the top;
/// the colour of "Time" and "Code" changes just below the newest trade.
///
/// It shows the engine's ring of the last 250 trades and holds the
/// running-trade feed it is given (taken by the workspace before the panel
/// is built); the hold goes with the panel, and the last one empties the
/// ring and stops the feed. The "All"/"Syariah" selector, shown only to a
/// syariah-account user, sets the filter the engine applies to arriving
/// trades; it is one value for the whole program, and every refresh brings
/// the selector in line with it. The lines follow the panel's height at
/// once, their trades at the next trade. GUI thread only; the concerns and
/// the ring outlive the panel.
class RunningTrade : public RunningTradeUI
{
public:
    RunningTrade(wxWindow* parent, Subscriptions& subscriptions, TopicTable& ring, bool syariahUser,
                 const std::locale& numbers, ScopedSubscription feed, int id = wxID_ANY,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~RunningTrade() override;

    /// The grid's skin; nothing else changes colour.
    void ApplyTheme(const std::string& skin) override;
    /// "[" + the grid's settings + "]".
    wxString GetParam() const override;
    /// The grid's settings from the text between the first "[" and the next "]"; true.
    bool SetParam(const wxString& text) override;

    RunningTradeGridTableDT& GetTable() { return *m_Table; }
    /// One refresh tick now (what the timer does).
    void RefreshNow();

protected:
    /// Does nothing and does not skip: the grid covers the panel.
    void OnEraseBackground(wxEraseEvent& event) override;
    void OnRefreshTimer(wxTimerEvent& event) override;
    /// Sets the engine's filter to the selector's index (0 "All", 1 "Syariah").
    void OnSelectorChanged(OrderBoardPanelEvent& event);
    /// n from the grid's height and first row; then the grid lays itself out.
    void OnGridSize(wxSizeEvent& event);

private:
    /// Tells the toolkit grid the table's row count when n changed.
    void SyncLineCount();

    Subscriptions& m_Subscriptions;
    RunningTradeGridTableDT* m_Table = nullptr; // owned by the grid
    ScopedSubscription m_Feed;
};
