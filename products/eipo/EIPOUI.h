#pragma once

#include <wx/panel.h>

#include "ui/CustomPanel.h"

class CustomAuiNoteBook;
class CustomButton;
class TIKOProAccountCombo;
class UltimateGrid;

/// Layout of the e-IPO panel: the account picker (id 1000) and "Refresh"
/// (id 1001) above a notebook with the pages "IPO List" and "Order List",
/// one grid each. "Refresh" reaches OnRefresh, which skips; the destructor
/// unbinds it. WindowType stays -1 here. GUI thread only.
class EIPOUI : public CustomPanel
{
public:
    static constexpr int AccountComboId = 1000;
    static constexpr int RefreshButtonId = 1001;

    EIPOUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
           const wxString& name = wxPanelNameStr);
    ~EIPOUI() override;

    TIKOProAccountCombo* m_AccountCombo = nullptr;
    CustomButton* m_RefreshButton = nullptr;
    CustomAuiNoteBook* m_Notebook = nullptr;
    UltimateGrid* m_EIPOListGrid = nullptr;
    UltimateGrid* m_EIPOOrderListGrid = nullptr;

protected:
    virtual void OnRefresh(wxCommandEvent& event) { event.Skip(); }
};
