// The profit-and-loss window's period, export sheet names and saved state,
// headless.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "panels/account/core/PnlPeriod.h"
#include "panels/account/core/PnlState.h"
#include "ui/core/XlsxWorkbook.h"

namespace pnl_period_test
{
using PnlReply::Page;

// Takes the year first so that the cases read like ISO dates; wxDateTime itself wants day, month,
// year. No time is passed, so the result is midnight.
wxDateTime Day(int year, wxDateTime::Month month, int day)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year);
}

// Dates are compared as text so that a failed check prints a readable day.
std::string Iso(const wxDateTime& day)
{
    return day.FormatISODate().utf8_string();
}

TEST(PnlPeriodTest, EachPickerReachesSixCalendarMonthsFromTheOther)
{
    // With forEnd set, `from` is the chosen start and the range is that of the end picker; without
    // it, `from` is the end and the range is that of the start picker.
    struct Case
    {
        wxDateTime from;
        const char* first;
        const char* last;
        bool forEnd;
    };
    // Six months are counted by calendar, and a day the target month lacks becomes that month's
    // last day. 31 August 2024 reaches forward to 28 February 2025 and back to 29 February 2024, a
    // leap year.
    const std::vector<Case> cases{
        {Day(2025, wxDateTime::Jan, 1), "2025-01-01", "2025-07-01", true},
        {Day(2024, wxDateTime::Aug, 31), "2024-08-31", "2025-02-28", true},
        {Day(2025, wxDateTime::Aug, 31), "2025-02-28", "2025-08-31", false},
        {Day(2024, wxDateTime::Aug, 31), "2024-02-29", "2024-08-31", false},
        {Day(2025, wxDateTime::Dec, 19), "2025-06-19", "2025-12-19", false},
    };
    for (const Case& c : cases)
    {
        const PnlPeriod::Range range = c.forEnd ? PnlPeriod::EndRange(c.from) : PnlPeriod::StartRange(c.from);
        EXPECT_EQ(Iso(range.first), c.first) << Iso(c.from);
        EXPECT_EQ(Iso(range.last), c.last) << Iso(c.from);
    }
}

TEST(PnlPeriodTest, ADayIsMovedIntoItsRange)
{
    const PnlPeriod::Range range{Day(2025, wxDateTime::Jan, 1), Day(2025, wxDateTime::Jul, 1)};
    EXPECT_EQ(Iso(PnlPeriod::Clamp(Day(2024, wxDateTime::Dec, 31), range)), "2025-01-01");
    EXPECT_EQ(Iso(PnlPeriod::Clamp(Day(2025, wxDateTime::Mar, 3), range)), "2025-03-03");
    EXPECT_EQ(Iso(PnlPeriod::Clamp(Day(2025, wxDateTime::Jul, 2), range)), "2025-07-01");
    // A default wxDateTime is invalid and cannot be ordered against the range, so it has a rule of
    // its own: it becomes the first day.
    EXPECT_EQ(Iso(PnlPeriod::Clamp(wxDateTime(), range)), "2025-01-01");
}

TEST(PnlPeriodTest, SheetNamesFitTheWorkbook)
{
    const wxDateTime start = Day(2025, wxDateTime::Jan, 1);
    const wxDateTime end = Day(2025, wxDateTime::Jun, 30);
    struct Case
    {
        Page page;
        const char* stock;
        const char* sheet;
    };
    // Excel allows 31 characters in a sheet name. The two dates with their underscores take 18,
    // which leaves 7 for the code after "InOut_" and 9 after "Out_". The slash and colon are not
    // allowed in a sheet name and become underscores.
    const std::vector<Case> cases{
        {Page::Out, "", "Out_All_20250101_20250630"},
        {Page::Out, "BBCA", "Out_BBCA_20250101_20250630"},
        {Page::InOut, "", "InOut_All_20250101_20250630"},
        {Page::InOut, "TLKM", "InOut_TLKM_20250101_20250630"},
        // A long code (a rights or warrant code) is cut to what fits.
        {Page::InOut, "BBCA-W2025", "InOut_BBCA-W2_20250101_20250630"},
        {Page::Out, "BBCA-W2025", "Out_BBCA-W202_20250101_20250630"},
        {Page::Out, "A/B:C", "Out_A_B_C_20250101_20250630"},
    };
    for (const Case& c : cases)
    {
        const std::string sheet = PnlPeriod::SheetName(c.page, c.stock, start, end);
        EXPECT_EQ(sheet, c.sheet);
        // Checks the name against the workbook's own rule as well, so an expected text above
        // cannot itself be one the workbook refuses.
        EXPECT_TRUE(XlsxWorkbook::IsValidSheetName(sheet)) << sheet;
    }
}

TEST(PnlStateTest, TheStateTextComesBackWhole)
{
    PnlState state;
    state.account = "0011D0001";
    state.stock = "BBCA";
    state.start = "2025-01-01";
    state.end = "2025-06-30";
    state.outSettings = "AllowSorting=0;FitToPage=1;ShowSummary=1;FixCol=4;";
    state.inOutSettings = "AllowSorting=0;";
    const std::string text = state.Format();
    // The fields have no names in the text, so their order is the format: account, stock, start,
    // end, then the settings of the two grids.
    EXPECT_EQ(text, "[0011D0001][BBCA][2025-01-01][2025-06-30][AllowSorting=0;FitToPage=1;ShowSummary=1;"
                    "FixCol=4;][AllowSorting=0;]");
    EXPECT_EQ(PnlState::Parse(text), state);

    EXPECT_EQ(PnlState::Parse(""), PnlState());
    // The empty second pair still counts as a field and holds its place. The third has no closing
    // bracket, so it is dropped and start stays empty instead of taking the unfinished text.
    const PnlState partial = PnlState::Parse("[A][][2025-01-01");
    EXPECT_EQ(partial.account, "A");
    EXPECT_EQ(partial.stock, "");
    EXPECT_EQ(partial.start, "");
    // Text between the fields is passed over.
    EXPECT_EQ(PnlState::Parse("x[A]y[B]").stock, "B");
}
} // namespace pnl_period_test
