#include "panels/market/TransactionDetailsUI.h"
#include "panels/market/StockPanelBar.h"

#include <wx/sizer.h>
#include <wx/splitter.h>

namespace
{
wxSplitterWindow* MakeSplitter(wxWindow* parent, const wxString& name, int minimumPane)
{
    auto* splitter = new wxSplitterWindow(parent, wxWindow::NewControlId(), wxDefaultPosition, wxDefaultSize,
                                          wxSP_3D | wxSP_LIVE_UPDATE, name);
    splitter->SetMinSize(wxSize(50, 50));
    splitter->SetSashGravity(0.5);
    splitter->SetMinimumPaneSize(minimumPane);
    return splitter;
}
} // namespace

TransactionDetailsUI::TransactionDetailsUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                                           wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                           const wxString& name)
    : CompositeUI(parent, reference, accounts, id, pos, size, style, name, StockPanelBarParts())
{
    m_OuterSplitter = MakeSplitter(this, "splitter", 20);
    m_contentSizer->Add(m_OuterSplitter, 1, wxEXPAND, 0);
    m_InnerSplitter = MakeSplitter(m_OuterSplitter, "ID_SPLITTERWINDOW2", 50);
}
