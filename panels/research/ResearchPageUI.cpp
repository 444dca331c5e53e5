#include "panels/research/ResearchPageUI.h"

#include <wx/sizer.h>

namespace
{
// The splitter's size before the sizer gives it one.
const wxSize kResearchSplitterSize(20, 105);
} // namespace

ResearchPageUI::ResearchPageUI(wxWindow* parent, wxWindowID /*id*/, const wxPoint& pos, const wxSize& size,
                               long /*style*/, const wxString& name)
    : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL, name), m_RefreshTimer(this, RefreshTimerId)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_Splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, kResearchSplitterSize,
                                      wxSP_3D | wxSP_LIVE_UPDATE, "splitter");
    m_Splitter->SetMinSize(wxSize(50, 50));
    sizer->Add(m_Splitter, 1, wxEXPAND);

    m_LinkPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* linkSizer = new wxBoxSizer(wxVERTICAL);
    m_Hyperlink =
        new wxHyperlinkCtrl(m_LinkPanel, wxID_ANY, "Lihat Selengkapnya", wxString(), wxDefaultPosition,
                            wxDefaultSize, wxHL_CONTEXTMENU | wxHL_ALIGN_LEFT | wxBORDER_NONE);
    linkSizer->Add(m_Hyperlink, 1, wxALL, 2);
    m_LinkPanel->SetSizer(linkSizer);
    sizer->Add(m_LinkPanel, 0, wxEXPAND | wxALL, 2);
    SetSizer(sizer);
    Layout();

    m_Hyperlink->Bind(wxEVT_HYPERLINK, &ResearchPageUI::OnHyperlink, this);
    Bind(wxEVT_TIMER, &ResearchPageUI::OnRefreshTimer, this, RefreshTimerId);
    m_Splitter->Bind(wxEVT_SIZE, &ResearchPageUI::OnSplitterSize, this);
}

ResearchPageUI::~ResearchPageUI()
{
    m_RefreshTimer.Stop();
    m_Hyperlink->Unbind(wxEVT_HYPERLINK, &ResearchPageUI::OnHyperlink, this);
    Unbind(wxEVT_TIMER, &ResearchPageUI::OnRefreshTimer, this, RefreshTimerId);
    if (!m_SashPlaced)
        m_Splitter->Unbind(wxEVT_SIZE, &ResearchPageUI::OnSplitterSize, this);
}

void ResearchPageUI::OnSplitterSize(wxSizeEvent& event)
{
    event.Skip();
    // The split is made at the initial size, and a sash keeps its place when
    // the splitter grows: the middle is only known once the sizer has laid
    // the page out, which GTK reports in a later size event.
    const wxSize size = event.GetSize();
    if (m_SashPlaced || size == kResearchSplitterSize || size.y <= 2 * m_Splitter->GetMinimumPaneSize() ||
        !m_Splitter->IsSplit())
        return;
    m_SashPlaced = true;
    m_Splitter->Unbind(wxEVT_SIZE, &ResearchPageUI::OnSplitterSize, this);
    CallAfter([this] { m_Splitter->SetSashPosition(m_Splitter->GetClientSize().y / 2); });
}
