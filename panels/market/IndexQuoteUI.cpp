/*
 * Builds the panel's fixed layout and routes the button and timer events to two virtual handlers,
 * which a derived panel overrides.
 */
#include "panels/market/IndexQuoteUI.h"

#include <wx/bmpbuttn.h>
#include <wx/sizer.h>

#include "ui/ExportPicture.h"
#include "ui/UltimateGrid.h"

IndexQuoteUI::IndexQuoteUI(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name)
    : CustomPanel(parent, id, pos, size, style, name), m_RefreshTimer(this)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // The spacer takes the spare width and so pushes the button to the right edge.
    top->AddStretchSpacer(1);
    m_ExportButton = new wxBitmapButton(this, wxID_ANY, LoadExportPicture(), wxDefaultPosition, wxDefaultSize,
                                        wxBORDER_NONE);
    top->Add(m_ExportButton, 0, 0, 0);
    column->Add(top, 0, wxEXPAND, 0);
    m_Grid = new UltimateGrid(this, wxID_ANY);
    m_Grid->SetName("m_Grid");
    column->Add(m_Grid, 1, wxEXPAND, 0);
    SetSizer(column);
    Layout();

    m_ExportButton->Bind(wxEVT_BUTTON, &IndexQuoteUI::OnExport, this);
    // Bound by the timer's id, so another timer owned by this panel would not land here.
    Bind(wxEVT_TIMER, &IndexQuoteUI::OnRefreshTimer, this, m_RefreshTimer.GetId());
}

IndexQuoteUI::~IndexQuoteUI()
{
    // The derived part is already gone here, so a late tick could reach only the base handler.
    m_RefreshTimer.Stop();
    m_ExportButton->Unbind(wxEVT_BUTTON, &IndexQuoteUI::OnExport, this);
    Unbind(wxEVT_TIMER, &IndexQuoteUI::OnRefreshTimer, this, m_RefreshTimer.GetId());
}
