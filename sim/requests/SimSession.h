#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sim/SimBroker.h"
#include "sim/requests/SimJson.h"

/// Runs `body` for the session's user and the request's account (the
/// parameter `accountField`), under the broker's lock. Without a live session the
/// reply is `noSession`; for an account that is not the user's it is `noAccount`.
SimReply
WithSessionAccount(SimBroker& broker, const SimRequest& request, const SimReply& noSession,
                   const SimReply& noAccount,
                   const std::function<SimReply(SimBroker::State&, const SimUser&, SimAccount&)>& body,
                   const char* accountField = "brokerAccountId");

/// Whether one of `user`'s accounts begins with the customer number
/// `customer` (above 0), as the broker's JSON services name customers.
bool SimHoldsCustomer(const SimUser& user, int customer);

/// The text with each "{days-N}" or "{days+N}" replaced by the date N days
/// before or after today, the broker's local day ("YYYY-MM-DD"); a mark
/// without a number is left as it stands.
std::string SimWithDates(std::string text);

/// The text with each "{origin}" replaced by `origin` (the simulator's own
/// address as a client reached it, "https://127.0.0.1:<port>").
std::string SimWithOrigin(std::string text, const std::string& origin);

/// The broker's local time now, "%Y-%m-%dT%H:%M:%S".
std::string SimLocalTimeText();

/// `length` random upper-case hex digits: session ids, challenge tokens, message ids.
std::string SimRandomHex(int length);

/// Milliseconds since 1970-01-01 00:00 UTC, the clock of the broker's records.
std::uint64_t SimNowMilliseconds();

/// The "availableMethods" member the second factor offers: SMS and WhatsApp.
void SimWriteMethods(SimJson& json);
