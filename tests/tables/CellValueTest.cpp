/*
 * Pins down how a CellValue reads back when asked for a type other than the one it was made from.
 * The plain conversions are data: a table of cells with their expected results feeds one
 * parameterised test, so a new case is a new table entry. Separate tests cover what does not fit
 * that table: text output, dates, NaN and range limits, assignment, the choice of constructor for
 * 64-bit integers, and the storage of short and long texts. The tests share no mutable state and
 * can run in any order.
 */
#include <cmath>
#include <limits>
#include <type_traits>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "tables/CellValue.h"

namespace
{
// One cell and the result expected from each conversion. The table fills it by position, so moving
// a field silently shifts the expectations unless the table moves with it.
struct Numeric
{
    // Also becomes the test's name, with anything but letters and digits turned into '_'; entries
    // must still differ after that.
    const char* name;
    CellValue cell;
    bool asBool;
    // An int so that the table can hold plain numbers; the test narrows it to char before
    // comparing. Wider integers keep their low byte: 300 is 256 + 44 and gives 44.
    int asChar;
    // Wider values keep their low 16 bits: 70000 - 65536 = 4464. A text gives its length.
    short asShort;
    // Fractions are cut towards zero (-2.7 gives -2), and an int64 keeps its low 32 bits: 2^32 + 7
    // gives 7.
    int asInt;
    std::int64_t asInt64;
    float asFloat;
    // Short, int and int64 cells do convert here, while bool, char and text cells give 0.
    double asDouble;
};

// The conversion matrix, including the deliberate oddities that grids rely on.
const Numeric kNumeric[] = {
    {"bool true", CellValue(true), true, 1, 1, 1, 1, 0.0f, 0.0},
    {"bool false", CellValue(false), false, 0, 0, 0, 0, 0.0f, 0.0},
    {"char A", CellValue('A'), true, 65, 65, 65, 65, 0.0f, 0.0},
    {"char -1", CellValue(char(-1)), true, -1, -1, -1, -1, 0.0f, 0.0},
    {"short -300", CellValue(short(-300)), true, static_cast<char>(-300 & 0xFF), -300, -300, -300, 0.0f,
     -300.0},
    {"int 5", CellValue(5), true, 5, 5, 5, 5, 0.0f, 5.0},
    {"int 300", CellValue(300), true, 44, 300, 300, 300, 0.0f, 300.0},
    {"int 70000", CellValue(70000), true, static_cast<char>(70000 & 0xFF), 4464, 70000, 70000, 0.0f, 70000.0},
    {"int 0", CellValue(0), false, 0, 0, 0, 0, 0.0f, 0.0},
    {"int64 2^32+7", CellValue(std::int64_t(4294967303LL)), true, 7, 7, 7, 4294967303LL, 0.0f, 4294967303.0},
    {"float -2.7", CellValue(-2.7f), true, -2, -2, -2, -2, -2.7f, static_cast<double>(-2.7f)},
    {"float 300.9", CellValue(300.9f), true, 44, 300, 300, 300, 300.9f, static_cast<double>(300.9f)},
    {"double 70000.5", CellValue(70000.5), true, static_cast<char>(70000 & 0xFF), 4464, 70000, 70000,
     70000.5f, 70000.5},
    {"double 0", CellValue(0.0), false, 0, 0, 0, 0, 0.0f, 0.0},
    {"extended 2.5", CellValue::Extended(2.5L), true, 2, 2, 2, 2, 2.5f, 2.5},
    // Kept to the extended format's 64-bit mantissa, which a double would round.
    {"extended 2^62+1", CellValue::Extended(static_cast<long double>((1LL << 62) + 1)), true, 1, 1, 1,
     (1LL << 62) + 1, 0x1p62f, 0x1p62},
    {"text 123", CellValue("123"), true, 0, 3, 3, 3, 0.0f, 0.0},
    {"text ABC", CellValue("ABC"), true, 0, 3, 3, 3, 0.0f, 0.0},
    {"text empty", CellValue(""), false, 0, 0, 0, 0, 0.0f, 0.0},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Numeric;
// without it a failure would print the struct's raw bytes.
void PrintTo(const Numeric& c, std::ostream* os)
{
    *os << c.name;
}

class CellValueNumeric : public ::testing::TestWithParam<Numeric>
{
};

/// A cell made from `v` when CellValue takes it; a text cell saying so otherwise.
template <typename T>
CellValue CellFrom(T v)
{
    // The branch not taken is discarded at compile time, so a type CellValue refuses, or finds
    // ambiguous, still builds and shows up as a failed kind check in the test.
    if constexpr (std::is_convertible_v<T, CellValue>)
        return v;
    else
        return CellValue("not a cell value");
}
} // namespace

TEST_P(CellValueNumeric, ConvertsByTheMatrix)
{
    const Numeric& c = GetParam();
    EXPECT_EQ(c.cell.ToBool(), c.asBool);
    EXPECT_EQ(c.cell.ToChar(), static_cast<char>(c.asChar));
    EXPECT_EQ(c.cell.ToShort(), c.asShort);
    EXPECT_EQ(c.cell.ToInt(), c.asInt);
    EXPECT_EQ(c.cell.ToInt64(), c.asInt64);
    // Compares within a few units in the last place; the integer conversions above must match
    // exactly.
    EXPECT_FLOAT_EQ(c.cell.ToFloat(), c.asFloat);
    EXPECT_DOUBLE_EQ(c.cell.ToDouble(), c.asDouble);
    // Only a float cell reads as a date (a Julian day number).
    if (c.cell.GetKind() != CellValue::KindFloat)
    {
        EXPECT_FALSE(c.cell.ToDateTime().IsValid());
    }
}

INSTANTIATE_TEST_SUITE_P(Matrix, CellValueNumeric, ::testing::ValuesIn(kNumeric),
                         [](const auto& p)
                         {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names: "int64 2^32+7" becomes "int64_2_32_7". The cast to unsigned
                             // char is needed because isalnum is undefined for negative values.
                             std::string name = p.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(CellValue, DefaultIsBoolFalse)
{
    const CellValue cell;
    EXPECT_EQ(cell.GetKind(), CellValue::KindBool);
    EXPECT_FALSE(cell.ToBool());
}

TEST(CellValue, ToStringByKind)
{
    // Floating values print with six significant digits, so 1234567.0 gives "1.23457e+06" while
    // the int 1234567 keeps every digit. Text passes through untouched, control bytes included,
    // and an invalid date gives an empty string.
    const std::pair<CellValue, std::string> cases[] = {
        {CellValue(true), "true"},
        {CellValue(false), "false"},
        {CellValue('A'), "A"},
        {CellValue(short(-12)), "-12"},
        {CellValue(1234567), "1234567"},
        {CellValue(std::int64_t(-9000000000LL)), "-9000000000"},
        {CellValue(2.5f), "2.5"},
        {CellValue(1.5), "1.5"},
        {CellValue(100.0), "100"},
        {CellValue(0.1), "0.1"},
        {CellValue(1234567.0), "1.23457e+06"},
        {CellValue(0.00001), "1e-05"},
        {CellValue::Extended(1234567.0L), "1.23457e+06"},
        {CellValue("  raw bytes\x01"), "  raw bytes\x01"},
        {CellValue(wxDateTime()), ""},
    };
    for (const auto& [cell, text] : cases)
        EXPECT_EQ(cell.ToString(), text) << "kind " << int(cell.GetKind());
}

TEST(CellValue, DateTimeCells)
{
    const wxDateTime when(5, wxDateTime::Mar, 2024, 9, 30, 0);
    const CellValue cell(when);
    EXPECT_TRUE(cell.ToBool());
    EXPECT_EQ(cell.ToString(), "2024-03-05 09:30:00");
    EXPECT_EQ(cell.ToDateTime(), when);

    // Braces matter here: with parentheses this line would declare a function instead of a cell.
    const CellValue invalid{wxDateTime()};
    EXPECT_FALSE(invalid.ToBool());
    EXPECT_FALSE(invalid.ToDateTime().IsValid());
    EXPECT_EQ(invalid.ToInt(), 0);

    // A float holds a Julian day number.
    const CellValue jdn(2460375.0f);
    // Day 2460375 falls at noon UTC on 5 March 2024. A float holds whole numbers exactly up to
    // 2^24, so the day number survives the narrower type.
    const wxDateTime fromJdn = jdn.ToDateTime();
    ASSERT_TRUE(fromJdn.IsValid());
    // Read in UTC so that the result does not hang on the machine's time zone.
    EXPECT_EQ(fromJdn.GetYear(wxDateTime::UTC), 2024);
}

TEST(CellValue, NaNAndOutOfRangeAreDefined)
{
    // Converting NaN or an out-of-range double to an integer is undefined in C++, so the cell has
    // to settle these cases itself: NaN gives 0, and 1e30 stops at the largest int64. NaN is still
    // true as a bool, since it is not equal to zero.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(CellValue(nan).ToBool());
    EXPECT_EQ(CellValue(nan).ToInt(), 0);
    EXPECT_EQ(CellValue(1e30).ToInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(CellValue(std::numeric_limits<float>::infinity()).ToDateTime().IsValid(), false);
}

TEST(CellValue, AssignmentChangesKindAndCopiesText)
{
    CellValue cell("text");
    cell = 42;
    EXPECT_EQ(cell.GetKind(), CellValue::KindInt);
    EXPECT_EQ(cell.ToString(), "42");
    EXPECT_EQ(cell.ToInt(), 42);

    // The copy must keep its text when the source is written afterwards.
    CellValue a("shared?");
    CellValue b = a;
    a = std::string("changed");
    EXPECT_EQ(b.ToString(), "shared?");
}

TEST(CellValue, BothSixtyFourBitSpellingsAreTheInt64Kind)
{
    // std::int64_t is long on 64-bit Linux: a long long (5LL, a JSON
    // parser's 64-bit number) must still find one constructor.
    EXPECT_TRUE((std::is_constructible_v<CellValue, long long>));
    EXPECT_TRUE((std::is_constructible_v<CellValue, long>));

    // The value is -(2^32 + 7), so a path through a 32-bit int would lose the high part and give
    // -7.
    const CellValue fromLongLong = CellFrom(-4294967303LL);
    EXPECT_EQ(fromLongLong.GetKind(), CellValue::KindInt64);
    EXPECT_EQ(fromLongLong.ToInt64(), -4294967303LL);
    EXPECT_EQ(fromLongLong.ToString(), "-4294967303");
    EXPECT_EQ(fromLongLong, CellValue(std::int64_t(-4294967303LL)));

    const CellValue fromLong = CellFrom(std::numeric_limits<long>::max());
    EXPECT_EQ(fromLong.GetKind(), CellValue::KindInt64);
    EXPECT_EQ(fromLong.ToInt64(), std::numeric_limits<std::int64_t>::max());
}

// A cell holds a text of up to 14 bytes in itself and a longer one in a
// buffer of its own: every write, copy and move across that limit keeps the
// text whole and each cell its own.
TEST(CellValue, TextsEitherSideOfTheCellsOwnRoomStayWholeAndApart)
{
    // Lengths run 4, 14, 15, 22, 32, 2, 0, 24, so that successive writes cross the 14-byte limit
    // upwards, downwards and upwards again, and also replace one long text by a longer one.
    const std::string texts[] = {"BBCA",
                                 "fourteen bytes",
                                 "fifteen bytes!!",
                                 "Bank Central Asia Tbk.",
                                 "Bank Central Asia Tbk. (Persero)",
                                 "RG",
                                 "",
                                 "Telekomunikasi Indonesia"};
    // Starts as an int so that the first write has to change the kind as well.
    CellValue cell(5);
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        cell.AssignText(text);
        ASSERT_EQ(cell.GetKind(), CellValue::KindText);
        EXPECT_EQ(cell.ToString(), text);
        EXPECT_EQ(cell.ToInt(), static_cast<int>(text.size()));
        // Pairs the current text with each possible previous content, so copy and move assignment
        // meet targets that are shorter, longer and equal.
        for (const std::string& other : texts)
        {
            CellValue copy(other);
            copy = cell;
            EXPECT_EQ(copy, cell);
            // Writing to the copy exposes a shared buffer: the original would then change too.
            copy.AssignText("X");
            EXPECT_EQ(cell.ToString(), text) << "a copy shares its text";
            CellValue moved(std::move(copy));
            EXPECT_EQ(moved.ToString(), "X");
            // Gives the move assignment a target that already holds a text, perhaps in a buffer of
            // its own that has to be replaced.
            CellValue target(other);
            target = std::move(moved);
            EXPECT_EQ(target.ToString(), "X");
        }
        // A cell's own text written back into it.
        cell.AssignText(*cell.GetText());
        // The source may be the cell's own bytes, so they must not be released or overwritten
        // before they have been read.
        EXPECT_EQ(cell.ToString(), text);
    }
    // The last text has 24 bytes, so this assignment replaces a cell that holds a separate buffer
    // with a plain number.
    cell = 2.5;
    EXPECT_EQ(cell.GetKind(), CellValue::KindDouble);
    EXPECT_EQ(cell.ToDouble(), 2.5);
}
