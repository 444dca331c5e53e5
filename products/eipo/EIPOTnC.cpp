#include "products/eipo/EIPOTnC.h"

#include <wx/html/htmlwin.h>
#include <wx/sizer.h>

#include "platform/gtk/ModalExemption.h"
#include "ui/core/WebLink.h"

EIPOTnC::EIPOTnC(wxWindow* parent, wxWindowID /*id*/, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long /*style*/)
    : wxFrame(parent, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_Html =
        new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, "htmlWindow");
    sizer->Add(m_Html, 1, wxEXPAND | wxALL, 5);
    SetSizer(sizer);
    Layout();
    Centre(wxBOTH);
    // Opened from a modal order dialog, which is to be read beside it.
    ExemptFromModalGrab(*this);
    m_Html->Bind(wxEVT_HTML_LINK_CLICKED, &EIPOTnC::OnLinkClicked, this);
}

EIPOTnC::~EIPOTnC()
{
    m_Html->Unbind(wxEVT_HTML_LINK_CLICKED, &EIPOTnC::OnLinkClicked, this);
}

void EIPOTnC::OnLinkClicked(wxHtmlLinkEvent& event)
{
    // Not skipped: the page of a link never replaces the terms.
    OpenWebLink(event.GetLinkInfo().GetHref().utf8_string());
}
