#pragma once

#include <span>
#include <string>

/// What the trading server's answer to an order command (a new, amended or
/// withdrawn order, a GTC, trailing or ETF order or its cancel) tells the
/// user. The server answers with a bare number; every order window turns it
/// into its message here. Pure functions of their arguments: any thread.

/// The text the table gives codes it does not hold, unless the caller gives its own.
inline constexpr const char* kOrderResultDefaultText = "Please Refresh and Check Your Order List";

/// The code a reply carries: the first carriage return and then the first
/// line feed are removed wherever they stand, and the rest is read as
/// strtol reads a decimal number (leading blanks, a sign, digits up to the
/// first other character). 0 when no digit can be read.
long ReadOrderResultCode(const std::string& reply);

/// True when ReadOrderResultCode read a digit: false for an empty reply and
/// for one that does not begin with a number (a gateway's error page), which
/// ReadOrderResultCode also reads as 0.
bool HasOrderResultCode(const std::string& reply);

/// The message of a code. -512 is read as 9; for a syariah account codes 8,
/// 9 and 10 give the long syariah texts; a code the table does not hold
/// gives `defaultText`.
std::string OrderResultText(int code, bool isSyariah = false,
                            const std::string& defaultText = kOrderResultDefaultText);

/// One caller's rules around the table.
struct OrderResultCaller
{
    /// A code and the caller's own text for it, replacing the table's.
    struct OwnText
    {
        int code;
        const char* text;
    };

    /// The message of code 0.
    const char* successText;
    /// An empty reply counts as code 0 (the success text); otherwise it gives the default text.
    bool emptyReplyIsSuccess;
    /// The caller passes the account's syariah flag on; otherwise the usual texts show.
    bool passesSyariah;
    /// Codes the caller shows its default text for.
    std::span<const int> notLookedUp;
    const char* defaultText;
    std::span<const OwnText> ownTexts;
};

/// The callers, one row each.
namespace OrderResultCallers
{
/// The main window's report of an advanced order.
extern const OrderResultCaller AdvancedOrder;
/// The GTC and trailing order dialogs.
extern const OrderResultCaller GtcTrailingDialogs;
/// The ETF order dialog and the withdraw of the ETF order list.
extern const OrderResultCaller EtfDialogs;
/// The cancel of the GTC and trailing order lists.
extern const OrderResultCaller GtcTrailingListCancel;
/// The amend of the order list.
extern const OrderResultCaller OrderListAmend;
} // namespace OrderResultCallers

/// What a caller shows for one reply.
struct OrderResultMessage
{
    std::string text;
    /// The order went out (code 0 shown as success): callers that do make
    /// the order's account the current account.
    bool sent = false;
};

/// The message for a finished command: `status` is the HTTP status (0 after
/// a failed transfer) and `reply` its body. A status other than 200, a
/// non-empty reply that carries no number and a code outside the range of
/// an int give the caller's default text, never success.
OrderResultMessage OrderResultFor(const OrderResultCaller& caller, long status, const std::string& reply,
                                  bool isSyariah = false);
