#pragma once

#include <string>
#include <vector>

#include "sim/SimBroker.h"
#include "sim/SimMarket.h"

/// The primary ETF orders the account `customerId` (its id exactly) placed,
/// for the market's ETF order feed; none for another id. Takes the broker's lock.
std::vector<SimMarket::PlacedEtfOrder> SimPlacedEtfOrders(SimBroker& broker, const std::string& customerId);
