// The quote box's texts, colours and notation lines, headless: figures in,
// labels out, and notations read from a fake remark table.
#include <locale>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/market/core/SelectedQuoteFormat.h"
#include "tests/support/CommaLocale.h"

namespace selected_quote_format_test
{

// The suffix is chosen from the raw figure and only then is the figure rounded to one decimal:
// 999999 is below a million, so it stays in thousands, and 999.999 rounds up to "1,000.0K". There
// is no step above T, so 1.5e15 grows to "1,500.0T". Negative figures get no suffix and print in
// full with grouping. 2.25 is exact in binary, so "2.3B" also requires ties to round away from
// zero; rounding ties to even would give "2.2B".
TEST(SelectedQuoteFormat, AbbreviationChoosesTheRangeBeforeRounding)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},         {999, "999"},         {-1500000, "-1,500,000"},
        {1000, "1.0K"},   {999999, "1,000.0K"}, {1500000, "1.5M"},
        {2.25e9, "2.3B"}, {1e12, "1.0T"},       {1.5e15, "1,500.0T"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(AbbreviateQuoteFigure(CommaLocale(), c.value), c.text);
    }
}

// The change keeps plain digits, 12500 and not 12,500, while the percentage always carries two
// decimals, so 3.5 becomes "3.50" and -1.2345 becomes "-1.23". A rise gets no plus sign.
TEST(SelectedQuoteFormat, ChangeTextHasNoGrouping)
{
    EXPECT_EQ(QuoteChangeText(-25, -1.2345), "-25 (-1.23%)");
    EXPECT_EQ(QuoteChangeText(12500, 3.5), "12500 (3.50%)");
    EXPECT_EQ(QuoteChangeText(0, 0), "0 (0.00%)");
}

// The price is the value divided by the volume times 100: 1000000 / (100 * 100) = 100. It is green
// above the previous close, red below it and yellow when equal.
TEST(SelectedQuoteFormat, AverageAgainstThePreviousClose)
{
    // The last three rows have no usable average and must give 0 in yellow. A plain comparison
    // would colour two of them red, since 0 is below 95. In the last row the two negatives would
    // divide to a positive 0.01 and turn green, so the signs have to be checked before dividing.
    const struct
    {
        double value, volume, previous, price;
        int colour;
    } cases[] = {
        {1000000, 100, 95, 100, quote_colour::kGreen},   {1000000, 100, 105, 100, quote_colour::kRed},
        {1000000, 100, 100, 100, quote_colour::kYellow}, {1000000, 0, 95, 0, quote_colour::kYellow},
        {0, 100, 95, 0, quote_colour::kYellow},          {-5, -5, 0, 0, quote_colour::kYellow},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.previous);
        const QuoteAverage average = QuoteAverageOf(c.value, c.volume, c.previous);
        EXPECT_DOUBLE_EQ(average.price, c.price);
        EXPECT_EQ(average.colour, c.colour);
    }
}

// Each price label combines a grouped text with a colour: yellow for zero, otherwise the cell's
// own colour, otherwise white. The figures below are set so that each of these outcomes occurs
// once or more.
TEST(SelectedQuoteFormat, LabelsTakeCellColoursOnlyForNonZeroPrices)
{
    QuoteFigures figures;
    figures.previous = 95;
    figures.close = 1250;
    figures.closeColour = 0x00FF00;
    figures.high = 1300; // no colour entry: white
    figures.low = 0;
    // This colour must be ignored: the low is 0, and a zero price is yellow whatever its cell
    // says.
    figures.lowColour = 0x0000FF;
    figures.change = -25;
    figures.changePercent = -1.2345;
    // With no volume there is no average, so that label must read 0 in yellow although the value
    // is a million and the previous close is 95.
    figures.volume = 0;
    figures.value = 1000000;
    figures.iev = 999999;

    const QuoteLabels labels = FormatQuoteLabels(figures, CommaLocale());
    EXPECT_EQ(labels.last, (QuoteLabel{"1,250", 0x00FF00}));
    EXPECT_EQ(labels.high, (QuoteLabel{"1,300", quote_colour::kWhite}));
    EXPECT_EQ(labels.low, (QuoteLabel{"0", quote_colour::kYellow}));
    EXPECT_EQ(labels.change, (QuoteLabel{"-25 (-1.23%)", quote_colour::kWhite}));
    EXPECT_EQ(labels.average, (QuoteLabel{"0", quote_colour::kYellow}));
    // Value and index-style figures such as iev go through the abbreviation, while the prices
    // above print in full: 1250 is "1,250" and not a figure in K.
    EXPECT_EQ(labels.value.text, "1.0M");
    EXPECT_EQ(labels.volume.text, "0");
    EXPECT_EQ(labels.iev.text, "1,000.0K");
    EXPECT_EQ(labels.previous.text, "95");

    // Clearing gives the labels that zero figures would give, so an emptied box shows zeros in
    // yellow, not blank texts.
    const QuoteLabels cleared = ClearedQuoteLabels(CommaLocale());
    EXPECT_EQ(cleared.change, (QuoteLabel{"0 (0.00%)", quote_colour::kYellow}));
    EXPECT_EQ(cleared.last, (QuoteLabel{"0", quote_colour::kYellow}));
    EXPECT_EQ(cleared.value.text, "0");
}

/// A remark table of REMARKSID -> DESCRIPTION that records the keys asked for.
class FakeRemarks
{
public:
    explicit FakeRemarks(std::map<std::string, std::string> rows) : m_Rows(std::move(rows)) {}

    // The returned function holds a pointer to this object, so the FakeRemarks must outlive each
    // lookup made from it and must not be moved meanwhile.
    RemarkLookup Lookup()
    {
        return [this](const std::string& key) -> std::optional<std::string>
        {
            // The key is recorded before the search, so keys without a row show up in Asked() too.
            // The tests rely on that to prove that a position was never looked up.
            m_Asked.push_back(key);
            const auto found = m_Rows.find(key);
            if (found == m_Rows.end())
            {
                // A missing row is nullopt, while a row with an empty description is an empty
                // string. BuildQuoteNotations treats the two differently, so they must stay
                // distinct here.
                return std::nullopt;
            }
            return found->second;
        };
    }

    const std::vector<std::string>& Asked() const { return m_Asked; }

private:
    std::map<std::string, std::string> m_Rows;
    std::vector<std::string> m_Asked;
};

/// A REMARKS2 text of `length` characters, "-" except where `at` says.
std::string Remarks(std::size_t length, std::map<std::size_t, char> at)
{
    std::string text(length, '-');
    // Positions count from 0 and must be below `length`, since the indexing is unchecked.
    for (const auto& [position, character] : at)
    {
        text[position] = character;
    }
    return text;
}

// At 24 characters the text is too short and is rejected as a whole. Both marks have a row in the
// table, so the empty lines come from the length alone, and the lookup is never called.
TEST(SelectedQuoteFormat, ShortRemarksGiveEmptyLines)
{
    FakeRemarks remarks({{"02.X", "Suspended"}, {"18.E", "Negative equity"}});
    const QuoteNotations notations =
        BuildQuoteNotations(Remarks(24, {{2, 'X'}, {18, 'E'}}), "ORD_CALL", remarks.Lookup());
    EXPECT_FALSE(notations.complete);
    EXPECT_EQ(notations.codes, "");
    EXPECT_EQ(notations.codesTooltip, "");
    EXPECT_EQ(notations.notes, "");
    EXPECT_TRUE(remarks.Asked().empty());
}

// A key is the two-digit position, a dot and the character found there, so 'E' at 18 asks for
// "18.E". Position 15 is special: its key also takes the character from 14, which makes "15.DF"
// out of 'D' and 'F'. Positions 18, 20 and 29 feed the codes, while 3 and 15 feed the notes.
TEST(SelectedQuoteFormat, NotationCodesSkipPosition27AndJoinTooltipLines)
{
    FakeRemarks remarks({
        {"18.E", "Negative equity"},
        {"20.A", ""}, // matched, but no tooltip line
        {"27.Z", "never shown"},
        {"29.M", "Watch list"},
        {"03.S", "Special session"},
        {"15.DF", "Delisting"},
        {"14.D", ""},
    });
    const QuoteNotations notations = BuildQuoteNotations(
        Remarks(30, {{3, 'S'}, {14, 'D'}, {15, 'F'}, {18, 'E'}, {20, 'A'}, {27, 'Z'}, {29, 'M'}}), "ORD",
        remarks.Lookup());
    EXPECT_TRUE(notations.complete);
    // Each matched code is followed by a space, the last one included. 'A' appears because its row
    // exists, even though its empty description leaves it out of the tooltip.
    EXPECT_EQ(notations.codes, "E A M ");
    // Here "\r\n" stands between lines only, with none after the last.
    EXPECT_EQ(notations.codesTooltip, "E Negative equity\r\nM Watch list");
    EXPECT_EQ(notations.codesBackground, quote_colour::kRed);
    // Each note ends with three spaces. The row "14.D" exists but is empty, so it adds neither
    // text nor spacing.
    EXPECT_EQ(notations.notes, "Special session   Delisting   ");
    // The row "27.Z" would be found if asked for, so this checks that position 27 is skipped
    // before the lookup and not merely dropped from the result.
    for (const auto& key : remarks.Asked())
    {
        EXPECT_NE(key.substr(0, 3), "27.");
    }
}

// "CALL AUCTION" needs both the type "ORD_CALL" and an existing row for the character at position
// 2. The row's description is a separate note after it.
TEST(SelectedQuoteFormat, CallAuctionNeedsTheStockTypeAndThePosition2Remark)
{
    // 25 characters are enough for a complete reading, one more than the length rejected above.
    const std::string text = Remarks(25, {{2, 'X'}});
    FakeRemarks withRemark(std::map<std::string, std::string>{{"02.X", "Pre-opening"}});
    FakeRemarks withoutRemark(std::map<std::string, std::string>{});
    // An existing row with no description still counts as a match: the auction text appears and
    // only the description's own note is left out.
    FakeRemarks emptyDescription(std::map<std::string, std::string>{{"02.X", ""}});

    EXPECT_EQ(BuildQuoteNotations(text, "ORD_CALL", withRemark.Lookup()).notes,
              "CALL AUCTION   Pre-opening   ");
    EXPECT_EQ(BuildQuoteNotations(text, "ORD", withRemark.Lookup()).notes, "Pre-opening   ");
    EXPECT_EQ(BuildQuoteNotations(text, "ORD_CALL", withoutRemark.Lookup()).notes, "");
    EXPECT_EQ(BuildQuoteNotations(text, "ORD_CALL", emptyDescription.Lookup()).notes, "CALL AUCTION   ");

    // Nothing matched: a black background, no codes.
    const QuoteNotations none = BuildQuoteNotations(text, "ORD_CALL", withoutRemark.Lookup());
    EXPECT_TRUE(none.complete);
    EXPECT_EQ(none.codes, "");
    EXPECT_EQ(none.codesBackground, quote_colour::kBlack);
}

} // namespace selected_quote_format_test
