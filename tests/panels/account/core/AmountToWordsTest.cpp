// Amounts written out in Indonesian words.
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "panels/account/core/AmountToWords.h"

namespace amount_to_words_test
{
// The cases cover the contracted forms: 1000 is "Seribu", but a million is "Satu Juta" and 101000
// is "Seratus Satu Ribu". A fraction is rounded to three decimals and read digit by digit, so
// 0.0005 becomes 0.001, while 2.9996 carries over to 3 and loses its fraction.
TEST(AmountToWords, TheWordsOfEachKindOfAmount)
{
    const struct
    {
        double amount;
        const char* words;
    } cases[] = {
        {0, "Nol"},
        {12, "Dua Belas"},
        {10, "Sepuluh"},
        {11, "Sebelas"},
        {21, "Dua Puluh Satu"},
        {100, "Seratus"},
        {110, "Seratus Sepuluh"},
        {111, "Seratus Sebelas"},
        {200, "Dua Ratus"},
        {250, "Dua Ratus Lima Puluh"},
        {1001, "Seribu Satu"},
        {2000, "Dua Ribu"},
        {11000, "Sebelas Ribu"},
        {101000, "Seratus Satu Ribu"},
        {12345, "Dua Belas Ribu Tiga Ratus Empat Puluh Lima"},
        {1000000, "Satu Juta"},
        {1000001, "Satu Juta Satu"},
        {1001000, "Satu Juta Seribu"},
        {1500000, "Satu Juta Lima Ratus Ribu"},
        {21000000, "Dua Puluh Satu Juta"},
        {1000000000, "Satu Miliar"},
        {-5, "Minus Lima"},
        {0.5, "Nol Koma Lima Nol Nol"},
        {0.05, "Nol Koma Nol Lima Nol"},
        {1.25, "Satu Koma Dua Lima Nol"},
        {2.9996, "Tiga"},
        {-0.5, "Minus Nol Koma Lima Nol Nol"},
        {1500000.4, "Satu Juta Lima Ratus Ribu Koma Empat Nol Nol"},
        {0.0005, "Nol Koma Nol Nol Satu"},
    };
    for (const auto& c : cases)
    {
        // Names the amount in a failure, as all cases share one check.
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(AmountToWords(c.amount), c.words);
    }
}

TEST(AmountToWords, TheLargestWholeNumberAndWhatNoNumberCanHold)
{
    // 9223372036854775807, with a word group for every power of a thousand up to the quintillions.
    // The group 036 reads as plain 36.
    EXPECT_EQ(
        IntegerToWords(std::numeric_limits<std::int64_t>::max()),
        "Sembilan Kuintiliun Dua Ratus Dua Puluh Tiga Kuadriliun Tiga Ratus Tujuh Puluh Dua Triliun Tiga "
        "Puluh Enam Miliar Delapan Ratus Lima Puluh Empat Juta Tujuh Ratus Tujuh Puluh Lima Ribu Delapan "
        "Ratus Tujuh");
    EXPECT_EQ(IntegerToWords(-1), "");
    // The last value is 2^63, one more than the largest 64-bit integer, so it has to be refused
    // before any conversion.
    for (const double amount : {std::nan(""), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), 1e30, -1e30, 9223372036854775808.0})
    {
        SCOPED_TRACE(amount);
        EXPECT_EQ(AmountToWords(amount), "");
    }
    // The largest double below 2^63 still has words.
    EXPECT_EQ(AmountToWords(9223372036854774784.0).rfind("Sembilan Kuintiliun", 0), 0u);
}

TEST(AmountToWords, HelpersAtTheirEdges)
{
    // Empty and not "Nol", so a group of zeros adds no words to a longer number.
    EXPECT_EQ(HundredsToWords(0), "");
    EXPECT_EQ(HundredsToWords(999), "Sembilan Ratus Sembilan Puluh Sembilan");
    EXPECT_EQ(HundredsToWords(115), "Seratus Lima Belas");
    // Pads to three digits: 5 stands for the fraction .005.
    EXPECT_EQ(DigitsToWords(5), "Nol Nol Lima");
    EXPECT_EQ(DigitsToWords(50), "Nol Lima Nol");
    EXPECT_EQ(DigitsToWords(999), "Sembilan Sembilan Sembilan");
}
} // namespace amount_to_words_test
