// The history windows' state texts, export files and sheet names.
#include <string>

#include <gtest/gtest.h>

#include "panels/market/core/HistoryPanelTexts.h"
#include "ui/core/XlsxWorkbook.h"

namespace history_panel_texts_test
{
namespace T = HistoryPanelTexts;

TEST(HistoryPanelTextsTest, PriceHistoryStates)
{
    struct Case
    {
        const char* text;
        T::PriceHistoryState state;
    };
    // Fields go by position between the dots. The doubled dot in the last case keeps an empty
    // start, so 20260131 is still the end, and a fifth part is dropped. Fields that the text does
    // not reach stay empty.
    const Case cases[] = {
        {"ABCD.NG.20260101.20260131", {"ABCD", "NG", "20260101", "20260131"}},
        {"ABCD", {"ABCD", "", "", ""}},
        {"", {"", "", "", ""}},
        {"ABCD.RG..20260131.extra", {"ABCD", "RG", "", "20260131"}},
    };
    for (const Case& c : cases)
    {
        const T::PriceHistoryState state = T::ParsePriceHistoryState(c.text);
        EXPECT_EQ(state.stock, c.state.stock) << c.text;
        EXPECT_EQ(state.board, c.state.board) << c.text;
        EXPECT_EQ(state.start, c.state.start) << c.text;
        EXPECT_EQ(state.end, c.state.end) << c.text;
    }
    EXPECT_EQ(T::FormatPriceHistoryState({"ABCD", "NG", "20260101", "20260131"}),
              "ABCD.NG.20260101.20260131");
}

TEST(HistoryPanelTextsTest, CodeAndBoard)
{
    EXPECT_EQ(T::ParseCodeBoard("ABCD.NG").code, "ABCD");
    EXPECT_EQ(T::ParseCodeBoard("ABCD.NG").board, "NG");
    // Only the first dot splits, so any later dot belongs to the board.
    EXPECT_EQ(T::ParseCodeBoard("ABCD.X.Y").board, "X.Y");
    EXPECT_EQ(T::ParseCodeBoard("ABCD").board, "");
    EXPECT_EQ(T::ParseCodeBoard(".RG").code, "");
}

TEST(HistoryPanelTextsTest, ExportNamesAndSheetsTheWorkbookAccepts)
{
    EXPECT_EQ(T::PriceHistoryExportName(2026, 3, 5), "PriceHistory_2026_03_05.xlsx");
    EXPECT_EQ(T::StockSummaryExportName("BBCA"), "BBCA_Stock_Summary.xlsx");
    EXPECT_EQ(T::StockSummarySheetName("BBCA", 2026, 1, 2, 2026, 3, 5), "BBCA_20260102-20260305");
    // A sheet name may have at most 31 characters. The underscore and the two dates with their
    // dash take 18, which leaves 13 for the code: BBCA-W2-LONGCODE is cut to BBCA-W2-LONGC. The
    // dates are kept whole, since the cut falls on the code.
    const std::string longCode = T::StockSummarySheetName("BBCA-W2-LONGCODE", 2026, 1, 2, 2026, 3, 5);
    EXPECT_EQ(longCode, "BBCA-W2-LONGC_20260102-20260305");
    EXPECT_EQ(longCode.size(), 31u);
    EXPECT_TRUE(XlsxWorkbook::IsValidSheetName(longCode));
}
} // namespace history_panel_texts_test
