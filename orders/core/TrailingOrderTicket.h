#pragma once

#include <chrono>
#include <locale>
#include <optional>
#include <string>

#include "engine/requests/order_threads.h"
#include "ui/core/TypedNumber.h"

/// What a trailing sell or buy dialog holds when Execute sends it.
struct TrailingOrderEntry
{
    /// 0 buy, 1 sell.
    int side = 1;
    std::string account;
    std::string stock;
    /// 0 Regular, 1 Tunai.
    int board = 0;
    /// Lots.
    long long volume = 0;
    /// The drop (sell) or rise (buy) in percent, as the field shows it.
    double percent = 0;
    /// The execution price choice: 0 the best opposite price, 1 to 5 that many steps into the book.
    int execution = 0;
    bool autoTicked = false;
    /// The automatic order's fraction count, read only when ticked.
    int fractions = 0;
    /// A buy's trigger price, rupiah; not read for a sell.
    int triggerPrice = 0;
    /// The server clock's date; none without a main window (sent as 0).
    std::optional<std::chrono::sys_days> effective;
    /// The hidden due-date picker's date.
    std::chrono::sys_days due{};
};

/// One trailing order as the user confirms and sends it: a sell once the
/// price drops a percentage below its highest, a buy once it has dropped
/// below the trigger price and risen a percentage above its lowest. The
/// checks, the confirmation and the "newTrailingOrder" values.
class TrailingOrderTicket
{
public:
    explicit TrailingOrderTicket(TrailingOrderEntry entry);

    /// The percentage times 100, rounded to the nearest whole number, as the
    /// confirmation shows it to two decimals (2.5 gives 250, 0.29 gives 29).
    static int TrailingStep(double percent);
    /// What the trigger price field takes: whole rupiah.
    static NumberFieldKind TriggerPriceKind();
    /// The trigger price a field's text reads as (ReadTypedNumber, the whole
    /// text); 0 for an empty text or one that does not read cleanly.
    static int ReadTriggerPrice(const std::string& text, const std::locale& numbers);

    /// "Please select Stock Code" or "Please Fill Volume (in Lot)", in that
    /// order; "" when the order may go.
    std::string Refusal() const;
    /// The confirmation, CR LF ended lines, the volume in `numbers`' grouping.
    std::string Confirmation(const std::locale& numbers) const;
    /// The request's values: no PIN (verified before); a sell's reference is
    /// the highest price and it has no trigger, a buy's the lowest price.
    thread_wrapper::TrailingOrder Order() const;

private:
    bool IsSell() const { return m_Entry.side == 1; }

    TrailingOrderEntry m_Entry;
};
