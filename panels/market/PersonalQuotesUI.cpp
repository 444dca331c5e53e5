/*
 * Builds the watch-list window's controls and routes their events to virtual handlers, so a
 * derived panel adds behaviour by overriding. The handlers given bodies here pass their event on,
 * except the right press, which opens the menu. Each Bind in the constructor has its matching
 * Unbind in the destructor, so the two lists have to change together.
 */
#include "panels/market/PersonalQuotesUI.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/CustomGrid.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"

PersonalQuotesUI::PersonalQuotesUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                                   wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                   const wxString& name)
    : CustomPanel(parent, id, pos, size, style, name), m_RefreshTimer(this, RefreshTimerId),
      m_ClearMarksTimer(this, ClearMarksTimerId), m_WorkerTimer(this, WorkerTimerId)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    m_StockPicker = new TIKOProStockCombo(this, reference, accounts, StockPickerId);
    // Picker and name share the width the buttons leave at 3 to 1: of 400 free pixels the picker
    // gets 300 and the name 100, unless a minimum size asks for more.
    top->Add(m_StockPicker, 3, wxEXPAND, 0);
    // Without wxST_NO_AUTORESIZE a new label text would resize the control to fit it, away from
    // the width the sizer gave.
    m_ListName =
        new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    m_ListName->SetForegroundColour(*wxWHITE);
    top->Add(m_ListName, 1, wxEXPAND, 0);
    const auto button = [this, top](const wxArtID& art, const wxString& tip)
    {
        auto* made = new wxBitmapButton(this, wxID_ANY, wxArtProvider::GetBitmap(art, wxART_BUTTON));
        made->SetToolTip(tip);
        top->Add(made, 0, wxALIGN_CENTER_VERTICAL, 0);
        return made;
    };
    m_OpenButton = button(wxART_FILE_OPEN, "Open List");
    m_SaveButton = button(wxART_FILE_SAVE, "Save List");
    m_SaveAsButton = button(wxART_FILE_SAVE_AS, "Save List As...");
    m_ExportButton = button(wxART_REPORT_VIEW, "Export to XLSX");
    m_DeleteButton = button(wxART_DELETE, "Delete List");
    m_ClearButton = button(wxART_CROSS_MARK, "Clear List");
    column->Add(top, 0, wxEXPAND, 0);
    m_Grid = new UltimateGrid(this, wxID_ANY);
    column->Add(m_Grid, 1, wxEXPAND, 0);
    SetSizer(column);
    Layout();

    m_Menu = std::make_unique<wxMenu>();
    m_Menu->Append(DeleteStockId, "&Delete Stock");

    // The handlers are bound as pointers to virtual members, so an event reaches the derived
    // panel's override where there is one.
    Bind(EVT_TIKOPRO_COMBO, &PersonalQuotesUI::OnStockSelected, this, StockPickerId);
    m_Grid->GetGrid()->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &PersonalQuotesUI::OnCellRightClick, this);
    // Mouse events do not travel up to parent windows, so a press on the grid or the picker does
    // not get here.
    Bind(wxEVT_RIGHT_DOWN, &PersonalQuotesUI::OnRightDown, this);
    m_OpenButton->Bind(wxEVT_BUTTON, &PersonalQuotesUI::OnOpenList, this);
    m_SaveButton->Bind(wxEVT_BUTTON, &PersonalQuotesUI::OnSaveList, this);
    m_SaveAsButton->Bind(wxEVT_BUTTON, &PersonalQuotesUI::OnSaveListAs, this);
    m_ExportButton->Bind(wxEVT_BUTTON, &PersonalQuotesUI::OnExport, this);
    m_DeleteButton->Bind(wxEVT_BUTTON, &PersonalQuotesUI::OnDeleteList, this);
    m_ClearButton->Bind(wxEVT_BUTTON, &PersonalQuotesUI::OnClearList, this);
    Bind(wxEVT_TIMER, &PersonalQuotesUI::OnRefreshTimer, this, RefreshTimerId);
    Bind(wxEVT_TIMER, &PersonalQuotesUI::OnClearMarksTimer, this, ClearMarksTimerId);
    Bind(wxEVT_TIMER, &PersonalQuotesUI::OnWorkerTimer, this, WorkerTimerId);
    Bind(wxEVT_MENU, &PersonalQuotesUI::OnDeleteStock, this, DeleteStockId);
}

// Runs after the derived panel's part is gone but while the child windows still exist: the base
// window class deletes them later, so the button and grid pointers still serve for Unbind. An
// Unbind finds its entry by the same event, method, handler and id as the Bind.
PersonalQuotesUI::~PersonalQuotesUI()
{
    m_RefreshTimer.Stop();
    m_ClearMarksTimer.Stop();
    m_WorkerTimer.Stop();
    Unbind(EVT_TIKOPRO_COMBO, &PersonalQuotesUI::OnStockSelected, this, StockPickerId);
    m_Grid->GetGrid()->Unbind(wxEVT_GRID_CELL_RIGHT_CLICK, &PersonalQuotesUI::OnCellRightClick, this);
    Unbind(wxEVT_RIGHT_DOWN, &PersonalQuotesUI::OnRightDown, this);
    m_OpenButton->Unbind(wxEVT_BUTTON, &PersonalQuotesUI::OnOpenList, this);
    m_SaveButton->Unbind(wxEVT_BUTTON, &PersonalQuotesUI::OnSaveList, this);
    m_SaveAsButton->Unbind(wxEVT_BUTTON, &PersonalQuotesUI::OnSaveListAs, this);
    m_ExportButton->Unbind(wxEVT_BUTTON, &PersonalQuotesUI::OnExport, this);
    m_DeleteButton->Unbind(wxEVT_BUTTON, &PersonalQuotesUI::OnDeleteList, this);
    m_ClearButton->Unbind(wxEVT_BUTTON, &PersonalQuotesUI::OnClearList, this);
    Unbind(wxEVT_TIMER, &PersonalQuotesUI::OnRefreshTimer, this, RefreshTimerId);
    Unbind(wxEVT_TIMER, &PersonalQuotesUI::OnClearMarksTimer, this, ClearMarksTimerId);
    Unbind(wxEVT_TIMER, &PersonalQuotesUI::OnWorkerTimer, this, WorkerTimerId);
    Unbind(wxEVT_MENU, &PersonalQuotesUI::OnDeleteStock, this, DeleteStockId);
}

void PersonalQuotesUI::OnStockSelected(TIKOProComboEvent& event)
{
    event.Skip();
}

void PersonalQuotesUI::OnCellRightClick(wxGridEvent& event)
{
    event.Skip();
}

// The position is relative to this panel, since the event is bound on it. Without a Skip the press
// ends here.
void PersonalQuotesUI::OnRightDown(wxMouseEvent& event)
{
    MenuPopup::Show(*this, *m_Menu, event.GetPosition());
}
