/*
 * Turns one tick's copied figures into the texts and colours of the quote box, and a stock's
 * remark text into its two notation lines. FormatQuoteLabels and ClearedQuoteLabels fill the same
 * set of labels, one from a tick and one for an empty box, through the same small helpers.
 * BuildQuoteNotations makes a key from each position it examines and leaves the table access to
 * the caller's lookup. Nothing is kept between calls, so the results depend on the arguments,
 * apart from the change text, whose decimal sign follows the C locale.
 */
#include "panels/market/core/SelectedQuoteFormat.h"

#include <cstdio>

#include "ui/core/NumberText.h"

namespace
{

constexpr int kLightGrey = 0xF5F5F5;
constexpr int kQuoteBoxViolet = 0xEE82EE;

/// Shorter than this, REMARKS2 holds no notations.
constexpr std::size_t kNotationLength = 25;
/// The positions of REMARKS2 that hold notation codes; 27 is not one of them.
constexpr int kNotationPositions[] = {18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 29};

// The colour is taken as given, so a value of 0 keeps it, unlike in PriceLabel.
QuoteLabel Plain(const std::locale& locale, double value, int colour)
{
    return {FormatNumber(locale, 0, value), colour};
}

// The colour is judged on the unrounded value: 0.3 is not 0, so it keeps its cell's colour
// although the text has no decimals.
QuoteLabel PriceLabel(const std::locale& locale, double value, int cellColour)
{
    return {FormatNumber(locale, 0, value), QuotePriceColour(value, cellColour)};
}

// The position is padded to two digits, as the remark table's keys are matched as text: position 2
// with "A" gives "02.A", position 15 with "AB" gives "15.AB".
std::string RemarkKey(int position, std::string_view characters)
{
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d.", position);
    std::string key(prefix);
    key += characters;
    return key;
}

} // namespace

std::string AbbreviateQuoteFigure(const std::locale& locale, double value)
{
    struct Range
    {
        double from;
        const char* suffix;
    };
    // Largest first, because the first range that fits wins: 1,500,000 fails T and B, then gives
    // 1.5 and "M". With K first it would become 1,500.0K.
    static constexpr Range kRanges[] = {{1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}};
    for (const auto& range : kRanges)
    {
        // Negatives and NaN fail this test for each range and end at the plain integer below.
        if (value >= range.from)
        {
            std::string text = FormatNumber(locale, 1, value / range.from);
            text += range.suffix;
            return text;
        }
    }
    return FormatNumber(locale, 0, value);
}

std::string QuoteChangeText(double change, double percent)
{
    // snprintf cuts the text at 127 characters, so an extremely large figure is shortened rather
    // than written past the buffer.
    char text[128];
    std::snprintf(text, sizeof text, "%0.0f (%0.02f%%)", change, percent);
    return text;
}

QuoteAverage QuoteAverageOf(double value, double volume, double previous)
{
    // Written as a negation so that NaN is turned away too; it also keeps a zero volume out of the
    // division.
    if (!(value > 0 && volume > 0))
    {
        return {};
    }
    // A value of 5,000,000 and a volume of 100 give 500, green against a previous 490. The
    // comparison uses the unrounded average, so 500.4 against 500 is green although the label
    // shows no decimals.
    const double average = value / volume / 100;
    int colour = quote_colour::kYellow;
    if (average > previous)
    {
        colour = quote_colour::kGreen;
    }
    else if (average < previous)
    {
        colour = quote_colour::kRed;
    }
    return {average, colour};
}

int QuotePriceColour(double price, int cellColour)
{
    if (price == 0)
    {
        return quote_colour::kYellow;
    }
    // Only a negative colour means that the cell has none; 0 is a real colour, black.
    return cellColour < 0 ? quote_colour::kWhite : cellColour;
}

QuoteLabels FormatQuoteLabels(const QuoteFigures& f, const std::locale& locale)
{
    QuoteLabels labels;
    labels.last = PriceLabel(locale, f.close, f.closeColour);
    labels.high = PriceLabel(locale, f.high, f.highColour);
    labels.low = PriceLabel(locale, f.low, f.lowColour);
    labels.open = PriceLabel(locale, f.open, f.openColour);
    labels.iep = PriceLabel(locale, f.iep, f.iepColour);
    labels.bidPrice = PriceLabel(locale, f.bidPrice, f.bidPriceColour);
    labels.offerPrice = PriceLabel(locale, f.offerPrice, f.offerPriceColour);
    labels.previous = Plain(locale, f.previous, quote_colour::kYellow);
    labels.bidVolume = Plain(locale, f.bidVolume, kLightGrey);
    labels.offerVolume = Plain(locale, f.offerVolume, kLightGrey);
    // The change has no rule for zero: an unchanged stock keeps its cell's colour here, where a
    // price of 0 would turn yellow.
    labels.change = {QuoteChangeText(f.change, f.changePercent),
                     f.changeColour < 0 ? quote_colour::kWhite : f.changeColour};
    const QuoteAverage average = QuoteAverageOf(f.value, f.volume, f.previous);
    labels.average = Plain(locale, average.price, average.colour);
    labels.value = {AbbreviateQuoteFigure(locale, f.value), kQuoteBoxViolet};
    labels.volume = {AbbreviateQuoteFigure(locale, f.volume), kLightGrey};
    labels.iev = {AbbreviateQuoteFigure(locale, f.iev), kLightGrey};
    return labels;
}

// Gives what FormatQuoteLabels gives for default figures, except that the change is yellow here
// and would be white there, its colour being -1.
QuoteLabels ClearedQuoteLabels(const std::locale& locale)
{
    QuoteLabels labels;
    for (QuoteLabel* label : {&labels.last, &labels.high, &labels.low, &labels.open, &labels.previous,
                              &labels.average, &labels.iep, &labels.bidPrice, &labels.offerPrice})
    {
        *label = Plain(locale, 0, quote_colour::kYellow);
    }
    labels.value = Plain(locale, 0, kQuoteBoxViolet);
    for (QuoteLabel* label : {&labels.volume, &labels.iev, &labels.bidVolume, &labels.offerVolume})
    {
        *label = Plain(locale, 0, kLightGrey);
    }
    labels.change = {QuoteChangeText(0, 0), quote_colour::kYellow};
    return labels;
}

QuoteNotations BuildQuoteNotations(std::string_view remarks, std::string_view stockType,
                                   const RemarkLookup& lookup)
{
    QuoteNotations result;
    if (remarks.size() < kNotationLength)
    {
        return result;
    }
    result.complete = true;

    for (const int position : kNotationPositions)
    {
        // The length check above admits 25 characters, which reach position 24 only; 25, 26, 28
        // and 29 need a longer text and are passed over without it.
        if (static_cast<std::size_t>(position) >= remarks.size())
        {
            continue;
        }
        const std::string_view code = remarks.substr(static_cast<std::size_t>(position), 1);
        const std::optional<std::string> description = lookup(RemarkKey(position, code));
        // No row drops the code altogether. A row with an empty description still shows the code
        // and turns the background red, but adds no tooltip line.
        if (!description)
        {
            continue;
        }
        result.codesBackground = quote_colour::kRed;
        result.codes += code;
        result.codes += ' ';
        if (!description->empty())
        {
            if (!result.codesTooltip.empty())
            {
                result.codesTooltip += "\r\n";
            }
            result.codesTooltip += code;
            result.codesTooltip += ' ';
            result.codesTooltip += *description;
        }
    }

    // The number in the key and the place in the text are held apart because they differ for the
    // last entry, which reads two characters from 14 under the number 15.
    struct NoteKey
    {
        int prefix;
        std::size_t from;
        std::size_t length;
    };
    // The order here is the order of the notes. The furthest read ends at position 15, so the
    // length check above keeps substr within the text; a longer reach would need that check
    // raised.
    static constexpr NoteKey kNoteKeys[] = {{2, 2, 1}, {3, 3, 1}, {4, 4, 1}, {14, 14, 1}, {15, 14, 2}};
    for (const auto& note : kNoteKeys)
    {
        const std::optional<std::string> description =
            lookup(RemarkKey(note.prefix, remarks.substr(note.from, note.length)));
        if (!description)
        {
            continue;
        }
        // Added only when the remark table knows the character at position 2, and placed before
        // its description; a _CALL stock type alone adds nothing.
        if (note.prefix == 2 && stockType.find("_CALL") != std::string_view::npos)
        {
            result.notes += "CALL AUCTION   ";
        }
        if (!description->empty())
        {
            result.notes += *description;
            result.notes += "   ";
        }
    }
    return result;
}
