/*
 * Builds the ETF order list's window and routes its button and timer events to virtual handlers.
 * The constructor fills the totals and the grids from the constant tables below, which are matched
 * to the member arrays by index, and links the events last, once the controls exist. The
 * destructor stops the timers, then takes the same links off through the one list in BindHandlers.
 * The timers are only created here; nothing in this code starts them.
 */
#include "orders/ETFOrderListDlgUI.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "orders/EtfFields.h"
#include "orders/HandlerLinks.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"

namespace
{
struct TotalField
{
    const char* caption;
    const char* value;
    wxColour colour;
};
// In the order of m_Totals. A null colour leaves the field in its default text colour, since the
// constructor sets only colours that are IsOk.
const TotalField kTotalFields[] = {
    {"Total Buy Order Value", "0", wxColour(255, 0, 0)},
    {"Total Sell Order Value", "0", wxColour(0, 0, 255)},
    {"Total Order Value", "0", wxNullColour},
    {"Buy (Open/Traded)(Lots)", "0 / 0", wxNullColour},
    {"Sell (Open/Traded)(Lots)", "0 / 0", wxNullColour},
};
constexpr const char* kGridNames[] = {"ID_MIGRID1", "ID_MIGRID2", "ID_MIGRID3"};
// The order grid's title is null, so no caption is added above it.
constexpr const char* kGridTitles[] = {nullptr, "ETF Batch Orders", "Underlying Transactions"};
} // namespace

// The id passed in is ignored; the window takes wxID_ANY. Each timer names this window as owner
// and carries its own id, which lets BindHandlers tell the three apart.
ETFOrderListDlgUI::ETFOrderListDlgUI(wxWindow* parent, wxWindowID /*id*/, const wxPoint& pos,
                                     const wxSize& size)
    : DialogBase(parent, wxID_ANY, "Search Order - 0 Buy Records; 0 Sell Records;", pos, size),
      m_BindTimer(this, BindTimerId), m_TotalsTimer(this, TotalsTimerId), m_RefreshTimer(this, RefreshTimerId)
{
    auto* list = new wxStaticBoxSizer(wxHORIZONTAL, this, "ETF Order List");
    m_ListBox = list->GetStaticBox();
    wxWindow* listBox = m_ListBox;
    list->Add(
        new wxStaticText(listBox, wxID_ANY, "Trading Acc", wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
        1, wxALIGN_CENTRE_VERTICAL | wxALL, 4);
    m_AccountCombo = new TIKOProAccountCombo(listBox, AccountPickerId);
    m_AccountCombo->SetMinSize(wxSize(140, -1));
    list->Add(m_AccountCombo, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 4);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    m_CloseButton = new wxButton(this, CloseId, "Close");
    m_WithdrawButton = new wxButton(this, WithdrawSelectedId, "Withdraw Selected");
    buttons->Add(m_CloseButton, 0, wxEXPAND | wxALL, 1);
    buttons->Add(m_WithdrawButton, 0, wxEXPAND | wxALL, 1);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(list, 7, wxEXPAND | wxALL, 2);
    top->Add(buttons, 1, wxEXPAND | wxALL, 2);

    // The sizer fills row by row: items 0 to 4 are the captions and 5 to 9 the values, so value 0
    // lands right under caption 0. A sixth total needs the column count here, the loop over the
    // growable columns and m_Totals changed together.
    auto* totals = new wxFlexGridSizer(2, 5, 0, 0);
    for (const TotalField& field : kTotalFields)
        totals->Add(EtfFields::Caption(this, field.caption), 0, wxEXPAND);
    for (std::size_t i = 0; i < m_Totals.size(); ++i)
    {
        m_Totals[i] = EtfFields::ReadOnly(this, kTotalFields[i].value, wxTE_CENTRE);
        if (kTotalFields[i].colour.IsOk())
            m_Totals[i]->SetForegroundColour(kTotalFields[i].colour);
        totals->Add(m_Totals[i], 0, wxEXPAND);
    }
    for (int column = 0; column < 5; ++column)
        totals->AddGrowableCol(column);

    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(top, 0, wxEXPAND);
    main->Add(totals, 0, wxEXPAND | wxALL, 2);
    for (std::size_t i = 0; i < m_Grids.size(); ++i)
    {
        if (kGridTitles[i] != nullptr)
            main->Add(new wxStaticText(this, wxID_ANY, kGridTitles[i]), 0, wxLEFT | wxTOP, 4);
        m_Grids[i] = new UltimateGrid(this, wxID_ANY);
        m_Grids[i]->SetName(kGridNames[i]);
        m_Grids[i]->SetMinSize(wxSize(760, 110));
        main->Add(m_Grids[i], 1, wxEXPAND | wxALL, 2);
    }
    SetSizer(main);
    // Fits the window to its contents and makes that its minimum, so the `size` passed in does not
    // last.
    main->SetSizeHints(this);
    Layout();
    BindHandlers(true);
}

ETFOrderListDlgUI::~ETFOrderListDlgUI()
{
    // Stopped first, so no tick is raised while the links come off; by now the derived window's
    // part is already gone.
    for (wxTimer* timer : {&m_BindTimer, &m_TotalsTimer, &m_RefreshTimer})
        timer->Stop();
    BindHandlers(false);
}

void ETFOrderListDlgUI::BindHandlers(bool bind)
{
    // `bind` decides whether the same calls link or unlink, so a handler added here is covered
    // both ways. The handlers are virtual: the derived window's override runs.
    HandlerLinks links(bind);
    links(m_CloseButton, wxEVT_BUTTON, &ETFOrderListDlgUI::OnClose, this);
    links(m_WithdrawButton, wxEVT_BUTTON, &ETFOrderListDlgUI::OnWithdrawSelected, this);
    links(this, wxEVT_TIMER, &ETFOrderListDlgUI::OnBindTimer, this, BindTimerId);
    links(this, wxEVT_TIMER, &ETFOrderListDlgUI::OnTotalsTimer, this, TotalsTimerId);
    links(this, wxEVT_TIMER, &ETFOrderListDlgUI::OnRefreshTimer, this, RefreshTimerId);
}
