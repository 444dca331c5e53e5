#pragma once

#include <functional>
#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DataTable;

/// What the Acc/Dist panel makes of the chart host's broker accumulation
/// reply, of its query and of its saved state, without a window. Any thread.
namespace AccDistRows
{
/// One broker's record as a table row takes it.
struct Broker
{
    std::string code;
    int colour = 0xFFFFFF;
    double buyVol = 0;
    double buyVal = 0;
    float buyAvg = 0;
    double sellVol = 0;
    double sellVal = 0;
    float sellAvg = 0;
    double netVol = 0;
};

/// The brokers of one reply: net buyers (net volume 0 or more) and net
/// sellers, each in reply order without empty or repeated codes (the first
/// record of a broker wins); `error` is the JSON parser's code of the first
/// piece that did not parse (0 when none did not), the rows before it kept.
struct Reply
{
    std::vector<Broker> acc;
    std::vector<Broker> dist;
    int error = 0;
};

/// A listed broker's colour; none for a broker the list does not hold.
using BrokerColour = std::function<std::optional<int>(std::string_view code)>;

/// Reads the reply: the text before its first "{" is dropped (none: no
/// rows), the rest is split at every "#" and each piece is one broker
/// object of string members "code", "buytvol", "buytval", "selltvol",
/// "selltval" and "netvol". Net buyers' figures keep their fractions, net
/// sellers' are cut to whole numbers; a net volume that is not a number
/// puts the broker in neither list; an unlisted broker is white.
Reply Read(const std::string& reply, const BrokerColour& colourOf);

/// The columns of a side's table: "Code" (labelled `title`, the key),
/// "BVol", "BVal", "BAvg", "SVol", "SVal", "SAvg", "NetVol".
void DeclareTable(DataTable& table, const std::string& title);
/// Adds the brokers to the table in one hold of its lock, the code in its
/// broker colour; a code the table holds already keeps its row.
void Fill(const std::vector<Broker>& brokers, DataTable& table);

/// The whole part of `value` divided by `divisor` (integer division), with
/// the locale's grouping: lots (100) and millions (1,000,000) alike. A value
/// that is not a finite number counts as 0.
std::string WholeText(const std::locale& numbers, double value, long long divisor);

/// The average of two summed whole parts: `value` over `volume` when the
/// volume is above 0, else 0.
double AverageOfWholes(long long value, long long volume);

/// The saved query: board 1 RG, 2 NG, 3 TN; F/D 0 all, 1 foreign, 2
/// domestic; dates "YYYY-MM-DD"; the grids' settings texts.
struct State
{
    std::string code;
    int board = 1;
    int fd = 0;
    std::string start;
    std::string end;
    std::string left;
    std::string right;
};

/// The request path on the chart host: "/bdrD?stock=…&start=…&end=…",
/// then "&fd=F" or "&fd=D", then "&board=RG", "NG" or "TN" (none for
/// another board index); every value percent-encoded.
std::string Path(const State& query);

/// "CODE.BOARD.FD.START.END[left][right]".
std::string Compose(const State& state);
/// Compose read back: an unknown board is RG, an unknown F/D all.
State Parse(const std::string& text);
/// Whether a restored state asks again: a code and both dates readable
/// as "YYYY-MM-DD".
bool Asks(const State& state);
/// "%Y-%m-%d" read and written again ("2024-1-2" gives "2024-01-02"); none
/// for a text that is no such date.
std::optional<std::string> NormalDate(const std::string& text);
} // namespace AccDistRows
