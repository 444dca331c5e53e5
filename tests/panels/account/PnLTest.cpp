// "Profit And Loss" against the simulated broker, on a real display: Go on
// each page asks that page's request, for all stocks or one; the PIN prompt;
// the export follows the page asked for; the summary row; two windows asking
// at once; a saved state restored; and the pickers' six-month limits.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/requests/Replies.h"
#include "panels/account/PnL.h"
#include "tables/DataTable.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/GridExcelExport.h"
#include "ui/InputPinDlg.h"
#include "ui/ListFailureLine.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/XlsxWorkbook.h"

namespace pnl_test
{
using PnlReply::Page;

// Both ids must match the entries SetUp feeds to the account list, and the PIN must be one the
// simulator accepts, because Verify asserts on its answer.
constexpr const char* kRegular = "0011D0001";
constexpr const char* kSyariah = "0011S0002";
constexpr const char* kPin = "246810";

// Dates are compared as yyyy-mm-dd text, so a time of day never matters and a failed check prints
// something readable. The request bodies use the same form.
std::string Iso(const wxDateTime& day)
{
    return day.FormatISODate().utf8_string();
}

// The fixture drives real panels inside one frame, all sharing one engine and one simulator. Tests
// set the bar with Choose, press Go, wait with Shows and then read the tables with Texts. The
// frame owns every panel opened, so no test deletes one.
class PnLTest : public LoginSimFixture
{
protected:
    // The login, the accounts and the stock list come before the first panel, so the panel is
    // built on an engine that already has them. A failed assertion here returns early and leaves
    // m_Frame null.
    void SetUp() override
    {
        login3thread worker;
        ASSERT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        // The list takes one JSON array per line, each ended by a newline. The accounts are fed in
        // directly, so the tests know exactly which two exist.
        m_Engine.GetAccounts().ReadAccountList(
            "[\"0011D0001\",\"R\",\"0011D0001 - BUDI SANTOSO\",\"budi.santoso@example.co.id\"]\n"
            "[\"0011S0002\",\"S\",\"0011S0002 - BUDI SANTOSO (SYARIAH)\",\"budi.santoso@example.co.id\"]\n");
        m_Engine.SetCurrentAccount(kRegular);
        ASSERT_EQ(m_Engine.InitStockList(), 1);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Profit And Loss", wxPoint(20, 20), wxSize(1100, 400));
        m_Sizer = new wxBoxSizer(wxHORIZONTAL);
        m_Frame->SetSizer(m_Sizer);
        m_Panel = Open();
        m_Frame->Show();
        PumpEvents();
    }

    void TearDown() override
    {
        // SetUp may have stopped before it made the frame. Destroy only schedules a top-level
        // window for deletion, so the events pumped afterwards let it really go before the next
        // test.
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
    }

    // Adds one more panel to the same frame, which becomes its parent and owner. With proportion 1
    // each, two panels share the width. Layout is called by hand because adding to the sizer of a
    // frame already shown moves nothing by itself.
    PnL* Open()
    {
        auto* panel = new PnL(m_Frame, m_Engine.GetServers(), m_Engine.GetSession(), m_Engine.GetReference(),
                              m_Engine.GetAccounts(), m_Engine.GetReplies(), std::locale::classic());
        m_Sizer->Add(panel, 1, wxEXPAND);
        m_Frame->Layout();
        return panel;
    }

    // Confirms the PIN ahead of time so that a later Go opens no prompt. It sends a storePin of
    // its own, which the counts in the tests include. The assertion only leaves this helper, not
    // the test that called it.
    void Verify(const char* account) { ASSERT_EQ(m_Engine.StorePin(account, kPin), 1); }

    /// What a user sets in the bar: the account, all stocks or one, and the dates.
    static void Choose(PnL& panel, const char* account, const std::string& stock, const wxDateTime& start,
                       const wxDateTime& end)
    {
        // The fields and the pickers are set separately, because SetValue on a date picker raises
        // no change event that would carry the date over to the bar. An empty stock stands for all
        // stocks.
        BoardPanel& bar = panel.GetBar();
        bar.m_account = account;
        bar.m_stock = wxString::FromUTF8(stock);
        bar.m_startDate = start;
        bar.m_endDate = end;
        bar.m_startDatePicker->SetValue(start);
        bar.m_endDatePicker->SetValue(end);
    }

    static void Go(PnL& panel)
    {
        // ProcessEvent runs the handlers before it returns, but the reply comes later, so callers
        // still have to pump events until it is in.
        wxCommandEvent click(wxEVT_BUTTON, BoardPanel::GoId);
        panel.GetBar().GetEventHandler()->ProcessEvent(click);
    }

    static void Export(PnL& panel)
    {
        // Sent to the panel with the bar's id, as if the bar had raised it. It is handled before
        // the call returns, so a test can check the message boxes straight away.
        BoardPanelExportXLSEvent event(panel.GetBar().GetId());
        panel.GetEventHandler()->ProcessEvent(event);
    }

    /// The grid of the page has committed `rows` rows (or, with -1, any) and no request is out.
    static bool Shows(PnL& panel, Page page, int rows = -1)
    {
        // The table fills before the grid has taken over its rows, so equal counts mean that the
        // grid caught up. With rows at -1 an empty table never passes, so a page expected to be
        // empty has to be waited for with 0.
        return PumpUntil(
            [&]
            {
                CustomGrid& grid = panel.GetGrid(page);
                const int shown = static_cast<int>(grid.GetGridTable()->GetRowView().GetShownRows().size());
                DataTable::ScopedLock lock(panel.GetTable(page));
                const int stored = panel.GetTable(page).GetRowCount();
                return !panel.IsRequesting() && shown == stored && (rows < 0 ? stored > 0 : stored == rows);
            });
    }

    /// The text column `column` of every stored row of the page.
    static std::vector<std::string> Texts(PnL& panel, Page page, int column)
    {
        // The lock is held for the whole loop, so the row count and the rows belong to the same
        // state of the table. The text is declared inside the loop so that nothing carries over
        // from the row before.
        std::vector<std::string> texts;
        DataTable& table = panel.GetTable(page);
        DataTable::ScopedLock lock(table);
        for (int i = 0; i < table.GetRowCount(); ++i)
        {
            std::string text;
            table.GetRow(i)->GetString(column, text);
            texts.push_back(text);
        }
        return texts;
    }

    // Counts from the start of the test and matches the whole name: pnl, pnlPerStock and
    // pnlJournal are three separate counts.
    std::size_t Sent(const char* name) const { return m_Sim.Received(name).size(); }

    TempWorkDir m_WorkDir;
    MessageBoxCapture m_Capture;
    wxFrame* m_Frame = nullptr;
    wxBoxSizer* m_Sizer = nullptr;
    PnL* m_Panel = nullptr;
    // Must stay declared before m_Start, which is computed from it; members are initialised in the
    // order of their declaration.
    const wxDateTime m_Today = ExchangeToday();
    // Six months is the widest span the pickers allow, as the last test shows. Where the day does
    // not exist in the earlier month, the last day of that month is taken.
    const wxDateTime m_Start = m_Today - wxDateSpan::Months(6);
};

// Pins the state a fresh window starts from; the other tests rely on it, for example on Out being
// page 0 and on screen.
TEST_F(PnLTest, TheWindowOpensOnOutWithAllStocksAndToday)
{
    EXPECT_EQ(m_Panel->WindowType, 37);
    EXPECT_EQ(m_Panel->m_Notebook->GetPageCount(), 2u);
    EXPECT_EQ(m_Panel->m_Notebook->GetPageText(0), "Out");
    EXPECT_EQ(m_Panel->m_Notebook->GetPageText(1), "In/Out");
    EXPECT_EQ(m_Panel->m_Notebook->GetSelection(), 0);
    BoardPanel& bar = m_Panel->GetBar();
    EXPECT_TRUE(bar.m_allStocksRadio->GetValue());
    EXPECT_FALSE(bar.m_stockCombo->IsEnabled());
    EXPECT_FALSE(bar.m_boardAll->IsShown());
    EXPECT_FALSE(bar.m_fdChoice->IsShown());
    EXPECT_TRUE(bar.m_accountCombo->IsShown());
    EXPECT_EQ(Iso(bar.m_startDate), Iso(m_Today));
    EXPECT_EQ(Iso(bar.m_endDate), Iso(m_Today));
    for (const Page page : {Page::Out, Page::InOut})
    {
        CustomGrid& grid = m_Panel->GetGrid(page);
        EXPECT_TRUE(grid.ShowSummary);
        EXPECT_FALSE(grid.AllowSorting);
        EXPECT_EQ(grid.FixCol, 4);
        // The rows are kept in the order of column 2 even though the user cannot sort the grid.
        EXPECT_EQ(grid.GetGridTable()->GetRowView().GetSortColumn(), 2);
    }
    EXPECT_EQ(m_Panel->GetGrid(Page::Out).GetColLabelValue(9), "Gross Profit");
    EXPECT_EQ(m_Panel->GetGrid(Page::InOut).GetColLabelValue(12), "Net");

    // An empty state asks nothing; Go without an account does nothing.
    EXPECT_TRUE(m_Panel->SetParam(""));
    // No account has been chosen in the bar, so neither a PIN check nor a fetch may go out.
    Go(*m_Panel);
    PumpEvents();
    EXPECT_FALSE(m_Panel->IsRequesting());
    // The login may have left requests of its own at the simulator, so only these two names count.
    // Their sum is 0 only when both are.
    EXPECT_TRUE(m_Sim.Received().empty() || Sent("pnl") + Sent("storePin") == 0);
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST_F(PnLTest, GoAsksThePageOnScreenForAllStocksOrOne)
{
    // With the PIN already confirmed, Go reaches the fetch without a dialog.
    Verify(kRegular);
    Choose(*m_Panel, kRegular, "", m_Start, m_Today);
    Go(*m_Panel);
    ASSERT_TRUE(Shows(*m_Panel, Page::Out));
    ASSERT_EQ(Sent("pnl"), 1u);
    // The body is compared as raw text, which fixes the order of the fields and the date format
    // too. For all stocks it carries no stock field.
    EXPECT_EQ(m_Sim.Received("pnl")[0].body, R"({"CustomerNo":"0011D0001","StartDate":")" + Iso(m_Start) +
                                                 R"(","EndDate":")" + Iso(m_Today) + "\"}");
    EXPECT_EQ(Sent("storePin"), 1u) << "only the check made before the test";

    // The summary row sums Gross Profit and Net Profit of the rows shown.
    double gross = 0;
    double net = 0;
    {
        DataTable& table = m_Panel->GetTable(Page::Out);
        // The lock ends with this block, before the grid is asked for its summary and cells.
        DataTable::ScopedLock lock(table);
        for (int i = 0; i < table.GetRowCount(); ++i)
        {
            // Reset for each row, so a cell that gives no number adds 0 instead of the previous
            // value.
            double value = 0;
            table.GetRow(i)->GetDouble(PnlReply::OutProfit, value);
            gross += value;
            table.GetRow(i)->GetDouble(PnlReply::OutNetProfit, value);
            net += value;
        }
    }
    const GridRowView& rows = m_Panel->GetGrid(Page::Out).GetGridTable()->GetRowView();
    // The summary is asked for by grid column, 9 and 10, while the loop above reads by table
    // column. The tolerance absorbs rounding from adding in a different order.
    EXPECT_NEAR(rows.GetSummaryValue(9), gross, 0.01);
    EXPECT_NEAR(rows.GetSummaryValue(10), net, 0.01);
    // If every row held 0, the two comparisons above would pass without proving anything.
    EXPECT_NE(gross, 0);
    // No midnight in the date column.
    const std::string date = m_Panel->GetGrid(Page::Out).GetCellValue(0, 2).utf8_string();
    EXPECT_FALSE(date.empty());
    EXPECT_EQ(date.find(':'), std::string::npos) << date;
    SaveScreenshot(m_Frame, "profit-and-loss");

    // One stock: its own request, its rows alone.
    m_Panel->GetBar().m_stock = "BBCA";
    Go(*m_Panel);
    // The Out page still has rows from the request before, so Shows alone could not tell old from
    // new. The count proves that the request for one stock went out.
    ASSERT_TRUE(PumpUntil([&] { return Sent("pnlPerStock") == 1 && !m_Panel->IsRequesting(); }));
    ASSERT_TRUE(Shows(*m_Panel, Page::Out));
    // The loop cannot pass on an empty list, because Shows has just required at least one row.
    for (const std::string& stock : Texts(*m_Panel, Page::Out, PnlReply::OutStock))
        EXPECT_EQ(stock, "BBCA");
    EXPECT_EQ(m_Panel->GetStock(), "BBCA");

    // "In/Out" on screen: the journal, and the Out page keeps its rows.
    const std::size_t outRows = Texts(*m_Panel, Page::Out, PnlReply::OutStock).size();
    // Back to all stocks, so that only the page on screen decides which request Go sends.
    m_Panel->GetBar().m_stock.clear();
    m_Panel->m_Notebook->SetSelection(1);
    Go(*m_Panel);
    ASSERT_TRUE(Shows(*m_Panel, Page::InOut));
    EXPECT_EQ(Sent("pnlJournal"), 1u);
    EXPECT_EQ(m_Panel->GetQueryPage(), Page::InOut);
    EXPECT_EQ(Texts(*m_Panel, Page::Out, PnlReply::OutStock).size(), outRows);
    // The opening balance is a row of the journal itself, told apart by its description.
    const std::vector<std::string> descriptions = Texts(*m_Panel, Page::InOut, PnlReply::JournalDescription);
    EXPECT_NE(std::find(descriptions.begin(), descriptions.end(), "Beg. Balance"), descriptions.end());
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST_F(PnLTest, APinConfirmedAfterThePromptOnInOutAsksTheJournal)
{
    std::vector<std::string> prompted;
    // The handler stands in for the user while the dialog is up, and what it returns is taken as
    // the dialog's result. It has to be set before Go.
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            // The cast to a reference throws if any other dialog comes up, so a wrong one cannot
            // pass unnoticed.
            auto& prompt = dynamic_cast<InputPinDlg&>(dialog);
            prompt.Show();
            PumpEvents();
            prompted.push_back(prompt.m_Account.utf8_string());
            prompt.m_PinText->SetValue(kPin);
            // Enter in the PIN field confirms the dialog, so no button is needed.
            wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt.m_PinText->GetId());
            enter.SetEventObject(prompt.m_PinText);
            prompt.m_PinText->GetEventHandler()->ProcessEvent(enter);
            return prompt.GetReturnCode();
        });
    Choose(*m_Panel, kRegular, "", m_Start, m_Today);
    m_Panel->m_Notebook->SetSelection(1);
    Go(*m_Panel);
    ASSERT_TRUE(PumpUntil([&] { return Sent("pnlJournal") == 1; }));
    ASSERT_TRUE(Shows(*m_Panel, Page::InOut));
    EXPECT_EQ(prompted, std::vector<std::string>{kRegular});
    // This test never calls Verify, so the single storePin is the one the prompt sent.
    EXPECT_EQ(Sent("storePin"), 1u);
    EXPECT_EQ(Sent("pnl"), 0u);
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), kRegular);

    // A wrong PIN: the message under "Pin Status", nothing asked.
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            auto& prompt = dynamic_cast<InputPinDlg&>(dialog);
            prompt.Show();
            PumpEvents();
            prompt.m_PinText->SetValue("000000");
            wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt.m_PinText->GetId());
            enter.SetEventObject(prompt.m_PinText);
            prompt.m_PinText->GetEventHandler()->ProcessEvent(enter);
            return prompt.GetReturnCode();
        });
    // A confirmed PIN holds for its own account only. The regular account is verified by now, yet
    // the second one prompts again.
    Choose(*m_Panel, kSyariah, "", m_Start, m_Today);
    Go(*m_Panel);
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Invalid Pin");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Pin Status");
    // Still the one journal fetched for the first account.
    EXPECT_EQ(Sent("pnlJournal"), 1u);
}

TEST_F(PnLTest, TheExportWritesTheGridOfThePageAskedFor)
{
    Verify(kRegular);
    Choose(*m_Panel, kRegular, "", m_Start, m_Today);
    m_Panel->m_Notebook->SetSelection(1);
    Go(*m_Panel);
    ASSERT_TRUE(Shows(*m_Panel, Page::InOut));
    // The page on screen now differs from the page last asked for, and the export must follow the
    // latter.
    m_Panel->m_Notebook->SetSelection(0);
    // Queued before the export, because the closing message box comes up inside that call.
    m_Capture.QueueAnswer(wxOK);
    Export(*m_Panel);
    const std::string dates =
        m_Start.Format("%Y%m%d").utf8_string() + "_" + m_Today.Format("%Y%m%d").utf8_string();
    const std::string sheet = "InOut_All_" + dates;
    EXPECT_EQ(m_Panel->ExportSheetName(), sheet);
    const std::filesystem::path file = m_WorkDir.Path() / "Exports" / "PnL.xlsx";
    ASSERT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Done");

    XlsxWorkbook workbook;
    std::string error;
    ASSERT_TRUE(workbook.Load(file.string(), error)) << error;
    const XlsxWorkbook::Sheet* written = workbook.FindSheet(sheet);
    ASSERT_NE(written, nullptr);
    // Row 0 names the account and row 1 holds the column labels; the data starts at row 2.
    EXPECT_EQ(written->GetRow(0), (std::vector<XlsxValue>{std::string("Account"), std::string(kRegular)}));
    EXPECT_EQ(std::get<std::string>(written->Get(1, 0)), "No.");
    EXPECT_EQ(std::get<std::string>(written->Get(1, 12)), "Net");
    // The 2 stands for the account row and the label row. With 10 stored rows the sheet has 12, so
    // the summary row is not written.
    EXPECT_EQ(written->GetRowCount(), 2 + static_cast<int>(Texts(*m_Panel, Page::InOut, 1).size()));

    // Go on "Out" with a long code: its sheet's name is cut to fit, and a
    // journal without rows is no sheet: the export says so and saves nothing.
    m_Panel->GetBar().m_stock = "BBCA-W2025";
    Go(*m_Panel);
    // Shows without a row count would wait in vain here, since this stock has no rows. The request
    // count and the idle panel are checked instead.
    ASSERT_TRUE(PumpUntil([&] { return Sent("pnlPerStock") == 1 && !m_Panel->IsRequesting(); }));
    // Excel allows 31 characters in a sheet name. "Out_" takes 4, the last underscore 1 and the
    // two dates 17, which leaves 9 for the stock, so the ten characters of BBCA-W2025 lose their
    // last one.
    EXPECT_EQ(m_Panel->ExportSheetName(), "Out_BBCA-W202_" + dates);
    ASSERT_TRUE(Texts(*m_Panel, Page::Out, 1).empty());
    Export(*m_Panel);
    ASSERT_EQ(m_Capture.Messages().size(), 2u);
    EXPECT_EQ(m_Capture.Messages()[1].text, NothingShownText);
    // The file is read again to see that the earlier export is untouched: still one sheet, still
    // the journal's.
    ASSERT_TRUE(workbook.Load(file.string(), error)) << error;
    EXPECT_EQ(workbook.GetSheets().size(), 1u);
    EXPECT_NE(workbook.FindSheet(sheet), nullptr);
}

TEST_F(PnLTest, TwoWindowsAskingAtOnceEachShowTheirOwnAccount)
{
    Verify(kRegular);
    Verify(kSyariah);
    PnL* second = Open();
    PumpEvents();
    // Holds one request only, so the first window waits while the second is answered at once.
    m_Sim.HoldNext("pnl");
    Choose(*m_Panel, kRegular, "", m_Start, m_Today);
    Go(*m_Panel);
    // The first request must have taken the hold before the second window asks, or the wrong
    // window could be the one held.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("pnl") == 1; }));
    Choose(*second, kSyariah, "", m_Start, m_Today);
    Go(*second);
    // The second window finishes while the first is still waiting, so the replies arrive in the
    // opposite order to the requests.
    ASSERT_TRUE(Shows(*second, Page::Out));
    m_Sim.Release("pnl");
    ASSERT_TRUE(Shows(*m_Panel, Page::Out));
    for (const std::string& account : Texts(*m_Panel, Page::Out, PnlReply::OutAccount))
        EXPECT_EQ(account, kRegular);
    for (const std::string& account : Texts(*second, Page::Out, PnlReply::OutAccount))
        EXPECT_EQ(account, kSyariah);
    const std::vector<std::string> stocks = Texts(*second, Page::Out, PnlReply::OutStock);
    EXPECT_NE(std::find(stocks.begin(), stocks.end(), "BRIS"), stocks.end()) << "its own holding";
    // The engine's copy is the reply that came last.
    EXPECT_NE(m_Engine.GetReplies().Get(Replies::Pnl).find(kRegular), std::string::npos);
}

TEST_F(PnLTest, AJournalOfAnotherAccountThatFailsSaysSoInThePanelAndShowsNoneOfTheFirst)
{
    Verify(kRegular);
    Verify(kSyariah);
    Choose(*m_Panel, kRegular, "", m_Start, m_Today);
    Go(*m_Panel);
    // The page must hold rows of the first account, or their disappearance later would prove
    // nothing.
    ASSERT_TRUE(Shows(*m_Panel, Page::Out));
    ASSERT_FALSE(Texts(*m_Panel, Page::Out, PnlReply::OutAccount).empty());

    // Replaces the answer to the next pnl request only. The panel's line reports the status, not
    // this body.
    m_Sim.NextReply("pnl", 500, "Internal Server Error");
    Choose(*m_Panel, kSyariah, "", m_Start, m_Today);
    Go(*m_Panel);
    ASSERT_TRUE(PumpUntil([&] { return Sent("pnl") == 2u && !m_Panel->IsRequesting(); }));
    PumpEvents();
    // An explicit 0 is needed: the failed fetch has to leave the page empty rather than keep the
    // first account's rows under the second one's name.
    EXPECT_TRUE(Shows(*m_Panel, Page::Out, 0));
    EXPECT_TRUE(m_Panel->GetFailureLine().IsShownOnScreen());
    EXPECT_EQ(m_Panel->GetFailureLine().GetLabel(), "The fetch failed. The server answered with status 500.");
    EXPECT_TRUE(m_Capture.Messages().empty()) << "said in the panel, in the words every list uses";
}

TEST_F(PnLTest, ASavedStateComesBackWithItsAccountStockDatesAndGrids)
{
    Verify(kRegular);
    Choose(*m_Panel, kRegular, "TLKM", m_Start, m_Today);
    // Each page gets a different setting, so a state restored to the wrong grid would show.
    m_Panel->GetGrid(Page::Out).LoadSettings("FitToPage=0;");
    m_Panel->GetGrid(Page::InOut).LoadSettings("ShowSummary=0;");
    Go(*m_Panel);
    ASSERT_TRUE(Shows(*m_Panel, Page::Out));
    const wxString saved = m_Panel->GetParam();
    EXPECT_TRUE(saved.StartsWith("[0011D0001][TLKM][" + Iso(m_Start) + "][" + Iso(m_Today) + "]")) << saved;

    PnL* restored = Open();
    // Restoring sends the request by itself, without Go. It is the second pnlPerStock, since the
    // first window sent one too.
    EXPECT_TRUE(restored->SetParam(saved));
    ASSERT_TRUE(PumpUntil([&] { return Sent("pnlPerStock") == 2; }));
    ASSERT_TRUE(Shows(*restored, Page::Out));
    EXPECT_EQ(restored->GetAccount(), kRegular);
    EXPECT_EQ(restored->GetStock(), "TLKM");
    EXPECT_EQ(restored->GetBar().m_account, kRegular);
    EXPECT_EQ(restored->GetBar().m_stock, "TLKM");
    EXPECT_EQ(Iso(restored->GetBar().m_startDate), Iso(m_Start));
    EXPECT_EQ(Iso(restored->GetBar().m_startDatePicker->GetValue()), Iso(m_Start));
    EXPECT_FALSE(restored->GetGrid(Page::Out).FitToPage);
    EXPECT_FALSE(restored->GetGrid(Page::InOut).ShowSummary);
    // Column widths follow the window's width; the rest comes back as saved.
    EXPECT_TRUE(restored->GetParam().StartsWith(saved.BeforeFirst('(')));

    // Dates that do not read show today, yet the stored texts are asked for.
    PnL* odd = Open();
    // The empty second field means all stocks, so this asks pnl, which neither of the other two
    // windows has sent. That is why the count is 1.
    EXPECT_TRUE(odd->SetParam("[0011D0001][][soon][later][][]"));
    ASSERT_TRUE(PumpUntil([&] { return Sent("pnl") == 1 && !odd->IsRequesting(); }));
    EXPECT_EQ(Iso(odd->GetBar().m_startDate), Iso(m_Today));
    rapidjson::Document body;
    // Parsed rather than compared as text, since only the two dates matter here.
    body.Parse(m_Sim.Received("pnl")[0].body.c_str());
    EXPECT_STREQ(body["StartDate"].GetString(), "soon");
    EXPECT_STREQ(body["EndDate"].GetString(), "later");
}

TEST_F(PnLTest, EachDatePickerIsLimitedBySixMonthsFromTheOther)
{
    // The panel from SetUp runs on the real date, so it goes together with its frame. From here on
    // m_Panel no longer points to a live window and only the local panel may be used. The new
    // frame is kept in m_Frame so that TearDown destroys it.
    m_Frame->Destroy();
    m_Frame = new wxFrame(nullptr, wxID_ANY, "Profit And Loss");
    m_Sizer = new wxBoxSizer(wxHORIZONTAL);
    m_Frame->SetSizer(m_Sizer);
    // The last argument tells the panel what today is. 31 August is chosen because six months
    // earlier there is no such day.
    auto* panel = new PnL(m_Frame, m_Engine.GetServers(), m_Engine.GetSession(), m_Engine.GetReference(),
                          m_Engine.GetAccounts(), m_Engine.GetReplies(), std::locale::classic(),
                          [] { return wxDateTime(31, wxDateTime::Aug, 2025); });
    m_Sizer->Add(panel, 1, wxEXPAND);
    m_Frame->Show();
    BoardPanel& bar = panel->GetBar();
    wxDateTime first;
    wxDateTime last;
    ASSERT_TRUE(bar.m_startDatePicker->GetRange(&first, &last));
    // 31 August less six months would be 31 February, which becomes the 28th in 2025.
    EXPECT_EQ(Iso(first), "2025-02-28");
    EXPECT_EQ(Iso(last), "2025-08-31");
    EXPECT_EQ(Iso(bar.m_endDatePicker->GetValue()), "2025-08-31");

    // A generic lambda, because start and end changes are two event types. The event goes to the
    // panel with the bar's id, as if the bar had sent it.
    const auto send = [&](auto event)
    {
        panel->GetEventHandler()->ProcessEvent(event);
    };
    // The end may now lie between 1 January and 1 July. The end shown, 31 August, is outside that
    // and is pulled back to the nearest limit.
    send(BoardPanelStartDateEvent(bar.GetId(), wxDateTime(1, wxDateTime::Jan, 2025)));
    ASSERT_TRUE(bar.m_endDatePicker->GetRange(&first, &last));
    EXPECT_EQ(Iso(first), "2025-01-01");
    EXPECT_EQ(Iso(last), "2025-07-01");
    EXPECT_EQ(Iso(bar.m_endDatePicker->GetValue()), "2025-07-01") << "the end moved into its range";
    EXPECT_EQ(Iso(bar.m_endDate), "2025-07-01") << "and what is asked is what is shown";

    // A start typed digit by digit passes through far-off years; the end
    // chosen comes back once the start is whole.
    send(BoardPanelEndDateEvent(bar.GetId(), wxDateTime(30, wxDateTime::Jun, 2025)));
    // The year 2, as it stands after one digit. It forces the end far away from the 30 June 2025
    // just chosen.
    send(BoardPanelStartDateEvent(bar.GetId(), wxDateTime(19, wxDateTime::Jun, 2)));
    // From 2 March the end may run to 2 September, so the chosen 30 June fits again and returns.
    // This needs the user's choice to be remembered apart from the value forced on the picker.
    send(BoardPanelStartDateEvent(bar.GetId(), wxDateTime(2, wxDateTime::Mar, 2025)));
    EXPECT_EQ(Iso(bar.m_endDatePicker->GetValue()), "2025-06-30");
    EXPECT_EQ(Iso(bar.m_endDate), "2025-06-30");

    // The same limit in the other direction: a new end moves the range of the start. In the leap
    // year 2024 six months before 31 August is 29 February.
    send(BoardPanelEndDateEvent(bar.GetId(), wxDateTime(31, wxDateTime::Aug, 2024)));
    ASSERT_TRUE(bar.m_startDatePicker->GetRange(&first, &last));
    EXPECT_EQ(Iso(first), "2024-02-29");
    EXPECT_EQ(Iso(last), "2024-08-31");
}
} // namespace pnl_test
