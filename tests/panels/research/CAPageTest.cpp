// The corporate-action pages on a real display over the engine's own tables:
// the stock search taken over only on Enter or a button, newest first, the
// wide pages scrolling sideways, and a cell click that selects nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>

#include "engine/research/Research.h"
#include "panels/research/CAPage.h"
#include "tables/DataTable.h"
#include "tests/support/GuiTestHelpers.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/UltimateGrid.h"

namespace ca_page_test
{
// Grid column of the stock code on the "rups" page; AddMeeting writes the code to table column 3
// as well.
constexpr int kRupsStockColumn = 3;

// Works without an engine or a network: the tests write rows straight into m_Research and read
// back what the page's grid shows of them.
class CAPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Corporate actions", wxPoint(40, 40), wxSize(900, 420));
        m_Frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        m_Frame->Show();
        PumpEvents();
    }

    void TearDown() override
    {
        // Destroying a top-level window is deferred, so events are pumped to have it and its pages
        // gone here, while m_Research, which the pages were built on, still exists.
        m_Frame->Destroy();
        PumpEvents();
    }

    CAPage* AddPage(const std::string& kind)
    {
        auto* page = new CAPage(m_Frame, m_Research, kind, std::locale::classic());
        m_Frame->GetSizer()->Add(page, 1, wxEXPAND);
        m_Frame->Layout();
        PumpEvents();
        return page;
    }

    /// One meeting of `stock`, issued `day` December 2026.
    void AddMeeting(int id, int day, const std::string& stock)
    {
        // One lock is held from BeginRow to CommitRow, so nobody else who takes the lock meets a
        // half-written row.
        DataTable& table = m_Research.GetRupsTable();
        DataTable::ScopedLock lock(table);
        DataRow* row = table.BeginRow();
        row->SetInt(0, id);
        // Both date columns get the same day, so the expected order is the same whichever of them
        // the page sorts by.
        row->SetDateTime(1, wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Dec, 2026));
        row->SetDateTime(2, wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Dec, 2026));
        row->SetString(3, stock);
        row->SetString(4, "Jakarta");
        row->SetString(5, "RUPS Tahunan");
        table.CommitRow();
    }

    /// One refresh of `page`, waited for to the end.
    static void Refreshed(CAPage* page)
    {
        // A failed wait ends this helper alone; the test goes on to its own checks.
        page->RefreshNow();
        ASSERT_TRUE(PumpUntil([&] { return !page->GetGrid()->IsRefreshBusy(); }));
        PumpEvents();
    }

    // Read from top to bottom, so one comparison checks the filter and the order together.
    static std::vector<std::string> Stocks(CAPage* page)
    {
        std::vector<std::string> stocks;
        for (int row = 0; row < page->GetGrid()->GetNumberRows(); ++row)
            stocks.push_back(page->GetGrid()->GetCellValue(row, kRupsStockColumn).utf8_string());
        return stocks;
    }

    // Hidden columns are left out, since they keep a size but take no room on the page.
    static int ShownWidth(CAPage* page)
    {
        int width = 0;
        for (int col = 0; col < page->GetGrid()->GetNumberCols(); ++col)
            if (page->GetGrid()->IsColShown(col))
                width += page->GetGrid()->GetColSize(col);
        return width;
    }

    Research m_Research;
    wxFrame* m_Frame = nullptr;
};

TEST_F(CAPageTest, AnEmptyTableShowsOnlyTheHeadersAndLaterRowsAppearNewestFirst)
{
    CAPage* page = AddPage("rups");
    Refreshed(page);
    EXPECT_EQ(page->GetGrid()->GetNumberRows(), 0);
    EXPECT_EQ(page->GetGrid()->GetNumberCols(), 7);
    EXPECT_EQ(page->GetGrid()->GetColLabelValue(2), "RUPS Date");

    // Days 3, 9 and 5 give TLKM, BBRI, BBCA when the newest comes first, which is neither the
    // order of entry, nor its reverse, nor the alphabet.
    AddMeeting(1, 3, "BBCA");
    AddMeeting(2, 9, "TLKM");
    AddMeeting(3, 5, "BBRI");
    // Nothing calls RefreshNow here: the page has to pick up the new rows by itself while events
    // are pumped.
    ASSERT_TRUE(PumpUntil([&] { return page->GetGrid()->GetNumberRows() == 3; }));
    EXPECT_EQ(Stocks(page), (std::vector<std::string>{"TLKM", "BBRI", "BBCA"}));
    EXPECT_EQ(page->GetGrid()->GetCellValue(0, 2), "09 Dec 2026");
}

TEST_F(CAPageTest, TheSearchTextFiltersTheStockOnlyOnceItIsEntered)
{
    AddMeeting(1, 3, "BBCA");
    AddMeeting(2, 9, "TLKM");
    AddMeeting(3, 5, "BBRI");
    AddMeeting(4, 7, "BMRI");
    CAPage* page = AddPage("rups");
    Refreshed(page);
    ASSERT_EQ(page->GetGrid()->GetNumberRows(), 4);

    // Typing alone changes nothing; "bb" is no venue or subject either.
    page->m_searchCtrl->SetValue("bb");
    // Without this refresh the four old rows would still be on show and the check would prove
    // nothing about the typed text.
    Refreshed(page);
    EXPECT_EQ(page->GetGrid()->GetNumberRows(), 4);

    // An event built by hand carries nothing by itself, so its source and text are filled in as a
    // real Enter would have them.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, page->m_searchCtrl->GetId());
    enter.SetEventObject(page->m_searchCtrl);
    enter.SetString("bb");
    page->m_searchCtrl->ProcessWindowEvent(enter);
    Refreshed(page);
    // BMRI begins with a B too but has no "bb" in it. Of the two left, BBRI has day 5 and BBCA day
    // 3.
    EXPECT_EQ(Stocks(page), (std::vector<std::string>{"BBRI", "BBCA"}));
    page->ApplyTheme("Dark");
    PumpEvents();
    SaveScreenshot(m_Frame, "corporate-action-page");

    // The "Search" button takes the box's text; an empty text lists every row again.
    page->m_searchCtrl->SetValue("");
    // No text is set on this event, so the page can get it from the box alone.
    wxCommandEvent click(wxEVT_BUTTON, page->m_searchButton->GetId());
    click.SetEventObject(page->m_searchButton);
    page->m_searchButton->ProcessWindowEvent(click);
    Refreshed(page);
    EXPECT_EQ(page->GetGrid()->GetNumberRows(), 4);

    // The box's own search button, in lower case against upper-case codes.
    wxCommandEvent search(wxEVT_SEARCH, page->m_searchCtrl->GetId());
    search.SetEventObject(page->m_searchCtrl);
    // The box itself is still empty, so "mr" reaches the page through the event. It stands in the
    // middle of BMRI, so a match need not begin the code.
    search.SetString("mr");
    page->m_searchCtrl->ProcessWindowEvent(search);
    Refreshed(page);
    EXPECT_EQ(Stocks(page), (std::vector<std::string>{"BMRI"}));
}

TEST_F(CAPageTest, RightsAndWarrantsScrollSidewaysTheOthersFitThePage)
{
    for (const char* kind : {"rups", "warrants", "rights", "cashdiv", "stockdiv", "split", "reverse"})
    {
        CAPage* page = AddPage(kind);
        const bool wide = std::string(kind) == "rights" || std::string(kind) == "warrants";
        EXPECT_EQ(page->GetGrid()->FitToPage, !wide) << kind;
        EXPECT_TRUE(page->GetGrid()->AllowSorting) << kind;
        EXPECT_EQ(page->GetGrid()->GetRowLabelSize(), 0) << kind;
        // Each page is removed before the next is added, so the one being checked has the frame to
        // itself.
        m_Frame->GetSizer()->Detach(page);
        page->Destroy();
        PumpEvents();
    }
    CAPage* rights = AddPage("rights");
    EXPECT_EQ(rights->GetGrid()->GetColLabelValue(9), "Description");
    // This column alone takes 800 of the frame's 900 pixels, so with the others beside it the page
    // has to scroll.
    EXPECT_EQ(rights->GetGrid()->GetColSize(9), 800);
    // Wider than the page: the columns are not squeezed into it.
    EXPECT_GT(ShownWidth(rights), rights->GetClientSize().GetWidth());

    m_Frame->GetSizer()->Detach(rights);
    rights->Destroy();
    CAPage* meetings = AddPage("rups");
    // Made wider than the frame by hand: a sum above 1000 shows that the columns grew with the
    // page, and one within the client width that nothing sticks out sideways.
    meetings->SetSize(wxSize(1500, 300));
    PumpEvents();
    EXPECT_GT(ShownWidth(meetings), 1000);
    EXPECT_LE(ShownWidth(meetings), meetings->GetGrid()->GetClientSize().GetWidth());
}

TEST_F(CAPageTest, ACellClickIsTakenByThePageAndSelectsNothing)
{
    AddMeeting(1, 3, "BBCA");
    AddMeeting(2, 9, "TLKM");
    CAPage* page = AddPage("rups");
    Refreshed(page);
    ASSERT_EQ(page->GetGrid()->GetNumberRows(), 2);
    // Starts from no selection, so a selected row found at the end would come from the click.
    page->GetGrid()->ClearSelection();

    wxGridEvent click(page->GetGrid()->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, page->GetGrid(), 1, 3);
    // True means that a handler took the event and did not skip it.
    EXPECT_TRUE(page->GetGrid()->ProcessWindowEvent(click));
    PumpEvents();
    EXPECT_TRUE(page->GetGrid()->GetSelectedRows().IsEmpty());
}

TEST_F(CAPageTest, AnUnknownKindBindsNothing)
{
    AddMeeting(1, 3, "BBCA");
    // The kind is case-sensitive: "Rups" is not "rups", so the page stays without columns although
    // the table has a row.
    CAPage* page = AddPage("Rups");
    Refreshed(page);
    EXPECT_EQ(page->GetGrid()->GetNumberCols(), 0);
    EXPECT_EQ(page->GetGrid()->GetNumberRows(), 0);
}
} // namespace ca_page_test
