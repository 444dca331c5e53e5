// Market and research windows on a page crowded with other windows, driven
// with real keys and clicks: what they send and keep is what the customer
// picked. Dates typed into the stock summary's pickers are the dates asked
// and named in the export; the broker Broker Activities asked for comes back
// with a saved page; a watch list saved as UTF-16 opens with its codes, and
// one that is no text is refused by name.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/datectrl.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/uilocale.h>

#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/subscriptions/StreamRequest.h"
#include "engine/subscriptions/Subscriptions.h"
#include "panels/market/PersonalQuoteGridTableDT.h"
#include "panels/market/PersonalQuotes.h"
#include "panels/market/StockSumFull.h"
#include "panels/market/StockSummaryFull.h"
#include "panels/research/BrokerActivities.h"
#include "panels/research/CompanyProfile.h"
#include "panels/research/StockOwnership.h"
#include "tests/app/CrowdedWorkspacePage.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "ui/BoardPanel.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/TIKOProBrokerCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/core/XlsxWorkbook.h"
#include "workspace/IFMWorkspacePanel.h"

namespace picked_filters_test
{
// Gives 5 March 2024 as "20240305". Comparing two dates through this text leaves their time of day
// out.
std::string Ymd(const wxDateTime& date)
{
    return date.Format("%Y%m%d").ToStdString();
}

wxPoint CentreOnScreen(const wxWindow& window)
{
    const wxRect rect = window.GetScreenRect();
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
}

// Depth-first search for the first text control below `window`; null when there is none. A date
// picker is a compound control here, and the keys have to go to the text inside it.
wxTextCtrl* TextOf(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren())
    {
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            return text;
        if (wxTextCtrl* deeper = TextOf(*child))
            return deeper;
    }
    return nullptr;
}

/// `text` (ASCII) as UTF-16 after its byte-order mark.
std::string Utf16(const std::string& text, bool bigEndian)
{
    // The mark alone tells a reader the byte order: FE FF for big endian, FF FE for little endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text)
    {
        // An ASCII character is one 16-bit unit with a zero high byte, so "B" becomes 00 42 in big
        // endian and 42 00 in little endian. The braces build a two-character string, which keeps
        // the zero byte that a C string would end at.
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
}

// Adds one row with a code and a name. The lock covers BeginRow to CommitRow, so a reader that
// takes the same lock cannot see the row half filled.
void AddRow(DataTable& table, int codeColumn, const std::string& code, int nameColumn,
            const std::string& name)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetString(codeColumn, code);
    row->SetString(nameColumn, name);
    table.CommitRow();
}

class PickedFiltersTest : public SimBrokerTest
{
protected:
    // Logs in, then lists the stocks and the broker that the tests pick by code. A failed login is
    // fatal here, and GoogleTest then skips the test's body.
    void SetUp() override
    {
        ASSERT_EQ(LogInOnSim(m_Host.m_Engine, m_Sim, "demo01", "Tickora#01",
                             "4e3d2c1b-0a9f-4e8d-b7c6-5a4f3e2d1c0b", std::chrono::seconds(20)),
                  1);
        ReferenceData& reference = m_Host.m_Engine.GetReference();
        AddRow(reference.GetStockListTable(), StockListColumn::Code, "TLKM", StockListColumn::Name,
               "Telkom Indonesia Tbk.");
        AddRow(reference.GetStockListTable(), StockListColumn::Code, "BBCA", StockListColumn::Name,
               "Bank Central Asia Tbk.");
        AddRow(reference.GetBrokerListTable(), BrokerListColumn::Code, "YP", BrokerListColumn::Name,
               "Mirae Asset Sekuritas Indonesia");
    }

    /// Clicks into the picker's text, selects it all and types `date` as
    /// the picker writes dates, one key after another.
    void TypeDate(wxDatePickerCtrl& picker, const wxDateTime& date)
    {
        // Null if the picker has no text control inside it; the assertion then leaves this helper
        // but not the test that called it.
        wxTextCtrl* text = TextOf(picker);
        ASSERT_NE(text, nullptr);
        ClickOnScreen(CentreOnScreen(*text));
        // Simulated keys go to whichever window has the focus, so typing before the click has
        // taken effect would land elsewhere on the crowded page.
        ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(text); }));
        // With the old text selected, the first key typed replaces it.
        m_Keys.Char('a', wxMOD_CONTROL);
        PumpEvents();
        wxString format = wxUILocale::GetCurrent().GetInfo(wxLOCALE_SHORT_DATE_FMT);
        // A locale whose short date has a two-digit year is widened to four digits, so "%d/%m/%y"
        // types 05/03/2024 and not 05/03/24.
        format.Replace("%y", "%Y");
        for (const wxUniChar key : date.Format(format))
        {
            m_Keys.Char(static_cast<int>(key.GetValue()));
            // Events run between keys, so the picker handles the half-typed date after each one,
            // as it would with a person typing.
            PumpEvents(2);
        }
        PumpEvents();
    }

    struct Range
    {
        wxDateTime start;
        wxDateTime end;

        /// The body asking for `code`'s regular board over the range.
        std::string Body(const std::string& code) const
        {
            // The dates are ISO with dashes, such as "startdate":"2024-03-05", unlike the plain
            // digits of the export's sheet name. Field order and spacing matter, because the tests
            // compare the whole body as text.
            return R"({"code":")" + code + R"(","board":"RG","startdate":")" +
                   start.FormatISODate().ToStdString() + R"(","enddate":")" +
                   end.FormatISODate().ToStdString() + R"("})";
        }
    };

    /// Types an end 10 days back, then a start 179 days before it (every
    /// year typed on the way, "2", "20", "202", reads as a date of its own),
    /// clicks Go and waits for `request` to be answered. The dates the
    /// pickers show then, which are the ones typed.
    template <typename Panel>
    Range TypeRangeAndGo(Panel& panel, const std::string& request)
    {
        // These checks are EXPECT and not ASSERT because GoogleTest's fatal assertions need a
        // function that returns void, and this one returns the range.
        EXPECT_TRUE(PumpUntil([&] { return panel.IsShownOnScreen(); }));
        BoardPanel& bar = panel.GetBar();
        const wxDateTime end = wxDateTime::Today() - wxDateSpan::Days(10);
        // Counted from the end date: on 30 June 2024 the end is 20 June 2024 and the start is 24
        // December 2023.
        const wxDateTime start = end - wxDateSpan::Days(179);
        TypeDate(*bar.m_endDatePicker, end);
        TypeDate(*bar.m_startDatePicker, start);
        ClickOnScreen(CentreOnScreen(*bar.m_goButton));
        // Exactly one request has to arrive. If a half-typed date also sent one, the count would
        // pass 1 and this wait would fail.
        EXPECT_TRUE(PumpUntil([&] { return m_Sim.Received(request).size() == 1 && !panel.IsRequesting(); }));
        // Read back from the pickers after the answer, so a picker that changed its date while
        // being typed in or on Go is caught by the two comparisons below.
        const Range shown{bar.m_startDatePicker->GetValue(), bar.m_endDatePicker->GetValue()};
        EXPECT_EQ(Ymd(shown.start), Ymd(start));
        EXPECT_EQ(Ymd(shown.end), Ymd(end));
        return shown;
    }

    TempWorkDir m_WorkDir;
    PlainMainFormHost m_Host;
    MessageBoxCapture m_Messages;
    // Needs m_Host, so it is declared after it. Members are destroyed in reverse order, so the
    // page's windows go before the host and the temporary directory goes last.
    CrowdedWorkspacePage m_Crowd{m_Host, m_Sim};
    wxUIActionSimulator m_Keys;
};

// Types a range, then checks that the same days appear in the request's body and in the name of
// the exported sheet.
TEST_F(PickedFiltersTest, TheStockSummaryAsksAndNamesTheDaysItsPickersShow)
{
    auto* panel = m_Crowd.Open<StockSummaryFull>(PanelKind::StockSummary, "TLKM.RG");
    ASSERT_NE(panel, nullptr);
    const Range shown = TypeRangeAndGo(*panel, "stockSummary");
    EXPECT_EQ(m_Sim.Received("stockSummary").front().body, shown.Body("TLKM"));

    ClickOnScreen(CentreOnScreen(*panel->GetBar().m_exportButton));
    // The export ends by telling the customer something; the file is opened after that message so
    // that it is not read half written.
    ASSERT_TRUE(PumpUntil([&] { return !m_Messages.Messages().empty(); }));
    XlsxWorkbook book;
    std::string error;
    ASSERT_TRUE(book.Load("Exports/TLKM_Stock_Summary.xlsx", error)) << error;
    // For 24 December 2023 to 20 June 2024 the sheet is "TLKM_20231224-20240620".
    EXPECT_NE(book.FindSheet("TLKM_" + Ymd(shown.start) + "-" + Ymd(shown.end)), nullptr);
}

TEST_F(PickedFiltersTest, BrokerActivitiesAsksTheDaysItsPickersShow)
{
    // The parameter already names the broker and the board, so nothing has to be picked and the
    // test types just the dates.
    auto* panel = m_Crowd.Open<BrokerActivities>(PanelKind::BrokerActivities, "YP.RG{}");
    ASSERT_NE(panel, nullptr);
    const Range shown = TypeRangeAndGo(*panel, "brokerSummary");
    EXPECT_EQ(m_Sim.Received("brokerSummary").front().body, shown.Body("YP"));
}

// Picks YP with the keys, asks for it, saves the page and opens the file on a second page, which
// must show YP again without sending a request.
TEST_F(PickedFiltersTest, BrokerActivitiesKeepsTheBrokerItAskedForInASavedPage)
{
    auto* panel = m_Crowd.Open<BrokerActivities>(PanelKind::BrokerActivities);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return panel->IsShownOnScreen(); }));
    ClickOnScreen(CentreOnScreen(*panel->m_BrokerCombo));
    for (const int key : {int{'Y'}, int{'P'}, static_cast<int>(WXK_RETURN)})
    {
        m_Keys.Char(key);
        PumpEvents();
    }
    // The combo may show the name after the code, so the text is cut at the first space before it
    // is compared; without a space the whole text is taken.
    ASSERT_TRUE(PumpUntil([&] { return panel->m_BrokerCombo->GetValue().BeforeFirst(' ') == "YP"; }));
    PumpEvents();
    ClickOnScreen(CentreOnScreen(*panel->GetBar().m_goButton));
    ASSERT_TRUE(
        PumpUntil([&] { return m_Sim.Received("brokerSummary").size() == 1 && !panel->IsRequesting(); }));
    // The dates are left as the panel set them, so the body is searched for the code and not
    // compared whole.
    EXPECT_NE(m_Sim.Received("brokerSummary").front().body.find(R"("code":"YP")"), std::string::npos);

    const std::string layout = (m_WorkDir.Path() / "brokers.kxw").string();
    m_Crowd.Page().SetLayoutPath(layout);
    ASSERT_TRUE(m_Crowd.Page().SaveWorkspace());
    // The crowded page sits directly in a notebook; the reopened page is added to the same one.
    auto* pages = dynamic_cast<wxAuiNotebook*>(m_Crowd.Page().GetParent());
    ASSERT_NE(pages, nullptr);
    IFMWorkspacePanel* reopened = m_Crowd.Workspaces().NewPage(*pages, "Workspace 2");
    reopened->LoadWorkspace(layout);
    EXPECT_TRUE(PumpUntil([&] { return !reopened->IsLoading(); }));
    PumpEvents();
    bool found = false;
    for (BrokerActivities* restored : PanelsOf<BrokerActivities>(*reopened))
    {
        // The saved page can hold more than one Broker Activities window, so those on another
        // broker are passed over.
        if (restored->m_BrokerCombo->GetValue().BeforeFirst(' ') != "YP")
            continue;
        found = true;
        // Just the start is compared; what the panel writes between the braces is left open.
        EXPECT_TRUE(restored->GetParam().StartsWith("YP.RG{"));
    }
    EXPECT_TRUE(found) << "the reopened page shows Broker Activities with YP";
    // The one request is the click on Go above; a restore that fetched would raise the count to 2.
    EXPECT_EQ(m_Sim.Received("brokerSummary").size(), 1u) << "a restored panel asks nothing";
}
// Saves the page three times: with the list unchanged, with a stock picked but not saved, and
// after the list itself is saved. Just the second save may show a message, and a page reopened
// after it has to show the list's file and not the pick.
TEST_F(PickedFiltersTest, StocksPickedIntoAWatchListAreSaidToBeUnkeptByTheSavedPageUntilTheListIsSaved)
{
    std::filesystem::create_directory("PQList");
    // Six bytes, four letters and a line end; the wait for the saved list further down relies on
    // this size. The temporary stream closes at the end of the statement, so the file is complete
    // before a window reads it.
    std::ofstream(std::filesystem::path("PQList") / "LQ.lst", std::ios::binary) << "BBCA\r\n";
    // Opened and waited for first, so that the lists' names are known when LQ is asked for. It
    // stays on the page and is one of the two windows the reopened page must show.
    auto* first = m_Crowd.Open<PersonalQuotes>(PanelKind::PersonalQuote);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !first->IsBusy(); }));
    auto* panel = m_Crowd.Open<PersonalQuotes>(PanelKind::PersonalQuote, "LQ[]");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsBusy() && panel->GetTable().GetCodes().size() == 1; }));
    const std::string layout = (m_WorkDir.Path() / "quotes.kxw").string();
    m_Crowd.Page().SetLayoutPath(layout);
    auto* pages = dynamic_cast<wxAuiNotebook*>(m_Crowd.Page().GetParent());
    ASSERT_NE(pages, nullptr);
    int reopenedPages = 0;
    // The codes the window on a page opened from the saved file shows.
    const auto reopen = [&]
    {
        // Numbered so that the two reopenings get names of their own, "Workspace 2" and then
        // "Workspace 3".
        const std::string name = "Workspace " + std::to_string(2 + reopenedPages++);
        IFMWorkspacePanel* reopened = m_Crowd.Workspaces().NewPage(*pages, wxString(name));
        reopened->LoadWorkspace(layout);
        EXPECT_TRUE(PumpUntil([&] { return !reopened->IsLoading(); }));
        std::vector<PersonalQuotes*> restored = PanelsOf<PersonalQuotes>(*reopened);
        // The customer goes back to the page saved.
        const auto finish = [&]
        {
            // The steps that follow click in the saved page, and a window on a page behind another
            // is not shown on screen.
            pages->SetSelection(static_cast<size_t>(pages->GetPageIndex(&m_Crowd.Page())));
        };
        EXPECT_EQ(restored.size(), 2u);
        std::vector<std::string> codes;
        for (PersonalQuotes* each : restored)
        {
            EXPECT_TRUE(PumpUntil([&] { return !each->IsBusy(); }));
            PumpEvents();
            // The other window has no list and is waited for but not read. If no window came back
            // on LQ, the empty result fails the caller's comparison.
            if (each->GetParam().StartsWith("LQ["))
                codes = each->GetTable().GetCodes();
        }
        finish();
        PumpEvents();
        return codes;
    };

    // A list as its file holds it: nothing to say.
    const std::size_t told = m_Messages.Messages().size();
    ASSERT_TRUE(m_Crowd.Page().SaveWorkspace());
    // Compared with the count taken before the save, since opening the windows may already have
    // produced messages.
    EXPECT_EQ(m_Messages.Messages().size(), told);

    // A stock picked with the keys: the file of the page keeps only the
    // list's name, and the save says so while the pick is still shown.
    ASSERT_TRUE(PumpUntil([&] { return panel->IsShownOnScreen(); }));
    ClickOnScreen(CentreOnScreen(*panel->m_StockPicker));
    for (const int key : {int{'T'}, int{'L'}, int{'K'}, int{'M'}, static_cast<int>(WXK_RETURN)})
    {
        m_Keys.Char(key);
        PumpEvents();
    }
    ASSERT_TRUE(PumpUntil([&] { return panel->GetTable().GetCodes().size() == 2; }));
    ASSERT_TRUE(m_Crowd.Page().SaveWorkspace());
    // Fatal, because the next lines read the last message, which must be the one this save gave.
    ASSERT_EQ(m_Messages.Messages().size(), told + 1);
    EXPECT_EQ(m_Messages.Messages().back().caption, "Save Workspace");
    EXPECT_NE(m_Messages.Messages().back().text.find("\"LQ\""), std::string::npos);
    EXPECT_NE(m_Messages.Messages().back().text.find("\"Save List\""), std::string::npos);
    // One code, although the window on the saved page still shows two: the reopened page read LQ
    // from its file, which does not have TLKM yet.
    EXPECT_EQ(reopen(), std::vector<std::string>{"BBCA"});

    // Saved with its button, the list keeps the pick, and the page brings it back unsaid.
    ASSERT_TRUE(PumpUntil([&] { return panel->m_SaveButton->IsShownOnScreen(); }));
    ClickOnScreen(CentreOnScreen(*panel->m_SaveButton));
    // The file held 6 bytes ("BBCA" and a line end), so a larger size means the second code has
    // been written.
    ASSERT_TRUE(PumpUntil(
        [&] { return std::filesystem::file_size(std::filesystem::path("PQList") / "LQ.lst") > 6; }));
    ASSERT_TRUE(m_Crowd.Page().SaveWorkspace());
    EXPECT_EQ(m_Messages.Messages().size(), told + 1);
    std::vector<std::string> codes = reopen();
    // Sorted because the test is about which codes are kept, not their order.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"BBCA", "TLKM"}));
}

// Opens three lists from raw bytes. The two readable ones must show their codes, take their quotes
// and say nothing; the broken one must stay empty and be named in a message.
TEST_F(PickedFiltersTest, AWatchListSavedAsUtf16OpensWithItsCodesAndBytesThatAreNoTextAreRefused)
{
    // An empty `codes` also marks the case that must be refused. The broken bytes are written as
    // two adjacent literals because B is a hex digit: in one literal it would be read as part of
    // the \xFE escape.
    const struct
    {
        const char* list;
        std::string bytes;
        std::vector<std::string> codes;
    } cases[] = {
        {"Little", Utf16("BBCA,TLKM\r\n", false), {"BBCA", "TLKM"}},
        {"Big", Utf16("BBCA\r\nTLKM\r\n", true), {"BBCA", "TLKM"}},
        // A mark, then half a character.
        {"Broken",
         "\xFF\xFE"
         "B",
         {}},
    };
    std::filesystem::create_directory("PQList");
    // Binary mode matters for UTF-16: on Windows, text mode would put a single 0D byte before each
    // 0A and shift the two-byte units after it. The files are written before the first window
    // opens, as that is when their names are learnt.
    for (const auto& c : cases)
        std::ofstream(std::filesystem::path("PQList") / (std::string(c.list) + ".lst"), std::ios::binary)
            << c.bytes;
    // A first window learns the lists' names (a window restored while they
    // are still being learnt opens its list empty: that race is not this test's).
    auto* first = m_Crowd.Open<PersonalQuotes>(PanelKind::PersonalQuote);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !first->IsBusy(); }));
    Subscriptions& subscriptions = m_Host.m_Engine.GetSubscriptions();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.list);
        const std::size_t told = m_Messages.Messages().size();
        auto* panel = m_Crowd.Open<PersonalQuotes>(PanelKind::PersonalQuote, wxString(c.list) + "[]");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return !panel->IsBusy(); }));
        PumpEvents();
        EXPECT_EQ(panel->GetTable().GetCodes(), c.codes);
        // The key has the form "SQ.BBCA.RG". A key that is not registered counts as 0 and fails;
        // more than 1 is accepted, since other windows on the page may use the same stock.
        for (const std::string& code : c.codes)
            EXPECT_GE(subscriptions.QuoteKeyCount("SQ." + code + ".RG").value_or(0), 1) << code;
        if (c.codes.empty())
        {
            // Fatal, since reading the last message of an empty list would be undefined.
            ASSERT_EQ(m_Messages.Messages().size(), told + 1);
            EXPECT_NE(m_Messages.Messages().back().text.find("PQList/Broken.lst"), std::string::npos)
                << m_Messages.Messages().back().text;
        }
        else
        {
            EXPECT_EQ(m_Messages.Messages().size(), told);
        }
    }
    // Only the listed codes were ever taken: nothing made of the file's raw bytes.
    for (const auto& [sequence, request] : subscriptions.Registry())
        EXPECT_TRUE(request.Code.empty() || request.Code == "BBCA" || request.Code == "TLKM") << request.Code;
}
// Measures the widest text in each column of the ownership grid and requires the column to be at
// least that wide, while column 0, with the row numbers, may not be much wider than its own text.
TEST_F(PickedFiltersTest, TheOwnershipGridsColumnsFitTheirTextsAndTheRowNumbersStayNarrow)
{
    auto* panel = m_Crowd.Open<CompanyProfile>(PanelKind::CompanyProfile);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return panel->IsShownOnScreen(); }));
    ClickOnScreen(CentreOnScreen(*panel->m_StockCombo));
    for (const char key : std::string("BBCA"))
    {
        m_Keys.Char(key);
        PumpEvents();
    }
    m_Keys.Char(WXK_RETURN);
    CustomGrid& grid = *panel->GetOwnership().GetGrid();
    // Both are needed: rows alone could be seen while the panel is still loading, and the end of
    // loading alone would let an empty grid through.
    ASSERT_TRUE(PumpUntil([&] { return grid.GetNumberRows() > 0 && !panel->GetOwnership().IsLoading(); }));
    ASSERT_TRUE(PumpUntil([&] { return !grid.IsRefreshBusy(); }));
    PumpEvents(10);

    // Starts at 0, so a column whose cells are all empty fits at any width.
    std::vector<int> widest(static_cast<std::size_t>(grid.GetNumberCols()), 0);
    {
        // The texts are measured in the grid's default cell font, since widths taken in another
        // font would not match what is drawn. The block releases the device context before events
        // are pumped again.
        wxClientDC dc(grid.GetGridWindow());
        dc.SetFont(grid.GetDefaultCellFont());
        for (int col = 0; col < grid.GetNumberCols(); ++col)
            for (int row = 0; row < grid.GetNumberRows(); ++row)
                widest[static_cast<std::size_t>(col)] = std::max(
                    widest[static_cast<std::size_t>(col)], dc.GetTextExtent(grid.GetCellValue(row, col)).x);
    }
    const auto fits = [&](int col)
    {
        // The exact width is enough: with a widest text of 120 pixels, 120 passes and 119 does
        // not.
        return grid.GetColSize(col) >= widest[static_cast<std::size_t>(col)];
    };
    const auto narrow = [&]
    {
        // Allows 30 pixels beyond the widest number, so a text of 18 pixels lets the column be up
        // to 48.
        return grid.GetColSize(0) <= widest[0] + 30;
    };
    // The grid settles on its refresh tick after the rows came.
    PumpUntil(
        [&]
        {
            for (int col = 0; col < grid.GetNumberCols(); ++col)
                if (!fits(col))
                    return false;
            return narrow();
        });
    // The result of the wait above is not tested, so a grid that did not settle in time is
    // reported here, with the label of the column that cuts its text.
    for (int col = 0; col < grid.GetNumberCols(); ++col)
        EXPECT_TRUE(fits(col)) << grid.GetColLabelValue(col).utf8_string()
                               << ": no text of the column is cut";
    EXPECT_TRUE(narrow()) << "the row numbers' column stays narrow: " << grid.GetColSize(0);
    // EXPECT lets the test go on after a failure, so the picture is also taken when a column does
    // not fit.
    SaveScreenshot(&m_Crowd.Frame(), "company-profile-ownership-fitted");
}
} // namespace picked_filters_test
