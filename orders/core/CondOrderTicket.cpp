/*
 * Checks a conditional order's entry and turns it into the request's texts in two steps. Validate
 * looks at what is filled in and needs no clock; Collect then holds the dates against the given
 * time and builds the texts. Collect does not repeat Validate's checks, and ConditionCode::Build
 * turns selections straight into digits, so Validate has to pass first.
 */
#include "orders/core/CondOrderTicket.h"

#include <fmt/format.h>

#include "ui/core/NumberText.h"

namespace
{
constexpr const char* kPriceCondition = "Please Insert Price Condition";
constexpr const char* kVolumeCondition = "Please Insert Volume Condition";
constexpr const char* kValidDate = "Please Insert a valid Date";

CondOrderRefusal Refuse(CondOrderField field, const char* message)
{
    return {field, message};
}

// The time page's checks do not look at the condition texts, so they can still be empty when
// collected; they then go out as "0".
std::string OrZero(const std::string& text)
{
    return text.empty() ? "0" : text;
}

std::string Format(const wxDateTime& time)
{
    return time.Format(CondOrderTicket::kTimeFormat).utf8_string();
}
} // namespace

std::optional<CondOrderRefusal> CondOrderTicket::Validate(const CondOrderEntry& entry)
{
    if (entry.side < 0)
        return Refuse(CondOrderField::Side, "Please Insert Order");
    if (entry.stock.empty())
        return Refuse(CondOrderField::Stock, "Please Insert Stock");
    if (entry.priceText.empty() || entry.priceText == "0")
        return Refuse(CondOrderField::Price, "Please Insert Price");
    if (entry.volume == 0)
        return Refuse(CondOrderField::Volume, "Please Insert Volume");
    const ConditionChoice& condition = entry.condition;
    if (condition.page == 0)
    {
        if (condition.priceRef < 0)
            return Refuse(CondOrderField::PriceRef, kPriceCondition);
        if (condition.priceOp < 0)
            return Refuse(CondOrderField::PriceOp, kPriceCondition);
        if (ParseInt(entry.priceConditionText) <= 0)
            return Refuse(CondOrderField::PriceCondition, kPriceCondition);
        if (condition.withVolume)
        {
            if (condition.volumeRef < 0)
                return Refuse(CondOrderField::VolumeRef, kVolumeCondition);
            if (condition.volumeOp < 0)
                return Refuse(CondOrderField::VolumeOp, kVolumeCondition);
            if (ParseInt(entry.volumeConditionText) <= 0)
                return Refuse(CondOrderField::VolumeCondition, kVolumeCondition);
            // The expiry is required only along with a volume condition. A plain price condition
            // may lack one, and Collect then sends the current time in its place.
            if (!entry.priceExpiry.IsValid())
                return Refuse(CondOrderField::PriceExpiry, kValidDate);
        }
        return std::nullopt;
    }
    if (condition.page == 1)
    {
        if (!entry.orderDate.IsValid())
            return Refuse(CondOrderField::OrderDate, kValidDate);
        if (!entry.timeExpiry.IsValid())
            return Refuse(CondOrderField::TimeExpiry, kValidDate);
        return std::nullopt;
    }
    // Reached for any page other than 0 or 1, including -1 for none selected.
    return Refuse(CondOrderField::ConditionBook, "Please Insert Order Condition");
}

CondOrderTicket::Collected CondOrderTicket::Collect(const CondOrderEntry& entry, const wxDateTime& now)
{
    Collected collected;
    const bool timed = entry.condition.page == 1;
    const wxDateTime expiry = timed ? entry.timeExpiry : entry.priceExpiry;
    wxDateTime orderTime = entry.orderDate.IsValid() ? entry.orderDate : now;
    // The picked clock time replaces that of the date: a date at 00:00:00 with a time of 09:30:00
    // gives 09:30:00 on that day. Without a valid time the date keeps its own.
    if (entry.orderTime.IsValid())
        orderTime.SetHour(entry.orderTime.GetHour())
            .SetMinute(entry.orderTime.GetMinute())
            .SetSecond(entry.orderTime.GetSecond());
    // Only the days are compared, so an expiry earlier today still passes.
    if (expiry.IsValid() && now.GetDateOnly() > expiry.GetDateOnly())
    {
        collected.refusal = "Expiry Date Cannot be less than current time";
        return collected;
    }
    // Unlike the expiry, the order time is compared with the clock time included: at 10:00:00, an
    // order for 09:59:59 the same day is refused. A price condition skips this check and the next,
    // though its order time is sent too.
    if (timed && now > orderTime)
    {
        collected.refusal = "Order Date Cannot be less than current time";
        return collected;
    }
    // The limit itself is allowed: at 10:00:00, an order for 10:00:00 seven days later passes and
    // one for 10:00:01 is refused.
    if (timed && orderTime > now + wxDateSpan::Days(7))
    {
        collected.refusal = "Order Date Cannot be more than 7 days from now";
        return collected;
    }
    CondOrderFields fields;
    fields.account = entry.account;
    fields.stock = entry.stock;
    fields.bs = fmt::format("{:d}", entry.side);
    fields.price = entry.priceText;
    fields.volume = fmt::format("{:d}", entry.volume);
    fields.condition = ConditionCode::Build(entry.condition);
    fields.priceCondition = OrZero(entry.priceConditionText);
    fields.volCondition = OrZero(entry.volumeConditionText);
    fields.expDate = Format(expiry.IsValid() ? expiry : now);
    fields.timeCondition = Format(orderTime);
    // A character, not a literal: g++ 12's optimiser warns falsely on either here.
    fields.active.assign(1, entry.active ? '1' : '0');
    collected.fields = std::move(fields);
    return collected;
}
