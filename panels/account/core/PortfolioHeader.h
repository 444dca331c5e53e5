#pragma once

#include <array>
#include <locale>
#include <optional>
#include <string>

class DataTable;

/// The portfolio panel's header values, headless: which trading-limit column
/// each value shows, its decimals, its text and its sign colour.

/// The sign colours of a header number, wx long form 0x00BBGGRR.
inline constexpr int kHeaderPositive = 0x00FF00;
inline constexpr int kHeaderNegative = 0x0000FF;
inline constexpr int kHeaderZero = 0x00FFFF;
/// The colour of a value that is not a number (the name): the text's default.
inline constexpr int kHeaderNoColour = -1;

/// One header value: its label beside it, the trading-limit column it shows,
/// and its decimals (-1: the text as it is, without colour).
struct PortfolioHeaderField
{
    const char* label;
    const char* column;
    int decimals;
};

/// The header values in the order they are written: the name first.
inline constexpr std::array<PortfolioHeaderField, 8> kPortfolioHeaderFields{{
    {"Name:", "NAME", -1},
    {"Trading Limit", "TRADINGLIMIT", 0},
    {"Ratio(%)", "LIMITRATIO", 2},
    {"Prev. Balance", "CASHBALANCE", 0},
    {"End Balance", "DUEDATEBALANCE", 0},
    {"Nett Transaction", "TODAYTRANSACTION", 0},
    {"Stock Value", "STOCKVALUE", 0},
    {"Equity", "POINTVALUE", 0},
}};

/// A value's text and its text colour.
struct HeaderText
{
    std::string text;
    int colour = kHeaderNoColour;

    bool operator==(const HeaderText&) const = default;
};

/// The value grouped by `locale` with `decimals` decimals, green above 0,
/// red below it and yellow where it shows as zero (so -0.001 with two
/// decimals is a yellow "0.00", not a red one).
HeaderText HeaderNumber(const std::locale& locale, int decimals, double value);

/// What the header shows before the first fill: "0" or "0.00" in yellow, the
/// name empty.
std::array<HeaderText, kPortfolioHeaderFields.size()> InitialPortfolioHeader(const std::locale& locale);

/// What the header shows when it holds no account's values: every text empty.
std::array<HeaderText, kPortfolioHeaderFields.size()> EmptyPortfolioHeader();

/// The header values from the first row of a trading-limit table (declared
/// with TableSchemas::DeclareTradingLimit); a missing cell counts as 0.
/// Nothing when the table has no row: the header keeps what it shows.
/// Takes the table's lock while it reads.
std::optional<std::array<HeaderText, kPortfolioHeaderFields.size()>>
ReadPortfolioHeader(const DataTable& limits, const std::locale& locale);

/// One "T + n" column of the "Receivable / Payable" page.
struct SettlementDay
{
    std::string date;
    HeaderText value;

    bool operator==(const SettlementDay&) const = default;
};

/// The columns "T + 0", "T + 1" and "T + 2".
inline constexpr std::size_t kSettlementDays = 3;

/// Days 0 to 2 of a receivable/payable table (TableSchemas::
/// DeclareReceivablePayable), the amount with no decimals and its sign
/// colour; a day without a row is nothing, so its column keeps what it shows.
std::array<std::optional<SettlementDay>, kSettlementDays> ReadSettlementDays(const DataTable& days,
                                                                             const std::locale& locale);

/// The colours of a look, wx long form 0x00BBGGRR.
struct PortfolioLook
{
    int background;
    int foreground;
    /// The "T + 0" amount turns yellow whatever its sign.
    bool tradeDayYellow;
};

/// The look of `skin` ("Dark", "Material" or any other).
PortfolioLook PortfolioLookOf(const std::string& skin);
