#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class DataTable;

/// One index of the exchange as the ticker's lower strip shows it.
struct TickerIndexItem
{
    std::string Code;
    double Close = 0.0;
    /// The close cell's text colour (0x00BBGGRR; -1 when the row has none).
    int CloseColour = -1;
    double Change = 0.0;
};

/// One world index of the upper strip.
struct TickerWorldItem
{
    std::string Code;
    double Previous = 0.0;
    double Close = 0.0;
    double Change = 0.0;
};

/// One exchange rate against the rupiah of the upper strip.
struct TickerRateItem
{
    std::string Code;
    double LastIdr = 0.0;
};

/// The figures of one index row the left box shows, with the colours the
/// stream gave its cells (-1 when none).
struct TickerIndexFigures
{
    bool Present = false;
    double Previous = 0.0;
    double Close = 0.0;
    double Change = 0.0;
    double ChangePercent = 0.0;
    double High = 0.0;
    double Low = 0.0;
    double Value = 0.0;
    double Frequency = 0.0;
    double Volume = 0.0;
    int ChangeColour = -1;
    int HighColour = -1;
    int LowColour = -1;
};

/// The ticker's figures copied out of the engine's index, world-index and
/// currency tables, so that the pictures can be drawn without any table
/// lock. Each part is copied only when its tables changed since the copy
/// before (their generation rose: a cleared table counts as changed), and
/// says whether it was.
struct TickerSnapshot
{
    /// The world indices the upper strip shows, and the rates against the rupiah.
    static const std::vector<std::string>& WorldCodes();
    static const std::vector<std::string>& RateCodes();

    /// The generations of the tables when the parts were last copied (the
    /// world indices' and the rates' summed); -1 before the first copy, so
    /// the first read copies every part.
    struct Seen
    {
        std::int64_t Index = -1;
        std::int64_t WorldAndRates = -1;
    };

    /// Copies the parts whose tables changed since `seen` and updates it.
    /// Each table is read under its own lock, one table at a time; the rows
    /// "COMPOSITE" and "ISSI" are looked up by key. Stops (leaving the parts
    /// not copied unset) as soon as `closing` is set. Any thread.
    static TickerSnapshot Read(const DataTable& indices, const DataTable& worldIndices,
                               const DataTable& rates, Seen& seen, const std::atomic<bool>& closing);

    /// Every index in table order (the lower strip and the left box).
    bool HasIndices = false;
    std::vector<TickerIndexItem> Indices;
    TickerIndexFigures Composite;
    TickerIndexFigures Issi;

    /// The world indices of WorldCodes() and the rates of RateCodes(), each in
    /// table order; others are dropped.
    bool HasWorldAndRates = false;
    std::vector<TickerWorldItem> WorldIndices;
    std::vector<TickerRateItem> Rates;
};
