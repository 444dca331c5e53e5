#pragma once

#include <wx/panel.h>

#include "ui/CustomPanel.h"

class CustomAuiNoteBook;
class CustomButton;
class TIKOProAccountCombo;
class UltimateGrid;
class wxComboBox;
class wxSearchCtrl;
class wxStaticText;

/// Layout of the fund panel "Reksadana": the account picker (id 1000) and
/// "Refresh" (id 1001) above a notebook with "Product List" (a filter block
/// of two read-only lists, "Fund Type" and "Investment Manager", and a
/// search box, over the product grid), "Portfolio", "Order List" and
/// "History", each page one grid. The panel's background, "Refresh", the
/// two lists and the search box reach the virtual handlers below, which let
/// the event go on unless a derived class overrides them; the destructor
/// unbinds them. WindowType stays -1 here. GUI thread only.
class ReTIKOUI : public CustomPanel
{
public:
    static constexpr int AccountComboId = 1000;
    static constexpr int RefreshButtonId = 1001;

    ReTIKOUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxSize(-1, -1), long style = wxTAB_TRAVERSAL,
             const wxString& name = wxEmptyString);
    ~ReTIKOUI() override;

    TIKOProAccountCombo* m_accountCombo = nullptr;
    CustomButton* m_refreshButton = nullptr;
    CustomAuiNoteBook* m_notebook = nullptr;
    wxPanel* m_productPage = nullptr;
    wxPanel* m_portfolioPage = nullptr;
    wxPanel* m_orderListPage = nullptr;
    wxPanel* m_historyPage = nullptr;
    wxStaticText* m_fundTypeLabel = nullptr;
    wxStaticText* m_managerLabel = nullptr;
    wxComboBox* m_fundTypeCombo = nullptr;
    wxComboBox* m_managementCombo = nullptr;
    wxSearchCtrl* m_searchCtrl = nullptr;
    UltimateGrid* m_ReTIKOListGrid = nullptr;
    UltimateGrid* m_ReTIKOPortfolioGrid = nullptr;
    UltimateGrid* m_ReTIKOOrderListGrid = nullptr;
    UltimateGrid* m_ReTIKOHistoryGrid = nullptr;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnFundTypeSelected(wxCommandEvent& event) { event.Skip(); }
    virtual void OnManagerSelected(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFundNameSearch(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRefreshClick(wxCommandEvent& event) { event.Skip(); }

private:
    void BindHandlers(bool bind);
};
