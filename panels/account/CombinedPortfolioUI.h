#pragma once

#include "ui/CustomPanel.h"

class CustomButton;
class wxBoxSizer;

/// Layout of the combined portfolio (CombinedPortfolio): a top row with the
/// sizer the panel puts its account picker in and "Refresh", the band the
/// panel paints the account captions in, and the sizer its splitter goes
/// in. Controls only. GUI thread only.
class CombinedPortfolioUI : public CustomPanel
{
public:
    enum
    {
        RefreshId = 1001,
    };

    CombinedPortfolioUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                        const wxString& name = wxEmptyString);
    ~CombinedPortfolioUI() override;

    wxBoxSizer* m_MainSizer = nullptr;
    /// Receives the account picker.
    wxBoxSizer* m_AccountSizer = nullptr;
    CustomButton* m_RefreshButton = nullptr;
    /// The header band's rectangle: one stretch spacer.
    wxBoxSizer* m_HeaderSizer = nullptr;
    /// Receives the splitter.
    wxBoxSizer* m_ContentSizer = nullptr;

protected:
    virtual void OnEraseBackground(wxEraseEvent& /*event*/) {}
    virtual void OnPaint(wxPaintEvent& event) { event.Skip(); }
    virtual void OnRefreshClick(wxCommandEvent& event) { event.Skip(); }
};
