#pragma once

#include <functional>
#include <locale>
#include <string>

#include <wx/datetime.h>

#include "panels/research/BrokerActivitiesUI.h"
#include "transport/thread_request.h"
#include "ui/PolledRequest.h"
#include "ui/core/ExchangeDateTime.h"

class BoardPanelBoardEvent;
class BoardPanelEndDateEvent;
class BoardPanelExportXLSEvent;
class BoardPanelGoEvent;
class BoardPanelStartDateEvent;
class CustomGrid;
class Servers;
class Session;

/// "Broker Activities" (window type 9): what one broker bought and sold of
/// each stock on one board over up to 179 days, domestic and foreign, asked
/// with "brokerSummary" (with the session's cookies) when the user presses
/// Go; nothing is live. Picking a broker, a board or dates fetches nothing;
/// Go does nothing while a request is out. Every finished request empties
/// the grid first, so an error, a refusal or a failed transfer leaves it
/// empty. The concerns outlive the panel. GUI thread only.
class BrokerActivities : public BrokerActivitiesUI
{
public:
    using Today = std::function<wxDateTime()>;
    /// The range of days either date picker offers around the other.
    static constexpr int kRangeDays = 179;

    BrokerActivities(wxWindow* parent, ReferenceData& reference, Accounts& accounts, const Servers& servers,
                     const Session& session, const std::locale& numbers, Today today = &ExchangeToday);
    ~BrokerActivities() override;

    /// The skin of the grid and of the filter bar.
    void ApplyTheme(const std::string& skin) override;
    /// "broker.board{grid settings}" of the broker and board last set or
    /// asked for with Go.
    wxString GetParam() const override;
    /// Restores that text: the grid's settings, and a broker the picker
    /// knows with the board (SetBroker). The toggles stay; asks nothing.
    bool SetParam(const wxString& param) override;
    /// Shows `broker` in the picker and remembers it with `board`; an empty
    /// broker or one the picker cannot find changes nothing. Stops a pending
    /// refresh, keeps the rows and asks nothing.
    void SetBroker(const wxString& broker, const wxString& board);

    /// A request is out and its reply not yet shown.
    bool IsRequesting() const { return m_Request.IsBusy(); }
    /// The workbook the export writes for the picker's broker.
    std::string ExportPath() const;

    BoardPanel& GetBar() { return *m_BoardPanel; }
    BrokActive& GetActivity() { return *m_BrokActive; }
    CustomGrid& GetGrid() const;

private:
    void OnGo(BoardPanelGoEvent& event);
    void OnBoard(BoardPanelBoardEvent& event);
    void OnStartDate(BoardPanelStartDateEvent& event);
    void OnEndDate(BoardPanelEndDateEvent& event);
    void OnExportXLS(BoardPanelExportXLSEvent& event);
    /// The reply of the request out: the table emptied, then its rows or
    /// the server's notes.
    void OnRequestTimer(int status, const std::string& body);
    /// The picker's broker code (its text up to the first blank).
    std::string BrokerCode() const;

    const Servers& m_Servers;
    const Session& m_Session;
    const ReferenceData& m_Reference;
    wxString m_Broker;
    wxString m_Board = "RG";
    PolledRequest<thread_wrapper::jsonrequest_thread> m_Request{100};
};
