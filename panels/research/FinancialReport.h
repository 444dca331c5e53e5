#pragma once

#include <locale>
#include <string>

#include "panels/research/FinanceReportUI.h"
#include "panels/research/core/FinancialStatementModel.h"
#include "transport/thread_request.h"
#include "ui/PolledRequest.h"

class BoardPanelExportXLSEvent;
class BoardPanelGoEvent;
class CustomGrid;
class CustomGridTableDT;
class Servers;

/// "Fin Report" (window type 31): the financial statements of one stock
/// over up to 60 periods, one column per period, from the financial-report
/// service ("{base}/newFR/{period}/{stock}").
///
/// Go asks again only for a new, non-empty stock or another period; a
/// request still out is then cancelled and its reply never shown. The reply
/// fills the values table, and the grid is built from the statement layout.
/// A failed transfer, a status other than 200 or a reply that is not JSON is
/// shown ("FinanceReport: ...") and forgotten, so the same Go asks again.
/// The export writes the grid to "Exports/FinanceReport_<stock>.xlsx", the
/// period as its sheet. Nothing is restored from a saved workspace.
///
/// The concerns outlive the panel. GUI thread only.
class FinancialReport : public FinanceReportUI
{
public:
    static constexpr int kPeriodColumns = 60;

    FinancialReport(wxWindow* parent, const Servers& servers, ReferenceData& reference, Accounts& accounts,
                    const std::locale& numbers, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~FinancialReport() override;

    /// The panel's and the grid's colours for "Material", "Dark" or any other name.
    void ApplyTheme(const std::string& skin) override;
    /// Always empty: a restored panel starts with no stock and "every".
    wxString GetParam() const override;

    /// Adds the display row of one statement row over the last reply's periods.
    void AddStatementRow(const FinancialStatementRow& row);
    /// Builds the display table from the values table over the last reply's periods.
    void BuildTable();

    CustomGrid* GetGrid() const;
    FinancialStatementModel& GetModel() { return m_Model; }
    /// A request is out and its reply not yet shown.
    bool IsFetching() const { return m_Fetch.IsBusy(); }
    /// The periods of the last reply read.
    int GetPeriodCount() const { return m_PeriodCount; }

protected:
    void OnRefreshTimer(wxTimerEvent& event) override;

private:
    void OnGo(BoardPanelGoEvent& event);
    void OnExportXLS(BoardPanelExportXLSEvent& event);
    /// Starts the request of `stock` over `period`, cancelling one still out.
    void FetchReport(const std::string& period, const std::string& stock);
    void OnReply(int status, const std::string& body);
    /// Reads a reply into the values table; the text to tell the user, or empty.
    std::string ParseReply(int status, const std::string& body);

    const Servers& m_Servers;
    FinancialStatementModel m_Model;
    CustomGridTableDT* m_GridTable = nullptr; // owned by the grid
    /// The stock and period of the last request.
    wxString m_Stock;
    wxString m_Period;
    /// The last request failed: the same Go asks again.
    bool m_Failed = false;
    int m_PeriodCount = 0;
    /// The columns are fitted once the grid shows a new build.
    bool m_FitPending = false;
    PolledRequest<thread_wrapper::getrequest_thread> m_Fetch{1000};
};
