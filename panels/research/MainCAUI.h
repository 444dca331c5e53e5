#pragma once

#include "ui/CustomPanel.h"

class Accounts;
class BoardPanel;
class CustomButton;
class ReferenceData;
class wxAuiNotebook;

/// Layout of "Corp Action": a tool row of "Refresh" (window 1000) and the
/// filter bar (window 0 asked; the bar takes a new id), and below it a
/// notebook (tabs on top, simple border, border 2) for the panel's pages.
/// The background erase reaches OnEraseBackground and the size event
/// OnSize; each skips unless the panel overrides it. Created with the id
/// -1 and tab traversal whatever is passed; WindowType stays -1 for the
/// panel to set. The destructor unbinds what the constructor bound. The
/// filter bar reads `reference` and `accounts`, which must outlive the
/// panel. GUI thread only.
class MainCAUI : public CustomPanel
{
public:
    static constexpr wxWindowID RefreshButtonId = 1000;

    MainCAUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id = wxID_ANY,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
    ~MainCAUI() override;

    CustomButton* m_RefreshButton = nullptr;
    BoardPanel* m_BoardPanel = nullptr;
    wxAuiNotebook* m_Notebook = nullptr;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnSize(wxSizeEvent& event) { event.Skip(); }
};
