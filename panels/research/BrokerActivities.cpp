/*
 * Turns the filter bar's events into one server request at a time, and the reply into grid rows.
 * Go checks the dates, remembers broker and board through SetBroker and starts the request; its
 * callback reads the reply, refills the grid and then shows any notes. Board and date events send
 * nothing: they update the remembered choice or bound the other date. A saved page carries the
 * remembered broker and board, while the request and the export's file name take the broker from
 * the picker.
 */
#include "panels/research/BrokerActivities.h"

#include <filesystem>

#include <fmt/format.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "engine/reference/ReferenceData.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "login/core/DataServiceRequest.h"
#include "panels/market/core/DateRangeSummary.h"
#include "panels/market/core/MarketKeys.h"
#include "panels/market/core/StockBookState.h"
#include "panels/research/BrokActive.h"
#include "panels/research/core/BrokerSummaryRows.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProBrokerCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridExport.h"
#include "ui/core/Utf8.h"

namespace
{
/// The bar offers "NG" here.
constexpr bool kActivitiesNegotiated = true;

wxDateSpan ActivitiesRange()
{
    return wxDateSpan::Days(BrokerActivities::kRangeDays);
}
} // namespace

BrokerActivities::BrokerActivities(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                                   const Servers& servers, const Session& session, const std::locale& numbers,
                                   Today today)
    : BrokerActivitiesUI(parent, reference, accounts, numbers), m_Servers(servers), m_Session(session),
      m_Reference(reference)
{
    WindowType = 9;
    // The picker, the bar and the grid already exist here, made by the base class's constructor.
    m_BrokerCombo->SetDataTable(&reference.GetBrokerListTable());

    BoardPanel& bar = *m_BoardPanel;
    bar.m_boardAll->Hide();
    // The controls are of different classes, and a braced list in a range loop needs one element
    // type, hence the casts to wxWindow.
    for (wxWindow* shown :
         {static_cast<wxWindow*>(bar.m_boardRG), static_cast<wxWindow*>(bar.m_boardNG),
          static_cast<wxWindow*>(bar.m_boardTN), static_cast<wxWindow*>(bar.m_startDatePicker),
          static_cast<wxWindow*>(bar.m_endDatePicker), static_cast<wxWindow*>(bar.m_goButton),
          static_cast<wxWindow*>(bar.m_exportButton)})
        shown->Show();
    bar.m_accountCombo->Hide();
    bar.m_stockCombo->Hide();
    bar.m_stockCombo->Enable();
    bar.m_fdChoice->Hide();
    bar.GetSizer()->Show(bar.m_stockModeSizer, false);
    bar.m_allStocksRadio->SetValue(false);
    bar.m_oneStockRadio->SetValue(true);
    // The board is set through the call and in the field as well, because OnGo reads m_board
    // directly.
    bar.SetBoard(1);
    bar.m_board = 1;
    bar.UpdateToggleColours();
    // Today is asked for once, so both pickers and both fields agree even if midnight passes
    // meanwhile. With a span of 179 days, each picker offers 180 dates, today included.
    const wxDateTime now = today();
    for (wxDatePickerCtrl* picker : {bar.m_startDatePicker, bar.m_endDatePicker})
    {
        picker->SetRange(now - ActivitiesRange(), now);
        picker->SetValue(now);
    }
    // OnGo and the export read these fields and not the pickers, so they need the same starting
    // date.
    bar.m_startDate = now;
    bar.m_endDate = now;
    bar.Layout();

    // Bound last, so nothing raised by the set-up above can reach the handlers.
    Bind(EVT_BOARDPANEL_GO, &BrokerActivities::OnGo, this);
    Bind(EVT_BOARDPANEL_BOARD, &BrokerActivities::OnBoard, this);
    Bind(EVT_BOARDPANEL_STARTDATE, &BrokerActivities::OnStartDate, this);
    Bind(EVT_BOARDPANEL_ENDDATE, &BrokerActivities::OnEndDate, this);
    Bind(EVT_BOARDPANEL_EXPORTXLS, &BrokerActivities::OnExportXLS, this);
    Layout();
}

BrokerActivities::~BrokerActivities()
{
    // The request's callback holds a plain pointer to this panel, so it is cancelled while the
    // grid and the bar it would use still exist.
    m_Request.Cancel();
}

CustomGrid& BrokerActivities::GetGrid() const
{
    return *m_BrokActive->GetGrid();
}

void BrokerActivities::ApplyTheme(const std::string& skin)
{
    m_BrokActive->ApplyTheme(skin);
    m_BoardPanel->ApplyTheme(skin);
}

wxString BrokerActivities::GetParam() const
{
    BrokerSummaryRows::State state;
    state.broker = Utf8(m_Broker);
    state.board = Utf8(m_Board);
    state.settings = Utf8(GetGrid().SaveSettings());
    return wxString::FromUTF8(BrokerSummaryRows::ComposeState(state));
}

bool BrokerActivities::SetParam(const wxString& param)
{
    // The grid's settings are applied even if the broker turns out to be unknown, since SetBroker
    // then returns by itself. The result is true in either case.
    const BrokerSummaryRows::State state = BrokerSummaryRows::ParseState(Utf8(param));
    if (!state.settings.empty())
        GetGrid().LoadSettings(wxString::FromUTF8(state.settings));
    SetBroker(wxString::FromUTF8(state.broker), wxString::FromUTF8(state.board));
    return true;
}

void BrokerActivities::SetBroker(const wxString& broker, const wxString& board)
{
    // Selecting in the picker is part of the test: once m_Broker changes, the picker already shows
    // that broker. An empty text returns before the picker is touched.
    if (broker.empty() || m_BrokerCombo->SelectByText(broker, false, true) < 0)
        return;
    m_BrokActive->StopRefresh();
    m_Broker = broker;
    m_Board = board;
}

std::string BrokerActivities::BrokerCode() const
{
    return TextUpToFirstBlank(Utf8(m_BrokerCombo->GetValue()));
}

void BrokerActivities::OnBoard(BoardPanelBoardEvent& event)
{
    // With no broker picked the new board is not remembered here, but Go still asks for it, as it
    // takes the board from the bar.
    const wxString broker = m_BrokerCombo->GetValue();
    if (!broker.empty())
        SetBroker(broker, wxString::FromUTF8(BoardOfToggle(event.GetBoard(), kActivitiesNegotiated)));
}

void BrokerActivities::OnStartDate(BoardPanelStartDateEvent& event)
{
    // Each date handler bounds the opposite picker, which keeps the pair within the range from
    // whichever end the user changes; OnGo checks the pair again.
    m_BoardPanel->BoundEndDate(event.GetDate(), kRangeDays);
}

void BrokerActivities::OnEndDate(BoardPanelEndDateEvent& event)
{
    m_BoardPanel->BoundStartDate(event.GetDate(), kRangeDays);
}

void BrokerActivities::OnGo(BoardPanelGoEvent& /*event*/)
{
    const BoardPanel& bar = *m_BoardPanel;
    if (!bar.CheckDateRange(this))
        return;
    const wxDateTime& start = bar.m_startDate;
    const wxDateTime& end = bar.m_endDate;
    // This comes before SetBroker, so pressing Go during a request does not change the remembered
    // broker and board.
    if (m_Request.IsBusy())
        return;
    const std::string broker = BrokerCode();
    const std::string board = BoardOfToggle(bar.m_board, kActivitiesNegotiated);
    // The rows shown are this broker's: a saved page brings it back with them.
    SetBroker(wxString::FromUTF8(broker), wxString::FromUTF8(board));
    // The request object is filled in completely before Start. The dates go out in ISO form, year
    // first, whatever the user's locale.
    PrepareDataServiceRequest(
        m_Request.Prepare(), m_Servers, m_Session, "brokerSummary",
        DateRangeSummary::Body(broker, board, Utf8(start.FormatISODate()), Utf8(end.FormatISODate())));
    m_Request.Start([this](int status, const std::string& body) { OnRequestTimer(status, body); });
}

void BrokerActivities::OnRequestTimer(int status, const std::string& body)
{
    const BrokerSummaryRows::Reply reply = BrokerSummaryRows::Read(status, body);
    const ReferenceData& reference = m_Reference;
    // Fill runs the function before it returns, so capturing the local reply by reference is
    // sound. It is called whatever the status, which is how old rows disappear after a failure
    // too.
    m_BrokActive->Fill(
        [&reply, &reference](DataTable& table)
        {
            BrokerSummaryRows::Fill(reply.stocks, table,
                                    [&reference](std::string_view code)
                                    { return BrokerSummaryRows::StockNotationColour(reference, code); });
        });
    // Shown after the fill, so the table no longer holds the previous reply's rows while the
    // message is open.
    if (reply.notes)
        ModalPrompt::ShowMessage(wxString::FromUTF8(*reply.notes), "Error", wxOK | wxICON_ERROR, this);
}

std::string BrokerActivities::ExportPath() const
{
    // Broker "AB" gives "AB_Broker_Activities.xlsx". When there is no exports folder the path is
    // relative, so it depends on the process's working directory.
    const std::filesystem::path folder = ExportsFolder();
    const std::string name = fmt::format("{}_Broker_Activities.xlsx", BrokerCode());
    return (folder.empty() ? std::filesystem::path("Exports") / name : folder / name).string();
}

void BrokerActivities::OnExportXLS(BoardPanelExportXLSEvent& /*event*/)
{
    if (BrokerCode().empty())
    {
        ModalPrompt::ShowMessage(_("Please select broker first before exporting to XLSX"),
                                 _("Export to XLSX"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    // wxDateTime counts months from 0, so the sheet name below adds 1: January is 0 and is written
    // as 01.
    const wxDateTime& start = m_BoardPanel->m_startDate;
    const wxDateTime& end = m_BoardPanel->m_endDate;
    // The sheet is named after both dates: a cleared picker names none.
    if (!start.IsValid() || !end.IsValid())
    {
        ModalPrompt::ShowMessage("Choose dates", "Error", wxOK | wxICON_ERROR, this);
        return;
    }
    // A workbook's sheet names stop at 31 characters: the dates keep their
    // full form and the name its prefix's first word.
    const wxString sheet = wxString::Format(
        "BrokerAct_%04d_%02d_%02d-%04d_%02d_%02d", start.GetYear(), static_cast<int>(start.GetMonth()) + 1,
        start.GetDay(), end.GetYear(), static_cast<int>(end.GetMonth()) + 1, end.GetDay());
    // The sheet name uses the whole limit: a prefix of 10 characters, two dates of 10 and a hyphen
    // make 31, so a longer prefix would not fit.
    GetGrid().ExportToExcel(wxString::FromUTF8(ExportPath()), sheet, true);
}
