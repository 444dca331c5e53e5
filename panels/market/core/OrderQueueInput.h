#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the order queue and order tracking windows make of their inputs:
// the queue key a View builds, the parts of a saved key, and the exchange
// order number a user types. A queue key is code + "." + board + "." + side
// ("B" bid, "O" offer) + "." + the price as a whole number written plainly.
// Pure functions; any thread may call them.
namespace OrderQueueInput
{
/// A whole number: an optional "+" or "-", then at least one digit and
/// digits only, within the signed 64-bit range. None otherwise.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

/// What stops a View.
enum class ViewError
{
    None,
    Stock, ///< no stock code
    Price, ///< the price is no whole number
};

/// A View's verdict, and the key it shows when there is none.
struct ViewCheck
{
    ViewError error = ViewError::None;
    std::string key;
};

/// The key for `stock`, `board` ("RG" when empty), `side` ("B" when empty)
/// and `price`. The price is written as its number's plain decimal text, so
/// "+1250" and "01250" key the queue "1250" whose rows the stream delivers.
ViewCheck CheckView(std::string_view stock, std::string_view board, std::string_view side,
                    std::string_view price);

/// A saved key taken apart at ".": code, board, side and price, each empty
/// when missing; parts after the fourth are ignored.
struct KeyParts
{
    std::string code;
    std::string board;
    std::string side;
    std::string price;
};
KeyParts SplitKey(std::string_view key);
} // namespace OrderQueueInput
