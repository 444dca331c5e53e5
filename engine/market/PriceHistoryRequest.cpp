/*
 * Asks the server for a stock's daily prices and turns the reply into days, then into coloured
 * table rows. Load does it all in one blocking call into a table. For a window, Prepare fills a
 * worker and its Run reads the reply into the worker's own days without touching a table. Both
 * ways share Body and the ReadReply that fills a vector, where ReadDay checks each line; AddDays
 * is the step that writes rows.
 */
#include "engine/market/PriceHistoryRequest.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <rapidjson/document.h>

#include "engine/servers/Servers.h"
#include "engine/stream/StreamColour.h"
#include "transport/HttpTransport.h"
#include "transport/JsonLines.h"

namespace
{
using PriceHistoryRequest::PriceDay;

// Elements of a reply line, by position.
constexpr rapidjson::SizeType kDateElement = 0;
// The reply has the previous close between low and close, while the table's columns have it right
// after the date, so the two sets of positions must not be mixed.
constexpr rapidjson::SizeType kOpenElement = 1;
constexpr rapidjson::SizeType kHighElement = 2;
constexpr rapidjson::SizeType kLowElement = 3;
constexpr rapidjson::SizeType kPrevElement = 4;
constexpr rapidjson::SizeType kCloseElement = 5;
constexpr rapidjson::SizeType kFrequencyElement = 6;
constexpr rapidjson::SizeType kVolumeElement = 7;
constexpr rapidjson::SizeType kValueElement = 8;
// The least a line must hold; further elements are ignored.
constexpr rapidjson::SizeType kElements = 9;

// The server writes English month names whatever the user's locale, so they
// are not read through the C library's locale-dependent parser.
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsLeapYear(int year)
{
    // 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, since it indexes the array; ReadDate makes sure of that before
// calling.
int DaysInMonth(int year, int month)
{
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

std::optional<int> ReadDigits(std::string_view text, std::size_t minDigits, std::size_t maxDigits)
{
    if (text.size() < minDigits || text.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A stop before the end means that something other than a digit followed, so "5x" is refused
    // instead of read as 5.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A price element: a whole number that fits 32 bits. A fraction or a value
// out of range makes the line one of another shape.
std::optional<int> ReadPrice(const rapidjson::Value& element)
{
    if (element.IsInt())
        return element.GetInt();
    if (!element.IsNumber())
        return std::nullopt;
    const double value = element.GetDouble();
    // The range is checked before the cast, because converting a double that does not fit an int
    // is undefined. 1250.0 passes as 1250; 1250.5 and 3000000000 do not.
    if (value != std::floor(value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// One line's day; none for a line of another shape.
std::optional<PriceDay> ReadDay(const rapidjson::Value& line)
{
    // The tests run in this order because Size may only be asked of an array, and an element only
    // read once the array is known to be long enough.
    if (!line.IsArray() || line.Size() < kElements || !line[kDateElement].IsString())
        return std::nullopt;
    // Volume and value are covered here too, so GetDouble can be called on them below without
    // another test.
    for (rapidjson::SizeType i = kOpenElement; i < kElements; ++i)
    {
        if (!line[i].IsNumber())
            return std::nullopt;
    }
    const std::string_view dateText(line[kDateElement].GetString(), line[kDateElement].GetStringLength());
    if (dateText.empty())
        return std::nullopt;
    // Indexed by element position, so the constants above serve here as well; slot 0, the date's,
    // stays unused.
    std::array<int, kFrequencyElement + 1> figures{};
    for (rapidjson::SizeType i = kOpenElement; i <= kFrequencyElement; ++i)
    {
        // The frequency goes through the same reading as the prices, so it must be a whole number
        // too.
        const std::optional<int> value = ReadPrice(line[i]);
        if (!value)
            return std::nullopt;
        figures[i] = *value;
    }
    PriceDay day;
    // A date that does not read still gives a day, with an empty date; the row is turned away
    // later, at the commit.
    day.date = PriceHistoryRequest::ReadDate(dateText);
    day.prev = static_cast<float>(figures[kPrevElement]);
    day.open = static_cast<float>(figures[kOpenElement]);
    day.high = static_cast<float>(figures[kHighElement]);
    day.low = static_cast<float>(figures[kLowElement]);
    day.close = static_cast<float>(figures[kCloseElement]);
    // Keeps the division from a zero previous close, and a close of 0 from showing as a fall of
    // 100 percent. With 4000 before and 4100 now, the change is 100 and the percent 2.5.
    if (day.prev > 0 && day.close > 0)
    {
        day.change = day.close - day.prev;
        day.percent = day.change * 100 / day.prev;
    }
    day.volume = line[kVolumeElement].GetDouble();
    day.frequency = figures[kFrequencyElement];
    day.value = line[kValueElement].GetDouble();
    return day;
}
} // namespace

std::string PriceHistoryRequest::Body(const std::string& stock, const std::string& board,
                                      const std::string& start, const std::string& end)
{
    // Encoding keeps a "&" or "=" inside a value from being taken for the start of another field.
    return fmt::format("request=priceHistory&stockCode={}&boardCode={}&startDate={}&endDate={}",
                       PercentEncode(stock), PercentEncode(board), PercentEncode(start), PercentEncode(end));
}

std::string PriceHistoryRequest::ReadDate(std::string_view text)
{
    const std::size_t first = text.find(' ');
    if (first == std::string_view::npos)
        return {};
    // In "05 Mar 2026" the blanks are at 2 and 6, so the month is the three characters from 3. Two
    // blanks in a row give an empty month name, which matches none.
    const std::size_t second = text.find(' ', first + 1);
    if (second == std::string_view::npos)
        return {};
    const std::optional<int> day = ReadDigits(text.substr(0, first), 1, 2);
    const std::optional<int> year = ReadDigits(text.substr(second + 1), 4, 4);
    const std::string_view monthName = text.substr(first + 1, second - first - 1);
    int month = 0;
    for (std::size_t i = 0; i < kMonths.size(); ++i)
    {
        if (kMonths[i] == monthName)
            month = static_cast<int>(i) + 1;
    }
    // The order matters: day and year are tested before they are dereferenced, and the month
    // before it reaches DaysInMonth. "29 Feb 2024" passes, "29 Feb 2026" does not.
    if (!day || !year || month == 0 || *day < 1 || *day > DaysInMonth(*year, month))
        return {};
    // Padding gives "5 Mar 2026" and "05 Mar 2026" the same key, and makes the keys sort by date
    // as text.
    return fmt::format("{:04}-{:02}-{:02}", *year, month, *day);
}

// Days are appended, so the caller passes an empty vector or clears it first, as Run does.
int PriceHistoryRequest::ReadReply(const std::string& reply, std::vector<PriceDay>& days)
{
    const bool whole = ForEachJsonLine(reply,
                                       [&days](const rapidjson::Document& line)
                                       {
                                           if (std::optional<PriceDay> day = ReadDay(line))
                                               days.push_back(std::move(*day));
                                       });
    return whole ? 1 : -1;
}

void PriceHistoryRequest::AddDays(DataTable& table, const std::vector<PriceDay>& days)
{
    DataTable::ScopedLock lock(table);
    for (const PriceDay& day : days)
    {
        DataRow* row = table.BeginRow();
        // An empty date leaves the key empty, which the commit refuses.
        row->SetString(Date, day.date);
        row->SetFloat(Prev, day.prev);
        row->SetFloat(Open, day.open);
        row->SetFloat(High, day.high);
        row->SetFloat(Low, day.low);
        row->SetFloat(Close, day.close);
        row->SetFloat(Change, day.change);
        row->SetFloat(ChangePercent, day.percent);
        row->SetDouble(Volume, day.volume);
        row->SetInt(Frequency, day.frequency);
        row->SetDouble(Value, day.value);
        row->SetTextColour(Open, StreamColour::Direction(day.open, day.prev));
        row->SetTextColour(High, StreamColour::Direction(day.high, day.prev));
        row->SetTextColour(Low, StreamColour::Direction(day.low, day.prev));
        // Change and percent take the close's colour, so the three cells always agree.
        const int closeColour = StreamColour::Direction(day.close, day.prev);
        row->SetTextColour(Close, closeColour);
        row->SetTextColour(Change, closeColour);
        row->SetTextColour(ChangePercent, closeColour);
        table.CommitRow();
    }
}

int PriceHistoryRequest::ReadReply(const std::string& reply, DataTable& table)
{
    std::vector<PriceDay> days;
    const int result = ReadReply(reply, days);
    // Runs whatever the result, so the days read before a broken line reach the table. The parsing
    // is over by now, and the table's lock is not held during it.
    AddDays(table, days);
    return result;
}

int PriceHistoryRequest::Load(const Servers& servers, DataTable& table, const std::string& stock,
                              const std::string& board, const std::string& start, const std::string& end,
                              const std::atomic<bool>* stop)
{
    // Cleared before the request, so a failed load cannot leave another stock's days on show; the
    // table stays empty during the transfer.
    table.Clear();
    // One copy serves both the base address and the path, so they come from the same settings.
    const ServerSettings settings = servers.Get();
    const HttpReply reply = HttpPost(settings.SecureUrl(settings.m_DataURL), Body(stock, board, start, end),
                                     {}, servers.GetTransfer(), stop);
    if (!reply.completed || reply.status != 200)
        return -1;
    return ReadReply(reply.body, table);
}

void PriceHistoryRequest::Prepare(thread_wrapper::postrequest_thread& worker, const Servers& servers,
                                  const std::string& stock, const std::string& board,
                                  const std::string& start, const std::string& end)
{
    const ServerSettings settings = servers.Get();
    worker.m_Url = settings.SecureUrl(settings.m_DataURL);
    worker.m_Transfer = servers.GetTransfer();
    // A worker used before may still hold cookies, and this request is to go without them.
    worker.m_Cookies.clear();
    worker.m_PostFields = Body(stock, board, start, end);
}

void pricehistorythread::Run()
{
    // Emptied before the transfer, so a failed run leaves no days of the run before.
    m_Days.clear();
    const HttpReply reply = Transfer(HttpMethod::FormPost);
    Publish(reply, 1);
    m_Result =
        reply.completed && reply.status == 200 ? PriceHistoryRequest::ReadReply(reply.body, m_Days) : -1;
    // Comes last, once m_Days and m_Result are set, since the owner reads them when the run is
    // done.
    Finish();
}
