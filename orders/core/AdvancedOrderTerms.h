#pragma once

#include <string>
#include <string_view>

/// The market-order terms the user accepts once before the order tools open:
/// the program's own HTML page (a centred heading, thirteen numbered clauses,
/// each in Indonesian with its English translation in italics, in Arial,
/// justified), whose first clause links the exchange's trading guidelines
/// and whose second the program's user manual. Any thread.
namespace AdvancedOrderTerms
{
/// The page (UTF-8) with the two links' targets; each is written into an
/// attribute with '&', '<', '>' and '"' escaped, so a setting's value never
/// changes the page's markup.
std::string Page(std::string_view tradingGuidelinesUrl, std::string_view userManualUrl);
} // namespace AdvancedOrderTerms
