#pragma once

#include <span>
#include <string>

#include <wx/string.h>

class DataTable;

/// What the e-IPO panel makes of the e-IPO service's replies, without a
/// window: its two tables' columns, the rows each reply gives, the message
/// of an order reply, the terms text and the failure texts. Each reply is
/// written in one hold of its table's lock. Any thread.
namespace EIPORows
{
/// A column of one of the panel's tables.
struct Column
{
    short type;
    const char* key;
    int width;
    /// A button cell: drawn from the flag, shown only when true.
    bool button;
};

/// The offerings (key CODE), in column order.
enum IpoColumn
{
    SortSeq,
    Code,
    Name,
    Start,
    End,
    Price,
    HasW,
    ADate,
    OPrice,
    DDate,
    OStart,
    OEnd,
    IpoStage,
    IpoStageDesc,
    IpoStatus,
    IpoStatusDesc,
    BackColor,
    Sector,
    Business,
    CurrPeriod,
    Period,
    RatioStock,
    RatioWarrant,
    OfferedLot,
    Submit,
    LogoFile,
    ProspektusLink,
    DraftProspektusLink,
    SummaryProspektusLink,
    Underwriter,
    FinalProspectusLink,
    IpoColumnCount,
};

/// The customer's orders (key ORDERID), in column order.
enum OrderColumn
{
    OrderId,
    CustId,
    OrderTime,
    StockId,
    OrderPrice,
    Lot,
    Amount,
    Affiliated,
    Employee,
    Beneficiary,
    Premium,
    Confirm,
    Type,
    Stage,
    OrderTypeDesc,
    BeiStatus,
    OrderStatus,
    StatusDesc,
    TransferId,
    BeiStatusDesc,
    OrderStageDesc,
    IsBookMoney,
    BeiLot,
    Allocated,
    HasTC,
    Amend,
    Cancel,
    OrderColumnCount,
};

std::span<const Column> IpoColumns();
std::span<const Column> OrderColumns();
/// Declares the columns and the key of an empty table.
void DeclareIpoTable(DataTable& table);
void DeclareOrderTable(DataTable& table);

/// The colour an offering's stage and status are written in, 0x00BBGGRR:
/// "#RRGGBB" or "#RGB" in hexadecimal digits, white for anything else.
int OfferingColour(const std::string& text);

/// The outcome of reading a reply: 0 when it is JSON, else RapidJSON's
/// ParseErrorCode, which the panel names in its message.
using ParseError = int;

/// An "ipolist" reply into `table`: each object with a non-empty "code"
/// gives a row, a code already there updates its row and keeps its SORTSEQ.
/// A reply that is not an array gives no row.
ParseError ReadIpoList(const std::string& reply, DataTable& table);
/// An "orderlist" reply into `table`: each object with a non-empty
/// "orderid" not yet there adds a row; a known id is left as it is.
ParseError ReadOrderList(const std::string& reply, DataTable& table);
/// An "orderinfo" reply: the order's row is found or added, and written.
ParseError ReadOrderInfo(const std::string& reply, DataTable& table);

/// The reply to a new, amended or cancelled order, or to a TC request.
struct OrderReply
{
    /// The reply was a JSON object: its message is shown.
    bool isObject = false;
    std::string message;
    /// "orderref" when the reply has one, else "orderid".
    std::string orderId;
};
ParseError ReadOrderReply(const std::string& reply, OrderReply& out);

/// The terms' HTML as text: UTF-8 when the bytes are, else Latin-1, so no
/// locale can turn a text with accents into nothing.
wxString TermsText(const std::string& bytes);

/// What a reply handler shows for a reply it cannot read: `label` + ": " +
/// the parse error's number, the failed transfer's error, or "HTTP status N".
std::string ParseFailureText(const char* label, ParseError error);
std::string FailedReplyText(const char* label, int status, const std::string& body);
/// Whether a request's outcome is a whole status-200 reply.
inline bool IsReply(int status)
{
    return status == 200;
}
} // namespace EIPORows
