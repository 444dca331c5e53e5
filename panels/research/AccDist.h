#pragma once

#include <functional>
#include <locale>
#include <string>

#include <wx/datetime.h>

#include "panels/research/AccDistUI.h"
#include "panels/research/core/AccDistAvgSummary.h"
#include "panels/research/core/AccDistRows.h"
#include "tables/TopicTable.h"
#include "transport/thread_request.h"
#include "ui/PolledRequest.h"
#include "ui/core/ExchangeDateTime.h"

class BoardPanelExportXLSEvent;
class BoardPanelGoEvent;
class CustomGrid;
class ReferenceCache;
class Servers;

/// "AccDist" (window type 33): which brokers accumulated one stock (net
/// buyers, "Top Acc" on the left, the largest net volume first) and which
/// distributed it ("Top Dist" on the right, the largest net sale first) over
/// a range of days, on one board, for all, foreign or domestic investors.
/// Go asks the chart host, without the session's cookies; the reply fills
/// both private tables, which each new query empties first, so a failed
/// transfer leaves both grids empty. The concerns outlive the panel. GUI
/// thread only.
class AccDist : public AccDistUI
{
public:
    using Today = std::function<wxDateTime()>;

    AccDist(wxWindow* parent, ReferenceData& reference, Accounts& accounts, const Servers& servers,
            ReferenceCache& cache, const std::locale& numbers, Today today = &ExchangeToday);
    ~AccDist() override;

    void ApplyTheme(const std::string& skin) override;
    /// "CODE.BOARD.FD.START.END[left grid][right grid]".
    wxString GetParam() const override;
    /// Restores that text and asks again when it names a stock and two
    /// readable dates. Always true.
    bool SetParam(const wxString& param) override;

    /// Empties both tables and asks for `path` on the chart host.
    void StartFetch(const std::string& path);
    /// A query is out and its reply not yet read.
    bool IsFetching() const { return m_Fetch.IsBusy(); }
    /// The query the bar holds now.
    AccDistRows::State Query() const;

    DataTable& GetAccTable() { return m_TopAccTable->Table; }
    DataTable& GetDistTable() { return m_TopDistTable->Table; }
    CustomGrid& GetAccGrid() const;
    CustomGrid& GetDistGrid() const;
    BoardPanel& GetBar() { return *m_BoardPanel; }
    /// The workbook the export writes for the bar's stock.
    std::string ExportPath() const;

protected:
    void OnRefreshTimer(wxTimerEvent& event) override;

private:
    void OnGo(BoardPanelGoEvent& event);
    void OnExportXLS(BoardPanelExportXLSEvent& event);
    /// The reply of the query out: both tables filled, Go enabled again.
    void ProcessAccDist(int status, const std::string& body);
    void SetDates(const wxDateTime& start, const wxDateTime& end);

    const Servers& m_Servers;
    ReferenceCache& m_Cache;
    TopicTablePtr m_TopAccTable;
    TopicTablePtr m_TopDistTable;
    AccDistBuyAvgSummary m_BuyAvg;
    AccDistSellAvgSummary m_SellAvg;
    PolledRequest<thread_wrapper::getrequest_thread> m_Fetch{200};
};
