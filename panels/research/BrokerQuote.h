#pragma once

#include <functional>
#include <locale>
#include <string>

#include <wx/datetime.h>

#include "panels/research/BrokerQuoteUI.h"
#include "tables/TopicTable.h"
#include "ui/PolledRequest.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/ScopedSubscription.h"
#include "ui/core/StepSequence.h"

class BoardPanelBoardEvent;
class BoardPanelExportXLSEvent;
class BoardPanelGoEvent;
class BrokerQuoteGridTableDT;
class CustomGrid;
class ReferenceCache;
class Servers;

/// "Broker Ranking" (window type 7): every broker's trades, shares and
/// value of one day, bought, sold and net, for the whole market or one
/// board. Go asks the chart host for the day's ranking. For today (or a
/// later day) the engine merges it into its broker quote table, beside the
/// live feed's figures, and the panel copies that table when the fetch ends;
/// a past day is read into a table of that fetch alone, so its rows hold
/// only that day's figures (a board the reply lacks reads 0) and the live
/// table keeps today's. Either way the panel's own table then stays as it is
/// until the next fetch. A board toggle shows another block of the same
/// rows, asking nothing. The panel holds the broker quote feed it is given
/// and drops it when it goes. The concerns outlive the panel. GUI thread only.
class BrokerQuote : public BrokerQuoteUI
{
public:
    using Today = std::function<wxDateTime()>;
    /// After a fetch or a board change the grid refreshes once, this much later.
    static constexpr int kSettleMs = 50;

    BrokerQuote(wxWindow* parent, ReferenceData& reference, Accounts& accounts, const Servers& servers,
                TopicTable& brokerQuotes, const std::locale& numbers, ScopedSubscription feed,
                Today today = &ExchangeToday);
    ~BrokerQuote() override;

    void ApplyTheme(const std::string& skin) override;
    /// "[grid settings].YYYY-MM-DD" of the bar's date.
    wxString GetParam() const override;
    /// Restores that text and fetches its date when it is readable. True.
    bool SetParam(const wxString& param) override;
    /// Empties the panel's table and fetches the ranking of `date`
    /// ("YYYY-MM-DD"); Go stays disabled until it ends.
    void StartFetch(const std::string& date);
    /// A fetch is out and its rows not yet copied.
    bool IsFetching() const { return m_Fetch.IsBusy(); }
    /// The board whose block the grid shows (0 all, 1 RG, 2 NG, 3 TN).
    int GetBoard() const { return m_Board; }
    /// The workbook the export writes for the bar's date; empty without one.
    std::string ExportPath() const;

    DataTable& GetRankTable() { return m_Rank->Table; }
    CustomGrid& GetGrid() const;
    BoardPanel& GetBar() { return *m_BoardPanel; }
    const ScopedSubscription& GetFeed() const { return m_Feed; }

protected:
    void OnEraseBackground(wxEraseEvent& event) override;
    void OnRefreshTimer(wxTimerEvent& event) override;

private:
    void OnGo(BoardPanelGoEvent& event);
    void OnBoard(BoardPanelBoardEvent& event);
    void OnExportXLS(BoardPanelExportXLSEvent& event);
    /// The fetch has ended, whatever its outcome: the table it read into
    /// (the engine's, or the past day's own) copied in.
    void OnFetchTimer();

    const Servers& m_Servers;
    ReferenceCache& m_Cache;
    TopicTable& m_BrokerQuotes;
    TopicTablePtr m_Rank;
    /// Today's date, which tells a past day from today.
    Today m_Today;
    /// The past day's table of the fetch out or last ended; null for today.
    TopicTablePtr m_PastDay;
    BrokerQuoteGridTableDT* m_Table = nullptr; // owned by the grid
    int m_Board = 0;
    ScopedSubscription m_Feed;
    PolledRequest<StepSequence> m_Fetch{1000};
};
