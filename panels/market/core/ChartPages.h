#pragma once

#include <optional>
#include <random>
#include <string>

/// The chart host's pages the chart windows and quick charts open, the
/// quick charts' random ids, and the script messages their pages send.
/// Pure functions, except MakeRandomId() which reads the system's random
/// source. Page addresses carry the session id: never log them.
namespace ChartPages
{
enum class Page
{
    TechnicalChart,     // ChartFrame
    TechnicalChartBeta, // ChartFrame2
    TradingView,        // ChartFrame3
    QuickChart,
    QuickChartTV,
};

inline constexpr const char* kIdAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline constexpr std::size_t kIdLength = 15;

/// The host (with its port, when it names one) of the ChartServer setting:
/// the address's scheme, path and query dropped; "" for an empty setting.
std::string ChartHost(const std::string& chartServer);
/// "https://" + host + the page's path and query.
std::string PageAddress(Page page, const std::string& host, const std::string& sessionId,
                        const std::string& randomId);

/// A new id: 15 characters of kIdAlphabet, each drawn uniformly from `source`.
std::string MakeRandomId(std::random_device& source);
/// As above from the system's random source.
std::string MakeRandomId();

/// What a quick chart's page last told.
struct PageState
{
    std::string symbol;
    std::string type;
};
/// Applies a "wx_msg" text, one JSON document per line, in order: an object
/// sets the symbol ("symbol", else "") and the type ("type" in decimal, else
/// "1"); another document is skipped. A line that does not parse stops the
/// reading: its parser's error code is returned, and the earlier lines stay
/// applied.
std::optional<int> ApplyScriptMessage(const std::string& text, PageState& state);
/// "ChartIQ: %d" of a parser error code.
std::string ScriptErrorText(int code);
} // namespace ChartPages
