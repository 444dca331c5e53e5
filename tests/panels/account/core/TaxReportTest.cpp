// The tax-report dialog's logic: the years offered, the confirmation text
// and the customer number an account id gives.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/account/core/TaxReport.h"

namespace tax_report_test
{
TEST(TaxReportTest, TheThreeYearsBeforeThisOneNearestFirst)
{
    // The year passed in is not offered itself: 2025 starts the list at "2024".
    EXPECT_EQ(TaxReportYears(2025), (std::vector<std::string>{"2024", "2023", "2022"}));
}

TEST(TaxReportTest, TheConfirmationListsTheRequestLineByLine)
{
    // Label and value are parted by a tab and lines by CRLF. The closing sentence follows a blank
    // line and ends in a tab with no value after it.
    EXPECT_EQ(TaxReportConfirmation("0011D0001", "0011D0001 - BUDI SANTOSO", kTaxReportTypes[2].confirmation,
                                    "2024", "budi.santoso@example.co.id"),
              "Account\t0011D0001\r\nName\t0011D0001 - BUDI SANTOSO\r\nType\tTrans. Report (All)\r\n"
              "Year\t2024\r\nEmail\tbudi.santoso@example.co.id\r\n\r\n"
              "The report will be sent to the email address above\t");
    // The types are picked by index, so reordering kTaxReportTypes breaks these checks.
    EXPECT_STREQ(kTaxReportTypes[2].choice, "All");
    EXPECT_STREQ(kTaxReportTypes[2].orderType, "A");
    EXPECT_EQ(kTaxReportTypes[5].reportType, 3);
    EXPECT_STREQ(kTaxReportTypes[5].orderType, "");
}

TEST(TaxReportTest, TheCustomerNumberIsTheAccountsLeadingDigits)
{
    struct Case
    {
        const char* account;
        std::optional<int> customer;
    };
    // Digits are read up to the first other character and leading zeros drop out, so "0011D0001"
    // gives 11. A letter, space or sign in front gives no number. The largest int, 2147483647, is
    // still accepted, while one more gives nullopt and does not wrap round.
    for (const Case& c : {Case{"0011D0001", 11}, Case{"12345", 12345}, Case{"0", 0},
                          Case{"D0011", std::nullopt}, Case{"", std::nullopt}, Case{" 11", std::nullopt},
                          Case{"-11", std::nullopt}, Case{"2147483647X", 2147483647},
                          Case{"2147483648", std::nullopt}, Case{"99999999999999999999", std::nullopt}})
    {
        SCOPED_TRACE(c.account);
        EXPECT_EQ(TaxReportCustomerNo(c.account), c.customer);
    }
}
} // namespace tax_report_test
