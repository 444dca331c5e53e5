/*
 * Turns one order entry into a refusal message, a confirmation text and the request's values,
 * leaving the entry unchanged. Refusal, LimitLines and Arguments all take the price from
 * SentPrice, which keeps the check, the text and the request in step. Neither Confirmation nor
 * Arguments calls Refusal, so a caller has to ask for it first. Confirmation writes a market
 * order's lines itself, leaves a limit order's to LimitLines, and ends both with AutoOrderLines.
 */
#include "orders/core/AdvancedOrderTicket.h"

#include <cmath>
#include <limits>
#include <utility>

#include "ui/core/NumberText.h"

namespace
{
constexpr int kTicketMarket = 1;
constexpr int kTicketTunai = 1;
constexpr int kTicketSell = 1;
constexpr int kTicketFillAndKill = 2;
constexpr int kTicketFillOrKill = 3;
constexpr double kTicketSharesPerLot = 100;
const char* const kTicketLineEnd = "\r\n";
} // namespace

AdvancedOrderTicket::AdvancedOrderTicket(AdvancedOrderEntry entry) : m_Entry(std::move(entry)) {}

bool AdvancedOrderTicket::IsMarket() const
{
    return m_Entry.orderType == kTicketMarket;
}

int AdvancedOrderTicket::SentPrice() const
{
    // NaN and infinity count as no price, like an empty field. They have to be out before the cast
    // below, since converting a double that an int cannot hold is undefined.
    if (IsMarket() || !m_Entry.price || !std::isfinite(*m_Entry.price))
        return 0;
    // Truncating before the test makes 0.75 count as 0, which Refusal then stops for a limit
    // order, while 1250.9 goes out as 1250.
    const double whole = std::trunc(*m_Entry.price);
    if (whole <= 0)
        return 0;
    // A price beyond what the request carries is no price at all.
    if (whole > static_cast<double>(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(whole);
}

std::string AdvancedOrderTicket::Refusal() const
{
    // The first check that fails decides the message, so an entry with several gaps reports them
    // one at a time.
    if (m_Entry.stock.empty())
        return "Please select Stock Code";
    // A limit order at price 0 would be run by the server as a market order.
    if (!IsMarket() && SentPrice() <= 0)
        return "Please Fill Price";
    if (m_Entry.volume <= 0)
        return "Please Fill Volume (in Lot)";
    // The count matters only while the box is ticked; Arguments sends 0 for an unticked one,
    // whatever count the entry still holds.
    if (m_Entry.autoTicked && m_Entry.fractions <= 0)
        return "Please Fill Fraction(s)";
    return {};
}

AdvancedOrderArguments AdvancedOrderTicket::Arguments() const
{
    AdvancedOrderArguments arguments;
    arguments.account = m_Entry.account;
    // Every side other than 1 goes out as a buy, the default 0 included. The confirmation tests
    // the side the same way, so both name the same direction.
    arguments.command = m_Entry.side == kTicketSell ? 1 : 0;
    arguments.expiry = static_cast<std::uint8_t>(m_Entry.validity);
    arguments.price = SentPrice();
    arguments.volumeInLot = m_Entry.volume;
    arguments.stockCode = m_Entry.stock;
    // The test matches the one in the confirmation: "TN" goes out where the text reads Cash, "RG"
    // where it reads Regular.
    arguments.boardCode = m_Entry.board == kTicketTunai ? "TN" : "RG";
    arguments.autoBuySell = m_Entry.autoTicked ? 1 : 0;
    arguments.autoBuySellPriceFrac = m_Entry.autoTicked ? m_Entry.fractions : 0;
    return arguments;
}

std::string AdvancedOrderTicket::Confirmation(const std::locale& numbers) const
{
    const bool sell = m_Entry.side == kTicketSell;
    const auto number = [&numbers](double value)
    {
        return FormatNumber(numbers, 0, value);
    };
    const auto line = [](const std::string& text)
    {
        return text + kTicketLineEnd;
    };
    const std::string board = m_Entry.board == kTicketTunai ? "Cash" : "Regular";
    const std::string volume = number(static_cast<double>(m_Entry.volume));

    std::string text = line(sell ? "SELL" : "BUY");
    if (IsMarket())
    {
        const int validity = m_Entry.validity;
        // Any index other than 2 or 3 reads TO LIMIT. LimitLines words the same field differently,
        // as DAY for 0 and SESSION otherwise.
        text += line(std::string("MARKET ") + (validity == kTicketFillAndKill  ? "FILL AND KILL"
                                               : validity == kTicketFillOrKill ? "FILL OR KILL"
                                                                               : "TO LIMIT"));
        text += line("ACCOUNT\t\t" + m_Entry.account);
        text += line("STOCK\t\t" + m_Entry.stock);
        text += line("VOLUME\t\t" + volume);
        text += line("BOARD\t\t" + board);
    }
    else
    {
        text += line("NORMAL (LIMIT ORDER) ");
        text += LimitLines(numbers);
    }
    return text + AutoOrderLines();
}

std::string AdvancedOrderTicket::LimitLines(const std::locale& numbers) const
{
    const bool sell = m_Entry.side == kTicketSell;
    const auto number = [&numbers](double value)
    {
        return FormatNumber(numbers, 0, value);
    };
    const auto line = [](const std::string& text)
    {
        return text + kTicketLineEnd;
    };
    const double price = SentPrice();
    // The volume becomes a double before the multiplication, so a large order cannot overflow an
    // integer. For example, 10 lots at 1250 give 10 * 100 * 1250 = 1,250,000.
    const double value = static_cast<double>(m_Entry.volume) * kTicketSharesPerLot * price;
    const double fee = value * (sell ? m_Entry.feeSell : m_Entry.feeBuy);
    std::string text = line("ACCOUNT\t\t" + m_Entry.account);
    text += line("STOCK\t\t" + m_Entry.stock);
    text += line("PRICE\t\t" + number(price));
    text += line("VOLUME\t\t" + number(static_cast<double>(m_Entry.volume)));
    text += line("FEE\t\t" + number(fee));
    // The fee is taken from a seller's proceeds and added to a buyer's cost. With a value of
    // 1,250,000 and a factor of 0.002 the fee is 2,500, so a sale nets 1,247,500 and a purchase
    // costs 1,252,500.
    text += line("NETT\t\t" + number(sell ? value - fee : value + fee));
    text += line(std::string("BOARD\t\t") + (m_Entry.board == kTicketTunai ? "Cash" : "Regular"));
    text += line(std::string("VALIDITY\t") + (m_Entry.validity == 0 ? "DAY" : "SESSION"));
    return text;
}

std::string AdvancedOrderTicket::AutoOrderLines() const
{
    if (!m_Entry.autoTicked)
        return {};
    const std::string fractions = std::to_string(m_Entry.fractions);
    std::string text = m_Entry.side == kTicketSell
                           ? "Automatically Buy " + fractions + " Fraction(s) lower if matched"
                           : "Automatically Sell " + fractions + " Fraction(s) higher if matched";
    return text + kTicketLineEnd + kTicketLineEnd;
}
