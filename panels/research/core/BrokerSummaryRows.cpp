/*
 * Turns a broker's trade summary reply into table rows, and also handles the notation colour
 * lookup and the panel's saved-state text. Read parses the JSON into one Stock per usable element,
 * each holding four Figures. DeclareTable lays the columns out by position and Fill writes to
 * those same positions, so a table has to be declared before it is filled. Fill gets the colour
 * for a new row's code from the callback it is handed, and StockNotationColour fits that callback
 * once its reference data is bound. ParseState and ComposeState stand apart from the table work.
 * Nothing is kept here between calls.
 */
#include "panels/research/core/BrokerSummaryRows.h"

#include <cmath>
#include <cstdlib>

#include <rapidjson/document.h>

#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "stream/RemarkKey.h"
#include "tables/ColumnSchema.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"

namespace
{
// Red is the low byte of these values, so 0x0000FF is red and not blue; the notes beside them are
// in red, green, blue order.
constexpr int kSummaryGreen = 0x00FF00;  // (0,255,0)
constexpr int kSummaryRed = 0x0000FF;    // (255,0,0)
constexpr int kSummaryYellow = 0x00FFFF; // (255,255,0)

double SummaryNumber(const rapidjson::Value& element, const char* key)
{
    // FindMember is used because operator[] on a missing key trips an assertion in rapidjson
    // instead of giving a default.
    const auto member = element.FindMember(key);
    return member != element.MemberEnd() && member->value.IsNumber() ? member->value.GetDouble() : 0.0;
}

std::int64_t SummaryCount(const rapidjson::Value& element, const char* key)
{
    const auto member = element.FindMember(key);
    if (member == element.MemberEnd())
        return 0;
    const rapidjson::Value& value = member->value;
    // Whole numbers too large for a signed 64-bit integer but still within unsigned range are
    // neither Int64 nor Double to rapidjson, so they end at the final return and count 0.
    if (value.IsInt64())
        return value.GetInt64();
    if (value.IsDouble())
    {
        // A count written as 3.0 is still three trades; a fraction is no count.
        const double number = value.GetDouble();
        // The bound sits just under 2^63 (about 9.223e18), because casting a double outside the
        // target's range is undefined. So 3.0 gives 3, while 2.5 and 1e19 give 0.
        if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.2e18)
            return static_cast<std::int64_t>(number);
    }
    return 0;
}

BrokerSummaryRows::Figures SummaryFigures(const rapidjson::Value& element, const std::string& side)
{
    // A side of "dbuy" reads "dbuy_freq", "dbuy_vol" and "dbuy_val". The joined keys are
    // temporaries that live until the whole return expression is done, so their c_str() pointers
    // hold during the lookups.
    return {SummaryCount(element, (side + "_freq").c_str()), SummaryNumber(element, (side + "_vol").c_str()),
            SummaryNumber(element, (side + "_val").c_str())};
}

bool SummaryText(const rapidjson::Value& element, const char* key)
{
    const auto member = element.FindMember(key);
    return member != element.MemberEnd() && member->value.IsString();
}

double SummaryAverage(double value, double volume)
{
    // The test guards the division: a value of 5000 over a volume of 100 gives 50, and a volume of
    // zero or below gives 0.
    return volume > 0 ? value / volume : 0.0;
}

int SummaryNetColour(double buy, double sell)
{
    return buy > sell ? kSummaryGreen : buy < sell ? kSummaryRed : kSummaryYellow;
}

/// Columns `first`..`first + 9` from a buy and a sell side.
void SummaryWriteGroup(DataRow& row, int first, const BrokerSummaryRows::Figures& buy,
                       const BrokerSummaryRows::Figures& sell)
{
    // The offsets here follow the order of the `group` array in DeclareTable; moving a column in
    // one place means moving it in the other.
    row.SetInt(first, static_cast<int>(buy.freq));
    row.SetDouble(first + 1, buy.vol);
    row.SetDouble(first + 2, buy.val);
    row.SetDouble(first + 3, SummaryAverage(buy.val, buy.vol));
    row.SetInt(first + 4, static_cast<int>(sell.freq));
    row.SetDouble(first + 5, sell.vol);
    row.SetDouble(first + 6, sell.val);
    row.SetDouble(first + 7, SummaryAverage(sell.val, sell.vol));
    row.SetDouble(first + 8, buy.vol - sell.vol);
    // The colour is set on every write, yellow for a tie included, so a row that is overwritten
    // does not keep the colour of its earlier figures.
    row.SetTextColour(first + 8, SummaryNetColour(buy.vol, sell.vol));
    row.SetDouble(first + 9, buy.val - sell.val);
    row.SetTextColour(first + 9, SummaryNetColour(buy.val, sell.val));
}

BrokerSummaryRows::Figures SummarySum(const BrokerSummaryRows::Figures& a,
                                      const BrokerSummaryRows::Figures& b)
{
    return {a.freq + b.freq, a.vol + b.vol, a.val + b.val};
}

void SummaryWriteRow(DataRow& row, const BrokerSummaryRows::Stock& stock)
{
    // The total's averages come from the summed figures, not from the two averages. Domestic 100
    // shares for 1000 and foreign 300 for 6000 give 7000 / 400 = 17.5, where averaging 10 and 20
    // would give 15.
    SummaryWriteGroup(row, 1, SummarySum(stock.domesticBuy, stock.foreignBuy),
                      SummarySum(stock.domesticSell, stock.foreignSell));
    // Column 0 is the code, so the three groups of ten start at 1, 11 and 21, in the order total,
    // domestic, foreign.
    SummaryWriteGroup(row, 11, stock.domesticBuy, stock.domesticSell);
    SummaryWriteGroup(row, 21, stock.foreignBuy, stock.foreignSell);
}
} // namespace

BrokerSummaryRows::Reply BrokerSummaryRows::Read(int status, const std::string& body)
{
    Reply reply;
    if (status != 200 || body.empty())
        return reply;
    rapidjson::Document json;
    json.Parse(body.c_str(), body.size());
    if (json.HasParseError() || !json.IsObject())
        return reply;
    const auto result = json.FindMember("result");
    if (result == json.MemberEnd() || result->value.IsNull())
        return reply;
    // A "result" that is not a bool, such as 1 or the text "true", is treated as a refusal too,
    // and its "data" is not read. Without a text "notes" the reply then looks the same as an empty
    // one.
    if (!result->value.IsBool() || !result->value.GetBool())
    {
        const auto notes = json.FindMember("notes");
        if (notes != json.MemberEnd() && notes->value.IsString())
            reply.notes = std::string(notes->value.GetString(), notes->value.GetStringLength());
        return reply;
    }
    const auto data = json.FindMember("data");
    if (data == json.MemberEnd() || !data->value.IsArray())
        return reply;
    for (const rapidjson::Value& element : data->value.GetArray())
    {
        // The board has to be present as text but is not stored, so two elements for one stock on
        // different boards become two Stock entries with the same code.
        if (!element.IsObject() || !SummaryText(element, "stock") || !SummaryText(element, "board"))
            continue;
        Stock stock;
        stock.code = element["stock"].GetString();
        stock.domesticBuy = SummaryFigures(element, "dbuy");
        stock.domesticSell = SummaryFigures(element, "dsell");
        stock.foreignBuy = SummaryFigures(element, "fbuy");
        stock.foreignSell = SummaryFigures(element, "fsell");
        reply.stocks.push_back(std::move(stock));
    }
    return reply;
}

void BrokerSummaryRows::DeclareTable(DataTable& table)
{
    struct SummaryColumn
    {
        short type;
        const char* key;
        const char* label;
        int width;
    };
    constexpr SummaryColumn group[] = {
        {ColumnType::Int, "BFREQ", "B Freq", 60},   {ColumnType::Double, "BVOL", "B Vol", 80},
        {ColumnType::Double, "BVAL", "B Val", 100}, {ColumnType::Double, "BAVG", "B Avg", 60},
        {ColumnType::Int, "SFREQ", "S Freq", 60},   {ColumnType::Double, "SVOL", "S Vol", 80},
        {ColumnType::Double, "SVAL", "S Val", 100}, {ColumnType::Double, "SAVG", "S Avg", 60},
        {ColumnType::Double, "NVOL", "N Vol", 80},  {ColumnType::Double, "NVAL", "N Val", 100},
    };
    table.AddColumn(ColumnType::Text, "STOCK", "Code", true, 60);
    // The prefix goes on both key and label: "D" with BFREQ gives the key DBFREQ and the label "D
    // B Freq", while the empty prefix leaves both as they are. With the code column this makes 1 +
    // 3 * 10 = 31 columns.
    for (const char* prefix : {"", "D", "F"})
    {
        const std::string labelPrefix = *prefix == '\0' ? "" : std::string(prefix) + " ";
        for (const SummaryColumn& column : group)
            table.AddColumn(column.type, std::string(prefix) + column.key, labelPrefix + column.label, true,
                            column.width);
    }
    // Fill looks rows up by stock code, which is why the code column is the key.
    table.SetKeyColumn(0);
}

void BrokerSummaryRows::Fill(const std::vector<Stock>& stocks, DataTable& table,
                             const NotationColour& colourOf)
{
    // The lock covers the whole loop and therefore the calls to colourOf, so any lock the callback
    // takes is nested inside this one. No row is removed: a stock from an earlier fill that is
    // absent from `stocks` keeps its old figures.
    DataTable::ScopedLock lock(table);
    for (const Stock& stock : stocks)
    {
        if (stock.code.empty())
            continue;
        // An overwritten row keeps the code colour it was given when it was added; only its
        // figures and net colours change. The version is stepped by hand because this path does
        // not go through CommitRow.
        if (DataRow* existing = table.FindRow(stock.code))
        {
            SummaryWriteRow(*existing, stock);
            table.IncrementVersion();
            continue;
        }
        DataRow* row = table.BeginRow();
        row->SetString(0, stock.code);
        // The buffer keeps the colours of the row written before it.
        const std::optional<int> colour = colourOf ? colourOf(stock.code) : std::nullopt;
        // The colour is written even when there is none, as -1, and an unset callback is tested
        // first because calling an empty std::function throws.
        row->SetTextColour(0, colour.value_or(-1));
        SummaryWriteRow(*row, stock);
        table.CommitRow();
    }
}

std::optional<int> BrokerSummaryRows::HexColour(const std::string& description)
{
    if (description.empty())
        return std::nullopt;
    char* end = nullptr;
    // Base 16 accepts an optional "0x" prefix, leading blanks and a sign. A number too big for
    // long comes back as the largest or smallest long, which the range test below turns down.
    const long value = std::strtol(description.c_str(), &end, 16);
    // The first test catches a text with no digits and the second one with trailing characters, so
    // "FF00" gives 0x00FF00 and "FF00 x" gives none.
    if (end == description.c_str() || *end != '\0' || value < 0 || value > 0xFFFFFF)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> BrokerSummaryRows::StockNotationColour(const ReferenceData& reference,
                                                          std::string_view code)
{
    // The character at this position of REMARKS2 names the stock's colour.
    constexpr std::size_t kColourPosition = 14;
    // The remark is copied out so that the inner block can release the stock list's lock before
    // the colour table's is taken.
    std::string remarks;
    {
        const DataTable& stocks = reference.GetStockListTable();
        DataTable::ScopedLock lock(stocks);
        const DataRow* row = stocks.FindRow(code);
        if (row == nullptr)
            return std::nullopt;
        row->GetString(StockListColumn::Remarks2, remarks);
    }
    // The shortest remark that gets through has 16 characters; one of exactly 15 gives none
    // although it has a character at position 14.
    if (remarks.size() <= kColourPosition + 1)
        return std::nullopt;
    std::string description;
    {
        const DataTable& colours = reference.GetNotationColourTable();
        DataTable::ScopedLock lock(colours);
        const DataRow* row = colours.FindRow(RemarkKey(static_cast<int>(kColourPosition),
                                                       std::string_view(remarks).substr(kColourPosition, 1)));
        if (row == nullptr)
            return std::nullopt;
        row->GetString(NotationColumn::Description, description);
    }
    return HexColour(description);
}

BrokerSummaryRows::State BrokerSummaryRows::ParseState(std::string_view text)
{
    State state;
    const std::size_t dot = text.find('.');
    const std::size_t open = text.find('{');
    // A dot behind the brace belongs to the settings: "AB{x.y}" gives the broker "AB" and no
    // board. Without a brace `open` is npos, and substr then takes the whole text.
    if (dot == std::string_view::npos || (open != std::string_view::npos && open < dot))
        state.broker = text.substr(0, open);
    else
    {
        state.broker = text.substr(0, dot);
        // For "AB.RG{w}" the dot is at 2 and the brace at 5, so the board is the 5 - 2 - 1 = 2
        // characters "RG".
        state.board =
            text.substr(dot + 1, open == std::string_view::npos ? std::string_view::npos : open - dot - 1);
    }
    if (open != std::string_view::npos)
    {
        const std::string_view rest = text.substr(open + 1);
        // If the closing brace is absent, find gives npos and all the remaining text becomes the
        // settings.
        state.settings = rest.substr(0, rest.find('}'));
    }
    return state;
}

std::string BrokerSummaryRows::ComposeState(const State& state)
{
    // The dot and both braces are written even around empty parts, so an empty state becomes ".{}"
    // and parses back to three empty texts. A round trip holds only while the broker has no "." or
    // "{", the board no "{" and the settings no "}".
    return state.broker + "." + state.board + "{" + state.settings + "}";
}
