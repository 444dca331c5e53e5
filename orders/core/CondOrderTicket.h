#pragma once

#include <optional>
#include <string>

#include <wx/datetime.h>

#include "orders/core/ConditionCode.h"

/// The fields of the conditional-order dialog as its controls hold them.
struct CondOrderEntry
{
    /// 0 Buy, 1 Sell, -1 none.
    int side = -1;
    std::string account;
    std::string stock;
    /// As typed.
    std::string priceText;
    int volume = 0;
    ConditionChoice condition;
    std::string priceConditionText;
    std::string volumeConditionText;
    /// The price page's (hidden) expiry, the time page's order date and time
    /// and its (hidden) "Exp After:" date; invalid when a picker has none.
    wxDateTime priceExpiry;
    wxDateTime orderDate;
    wxDateTime orderTime;
    wxDateTime timeExpiry;
    bool active = false;
};

/// The control a refusal puts the focus on.
enum class CondOrderField
{
    Side,
    Stock,
    Price,
    Volume,
    PriceRef,
    PriceOp,
    PriceCondition,
    VolumeRef,
    VolumeOp,
    VolumeCondition,
    PriceExpiry,
    OrderDate,
    TimeExpiry,
    ConditionBook,
};

struct CondOrderRefusal
{
    CondOrderField field;
    std::string message;
};

/// The eleven texts of "orderConditional" a collected order gives; the board
/// and the status are the sender's.
struct CondOrderFields
{
    std::string account;
    std::string bs;
    std::string stock;
    std::string price;
    std::string volume;
    std::string condition;
    std::string priceCondition;
    std::string volCondition;
    std::string timeCondition;
    std::string active;
    std::string expDate;
};

/// The checks and the collection of one conditional order. Pure values:
/// the caller hands in the clock's "now" (local time), so tests choose it.
namespace CondOrderTicket
{
/// "%m-%d-%Y %H:%M:%S", local time.
inline constexpr const char* kTimeFormat = "%m-%d-%Y %H:%M:%S";

/// The first check that fails, in the form's order (side, stock, price,
/// volume, then the page's condition, then the page itself), with the
/// control to focus and the message shown under "Failed"; nothing when all pass.
std::optional<CondOrderRefusal> Validate(const CondOrderEntry& entry);

/// The order's texts for an entry that passed Validate, or the message
/// (shown under "Failed Submitting") when its dates do not hold at `now`:
/// an expiry on a day before today, and for a time condition an order time
/// before now or more than 7 days after it.
struct Collected
{
    std::optional<CondOrderFields> fields;
    std::string refusal;
};
Collected Collect(const CondOrderEntry& entry, const wxDateTime& now);
} // namespace CondOrderTicket
