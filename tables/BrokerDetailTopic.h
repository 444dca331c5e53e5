#pragma once

#include <memory>
#include <string>

#include "tables/DataTable.h"

/// The two-table topic of one broker's trades: its buy trades (the counterparty
/// column holds the seller) and its sell trades (the counterparty is the buyer).
/// Held through std::shared_ptr for the same reason as TopicTable.
struct BrokerDetailTopic
{
    std::string Key; ///< the broker code
    int RefCount = 0;
    DataTable BuyTable;
    DataTable SellTable;
};

using BrokerDetailTopicPtr = std::shared_ptr<BrokerDetailTopic>;
