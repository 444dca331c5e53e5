/*
 * Gives the controls built by BoardPanelUI their behaviour. A user's action reaches a handler,
 * which stores the control's value in a field, adjusts the controls that depend on it and hands an
 * event to Queue for the owning window. Calls from the embedding panel, such as SetBoard, SetStock
 * and the two Bound functions, work on the same controls without queueing. Go and the export read
 * the shown date pickers once more before their events leave. Whether the radio row is shown
 * decides if "all stocks" can be chosen, so several methods ask the sizer about it first.
 */
#include "ui/BoardPanel.h"

#include <initializer_list>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "tables/DataTable.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomButton.h"
#include "ui/DialogBase.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/wxLVComboPopupBase.h"

BoardPanel::BoardPanel(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID /*id*/,
                       const wxPoint& pos, const wxSize& size, long /*style*/, const wxString& name)
    : BoardPanel(parent, reference, accounts, pos, size, name, BoardPanelParts::All())
{
}

BoardPanel::BoardPanel(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                       const BoardPanelParts& parts)
    : BoardPanel(parent, reference, accounts, wxDefaultPosition, wxDefaultSize, wxPanelNameStr, parts)
{
}

// The two public constructors both end here, so the set-up below is written once.
BoardPanel::BoardPanel(wxWindow* parent, ReferenceData& reference, Accounts& accounts, const wxPoint& pos,
                       const wxSize& size, const wxString& name, const BoardPanelParts& parts)
    : BoardPanelUI(parent, reference, accounts, wxID_ANY, pos, size, wxTAB_TRAVERSAL, name, parts)
{
    if (m_accountCombo != nullptr)
        m_accountCombo->SetDataTable(&accounts.GetAccountTable());
    if (m_stockCombo != nullptr)
        m_stockCombo->SetDataTable(&reference.GetStockListTable());
    // Go is bound here by its id, and the destructor undoes it with the same arguments.
    Bind(wxEVT_BUTTON, &BoardPanel::OnGo, this, GoId);

    // The two theme colours are still unset at this point; the toggles get real ones with the
    // first ApplyTheme. In a bar without toggles the call returns at once.
    SetBoard(0);
    if (m_stockCombo != nullptr)
    {
        // With the row hidden the radio handlers return early, so the bar stays in one-stock mode:
        // that radio on and the picker enabled.
        GetSizer()->Hide(m_stockModeSizer, true);
        m_allStocksRadio->SetValue(false);
        m_oneStockRadio->SetValue(true);
        m_stockCombo->Enable();
    }
    for (wxWindow* window :
         {static_cast<wxWindow*>(m_boardAll), static_cast<wxWindow*>(m_boardRG),
          static_cast<wxWindow*>(m_boardNG), static_cast<wxWindow*>(m_boardTN),
          static_cast<wxWindow*>(m_allStocksRadio), static_cast<wxWindow*>(m_oneStockRadio)})
    {
        // Parts left out of the bar are null in this list.
        if (window != nullptr)
            window->SetForegroundColour(*wxWHITE);
    }
    if (m_goButton != nullptr)
        m_goButton->TextColour = *wxWHITE;
    // Closes the gap left by the hidden row.
    Layout();
}

BoardPanel::~BoardPanel()
{
    Unbind(wxEVT_BUTTON, &BoardPanel::OnGo, this, GoId);
}

void BoardPanel::KeepOnlyExport()
{
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_boardAll, m_boardRG, m_boardNG, m_boardTN,
                                                              m_stockCombo, m_accountCombo, m_startDatePicker,
                                                              m_endDatePicker, m_goButton, m_fdChoice})
    {
        // Hidden controls keep their values and are not destroyed, so the fields and later calls
        // on them go on working.
        if (control != nullptr)
            control->Hide();
    }
    // Not tested for null, unlike the filters: the bar must have been built with its export
    // button.
    m_exportButton->Show();
    if (m_stockCombo != nullptr)
    {
        GetSizer()->Show(m_stockModeSizer, false);
        m_allStocksRadio->SetValue(false);
        m_oneStockRadio->SetValue(true);
        m_stockCombo->Enable();
    }
    Layout();
}

void BoardPanel::ApplyTheme(const std::string& skin)
{
    if (skin == "Dark")
    {
        SetBackgroundColour(*wxBLACK);
        // A lightness of 150 blends halfway to white, 100 being unchanged and 200 white: 48
        // becomes about 151 per channel.
        m_pressedColour = wxColour(48, 48, 48).ChangeLightness(150);
        m_releasedColour = wxColour(48, 48, 48);
    }
    else if (skin == "Material")
    {
        SetBackgroundColour(*wxBLACK);
        m_pressedColour = wxColour(248, 156, 62);
        m_releasedColour = wxColour(0, 92, 161);
    }
    else
    {
        SetBackgroundColour(wxColour(48, 48, 48));
        // The same blend takes 128 to about 191.
        m_pressedColour = wxColour(128, 128, 128).ChangeLightness(150);
        m_releasedColour = wxColour(128, 128, 128);
    }
    if (m_goButton != nullptr)
    {
        m_goButton->FaceColour = m_releasedColour;
        // Go borrows the pressed colour for its text and the released one for its face, replacing
        // the white text set in the constructor. The focused face is the same, so focus does not
        // change it.
        m_goButton->TextColour = m_pressedColour;
        m_goButton->FocusFaceColour = m_releasedColour;
        m_goButton->Refresh();
    }
    // Has to follow the colour assignments above, which do not reach the toggles by themselves.
    UpdateToggleColours();
    Refresh();
}

// Maps a board number to its toggle. Null means either a number outside 0 to 3 or a toggle this
// bar was built without.
wxToggleButton* BoardPanel::Toggle(int board) const
{
    switch (board)
    {
    case 0:
        return m_boardAll;
    case 1:
        return m_boardRG;
    case 2:
        return m_boardNG;
    case 3:
        return m_boardTN;
    default:
        return nullptr;
    }
}

void BoardPanel::UpdateToggleColours()
{
    for (int board = 0; board < 4; ++board)
    {
        wxToggleButton* toggle = Toggle(board);
        // Goes by the toggle's own state and not by m_board, so callers set the toggle values
        // first.
        toggle->SetBackgroundColour(toggle->GetValue() ? m_pressedColour : m_releasedColour);
        toggle->Refresh();
    }
}

void BoardPanel::SetBoard(int board)
{
    if (Toggle(board) == nullptr)
        return;
    m_board = board;
    // Presses the chosen toggle and releases the other three. SetValue sends no toggle event, so
    // BoardClicked is not entered from here.
    for (int other = 0; other < 4; ++other)
        Toggle(other)->SetValue(other == board);
    UpdateToggleColours();
}

bool BoardPanel::ShowStock(const wxString& code)
{
    if (m_stockCombo == nullptr)
        return false;
    const int row = m_stockCombo->SelectByText(code, false, true);
    // An unknown code leaves the name lookup and the text below undone.
    if (row < 0)
        return false;
    std::string name;
    if (const DataTable* table = m_stockCombo->GetPopup()->GetDataTable())
    {
        // The row belongs to the table, so it is used under the lock; the name is copied out and
        // outlives it.
        DataTable::ScopedLock lock(*table);
        if (const DataRow* found = table->GetRow(row))
            found->GetString(StockListColumn::Name, name);
    }
    // Code "ABC" with the name "Example" shows as "ABC - Example". OnStockPicked cuts at the first
    // space to get the code back. If no name was read, the text ends after the dash.
    m_stockCombo->SetText(code + " - " + wxString::FromUTF8(name));
    return true;
}

void BoardPanel::SetStock(const wxString& code)
{
    if (m_stockCombo == nullptr)
        return;
    const bool rowShown = GetSizer()->IsShown(m_stockModeSizer);
    // An empty code stands for all stocks when the radio row is there to show it; without the row
    // it is ignored below.
    if (rowShown && code.empty())
    {
        m_allStocksRadio->SetValue(true);
        m_oneStockRadio->SetValue(false);
        m_stockCombo->SetText(wxEmptyString);
        return;
    }
    if (code.empty())
        return;
    if (rowShown)
    {
        m_allStocksRadio->SetValue(false);
        m_oneStockRadio->SetValue(true);
    }
    // A code missing from the list leaves m_stock at its earlier value.
    if (ShowStock(code))
        m_stock = code;
}

void BoardPanel::Queue(wxEvent& event)
{
    wxWindow* parent = DialogBase::OwnerOf(*this);
    // Without an owner there is nobody to tell, and the event is dropped.
    if (parent == nullptr)
        return;
    event.SetId(GetId());
    event.SetEventObject(parent);
    // AddPendingEvent stores a clone, so callers can pass a local event. The owner's handler runs
    // later from the event loop, after the current handler has finished.
    parent->GetEventHandler()->AddPendingEvent(event);
}

void BoardPanel::BoardClicked(int board)
{
    wxToggleButton* clicked = Toggle(board);
    // The toggle has already flipped when its event arrives. With board 1 pressed, a click on 2
    // finds 2 pressed, stores 2 and releases 0, 1 and 3.
    if (clicked->GetValue())
    {
        m_board = board;
        for (int other = 0; other < 4; ++other)
            if (other != board)
                Toggle(other)->SetValue(false);
    }
    else
    {
        // A click on the pressed toggle would leave none pressed.
        clicked->SetValue(true);
    }
    UpdateToggleColours();
    // Queued for a click on the pressed toggle as well, so the owner may receive the same board
    // twice in a row.
    BoardPanelBoardEvent event(GetId(), m_board);
    Queue(event);
}

void BoardPanel::OnBoardAll(wxCommandEvent& /*event*/)
{
    // The number passed here and in the next three handlers must match the case in Toggle.
    BoardClicked(0);
}

void BoardPanel::OnBoardRG(wxCommandEvent& /*event*/)
{
    BoardClicked(1);
}

void BoardPanel::OnBoardNG(wxCommandEvent& /*event*/)
{
    BoardClicked(2);
}

void BoardPanel::OnBoardTN(wxCommandEvent& /*event*/)
{
    BoardClicked(3);
}

void BoardPanel::OnStockPicked(TIKOProComboEvent& /*event*/)
{
    if (m_stockCombo->IsPopupShown())
    {
        // Closing the list queues a fresh picker event, handled here once it arrives.
        m_stockCombo->GetPopup()->AcceptSelection(0);
        m_stockCombo->Refresh();
        return;
    }
    // "abc - Example" gives "ABC"; a typed text without a space is taken whole.
    const wxString code = m_stockCombo->GetValue().Upper().BeforeFirst(' ');
    m_stock = code;
    UpdateToggleColours();
    // The result is not needed: a code the list does not have is still stored and sent, and the
    // picker keeps the text it had.
    if (!code.empty())
        ShowStock(code);
    BoardPanelStockEvent stock(GetId(), code);
    Queue(stock);
}

void BoardPanel::OnAccountPicked(TIKOProComboEvent& /*event*/)
{
    if (m_accountCombo->IsPopupShown())
    {
        m_accountCombo->GetPopup()->AcceptSelection(0);
        m_accountCombo->Refresh();
        return;
    }
    // Taken as it stands, without the upper-casing and cutting a stock gets.
    m_account = m_accountCombo->GetValue();
    UpdateToggleColours();
    if (!m_account.empty())
    {
        wxLVComboPopupBase* popup = m_accountCombo->GetPopup();
        const int row = popup->Search(m_account, false, true);
        if (row >= 0)
        {
            m_accountCombo->SetValue(popup->RowText(row));
            // Keeps the popup's remembered row in step with the row whose text was just set.
            popup->m_rememberedRow = row;
        }
        // Comes last so that the picker ends up showing the account value, whether or not a row
        // was found.
        m_accountCombo->SetText(m_account);
    }
    BoardPanelAccountEvent account(GetId(), m_account);
    Queue(account);
}

namespace
{
/// Takes the date `picker` holds into `stored`; false when it is the one stored already.
bool TakePickedDate(const wxDatePickerCtrl& picker, wxDateTime& stored)
{
    const wxDateTime held = picker.GetValue();
    // Two unset dates count as equal, and two set ones are compared by day, so a different time on
    // the same day changes nothing. One set and one unset differ, which lets the first date
    // through.
    if (held.IsValid() == stored.IsValid() && (!held.IsValid() || held.IsSameDate(stored)))
        return false;
    stored = held;
    return true;
}
} // namespace

// A date being typed fires an event for every text that reads as a date
// ("06/14/2" is a day of the year 2), also for one outside the picker's
// range, which the picker does not take. The bar keeps and passes on the
// date the picker holds, never the event's, so what a panel sends and names
// is what its pickers show.
void BoardPanel::OnStartDateChanged(wxDateEvent& /*event*/)
{
    // Repeated events for the same day end here, so the owner hears of a date when it changes.
    if (!TakePickedDate(*m_startDatePicker, m_startDate))
        return;
    BoardPanelStartDateEvent date(GetId(), m_startDate);
    Queue(date);
}

void BoardPanel::OnEndDateChanged(wxDateEvent& /*event*/)
{
    if (!TakePickedDate(*m_endDatePicker, m_endDate))
        return;
    BoardPanelEndDateEvent date(GetId(), m_endDate);
    Queue(date);
}

void BoardPanel::TakeShownDates()
{
    // A panel may set a picker without its stored date; a hidden picker's
    // stored date is the panel's own.
    if (m_startDatePicker == nullptr)
        return;
    // The result is ignored because no date event is wanted: the Go or export event that follows
    // makes the owner read the fields.
    if (m_startDatePicker->IsShown())
        TakePickedDate(*m_startDatePicker, m_startDate);
    if (m_endDatePicker->IsShown())
        TakePickedDate(*m_endDatePicker, m_endDate);
}

void BoardPanel::OnGo(wxCommandEvent& /*event*/)
{
    m_goButton->SetFocus();
    // Must come before Queue, so the owner's handler finds the dates that are on screen.
    TakeShownDates();
    BoardPanelGoEvent go(GetId());
    Queue(go);
}

void BoardPanel::OnFDChoice(wxCommandEvent& /*event*/)
{
    m_fd = m_fdChoice->GetSelection();
    BoardPanelFDEvent fd(GetId(), m_fd);
    Queue(fd);
}

void BoardPanel::OnExport(wxCommandEvent& /*event*/)
{
    TakeShownDates();
    BoardPanelExportXLSEvent exportXls(GetId());
    Queue(exportXls);
}

void BoardPanel::OnAllStocksRadio(wxCommandEvent& /*event*/)
{
    // A hidden row means one-stock mode, where clearing the stock would be wrong.
    if (!GetSizer()->IsShown(m_stockModeSizer))
        return;
    m_stockCombo->Disable();
    m_oneStockRadio->SetValue(false);
    m_stockCombo->SetText(wxEmptyString);
    // Cleared before queueing, so the field and the empty code in the event agree.
    m_stock.clear();
    BoardPanelStockEvent stock(GetId(), wxString());
    Queue(stock);
}

void BoardPanel::OnOneStockRadio(wxCommandEvent& /*event*/)
{
    if (!GetSizer()->IsShown(m_stockModeSizer))
        return;
    // Queues nothing: which stock is meant is not known until one is picked, and OnStockPicked
    // reports it then.
    m_stockCombo->Enable();
    m_oneStockRadio->SetValue(true);
}

bool BoardPanel::CheckDateRange(wxWindow* parent) const
{
    const char* problem = nullptr;
    // Checked first because comparing dates needs both to be valid. From 10 June to 9 June then
    // fails the second test, while two equal dates pass.
    if (!m_startDate.IsValid() || !m_endDate.IsValid())
        problem = "Choose dates";
    else if (m_startDate.IsLaterThan(m_endDate))
        problem = "Start date cannot be later than end date.";
    if (problem == nullptr)
        return true;
    ModalPrompt::ShowMessage(problem, "Error", wxOK | wxICON_ERROR, parent);
    return false;
}

// A picker moves a date outside its new range to the nearer end without an
// event: the stored date follows it.
void BoardPanel::BoundEndDate(const wxDateTime& start, int days)
{
    if (m_endDatePicker == nullptr)
        return;
    // Both ends can be picked: a start of 1 June with 30 days offers dates up to 1 July.
    m_endDatePicker->SetRange(start, start + wxDateSpan::Days(days));
    TakePickedDate(*m_endDatePicker, m_endDate);
}

void BoardPanel::BoundStartDate(const wxDateTime& end, int days)
{
    if (m_startDatePicker == nullptr)
        return;
    // Counts back instead, with the earlier date still given first: an end of 30 June with 30 days
    // offers dates from 31 May.
    m_startDatePicker->SetRange(end - wxDateSpan::Days(days), end);
    TakePickedDate(*m_startDatePicker, m_startDate);
}
