/*
 * Opens a top-level window of the screen's size around one chart page. The public constructor
 * delegates to the protected one, which sizes the frame, creates the web view and lets a sizer
 * stretch it. The icon and the close handler are set up whether or not a view was created.
 */
#include "panels/market/ChartFrame.h"

#include <wx/bitmap.h>
#include <wx/filefn.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/webview.h>

#include "ui/ModalPrompt.h"

ChartFrame::ChartFrame(const ChartSite& site)
    : ChartFrame(site, "Technical Chart", ChartPages::Page::TechnicalChart)
{
}

ChartFrame::ChartFrame(const ChartSite& site, const wxString& title, ChartPages::Page page)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE)
{
    const wxSize screen(wxSystemSettings::GetMetric(wxSYS_SCREEN_X),
                        wxSystemSettings::GetMetric(wxSYS_SCREEN_Y));
    SetSize(screen);
    m_WebView = NewChartWebView(this, site, site.Address(page), screen);
    // Without a view the frame stays empty and GetWebView returns null, so callers check it.
    if (m_WebView != nullptr)
    {
        if (!m_WebView->AddScriptMessageHandler("wx"))
            ModalPrompt::ShowMessage("Could not add script message handler", wxMessageBoxCaptionStr,
                                     wxOK | wxCENTRE, this);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_WebView, 1, wxEXPAND, 0);
        m_WebView->Refresh();
        SetSizer(sizer);
    }

    // Mutes logging until the constructor returns, so an unreadable icon file just leaves the
    // default icon.
    const wxLogNull quiet;
    wxImage picture;
    if (wxFileExists("64-x-64-px.ico") && picture.LoadFile("64-x-64-px.ico", wxBITMAP_TYPE_ANY))
    {
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(picture.Scale(64, 64)));
        SetIcon(icon);
    }
    Bind(wxEVT_CLOSE_WINDOW, &ChartFrame::OnClose, this);
}

void ChartFrame::OnClose(wxCloseEvent& event)
{
    // The main window forgets its pointer when the window is destroyed,
    // which covers a close by the window manager as much as by the program.
    event.Skip();
}
