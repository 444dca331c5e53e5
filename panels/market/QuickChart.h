#pragma once

#include <string>

#include <wx/string.h>

#include "panels/market/ChartSite.h"
#include "panels/market/core/ChartPages.h"
#include "ui/CallbackTimer.h"
#include "ui/CustomPanel.h"

class wxCloseEvent;
class wxWebView;
class wxWebViewEvent;

/// "QChart" (window type 32): the chart host's quick chart, docked in the
/// workspace. The panel is known to the host by a random id, its only saved
/// state, so a restored layout reopens the same chart (its settings stay on
/// the host's side). The page tells the stock it shows and the stock's
/// instrument type through "wx_msg" messages; every five minutes the panel
/// also asks the page itself. Both live only in memory. The page brings its
/// own theme and fonts. GUI thread only.
class QuickChart : public CustomPanel
{
public:
    QuickChart(wxWindow* parent, const ChartSite& site);

    /// The random id.
    wxString GetParam() const override;
    /// Opens the page of the random id `param` (a new id for an empty text,
    /// or for one that is not made of the id's characters): the web view is
    /// made here, as big as the parent less 30 pixels of height. True.
    bool SetParam(const wxString& param) override;

    /// The close event: the web view is closed and the close goes on.
    void OnClose(wxCloseEvent& event);
    /// A "wx_msg" message: its lines set the symbol and the instrument type
    /// in turn; a line that is not JSON shows "ChartIQ: %d" with the
    /// parser's error code and ends the message.
    void OnScriptMessage(wxWebViewEvent& event);
    /// One tick of the five-minute poll: the page is asked for "g_currStock;"
    /// and "g_instType;", and their results (ScriptResult events) replace
    /// the symbol and the type; a script that fails changes nothing.
    void OnPollTimer();

    const std::string& GetSymbol() const { return m_PageState.symbol; }
    const std::string& GetInstrumentType() const { return m_PageState.type; }
    /// Null until SetParam.
    wxWebView* GetWebView() const { return m_WebView; }
    bool IsPolling() const { return m_PollTimer.IsRunning(); }

protected:
    /// A panel of `windowType` showing `page`, polled when `polled`.
    QuickChart(wxWindow* parent, const ChartSite& site, int windowType, ChartPages::Page page, bool polled);
    /// The view's settings and events once it is made; QuickChart's turn
    /// off the context menu and developer tools and take the page's messages.
    virtual void ConnectWebView(wxWebView& view);

private:
    void OnScriptResult(wxWebViewEvent& event);

    const ChartSite m_Site;
    const ChartPages::Page m_Page;
    std::string m_RandomId;
    ChartPages::PageState m_PageState;
    wxWebView* m_WebView = nullptr;
    CallbackTimer m_PollTimer{[this]
                              {
                                  OnPollTimer();
                              }};
};
