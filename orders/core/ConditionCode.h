#pragma once

#include <string>

/// The condition of a conditional order as the dialog's controls show it;
/// -1 in any field means nothing selected.
struct ConditionChoice
{
    /// The notebook page: 0 price (and volume), 1 date and time.
    int page = -1;
    /// 0 last done, 1 best bid, 2 best offer price.
    int priceRef = -1;
    /// 0 higher than or equal to, 1 lower than or equal to.
    int priceOp = -1;
    bool withVolume = false;
    /// 0 best bid, 1 best offer volume.
    int volumeRef = -1;
    /// 0 higher than or equal to, 1 lower than or equal to.
    int volumeOp = -1;

    bool operator==(const ConditionChoice&) const = default;
};

/// The condition code of "orderConditional", one decimal digit a position:
/// "10" for a time condition (placed at the order's own price);
/// "0" + price reference + operator + "0" for a price condition, and
/// "0" + reference + operator + "1" + volume reference + volume operator
/// with a volume condition. Pure functions.
namespace ConditionCode
{
/// The code of a choice whose selections the validation has checked.
std::string Build(const ConditionChoice& choice);
/// What a stored code selects. A position that is missing, holds no digit
/// or a value the controls do not offer (the equal comparison "2", no longer
/// offered) selects nothing; a fourth position other than "1" means no
/// volume condition; a kind other than 0 or 1 selects no page and nothing
/// else. A new order's "00:00:00" opens on the price page with the last
/// done price and no operator.
ConditionChoice Parse(const std::string& code);
/// A stored time condition with the hour 24 read as 00 (" 24:" to " 00:"),
/// as the server writes midnight.
std::string NormaliseTime(const std::string& timeCondition);
} // namespace ConditionCode
