/*
 * Turns the number the server answers an order command with into the text the user sees.
 * OrderResultFor puts a reply through a fixed series of tests: HTTP status, readable number, int
 * range, the caller's excluded codes, success, the caller's own texts, and last the shared table
 * through OrderResultText. What differs between the order windows lies in the constant
 * OrderResultCaller rows, so a new window needs a new row rather than a new branch.
 */
#include "orders/core/OrderResult.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace
{
struct CodeText
{
    int code;
    const char* text;
};

// clang-format off
constexpr CodeText kCodeTexts[] = {
    {0, "Request Sent Successfully"},
    {1, "DB Error"},
    {2, "Record Not Found"},
    {5, "Password / Pin not Match"},
    {7, "Error On Execute Query"},
    {8, "Not Enough Volume"},
    {9, "Not Enough Trading Limit"},
    {10, "No Shares"},
    {11, "Rejected Order"},
    {12, "Amending Order"},
    {13, "Withdrawing Order"},
    {14, "Withdrawn Order"},
    {15, "Matched Order"},
    {22, "Account Suspended"},
    {23, "Margin Accounts can only trade Marginable Stocks"},
    {25, "Invalid Volume"},
    {27, "Potential Cross on Market"},
    {28, "Invalid Stock Code"},
    {29, "Syariah Account only can trade Syariah Stock"},
    {35, "Backoffice process is still ongoing"},
    {37, "Current session is Mock Trading session"},
    {40, "Condition not Match"},
    {41, "Invalid Session"},
    {42, "This type of order is temporarily unavailable"},
    {51, "Error Day Trade"},
    {123, "Failed Sending Order"},
    {65535, "Unknown Error"},
};
// clang-format on

// The two sentences of each syariah text are joined by a blank, a line feed and a blank.
const char* const kShortSellingReason =
    "Apabila transaksi tetap dilaksanakan maka tidak sesuai dengan prinsip syariah, karena termasuk dalam "
    "kategori Short Selling (bai' al maksyuf/jual kosong), yaitu suatu cara yang digunakan dalam penjualan "
    "saham yang belum dimiliki dengan harga tinggi dengan harapan akan membeli kembali pada saat harga "
    "turun. "
    "(Fatwa DSN No: 80/DSN/MUI/III/2011, Ketentuan Khusus, butir 3.g.)";

// Appended rather than concatenated: g++ 12 warns falsely (-Warray-bounds)
// about `std::string(literal) + literal` once the function is inlined.
std::string WithShortSellingReason(const char* refusal)
{
    std::string text = refusal;
    text += kShortSellingReason;
    return text;
}

// Covers just the codes 8 to 10 that OrderResultText lets through; another code would give an
// empty text, so both places must change together when a code is added.
std::string SyariahText(int code)
{
    switch (code)
    {
    case 8:
        return WithShortSellingReason("Transaksi Anda Ditolak Karena saham tidak mencukupi. \n ");
    case 9:
        return "Transaksi anda ditolak karena dana tidak mencukupi. \n Apabila transaksi tetap dilaksanakan "
               "maka tidak sesuai dengan prinsip syariah, karena termasuk dalam kategori Margin Trading "
               "(Transaksi dengan Pembiayaan), yaitu melakukan transaksi atas Efek dengan fasilitas pinjaman "
               "berbasis bunga (riba) atas kewajiban penyelesaian pembelian efek. (Fatwa DSN No: "
               "80/DSN/MUI/III/2011, Ketentuan Khusus, butir 3.h.)";
    case 10:
        return WithShortSellingReason("Transaksi Anda Ditolak Karena saham tidak ada. \n ");
    default:
        return {};
    }
}

/// The reply without its first carriage return and then its first line feed.
std::string WithoutFirstLineEnd(std::string reply)
{
    // Only the first of each is removed, even between digits: "1\r\n2" reads as 12. A reply of a
    // bare "\r\n" becomes empty, which OrderResultFor relies on to treat it as an empty reply.
    if (const auto cr = reply.find('\r'); cr != std::string::npos)
        reply.erase(cr, 1);
    if (const auto lf = reply.find('\n'); lf != std::string::npos)
        reply.erase(lf, 1);
    return reply;
}

/// strtol over the reply; `read` tells whether a digit was read.
long ReadCode(const std::string& reply, bool& read)
{
    const std::string text = WithoutFirstLineEnd(reply);
    char* end = nullptr;
    // `end` points into `text`, so the copy has to live until the comparison below. strtol leaves
    // `end` at the start when it finds no digit, which tells a real "0" from no number. An
    // overflowing number comes back as the largest or smallest long, so it is not mistaken for
    // code 0.
    const long code = std::strtol(text.c_str(), &end, 10);
    read = end != text.c_str();
    return read ? code : 0;
}

// The caller rows hold spans over these arrays, not copies, so they must keep static storage.
constexpr int kEtfNotLookedUp[] = {42, 123};
constexpr int kListCancelNotLookedUp[] = {123, -512};
constexpr int kAmendNotLookedUp[] = {42, 123, -512};
constexpr OrderResultCaller::OwnText kAdvancedOwnTexts[] = {
    {5, "Password/pin not Match"},
    {40, "Condition not Matched"},
};
constexpr const char* kOrderSent = "Order Sent. Please refresh your order list.";
constexpr const char* kCheckOrderList = "Please check your Order List.";
} // namespace

long ReadOrderResultCode(const std::string& reply)
{
    bool read = false;
    return ReadCode(reply, read);
}

bool HasOrderResultCode(const std::string& reply)
{
    bool read = false;
    ReadCode(reply, read);
    return read;
}

std::string OrderResultText(int code, bool isSyariah, const std::string& defaultText)
{
    // Mapped before the syariah test, so that -512 on a syariah account gets the long text of code
    // 9 and not the table's short one.
    if (code == -512)
        code = 9;
    if (isSyariah && code >= 8 && code <= 10)
        return SyariahText(code);
    const auto* found = std::find_if(std::begin(kCodeTexts), std::end(kCodeTexts),
                                     [code](const CodeText& entry) { return entry.code == code; });
    return found == std::end(kCodeTexts) ? defaultText : found->text;
}

namespace OrderResultCallers
{
// The values are positional: success text, empty reply is success, passes syariah, codes not
// looked up, default text, own texts. The header's extern declarations give these constants
// external linkage, which a namespace-level const lacks by default.
const OrderResultCaller AdvancedOrder{kOrderSent, false, true, {}, kCheckOrderList, kAdvancedOwnTexts};
const OrderResultCaller GtcTrailingDialogs{kOrderSent, false, true, {}, kCheckOrderList, {}};
const OrderResultCaller EtfDialogs{kOrderSent, false, false, kEtfNotLookedUp, kOrderResultDefaultText, {}};
const OrderResultCaller GtcTrailingListCancel{
    "Request Sent Successfully", true, false, kListCancelNotLookedUp, kOrderResultDefaultText, {}};
const OrderResultCaller OrderListAmend{"Request Sent Successfully", true, false, kAmendNotLookedUp,
                                       kOrderResultDefaultText,     {}};
} // namespace OrderResultCallers

OrderResultMessage OrderResultFor(const OrderResultCaller& caller, long status, const std::string& reply,
                                  bool isSyariah)
{
    const OrderResultMessage refused{caller.defaultText, false};
    if (status != 200)
        return refused;
    bool read = false;
    const long code = ReadCode(reply, read);
    // Without a digit the reply goes on only when it is empty and the caller accepts that; `code`
    // is then 0 and ends as success below. An error page has text left over and is refused for
    // every caller.
    if (!read && !(WithoutFirstLineEnd(reply).empty() && caller.emptyReplyIsSuccess))
        return refused;
    // A code outside an int would otherwise wrap onto one the table holds.
    if (code < INT_MIN || code > INT_MAX)
        return refused;
    // Narrowed only after the range test: 4294967296 cut to 32 bits would be 0 and so be shown as
    // success.
    const int value = static_cast<int>(code);
    // Has to come before the table lookup, which does hold texts for 42 and 123 and reads -512 as
    // 9.
    if (std::find(caller.notLookedUp.begin(), caller.notLookedUp.end(), value) != caller.notLookedUp.end())
        return refused;
    if (value == 0)
        return {caller.successText, true};
    // Own texts win over the table: code 40 gives AdvancedOrder "Condition not Matched", the other
    // callers "Condition not Match".
    for (const OrderResultCaller::OwnText& own : caller.ownTexts)
    {
        if (own.code == value)
            return {own.text, false};
    }
    return {OrderResultText(value, caller.passesSyariah && isSyariah, caller.defaultText), false};
}
