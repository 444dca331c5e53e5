#pragma once

#include <memory>

#include <wx/menu.h>
#include <wx/panel.h>

#include "ui/CustomPanel.h"

class CustomAuiNoteBook;
class CustomButton;
class TIKOProAccountCombo;
class UltimateGrid;
class wxAuiNotebook;
class wxGridEvent;
class wxStaticText;

/// Layout of the bond panel "Obligasi": the account picker (id 1000),
/// "Refresh" (id 1001) and an empty text above a notebook whose one page
/// "Pasar Perdana" nests a plain notebook with "Daftar Produk" (the product
/// grid) and "Daftar Order" (the order grid). A right click on a cell and a
/// right press on a grid's frame reach the handlers below, and the pop-up
/// menus' items ("Order", "Cancel") theirs; every handler lets the event go
/// on unless a derived class overrides it, and the destructor unbinds them.
/// WindowType stays -1 here. GUI thread only.
class TIKOObligasiUI : public CustomPanel
{
public:
    static constexpr int AccountComboId = 1000;
    static constexpr int RefreshButtonId = 1001;

    TIKOObligasiUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                   const wxString& name = wxPanelNameStr);
    ~TIKOObligasiUI() override;

    TIKOProAccountCombo* m_AccountCombo = nullptr;
    CustomButton* m_RefreshButton = nullptr;
    wxStaticText* m_InfoText = nullptr;
    CustomAuiNoteBook* m_MainBook = nullptr;
    wxAuiNotebook* m_OfferingBook = nullptr;
    UltimateGrid* m_KOPrimaryListGrid = nullptr;
    UltimateGrid* m_KOPrimaryOListGrid = nullptr;
    /// "Order" over the product grid, "Cancel" over the order grid.
    std::unique_ptr<wxMenu> m_OrderMenu;
    std::unique_ptr<wxMenu> m_CancelMenu;
    int m_OrderItemId = wxID_NONE;
    int m_CancelItemId = wxID_NONE;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OpenBookBuilding(wxCommandEvent& event) { event.Skip(); }
    virtual void OpenOrderCancel(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRefresh(wxCommandEvent& event) { event.Skip(); }
    virtual void OnGridCellRightClick(wxGridEvent& event);

    /// A right press on a grid's frame, outside its cells: the grid's menu
    /// pops up at the pointer, and no remembered point changes.
    void OnProductGridRightDown(wxMouseEvent& event);
    void OnOrderGridRightDown(wxMouseEvent& event);
    /// Pops `menu` up at `position` (the panel's client coordinates), so its
    /// item reaches this layout's handlers.
    void ShowMenu(wxMenu& menu, const wxPoint& position);
};
