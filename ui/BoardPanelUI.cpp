/*
 * Builds the filter bar's controls in display order, lays them out in one flowing sizer and routes
 * their events to virtual handlers. Controls of parts left out stay null, so binding and unbinding
 * test for them first. The base handlers only skip, so an event goes on to further handlers; a
 * derived class overrides them to react. Creation order matters twice: it gives the left-to-right
 * order in the row and the order in which Tab moves through the controls.
 */
#include "ui/BoardPanelUI.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "ui/CustomButton.h"
#include "ui/ExportPicture.h"
#include "ui/FlowSizer.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"

BoardPanelUI::BoardPanelUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id,
                           const wxPoint& pos, const wxSize& size, long style, const wxString& name,
                           const BoardPanelParts& parts)
    : wxPanel(parent, id, pos, size, style, name)
{
    // The pickers' read-only, process-Enter, tab-traversal styles; the
    // drop-down bit only on the account picker, as the bar always had it.
    constexpr long accountStyle = wxTAB_TRAVERSAL | wxTE_PROCESS_ENTER | wxCB_DROPDOWN | wxCB_READONLY;
    constexpr long stockStyle = wxTAB_TRAVERSAL | wxTE_PROCESS_ENTER | wxCB_READONLY;

    // The controls flow onto a second row where a narrow pane has no room
    // for all of them at their least widths.
    auto* row = new FlowSizer;

    if (parts.account)
    {
        auto* accountSizer = new wxBoxSizer(wxHORIZONTAL);
        m_accountCombo = new TIKOProAccountCombo(this, AccountPickerId, wxEmptyString, wxDefaultPosition,
                                                 wxDefaultSize, accountStyle);
        accountSizer->Add(m_accountCombo, 1, wxEXPAND, 0);
        row->Add(accountSizer, 1, wxEXPAND, 0);
    }

    if (parts.stock)
    {
        m_stockModeSizer = new wxBoxSizer(wxHORIZONTAL);
        // wxRB_GROUP starts a new radio group and the next button, made without it, joins;
        // choosing one of the two therefore clears the other.
        m_allStocksRadio =
            new wxRadioButton(this, wxID_ANY, "All", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        m_stockModeSizer->Add(m_allStocksRadio, 0, wxEXPAND, 0);
        m_oneStockRadio = new wxRadioButton(this, wxID_ANY, wxEmptyString);
        m_stockModeSizer->Add(m_oneStockRadio, 0, wxEXPAND, 0);
        row->Add(m_stockModeSizer, 0, wxEXPAND, 0);

        auto* stockSizer = new wxBoxSizer(wxHORIZONTAL);
        m_stockCombo = new TIKOProStockCombo(this, reference, accounts, StockPickerId, wxEmptyString,
                                             wxDefaultPosition, wxDefaultSize, stockStyle);
        // The picker is alone in stockSizer, so the 3 is weighed against nothing; the 5 on the
        // next line is the proportion the row sees.
        stockSizer->Add(m_stockCombo, 3, wxEXPAND, 0);
        row->Add(stockSizer, 5, wxEXPAND, 0);
    }

    // Each call creates a button and appends it to the row at once, so the order of the calls is
    // the order on screen. The toggles are not grouped: pressing one does not release the others.
    const auto toggle = [&](const char* label)
    {
        auto* button = new wxToggleButton(this, wxID_ANY, label);
        row->Add(button, 1, wxEXPAND, 0);
        return button;
    };
    m_boardAll = toggle("All");
    m_boardRG = toggle("RG");
    m_boardNG = toggle("NG");
    m_boardTN = toggle("TN");

    if (parts.dates)
    {
        // An invalid initial date makes the picker start at today, and without wxDP_ALLOWNONE the
        // user cannot clear it.
        m_startDatePicker =
            new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                 wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
        row->Add(m_startDatePicker, 2, wxEXPAND, 0);
        m_endDatePicker =
            new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                 wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
        row->Add(m_endDatePicker, 2, wxEXPAND, 0);
    }

    if (parts.fd)
    {
        // The position in this array is the selection index, so "F" is 1 and "D" is 2; reordering
        // the items changes what an index means. The count passed below must match the array.
        const wxString fdItems[] = {"All", "F", "D"};
        m_fdChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, fdItems);
        // A new wxChoice has nothing selected; SetSelection picks "All" without sending an event.
        m_fdChoice->SetSelection(0);
        row->Add(m_fdChoice, 1, wxEXPAND, 0);
    }

    if (parts.go)
    {
        auto* goSizer = new wxBoxSizer(wxHORIZONTAL);
        m_goButton = new CustomButton(this, GoId, "Go");
        goSizer->Add(m_goButton, 1, wxEXPAND, 0);
        row->Add(goSizer, 1, wxEXPAND, 0);
    }

    m_exportButton = new wxBitmapButton(this, wxID_ANY, LoadExportPicture(), wxDefaultPosition, wxDefaultSize,
                                        wxBORDER_NONE);
    m_exportButton->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    m_exportButton->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_DESKTOP));
    row->Add(m_exportButton, 0, wxEXPAND, 0);

    // The panel takes ownership of the row and the sizers nested in it. Layout() arranges children
    // through this sizer, so it has to be set first.
    SetSizer(row);
    FlowSizer::FollowRows(*this);
    Layout();

    // These are pointers to virtual methods, so a derived class's override runs when an event
    // arrives, with no Bind of its own.
    m_boardAll->Bind(wxEVT_TOGGLEBUTTON, &BoardPanelUI::OnBoardAll, this);
    m_boardRG->Bind(wxEVT_TOGGLEBUTTON, &BoardPanelUI::OnBoardRG, this);
    m_boardNG->Bind(wxEVT_TOGGLEBUTTON, &BoardPanelUI::OnBoardNG, this);
    m_boardTN->Bind(wxEVT_TOGGLEBUTTON, &BoardPanelUI::OnBoardTN, this);
    // The pickers queue their events on their parent: this bar.
    Bind(EVT_TIKOPRO_COMBO, &BoardPanelUI::OnStockPicked, this, StockPickerId);
    // Both pickers send the same event type; only the window id tells a stock pick from an account
    // pick, so the ids here must match those given at creation. Both binds are on the bar itself
    // and need no picker to exist.
    Bind(EVT_TIKOPRO_COMBO, &BoardPanelUI::OnAccountPicked, this, AccountPickerId);
    // One test covers both pickers, as the dates part builds both or neither.
    if (m_startDatePicker != nullptr)
    {
        m_startDatePicker->Bind(wxEVT_DATE_CHANGED, &BoardPanelUI::OnStartDateChanged, this);
        m_endDatePicker->Bind(wxEVT_DATE_CHANGED, &BoardPanelUI::OnEndDateChanged, this);
    }
    if (m_fdChoice != nullptr)
        m_fdChoice->Bind(wxEVT_CHOICE, &BoardPanelUI::OnFDChoice, this);
    m_exportButton->Bind(wxEVT_BUTTON, &BoardPanelUI::OnExport, this);
    if (m_allStocksRadio != nullptr)
    {
        m_allStocksRadio->Bind(wxEVT_RADIOBUTTON, &BoardPanelUI::OnAllStocksRadio, this);
        m_oneStockRadio->Bind(wxEVT_RADIOBUTTON, &BoardPanelUI::OnOneStockRadio, this);
    }
}

// Runs before the wxWindow base destroys the child controls, so the pointers used here still hold,
// provided nobody has destroyed a control earlier. Each Unbind must repeat the event type, method,
// handler and id of its Bind, or wx finds no match and leaves the binding in place. A Bind added
// to the constructor needs its counterpart here, under the same null test.
BoardPanelUI::~BoardPanelUI()
{
    m_boardAll->Unbind(wxEVT_TOGGLEBUTTON, &BoardPanelUI::OnBoardAll, this);
    m_boardRG->Unbind(wxEVT_TOGGLEBUTTON, &BoardPanelUI::OnBoardRG, this);
    m_boardNG->Unbind(wxEVT_TOGGLEBUTTON, &BoardPanelUI::OnBoardNG, this);
    m_boardTN->Unbind(wxEVT_TOGGLEBUTTON, &BoardPanelUI::OnBoardTN, this);
    Unbind(EVT_TIKOPRO_COMBO, &BoardPanelUI::OnStockPicked, this, StockPickerId);
    Unbind(EVT_TIKOPRO_COMBO, &BoardPanelUI::OnAccountPicked, this, AccountPickerId);
    if (m_startDatePicker != nullptr)
    {
        m_startDatePicker->Unbind(wxEVT_DATE_CHANGED, &BoardPanelUI::OnStartDateChanged, this);
        m_endDatePicker->Unbind(wxEVT_DATE_CHANGED, &BoardPanelUI::OnEndDateChanged, this);
    }
    if (m_fdChoice != nullptr)
        m_fdChoice->Unbind(wxEVT_CHOICE, &BoardPanelUI::OnFDChoice, this);
    m_exportButton->Unbind(wxEVT_BUTTON, &BoardPanelUI::OnExport, this);
    if (m_allStocksRadio != nullptr)
    {
        m_allStocksRadio->Unbind(wxEVT_RADIOBUTTON, &BoardPanelUI::OnAllStocksRadio, this);
        m_oneStockRadio->Unbind(wxEVT_RADIOBUTTON, &BoardPanelUI::OnOneStockRadio, this);
    }
}

void BoardPanelUI::OnStockPicked(TIKOProComboEvent& event)
{
    event.Skip();
}

void BoardPanelUI::OnAccountPicked(TIKOProComboEvent& event)
{
    event.Skip();
}

// wxDateEvent is a command event, so once skipped it also travels up to the bar and its parents.
void BoardPanelUI::OnStartDateChanged(wxDateEvent& event)
{
    event.Skip();
}

void BoardPanelUI::OnEndDateChanged(wxDateEvent& event)
{
    event.Skip();
}
