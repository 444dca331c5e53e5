// What a cell shows of a text too wide for it: a figure, a date, a time or a
// code never loses a character (it shows its overflow mark), any other text
// keeps its start and ends with an ellipsis.
#include <string>

#include <gtest/gtest.h>

#include "ui/core/CellTextFit.h"

namespace
{
/// Every character 6 pixels, the ellipsis 9, as a fixed-width font would place them.
int Width(const wxString& text)
{
    int width = 0;
    for (const wxUniChar c : text)
        width += c == kTextEllipsis[0] ? 9 : 6;
    return width;
}

struct TextFitCase
{
    const char* text;
    int room;
    const char* shown; // UTF-8
    /// Shows whole or its mark (ShowsOnlyWhole).
    bool wholeOnly;
};

class CellTextFitTest : public ::testing::TestWithParam<TextFitCase>
{
};
} // namespace

TEST(CellTextFitTest, ADateOrATimeIsNoFigure)
{
    for (const char* text : {"2026-12-25", "09:15:30", "0088E0123", "12K5"})
    {
        EXPECT_FALSE(IsFigureText(text)) << text;
        EXPECT_TRUE(ShowsOnlyWhole(text)) << text;
    }
}

TEST_P(CellTextFitTest, AFigureShowsWholeOrItsMarkAndATextItsStartAndAnEllipsis)
{
    const TextFitCase& c = GetParam();
    const wxString text = wxString::FromUTF8(c.text);
    EXPECT_EQ(ShowsOnlyWhole(text), c.wholeOnly) << c.text;
    int asked = 0;
    const FittedText fitted = FitTextToRoom(text, Width(text), c.room,
                                            [&](const wxString& part)
                                            {
                                                ++asked;
                                                return Width(part);
                                            });
    EXPECT_EQ(fitted.text.utf8_string(), c.shown) << c.text << " in " << c.room;
    EXPECT_EQ(fitted.whole, fitted.text == text);
    EXPECT_TRUE(Width(fitted.text) <= c.room || fitted.text.length() == 1)
        << "what is shown fits, or is a single mark";
    if (fitted.whole)
    {
        EXPECT_EQ(asked, 0) << "a text that fits is not measured again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CellTextFitTest,
    ::testing::Values(
        // Fits: unchanged, whatever it is.
        TextFitCase{"2.549.903.761.500", 102, "2.549.903.761.500", true},
        TextFitCase{"Astra Agro Lestari Tbk.", 200, "Astra Agro Lestari Tbk.", false},
        // A figure one pixel too wide, cut at a group boundary in either
        // locale, a negative amount, a percentage, an abbreviated amount.
        TextFitCase{"2.549.903.761.500", 101, "###", true}, TextFitCase{"1,174,868,471,600", 60, "###", true},
        TextFitCase{"-32.083.305.150", 80, "###", true}, TextFitCase{"(12,50%)", 40, "###", true},
        TextFitCase{"12.34K", 30, "###", true}, TextFitCase{"1.217,22000", 60, "###", true},
        // Narrower than the mark: as many of it as fit, one at least.
        TextFitCase{"7.236,760", 13, "##", true}, TextFitCase{"7.236,760", 3, "#", true},
        // Texts: the start and an ellipsis, never a blank before it.
        TextFitCase{"Astra Agro Lestari Tbk.", 70, "Astra Agro\xE2\x80\xA6", false},
        TextFitCase{"Astra Agro Lestari Tbk.", 45, "Astra\xE2\x80\xA6", false},
        TextFitCase{"Special Notations", 60, "Special\xE2\x80\xA6", false},
        TextFitCase{"Progress(%)", 5, "\xE2\x80\xA6", false},
        TextFitCase{"PT Bank 2026", 50, "PT Ban\xE2\x80\xA6", false},
        TextFitCase{"BBCA.RG", 30, "BBC\xE2\x80\xA6", false},
        // Signs and marks alone are no figure.
        TextFitCase{"-", 1, "\xE2\x80\xA6", false}, TextFitCase{"(%)", 6, "\xE2\x80\xA6", false},
        // A date, a time and a code cut would read as another one: the mark.
        TextFitCase{"2026-12-25", 50, "###", true}, TextFitCase{"25/12/2026", 54, "###", true},
        TextFitCase{"09:15:30", 40, "###", true}, TextFitCase{"2026-12-25 10:00:00", 100, "###", true},
        TextFitCase{"0088E0123", 50, "###", true}, TextFitCase{"12K5", 12, "##", true},
        TextFitCase{"(-1,55%)", 40, "###", true}));
