/*
 * Turns a reply of JSON lines into rows of one of two table layouts, chosen by the page. Each line
 * is parsed on its own, and each element of its "Result" array is read completely into an Element
 * before the table is touched, so a malformed element leaves no partial row. The Figure lists tie
 * JSON members to columns and drive both the reading and the writing. DeclareTable must have set
 * up the table for the same page before Read, which appends rows and does not clear old ones.
 */
#include "panels/account/core/PnlReply.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <rapidjson/document.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include "tables/DataTable.h"
#include "transport/ReplyLines.h"

namespace
{
using PnlReply::Page;

// A key's position is its column number, so the order must match the column enumerators of
// PnlReply.
constexpr const char* kOutKeys[] = {"ID",       "ACCOUNT",    "TRANSDATE", "DESCRIPTION", "STATUS",  "STOCK",
                                    "BS",       "SHARES",     "PRICE",     "VALUE",       "AVERAGE", "PROFIT",
                                    "NETVALUE", "NETAVERAGE", "NETPROFIT", "GAINPCT"};
constexpr const char* kJournalKeys[] = {
    "ID",          "ACCOUNT", "TRANSDATE",  "DESCRIPTION", "STATUS",       "STOCK",   "BS",
    "SHARES",      "PRICE",   "COMMISSION", "SALESTAX",    "TVOLUME",      "VALUE",   "TVALUE",
    "AVGBUYPRICE", "PROFIT",  "NVALUE",     "NTVALUE",     "NAVGBUYPRICE", "NPROFIT", "GAINPCT"};
// These catch a missing or an extra key, but not two keys that changed places.
static_assert(std::size(kOutKeys) == PnlReply::OutGainPercent + 1);
static_assert(std::size(kJournalKeys) == PnlReply::JournalGainPercent + 1);

// The journal description whose element may come without "BuySell"; it is compared exactly.
constexpr std::string_view kBeginningBalance = "Beg. Balance";

// Columns 0, 2 and 4 have the same types in both layouts. Of the rest, those before doublesFrom
// are text: with 7 these are columns 1, 3, 5 and 6, and SHARES is the first double.
short TypeOf(std::size_t column, std::size_t doublesFrom)
{
    switch (column)
    {
    case 0:
        return ColumnType::Int64;
    case 2:
        // A date alone: the server's dates carry no time worth a column.
        return ColumnType::Date;
    case 4:
        return ColumnType::Int;
    default:
        return column >= doublesFrom ? ColumnType::Double : ColumnType::Text;
    }
}

/// One numeric member and the column it fills, coloured by sign or not.
struct Figure
{
    const char* member;
    int column;
    bool coloured;
};

// Entry i also names slot i of Element::figures, so an element must be written with the same list
// it was read with.
constexpr std::array<Figure, 9> kOutFigures{{
    {"SharesVolume", PnlReply::OutShares, false},
    {"Price", PnlReply::OutPrice, false},
    {"Value", PnlReply::OutValue, false},
    {"AvgBuyPrice", PnlReply::OutAverage, false},
    {"ProfitLoss", PnlReply::OutProfit, true},
    {"NetValue", PnlReply::OutNetValue, false},
    {"NetAvgBuyPrice", PnlReply::OutNetAverage, false},
    {"NetProfitLoss", PnlReply::OutNetProfit, true},
    {"GainPercent", PnlReply::OutGainPercent, true},
}};

// The journal reads "Value" before "TotalVolume", whose columns run the other way.
constexpr std::array<Figure, 14> kJournalFigures{{
    {"SharesVolume", PnlReply::JournalShares, false},
    {"Price", PnlReply::JournalPrice, false},
    {"Commission", PnlReply::JournalCommission, false},
    {"SalesTax", PnlReply::JournalSalesTax, false},
    {"Value", PnlReply::JournalValue, false},
    {"TotalVolume", PnlReply::JournalTotalVolume, false},
    {"TotalValue", PnlReply::JournalTotalValue, false},
    {"AvgBuyPrice", PnlReply::JournalAvgBuyPrice, false},
    {"ProfitLoss", PnlReply::JournalProfit, true},
    {"NetValue", PnlReply::JournalNetValue, false},
    {"NetTotalValue", PnlReply::JournalNetTotalValue, false},
    {"NetAvgBuyPrice", PnlReply::JournalNetAvgBuyPrice, false},
    {"NetProfitLoss", PnlReply::JournalNetProfit, true},
    {"GainPercent", PnlReply::JournalGainPercent, true},
}};

const rapidjson::Value* Member(const rapidjson::Value& element, const char* name)
{
    // The result points into the parsed document and is valid only as long as that document is.
    const auto found = element.FindMember(name);
    return found == element.MemberEnd() ? nullptr : &found->value;
}

std::optional<std::string_view> PnlText(const rapidjson::Value& element, const char* name)
{
    // An absent or non-string member gives nullopt, while an empty string is a value. ReadElement
    // rejects an element for the first but not for the second.
    const rapidjson::Value* value = Member(element, name);
    if (value == nullptr || !value->IsString())
        return std::nullopt;
    return std::string_view(value->GetString(), value->GetStringLength());
}

std::optional<double> Number(const rapidjson::Value& element, const char* name)
{
    const rapidjson::Value* value = Member(element, name);
    if (value == nullptr || !value->IsNumber())
        return std::nullopt;
    return value->GetDouble();
}

/// The date part of the server's text; a text the date parser cannot read is no date.
wxDateTime PnlDateOf(std::string_view text)
{
    // An unreadable date gives an invalid value and does not reject the element.
    wxDateTime date;
    if (!date.ParseDate(wxString::FromUTF8(text.data(), text.size())))
        return wxDateTime();
    return date;
}

/// Everything an element gives, read before the table is touched.
struct Element
{
    // The views borrow their characters from the parsed line, so an Element must be written out
    // before that line's document is destroyed.
    std::string_view account;
    std::string_view stock;
    std::string_view description;
    std::string_view buySell;
    wxDateTime date;
    int status = 0;
    // Sized for the journal's 14 figures; the Out page uses the first 9 and leaves the others at
    // 0.
    std::array<double, kJournalFigures.size()> figures{};
};

/// False for an element of another shape: a member missing or of another type.
template <std::size_t N>
bool ReadFigures(const rapidjson::Value& element, const std::array<Figure, N>& figures, Element& read)
{
    for (std::size_t i = 0; i < N; ++i)
    {
        // One missing or non-numeric figure rejects the whole element. The slots filled so far do
        // no harm, because the caller then drops the Element.
        const std::optional<double> number = Number(element, figures[i].member);
        if (!number)
            return false;
        read.figures[i] = *number;
    }
    return true;
}

std::optional<Element> ReadElement(Page page, const rapidjson::Value& element)
{
    if (!element.IsObject())
        return std::nullopt;
    Element read;
    const auto account = PnlText(element, "ClientNo");
    const auto stock = PnlText(element, "SharesCode");
    const auto date = PnlText(element, "TransDate");
    const auto description = PnlText(element, "TransDesc");
    if (!account || !stock || !date || !description)
        return std::nullopt;
    read.account = *account;
    read.stock = *stock;
    read.description = *description;
    read.date = PnlDateOf(*date);
    if (page == Page::Out)
    {
        const rapidjson::Value* status = Member(element, "VoucherSts");
        const auto buySell = PnlText(element, "BuySell");
        // The status must be a whole number that fits an int; 1.5 or a text rejects the element.
        if (status == nullptr || !status->IsInt() || !buySell || !ReadFigures(element, kOutFigures, read))
            return std::nullopt;
        read.status = status->GetInt();
        read.buySell = *buySell;
        return read;
    }
    // An opening balance is let through without "BuySell", which then stays empty. Its figures are
    // still required like those of other journal elements.
    if (read.description != kBeginningBalance)
    {
        const auto buySell = PnlText(element, "BuySell");
        if (!buySell)
            return std::nullopt;
        read.buySell = *buySell;
    }
    if (!ReadFigures(element, kJournalFigures, read))
        return std::nullopt;
    return read;
}

int DescriptionColour(std::string_view description)
{
    // The match is exact, so "sell" in lower case or an opening balance falls through to Yellow.
    if (description == "Sell")
        return PnlReply::Green;
    if (description == "Buy")
        return PnlReply::Red;
    return PnlReply::Yellow;
}

template <std::size_t N>
void WriteFigures(DataRow& row, const std::array<Figure, N>& figures, const Element& read)
{
    for (std::size_t i = 0; i < N; ++i)
    {
        row.SetDouble(figures[i].column, read.figures[i]);
        // The colour comes from the same number that was just written, so each coloured cell shows
        // its own sign.
        if (figures[i].coloured)
            row.SetTextColour(figures[i].column, PnlReply::SignColour(read.figures[i]));
    }
}

void WriteRow(Page page, DataTable& table, const Element& read)
{
    // The lock covers one row, not the whole reply, so other threads may get at the table between
    // two rows.
    DataTable::ScopedLock lock(table);
    // The id is the number of rows already there: the first row gets 0, and a second reply read
    // into a table of 5 rows goes on with 5. Counting under the lock keeps another thread that
    // locks the table from adding a row in between and ending up with the same key.
    const auto id = static_cast<std::int64_t>(table.GetRowCount());
    DataRow* row = table.BeginRow();
    // Both tables share the leading columns' places.
    row->SetInt64(PnlReply::OutId, id);
    row->SetString(PnlReply::OutAccount, read.account);
    row->SetDateTime(PnlReply::OutTransDate, read.date);
    row->SetString(PnlReply::OutDescription, read.description);
    row->SetString(PnlReply::OutStock, read.stock);
    row->SetString(PnlReply::OutBuySell, read.buySell);
    if (page == Page::Out)
    {
        row->SetInt(PnlReply::OutStatus, read.status);
        WriteFigures(*row, kOutFigures, read);
    }
    else
    {
        // The journal reads no status from its elements, so the shared column gets a fixed 0.
        row->SetInt(PnlReply::JournalStatus, 0);
        row->SetTextColour(PnlReply::JournalDescription, DescriptionColour(read.description));
        WriteFigures(*row, kJournalFigures, read);
    }
    table.CommitRow();
}
} // namespace

int PnlReply::SignColour(double value)
{
    // Zero is neither gain nor loss and takes Yellow.
    if (value > 0)
        return Green;
    return value < 0 ? Red : Yellow;
}

void PnlReply::DeclareTable(Page page, DataTable& table)
{
    // Adds columns without a Reset first, so the column numbers hold only for a table that has
    // none yet.
    const bool out = page == Page::Out;
    const std::size_t count = out ? std::size(kOutKeys) : std::size(kJournalKeys);
    for (std::size_t column = 0; column < count; ++column)
    {
        const char* key = out ? kOutKeys[column] : kJournalKeys[column];
        // SHARES is column 7 in both layouts, and the columns from there on are doubles.
        table.AddColumn(TypeOf(column, 7), key, "", false, 40);
    }
    table.SetKeyColumn(0);
}

std::optional<std::string> PnlReply::Read(Page page, const std::string& reply, DataTable& table)
{
    ReplyLines lines(reply);
    for (std::string_view text; lines.Next(text);)
    {
        // A fresh document for each line. The Elements read below borrow from it and are written
        // before this pass of the loop ends.
        rapidjson::Document line;
        line.Parse(text.data(), text.size());
        // A line that is not JSON ends the reading, but rows written from earlier lines stay in
        // the table. The text returned is the page's prefix with RapidJSON's error number, so
        // error 3 on the Out page gives "ProcessPnL: 3".
        if (line.HasParseError())
            return std::string(page == Page::Out ? "ProcessPnL: " : "ProcessPnLStockJournal: ") +
                   std::to_string(static_cast<int>(line.GetParseError()));
        // Valid JSON of another shape, or a line whose "IsSuccess" is not true, is passed over
        // without an error.
        if (!line.IsObject())
            continue;
        const rapidjson::Value* success = Member(line, "IsSuccess");
        const rapidjson::Value* result = Member(line, "Result");
        if (success == nullptr || !success->IsBool() || !success->GetBool() || result == nullptr ||
            !result->IsArray())
            continue;
        for (const rapidjson::Value& element : result->GetArray())
        {
            const std::optional<Element> read = ReadElement(page, element);
            // Elements left out here take no id, so the numbering has no gaps.
            if (!read || read->account.empty() || read->stock.empty())
                continue;
            WriteRow(page, table, *read);
        }
    }
    // No error text means only that the lines could be parsed; the reply may still have added no
    // rows.
    return std::nullopt;
}
