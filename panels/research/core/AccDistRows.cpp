/*
 * Turns a broker reply into two lists of rows, writes such lists into a table, and converts the
 * panel's query between a State, a request path and a saved text. Read splits and parses the
 * reply; Fill takes one of its lists and expects a table laid out by DeclareTable, since cells are
 * addressed by position. Compose and Parse are a pair over one text layout, and Asks leaves the
 * judging of dates to NormalDate. Nothing is kept between calls.
 */
#include "panels/research/core/AccDistRows.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include <rapidjson/document.h>

#include "tables/ColumnSchema.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "transport/HttpTransport.h"
#include "ui/core/NumberText.h"

namespace
{
// A missing member, a member that is not a string and a piece that is no object all give an empty
// text, which the number readers below turn into 0.
std::string AccDistMember(const rapidjson::Value& object, const char* name)
{
    // FindMember may only be called on an object, and a piece such as 12 parses without being one.
    if (!object.IsObject())
        return {};
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString())
        return {};
    return {member->value.GetString(), member->value.GetStringLength()};
}

std::string AccDistTrim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

double AccDistDecimal(const std::string& text)
{
    // strtod gives 0 for a text without a leading number but also accepts "nan", which is why Read
    // tests the net volume.
    return std::strtod(text.c_str(), nullptr);
}

// A net seller's figures are whole shares and currency units: a fraction the
// host sends is dropped, not rounded.
double AccDistWhole(const std::string& text)
{
    return static_cast<double>(std::strtoll(text.c_str(), nullptr, 10));
}

float AccDistAverage(double value, double volume)
{
    return volume == 0 ? 0.0f : static_cast<float>(value / volume);
}

// The null for an unknown index lets the callers differ: Path leaves the parameter out, Compose
// writes RG.
const char* AccDistBoard(int board)
{
    switch (board)
    {
    case 1:
        return "RG";
    case 2:
        return "NG";
    case 3:
        return "TN";
    default:
        return nullptr;
    }
}

const char* AccDistFd(int fd)
{
    switch (fd)
    {
    case 1:
        return "F";
    case 2:
        return "D";
    default:
        return "";
    }
}
} // namespace

AccDistRows::Reply AccDistRows::Read(const std::string& reply, const BrokerColour& colourOf)
{
    Reply out;
    const std::size_t first = reply.find('{');
    if (first == std::string::npos)
        return out;
    std::unordered_set<std::string> accCodes;
    std::unordered_set<std::string> distCodes;
    std::size_t begin = first;
    // Each round parses the text up to the next "#". A reply ending in "#" leaves one last empty
    // piece, which the parser reports as an error after the earlier brokers are already stored.
    while (true)
    {
        const std::size_t hash = reply.find('#', begin);
        const std::string piece =
            reply.substr(begin, hash == std::string::npos ? std::string::npos : hash - begin);
        rapidjson::Document json;
        json.Parse(piece.c_str(), piece.size());
        if (json.HasParseError())
        {
            out.error = static_cast<int>(json.GetParseError());
            return out;
        }
        Broker broker;
        broker.code = AccDistTrim(AccDistMember(json, "code"));
        broker.netVol = AccDistDecimal(AccDistMember(json, "netvol"));
        // A record without a net volume reads as 0 here and so counts as a net buyer.
        if (!broker.code.empty() && !std::isnan(broker.netVol))
        {
            const bool acc = broker.netVol >= 0;
            // The side picks the reader: "150.7" stays 150.7 for a net buyer and becomes 150 for a
            // net seller. The net volume itself keeps its fraction on both sides.
            const auto figure = acc ? AccDistDecimal : AccDistWhole;
            if (colourOf)
                broker.colour = colourOf(broker.code).value_or(0xFFFFFF);
            broker.buyVol = figure(AccDistMember(json, "buytvol"));
            broker.buyVal = figure(AccDistMember(json, "buytval"));
            broker.buyAvg = AccDistAverage(broker.buyVal, broker.buyVol);
            broker.sellVol = figure(AccDistMember(json, "selltvol"));
            broker.sellVal = figure(AccDistMember(json, "selltval"));
            broker.sellAvg = AccDistAverage(broker.sellVal, broker.sellVol);
            // Each side has its own set, so a code may stand once in each list. The set copies the
            // code before the broker is moved from.
            if ((acc ? accCodes : distCodes).insert(broker.code).second)
                (acc ? out.acc : out.dist).push_back(std::move(broker));
        }
        if (hash == std::string::npos)
            return out;
        begin = hash + 1;
    }
}

void AccDistRows::DeclareTable(DataTable& table, const std::string& title)
{
    struct AccDistColumn
    {
        short type;
        const char* key;
        const char* label;
    };
    const AccDistColumn columns[] = {
        {ColumnType::Double, "BVol", "BVol (Lot)"}, {ColumnType::Double, "BVal", "BVal (M)"},
        {ColumnType::Float, "BAvg", "BAvg"},        {ColumnType::Double, "SVol", "SVol (Lot)"},
        {ColumnType::Double, "SVal", "SVal (M)"},   {ColumnType::Float, "SAvg", "SAvg"},
        {ColumnType::Double, "NetVol", "NetVol"},
    };
    // Code takes column 0, so the array's entries become columns 1 to 7. Fill and the average
    // summaries use these numbers (BVol 1, BVal 2, SVol 4, SVal 5), so a change of order must be
    // made there too.
    table.AddColumn(ColumnType::Text, "Code", title, 0, 1, 1, 30);
    for (const AccDistColumn& column : columns)
        table.AddColumn(column.type, column.key, column.label, 0, 1, 1, 30);
    table.SetKeyColumn(0);
}

void AccDistRows::Fill(const std::vector<Broker>& brokers, DataTable& table)
{
    DataTable::ScopedLock lock(table);
    for (const Broker& broker : brokers)
    {
        DataRow* row = table.BeginRow();
        row->SetString(0, broker.code);
        row->SetTextColour(0, broker.colour);
        row->SetDouble(1, broker.buyVol);
        row->SetDouble(2, broker.buyVal);
        row->SetFloat(3, broker.buyAvg);
        row->SetDouble(4, broker.sellVol);
        row->SetDouble(5, broker.sellVal);
        row->SetFloat(6, broker.sellAvg);
        row->SetDouble(7, broker.netVol);
        table.CommitRow();
    }
}

std::string AccDistRows::WholeText(const std::locale& numbers, double value, long long divisor)
{
    // Past what a 64-bit whole number holds the cast is undefined.
    const long long whole =
        std::isfinite(value) && std::fabs(value) < 9.2e18 ? static_cast<long long>(value) : 0;
    // The division cuts towards zero: 1234567 by 100 gives 12345, and -150 by 100 gives -1. A
    // divisor of 0 or less leaves the whole part undivided.
    return FormatNumber(numbers, 0, static_cast<double>(divisor > 0 ? whole / divisor : whole));
}

double AccDistRows::AverageOfWholes(long long value, long long volume)
{
    // Both sums are converted before dividing, so 7 over 2 gives 3.5 and not 3.
    return volume > 0 ? static_cast<double>(value) / static_cast<double>(volume) : 0.0;
}

std::string AccDistRows::Path(const State& query)
{
    std::string path = "/bdrD?stock=" + PercentEncode(query.code) + "&start=" + PercentEncode(query.start) +
                       "&end=" + PercentEncode(query.end);
    if (query.fd == 1 || query.fd == 2)
        path.append("&fd=").append(AccDistFd(query.fd));
    if (const char* board = AccDistBoard(query.board))
        path.append("&board=").append(board);
    return path;
}

std::string AccDistRows::Compose(const State& state)
{
    const char* board = AccDistBoard(state.board);
    return state.code + "." + (board != nullptr ? board : "RG") + "." + AccDistFd(state.fd) + "." +
           state.start + "." + state.end + "[" + state.left + "][" + state.right + "]";
}

AccDistRows::State AccDistRows::Parse(const std::string& text)
{
    State state;
    std::size_t at = 0;
    // Takes the text up to the next dot and steps past it. Once the text is used up, further calls
    // give empty parts, so a short text still parses.
    const auto field = [&text, &at]()
    {
        const std::size_t dot = text.find('.', at);
        std::string part = text.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
        at = dot == std::string::npos ? text.size() : dot + 1;
        return part;
    };
    state.code = field();
    const std::string board = field();
    const std::string fd = field();
    state.start = field();
    // The end date stops at the first "[" rather than at a dot, so dots inside the settings are
    // left alone. "ABCD.NG.F.2024-01-02.2024-01-31[a][b]" gives board 2, fd 1, left "a" and right
    // "b".
    const std::size_t open = text.find('[', at);
    state.end = text.substr(at, open == std::string::npos ? std::string::npos : open - at);
    if (open != std::string::npos)
    {
        const std::size_t close = text.find(']', open);
        state.left = text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        const std::size_t open2 = close == std::string::npos ? std::string::npos : text.find('[', close);
        if (open2 != std::string::npos)
        {
            const std::size_t close2 = text.find(']', open2);
            state.right =
                text.substr(open2 + 1, close2 == std::string::npos ? std::string::npos : close2 - open2 - 1);
        }
    }
    state.board = board == "NG" ? 2 : board == "TN" ? 3 : 1;
    state.fd = fd == "F" ? 1 : fd == "D" ? 2 : 0;
    return state;
}

std::optional<std::string> AccDistRows::NormalDate(const std::string& text)
{
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    int used = 0;
    // The %n is not counted in sscanf's result, hence 3. Comparing it with the length turns down
    // trailing text: "2024-1-2" uses all 8 characters, "2024-1-2x" only 8 of 9.
    if (std::sscanf(text.c_str(), "%4d-%2u-%2u%n", &year, &month, &day, &used) != 3 ||
        used != static_cast<int>(text.size()))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    // The calendar check refuses days that do not exist, such as 2023-02-29.
    if (!date.ok() || year < 1900)
        return std::nullopt;
    char out[40];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u", year, month, day);
    return std::string(out);
}

bool AccDistRows::Asks(const State& state)
{
    return !state.code.empty() && NormalDate(state.start) && NormalDate(state.end);
}
