#pragma once

#include <wx/panel.h>
#include <wx/timer.h>

/// The layout of a workspace page: a plain panel with one timer (never
/// started) and virtual handlers for erasing the background, sizing and the
/// timer, which by default let the event go on. GUI thread only.
class IFMWorkspacePanelUI : public wxPanel
{
public:
    IFMWorkspacePanelUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                        const wxString& name = wxEmptyString);
    ~IFMWorkspacePanelUI() override;
    IFMWorkspacePanelUI(const IFMWorkspacePanelUI&) = delete;
    IFMWorkspacePanelUI& operator=(const IFMWorkspacePanelUI&) = delete;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnSize(wxSizeEvent& event) { event.Skip(); }
    virtual void OnTimer(wxTimerEvent& event) { event.Skip(); }

    wxTimer m_Timer;

private:
    void EraseBackground(wxEraseEvent& event) { OnEraseBackground(event); }
    void Size(wxSizeEvent& event) { OnSize(event); }
    void Timer(wxTimerEvent& event) { OnTimer(event); }
};
