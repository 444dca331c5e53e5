#pragma once

#include "ui/CustomPanel.h"

class BoardPanel;
class CustomAuiNoteBook;
class CustomButton;
class TIKOProAccountCombo;
class wxBoxSizer;
class wxStaticLine;
class wxStaticText;

/// Layout of the portfolio panel (PortFolio): the account picker, "Refresh"
/// and the row the panel puts its filter bar in; the account's name; the
/// seven header captions over their values; and the notebook the panel fills
/// with its pages. Controls only. GUI thread only.
class PortFolioUI : public CustomPanel
{
public:
    enum
    {
        AccountId = 1000,
        RefreshId = 1001,
    };

    PortFolioUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxEmptyString);
    ~PortFolioUI() override;

    wxStaticText* m_AccountLabel = nullptr;
    TIKOProAccountCombo* m_AccountCombo = nullptr;
    CustomButton* m_RefreshButton = nullptr;
    /// The row of the picker and "Refresh", where the filter bar goes after them.
    wxBoxSizer* m_PickerRow = nullptr;
    /// Null until the panel has put its filter bar in.
    BoardPanel* m_BoardPanel = nullptr;
    wxStaticText* m_NameLabel = nullptr;
    wxStaticText* m_NameText = nullptr;
    wxStaticText* m_TradingLimitLabel = nullptr;
    wxStaticText* m_RatioLabel = nullptr;
    wxStaticText* m_PrevBalanceLabel = nullptr;
    wxStaticText* m_NettTransactionLabel = nullptr;
    wxStaticText* m_EndBalanceLabel = nullptr;
    wxStaticText* m_StockValueLabel = nullptr;
    wxStaticText* m_EquityLabel = nullptr;
    wxStaticLine* m_StaticLine = nullptr;
    wxStaticText* m_TradingLimitText = nullptr;
    wxStaticText* m_RatioText = nullptr;
    wxStaticText* m_PrevBalanceText = nullptr;
    wxStaticText* m_NettTransactionText = nullptr;
    wxStaticText* m_EndBalanceText = nullptr;
    wxStaticText* m_StockValueText = nullptr;
    wxStaticText* m_EquityText = nullptr;
    CustomAuiNoteBook* m_Notebook = nullptr;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
};
