/*
 * Checks one trailing order, words its confirmation and fills the request sent for it. The entry
 * is moved in at construction and not changed afterwards, so the text the user confirms and the
 * values sent come from the same data. Confirmation and Order do not call Refusal themselves; a
 * caller has to ask it first and go on only when it returns an empty text.
 */
#include "orders/core/TrailingOrderTicket.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "orders/core/GtcExpiry.h"
#include "trading/PriceFractions.h"
#include "ui/core/NumberText.h"

namespace
{
constexpr int kTrailingHighestPrice = 4;
constexpr int kTrailingLowestPrice = 5;

/// A whole number of an int's range, cut toward zero; 0 for NaN.
int TrailingWhole(double value)
{
    // NaN would pass through the clamp unchanged, and converting it, or a value outside int's
    // range, to int is undefined behaviour.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value),
                                       static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

/// What the order is sent at: the best opposite price, or 1 to 5 steps into the book.
std::string ExecutionText(bool sell, int execution)
{
    const char* best = sell ? "Best Bid" : "Best Offer";
    if (execution < 1 || execution > 5)
        return std::string(best) + " Price\r\n\r\n";
    // A sell with execution 2 reads "Best Bid +2 (2 Fractions below)", a buy with 1 "Best Offer +1
    // (1 Fraction above)".
    return fmt::format("{} +{} ({} Fraction{} {})\r\n\r\n", best, execution, execution,
                       execution == 1 ? "" : "s", sell ? "below" : "above");
}
} // namespace

TrailingOrderTicket::TrailingOrderTicket(TrailingOrderEntry entry) : m_Entry(std::move(entry)) {}

int TrailingOrderTicket::TrailingStep(double percent)
{
    // Rounded before the cut to int, because 0.29 * 100 is slightly under 29 in binary and would
    // be cut to 28.
    return TrailingWhole(std::round(percent * 100));
}

NumberFieldKind TrailingOrderTicket::TriggerPriceKind()
{
    return NumberFieldKind::Whole(PriceFractions::kMaxPrice);
}

int TrailingOrderTicket::ReadTriggerPrice(const std::string& text, const std::locale& numbers)
{
    const std::optional<double> price = ReadTypedNumber(text, numbers, TriggerPriceKind()).Value();
    // Text that cannot be read gives the same 0 as a typed 0, so the caller cannot tell them
    // apart.
    return price ? TrailingWhole(*price) : 0;
}

std::string TrailingOrderTicket::Refusal() const
{
    if (m_Entry.stock.empty())
        return "Please select Stock Code";
    if (m_Entry.volume < 1)
        return "Please Fill Volume (in Lot)";
    return {};
}

std::string TrailingOrderTicket::Confirmation(const std::locale& numbers) const
{
    const bool sell = IsSell();
    const bool tunai = m_Entry.board == 1;
    std::string text = sell ? "Trailing SELL Order\r\n" : "Trailing BUY Order\r\n";
    text += "VOLUME\t\t" + FormatNumber(numbers, 0, static_cast<double>(m_Entry.volume)) + "\r\n";
    text +=
        tunai ? "BOARD\t\tCASH\r\nVALIDITY\tSESSION\r\n\r\n" : "BOARD\t\tREGULAR\r\nVALIDITY\tDAY\r\n\r\n";
    const std::string percent = FormatNumber(numbers, 2, m_Entry.percent);
    if (sell)
        text += "If Price Drops\r\n" + percent + "% Lower than Highest Price \r\n";
    else
        text += "If Price Drops below " +
                FormatNumber(numbers, 0, static_cast<double>(m_Entry.triggerPrice)) + " and then Rises " +
                percent + " % Higher than Lowest Price\r\n";
    text +=
        (sell ? "Then Sell " : "Then Buy ") + m_Entry.stock + " At " + ExecutionText(sell, m_Entry.execution);
    // The automatic order takes the opposite side, priced from the match: after a sell it buys
    // below the matched price, after a buy it sells above it.
    if (m_Entry.autoTicked)
    {
        text += sell ? "If Matched\r\nThen Send a BUY Order\r\nAt "
                     : "If Matched\r\nThen Send a SELL Order\r\nAt ";
        text +=
            fmt::format("{} Fraction(s) {} matched price\r\n", m_Entry.fractions, sell ? "below" : "above");
        text += "Effective until " + GtcExpiry::IsoDate(m_Entry.due);
        text += tunai ? " SESSION 1\r\n\r\n" : " DAY END\r\n\r\n";
    }
    return text;
}

thread_wrapper::TrailingOrder TrailingOrderTicket::Order() const
{
    const bool sell = IsSell();
    thread_wrapper::TrailingOrder order;
    order.account = m_Entry.account;
    order.command = sell ? 1 : 0;
    // Clamped before the narrowing to eight bits, where 256 would otherwise turn into 0.
    order.execPriceType = static_cast<std::uint8_t>(std::clamp(m_Entry.execution, 0, 5));
    order.volume = m_Entry.volume;
    order.dropPrice = sell ? 0 : m_Entry.triggerPrice;
    order.trailingStep = TrailingStep(m_Entry.percent);
    order.priceType = sell ? kTrailingHighestPrice : kTrailingLowestPrice;
    order.autoBuySell = m_Entry.autoTicked;
    // A count left in the entry while the box is unticked is not sent.
    order.autoPriceFraction = m_Entry.autoTicked ? m_Entry.fractions : 0;
    order.effectiveDate = m_Entry.effective ? GtcExpiry::DateNumber(*m_Entry.effective) : 0;
    order.dueDate = GtcExpiry::DateNumber(m_Entry.due);
    // The same test on the board picks CASH or REGULAR in Confirmation, so the two must stay in
    // step.
    order.market = m_Entry.board == 1 ? "TN" : "RG";
    order.stockCode = m_Entry.stock;
    return order;
}
