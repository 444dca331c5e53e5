// The financial-report service's URLs, the comparison's period text, the
// export's file and sheet names and the failure texts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/research/core/FinanceReportRequest.h"

namespace finance_report_request_test
{
using namespace FinanceReportRequest;

const std::string kBase = "https://127.0.0.1:8443/api/v1/financereport";

TEST(FinanceReportRequestTest, UrlsCarryPeriodAndStockEncodedWithCodesAndDigitsUnchanged)
{
    EXPECT_EQ(ReportUrl(kBase, "every", "BBCA"), kBase + "/newFR/every/BBCA");
    // No stock chosen: the URL ends with the period and a slash.
    EXPECT_EQ(ReportUrl(kBase, "every", ""), kBase + "/newFR/every/");
    EXPECT_EQ(ReportUrl(kBase, "3m", "BB/CA?x"), kBase + "/newFR/3m/BB%2FCA%3Fx");
    EXPECT_EQ(PeriodUrl(kBase, "202306", "TLKM"),
              kBase + "/financeReportByPeriod?period=202306&stockcode=TLKM");
    EXPECT_EQ(PeriodUrl(kBase, "20 3#06", "A&B"),
              kBase + "/financeReportByPeriod?period=20%203%2306&stockcode=A%26B");
}

TEST(FinanceReportRequestTest, TheComparisonPeriodIsTheYearAsTypedAndTheQuartersMonth)
{
    struct Case
    {
        std::string year;
        int choice;
        std::string period;
    };
    const std::vector<Case> cases = {
        {"2023", 0, "202303"}, {"2023", 1, "202306"}, {"2023", 2, "202309"},
        {"2023", 3, "202312"}, {"", 3, "12"},         {"2023", -1, "2023"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComparePeriod(c.year, c.choice), c.period) << c.year << " " << c.choice;
}

TEST(FinanceReportRequestTest, ExportNamesHoldNoCharacterAWorkbookRefuses)
{
    EXPECT_EQ(ExportFileName("BBCA"), "FinanceReport_BBCA.xlsx");
    // An export before any request.
    EXPECT_EQ(ExportFileName(""), "FinanceReport_.xlsx");
    EXPECT_EQ(ExportFileName("../A\\B:C*?"), "FinanceReport_..ABC.xlsx");

    EXPECT_EQ(ExportSheetName("every"), "every");
    EXPECT_EQ(ExportSheetName(""), "Sheet1");
    EXPECT_EQ(ExportSheetName("[/\\?*:]"), "Sheet1");
    EXPECT_EQ(ExportSheetName("'auto'"), "auto");
    EXPECT_EQ(ExportSheetName(std::string(40, 'p')), std::string(31, 'p'));
    // Cut between characters, never inside one.
    // Appended, not added: g++ 12 warns falsely on a literal added to a temporary.
    std::string accented(30, 'a');
    accented += "\xC3\xA9";
    EXPECT_EQ(ExportSheetName(accented), std::string(30, 'a'));
}

TEST(FinanceReportRequestTest, FailuresNameTheTransferErrorOrTheStatus)
{
    EXPECT_EQ(FailureText(200, "[]"), "");
    EXPECT_EQ(FailureText(1, "Couldn't connect to server"), "FinanceReport: Couldn't connect to server");
    EXPECT_EQ(FailureText(404, "Not Found"), "FinanceReport: HTTP status 404");
    EXPECT_EQ(FailureText(500, ""), "FinanceReport: HTTP status 500");
    EXPECT_EQ(ParseFailureText(3), "FinanceReport: 3");
}
} // namespace finance_report_request_test
