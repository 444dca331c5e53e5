#pragma once

#include <functional>
#include <locale>
#include <optional>
#include <string>
#include <string_view>

// What the quote box shows of a stock: texts and colours of its figures, and
// its two notation lines. The box copies the values out of the engine's
// tables under their locks and hands them here; nothing in this file touches
// a table, so it runs headless and the box keeps no row across ticks.

/// Colours of the quote box, 0x00BBGGRR like the engine's cell colours.
namespace quote_colour
{
inline constexpr int kRed = 0x0000FF;
inline constexpr int kGreen = 0x00FF00;
inline constexpr int kYellow = 0x00FFFC; // (252,255,0)
inline constexpr int kWhite = 0xFFFFFF;
inline constexpr int kBlack = 0x000000;
} // namespace quote_colour

/// The quote-row values the box reads; a missing cell reads 0, a missing
/// colour -1.
struct QuoteFigures
{
    double previous = 0;
    double open = 0;
    double close = 0;
    double high = 0;
    double low = 0;
    double change = 0;
    double changePercent = 0;
    double volume = 0;
    double value = 0;
    double iep = 0;
    double iev = 0;
    double bidPrice = 0;
    double bidVolume = 0;
    double offerPrice = 0;
    double offerVolume = 0;

    int openColour = -1;
    int closeColour = -1;
    int highColour = -1;
    int lowColour = -1;
    int changeColour = -1;
    int iepColour = -1;
    int bidPriceColour = -1;
    int offerPriceColour = -1;
};

/// One value label: its text and its text colour.
struct QuoteLabel
{
    std::string text;
    int colour = quote_colour::kYellow;

    bool operator==(const QuoteLabel&) const = default;
};

/// Every value label of the box. Labels whose colour never changes (Prv,
/// Val, Vol, IEV, BVol, OVol) carry the colour they were built with.
struct QuoteLabels
{
    QuoteLabel last, high, low, open, previous, change, average;
    QuoteLabel value, volume, iep, iev, bidPrice, bidVolume, offerPrice, offerVolume;
};

/// The average price and its colour against the previous close.
struct QuoteAverage
{
    double price = 0;
    int colour = quote_colour::kYellow;
};

/// The notation line (codes of special notations) and the notes line (status
/// texts) built from a stock's REMARKS2 text.
struct QuoteNotations
{
    /// False when REMARKS2 is too short to hold notations: both lines and
    /// their tooltips are empty and the codes' background stays as it was.
    bool complete = false;
    /// Codes followed by a blank each ("E X ").
    std::string codes;
    /// One line per matched code with a description, joined with "\r\n".
    std::string codesTooltip;
    /// Red when a position matched, black when none did.
    int codesBackground = quote_colour::kBlack;
    std::string notes;
};

/// The DESCRIPTION of the remark whose REMARKSID is `key`, or nothing when
/// the remark table has no such row.
using RemarkLookup = std::function<std::optional<std::string>(const std::string& key)>;

/// Val, Vol and IEV: below 1,000 (negatives too) the grouped integer; above,
/// one decimal with K, M, B or T, the range chosen before rounding
/// (999,999 gives "1,000.0K").
std::string AbbreviateQuoteFigure(const std::locale& locale, double value);

/// "%0.0f (%0.02f%%)" without grouping: -25 and -1.2345 give "-25 (-1.23%)".
std::string QuoteChangeText(double change, double percent);

/// value / volume / 100 when both are above 0, green above the previous
/// close, red below it, yellow equal; 0 in yellow otherwise.
QuoteAverage QuoteAverageOf(double value, double volume, double previous);

/// A price's colour: the cell's colour (white when it has none) for a price
/// other than 0, yellow for 0.
int QuotePriceColour(double price, int cellColour);

/// Every label of the box from the figures of one tick.
QuoteLabels FormatQuoteLabels(const QuoteFigures& figures, const std::locale& locale);

/// The labels of an empty box: "0" in yellow, "0 (0.00%)" for the change.
QuoteLabels ClearedQuoteLabels(const std::locale& locale);

/// The notation and notes lines of a stock from its REMARKS2 and STOCK_TYPE.
QuoteNotations BuildQuoteNotations(std::string_view remarks, std::string_view stockType,
                                   const RemarkLookup& lookup);

/// The notes label of an empty box.
inline constexpr const char* kEmptyQuoteNotes = "-------------------------";
