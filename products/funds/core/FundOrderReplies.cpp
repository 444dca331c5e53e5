/*
 * Turns the fund service's raw replies into the messages the panel shows and, for orders, the
 * decision to reload the order list. ReadOrder and ReadCreateIfua pass a reply through the same
 * gates in sequence: ProductReplies::Unread for the transfer and its status code, then parsing,
 * then the JSON kind, and last the members. What Unread turns away goes to FundOrderNotAccepted,
 * which prefers the service's own words to the general failure text. No state is kept between
 * calls.
 */
#include "products/funds/core/FundOrderReplies.h"

#include <optional>

#include <rapidjson/document.h>

#include "products/core/JsonMembers.h"

namespace
{
constexpr int kFundOrderAccepted = 200;

/// "Error <status>, <message>" of a service's answer object.
ProductReply FundOrderRefusal(const rapidjson::Value& answer)
{
    const JsonMembers members(answer);
    return ProductReplies::Shown("Error " + std::to_string(members.Int("status")) + ", " +
                                     members.Text("message"),
                                 FundOrderReplies::Caption, true);
}

/// A reply of another status than 200: the service's refusal when it wrote
/// one, otherwise what the transfer or the server said.
ProductReply FundOrderNotAccepted(const ProductReply& unread, const std::string& body)
{
    // Just a Failed outcome with a body is searched for the service's answer; anything else,
    // NotSent included, keeps its own text.
    if (unread.outcome != ProductReply::Outcome::Failed || body.empty())
        return unread;
    rapidjson::Document answer;
    if (ProductReplies::Parse(body, answer) != 0 || !JsonMembers(answer).HasInt("status"))
        return unread;
    return FundOrderRefusal(answer);
}
} // namespace

FundOrderReplies::OrderResult FundOrderReplies::ReadOrder(Order order, int code, const std::string& body)
{
    const bool subscribe = order == Order::Subscribe;
    if (std::optional<ProductReply> unread = ProductReplies::Unread(code, body))
    {
        // Code 0 sent nothing, so nothing can have arrived.
        const bool sent = unread->outcome != ProductReply::Outcome::NotSent;
        return {FundOrderNotAccepted(*unread, body), sent};
    }
    rapidjson::Document reply;
    if (const int error = ProductReplies::Parse(body, reply))
        return {ProductReplies::NotJson(
                    error, subscribe ? "Process retiko Subscribe: %d" : "Process retiko Redeem: %d", Caption),
                false};
    if (!reply.IsObject())
        return {ProductReplies::Read(false), false};
    const JsonMembers members(reply);
    // This status is a member of the body, separate from the transfer's code: a reply that came
    // with code 200 but holds {"status":400,"message":"Closed"} fails here and shows "Error 400,
    // Closed".
    if (members.HasInt("status") && members.Int("status") == kFundOrderAccepted &&
        members.Text("message").find("Success") != std::string::npos)
        return {
            ProductReplies::Shown(subscribe ? "Order Beli Terkirim" : "Order Jual Terkirim", Caption, false),
            true};
    return {FundOrderRefusal(reply), false};
}

ProductReply FundOrderReplies::StillSending()
{
    return ProductReplies::Shown("The previous order is still being sent", Caption, true);
}

std::vector<ProductReply> FundOrderReplies::ReadCreateIfua(int code, const std::string& body)
{
    if (std::optional<ProductReply> unread = ProductReplies::Unread(code, body))
        return {FundOrderNotAccepted(*unread, body)};
    // Tested before parsing because RapidJSON reports an empty document as an error, which would
    // show a message where none is wanted.
    if (body.empty())
        return {};
    rapidjson::Document reply;
    if (const int error = ProductReplies::Parse(body, reply))
        return {ProductReplies::NotJson(error, "Process retiko Create IFUA: %d", Caption)};
    if (!reply.IsObject())
        return {};
    const JsonMembers members(reply);
    std::vector<ProductReply> shown;
    // The two tests are independent, so one reply can give both messages, or neither.
    if (members.Text("message").find("exist") != std::string::npos)
        shown.push_back(
            ProductReplies::Shown("Anda sudah mempunyai rekening untuk transaksi reksadana", Caption, false));
    if (members.HasText("risk_profile"))
        shown.push_back(ProductReplies::Shown("Profile Risiko Anda adalah " + members.Text("risk_profile"),
                                              Caption, false));
    return shown;
}
