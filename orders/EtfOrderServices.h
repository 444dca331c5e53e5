#pragma once

#include <locale>

class Accounts;
class ReferenceData;
class Replies;
class RequestJoiner;
class Servers;
class Session;
class Subscriptions;

/// What the ETF order dialog and the ETF order list use of the engine: the
/// stream's topics (ladders and order feeds), the ETF list, the accounts,
/// the trading server with the session, the ETF order reply, the joiner an
/// order still out is handed to, and the number locale. All outlive the windows.
struct EtfOrderServices
{
    Subscriptions& subscriptions;
    ReferenceData& reference;
    Accounts& accounts;
    const Servers& servers;
    const Session& session;
    Replies& replies;
    RequestJoiner& joiner;
    const std::locale& numbers;
};
