/*
 * Asks for and reads the broker figures of one stock over a range of days. Body writes the JSON
 * request; Read checks the reply's status and shape, then passes each usable element to
 * WriteBroker, which reads four sides, adds them up to a total group and fills one table row keyed
 * by the broker code. The table is locked for one broker at a time, so a reader on another thread
 * can see it partly filled. The caller must empty it before Read, because rows already there stay
 * unless the reply names their broker.
 */
#include "panels/market/core/DateRangeSummary.h"

#include <array>
#include <cstdint>
#include <limits>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/stream/StreamColour.h"
#include "tables/DataTable.h"

namespace
{
// One side's figures of one investor group.
struct Side
{
    // Kept in 64 bits so that adding the domestic and foreign counts does not wrap an int; the cut
    // to an int comes last, in WriteGroup.
    std::int64_t frequency = 0;
    double volume = 0;
    double value = 0;
};

struct Group
{
    Side buy;
    Side sell;
};

// The server's contract: values and volumes are written as floating-point
// numbers and frequencies as whole numbers; a figure of the other form is
// not one the server sent and counts nothing.
double ReadFigure(const rapidjson::Value& element, const char* key)
{
    // The parser stores 1500.0 and 1.5e3 as doubles but 1500 as an integer, so the last of these
    // reads as 0.
    const auto member = element.FindMember(key);
    return member != element.MemberEnd() && member->value.IsDouble() ? member->value.GetDouble() : 0.0;
}

std::int64_t ReadCount(const rapidjson::Value& element, const char* key)
{
    // A missing member, a text and 12.0 all read as 0, as does a whole number too large for a
    // signed 64-bit integer.
    const auto member = element.FindMember(key);
    return member != element.MemberEnd() && member->value.IsInt64() ? member->value.GetInt64() : 0;
}

Side ReadSide(const rapidjson::Value& element, const std::string& prefix)
{
    Side side;
    // The prefix picks the investor group and the direction: "dbuy" reads "dbuy_freq", "dbuy_vol"
    // and "dbuy_val".
    side.frequency = ReadCount(element, (prefix + "_freq").c_str());
    side.volume = ReadFigure(element, (prefix + "_vol").c_str());
    side.value = ReadFigure(element, (prefix + "_val").c_str());
    return side;
}

Side Sum(const Side& a, const Side& b)
{
    return Side{a.frequency + b.frequency, a.volume + b.volume, a.value + b.value};
}

double Average(const Side& side)
{
    // Value per share: a value of 50000 over a volume of 100 gives 500. Without volume the average
    // is 0, which avoids a division by zero.
    return side.volume > 0 ? side.value / side.volume : 0.0;
}

int ClampedCount(std::int64_t count)
{
    // The grid's frequency columns hold ints; no broker trades a stock two
    // billion times, but a corrupt figure must not wrap into a negative one.
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    // 3000000000 becomes 2147483647. The comparison is done in 64 bits, before the cast, since
    // afterwards the excess could no longer be seen.
    return static_cast<int>(count > kMax ? kMax : count < kMin ? kMin : count);
}

// Columns of one group: frequency, volume, value and average of buys and
// sells, then the net volume and value.
void WriteGroup(DataRow& row, int first, const Group& group)
{
    row.SetInt(first, ClampedCount(group.buy.frequency));
    row.SetDouble(first + 1, group.buy.volume);
    row.SetDouble(first + 2, group.buy.value);
    row.SetDouble(first + 3, Average(group.buy));
    row.SetInt(first + 4, ClampedCount(group.sell.frequency));
    row.SetDouble(first + 5, group.sell.volume);
    row.SetDouble(first + 6, group.sell.value);
    row.SetDouble(first + 7, Average(group.sell));
    row.SetDouble(first + 8, group.buy.volume - group.sell.volume);
    row.SetDouble(first + 9, group.buy.value - group.sell.value);
    // The net columns take their colour from the two amounts compared, buys first, so the colour
    // and the sign of the difference rest on the same figures.
    row.SetTextColour(first + 8, StreamColour::Direction(group.buy.volume, group.sell.volume));
    row.SetTextColour(first + 9, StreamColour::Direction(group.buy.value, group.sell.value));
}

constexpr int kCodeColumn = 0;
// Must match the number of cells WriteGroup fills, offsets 0 to 9; a further figure there needs
// this stride and the table's columns widened together.
constexpr int kGroupColumns = 10;

void WriteBroker(DataTable& summary, const rapidjson::Value& element, const std::string& code,
                 const DateRangeSummary::BrokerColour& colourOf)
{
    const Group domestic{ReadSide(element, "dbuy"), ReadSide(element, "dsell")};
    const Group foreign{ReadSide(element, "fbuy"), ReadSide(element, "fsell")};
    // The total is computed here from the two groups and not read from the reply. Its averages
    // then follow from the summed value and volume, so they are weighted by volume.
    const Group total{Sum(domestic.buy, foreign.buy), Sum(domestic.sell, foreign.sell)};
    const std::array<const Group*, 3> groups = {&total, &domestic, &foreign};

    // Looked up before the table's lock: the broker list has a lock of its own.
    const int colour = colourOf ? colourOf(code).value_or(0) : 0;

    // Held from the lookup to the commit, so the row pointer stays valid and no other holder of
    // the lock sees a half-written row.
    DataTable::ScopedLock lock(summary);
    DataRow* row = summary.FindRow(code);
    const bool known = row != nullptr;
    if (!known)
    {
        // Code and colour are written for a new row alone; a broker that is already in the table
        // keeps the colour it first got.
        row = summary.BeginRow();
        row->SetString(kCodeColumn, code);
        row->SetTextColour(kCodeColumn, colour != 0 ? colour : StreamColour::White);
    }
    // The groups start at columns 1, 11 and 21, so the last figure, the foreign net value, lands
    // in column 30.
    for (std::size_t g = 0; g < groups.size(); ++g)
        WriteGroup(*row, 1 + static_cast<int>(g) * kGroupColumns, *groups[g]);
    // A known row was overwritten in place, so the version is raised by hand; a row from BeginRow
    // is finished by CommitRow once its cells are filled.
    if (known)
        summary.IncrementVersion();
    else
        summary.CommitRow();
}
} // namespace

std::string DateRangeSummary::Body(const std::string& code, const std::string& board,
                                   const std::string& startDate, const std::string& endDate)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartObject();
    for (const auto& [key, value] : {std::pair<const char*, const std::string&>{"code", code},
                                     {"board", board},
                                     {"startdate", startDate},
                                     {"enddate", endDate}})
    {
        // The writer escapes quotes and control characters, so any text given as a code or board
        // still yields well-formed JSON.
        json.Key(key);
        json.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    }
    json.EndObject();
    return buffer.GetString();
}

DateRangeSummary::Outcome DateRangeSummary::Read(int status, const std::string& reply, DataTable& summary,
                                                 const BrokerColour& colourOf)
{
    Outcome outcome;
    // These early returns leave the outcome at its defaults, not read and without notes, so the
    // caller cannot tell a failed request from a malformed reply.
    if (status != 200 || reply.empty())
        return outcome;
    rapidjson::Document document;
    document.Parse(reply.data(), reply.size());
    if (document.HasParseError() || !document.IsObject())
        return outcome;
    const auto result = document.FindMember("result");
    if (result != document.MemberEnd() && result->value.IsBool() && result->value.GetBool())
    {
        const auto data = document.FindMember("data");
        if (data == document.MemberEnd() || !data->value.IsArray())
            return outcome;
        // Set before the elements are looked at: an empty array, or one whose elements are all
        // skipped, still counts as read.
        outcome.read = true;
        for (const rapidjson::Value& element : data->value.GetArray())
        {
            if (!element.IsObject())
                continue;
            // Both members must be texts or the element is skipped, but the board's value is not
            // compared with the board that was asked for.
            const auto broker = element.FindMember("broker");
            const auto board = element.FindMember("board");
            if (broker == element.MemberEnd() || !broker->value.IsString() || board == element.MemberEnd() ||
                !board->value.IsString())
                continue;
            WriteBroker(summary, element,
                        std::string(broker->value.GetString(), broker->value.GetStringLength()), colourOf);
        }
        return outcome;
    }
    // Reached when "result" is false, missing or not a boolean; a true result without a "data"
    // array has already returned without notes.
    const auto notes = document.FindMember("notes");
    if (notes != document.MemberEnd() && notes->value.IsString())
        outcome.notes = std::string(notes->value.GetString(), notes->value.GetStringLength());
    return outcome;
}
