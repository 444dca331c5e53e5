#pragma once

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class Accounts;
class ReferenceData;
class TIKOProStockCombo;
class wxAuiNotebook;

/// Layout of "Company Profile": the stock picker (window 1000) across the
/// top row and below it a notebook (tabs on top, no border) for the
/// panel's pages (CorpActionUI text pages and grids), border 2 around
/// each. The background erase reaches OnEraseBackground, the size event
/// OnSize, and every timer the panel owns (m_Timer and any the panel adds
/// with the panel as owner) OnLoadTimer; each skips unless the panel
/// overrides it. No timer is started here. Created with the id -1 and tab
/// traversal whatever is passed; WindowType stays -1 for the panel to set.
/// The destructor stops m_Timer and unbinds what the constructor bound. The
/// picker reads `reference` and `accounts`, which must outlive the panel.
/// GUI thread only.
class CompanyProfileUI : public CustomPanel
{
public:
    static constexpr wxWindowID StockPickerId = 1000;

    CompanyProfileUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
    ~CompanyProfileUI() override;

    TIKOProStockCombo* m_StockCombo = nullptr;
    wxAuiNotebook* m_Notebook = nullptr;
    wxTimer m_Timer;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnSize(wxSizeEvent& event) { event.Skip(); }
    virtual void OnLoadTimer(wxTimerEvent& event) { event.Skip(); }
};
