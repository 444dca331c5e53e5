#pragma once

#include <functional>
#include <locale>
#include <string>

#include <wx/datetime.h>

#include "panels/research/BrokerQuoteUI.h"
#include "tables/TopicTable.h"
#include "ui/PolledRequest.h"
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
/// board. Go asks the chart host for the day's ranking, which the engine
/// merges into its broker quote table; when that ends the panel copies the
/// engine table into a table of its own, whose rows then stay as they are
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
                Today today = &wxDateTime::Today);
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
    /// The fetch has ended, whatever its outcome: the engine table copied in.
    void OnFetchTimer();

    const Servers& m_Servers;
    ReferenceCache& m_Cache;
    TopicTable& m_BrokerQuotes;
    TopicTablePtr m_Rank;
    BrokerQuoteGridTableDT* m_Table = nullptr; // owned by the grid
    int m_Board = 0;
    ScopedSubscription m_Feed;
    PolledRequest<StepSequence> m_Fetch{1000};
};
