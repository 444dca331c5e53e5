/*
 * Builds the ETF order dialog's control tree in the constructor and links its events to virtual
 * handlers, whose versions here only skip, so that a derived dialog supplies the behaviour. One
 * function both makes and removes those links, and the destructor runs it again after stopping the
 * timers. Caption widths are settled later, in a second pass: a show event arms an idle handler,
 * which waits until the window is on the screen, widens the captions and refits the dialog only if
 * one of them grew.
 */
#include "orders/ETFBuyOrderDlgUI.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "orders/EtfFields.h"
#include "orders/HandlerLinks.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"

namespace
{
/// The balance box: captions and values alternating by row, each at its
/// column and span.
struct BalanceCell
{
    const char* caption;
    // Row of the caption; its value goes into the row below. Captions therefore stand in rows 0, 2
    // and 4 and values in 1, 3 and 5, and an odd number here would collide with a value.
    int row;
    int column;
    // Columns covered by the caption and its value alike. The spans of one row add up to the
    // grid's five columns: 4 + 1, five times 1, and 1 + 2 + 2.
    int span;
};
// An entry's position is also its index in m_BalanceValues, so reordering the table changes which
// field each index means. It may not grow beyond that array's 10 elements, as the constructor's
// loop runs over this table.
constexpr BalanceCell kBalanceCells[] = {
    {"Customer's Code and Name", 0, 0, 4},
    {"Type", 0, 4, 1},
    {"Cash Balance", 2, 0, 1},
    {"Cash on T+2", 2, 1, 1},
    {"Cur Ratio", 2, 2, 1},
    {"Limit Ratio", 2, 3, 1},
    {"Auth Ratio", 2, 4, 1},
    {"Trading Limit", 4, 0, 1},
    {"Used TL", 4, 1, 2},
    {"Available TL", 4, 3, 2},
};
} // namespace

// The id passed in is ignored and the window always gets wxID_ANY. Both timers have the dialog as
// owner, so their events arrive here.
ETFBuyOrderDlgUI::ETFBuyOrderDlgUI(wxWindow* parent, const ReferenceData& reference, const Accounts& accounts,
                                   wxWindowID /*id*/, const wxPoint& pos, const wxSize& size)
    : DialogBase(parent, wxID_ANY, "ETF", pos, size), m_BalanceTimer(this, BalanceTimerId),
      m_ForecastTimer(this, ForecastTimerId)
{
    auto* outer = new wxStaticBoxSizer(wxVERTICAL, this, "ETF Buy Order");
    // The sizer creates the static box itself. Controls placed inside take that box as their
    // parent, so it has to be fetched before they are made.
    m_OuterBox = outer->GetStaticBox();
    m_Panel = new wxPanel(m_OuterBox, wxID_ANY);
    auto* inside = new wxBoxSizer(wxVERTICAL);

    auto* balance = new wxStaticBoxSizer(wxVERTICAL, m_Panel, "Customer's Balance and Trading Limit");
    m_BalanceBox = balance->GetStaticBox();
    auto* balanceGrid = new wxGridBagSizer(0, 0);
    for (std::size_t i = 0; i < std::size(kBalanceCells); ++i)
    {
        const BalanceCell& cell = kBalanceCells[i];
        wxWindow* box = balance->GetStaticBox();
        m_Captions.push_back(EtfFields::Caption(box, cell.caption));
        balanceGrid->Add(m_Captions.back(), wxGBPosition(cell.row, cell.column), wxGBSpan(1, cell.span),
                         wxEXPAND);
        m_BalanceValues[i] = EtfFields::ReadOnly(box, "");
        balanceGrid->Add(m_BalanceValues[i], wxGBPosition(cell.row + 1, cell.column), wxGBSpan(1, cell.span),
                         wxEXPAND);
    }
    // Only column 0 takes spare width, which widens the code and name together with the cash
    // balance and the trading limit beneath.
    balanceGrid->AddGrowableCol(0);
    balanceGrid->AddGrowableRow(0);
    balance->Add(balanceGrid, 1, wxEXPAND);
    inside->Add(balance, 0, wxEXPAND | wxALL, 2);

    auto* estimate = new wxStaticBoxSizer(wxVERTICAL, m_Panel, "Stock Value Estimation");
    wxWindow* estimateBox = estimate->GetStaticBox();
    auto* estimateGrid = new wxFlexGridSizer(2, 3, 0, 0);
    // The sizer fills row by row, three cells to a row: with all captions added first and the
    // values afterwards, each value lands under its own caption.
    for (const char* caption : {"Stock Value Estimation", "Transaction Fee", "Nett"})
    {
        m_Captions.push_back(EtfFields::Caption(estimateBox, caption));
        estimateGrid->Add(m_Captions.back(), 0, wxEXPAND);
    }
    m_EstimateText = EtfFields::ReadOnly(estimateBox, "0", wxTE_CENTRE);
    m_FeeText = EtfFields::ReadOnly(estimateBox, "0");
    m_NettText = EtfFields::ReadOnly(estimateBox, "0");
    for (wxTextCtrl* value : {m_EstimateText, m_FeeText, m_NettText})
        estimateGrid->Add(value, 0, wxEXPAND);
    for (int column = 0; column < 3; ++column)
        estimateGrid->AddGrowableCol(column);
    estimate->Add(estimateGrid, 0, wxEXPAND);
    inside->Add(estimate, 0, wxEXPAND | wxALL, 2);

    auto* order = new wxStaticBoxSizer(wxVERTICAL, m_Panel, "ETF Buy Order");
    m_OrderBox = order->GetStaticBox();
    auto* etfRow = new wxBoxSizer(wxHORIZONTAL);
    etfRow->Add(new wxStaticText(m_OrderBox, wxID_ANY, "ETF[1]"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
    m_EtfCombo = new TIKOProStockCombo(m_OrderBox, reference, accounts, EtfPickerId);
    m_EtfCombo->SetMinSize(wxSize(120, -1));
    etfRow->Add(m_EtfCombo, 0, wxALIGN_CENTRE_VERTICAL);
    order->Add(etfRow, 0, wxALL, 2);
    auto* unitRow = new wxBoxSizer(wxHORIZONTAL);
    unitRow->Add(new wxStaticText(m_OrderBox, wxID_ANY, "Unit[2]"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
    m_UnitText = new wxTextCtrl(m_OrderBox, wxID_ANY, "");
    unitRow->Add(m_UnitText, 1, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 8);
    m_LimitCheck =
        new wxCheckBox(m_OrderBox, wxID_ANY, "Limit NAV[3]", wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
    unitRow->Add(m_LimitCheck, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
    m_LimitText =
        new wxTextCtrl(m_OrderBox, wxID_ANY, "0.0", wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    unitRow->Add(m_LimitText, 1, wxALIGN_CENTRE_VERTICAL);
    order->Add(unitRow, 0, wxEXPAND | wxALL, 2);
    inside->Add(order, 0, wxEXPAND | wxALL, 2);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_ForecastButton = new wxButton(m_Panel, wxID_ANY, "Forecast");
    m_SendButton = new wxButton(m_Panel, wxID_ANY, "Send");
    m_CancelButton = new wxButton(m_Panel, wxID_CANCEL, "Cancel");
    for (wxButton* button : {m_ForecastButton, m_SendButton, m_CancelButton})
        buttons->Add(button, 0, wxALL, 2);
    inside->Add(buttons, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 2);
    m_Panel->SetSizer(inside);
    outer->Add(m_Panel, 0, wxEXPAND);

    auto* forecast = new wxStaticBoxSizer(wxVERTICAL, this, "View ETF Forecast");
    wxWindow* forecastBox = forecast->GetStaticBox();
    auto* view = new wxStaticBoxSizer(wxHORIZONTAL, forecastBox, "View ETF");
    wxWindow* viewBox = view->GetStaticBox();
    view->Add(new wxStaticText(viewBox, wxID_ANY, "ETF Code"), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 2);
    m_ViewCombo = new TIKOProStockCombo(viewBox, reference, accounts, ViewPickerId);
    m_ViewCombo->SetMinSize(wxSize(120, -1));
    view->Add(m_ViewCombo, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 2);
    view->Add(new wxStaticText(viewBox, wxID_ANY, "NAV"), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 2);
    m_NavText = new wxTextCtrl(viewBox, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxBORDER_STATIC);
    view->Add(m_NavText, 1, wxALIGN_CENTRE_VERTICAL | wxALL, 2);
    forecast->Add(view, 0, wxEXPAND | wxALL, 2);
    m_Grid = new UltimateGrid(forecastBox, wxID_ANY);
    m_Grid->SetName("ID_MIGRID2");
    m_Grid->SetMinSize(wxSize(420, 140));
    forecast->Add(m_Grid, 1, wxEXPAND | wxALL, 2);

    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(outer, 0, wxEXPAND | wxALL, 4);
    // Proportion 1 here against 0 for the order box: extra height goes to the forecast and, within
    // it, to the grid.
    main->Add(forecast, 1, wxEXPAND | wxALL, 4);
    SetSizer(main);
    // Fits the dialog to what its contents need and makes that the smallest size the user can drag
    // it to.
    main->SetSizeHints(this);
    Layout();
    // Linked last, so no handler can run while some of the member pointers are still null.
    BindHandlers(true);
}

ETFBuyOrderDlgUI::~ETFBuyOrderDlgUI()
{
    // The idle link exists only from a show until the first idle moment on the screen. A dialog
    // destroyed in between still has it; otherwise Unbind finds nothing and just returns false.
    Unbind(wxEVT_IDLE, &ETFBuyOrderDlgUI::OnFirstIdleShown, this);
    m_BalanceTimer.Stop();
    m_ForecastTimer.Stop();
    BindHandlers(false);
}

// The member pointers name this class's handlers, but they are virtual, so an event reaches the
// derived dialog's override. A new link belongs in this list, where it is made and removed with
// the same arguments.
void ETFBuyOrderDlgUI::BindHandlers(bool bind)
{
    HandlerLinks links(bind);
    links(m_UnitText, wxEVT_TEXT, &ETFBuyOrderDlgUI::OnUnitText, this);
    links(m_ForecastButton, wxEVT_BUTTON, &ETFBuyOrderDlgUI::OnForecast, this);
    links(m_SendButton, wxEVT_BUTTON, &ETFBuyOrderDlgUI::OnSend, this);
    links(this, wxEVT_TIMER, &ETFBuyOrderDlgUI::OnBalanceTimer, this, BalanceTimerId);
    links(this, wxEVT_TIMER, &ETFBuyOrderDlgUI::OnForecastTimer, this, ForecastTimerId);
    links(this, wxEVT_SHOW, &ETFBuyOrderDlgUI::OnShown, this);
}

void ETFBuyOrderDlgUI::OnShown(wxShowEvent& event)
{
    event.Skip();
    // The event also comes when the dialog is hidden, and again on later shows after the captions
    // have been fitted; neither needs a new pass.
    if (!event.IsShown() || m_CaptionsFitted)
        return;
    // GTK tells a field's margins only once it has its place on the screen:
    // the captions take their width at the first idle moment after that.
    Bind(wxEVT_IDLE, &ETFBuyOrderDlgUI::OnFirstIdleShown, this);
    // The program sends idle events only to windows that ask (MainApp).
    SetExtraStyle(GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
}

void ETFBuyOrderDlgUI::OnFirstIdleShown(wxIdleEvent& event)
{
    event.Skip();
    // Returning with the link still in place lets the next idle event try again.
    if (!IsShownOnScreen())
        return;
    Unbind(wxEVT_IDLE, &ETFBuyOrderDlgUI::OnFirstIdleShown, this);
    m_CaptionsFitted = true;
    bool grew = false;
    // FitToText stands left of the || so that it runs for every caption. The other way round, the
    // first caption that grew would keep the rest from being fitted.
    for (wxTextCtrl* caption : m_Captions)
        grew = EtfFields::FitToText(*caption) || grew;
    if (!grew)
        return;
    GetSizer()->SetSizeHints(this);
    // The wider captions raise the dialog's minimum size, so it is fitted again to the usable area
    // of the display it is on.
    FitInto(wxDisplay(this).GetClientArea());
    // A dialog whose size the wider captions leave as it was gets no size
    // event, and so no layout, once the display's own have all come in.
    Layout();
}
