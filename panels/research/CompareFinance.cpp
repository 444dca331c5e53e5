/*
 * Compares the statements of several stocks for one quarter, with a request per page and one
 * shared model behind the grid. Go checks the year, empties the model and starts the fetches; each
 * reply is stored on its page, and OnAnswer waits until no asked page is busy before it reads them
 * all and builds the table. The pages keep their last answer, so an unchanged stock and period
 * costs no new request. The set of asked pages and the waiting flag belong to the last Go, and a
 * new Go replaces them.
 */
#include "panels/research/CompareFinance.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/servers/Servers.h"
#include "panels/research/ComparePage.h"
#include "panels/research/FinancePanelColours.h"
#include "panels/research/StatementGrid.h"
#include "panels/research/core/FinanceReportRequest.h"
#include "ui/CustomGrid.h"
#include "ui/ModalPrompt.h"
#include "ui/UltimateGrid.h"
#include "ui/core/Utf8.h"

namespace
{
/// A year: digits only, since grouping would put separators into the period.
NumberFieldKind YearKind()
{
    NumberFieldKind kind = NumberFieldKind::Whole(9999);
    kind.grouped = false;
    return kind;
}
} // namespace

// The base class has already created the year text and its label when the initialisers run, so the
// year field can bind to them there.
CompareFinance::CompareFinance(wxWindow* parent, const Servers& servers, ReferenceData& reference,
                               Accounts& accounts, const std::locale& numbers, wxWindowID id,
                               const wxPoint& pos, const wxSize& size)
    : CompareFinanceUI(parent, id, pos, size, wxTAB_TRAVERSAL, wxEmptyString), m_Servers(servers),
      m_Model(StatementValues::Texts, kPages, numbers),
      m_YearField(*m_YearText, *m_YearLabel, YearKind(), numbers)
{
    // The loop variable is a reference to the pointer, so each new page is stored in its array
    // slot.
    for (ComparePage*& page : m_Pages)
    {
        page = new ComparePage(this, reference, accounts);
        // The layout put a spacer of proportion 2 in this row, so with five pages of 1 there are 7
        // shares: a row of 1400 pixels gives 400 to the spacer and 200 to each page, if their
        // minimum sizes allow it.
        m_PageSizer->Add(page, 1, wxALL, 0);
    }
    Layout();

    m_GridTable = StatementGrid::Show(*m_Grid, m_Model, numbers, 240, false, true);
    Layout();
    // Started last, so that the first tick finds the grid already joined to its table.
    m_RefreshTimer.Start(StatementGrid::kRefreshMs);
}

CompareFinance::~CompareFinance()
{
    // The pages go later, with the panel's children: no answer of theirs
    // may reach this panel once its model is gone.
    for (ComparePage* page : m_Pages)
        page->m_Fetch.Cancel();
    // The ticks work on the grid, so they end before the grid's table is released.
    m_RefreshTimer.Stop();
    StatementGrid::Release(*m_Grid, *m_GridTable);
}

CustomGrid* CompareFinance::GetGrid() const
{
    return m_Grid->GetGrid();
}

void CompareFinance::ApplyTheme(const std::string& skin)
{
    for (ComparePage* page : m_Pages)
        page->ApplyTheme(skin);
    // The element type is spelled out because the three pointers have different types, from which
    // none could be deduced.
    for (wxWindow* window : std::initializer_list<wxWindow*>{this, m_CompareLabel, m_YearLabel})
        SetFinanceColours(*window, skin);
    m_Grid->ApplyTheme(skin);
    Refresh();
}

void CompareFinance::OnGo(wxCommandEvent& /*event*/)
{
    // Without a year every report asked for is empty: only the headings would show.
    if (!m_YearField.Validate())
        return;
    // With no stock on any page the year may stay blank: Go then runs on, empties the grid and
    // sends nothing.
    const bool anyStock =
        std::any_of(m_Pages.begin(), m_Pages.end(), [](const auto& page) { return !page->m_Stock.empty(); });
    if (anyStock && m_YearText->GetValue().Strip(wxString::both).empty())
    {
        ModalPrompt::ShowMessage(_("Please fill in the year to compare."), wxMessageBoxCaptionStr,
                                 wxOK | wxCENTRE, this);
        return;
    }
    m_RequestedCount = 0;
    m_AnsweredCount = 0;
    // The old columns go before the requests start, so the former comparison does not stand under
    // the new period while answers are awaited.
    StatementGrid::Change(m_RefreshTimer, *m_Grid, [this] { m_Model.Clear(); });
    StartFetches();
}

void CompareFinance::StartFetches()
{
    const std::optional<double> year = m_YearField.Value();
    // A year of 2024 is formatted without decimals, as "2024"; when the field yields no value, the
    // raw text is passed on. The quarter goes in as the index of the choice.
    const std::string period = FinanceReportRequest::ComparePeriod(
        year ? fmt::format("{:.0f}", *year) : Utf8(m_YearText->GetValue()), m_PeriodChoice->GetSelection());
    const wxString periodText = wxString::FromUTF8(period);
    m_RequestedCount = 0;
    for (size_t i = 0; i < m_Pages.size(); ++i)
    {
        ComparePage& page = *m_Pages[i];
        // Fixed at this moment: a page that gets its first stock after Go is neither waited for
        // nor read until the next one.
        m_Asked[i] = !page.m_Stock.empty();
        if (!m_Asked[i])
            continue;
        // Counted before the reuse test below, because a page that serves its old answer also
        // counts as answered in OnAnswer.
        ++m_RequestedCount;
        // The same stock and period: the page's answer (or the request still
        // out for it) serves again.
        if (page.m_LastStock == page.m_Stock && page.m_LastPeriod == periodText)
            continue;
        // Noted on sending, not on answering, so a second Go for the same stock and period leaves
        // the running request alone.
        page.m_LastStock = page.m_Stock;
        page.m_LastPeriod = periodText;
        FetchPage(page, period, Utf8(page.m_Stock));
    }
    m_Waiting = m_RequestedCount > 0;
    // If every asked page reuses a finished answer, no callback will come, and this call builds
    // the table at once.
    OnAnswer();
}

void CompareFinance::FetchPage(ComparePage& page, const std::string& period, const std::string& stock)
{
    // Prepare() cancels a request still out: its reply is never read.
    thread_wrapper::getrequest_thread& request = page.m_Fetch.Prepare();
    request.m_Url = FinanceReportRequest::PeriodUrl(m_Servers.Get().m_FinanceReportBase, period, stock);
    // The report service gets no session cookie.
    request.m_Cookies.clear();
    request.m_Transfer = m_Servers.GetTransfer();
    // The old answer is dropped together with its request, so it cannot be read as the reply to
    // the new one.
    page.m_Status = 0;
    page.m_Reply.clear();
    ComparePage* asked = &page;
    // The callback holds plain pointers to the panel and the page; the destructor's Cancel() calls
    // keep it from running after either is gone.
    page.m_Fetch.Start(
        [this, asked](int status, const std::string& body)
        {
            asked->m_Status = status;
            asked->m_Reply = body;
            // Forgotten as soon as it fails, not only when the replies are read: a Go pressed
            // while other pages are still out then asks this page again.
            if (!FinanceReportRequest::FailureText(status, body).empty())
                asked->ForgetAnswer();
            OnAnswer();
        });
}

void CompareFinance::OnAnswer()
{
    // An answer that arrives when nothing is awaited stays on its page for reuse but builds
    // nothing.
    if (!m_Waiting)
        return;
    // Counted afresh from the pages, not added up per callback, so a request that was cancelled
    // and restarted cannot count twice. With three pages asked and one still busy the count is 2,
    // and the method returns.
    m_AnsweredCount = 0;
    for (size_t i = 0; i < m_Pages.size(); ++i)
        if (m_Asked[i] && !m_Pages[i]->m_Fetch.IsBusy())
            ++m_AnsweredCount;
    if (m_AnsweredCount < m_RequestedCount)
        return;
    m_Waiting = false;
    // Read in page order whatever order the answers came in, so a page whose
    // reply runs into the next page's column always yields to that page.
    std::vector<std::string> failures;
    StatementGrid::Change(m_RefreshTimer, *m_Grid,
                          [&]
                          {
                              // The model is emptied and read again from every asked page, reused
                              // answers included. A page that failed does not stop the others from
                              // being shown.
                              m_Model.Clear();
                              for (int i = 0; i < kPages; ++i)
                              {
                                  if (!m_Asked[static_cast<size_t>(i)])
                                      continue;
                                  std::string failure = ParsePageReply(i);
                                  if (!failure.empty())
                                      failures.push_back(std::move(failure));
                              }
                              BuildTable();
                          });
    // Told after the table is built and the waiting flag is down; the texts are in a local list,
    // so they do not depend on the pages any more.
    for (const std::string& failure : failures)
        ModalPrompt::ShowMessage(wxString::FromUTF8(failure), wxMessageBoxCaptionStr);
}

std::string CompareFinance::ParsePageReply(int page)
{
    ComparePage& asked = *m_Pages[static_cast<size_t>(page)];
    std::string failure = FinanceReportRequest::FailureText(asked.m_Status, asked.m_Reply);
    // An empty reply that counts as no failure is not parsed: it adds no values, gives no message
    // and stays remembered.
    if (failure.empty() && !asked.m_Reply.empty())
    {
        const StatementReading reading = m_Model.ReadPage(asked.m_Reply, page, Utf8(asked.m_Stock));
        if (!reading.parsed)
            failure = FinanceReportRequest::ParseFailureText(reading.parseError);
    }
    // Covers the failure found only here, a body that does not parse; for a failed transfer or
    // status it repeats harmlessly what the callback did.
    if (!failure.empty())
        asked.ForgetAnswer();
    return failure;
}

void CompareFinance::BuildTable()
{
    m_Model.BuildTable("STOCK", "Stock", m_Model.CompareColumns());
}

void CompareFinance::AddStatementRow(const FinancialStatementRow& row)
{
    // Uses the same column choice as BuildTable, so that the row's cells line up with the
    // headings.
    m_Model.AddStatementRow(row, m_Model.CompareColumns());
}

void CompareFinance::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    StatementGrid::Tick(*this, *m_Grid);
}
