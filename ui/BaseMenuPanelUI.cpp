#include "ui/BaseMenuPanelUI.h"

#include <wx/sizer.h>

#include "ui/FlowSizer.h"

BaseMenuPanelUI::BaseMenuPanelUI(wxWindow* parent, wxWindowID /*id*/, const wxPoint& pos, const wxSize& size,
                                 long /*style*/, const wxString& name)
    : CustomPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL, name), m_timer(this)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The top row's controls flow onto a second row in a narrow pane rather
    // than fall off its end ("View" of an order queue 340 pixels wide).
    m_topSizer = new FlowSizer;
    column->Add(m_topSizer, 0, wxEXPAND, 0);
    m_contentSizer = new wxBoxSizer(wxHORIZONTAL);
    column->Add(m_contentSizer, 1, wxEXPAND, 0);
    SetSizer(column);
    Layout();
    column->Fit(this);

    Bind(wxEVT_ERASE_BACKGROUND, &BaseMenuPanelUI::OnEraseBackground, this);
    Bind(wxEVT_TIMER, &BaseMenuPanelUI::OnTimer, this);
}

BaseMenuPanelUI::~BaseMenuPanelUI()
{
    m_timer.Stop();
    Unbind(wxEVT_ERASE_BACKGROUND, &BaseMenuPanelUI::OnEraseBackground, this);
    Unbind(wxEVT_TIMER, &BaseMenuPanelUI::OnTimer, this);
}
