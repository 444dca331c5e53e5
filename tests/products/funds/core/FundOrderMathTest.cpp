// The rules of the fund order and information dialogs without a window:
// the subscription amount and its units, the units of a redemption and its
// total, how returns are written, which format a logo file is read as, the
// account choices built from the bank tables, and the terms text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "products/funds/core/FundAccountData.h"
#include "products/funds/core/FundAccountEntries.h"
#include "products/funds/core/FundLogoType.h"
#include "products/funds/core/FundOrderMath.h"
#include "products/funds/core/FundTerms.h"
#include "tables/DataTable.h"
#include "tests/products/funds/core/FundAccountFixtures.h"
#include "tests/support/CommaLocale.h"
#include "ui/core/NumberText.h"

namespace fund_order_math_test
{
using namespace FundOrderMath;
using namespace fund_account_fixtures;

/// A typed amount as leaving the field treats it: the amount and the units it buys.
struct Subscription
{
    // RupiahText with no decimals, made from the adjusted amount and not from what was typed.
    std::string field;
    std::string units;
};

// Runs the steps in order: ReadAmount turns the text into a number, SubscriptionAmount fits it to
// the limits, and the units are estimated from that fitted amount. So "2,500,000" against a
// balance of 1,000,000 buys 1,000,000 / 1,000 = 1,000.00 units, not 2,500. The locale serves both
// reading and writing, so the two texts of one result group their digits alike.
Subscription Leave(const std::string& typed, double minimum, double balance, double nav,
                   const std::locale& numbers = CommaLocale())
{
    const double amount = SubscriptionAmount(ReadAmount(typed, numbers), minimum, balance);
    return {RupiahText(numbers, 0, amount), FormatNumber(numbers, 2, EstimatedUnits(amount, nav))};
}

// The two limits are not applied one after the other: an amount raised to the minimum is not cut
// to the balance afterwards. With a minimum of 100,000 and a balance of 60,000, 99,999 becomes
// 100,000 while 100,000 becomes 60,000. std::clamp can't stand in for this, as its behaviour is
// undefined when the lower bound exceeds the upper one.
TEST(FundOrderMathTest, AnAmountIsRaisedToTheMinimumAndCutToTheBalance)
{
    const struct
    {
        const char* typed;
        double minimum;
        double balance;
        double nav;
        const char* field;
        const char* units;
    } cases[] = {
        {"50000", 100'000, 1'000'000, 1'000, "Rp. 100,000", "100.00"},
        {"2,500,000", 100'000, 1'000'000, 1'000, "Rp. 1,000,000", "1,000.00"},
        {"Rp. 250,000", 100'000, 1'000'000, 1'000, "Rp. 250,000", "250.00"},
        {"Rp.300000", 100'000, 1'000'000, 1'000, "Rp. 300,000", "300.00"},
        // A balance under the minimum: at or above the minimum gives the
        // balance, below it the minimum.
        {"150,000", 100'000, 60'000, 1'000, "Rp. 60,000", "60.00"},
        {"100,000", 100'000, 60'000, 1'000, "Rp. 60,000", "60.00"},
        {"99,999", 100'000, 60'000, 1'000, "Rp. 100,000", "100.00"},
        // All of a balance with a fraction: its whole rupiah, never a rupiah more.
        {"30,000,000", 100'000, 25'000'000.60, 1'000, "Rp. 25,000,000", "25,000.00"},
        // No NAV yet: no estimate.
        {"250,000", 100'000, 1'000'000, 0, "Rp. 250,000", "0.00"},
        {"250,000", 100'000, 1'000'000, -1, "Rp. 250,000", "0.00"},
        // An empty balance and no minimum leave nothing to buy.
        {"250,000", 0, 0, 1'000, "Rp. 0", "0.00"},
    };
    for (const auto& c : cases)
    {
        // Each case goes through the whole chain, so a wrong units text may come from reading,
        // limiting or dividing; the field text checked beside it tells which.
        const Subscription left = Leave(c.typed, c.minimum, c.balance, c.nav);
        EXPECT_EQ(left.field, c.field) << c.typed << " balance " << c.balance;
        EXPECT_EQ(left.units, c.units) << c.typed << " nav " << c.nav;
    }
}

// The note isn't given the balance. It has to find the reason from the typed amount, the minimum
// and the resulting amount: 99,999 is under the minimum of 100,000, so the minimum is named;
// 150,000 is not, yet it came out as 60,000, so the balance is named; 250,000 came out unchanged
// and gets no note.
TEST(FundOrderMathTest, AChangedAmountSaysWhy)
{
    const struct
    {
        double typed;
        double minimum;
        double balance;
        const char* note;
    } cases[] = {
        {50'000, 100'000, 1'000'000, "Nominal beli di bawah minimum pembelian, diubah menjadi Rp. 100,000."},
        {2'500'000, 100'000, 1'000'000, "Nominal beli melebihi Saldo, diubah menjadi Rp. 1,000,000."},
        // Under a balance below the minimum, either reason may apply.
        {150'000, 100'000, 60'000, "Nominal beli melebihi Saldo, diubah menjadi Rp. 60,000."},
        {99'999, 100'000, 60'000, "Nominal beli di bawah minimum pembelian, diubah menjadi Rp. 100,000."},
        {250'000, 100'000, 1'000'000, ""},
    };
    for (const auto& c : cases)
    {
        // The note takes the amount SubscriptionAmount has already adjusted, so this call must
        // come first. Passing the typed value twice would look like an unchanged amount.
        const double amount = SubscriptionAmount(c.typed, c.minimum, c.balance);
        EXPECT_EQ(SubscriptionAmountNote(CommaLocale(), c.typed, c.minimum, amount), c.note) << c.typed;
    }
}

TEST(FundOrderMathTest, AmountsFollowTheNumberLocale)
{
    // The same digits as a comma-locale case, with the separators swapped: the dot now groups
    // thousands and the comma starts the decimals, on the way in and on the way out.
    const Subscription dot = Leave("Rp. 250.000", 100'000, 1'000'000, 1'000, DotLocale());
    EXPECT_EQ(dot.field, "Rp. 250.000");
    EXPECT_EQ(dot.units, "250,00");
    // A comma groups nothing there: it points the decimals.
    EXPECT_EQ(ReadAmount("Rp. 1.234", DotLocale()), 1234);
    // Whole rupiah, the whole text: nothing else is an amount.
    for (const char* text : {"Rp. 1.234,5", "Rp. Rp. 300000", "seratus", "-5.000", "1234.5"})
        EXPECT_EQ(ReadAmount(text, DotLocale()), 0) << text;
    // Decimals are padded to the count asked for: 1523.25 with 4 places ends in ",2500".
    EXPECT_EQ(RupiahText(DotLocale(), 4, 1523.25), "Rp. 1.523,2500");
    EXPECT_EQ(ReturnText(DotLocale(), -1.5), "-1,50%");
}

// UnitsToSell only caps from above, and AvailableUnits only lifts a negative holding to 0. They
// are meant to be chained: a holding of -3 becomes a cap of 0, so a request for 5 units yields 0.
TEST(FundOrderMathTest, UnitsAreCutToTheHoldingAndSharedByPercent)
{
    EXPECT_EQ(UnitsToSell(120, 100), 100);
    EXPECT_EQ(UnitsToSell(40.5, 100), 40.5);
    EXPECT_EQ(UnitsToSell(-2, 100), -2) << "no lower limit here: the dialog refuses it";
    EXPECT_EQ(AvailableUnits(-3), 0);
    EXPECT_EQ(AvailableUnits(12.5), 12.5);
    EXPECT_EQ(UnitsToSell(5, AvailableUnits(-3)), 0);

    // The shares are of 100 units at a price of 1,500, so 25 percent is 25 units and 25 x 1,500 =
    // 37,500. Units are written with four decimals, the total with two.
    const std::locale& numbers = CommaLocale();
    const struct
    {
        int percent;
        const char* units;
        const char* total;
    } shares[] = {
        {25, "25.0000", "Rp. 37,500.00"},
        {50, "50.0000", "Rp. 75,000.00"},
        {75, "75.0000", "Rp. 112,500.00"},
        {100, "100.0000", "Rp. 150,000.00"},
    };
    for (const auto& s : shares)
    {
        const double units = ShareOfUnits(100, s.percent);
        EXPECT_EQ(FormatNumber(numbers, 4, units), s.units) << s.percent;
        EXPECT_EQ(SaleTotalText(numbers, 1'500, units), s.total) << s.percent;
    }
    // All of a holding is exactly the holding, to the last bit.
    const double odd = 0.1 + 0.2 + 33.33336;
    // EXPECT_EQ compares doubles exactly, and this sum has no exact binary form, so a rounding
    // step in the 100 percent case would show here. It matters because a redemption is marked as
    // selling all only when its units reach the free units; a share short by one bit would miss
    // that.
    EXPECT_EQ(ShareOfUnits(odd, 100), odd);
    // A price of zero or below gives a total of 0.00, never a negative one, whatever the units.
    EXPECT_EQ(SaleTotalText(numbers, 0, 50), "Rp. 0.00");
    EXPECT_EQ(SaleTotalText(numbers, -10, 50), "Rp. 0.00");
}

// The text and the trend are worked out apart, both from the raw percent. Deriving the trend from
// the rounded text would turn -0.001 from Down into Flat. The text also drops the minus sign once
// the value rounds to zero.
TEST(FundOrderMathTest, ReturnsShowTwoDecimalsAndTheirTrend)
{
    const struct
    {
        double percent;
        const char* text;
        ReturnTrend trend;
    } cases[] = {
        {0, "0.00%", ReturnTrend::Flat},
        {-1.5, "-1.50%", ReturnTrend::Down},
        {7.25, "7.25%", ReturnTrend::Up},
        {1234.5, "1,234.50%", ReturnTrend::Up},
        // Too small to show, still below 0.
        {-0.001, "0.00%", ReturnTrend::Down},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ReturnText(CommaLocale(), c.percent), c.text) << c.percent;
        EXPECT_EQ(TrendOf(c.percent), c.trend) << c.percent;
    }
}

// "First" means the order in which formats are tried, not their place in the path: BMP, then PNG,
// then JPEG. That is why logo.bmp.png and logo.png.bmp are both Bmp, and logo.png.jpg is Png. A
// match may sit in a folder name, as in a.png/x. Spellings count only in all small or all capital
// letters, so a.Png falls to FromContent, as do a GIF and a path with no extension.
TEST(FundOrderMathTest, TheFirstFormatNamedAnywhereInTheLogoPathDecides)
{
    const struct
    {
        const char* path;
        FundLogoType type;
    } cases[] = {
        {"retiko/abc.png", FundLogoType::Png},
        {"retiko/logo.bmp.png", FundLogoType::Bmp},
        {"retiko/logo.png.bmp", FundLogoType::Bmp},
        {"retiko/logo.png.jpg", FundLogoType::Png},
        {"retiko/LOGO.BMP", FundLogoType::Bmp},
        {"retiko/LOGO.PNG", FundLogoType::Png},
        {"retiko/a.jpg", FundLogoType::Jpeg},
        {"retiko/a.JPG", FundLogoType::Jpeg},
        {"retiko/a.jpeg", FundLogoType::Jpeg},
        {"retiko/a.JPEG", FundLogoType::Jpeg},
        {"retiko/a.png/x", FundLogoType::Png},
        {"retiko/a.Png", FundLogoType::FromContent},
        {"retiko/a.gif", FundLogoType::FromContent},
        {"retiko/logo", FundLogoType::FromContent},
        {"", FundLogoType::FromContent},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FundLogoTypeOf(c.path), c.type) << c.path;
}

// Joins each entry's label and number into one text, so a single vector comparison checks both
// values, the number of entries and their order.
std::vector<std::string> Labels(const std::vector<FundAccountEntry>& entries)
{
    std::vector<std::string> labels;
    for (const FundAccountEntry& entry : entries)
        labels.push_back(entry.label + " | " + entry.accountNo);
    return labels;
}

TEST(FundOrderMathTest, AccountEntriesComeFromRowsWithANumberInRowOrder)
{
    DataTable saldo;
    FundAccountData::DeclareBankSaldoTable(saldo);
    AddTextRow(saldo, {{"AccountNo", "1234567"}, {"BankName", "BANK A"}, {"custId", "C01"}});
    AddTextRow(saldo, {{"AccountNo", ""}, {"BankName", "BANK KOSONG"}, {"custId", "C01"}});
    // A bank name holding "-" and blanks: the number is the row's, not cut
    // from the label.
    AddTextRow(saldo,
               {{"AccountNo", "7654321"}, {"BankName", "BPD JABAR-BANTEN SYARIAH"}, {"custId", "C01"}});
    // The row with the empty AccountNo yields no entry although its other cells are filled, and
    // the rows around it keep their order. The label is built as bank name, " - ", number, blank,
    // customer id.
    EXPECT_EQ(Labels(FundAccountEntries::SourceAccounts(saldo)),
              (std::vector<std::string>{"BANK A - 1234567 C01 | 1234567",
                                        "BPD JABAR-BANTEN SYARIAH - 7654321 C01 | 7654321"}));

    // These keys start with a small letter (accountNo, bankName), while the balance table writes
    // AccountNo and BankName. The last part of the label is the holder's name here instead of the
    // customer id.
    DataTable redeem;
    FundAccountData::DeclareRedeemAccountTable(redeem);
    AddTextRow(redeem, {{"accountNo", "1234567"}, {"bankName", "BANK A"}, {"accountName", "HOLDER"}});
    AddTextRow(redeem, {{"accountNo", "88-0001"}, {"bankName", "BANK B"}, {"accountName", "BUDI SANTOSO"}});
    EXPECT_EQ(Labels(FundAccountEntries::RedemptionAccounts(redeem)),
              (std::vector<std::string>{"BANK A - 1234567 HOLDER | 1234567",
                                        "BANK B - 88-0001 BUDI SANTOSO | 88-0001"}));
    // Each table's own column names: the other's find no number.
    EXPECT_TRUE(FundAccountEntries::SourceAccounts(redeem).empty());
    // Column keys are matched by exact case, so a table passed to the wrong function gives an
    // empty list rather than half-filled labels.
    EXPECT_TRUE(FundAccountEntries::RedemptionAccounts(saldo).empty());

    // A column a table lacks reads as empty.
    DataTable bare;
    DeclareTextColumns(bare, {"AccountNo"});
    AddTextRow(bare, {{"AccountNo", "555"}});
    // The fixed separators stay when the bank name and customer id are missing. That leaves a
    // blank before the dash and one after 555, followed by the blank that Labels adds before its
    // bar.
    EXPECT_EQ(Labels(FundAccountEntries::SourceAccounts(bare)), (std::vector<std::string>{" - 555  | 555"}));
    EXPECT_TRUE(FundAccountEntries::SourceAccounts(DataTable()).empty());
}

TEST(FundOrderMathTest, AccountEntriesOfTheServicesReplies)
{
    DataTable saldo;
    FundAccountData::DeclareBankSaldoTable(saldo);
    // custId stands once, outside the banks array, yet it must end up in each bank's row, since
    // the label is built from a single row.
    FundAccountData::ReadBankSaldo(200, R"({"cashT0":1500000,"custId":"C0011","banks":[
        {"AccountNo":"001900110001","UnderName":"BUDI","BankName":"BANK CENTRAL ASIA","AccountType":"I",
         "AccountStatus":"A"},
        {"AccountNo":"1400099","UnderName":"BUDI","BankName":"MANDIRI","AccountType":"I","AccountStatus":"A"}]})",
                                   saldo);
    EXPECT_EQ(Labels(FundAccountEntries::SourceAccounts(saldo)),
              (std::vector<std::string>{"BANK CENTRAL ASIA - 001900110001 C0011 | 001900110001",
                                        "MANDIRI - 1400099 C0011 | 1400099"}));
    DataTable redeem;
    FundAccountData::DeclareRedeemAccountTable(redeem);
    FundAccountData::ReadRedeemAccounts(
        200,
        R"({"data":[{"accountNo":"R1","accountName":"BUDI SANTOSO","bankName":"MANDIRI","status":"A"}]})",
        redeem);
    EXPECT_EQ(Labels(FundAccountEntries::RedemptionAccounts(redeem)),
              (std::vector<std::string>{"MANDIRI - R1 BUDI SANTOSO | R1"}));
}

TEST(FundOrderMathTest, TheTermsAreAHeadingAndEightIndentedClausesNamingTheBroker)
{
    const std::vector<std::string> lines = FundTermsLines();
    // ASSERT stops the test here, as the fixed indexes below would read past the end of a shorter
    // list.
    ASSERT_EQ(lines.size(), 9U);
    EXPECT_EQ(lines[0], "Ketentuan Transaksi Reksa Dana");
    int naming = 0;
    for (std::size_t i = 1; i < lines.size(); ++i)
    {
        // rfind with position 0 can match only at the start of the line, so this tests a prefix.
        // The heading takes index 0, which lets the index double as the clause number.
        EXPECT_EQ(lines[i].rfind("    " + std::to_string(i) + ". ", 0), 0U) << lines[i];
        EXPECT_EQ(lines[i].find('\n'), std::string::npos) << i;
        // A "%s" left in a line would mean the broker's name was not filled in.
        EXPECT_EQ(lines[i].find("%s"), std::string::npos) << i;
        // Counts clauses, not mentions: a clause naming the broker twice still adds one.
        if (lines[i].find("PT Tickora Sekuritas Indonesia") != std::string::npos)
            ++naming;
    }
    EXPECT_EQ(naming, 5) << "clauses 3, 4, 5, 7 and 8 name the broker";
    EXPECT_NE(lines[1].find("11.00 WIB"), std::string::npos);
    EXPECT_NE(lines[3].find("Bank Kustodian"), std::string::npos);
    EXPECT_NE(lines[6].find("Peraturan Yang Berlaku"), std::string::npos);
}
} // namespace fund_order_math_test
