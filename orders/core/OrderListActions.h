#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What the order list sends to withdraw or amend one of its orders, and
/// what it makes of the replies. Pure functions: any thread.
namespace OrderListActions
{
/// The side code of a B/S text: "B" "0", "S" "1", "MB" "2", "SS" "3"; else "".
std::string CommandCode(const std::string& buySell);
/// The validity code of a Validity text: "Day" "0", "Session" "1", "FAK"
/// "2", "FOK" "3"; else "".
std::string ExpiryCode(const std::string& expiry);
/// A price as the requests carry it: rounded, no decimal point.
std::string PriceText(double price);
/// The price the amend dialog starts from: "0" for FAK and FOK orders.
std::string AmendPriceText(double price, const std::string& expiry);
/// The lots an amendment starts from: the open and the traded ones.
std::string VolumeText(std::int64_t balance, std::int64_t traded);

/// The question before one order of a list is withdrawn: "Are you sure?"
/// and, on a line of its own, the order as its row shows it: "Order 210001:
/// Buy BMRI at 6,525". The side is "Buy" for the B/S text "B", "Sell" for
/// "S", any other text as it stands; `priceLead` stands between the stock
/// and the price (", trigger " names a trailing order's trigger price); the
/// price is grouped as `numbers` groups the grid's, without decimals, and
/// left out when it is 0 (a market order).
std::string WithdrawQuestion(const std::string& number, const std::string& buySell, const std::string& stock,
                             double price, const std::locale& numbers, std::string_view priceLead = " at ");

/// Whether a withdraw reply counts as failed: a failed transfer or another
/// status than 200; a non-empty reply without a leading number (a gateway's
/// page); a code above 0. An empty reply reads as code 0.
bool WithdrawFailed(int status, const std::string& reply);

struct Summary
{
    std::string message;
    std::string caption;
};
/// The one message a batch that took on `sent` orders ends with, `failed`
/// of their replies failed and `notOpen` (order numbers) no longer open
/// when their turn came, so never sent; none when nothing was taken on. A
/// success is told only for withdraws that were sent and accepted.
std::optional<Summary> WithdrawSummary(int sent, int failed, const std::vector<std::string>& notOpen);
} // namespace OrderListActions
