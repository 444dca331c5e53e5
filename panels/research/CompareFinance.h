#pragma once

#include <array>
#include <locale>
#include <string>

#include "panels/research/CompareFinanceUI.h"
#include "panels/research/core/FinancialStatementModel.h"
#include "ui/NumberField.h"

class Accounts;
class ComparePage;
class CustomGrid;
class CustomGridTableDT;
class ReferenceData;
class Servers;

/// "Fin Compare" (no window type: a saved workspace does not bring it
/// back): the statements of up to five stocks for one quarter, one column
/// per comparison page, from the financial-report service
/// ("{base}/financeReportByPeriod?period=YYYYMM&stockcode=CODE").
///
/// Go empties the grid and asks for every page with a stock; a page whose
/// stock and period are those of its last answered request reuses that
/// answer and sends nothing. When every asked page has answered, the
/// replies are read in page order (page i's element k into column i + k)
/// and the grid is built. A failed transfer, a status other than 200 or a
/// reply that is not JSON is shown ("FinanceReport: ...") and not
/// remembered: the next Go asks that page again.
///
/// The concerns outlive the panel. GUI thread only.
class CompareFinance : public CompareFinanceUI
{
public:
    static constexpr int kPages = 5;

    CompareFinance(wxWindow* parent, const Servers& servers, ReferenceData& reference, Accounts& accounts,
                   const std::locale& numbers, wxWindowID id = wxID_ANY,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~CompareFinance() override;

    /// The pages' colours first, then the panel's, its two texts' and the grid's.
    void ApplyTheme(const std::string& skin) override;

    /// Asks (or reuses) every page with a stock for the chosen quarter.
    void StartFetches();
    /// Reads page `page`'s answer into the values table; the text to tell
    /// the user, or empty.
    std::string ParsePageReply(int page);
    /// Builds the display table over the columns with a stock code.
    void BuildTable();
    /// Adds the display row of one statement row over those columns.
    void AddStatementRow(const FinancialStatementRow& row);

    CustomGrid* GetGrid() const;
    ComparePage& GetPage(int page) { return *m_Pages[static_cast<size_t>(page)]; }
    FinancialStatementModel& GetModel() { return m_Model; }
    /// Go asked for pages that have not all answered yet.
    bool IsWaiting() const { return m_Waiting; }

protected:
    void OnGo(wxCommandEvent& event) override;
    void OnRefreshTimer(wxTimerEvent& event) override;

private:
    /// Starts the request of `page` for `stock` and `period`, cancelling one still out.
    void FetchPage(ComparePage& page, const std::string& period, const std::string& stock);
    /// Builds once every page asked at the last Go has answered.
    void OnAnswer();

    const Servers& m_Servers;
    FinancialStatementModel m_Model;
    std::array<ComparePage*, kPages> m_Pages{};
    /// The pages asked at the last Go.
    std::array<bool, kPages> m_Asked{};
    CustomGridTableDT* m_GridTable = nullptr; // owned by the grid
    int m_RequestedCount = 0;
    int m_AnsweredCount = 0;
    bool m_Waiting = false;
    /// The year: four digits at most, no grouping mark.
    NumberField m_YearField;
};
