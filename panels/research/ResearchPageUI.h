#pragma once

#include <wx/hyperlink.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/timer.h>

/// Layout of a research page: the splitter "splitter" (wxSP_3D |
/// wxSP_LIVE_UPDATE, at least 50 x 50) over the link panel with the hidden
/// "Lihat Selengkapnya" hyperlink, and the refresh timer (1010). Its panes
/// are the page's to make. The sash goes to the middle once the splitter has
/// its real size (on GTK: after its first size event that gives it one).
///
/// The hyperlink and the timer reach virtual handlers that do nothing; the
/// destructor unbinds them and stops the timer. GUI thread only.
class ResearchPageUI : public wxPanel
{
public:
    static constexpr int RefreshTimerId = 1010;

    ResearchPageUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                   const wxString& name = wxPanelNameStr);
    ~ResearchPageUI() override;

    wxSplitterWindow* m_Splitter = nullptr;
    wxPanel* m_LinkPanel = nullptr;
    wxHyperlinkCtrl* m_Hyperlink = nullptr;
    wxTimer m_RefreshTimer;

protected:
    virtual void OnHyperlink(wxHyperlinkEvent& /*event*/) {}
    virtual void OnRefreshTimer(wxTimerEvent& /*event*/) {}

private:
    void OnSplitterSize(wxSizeEvent& event);
    bool m_SashPlaced = false;
};
