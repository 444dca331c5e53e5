/*
 * Turns reply text into table rows, name-map entries and search texts. The stock and broker
 * replies share ReadDataLines, which parses a line, hands its "data" member to a lambda and lets
 * the returned LineOutcome decide whether the search rebuild is finished or abandoned. The
 * one-day, ETF and server replies have their own parsing and checks. Rows are written between
 * BeginRow or FindOrBeginRow and CommitRow, under the table's lock. The one-day loader copies its
 * cells from the stock table, so a stock has to be loaded there first.
 */
#include "engine/reference/ReferenceListParser.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include <rapidjson/document.h>

#include "engine/reference/SearchDatabase.h"
#include "tables/DataTable.h"
#include "transport/ReplyLines.h"

namespace
{
using JsonValue = rapidjson::Value;

/// Parses without recursion, so a hostile nesting depth cannot exhaust the stack.
bool ParseJson(rapidjson::Document& doc, std::string_view text)
{
    // The length is passed because a line is a slice of the reply with no terminator of its own.
    // Text left over after the first JSON value also counts as a parse error.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return !doc.HasParseError();
}

/// The value of the last member of that name: when a name occurs twice in one
/// object, the later value counts.
const JsonValue* LastMember(const JsonValue& object, const char* name)
{
    // `object` must be a JSON object. The whole member list is walked without an early exit, which
    // makes the last match win: {"data":1,"data":2} yields 2. The pointer refers into the parsed
    // document and is good only until that document is parsed again.
    const JsonValue* found = nullptr;
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it)
    {
        if (it->name == name)
            found = &it->value;
    }
    return found;
}

// The text of a JSON string, or an empty text for any other type, so a cell of the wrong type does
// not fail the line. The explicit length keeps text behind an embedded null character.
std::string Text(const JsonValue& value)
{
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : std::string();
}

/// A JSON number as an integer of type T: a fraction is cut toward zero and a
/// value out of T's range is held at its nearest end.
template <typename T>
T ToInteger(const JsonValue& value)
{
    constexpr T low = std::numeric_limits<T>::min();
    constexpr T high = std::numeric_limits<T>::max();
    // Whole numbers are compared as 64-bit values before the cast, so with a 32-bit T 3000000000
    // becomes 2147483647 instead of wrapping.
    if (value.IsInt64())
    {
        const std::int64_t v = value.GetInt64();
        return v < low ? low : (v > high ? high : static_cast<T>(v));
    }
    // A value that is unsigned 64-bit but failed the signed test above lies beyond the signed
    // 64-bit maximum, hence above the range of both types used here.
    if (value.IsUint64())
        return high;
    if (!value.IsNumber())
        return 0;
    const double d = value.GetDouble();
    // Casting a double outside T's range is undefined behaviour, so both ends are tested first.
    // For 64 bits `high` rounds up to 2^63 as a double, which is why the test is >= and not >.
    // Inside the range -2.7 becomes -2.
    if (d <= static_cast<double>(low))
        return low;
    if (d >= static_cast<double>(high))
        return high;
    return static_cast<T>(d);
}

// Any value that is not a number counts as 0.
double ToDouble(const JsonValue& value)
{
    return value.IsNumber() ? value.GetDouble() : 0.0;
}

// Only a JSON true gives 1; the number 1 or the text "true" gives 0.
short Flag(const JsonValue& value)
{
    return value.IsTrue() ? short(1) : short(0);
}

/// The cells of a stock-list row that the one-day list copies.
struct StockCells
{
    std::string Name;
    float Previous = 0;
    short Sector = 0;
    std::string SubSector;
    int Colour = 0;
    short Lq45 = 0;
    short Syariah = 0;
    int SharesLot = 0;
    double TotalShares = 0;
    std::string Remarks;
    std::string Remarks2;
};

// Call while holding the lock of the table that owns the row. The cells come back by value, so the
// caller can release that lock before it takes another table's.
StockCells ReadStockCells(const DataRow& row)
{
    namespace C = StockListColumn;
    StockCells cells;
    row.GetString(C::Name, cells.Name);
    row.GetFloat(C::Previous, cells.Previous);
    row.GetShort(C::Sector, cells.Sector);
    row.GetString(C::SubSector, cells.SubSector);
    row.GetInt(C::Colour, cells.Colour);
    row.GetShort(C::Lq45, cells.Lq45);
    row.GetShort(C::Syariah, cells.Syariah);
    row.GetInt(C::SharesLot, cells.SharesLot);
    row.GetDouble(C::TotalShares, cells.TotalShares);
    row.GetString(C::Remarks, cells.Remarks);
    row.GetString(C::Remarks2, cells.Remarks2);
    return cells;
}

/// Finds the row of a text key, or begins a new one with its key set.
/// Call under the table's lock and end with CommitRow.
DataRow* FindOrBeginRow(DataTable& table, int keyColumn, const std::string& key, bool& isNew)
{
    DataRow* row = table.FindRow(key);
    // `isNew` lets the caller fill some cells only when the row is created and leave them alone on
    // a reload.
    isNew = row == nullptr;
    if (isNew)
    {
        row = table.BeginRow();
        row->SetString(keyColumn, key);
    }
    return row;
}

// What a line's reader tells ReadDataLines to do. Stop still finishes the rebuild and returns 1,
// while Fail abandons it and returns -1.
enum class LineOutcome
{
    Next, ///< read the next line
    Stop, ///< the reply ends here, as read
    Fail, ///< the line breaks the format: the load ends with -1
};

/// Reads a reply of {"data": ...} lines while rebuilding a search database:
/// a line that is not JSON ends the reply, one that is not an object is
/// skipped, and `take` reads the "data" member of each other line (nullptr
/// when there is none). A failed line drops the rebuilt database, so the
/// search keeps the last complete one.
template <typename TakeLine>
int ReadDataLines(const std::string& reply, SearchDatabase& search, TakeLine take)
{
    search.BeginRebuild();
    // A line that throws (memory short of a huge reply) leaves no rebuild
    // files behind; a finished or abandoned rebuild makes this a no-op.
    const struct AbandonOnThrow
    {
        SearchDatabase& search;
        ~AbandonOnThrow() { search.AbandonRebuild(); }
    } abandon{search};
    ReplyLines lines(reply);
    std::string_view line;
    // One document serves all lines, so the value handed to `take` must not be kept after `take`
    // returns; the next parse replaces it.
    rapidjson::Document doc;
    while (lines.Next(line))
    {
        // Leaving the loop here still reaches FinishRebuild, so the entries of the earlier lines
        // are kept and the result is 1.
        if (!ParseJson(doc, line))
            break;
        if (!doc.IsObject())
            continue;
        const LineOutcome outcome = take(LastMember(doc, "data"));
        if (outcome == LineOutcome::Stop)
            break;
        if (outcome == LineOutcome::Fail)
        {
            search.AbandonRebuild();
            return -1;
        }
    }
    search.FinishRebuild();
    return 1;
}

/// The checks a "stockInit" line must pass before any element is read.
bool IsWellFormedStockLine(const JsonValue* data)
{
    // The size is tested before any index is used, and 11 is needed because the loader reads up to
    // element 10.
    if (data == nullptr || !data->IsArray() || data->Size() < 11)
        return false;
    const JsonValue& d = *data;
    // Elements 2, 5 and 10 are not checked here. The loader skips a line whose element 2 is no
    // string, and Text turns a non-string 5 or 10 into an empty cell.
    return d[3].IsNumber() && d[4].IsNumber() && d[8].IsNumber() && d[9].IsNumber() && d[6].IsBool() &&
           d[7].IsBool() && d[0].IsString() && d[1].IsString();
}
} // namespace

std::string ReferenceListParser::NameKey(const std::string& name)
{
    std::string key;
    key.reserve(name.size());
    for (const char c : name)
    {
        // Only ASCII letters and white space are touched, without regard to the locale, so the
        // bytes of multi-byte UTF-8 characters pass through unchanged. "Abc Def\tTbk" becomes
        // "ABCDEFTBK". Different names can give the same key; the maps then keep the first code.
        switch (c)
        {
        case ' ':
        case '\t':
        case '\n':
        case '\v':
        case '\f':
        case '\r':
            break;
        default:
            key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return key;
}

std::string ReferenceListParser::CutName(std::string name)
{
    if (name.size() <= LongestName)
        return name;
    // Back to the start of the character the cut would split.
    std::size_t cut = LongestName;
    // `name[cut]` is the first byte to be dropped. While it is a UTF-8 continuation byte (binary
    // 10xxxxxx) the character began earlier. A three-byte character at bytes 199 to 201 moves the
    // cut from 200 to 199 and is dropped whole.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    name.resize(cut);
    // resize alone keeps the old capacity, so this asks for the buffer of an overlong name to be
    // given back.
    name.shrink_to_fit();
    return name;
}

int ReferenceListParser::BrokerColour(int type)
{
    // The values are in 0x00BBGGRR order: 0x00FFFF is full green and red without blue, hence
    // yellow and not cyan.
    switch (type)
    {
    case 1:
        return 0x00FFFF;
    case 2:
        return 0x7FFF00;
    default:
        return 0xFF00FF;
    }
}

int ReferenceListParser::LoadStockList(const std::string& reply, DataTable& stocks, SearchDatabase& search,
                                       NameToCodeMap& nameToCode, const SectorColourMap& sectorColours)
{
    namespace C = StockListColumn;
    return ReadDataLines(
        reply, search,
        [&](const JsonValue* data)
        {
            // A malformed line ends the load, but rows and name-map entries of earlier lines stay;
            // only the rebuilt search database is dropped.
            if (!IsWellFormedStockLine(data))
                return LineOutcome::Fail;
            const JsonValue& d = *data;
            // Lines of another board, or without a text name, are skipped before anything is
            // stored, so they reach neither the table, the map nor the search.
            if (Text(d[1]) != "RG" || !d[2].IsString())
                return LineOutcome::Next;

            const std::string code = Text(d[0]);
            // The name is cut before the key is made, so the table, the map and the search all
            // work from the same shortened name.
            const std::string name = ReferenceListParser::CutName(Text(d[2]));
            const std::string key = NameKey(name);
            search.Insert(key);
            search.Insert(code);
            // emplace does not overwrite, so a key already in the caller's map keeps its code, on
            // a reload too.
            nameToCode.emplace(key, code);

            // The wire carries the sector as a 32-bit number; the table keeps its low 16 bits.
            const auto sector = static_cast<short>(static_cast<std::uint16_t>(ToInteger<std::int32_t>(d[4])));
            // A wire value of 65539 is stored as 3 and takes the colour of sector 3. One of 40000
            // turns negative as a short, so like 0 it is not looked up and gets no colour.
            const auto colour = sector >= 1 ? sectorColours.find(sector) : sectorColours.end();

            // Held until the lambda returns, so the row is found, filled and committed as one step
            // for other threads using the lock.
            DataTable::ScopedLock lock(stocks);
            bool isNew = false;
            DataRow* row = FindOrBeginRow(stocks, C::Code, code, isNew);
            // Set only on creation, so a reload does not reset a Remarks2 cell that has been
            // filled since.
            if (isNew)
                row->SetString(C::Remarks2, "-");
            row->SetString(C::Name, name);
            row->SetFloat(C::Previous, static_cast<float>(ToDouble(d[3])));
            row->SetShort(C::Sector, sector);
            row->SetString(C::SubSector, Text(d[5]));
            // With no colour known for the sector the cell is not written, so an existing row
            // keeps the colour it had.
            if (colour != sectorColours.end())
                row->SetInt(C::Colour, colour->second);
            row->SetShort(C::Lq45, Flag(d[6]));
            row->SetShort(C::Syariah, Flag(d[7]));
            row->SetInt(C::SharesLot, ToInteger<std::int32_t>(d[8]));
            row->SetDouble(C::TotalShares, ToDouble(d[9]));
            row->SetString(C::Remarks, Text(d[10]));
            stocks.CommitRow();
            return LineOutcome::Next;
        });
}

int ReferenceListParser::LoadOneDayStockList(const std::string& reply, const DataTable& stocks,
                                             DataTable& oneDay, NameToCodeMap& nameToCode)
{
    namespace C = StockListColumn;
    ReplyLines lines(reply);
    std::string_view line;
    rapidjson::Document doc;
    while (lines.Next(line))
    {
        // As in ReadDataLines, a line that is not JSON ends the reply with success, and a line
        // that is not an array is skipped.
        if (!ParseJson(doc, line))
            return 1;
        if (!doc.IsArray())
            continue;
        for (const JsonValue& element : doc.GetArray())
        {
            // Elements are committed one by one, so those before the bad one stay in the table,
            // even those from the same line.
            if (!element.IsObject())
                return -1;
            const JsonValue* id = LastMember(element, "id");
            const JsonValue* board = LastMember(element, "board");
            if (id == nullptr || board == nullptr || !id->IsString() || !board->IsString())
                return -1;
            if (Text(*board) != "RG")
                continue;
            const std::string idText = Text(*id);
            // The code is the part before the first dot: "ABCD.RG" gives "ABCD". Without a dot
            // find returns npos and substr keeps the whole text.
            const std::string code = idText.substr(0, idText.find('.'));

            // Copied out first: the two tables' locks are never held together.
            StockCells cells;
            {
                DataTable::ScopedLock lock(stocks);
                const DataRow* stock = stocks.FindRow(code);
                // A stock missing from the stock list is passed over, since there are no cells to
                // copy; leaving the block also releases the stock table's lock.
                if (stock == nullptr)
                    continue;
                cells = ReadStockCells(*stock);
            }

            nameToCode.emplace(NameKey(cells.Name), code);

            DataTable::ScopedLock lock(oneDay);
            bool isNew = false;
            DataRow* row = FindOrBeginRow(oneDay, C::Code, code, isNew);
            // Copied only into a new row; a later load refreshes the other cells but leaves this
            // one as it stands.
            if (isNew)
                row->SetString(C::Remarks2, cells.Remarks2);
            row->SetString(C::Name, cells.Name);
            row->SetFloat(C::Previous, cells.Previous);
            row->SetShort(C::Sector, cells.Sector);
            row->SetString(C::SubSector, cells.SubSector);
            row->SetInt(C::Colour, cells.Colour);
            row->SetShort(C::Lq45, cells.Lq45);
            row->SetShort(C::Syariah, cells.Syariah);
            row->SetInt(C::SharesLot, cells.SharesLot);
            row->SetDouble(C::TotalShares, cells.TotalShares);
            row->SetString(C::Remarks, cells.Remarks);
            oneDay.CommitRow();
        }
    }
    return 1;
}

int ReferenceListParser::LoadBrokerList(const std::string& reply, DataTable& brokers, SearchDatabase& search,
                                        NameToCodeMap& nameToCode)
{
    namespace C = BrokerListColumn;
    return ReadDataLines(reply, search,
                         [&](const JsonValue* data)
                         {
                             // A line without "data" ends the broker reply normally with result 1,
                             // whereas the stock reply treats it as a format error.
                             if (data == nullptr)
                                 return LineOutcome::Stop;
                             if (!data->IsArray() || data->Size() < 3 || !(*data)[0].IsString() ||
                                 !(*data)[1].IsString() || !(*data)[2].IsNumber())
                                 return LineOutcome::Fail;
                             const std::string code = Text((*data)[0]);
                             const std::string name = ReferenceListParser::CutName(Text((*data)[1]));
                             const int type = ToInteger<std::int32_t>((*data)[2]);
                             const std::string key = NameKey(name);
                             // Only the name key becomes search text here; the stock loader
                             // inserts the code as well.
                             search.Insert(key);
                             nameToCode.emplace(key, code);

                             DataTable::ScopedLock lock(brokers);
                             bool isNew = false;
                             DataRow* row = FindOrBeginRow(brokers, C::Code, code, isNew);
                             row->SetString(C::Name, name);
                             row->SetInt(C::Type, type);
                             // The colour follows from the type alone, so both cells are written
                             // together to stay in step.
                             row->SetInt(C::Colour, BrokerColour(type));
                             brokers.CommitRow();
                             return LineOutcome::Next;
                         });
}

int ReferenceListParser::LoadEtfList(const std::string& reply, DataTable& etfs)
{
    namespace C = EtfListColumn;
    rapidjson::Document doc;
    // The whole reply is parsed as one document, so a syntax error anywhere in it gives -1 before
    // any row is added.
    if (!ParseJson(doc, reply) || !doc.IsArray())
        return -1;
    for (const JsonValue& etf : doc.GetArray())
    {
        if (!etf.IsObject())
            continue;
        const auto text = [&etf](const char* name)
        {
            const JsonValue* v = LastMember(etf, name);
            return v ? Text(*v) : std::string();
        };
        const auto number = [&etf](const char* name)
        {
            const JsonValue* v = LastMember(etf, name);
            return v ? ToDouble(*v) : 0.0;
        };
        // The unnamed second parameter only carries the type: passing std::int32_t{} or
        // std::int64_t{} selects the range ToInteger clamps to.
        const auto integer = [&etf]<typename T>(const char* name, T)
        {
            const JsonValue* v = LastMember(etf, name);
            return v ? ToInteger<T>(*v) : T(0);
        };
        const std::string id = text("ETFId");

        DataTable::ScopedLock lock(etfs);
        // The check runs per element, so an id that occurs twice in one reply is added once, with
        // the values of its first occurrence.
        if (etfs.FindRow(id) != nullptr)
            continue;
        DataRow* row = etfs.BeginRow();
        row->SetString(C::Id, id);
        row->SetString(C::Description, text("Description"));
        row->SetString(C::BufAccount, text("BufAccount"));
        row->SetString(C::DealerId, text("DealerId"));
        row->SetString(C::TradeAccount, text("TradeAccount"));
        row->SetFloat(C::BuyUpPrice, static_cast<float>(number("BUpPrice")));
        row->SetFloat(C::SellDiscountPrice, static_cast<float>(number("SDiscPrice")));
        row->SetFloat(C::Spread, static_cast<float>(number("Spread")));
        row->SetInt(C::Flags, integer("Flags", std::int32_t{}));
        row->SetInt64(C::Cash, integer("Cash", std::int64_t{}));
        row->SetInt(C::MaxCU, integer("MaxCU", std::int32_t{}));
        row->SetInt(C::UnitSize, integer("UnitSize", std::int32_t{}));
        etfs.CommitRow();
    }
    return 1;
}

int ReferenceListParser::ChooseStreamServer(const std::string& reply, const std::string& configuredPort,
                                            const std::string& fallbackHost, const std::string& fallbackPort,
                                            std::string& host, std::string& port)
{
    ReplyLines lines(reply);
    std::string_view first;
    // No first line at all means an empty reply, the one case in which `configuredPort` is not
    // used.
    if (!lines.Next(first))
    {
        host = fallbackHost;
        port = fallbackPort;
        return 1;
    }
    rapidjson::Document doc;
    // Only the first line is parsed. Element 3 must be an integer for the line to count, yet the
    // port comes from `configuredPort`. Both outputs are written after these checks, so they are
    // untouched on -1.
    if (!ParseJson(doc, first) || !doc.IsArray() || doc.Size() < 4 || !doc[1].IsString() || !doc[3].IsInt())
        return -1;
    host = Text(doc[1]);
    port = configuredPort;
    return 1;
}
