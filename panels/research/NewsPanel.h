#pragma once

#include <locale>
#include <string>

#include <wx/timer.h>

#include "panels/research/NewsPanelUI.h"
#include "transport/thread_request.h"
#include "ui/PolledRequest.h"
#include "ui/core/ScopedSubscription.h"

class CustomGridTableDT;
class Research;
class Servers;
class Session;
class UltimateGrid;
class wxGridEvent;
class wxSplitterWindow;
class wxTextCtrl;
struct TopicTable;

/// "News" (window type 22): the headlines the stream pushes, read in place
/// from the engine's news table and sorted by "Time" ascending, above the
/// article of the headline last clicked.
///
/// The grid rebuilds on its worker once a second (only when the table, the
/// sort or a filter changed). A click on a headline asks the trading server
/// for its article ("newsContent", with the session's cookies); a click
/// while one is out cancels it, so the pane ends with the last headline
/// clicked. The pane shows the article this panel's own request brought, or
/// "The article could not be loaded: " with the reason; the engine's shared
/// article text (Research) is still written with each article. A click
/// below the last headline asks nothing. The panel holds the news feed it is
/// given and drops it when it goes, after its grid stopped reading: the
/// last News panel to go sends the feed's unsubscribe. It saves no state.
/// The concerns and the table outlive the panel. GUI thread only.
class NewsPanel : public NewsPanelUI
{
public:
    static constexpr int kRefreshMs = 1000;

    /// `news` is the engine's news table; `feed` the panel's hold on the
    /// news feed (may hold nothing).
    NewsPanel(wxWindow* parent, TopicTable& news, const Servers& servers, const Session& session,
              Research& research, const std::locale& numbers, ScopedSubscription feed);
    ~NewsPanel() override;

    /// The text pane's and the panel's colours for "Dark", "Material" or
    /// any other skin, then the grid's.
    void ApplyTheme(const std::string& skin) override;

    /// The sequence number of the article asked for last; 0 before any.
    int GetRequestedSequence() const { return m_RequestedSequence; }
    /// An article request is out and its reply not yet shown.
    bool IsLoadingArticle() const { return m_Article.IsBusy(); }

    wxSplitterWindow* m_Splitter = nullptr;
    UltimateGrid* m_Grid = nullptr;
    wxTextCtrl* m_Content = nullptr;
    wxTimer m_RefreshTimer;

protected:
    /// A click on the grid: the headline under it (the click position in
    /// unscrolled coordinates, less the column labels' height) and its
    /// article asked for. Skipped, so that the grid selects the row.
    void OnCellLeftClick(wxGridEvent& event);
    void OnRefreshTimer(wxTimerEvent& event);

private:
    /// Asks for the article of headline `sequenceNo`, dropping one still out.
    void RequestNewsContent(int sequenceNo);
    void OnArticle(int status, const std::string& body);

    const Servers& m_Servers;
    const Session& m_Session;
    Research& m_Research;
    CustomGridTableDT* m_Table = nullptr; // owned by the grid
    ScopedSubscription m_Feed;
    int m_RequestedSequence = 0;
    bool m_SashPlaced = false;
    PolledRequest<thread_wrapper::getrequest_thread> m_Article;
};
