#pragma once

#include <functional>
#include <locale>
#include <string>

#include <wx/datetime.h>

#include "panels/account/PnLUI.h"
#include "panels/account/core/PnlPeriod.h"
#include "panels/account/core/PnlReply.h"
#include "tables/TopicTable.h"
#include "transport/HttpTransport.h"
#include "ui/AccountPinGate.h"
#include "ui/CallbackTimer.h"
#include "ui/PolledRequest.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/StepSequence.h"

class BoardPanelEndDateEvent;
class BoardPanelExportXLSEvent;
class BoardPanelGoEvent;
class BoardPanelStartDateEvent;
class CustomGrid;
class ListFailureLine;
class Replies;
class wxDatePickerCtrl;

/// "Profit And Loss" (window type 37): the realised profit and loss of one
/// trading account over at most six months, for all stocks or one, on the
/// "Out" page, and the buys, sells and opening balances behind it on the
/// "In/Out" page. Go asks for the page on screen, once the account's PIN is
/// verified (AccountPinGate, the profit-and-loss policy); the page asked
/// for (the query page) stays until the next Go, and its reply, its repaint
/// and the export follow it, not the page on screen. Each page shows a
/// private table of its own, filled from the reply of its own request.
///
/// The concerns outlive the panel. GUI thread only.
class PnL : public PnLUI
{
public:
    /// Today, for the pickers' first dates and their limits.
    using Today = std::function<wxDateTime()>;

    PnL(wxWindow* parent, const Servers& servers, const Session& session, ReferenceData& reference,
        Accounts& accounts, Replies& replies, const std::locale& numbers, Today today = &ExchangeToday,
        wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~PnL() override;

    void ApplyTheme(const std::string& skin) override;
    /// "[account][stock][start][end][Out grid settings][In/Out grid settings]".
    wxString GetParam() const override;
    /// Restores that text: an empty account is the current one; a date
    /// that does not read shows today, but the texts themselves are asked
    /// for when the account and both dates are there. Always true.
    bool SetParam(const wxString& param) override;

    /// Through the PIN gate: a verified account asks at once with these
    /// (dates year-month-day); after a prompt, with the stock and dates the
    /// bar then holds.
    void SelectAccount(const wxString& account, const wxString& stock, const wxString& start,
                       const wxString& end);
    /// Clears the page's table and asks for it: per stock with a stock, else for all.
    void RequestOut(const wxString& account, const wxString& stock, const wxString& start,
                    const wxString& end);
    void RequestInOut(const wxString& account, const wxString& stock, const wxString& start,
                      const wxString& end);

    /// The page the last Go asked for.
    PnlReply::Page GetQueryPage() const { return m_QueryPage; }
    /// A request is out and its reply not yet read.
    bool IsRequesting() const { return m_Fetch.IsBusy(); }
    /// The account and stock of the last request ("" for all stocks).
    const std::string& GetAccount() const { return m_Account; }
    const std::string& GetStock() const { return m_Stock; }
    /// The line that says why the last request brought no journal.
    const ListFailureLine& GetFailureLine() const { return *m_Failure; }

    BoardPanel& GetBar() { return *m_Board; }
    DataTable& GetTable(PnlReply::Page page);
    CustomGrid& GetGrid(PnlReply::Page page);
    /// The sheet the export writes now.
    std::string ExportSheetName() const;

private:
    void OnGo(BoardPanelGoEvent& event);
    void OnExportXls(BoardPanelExportXLSEvent& event);
    void OnStartDate(BoardPanelStartDateEvent& event);
    void OnEndDate(BoardPanelEndDateEvent& event);

    /// The gate's action: the query page's request.
    void RunQuery(const std::string& account);
    void Request(PnlReply::Page page, const std::string& account, const std::string& stock,
                 const std::string& start, const std::string& end);
    void OnReply(PnlReply::Page page, const HttpReply& reply);
    /// The account picker shows `account` and the bar remembers it, when the picker lists it.
    void ShowAccount(const std::string& account);
    /// Both pickers show and the bar remembers these dates, each limited by the other.
    void SetDates(const wxDateTime& start, const wxDateTime& end);
    /// Limits `picker` to `range` and shows `choice` moved into it, which the bar remembers in `remembered`.
    static void Limit(wxDatePickerCtrl& picker, const PnlPeriod::Range& range, const wxDateTime& choice,
                      wxDateTime& remembered);
    void Repaint();

    const Servers& m_Servers;
    const Session& m_Session;
    Accounts& m_Accounts;
    Replies& m_Replies;
    Today m_Today;
    TopicTablePtr m_OutTable;
    TopicTablePtr m_JournalTable;
    std::string m_Account;
    std::string m_Stock;
    /// Says why the last request brought no journal.
    ListFailureLine* m_Failure = nullptr;
    PnlReply::Page m_QueryPage = PnlReply::Page::Out;
    /// The dates last chosen in each picker. A picker may move its date
    /// while the other's range narrows it (a date typed digit by digit
    /// passes through far-off years); the other picker then shows its own
    /// choice again, within the new range.
    wxDateTime m_StartChoice;
    wxDateTime m_EndChoice;
    /// What SelectAccount was given, for an account acted on at once.
    struct Given
    {
        std::string stock;
        std::string start;
        std::string end;
    };
    const Given* m_Selecting = nullptr;
    AccountPinGate m_Gate;
    PolledRequest<StepSequence> m_Fetch{100};
    CallbackTimer m_RepaintTimer{[this]
                                 {
                                     Repaint();
                                 }};
};
