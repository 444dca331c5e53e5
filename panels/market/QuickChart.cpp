/*
 * Hosts a chart page in a web view and keeps track of what the page shows. The constructor makes
 * no view; SetParam does, from a saved id or a new one, and replaces the view on each call. The
 * page reports through script messages, and the poll timer asks it for two variables whose results
 * return as events. Both paths write to m_PageState.
 */
#include "panels/market/QuickChart.h"

#include <optional>

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/webview.h>

#include "ui/ModalPrompt.h"
#include "ui/core/Utf8.h"

namespace
{
constexpr int QuickChartPollMilliseconds = 5 * 60 * 1000;
/// The part of the parent's height the panel leaves free.
constexpr int QuickChartHeightMargin = 30;

/// An id the page address can carry as it is: the characters of made ids only.
bool QuickChartIsIdText(const std::string& text)
{
    // The empty test is needed: find_first_not_of finds nothing in an empty text, which would
    // otherwise pass as an id.
    return !text.empty() && text.find_first_not_of(ChartPages::kIdAlphabet) == std::string::npos;
}
} // namespace

QuickChart::QuickChart(wxWindow* parent, const ChartSite& site)
    : QuickChart(parent, site, 32, ChartPages::Page::QuickChart, true)
{
}

QuickChart::QuickChart(wxWindow* parent, const ChartSite& site, int windowType, ChartPages::Page page,
                       bool polled)
    : CustomPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "wxID_ANY"),
      m_Site(site), m_Page(page)
{
    WindowType = windowType;
    Layout();
    Bind(wxEVT_CLOSE_WINDOW, &QuickChart::OnClose, this);
    // The timer can run before SetParam has made a view, which is why OnPollTimer checks for one.
    if (polled)
        m_PollTimer.Start(QuickChartPollMilliseconds);
}

wxString QuickChart::GetParam() const
{
    return wxString::FromUTF8(m_RandomId);
}

bool QuickChart::SetParam(const wxString& param)
{
    // Sized first, because the new view is made at GetSize(): a parent of 800 by 600 gives a panel
    // of 800 by 570.
    if (wxWindow* parent = GetParent())
        SetSize(parent->GetSize().x, parent->GetSize().y - QuickChartHeightMargin);
    const std::string saved = Utf8(param);
    // A new id is kept in m_RandomId, so GetParam saves it and the next SetParam opens the page
    // under the same id.
    m_RandomId = QuickChartIsIdText(saved) ? saved : ChartPages::MakeRandomId();

    if (m_WebView != nullptr)
        m_WebView->Destroy();
    m_WebView = NewChartWebView(this, m_Site, m_Site.Address(m_Page, m_RandomId), GetSize());
    if (m_WebView == nullptr)
        return true;
    // Made at the panel's size, the view would keep the docking layer from
    // ever making the panel smaller.
    m_WebView->SetMinSize(wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_WebView, 1, wxEXPAND, 0);
    // SetSizer also deletes the sizer of an earlier call.
    SetSizer(sizer);
    Layout();
    m_WebView->AddScriptMessageHandler("wx_msg");
    ConnectWebView(*m_WebView);
    return true;
}

// Has to run for every new view, as settings and bindings go with the destroyed one.
void QuickChart::ConnectWebView(wxWebView& view)
{
    view.EnableContextMenu(false);
    view.EnableAccessToDevTools(false);
    view.Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &QuickChart::OnScriptMessage, this);
    view.Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, &QuickChart::OnScriptResult, this);
}

void QuickChart::OnClose(wxCloseEvent& event)
{
    if (m_WebView != nullptr)
        m_WebView->Close();
    event.Skip();
}

void QuickChart::OnScriptMessage(wxWebViewEvent& event)
{
    // A value comes back only for an error to show; otherwise the message ends here.
    const std::optional<int> error = ChartPages::ApplyScriptMessage(Utf8(event.GetString()), m_PageState);
    if (error)
        ModalPrompt::ShowMessage(wxString::FromUTF8(ChartPages::ScriptErrorText(*error)),
                                 wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
}

void QuickChart::OnPollTimer()
{
    if (m_WebView == nullptr)
        return;
    // The results come back as events: RunScript would spin a loop of its own.
    m_WebView->RunScriptAsync("g_currStock;", &m_PageState.symbol);
    // The field's address travels as client data and tells OnScriptResult where the answer
    // belongs.
    m_WebView->RunScriptAsync("g_instType;", &m_PageState.type);
}

void QuickChart::OnScriptResult(wxWebViewEvent& event)
{
    void* target = event.GetClientData();
    // The pointer is compared with the two known fields before it is written through, so results
    // of other scripts are dropped. After a script error the field keeps its last value.
    if (event.IsError() || (target != &m_PageState.symbol && target != &m_PageState.type))
        return;
    *static_cast<std::string*>(target) = Utf8(event.GetString());
}
