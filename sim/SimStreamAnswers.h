#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sim/SimBroker.h"
#include "sim/SimMarket.h"
#include "sim/SimStreamServer.h"

/// Registers the stream server's answers to the three list requests the
/// terminal sends after its stream login, built from the broker's books
/// (the same stocks, sectors and indices its HTTPS lists and its market
/// show): the stock list (35, one entry per stock and board), the remark
/// definitions (56) and the notation definitions (57). The market's topics
/// are answered by SimMarketFeed.
void AddStreamAnswers(SimStreamServer& server, SimBroker& broker);

/// A stock's remark string as the stock list carries it: status (its
/// fixture's remarks at 2 and 3), trading board, index memberships (a letter
/// per position, 'A' + the bits of its indices), sector and sub-sector
/// digits, notation letters (its fixture's remarks at 18 to 29), watch list.
std::string SimRemarkString(const SimStock& stock, const SimBroker::State& books);

/// The exchange of the broker's books: its stocks, brokers and market-wide
/// picture, moving from the seed's first tick.
std::unique_ptr<SimMarket> MakeSimMarket(SimBroker& broker, std::uint32_t seed);
