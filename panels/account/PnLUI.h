#pragma once

#include "ui/CustomPanel.h"

class Accounts;
class BoardPanel;
class CustomAuiNoteBook;
class ReferenceData;
class UltimateGrid;

/// Layout of the profit-and-loss window (PnL): the filter bar over a
/// notebook of two pages, "Out" (selected) and "In/Out", each holding its
/// grid. Controls only: the window fills and reads them. GUI thread only.
class PnLUI : public CustomPanel
{
public:
    /// The bar's pickers read `reference` and `accounts`, which outlive the layout.
    PnLUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id = wxID_ANY,
          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
          long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
    ~PnLUI() override;

    BoardPanel* m_Board = nullptr;
    CustomAuiNoteBook* m_Notebook = nullptr;
    wxPanel* m_OutPage = nullptr;
    UltimateGrid* m_OutGrid = nullptr;
    wxPanel* m_InOutPage = nullptr;
    UltimateGrid* m_InOutGrid = nullptr;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
};
