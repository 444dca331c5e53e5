#pragma once

#include "ui/BoardPanelUI.h"
#include "ui/CustomPanel.h"

class Accounts;
class BoardPanel;
class ReferenceData;
class wxBoxSizer;

/// Layout of the composite stock panels (TradeBook2, CompleteBook,
/// OrderBook2, Advertisement2): the filter bar on top, below it the quote
/// box's row (the quote box is added there by the panels that show one), and
/// a growing content row the subclass fills. The background erase and the
/// panel's size events reach virtual handlers that skip; the destructor
/// unbinds them. Created with the id -1 whatever is passed. The filter bar's
/// pickers read `reference` and `accounts`, which must outlive the panel.
/// GUI thread only.
class CompositeUI : public CustomPanel
{
public:
    CompositeUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr,
                const BoardPanelParts& barParts = BoardPanelParts::All());
    /// With a filter bar of only `barParts`.
    CompositeUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                const BoardPanelParts& barParts);
    ~CompositeUI() override;

    BoardPanel* m_boardPanel = nullptr;
    /// The quote box's row (proportion 0, grown).
    wxBoxSizer* m_quoteSizer = nullptr;
    /// The content row (proportion 1, grown).
    wxBoxSizer* m_contentSizer = nullptr;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnSize(wxSizeEvent& event) { event.Skip(); }
};
