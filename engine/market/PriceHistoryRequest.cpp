#include "engine/market/PriceHistoryRequest.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <rapidjson/document.h>

#include "engine/TableSchemas.h"
#include "engine/servers/Servers.h"
#include "engine/stream/StreamColour.h"
#include "transport/HttpTransport.h"
#include "transport/JsonLines.h"

namespace
{
// Elements of a reply line, by position.
constexpr rapidjson::SizeType kDateElement = 0;
constexpr rapidjson::SizeType kOpenElement = 1;
constexpr rapidjson::SizeType kHighElement = 2;
constexpr rapidjson::SizeType kLowElement = 3;
constexpr rapidjson::SizeType kPrevElement = 4;
constexpr rapidjson::SizeType kCloseElement = 5;
constexpr rapidjson::SizeType kFrequencyElement = 6;
constexpr rapidjson::SizeType kVolumeElement = 7;
constexpr rapidjson::SizeType kValueElement = 8;
constexpr rapidjson::SizeType kElements = 9;

// The server writes English month names whatever the user's locale, so they
// are not read through the C library's locale-dependent parser.
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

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
    if (value != std::floor(value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// Adds one line's day; false leaves the line out.
bool AddDay(const rapidjson::Value& line, DataTable& table)
{
    using namespace PriceHistoryRequest;
    if (!line.IsArray() || line.Size() < kElements || !line[kDateElement].IsString())
        return false;
    for (rapidjson::SizeType i = kOpenElement; i < kElements; ++i)
    {
        if (!line[i].IsNumber())
            return false;
    }
    const std::string_view dateText(line[kDateElement].GetString(), line[kDateElement].GetStringLength());
    if (dateText.empty())
        return false;
    std::array<int, kFrequencyElement + 1> prices{};
    for (rapidjson::SizeType i = kOpenElement; i <= kFrequencyElement; ++i)
    {
        const std::optional<int> value = ReadPrice(line[i]);
        if (!value)
            return false;
        prices[i] = *value;
    }
    const auto prev = static_cast<float>(prices[kPrevElement]);
    const auto open = static_cast<float>(prices[kOpenElement]);
    const auto high = static_cast<float>(prices[kHighElement]);
    const auto low = static_cast<float>(prices[kLowElement]);
    const auto close = static_cast<float>(prices[kCloseElement]);
    float change = 0;
    float percent = 0;
    if (prev > 0 && close > 0)
    {
        change = close - prev;
        percent = change * 100 / prev;
    }

    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    // A date that does not read leaves the key empty, which the commit refuses.
    row->SetString(Date, ReadDate(dateText));
    row->SetFloat(Prev, prev);
    row->SetFloat(Open, open);
    row->SetFloat(High, high);
    row->SetFloat(Low, low);
    row->SetFloat(Close, close);
    row->SetFloat(Change, change);
    row->SetFloat(ChangePercent, percent);
    row->SetDouble(Volume, line[kVolumeElement].GetDouble());
    row->SetInt(Frequency, prices[kFrequencyElement]);
    row->SetDouble(Value, line[kValueElement].GetDouble());
    row->SetTextColour(Open, StreamColour::Direction(open, prev));
    row->SetTextColour(High, StreamColour::Direction(high, prev));
    row->SetTextColour(Low, StreamColour::Direction(low, prev));
    const int closeColour = StreamColour::Direction(close, prev);
    row->SetTextColour(Close, closeColour);
    row->SetTextColour(Change, closeColour);
    row->SetTextColour(ChangePercent, closeColour);
    table.CommitRow();
    return true;
}
} // namespace

std::string PriceHistoryRequest::Body(const std::string& stock, const std::string& board, const std::string& start,
                                      const std::string& end)
{
    return fmt::format("request=priceHistory&stockCode={}&boardCode={}&startDate={}&endDate={}",
                       PercentEncode(stock), PercentEncode(board), PercentEncode(start), PercentEncode(end));
}

std::string PriceHistoryRequest::ReadDate(std::string_view text)
{
    const std::size_t first = text.find(' ');
    if (first == std::string_view::npos)
        return {};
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
    if (!day || !year || month == 0 || *day < 1 || *day > DaysInMonth(*year, month))
        return {};
    return fmt::format("{:04}-{:02}-{:02}", *year, month, *day);
}

int PriceHistoryRequest::ReadReply(const std::string& reply, DataTable& table)
{
    const bool whole = ForEachJsonLine(reply, [&table](const rapidjson::Document& line) { AddDay(line, table); });
    return whole ? 1 : -1;
}

int PriceHistoryRequest::Load(const Servers& servers, DataTable& table, const std::string& stock,
                              const std::string& board, const std::string& start, const std::string& end,
                              const std::atomic<bool>* stop)
{
    table.Clear();
    const ServerSettings settings = servers.Get();
    const HttpReply reply =
        HttpPost(settings.SecureUrl(settings.m_DataURL), Body(stock, board, start, end), {}, servers.GetTransfer(),
                 stop);
    if (!reply.completed || reply.status != 200)
        return -1;
    return ReadReply(reply.body, table);
}

void PriceHistoryRequest::Prepare(thread_wrapper::postrequest_thread& worker, const Servers& servers,
                                  const std::string& stock, const std::string& board, const std::string& start,
                                  const std::string& end)
{
    const ServerSettings settings = servers.Get();
    worker.m_Url = settings.SecureUrl(settings.m_DataURL);
    worker.m_Transfer = servers.GetTransfer();
    worker.m_Cookies.clear();
    worker.m_PostFields = Body(stock, board, start, end);
}

pricehistorythread::pricehistorythread()
{
    TableSchemas::DeclarePriceHistory(m_Days);
}

void pricehistorythread::Run()
{
    m_Days.Clear();
    const HttpReply reply = Transfer(HttpMethod::FormPost);
    Publish(reply, 1);
    m_Result = reply.completed && reply.status == 200 ? PriceHistoryRequest::ReadReply(reply.body, m_Days) : -1;
    Finish();
}
