#pragma once

#include <locale>
#include <string>

/// The margin information the main window shows in the tooltips of its
/// ticker banners. A "margin banner" is one whose title holds "Margin".
namespace MarginBanner
{
/// The tooltip of a banner that is not about margin, and of ids past the banners.
inline constexpr const char* MoreInfoTip = "Klik untuk info lebih lanjut";
/// The tooltip of a margin banner while the trading PIN is not verified.
inline constexpr const char* PinFirstTip = "Silahkan login pin untuk melihat limit Margin Anda";
/// Seconds between two margin-limit requests of one banner.
inline constexpr int RefreshSeconds = 61;

/// True when the banner's title holds "Margin" (case-sensitive).
bool IsMarginBanner(const std::string& title);
/// True when a click on the banner asks for the PIN first: its link holds "margin" (case-sensitive).
bool IsMarginTarget(const std::string& target);

/// The "marginPortf" query: `baseUrl` is "https://" + server (+ the default
/// HTTPS port when one is set); the account is percent-encoded.
std::string MarginLimitUrl(const std::string& baseUrl, const std::string& account);

/// The limit of a "marginPortf" reply: its lines are read as JSON up to the
/// first that does not parse; a line {"data":{"marginLimit":n}} gives n, a
/// later one wins. 0 when no line gives one; `found` tells which.
double ReadMarginLimit(const std::string& reply, bool* found = nullptr);

/// The tooltip for a margin reply: the margin-account text for a user with a
/// margin account, else the "not enough equity" text below 200,000,000, else
/// the offer with the limit. The limit is written with `locale`'s grouping,
/// no decimals; a reply without a limit gives an empty number.
std::string MarginTooltip(const std::string& reply, bool marginUser, const std::locale& locale);
} // namespace MarginBanner
