#pragma once

#include <string>
#include <vector>

#include "products/core/ProductReply.h"

/// What the fund panel shows and does for the replies that end in a message
/// rather than a table: a subscription or redemption order, the opening of
/// the investor account (createIFUA) and the risk-profile questions. Every
/// message goes under the caption "Message", apart from the failure texts
/// of ProductReplies::Unread (a failed transfer, a status other than 200),
/// which keep theirs. Any thread.
namespace FundOrderReplies
{
/// The caption of every message these replies show (the toolkit's default).
inline constexpr const char* Caption = "Message";

enum class Order
{
    Subscribe,
    Redeem,
};

/// One order's reply: the message to show and whether the order list is
/// to be asked for again once it is closed.
struct OrderResult
{
    ProductReply reply;
    bool reloadOrders = false;
};

/// A status-200 reply that is a JSON object with "status" the JSON integer
/// 200 and a "message" holding "Success" (case-sensitive) is the order
/// accepted: "Order Beli Terkirim" / "Order Jual Terkirim", then the order
/// list. Any other object shows "Error %d, %s" with its "status" and
/// "message" (0 and "" when absent or of another kind) and reloads nothing;
/// JSON that is no object shows nothing; a body that does not parse (an
/// empty one too) shows "Process retiko Subscribe: %d" / "Process retiko
/// Redeem: %d" with RapidJSON's code.
///
/// A failed transfer or another status is never taken for an order placed:
/// the service's own refusal (a JSON object with an integer "status") shows
/// as "Error %d, %s", anything else as Unread's failure text; either way the
/// order list is asked for again, as the order may have arrived.
OrderResult ReadOrder(Order order, int code, const std::string& body);

/// An order confirmed while the panel's order of that kind is still out:
/// it does not go, and the customer is told so.
ProductReply StillSending();

/// The createIFUA reply's messages, in order: for a status-200 JSON object,
/// "Anda sudah mempunyai rekening untuk transaksi reksadana" when "message"
/// is a text holding "exist", then "Profile Risiko Anda adalah " + a text
/// "risk_profile"; none for an empty body or JSON that is no object;
/// "Process retiko Create IFUA: %d" for a body that does not parse; for a
/// failed transfer or another status the service's own refusal as
/// ReadOrder shows it, else Unread's failure text.
std::vector<ProductReply> ReadCreateIfua(int code, const std::string& body);
} // namespace FundOrderReplies
