#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>

/// What the advanced order form holds when Execute sends it.
struct AdvancedOrderEntry
{
    /// AdvancedOrderForm's side, order type, board and validity indices.
    int side = 0;
    int orderType = 0;
    int board = 0;
    int validity = 0;
    std::string account;
    std::string stock;
    /// The price its field reads as; nothing when the field is empty.
    std::optional<double> price;
    long long volume = 0;
    bool autoTicked = false;
    /// The automatic order's fraction count, read only when ticked; 0 for an empty field.
    int fractions = 0;
    /// The account's fee factors for the stock.
    double feeBuy = 0;
    double feeSell = 0;
};

/// The values of one "orderAdvanced" request, in advancedorderthread::SetOrder's order.
struct AdvancedOrderArguments
{
    std::string account;
    std::uint8_t command = 0;
    std::uint8_t expiry = 0;
    int price = 0;
    std::int64_t volumeInLot = 0;
    std::string stockCode;
    std::string boardCode;
    std::uint8_t autoBuySell = 0;
    int autoBuySellPriceFrac = 0;

    bool operator==(const AdvancedOrderArguments&) const = default;
};

/// One advanced order as the user confirms and sends it: the checks before
/// the confirmation, its text and the request's values. The price sent is the
/// integer part of the price typed (0 for a market order, which the server
/// knows by that price), and the confirmation shows and computes with that
/// price, so the user confirms what goes out.
class AdvancedOrderTicket
{
public:
    explicit AdvancedOrderTicket(AdvancedOrderEntry entry);

    /// The warning that stops the order ("" when it may go): no stock, a
    /// limit order without a price above 0, a volume below 1 lot, a ticked
    /// automatic order without a fraction count.
    std::string Refusal() const;
    /// The confirmation: one CR LF ended line per item, numbers without
    /// decimals in `numbers`' grouping.
    std::string Confirmation(const std::locale& numbers) const;
    /// A limit order's lines from ACCOUNT to VALIDITY (price, fee and nett
    /// of the price sent), as Confirmation writes them.
    std::string LimitLines(const std::locale& numbers) const;
    /// The automatic opposite order's line and a blank line; "" when not ticked.
    std::string AutoOrderLines() const;
    AdvancedOrderArguments Arguments() const;
    /// The price that goes out: the integer part in a limit order, else 0.
    int SentPrice() const;
    bool IsMarket() const;

private:
    AdvancedOrderEntry m_Entry;
};
