/*
 * Turns the service's JSON replies into rows of two tables, one of offerings and one of orders,
 * and into short texts for the user. A list reply is parsed first, then its elements are stored
 * one by one under a single hold of the table's lock: look the key up, begin a row if it is new,
 * fill the cells, then commit the row or raise the table's version. Cells are addressed by enum
 * value, so the column arrays here and the enums in the header must keep the same order. An
 * element that is not an object or has an empty key is passed over without stopping the rest.
 */
#include "products/eipo/core/EIPORows.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <wx/datetime.h>

#include "engine/eipo/EIPORequests.h"
#include "products/core/JsonMembers.h"
#include "products/core/ProductReply.h"
#include "tables/ColumnSchema.h"
#include "tables/DataTable.h"
#include "ui/core/NumberText.h"

namespace
{
namespace T = ColumnType;
using EIPORows::Column;

// The fallback of OfferingColour. White reads the same whichever end red and blue are on, so it
// needs no conversion to 0x00BBGGRR.
constexpr int White = 0xFFFFFF;

// The declarations of both tables, one line a column, in column order.
constexpr std::array<Column, EIPORows::IpoColumnCount> kIpoColumns{{
    {T::Int64, "SORTSEQ", 40, false},
    {T::Text, "CODE", 40, false},
    {T::Text, "NAME", 40, false},
    {T::Date, "START", 40, false},
    {T::Date, "END", 40, false},
    {T::Text, "PRICE", 40, false},
    {T::Bool, "HASW", 40, false},
    {T::Date, "ADATE", 40, false},
    {T::Int, "OPRICE", 40, false},
    {T::Date, "DDATE", 40, false},
    {T::Date, "OSTART", 40, false},
    {T::Date, "OEND", 40, false},
    {T::Int, "IPOSTAGE", 40, false},
    {T::Text, "IPOSTAGE_DESC", 40, false},
    {T::Int, "IPOSTATUS", 40, false},
    {T::Text, "IPOSTATUS_DESC", 40, false},
    {T::Int, "BACKCOLOR", 40, false},
    {T::Text, "SECTOR", 40, false},
    {T::Text, "BUSINESS", 40, false},
    {T::Text, "CURRPERIOD", 40, false},
    {T::Text, "PERIOD", 40, false},
    {T::Int, "RATIOSTOCK", 40, false},
    {T::Int, "RATIOWARRANT", 40, false},
    {T::Int64, "OFFERED_LOT", 40, false},
    {T::Bool, "SUBMIT", 30, true},
    {T::Text, "LOGOFILE", 40, false},
    {T::Text, "PROSPEKTUSLINK", 40, false},
    {T::Text, "DRAFTPROSPEKTUSLINK", 40, false},
    {T::Text, "SUMMARYPROSPEKTUSLINK", 40, false},
    {T::Text, "UNDERWRITER", 40, false},
    {T::Text, "FINALPROSPECTUSLINK", 40, false},
}};

// The enum's count fixes the array's size: a line too many does not compile, but a line too few
// does and leaves a zeroed last column with a null key. A new column therefore needs its
// enumerator and its line at the same position.
constexpr std::array<Column, EIPORows::OrderColumnCount> kOrderColumns{{
    {T::Text, "ORDERID", 40, false},
    {T::Text, "CUSTID", 40, false},
    {T::DateTime, "ORDERTIME", 40, false},
    {T::Text, "STOCKID", 40, false},
    {T::Float, "PRICE", 40, false},
    {T::Float, "LOT", 40, false},
    {T::Double, "AMOUNT", 40, false},
    {T::Bool, "AFFILIATED", 40, false},
    {T::Bool, "EMPLOYEE", 40, false},
    {T::Bool, "BENEFICIARY", 40, false},
    {T::Bool, "PREMIUM", 40, false},
    {T::Bool, "CONFIRM", 40, false},
    {T::Int, "TYPE", 40, false},
    {T::Int, "STAGE", 40, false},
    {T::Text, "ORDERTYPEDESC", 40, false},
    {T::Int, "BEI_STATUS", 40, false},
    {T::Int, "ORDERSTATUS", 40, false},
    {T::Text, "STATUSDESC", 40, false},
    {T::Int, "TRANSFERID", 40, false},
    {T::Text, "BEI_STATUS_DESC", 40, false},
    {T::Text, "IPO_STAGE_DESC", 40, false},
    {T::Bool, "ISBOOKMONEY", 40, false},
    {T::Int, "BEI_LOT", 40, false},
    {T::Int, "ALLOCATED", 40, false},
    {T::Bool, "HASTC", 30, true},
    {T::Bool, "AMEND", 30, true},
    {T::Bool, "CANCEL", 30, true},
}};

// Adds the columns in array order, which is what lets an enum value serve as a column index in the
// writers below.
void Declare(DataTable& table, std::span<const Column> columns, int key)
{
    for (const Column& column : columns)
    {
        // The one flag fills two arguments of AddColumn, so a button column passes 1, 1 and a
        // plain one 0, 0.
        const std::uint8_t flag = column.button ? 1 : 0;
        table.AddColumn(column.type, column.key, "", 0, flag, flag, column.width);
    }
    // Set after the loop, when the column that `key` points at has been added.
    table.SetKeyColumn(key);
}

/// A member of another JSON type than the one asked for counts as absent.
using Members = JsonMembers;

/// A parsed date or time; invalid when the text does not match `format` whole.
wxDateTime ParseTime(const std::string& text, const char* format)
{
    wxDateTime time;
    wxString::const_iterator end;
    const wxString value = wxString::FromUTF8(text);
    // ParseFormat may succeed on the start of the text alone, so the end iterator is compared too:
    // a day followed by a clock time fails under the day-only format. `value` has to be a named
    // variable because `end` points into it.
    if (value.empty() || !time.ParseFormat(value, format, &end) || end != value.end())
        return wxDateTime();
    return time;
}

// A missing or malformed time leaves the cell untouched, so a row being updated keeps the time it
// had.
void SetTime(DataRow& row, int column, const std::string& text, const char* format)
{
    const wxDateTime time = ParseTime(text, format);
    if (time.IsValid())
        row.SetDateTime(column, time);
}

// Fills the offering's columns other than SortSeq and Code, which are written only when the row is
// begun. It runs for new and known rows alike.
void WriteOffering(DataRow& row, const Members& offering)
{
    using namespace EIPORows;
    const int status = offering.Int("ipostatus");
    const int stage = offering.Int("ipostage");
    // Status 2 selects the book-building members for Start, End and Price; any other status takes
    // the offering's own. OStart, OEnd and OPrice are filled from the offering members in both
    // cases.
    const bool bookBuilding = status == 2;
    constexpr const char* Day = "%Y-%m-%d";
    row.SetString(Name, offering.Text("name"));
    SetTime(row, Start, offering.Text(bookBuilding ? "bstart" : "ostart"), Day);
    SetTime(row, End, offering.Text(bookBuilding ? "bend" : "oend"), Day);
    // With bpfrom 100 and bpto 120 a status 2 row shows "100 - 120"; with any other status and
    // oprice 110 it shows "110". The cell is text because it may hold a range.
    row.SetString(Price, bookBuilding ? fmt::format("{} - {}", offering.Int("bpfrom"), offering.Int("bpto"))
                                      : fmt::format("{}", offering.Int("oprice")));
    row.SetBool(HasW, offering.Bool("hasW"));
    SetTime(row, ADate, offering.Text("adate"), Day);
    row.SetInt(OPrice, offering.Int("oprice"));
    SetTime(row, DDate, offering.Text("ddate"), Day);
    SetTime(row, OStart, offering.Text("ostart"), Day);
    SetTime(row, OEnd, offering.Text("oend"), Day);
    row.SetInt(IpoStage, stage);
    row.SetString(IpoStageDesc, offering.Text("ipostage_desc"));
    row.SetInt(IpoStatus, status);
    row.SetString(IpoStatusDesc, offering.Text("ipostatus_desc"));
    // The checked colour is both kept in BackColor and applied to the four stage and status cells,
    // so an update that brings another colour changes them together.
    const int colour = OfferingColour(offering.Text("backgroundcolor"));
    row.SetInt(BackColor, colour);
    for (const int column : {IpoStage, IpoStageDesc, IpoStatus, IpoStatusDesc})
        row.SetTextColour(column, colour);
    row.SetString(Sector, offering.Text("sector"));
    row.SetString(Business, offering.Text("business"));
    row.SetString(CurrPeriod, offering.Text("currperiod"));
    row.SetString(Period, offering.Text("period"));
    row.SetInt(RatioStock, offering.Int("ratiostock"));
    row.SetInt(RatioWarrant, offering.Int("ratiowarrant"));
    row.SetInt64(OfferedLot, offering.Int64("offered_lot"));
    // True only for the pairs status 2 with stage 0 and status 3 with stage 1; status 3 with stage
    // 0, for example, gives no button. It is worked out on each write, so the button goes away
    // once a later reply moves the offering on.
    row.SetBool(Submit, (status == 2 && stage == 0) || (status == 3 && stage == 1));
    const Members files = offering.Object("files");
    // Unlike the links, which are stored as received, the logo's address is first passed through
    // EIPORequests::LogoFile.
    row.SetString(LogoFile, EIPORequests::LogoFile(files.Text("url_logo")));
    row.SetString(ProspektusLink, files.Text("url_draft"));
    row.SetString(DraftProspektusLink, files.Text("url_summary"));
    row.SetString(SummaryProspektusLink, files.Text("url_add"));
    // One name a line, each ended by "\r\n", the last one included. When the list is missing or is
    // no array the text stays empty, and writing it clears the names of an earlier reply.
    std::string underwriters;
    if (const rapidjson::Value* list = offering.Find("underwriters"); list != nullptr && list->IsArray())
    {
        for (const rapidjson::Value& underwriter : list->GetArray())
        {
            if (!underwriter.IsObject())
                continue;
            const Members entry(underwriter);
            // An entry needs both members to be listed, although only the name is shown.
            if (entry.HasText("code") && entry.HasText("name"))
                underwriters += entry.Text("name") + "\r\n";
        }
    }
    row.SetString(Underwriter, underwriters);
    row.SetString(FinalProspectusLink, files.Text("url_final"));
}

/// Columns 1 to 26 of an order row.
void WriteOrder(DataRow& row, const Members& order)
{
    using namespace EIPORows;
    row.SetString(CustId, order.Text("custid"));
    SetTime(row, OrderTime, order.Text("ordertime"), "%Y-%m-%dT%H:%M:%S%z");
    row.SetString(StockId, order.Text("stockid"));
    // A non-zero offerlot decides for price and lot together, so the two come from the same phase.
    // With offerlot 5 and booklot 10 the row gets 5 lots at offeringprice; with offerlot 0 or
    // absent it gets 10 lots at bookprice.
    const int offerLot = order.Int("offerlot");
    row.SetFloat(OrderPrice,
                 static_cast<float>(offerLot != 0 ? order.Int("offeringprice") : order.Int("bookprice")));
    row.SetFloat(Lot, static_cast<float>(offerLot != 0 ? offerLot : order.Int("booklot")));
    // Read as 64 bits, since an amount can outgrow an int; a double holds whole numbers exactly up
    // to 2^53.
    row.SetDouble(Amount, static_cast<double>(order.Int64("orderamount")));
    row.SetBool(Affiliated, order.Bool("is_affiliated_party"));
    row.SetBool(Employee, order.Bool("is_employee"));
    row.SetBool(Beneficiary, order.Bool("is_beneficiary"));
    row.SetBool(Premium, order.Bool("is_premium"));
    row.SetBool(Confirm, order.Bool("is_readprospectus"));
    row.SetInt(Type, order.Int("type_id"));
    row.SetInt(Stage, order.Int("ipo_stage"));
    row.SetString(OrderTypeDesc, order.Text("ordertypedesc"));
    row.SetInt(BeiStatus, order.Int("bei_status"));
    row.SetInt(OrderStatus, order.Int("orderstatus"));
    // Kept in a variable because the same text fills the description and decides both buttons. The
    // comparison is case-sensitive, so "OPEN" would switch both off.
    const std::string status = order.Text("statusdesc");
    row.SetString(StatusDesc, status);
    row.SetInt(TransferId, order.Int("transferid"));
    row.SetString(BeiStatusDesc, order.Text("bei_status_desc"));
    row.SetString(OrderStageDesc, order.Text("ipo_stage_desc"));
    row.SetBool(IsBookMoney, order.Bool("isBookMoney"));
    row.SetInt(BeiLot, order.Int("bei_lot"));
    row.SetInt(Allocated, order.Int("allocated"));
    row.SetBool(HasTC, order.Bool("hasTC"));
    // Only an order the service calls exactly "Open" may still change.
    row.SetBool(Amend, status == "Open");
    row.SetBool(Cancel, status == "Open");
}

/// The row of `key`, or a new one begun with it; under the table's lock.
DataRow* FindOrBegin(DataTable& table, int keyColumn, const std::string& key, bool& added)
{
    // The caller must hand `added` on to Store under the same lock, because a begun row enters the
    // table only when it is committed.
    DataRow* row = table.FindRow(key);
    added = row == nullptr;
    if (added)
    {
        row = table.BeginRow();
        row->SetString(keyColumn, key);
    }
    return row;
}

// The result is 0 on success, which lets callers write the call as an `if` condition that is true
// only on failure.
EIPORows::ParseError Parse(const std::string& reply, rapidjson::Document& document)
{
    return ProductReplies::Parse(reply, document);
}

/// Inserts a begun row, or tells readers of the table that a found one changed.
void Store(DataTable& table, bool added)
{
    if (added)
        table.CommitRow();
    else
        table.IncrementVersion();
}

/// Writes one order object; a known id is rewritten only when `update`.
void StoreOrder(DataTable& table, const rapidjson::Value& value, bool update)
{
    if (!value.IsObject())
        return;
    const Members order(value);
    const std::string id = order.Text("orderid");
    // The lookup here is needed only for the list case; with `update` set, FindOrBegin does the
    // finding. An id that occurs twice in one list therefore keeps the values of its first object.
    if (id.empty() || (!update && table.FindRow(id) != nullptr))
        return;
    bool added = false;
    DataRow* row = FindOrBegin(table, EIPORows::OrderId, id, added);
    WriteOrder(*row, order);
    // Comes after the cells are written, so that a new row is committed complete and the version
    // rises only once the change is in place.
    Store(table, added);
}

/// Parses an array reply and hands each element to `store`, in one hold of
/// the table's lock; a reply that is not an array stores nothing.
template <typename Store>
EIPORows::ParseError ReadArray(const std::string& reply, DataTable& table, Store&& store)
{
    // The elements given to `store` live inside this document, so `store` must not keep references
    // to them after the call.
    rapidjson::Document list;
    if (const EIPORows::ParseError error = Parse(reply, list))
        return error;
    // Valid JSON of another kind returns 0 as well, so the caller cannot tell it from an empty
    // list by the result.
    if (!list.IsArray())
        return 0;
    // Taken after parsing, so a long reply does not hold up the table's other users while it is
    // being parsed.
    DataTable::ScopedLock lock(table);
    for (const rapidjson::Value& value : list.GetArray())
        store(value);
    return 0;
}
} // namespace

// The span views a constant array with static storage, so it stays valid for the whole run.
std::span<const Column> EIPORows::IpoColumns()
{
    return kIpoColumns;
}

std::span<const Column> EIPORows::OrderColumns()
{
    return kOrderColumns;
}

void EIPORows::DeclareIpoTable(DataTable& table)
{
    // The key is column 1 here, as SORTSEQ comes first, while the order table's key is column 0;
    // hence Declare takes it as an argument.
    Declare(table, kIpoColumns, Code);
}

void EIPORows::DeclareOrderTable(DataTable& table)
{
    Declare(table, kOrderColumns, OrderId);
}

int EIPORows::OfferingColour(const std::string& text)
{
    // The search starts at 1 to step over the '#'. For "#" alone it would find nothing wrong,
    // which is why the length is tested as well.
    const bool hexDigits =
        text.size() > 1 && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    // Lengths 4 and 7 are "#RGB" and "#RRGGBB" with the sign counted: "#F80" goes on to
    // ParseHexColour, while "#12345" (length 6) and "red" give white.
    if (text.empty() || text[0] != '#' || !hexDigits || (text.size() != 4 && text.size() != 7))
        return White;
    return ParseHexColour(text);
}

EIPORows::ParseError EIPORows::ReadIpoList(const std::string& reply, DataTable& table)
{
    return ReadArray(reply, table,
                     [&table](const rapidjson::Value& value)
                     {
                         if (!value.IsObject())
                             return;
                         const Members offering(value);
                         const std::string code = offering.Text("code");
                         if (code.empty())
                             return;
                         bool added = false;
                         DataRow* row = FindOrBegin(table, Code, code, added);
                         // Written for a new row only, so a refresh with other sequence numbers
                         // does not reorder rows already shown.
                         if (added)
                             row->SetInt64(SortSeq, offering.Int64("sortseq"));
                         WriteOffering(*row, offering);
                         Store(table, added);
                     });
}

EIPORows::ParseError EIPORows::ReadOrderList(const std::string& reply, DataTable& table)
{
    return ReadArray(reply, table,
                     [&table](const rapidjson::Value& value) { StoreOrder(table, value, false); });
}

// Expects a single object, not a list. StoreOrder makes the object check, so an array here stores
// nothing and still returns 0.
EIPORows::ParseError EIPORows::ReadOrderInfo(const std::string& reply, DataTable& table)
{
    rapidjson::Document order;
    if (const ParseError error = Parse(reply, order))
        return error;
    DataTable::ScopedLock lock(table);
    StoreOrder(table, order, true);
    return 0;
}

EIPORows::ParseError EIPORows::ReadOrderReply(const std::string& reply, OrderReply& out)
{
    // Cleared first, so that after a parse error or a reply that is no object, `out` holds nothing
    // from an earlier call.
    out = {};
    rapidjson::Document document;
    if (const ParseError error = Parse(reply, document))
        return error;
    if (!document.IsObject())
        return 0;
    const Members members(document);
    out.isObject = true;
    out.message = members.Text("msg");
    out.orderId = members.HasText("orderref") ? members.Text("orderref") : members.Text("orderid");
    return 0;
}

wxString EIPORows::TermsText(const std::string& bytes)
{
    // FromUTF8 returns an empty string for bytes that are not valid UTF-8, so an empty result from
    // non-empty bytes is the sign to fall back. Latin-1 gives every byte a character: a lone 0xE9,
    // invalid as UTF-8, becomes "é".
    const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!utf8.empty() || bytes.empty())
        return utf8;
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

std::string EIPORows::ParseFailureText(const char* label, ParseError error)
{
    return fmt::format("{}: {}", label, error);
}

// Status 7 with body "timed out" gives "label: timed out"; status 404 gives "label: HTTP status
// 404" and drops the body.
std::string EIPORows::FailedReplyText(const char* label, int status, const std::string& body)
{
    // Below 100 the status is the worker's failure code and the body the
    // transfer's error text.
    return status < 100 ? fmt::format("{}: {}", label, body)
                        : fmt::format("{}: HTTP status {}", label, status);
}
