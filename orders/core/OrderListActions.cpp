/*
 * Turns a listed order's texts and numbers into request values, and the outcome of withdrawals
 * into messages. WithdrawFailed judges a single reply, while WithdrawSummary words the final
 * message from the counts and the orders found no longer open.
 */
#include "orders/core/OrderListActions.h"

#include <initializer_list>

#include <fmt/format.h>

#include "orders/core/OrderResult.h"
#include "ui/core/NumberText.h"

namespace
{
// The code is the text's position in the list, so reordering a list changes what is sent: "MB" is
// third among the commands and gives "2". An unknown text gives an empty string.
std::string CodeOf(const std::string& text, std::initializer_list<const char*> texts)
{
    int code = 0;
    for (const char* known : texts)
    {
        if (text == known)
            return std::to_string(code);
        ++code;
    }
    return {};
}
} // namespace

std::string OrderListActions::CommandCode(const std::string& buySell)
{
    return CodeOf(buySell, {"B", "S", "MB", "SS"});
}

std::string OrderListActions::ExpiryCode(const std::string& expiry)
{
    return CodeOf(expiry, {"Day", "Session", "FAK", "FOK"});
}

std::string OrderListActions::PriceText(double price)
{
    // Rounds to a whole number, without grouping: 1250.6 becomes "1251".
    return fmt::format("{:0.0f}", price);
}

std::string OrderListActions::AmendPriceText(double price, const std::string& expiry)
{
    return expiry == "FAK" || expiry == "FOK" ? "0" : PriceText(price);
}

std::string OrderListActions::VolumeText(std::int64_t balance, std::int64_t traded)
{
    // The order's full volume, not what is left: a balance of 30 with 20 traded gives "50".
    return fmt::format("{:d}", balance + traded);
}

std::string OrderListActions::WithdrawQuestion(const std::string& number, const std::string& buySell,
                                               const std::string& stock, double price,
                                               const std::locale& numbers, std::string_view priceLead)
{
    // Other codes, such as "MB", are shown as they are.
    const std::string side = buySell == "B" ? "Buy" : buySell == "S" ? "Sell" : buySell;
    std::string question = "Are you sure?\nOrder " + number + ": " + side + " " + stock;
    if (price > 0)
        question += std::string(priceLead) + FormatNumber(numbers, 0, price);
    return question;
}

bool OrderListActions::WithdrawFailed(int status, const std::string& reply)
{
    if (status != 200)
        return true;
    // A reply with text but no result code counts as failed; an empty one is left to the code test
    // below.
    if (!reply.empty() && !HasOrderResultCode(reply))
        return true;
    return ReadOrderResultCode(reply) > 0;
}

std::optional<OrderListActions::Summary>
OrderListActions::WithdrawSummary(int sent, int failed, const std::vector<std::string>& notOpen)
{
    // With nothing sent there is no message, even if `notOpen` has entries.
    if (sent <= 0)
        return std::nullopt;
    std::string numbers;
    for (const std::string& number : notOpen)
        numbers += (numbers.empty() ? "" : ", ") + number;
    if (sent == 1)
    {
        // Orders no longer open take precedence over `failed`, here and for several orders below.
        if (!notOpen.empty())
            return Summary{"Order " + numbers + " Is No Longer Open And Was Not Withdrawn", "Withdraw Order"};
        return Summary{failed > 0 ? "Withdraw Failed" : "Withdraw Success", "Withdraw Order"};
    }
    if (!notOpen.empty())
        return Summary{"Not All Requests Sent\nNo Longer Open: " + numbers, "Withdraw All Selected Orders"};
    return Summary{failed > 0 ? "Not All Requests Sent" : "All Requests Sent",
                   "Withdraw All Selected Orders"};
}
