/*
 * Helpers shared by the request handlers: finding the session's user and account, making random
 * ids, reading the clock, and filling origin and date marks into texts. Apart from the account
 * lookup, which works on the broker's state, they keep no state between calls.
 */
#include "sim/requests/SimSession.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>
#include <system_error>

#include <fmt/format.h>

#include "sim/SimClock.h"

SimReply
WithSessionAccount(SimBroker& broker, const SimRequest& request, const SimReply& noSession,
                   const SimReply& noAccount,
                   const std::function<SimReply(SimBroker::State&, const SimUser&, SimAccount&)>& body,
                   const char* accountField)
{
    return broker.With(
        [&](SimBroker::State& state)
        {
            // The session is checked before the account, so a request failing both gets the
            // noSession reply. The body runs inside With and gets references into the broker's
            // state, which it should not keep after it returns.
            const SimUser* user = state.SessionUser(request);
            if (user == nullptr)
                return noSession;
            SimAccount* account = state.AccountOf(*user, request.Param(accountField));
            if (account == nullptr)
                return noAccount;
            return body(state, *user, *account);
        });
}

std::string SimRandomHex(int length)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::random_device random;
    std::string id;
    // Sixteen divides the range of random_device evenly, so each digit is equally likely. A digit
    // carries 4 bits, so a length of 32 gives 128 bits; a length of 0 or less gives an empty text.
    for (int i = 0; i < length; ++i)
        id += kHex[random() % 16];
    return id;
}

std::uint64_t SimNowMilliseconds()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

// Writes a key and its array into an object the caller has already opened and must close itself.
void SimWriteMethods(SimJson& json)
{
    json->Key("availableMethods");
    json->StartArray();
    for (const char* method : {"SMS", "WhatsApp"})
    {
        json->StartObject();
        json->Key("method");
        json->String(method);
        json->EndObject();
    }
    json->EndArray();
}

std::string SimWithOrigin(std::string text, const std::string& origin)
{
    const std::string placeholder = "{origin}";
    // The search resumes behind the inserted origin, so inserted text is never searched again and
    // the loop ends even if the origin held the mark.
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + origin.size()))
        text.replace(at, placeholder.size(), origin);
    return text;
}

std::string SimLocalTimeText()
{
    const std::tm local = SimExchangeNow();
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

std::string SimWithDates(std::string text)
{
    const std::tm local = SimExchangeNow();
    // Today is read once, so the marks of one text agree even if midnight passes meanwhile.
    // Counting in sys_days carries over month and year ends: on 2024-03-01, "{days-1}" becomes
    // 2024-02-29.
    const std::chrono::sys_days today(std::chrono::year(local.tm_year + 1900) /
                                      std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)) /
                                      std::chrono::day(static_cast<unsigned>(local.tm_mday)));
    const std::string open = "{days";
    for (auto at = text.find(open); at != std::string::npos; at = text.find(open, at))
    {
        const auto close = text.find('}', at);
        if (close == std::string::npos)
            break;
        // These pointers reach into the text and are stale once it is replaced, so they are taken
        // anew for each mark.
        const char* first = text.data() + at + open.size();
        const char* last = text.data() + close;
        const bool signed_ = first != last && (*first == '-' || *first == '+');
        int days = 0;
        // from_chars accepts no plus sign, so the sign is skipped here and applied later.
        // Requiring the number to end at the brace leaves "{days-3x}" as it stands, as does a
        // missing sign or a number too large for int.
        const auto [end, error] = std::from_chars(first + (signed_ ? 1 : 0), last, days);
        if (!signed_ || error != std::errc() || end != last)
        {
            at = close;
            continue;
        }
        const std::chrono::year_month_day date(today + std::chrono::days(*first == '-' ? -days : days));
        const std::string day =
            fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()),
                        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
        text.replace(at, close + 1 - at, day);
        at += day.size();
    }
    return text;
}

bool SimHoldsCustomer(const SimUser& user, int customer)
{
    // atoi gives 0 for an account without leading digits, so a customer of 0 would match it. For
    // "1234-01" it stops at the dash and yields 1234.
    if (customer <= 0)
        return false;
    for (const std::string& account : user.accounts)
        if (std::atoi(account.c_str()) == customer)
            return true;
    return false;
}
