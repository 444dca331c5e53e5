/*
 * Builds the nested sizers and the refresh button, then routes erase, paint and button events to
 * virtual handlers that a derived panel can override. The account and content sizers stay empty
 * here, for that panel to fill.
 */
#include "panels/account/CombinedPortfolioUI.h"

#include <wx/sizer.h>

#include "ui/CustomButton.h"

CombinedPortfolioUI::CombinedPortfolioUI(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style, const wxString& name)
    : CustomPanel(parent, id, pos, size, style | wxTAB_TRAVERSAL, name)
{
    m_MainSizer = new wxBoxSizer(wxVERTICAL);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    m_AccountSizer = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_AccountSizer, 0, wxEXPAND | wxALL, 0);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_RefreshButton = new CustomButton(this, RefreshId, "Refresh", wxDefaultPosition, wxDefaultSize, 0);
    buttonRow->Add(m_RefreshButton, 1, wxALL | wxALIGN_CENTER_VERTICAL, 0);
    top->Add(buttonRow, 0, wxEXPAND | wxALL, 0);
    m_MainSizer->Add(top, 0, wxALL, 0);

    m_HeaderSizer = new wxBoxSizer(wxHORIZONTAL);
    // A spacer instead of a window, so no child covers what the panel paints there. It is at least
    // 198 by 21, and proportion 1 stretches it across the row.
    m_HeaderSizer->Add(198, 21, 1, wxEXPAND | wxALL, 0);
    m_MainSizer->Add(m_HeaderSizer, 0, wxEXPAND | wxALL, 0);

    m_ContentSizer = new wxBoxSizer(wxHORIZONTAL);
    m_MainSizer->Add(m_ContentSizer, 1, wxEXPAND | wxALL, 0);

    SetSizer(m_MainSizer);
    Layout();
    Bind(wxEVT_ERASE_BACKGROUND, &CombinedPortfolioUI::OnEraseBackground, this);
    Bind(wxEVT_PAINT, &CombinedPortfolioUI::OnPaint, this);
    Bind(wxEVT_BUTTON, &CombinedPortfolioUI::OnRefreshClick, this, RefreshId);
}

CombinedPortfolioUI::~CombinedPortfolioUI()
{
    // Unbind matches the handler, object and id as well as the event, so these calls must mirror
    // the constructor's Bind calls.
    Unbind(wxEVT_ERASE_BACKGROUND, &CombinedPortfolioUI::OnEraseBackground, this);
    Unbind(wxEVT_PAINT, &CombinedPortfolioUI::OnPaint, this);
    Unbind(wxEVT_BUTTON, &CombinedPortfolioUI::OnRefreshClick, this, RefreshId);
}
