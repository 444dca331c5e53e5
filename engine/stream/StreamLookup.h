#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MarketData;
class ReferenceData;

/// What the record handlers read besides the record: the topic a record
/// fills and the rows that colour its cells. Each lookup takes the lock of
/// the one table (or map) it reads and releases it before it returns, so a
/// handler calls them before it locks its target table. The stock and broker
/// lists are read through the reference cache (ReferenceData::GetCache).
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

/// The colour of the first sector (by number) named `name`; none when no
/// sector has that name.
std::optional<int> FindSectorColourByName(ReferenceData& reference, const std::string& name);

/// A volume or price cut toward zero to an int; out of range saturates and
/// NaN gives 0, so a damaged record cannot make the conversion undefined.
int CutToInt(double value);
} // namespace StreamLookup
