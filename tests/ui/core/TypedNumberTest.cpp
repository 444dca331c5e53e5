// The one reading of a typed number: a table of (locale, text, field kind)
// to the value read or the refusal, with the texts customers typed into the
// order, amend, GTC, trailing, cash, fund, bond and rights fields, in the
// Indonesian format, its English twin and the C locale's.
#include <climits>
#include <locale>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/CommaLocale.h"
#include "ui/core/TypedNumber.h"

namespace typed_number_test
{
using Fault = TypedNumber::Fault;

const std::locale& Id()
{
    return DotLocale();
}
const std::locale& En()
{
    return CommaLocale();
}
const std::locale& C()
{
    return std::locale::classic();
}

constexpr double kMaxPrice = 2'000'000'000;

NumberFieldKind Price()
{
    return NumberFieldKind::Whole(kMaxPrice);
}
NumberFieldKind Cash()
{
    return NumberFieldKind::Fraction(2, NumberFieldKind::kLargestExact);
}
NumberFieldKind FundAmount()
{
    NumberFieldKind kind = NumberFieldKind::Whole(NumberFieldKind::kLargestExact);
    kind.prefix = "Rp. ";
    return kind;
}
NumberFieldKind FundUnits()
{
    return NumberFieldKind::Fraction(4, NumberFieldKind::kLargestExact);
}
NumberFieldKind Quantity()
{
    return NumberFieldKind::Whole(INT_MAX);
}
NumberFieldKind Year()
{
    NumberFieldKind kind = NumberFieldKind::Whole(9999);
    kind.grouped = false;
    return kind;
}
NumberFieldKind Signed()
{
    return NumberFieldKind::Fraction(2, 100, -100);
}

struct Case
{
    const char* locale;
    const std::locale& numbers;
    const char* text;
    NumberFieldKind kind;
    Fault fault;
    double value;
};

TEST(TypedNumber, ReadsTheWholeTextInTheLocaleOrRefusesIt)
{
    const Case cases[] = {
        // A price typed as the screen shows it, key by key (the order, amend,
        // GTC and trailing fields), and its twins.
        {"id", Id(), "2.900", Price(), Fault::None, 2900},
        {"en", En(), "2,900", Price(), Fault::None, 2900},
        {"C", C(), "2900", Price(), Fault::None, 2900},
        {"id", Id(), "2.860", Price(), Fault::None, 2860},
        {"id", Id(), "3.500", Price(), Fault::None, 3500},
        {"id", Id(), "2900", Price(), Fault::None, 2900},
        {"en", En(), "2900", Price(), Fault::None, 2900},
        // ... and cut short or typed the other country's way.
        {"id", Id(), "2.", Price(), Fault::Unreadable, 0},
        {"id", Id(), "2.9", Price(), Fault::Unreadable, 0},
        {"id", Id(), "29.00", Price(), Fault::Unreadable, 0},
        {"id", Id(), "2,900", Price(), Fault::Unreadable, 0},
        {"en", En(), "2.900", Price(), Fault::Unreadable, 0},
        {"en", En(), "2,9", Price(), Fault::Unreadable, 0},
        {"C", C(), "2,900", Price(), Fault::Unreadable, 0},
        {"C", C(), "2.900", Price(), Fault::Unreadable, 0},
        // Trailing letters, a doubled or leading mark, a sign the field does not take.
        {"id", Id(), "2900abc", Price(), Fault::Unreadable, 0},
        {"en", En(), "2900abc", Price(), Fault::Unreadable, 0},
        {"id", Id(), "2..900", Price(), Fault::Unreadable, 0},
        {"id", Id(), ".900", Price(), Fault::Unreadable, 0},
        {"id", Id(), "2.900.", Price(), Fault::Unreadable, 0},
        {"en", En(), "-5", Price(), Fault::Unreadable, 0},
        {"en", En(), "+5", Price(), Fault::None, 5},
        {"en", En(), "+-5", Signed(), Fault::Unreadable, 0},
        {"en", En(), "5-", Signed(), Fault::Unreadable, 0},
        {"id", Id(), "1.500.000.000.000", Price(), Fault::TooLarge, 1.5e12},
        // A cash withdrawal: a decimal point typed the English way in the
        // Indonesian format is refused, never read as a grouping mark.
        {"id", Id(), "1500000.4", Cash(), Fault::Unreadable, 0},
        {"en", En(), "1500000,4", Cash(), Fault::Unreadable, 0},
        {"C", C(), "1500000,4", Cash(), Fault::Unreadable, 0},
        {"id", Id(), "1.500.000", Cash(), Fault::None, 1500000},
        {"id", Id(), "1.500.000,4", Cash(), Fault::None, 1500000.4},
        {"id", Id(), "1500000,4", Cash(), Fault::None, 1500000.4},
        {"en", En(), "1,500,000.4", Cash(), Fault::None, 1500000.4},
        {"en", En(), "1500000.4", Cash(), Fault::None, 1500000.4},
        {"C", C(), "1500000.4", Cash(), Fault::None, 1500000.4},
        {"id", Id(), "1.500.000,4,5", Cash(), Fault::Unreadable, 0},
        {"en", En(), "1,500,000.4.5", Cash(), Fault::Unreadable, 0},
        {"id", Id(), "1.500.000,456", Cash(), Fault::Unreadable, 0},
        {"id", Id(), "1.500.000,", Cash(), Fault::Unreadable, 0},
        {"id", Id(), "1.5000.000", Cash(), Fault::Unreadable, 0},
        {"id", Id(), "15.00.000", Cash(), Fault::Unreadable, 0},
        {"en", En(), "99999999999999999", Cash(), Fault::TooLarge, 1e17},
        // A fund purchase, with or without the prefix the field shows.
        {"id", Id(), "150000.5", FundAmount(), Fault::Unreadable, 0},
        {"en", En(), "150000,5", FundAmount(), Fault::Unreadable, 0},
        {"id", Id(), "Rp. 150.000", FundAmount(), Fault::None, 150000},
        {"id", Id(), "150.000", FundAmount(), Fault::None, 150000},
        {"en", En(), "Rp. 150,000", FundAmount(), Fault::None, 150000},
        {"C", C(), "Rp. 150000", FundAmount(), Fault::None, 150000},
        {"id", Id(), "150.000,5", FundAmount(), Fault::Unreadable, 0},
        {"id", Id(), "Rp. ", FundAmount(), Fault::Empty, 0},
        // A fund redemption in units, four decimals.
        {"id", Id(), "100.5", FundUnits(), Fault::Unreadable, 0},
        {"en", En(), "100,5", FundUnits(), Fault::Unreadable, 0},
        {"id", Id(), "100,5", FundUnits(), Fault::None, 100.5},
        {"en", En(), "100.5", FundUnits(), Fault::None, 100.5},
        {"C", C(), "100.5", FundUnits(), Fault::None, 100.5},
        {"id", Id(), "1.234,5678", FundUnits(), Fault::None, 1234.5678},
        {"id", Id(), "1.234,56789", FundUnits(), Fault::Unreadable, 0},
        // A bond bid of whole rupiah.
        {"id", Id(), "600000000.5", Price(), Fault::Unreadable, 0},
        {"en", En(), "600000000,5", Price(), Fault::Unreadable, 0},
        {"id", Id(), "600.000.000", Price(), Fault::None, 6e8},
        // A rights quantity beyond the field, in every format.
        {"id", Id(), "99999999999999", Quantity(), Fault::TooLarge, 99999999999999},
        {"en", En(), "99,999,999,999,999", Quantity(), Fault::TooLarge, 99999999999999},
        {"C", C(), "99999999999999", Quantity(), Fault::TooLarge, 99999999999999},
        {"id", Id(), "2.147.483.647", Quantity(), Fault::None, INT_MAX},
        // A year takes no grouping mark.
        {"id", Id(), "2.024", Year(), Fault::Unreadable, 0},
        {"en", En(), "2,024", Year(), Fault::Unreadable, 0},
        {"id", Id(), "2024", Year(), Fault::None, 2024},
        // A field below zero, blanks around, nothing at all.
        {"id", Id(), "-12,5", Signed(), Fault::None, -12.5},
        {"en", En(), "-100.01", Signed(), Fault::TooSmall, -100.01},
        {"en", En(), "  12.5 ", Signed(), Fault::None, 12.5},
        {"en", En(), "1 2", Signed(), Fault::Unreadable, 0},
        {"en", En(), "", Signed(), Fault::Empty, 0},
        {"en", En(), "   ", Signed(), Fault::Empty, 0},
    };
    for (const Case& c : cases)
    {
        const TypedNumber reading = ReadTypedNumber(c.text, c.numbers, c.kind);
        EXPECT_EQ(reading.fault, c.fault) << c.locale << " \"" << c.text << "\"";
        EXPECT_EQ(reading.value, c.value) << c.locale << " \"" << c.text << "\"";
        EXPECT_EQ(reading.Value(), c.fault == Fault::None ? std::optional<double>(c.value) : std::nullopt)
            << c.locale << " \"" << c.text << "\"";
    }
}

TEST(TypedNumber, ARefusalNamesTheFieldAndTheTextAndShowsTheForm)
{
    const TypedNumber unreadable = ReadTypedNumber("1500000.4", Id(), Cash());
    EXPECT_EQ(NumberRefusal("Amount", "1500000.4", unreadable, Id(), Cash()),
              "Amount: \"1500000.4\" is not a number this field can read. Type it like: 1.500.000,4");
    EXPECT_EQ(NumberRefusal("Amount", "1500000,4", ReadTypedNumber("1500000,4", En(), Cash()), En(), Cash()),
              "Amount: \"1500000,4\" is not a number this field can read. Type it like: 1,500,000.4");
    EXPECT_EQ(NumberRefusal("Price", "2,900", ReadTypedNumber("2,900", C(), Price()), C(), Price()),
              "Price: \"2,900\" is not a number this field can read. Type a whole number like: 1500000");
    EXPECT_EQ(NumberRefusal("Quantity", "99999999999999", ReadTypedNumber("99999999999999", Id(), Quantity()),
                            Id(), Quantity()),
              "Quantity: \"99999999999999\" is larger than this field can hold (at most 2.147.483.647).");
    EXPECT_EQ(NumberRefusal("", "-100.01", ReadTypedNumber("-100.01", En(), Signed()), En(), Signed()),
              "\"-100.01\" is smaller than this field takes (at least -100).");
    // A field whose numbers are small shows a small example.
    EXPECT_EQ(NumberFormExample(Id(), NumberFieldKind::Fraction(2, 100)), "12,5");
    EXPECT_EQ(NumberFormExample(Id(), Year()), "1234");
    // Clean and empty texts are not refused.
    EXPECT_EQ(NumberRefusal("Price", "2.900", ReadTypedNumber("2.900", Id(), Price()), Id(), Price()), "");
    EXPECT_EQ(NumberRefusal("Price", "", ReadTypedNumber("", Id(), Price()), Id(), Price()), "");
}

TEST(TypedNumber, AFieldIsNamedByItsLabel)
{
    EXPECT_EQ(FieldName("Price:"), "Price");
    EXPECT_EQ(FieldName("&Volume (Lot) : "), "Volume (Lot)");
    EXPECT_EQ(FieldName("R&&D"), "R&D");
    EXPECT_EQ(FieldName("Unit[2]"), "Unit[2]");
}

TEST(TypedNumber, TheKeyFilterDropsOnlyWhatNeverStandsInANumber)
{
    struct Key
    {
        const std::locale& numbers;
        NumberFieldKind kind;
        char32_t key;
        bool taken;
    };
    // A mark or sign the field does not take still goes in, so that "2,9"
    // typed is refused as "2,9" pasted is, instead of becoming 29.
    const Key keys[] = {
        {Id(), Price(), U'7', true},      {Id(), Price(), U'.', true},      {Id(), Price(), U',', true},
        {En(), Price(), U',', true},      {C(), Price(), U',', true},       {Id(), Price(), U'-', true},
        {Id(), Price(), U'a', false},     {Id(), Price(), U' ', false},     {Id(), Price(), U'+', true},
        {Id(), FundAmount(), U'R', true}, {Id(), FundAmount(), U' ', true}, {Id(), Price(), U'\u00e9', false},
    };
    for (const Key& k : keys)
        EXPECT_EQ(TakesCharacter(k.key, k.numbers, k.kind), k.taken) << static_cast<unsigned>(k.key);
}
} // namespace typed_number_test
