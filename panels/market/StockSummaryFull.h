#pragma once

#include <locale>
#include <string>

#include "transport/thread_request.h"
#include "ui/BaseMenuPanelUI.h"
#include "ui/PolledRequest.h"

class Accounts;
class BoardPanel;
class BoardPanelBoardEvent;
class BoardPanelEndDateEvent;
class BoardPanelExportXLSEvent;
class BoardPanelGoEvent;
class BoardPanelStartDateEvent;
class BoardPanelStockEvent;
class ReferenceData;
class Servers;
class Session;
class StockSumFull;

/// "Stock Summary" (window type 10): every broker's buying and selling of
/// one stock on one board over up to 180 days, asked with "stockSummary"
/// when the user presses Go; nothing is live. Picking a stock or a board
/// only remembers it. One request at a time: Go does nothing while one is
/// out. The concerns outlive the panel. GUI thread only.
class StockSummaryFull : public BaseMenuPanelUI
{
public:
    /// The range of days either date picker offers around the other.
    static constexpr int kRangeDays = 179;

    StockSummaryFull(wxWindow* parent, const Servers& servers, const Session& session,
                     ReferenceData& reference, Accounts& accounts, const std::locale& numbers,
                     wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);
    ~StockSummaryFull() override;

    void ApplyTheme(const std::string& skin) override;
    /// code.board of the last stock picked or restored ("." + "RG" at first).
    wxString GetParam() const override;
    /// Code before the first ".", board after it: SetStockBoard; true.
    bool SetParam(const wxString& param) override;

    /// Presses the board's toggle ("RG" or empty 1, "NG" 2, else TN) and,
    /// with a code, shows and remembers it with that board text. Asks nothing.
    void SetStockBoard(const wxString& code, const wxString& board);
    /// A request is out and its reply not yet shown.
    bool IsRequesting() const { return m_Request.IsBusy(); }

    BoardPanel& GetBar() { return *m_Bar; }
    StockSumFull& GetSummary() { return *m_Summary; }

private:
    void OnGo(BoardPanelGoEvent& event);
    void OnStock(BoardPanelStockEvent& event);
    void OnBoard(BoardPanelBoardEvent& event);
    void OnStartDate(BoardPanelStartDateEvent& event);
    void OnEndDate(BoardPanelEndDateEvent& event);
    void OnExportXLS(BoardPanelExportXLSEvent& event);
    /// The grid into the stock's workbook in the exports folder, under a
    /// sheet named after the stock and the filter bar's dates; without a
    /// stock only a message.
    void ExportToXLSX();
    void OnReply(int status, const std::string& body);
    void RememberStock(const wxString& code, const wxString& board);

    const Servers& m_Servers;
    const Session& m_Session;
    ReferenceData& m_Reference;
    BoardPanel* m_Bar = nullptr;
    StockSumFull* m_Summary = nullptr;
    wxString m_Code;
    wxString m_Board = "RG";
    PolledRequest<thread_wrapper::jsonrequest_thread> m_Request{100};
};
