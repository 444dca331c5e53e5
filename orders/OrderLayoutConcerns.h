#pragma once

#include <locale>

class Accounts;
class MarketData;
class ReferenceData;
class Subscriptions;
class TIKOProClass;

/// What an order layout hands its quote box, order-book ladder and pickers:
/// the engine's concerns (they outlive every window) and the display's
/// number locale. The layouts pass the references on and keep none of their own.
struct OrderLayoutConcerns
{
    Subscriptions& subscriptions;
    MarketData& market;
    ReferenceData& reference;
    Accounts& accounts;
    std::locale numbers;

    /// The engine's concerns and its display's number locale.
    static OrderLayoutConcerns Of(TIKOProClass& engine);
};
