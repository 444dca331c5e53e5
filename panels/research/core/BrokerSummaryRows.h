#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DataTable;
class ReferenceData;

/// What the Broker Activities panel makes of the trading server's
/// "brokerSummary" reply, one broker's trades per stock over a range of
/// days, domestic and foreign, without a window; its request body is
/// stockSummary's (DateRangeSummary::Body) with a broker code. Any thread.
namespace BrokerSummaryRows
{
/// One side of one investor kind: trades, shares and value.
struct Figures
{
    std::int64_t freq = 0;
    double vol = 0;
    double val = 0;
};

/// One element of "data".
struct Stock
{
    std::string code;
    Figures domesticBuy;
    Figures domesticSell;
    Figures foreignBuy;
    Figures foreignSell;
};

/// The stocks of a reply, in reply order; `notes` holds the server's
/// refusal ("result" false or not a bool, with a text "notes").
struct Reply
{
    std::vector<Stock> stocks;
    std::optional<std::string> notes;
};

/// Reads a reply: a status other than 200, an empty body, one that is not a
/// JSON object or whose "result" is missing or null gives nothing. An
/// element without a text "stock" and "board" is skipped. Any JSON number
/// counts for a "_vol" or "_val", a whole number (3.0 too) for a "_freq";
/// anything else counts 0.
Reply Read(int status, const std::string& body);

/// The 31 columns keyed STOCK: BFREQ, BVOL, BVAL, BAVG, SFREQ, SVOL, SVAL,
/// SAVG, NVOL, NVAL, then the same ten for domestic (D…) and foreign (F…).
void DeclareTable(DataTable& table);

/// A stock's notation colour (0x00BBGGRR); none to keep the column's.
using NotationColour = std::function<std::optional<int>(std::string_view code)>;

/// Writes the stocks in one hold of the table's lock: sums and averages (0
/// when the volume is not above 0), the net cells green, red or yellow as
/// buying beats, trails or equals selling. A stock the table holds is
/// overwritten in place; a new row's code takes its notation colour; an
/// empty code adds nothing.
void Fill(const std::vector<Stock>& stocks, DataTable& table, const NotationColour& colourOf);

/// The colour a "DESCRIPTION" of the notation-colour table names: a
/// hexadecimal 0x00BBGGRR; none for an empty text or one that is not hex.
std::optional<int> HexColour(const std::string& description);

/// A listed stock's notation colour: the notation-colour row keyed "14."
/// and the 15th character of its REMARKS2 (when that is longer than 15),
/// its DESCRIPTION read by HexColour. None for an unlisted stock, a shorter
/// remark or no such row. Takes the stock list's lock, then the colour
/// table's, never both at once.
std::optional<int> StockNotationColour(const ReferenceData& reference, std::string_view code);

/// The Broker Activities panel's saved state, "broker.board{grid settings}".
struct State
{
    std::string broker;
    std::string board;
    std::string settings;
};
/// The broker before the first ".", the board after it up to the first
/// "{", the settings after that up to the first "}"; a part not there is
/// empty (a text without "." is all broker, up to a "{").
State ParseState(std::string_view text);
std::string ComposeState(const State& state);
} // namespace BrokerSummaryRows
