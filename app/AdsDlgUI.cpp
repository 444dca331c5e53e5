/*
 * Builds the picture dialog and ties the picture's left click and the timer tick to two virtual
 * handlers, so a derived class changes the reaction by overriding alone. The timer gets its owner
 * and id here but does not run until someone starts it; the destructor stops it before undoing
 * both bindings.
 */
#include "app/AdsDlgUI.h"

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

AdsDlgUI::AdsDlgUI(const wxString& title, const wxPoint& pos, const wxSize& size, wxWindow* parent)
    : DialogBase(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE), m_Timer(this, AdTimerId)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The picture may not have been downloaded: the dialog then opens blank.
    wxImage first;
    m_Banner = new wxStaticBitmap(this, wxID_ANY,
                                  LoadPicture("banner/Margin.png", first) ? wxBitmap(first) : wxNullBitmap,
                                  wxDefaultPosition, wxSize(625, 521), 0);
    top->Add(m_Banner, 0, wxALL, 5);
    SetSizer(top);
    top->Fit(this);
    Layout();
    Centre(wxBOTH);

    m_Banner->Bind(wxEVT_LEFT_UP, &AdsDlgUI::OnBannerLeftUp, this);
    Bind(wxEVT_TIMER, &AdsDlgUI::OnAdTimer, this, AdTimerId);
}

AdsDlgUI::~AdsDlgUI()
{
    m_Timer.Stop();
    m_Banner->Unbind(wxEVT_LEFT_UP, &AdsDlgUI::OnBannerLeftUp, this);
    Unbind(wxEVT_TIMER, &AdsDlgUI::OnAdTimer, this, AdTimerId);
}

bool AdsDlgUI::LoadPicture(const wxString& file, wxImage& image)
{
    // Silences the log until the function returns, since LoadFile reports a damaged file through
    // wxLog. An empty name or a missing file ends the test before any decoding.
    const wxLogNull quiet;
    return !file.empty() && wxFileExists(file) && image.LoadFile(file, wxBITMAP_TYPE_ANY);
}

void AdsDlgUI::OnBannerLeftUp(wxMouseEvent& event)
{
    event.Skip();
}

void AdsDlgUI::OnAdTimer(wxTimerEvent& event)
{
    event.Skip();
}
