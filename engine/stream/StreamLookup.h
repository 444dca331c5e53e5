#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class MarketData;
class ReferenceData;

/// What the record handlers read besides the record: the topic a record
/// fills and the reference rows that colour its cells. Each reference lookup
/// takes the lock of the one table (or map) it reads and releases it before
/// it returns, so a handler calls them before it locks its target table.
namespace StreamLookup
{
/// The first topic of the list whose key is exactly `key`, or nullptr.
/// Subscription lock held.
template <typename Topic>
Topic* FindTopic(const std::vector<std::shared_ptr<Topic>>& topics, const std::string& key)
{
    for (const std::shared_ptr<Topic>& topic : topics)
        if (topic->Key == key)
            return topic.get();
    return nullptr;
}

/// The prices of a stock's quote row that book records colour their prices by.
struct QuotePrices
{
    float Previous = 0;
    float High = 0;
    float Low = 0;
};

/// The quote row code "." board, or none.
std::optional<QuotePrices> FindQuotePrices(MarketData& market, const std::string& code,
                                           const std::string& board);

/// A broker of the broker list: its name and its colour (white when its
/// list colour is 0).
struct BrokerListing
{
    std::string Name;
    int Colour = 0;
};

/// The broker's listing; none for an empty code or a broker the list does not hold.
std::optional<BrokerListing> FindBroker(ReferenceData& reference, const std::string& broker);

/// A listed broker's colour (white when its list colour is 0); none for a
/// broker the list does not hold.
std::optional<int> FindBrokerColour(ReferenceData& reference, const std::string& broker);

/// The colours of a trade's two brokers, as FindBrokerColour gives each,
/// read under one hold of the broker list's lock.
struct TradeBrokerColours
{
    std::optional<int> Buyer;
    std::optional<int> Seller;
};
TradeBrokerColours FindBrokerColours(ReferenceData& reference, std::string_view buyer,
                                     std::string_view seller);

/// The colour of a listed stock's sector; none when the stock is not listed
/// or its sector is unknown.
std::optional<int> FindSectorColour(ReferenceData& reference, const std::string& stock);

/// The colour of the first sector (by number) named `name`; none when no
/// sector has that name.
std::optional<int> FindSectorColourByName(ReferenceData& reference, const std::string& name);

/// A listed stock's SYARIAH flag; none when the stock is not listed.
std::optional<short> FindStockSyariah(ReferenceData& reference, std::string_view stock);

/// One definition looked up by its row key: whether the row is there and,
/// when it is, its DESCRIPTION, copied into the caller's text (whose buffer
/// is reused; left as it was when the row is missing).
struct DescriptionLookup
{
    std::string Key;
    std::string* Description = nullptr;
    bool Found = false;
};

/// Looks up remark-table rows, all under one hold of the table's lock.
void FindRemarkDescriptions(ReferenceData& reference, std::span<DescriptionLookup> lookups);

/// The DESCRIPTION of the notation-colour row `key` into `description`;
/// false, and `description` unchanged, when there is no such row.
bool FindNotationColourDescription(ReferenceData& reference, std::string_view key, std::string& description);

/// A volume or price cut toward zero to an int; out of range saturates and
/// NaN gives 0, so a damaged record cannot make the conversion undefined.
int CutToInt(double value);
} // namespace StreamLookup
