// The Research panel's logic without a window: its copy of an engine list,
// the preview's notes, the date text and which article links may open.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "engine/TableSchemas.h"
#include "engine/research/ResearchFeed.h"
#include "panels/research/core/ResearchRows.h"
#include "tables/DataTable.h"

namespace research_rows_test
{
namespace Col = ResearchColumn;

// WithoutFirstImage looks for a lower-case img tag and cuts from its opening bracket to its
// closing one. A tag that never closes is left as it is, so broken notes lose no text.
TEST(ResearchRowsTest, TheFirstImageTagAloneGoes)
{
    struct Case
    {
        const char* notes;
        const char* shown;
    };
    // In the third case a.png goes together with its width attribute, while b.png, the second
    // image, stays.
    const Case cases[] = {
        {"<p>no picture</p>", "<p>no picture</p>"},
        {"<img src=\"a.png\"><p>text</p>", "<p>text</p>"},
        {"<p>a</p><img src=\"a.png\" width=\"4\"><p>b</p><img src=\"b.png\">",
         "<p>a</p><p>b</p><img src=\"b.png\">"},
        {"<p>broken</p><img src=\"a.png\"", "<p>broken</p><img src=\"a.png\""},
        {"<IMG src=\"a.png\"><p>upper case is no match</p>",
         "<IMG src=\"a.png\"><p>upper case is no match</p>"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResearchRows::WithoutFirstImage(c.notes), c.shown) << c.notes;
}

TEST(ResearchRowsTest, ArticleLinksOpenOnlyOnTheChartHostOverHttps)
{
    struct Case
    {
        const char* link;
        bool opens;
    };
    const Case cases[] = {
        {"https://chart/files/a.pdf", true},
        {"HTTPS://CHART/files/a.pdf", true},
        {"https://chart", true},
        {"https://chart@evil.example/x", false},
        {"https://chart.evil.example/x", false},
        {"https://charta.pdf", false},
        {"https://chart:8443/x", false},
        {"http://chart/files/a.pdf", false},
        {"file:///etc/passwd", false},
        {"https://chart/a b.pdf", false},
        {"https://chart\\@evil.example/x", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResearchRows::IsChartLink(c.link, "https://chart"), c.opens) << c.link;
    // A port is part of the chart host: 8443 has to be in the link when the host has it, just as
    // it was refused above when the host had none.
    EXPECT_TRUE(ResearchRows::IsChartLink("https://127.0.0.1:8443/f.pdf", "https://127.0.0.1:8443"));
    EXPECT_FALSE(ResearchRows::IsChartLink("https://127.0.0.1/f.pdf", "https://127.0.0.1:8443"));
    EXPECT_FALSE(ResearchRows::IsChartLink("https://x/f.pdf", "")) << "no chart host, nothing opens";
}

TEST(ResearchRowsTest, TheDateIsTheDayWithItsFullMonth)
{
    // The day is padded to two digits, 5 giving "05". An invalid date, which is what a default
    // wxDateTime holds, gives an empty text.
    EXPECT_EQ(ResearchRows::DateText(wxDateTime(5, wxDateTime::Mar, 2026, 0, 0)), "05 March 2026");
    EXPECT_EQ(ResearchRows::DateText(wxDateTime()), "");
}

// Holds the two ends of a copy: rows are put into m_Engine, ResearchRows::Copy carries them over,
// and PanelRows reads m_Panel back.
class ResearchCopyTest : public ::testing::Test
{
protected:
    ResearchCopyTest()
    {
        // Both tables need the same columns before any row is written, since the Col positions are
        // used on either side.
        TableSchemas::DeclareResearch(m_Engine);
        TableSchemas::DeclareResearch(m_Panel);
    }

    // Fills the row ArticleRow gives for this id and commits it, all under one lock, so the row
    // pointer is not used outside it.
    void AddEngineRow(int id, const wxDateTime& date, const std::string& title, const std::string& notes,
                      const std::string& links)
    {
        DataTable::ScopedLock lock(m_Engine);
        DataRow* row = ResearchFeed::ArticleRow(m_Engine, id);
        row->SetDateTime(Col::Date, date);
        row->SetString(Col::Title, title);
        row->SetString(Col::Notes, notes);
        row->SetString(Col::Links, links);
        m_Engine.CommitRow();
    }

    std::vector<ResearchRows::Article> PanelRows() const { return ResearchRows::ReadRows(m_Panel); }

    DataTable m_Engine;
    DataTable m_Panel;
};

TEST_F(ResearchCopyTest, LineBreaksBecomeBlanksAndNegativeIdsStayOut)
{
    const wxDateTime day(12, wxDateTime::Mar, 2026);
    AddEngineRow(1, day, "two\nlines", "<p>a</p>\n<p>b</p>", "https://chart/a\n.pdf");
    AddEngineRow(-1, day, "hidden", "", "");
    // Id 0 is the lowest that is copied. Its invalid date has to arrive as an invalid one.
    AddEngineRow(0, wxDateTime(), "no id", "", "");
    ResearchRows::Copy(m_Engine, m_Panel);
    const std::vector<ResearchRows::Article> rows = PanelRows();
    // Three rows went in and the one with id -1 stayed out.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].title, "two lines");
    EXPECT_EQ(rows[0].notes, "<p>a</p> <p>b</p>");
    EXPECT_EQ(rows[0].links, "https://chart/a\n.pdf") << "the link as it is";
    EXPECT_TRUE(rows[0].date.IsSameDate(day));
    EXPECT_EQ(rows[1].id, 0);
    EXPECT_FALSE(rows[1].date.IsValid());
}

TEST_F(ResearchCopyTest, AnEmptyEngineDateEmptiesThePanelsAndNoRowIsRemoved)
{
    AddEngineRow(1, wxDateTime(12, wxDateTime::Mar, 2026), "one", "", "");
    AddEngineRow(2, wxDateTime(13, wxDateTime::Mar, 2026), "two", "", "");
    ResearchRows::Copy(m_Engine, m_Panel);
    // Clears the source only, and row 2 is not added again. The panel must still show it after the
    // second copy.
    m_Engine.Clear();
    // The same id returns without a date, so 12 March in the panel has to be overwritten and not
    // kept as the last known value.
    AddEngineRow(1, wxDateTime(), "one again", "", "");
    ResearchRows::Copy(m_Engine, m_Panel);
    const std::vector<ResearchRows::Article> rows = PanelRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].title, "one again");
    EXPECT_FALSE(rows[0].date.IsValid());
    EXPECT_EQ(rows[1].title, "two");
}
} // namespace research_rows_test
