// What an order command's reply tells the user: the code read from the
// reply, the table's texts, and each caller's rules around them.
#include <string>

#include <gtest/gtest.h>

#include "orders/core/OrderResult.h"

namespace order_result_test
{
// The syariah refusal expected for code 8, worded like S10 after its first sentence. The whole
// text is compared, so the blanks on both sides of the line feed and the capitals in "Ditolak
// Karena" count. Adjacent literals join with nothing between them, which is why the pieces carry
// their own trailing blanks.
const std::string S8 =
    "Transaksi Anda Ditolak Karena saham tidak mencukupi. \n Apabila transaksi tetap dilaksanakan maka tidak "
    "sesuai dengan prinsip syariah, karena termasuk dalam kategori Short Selling (bai' al maksyuf/jual "
    "kosong), yaitu suatu cara yang digunakan dalam penjualan saham yang belum dimiliki dengan harga tinggi "
    "dengan harapan akan membeli kembali pada saat harga turun. (Fatwa DSN No: 80/DSN/MUI/III/2011, "
    "Ketentuan "
    "Khusus, butir 3.g.)";
// Expected for 9 and for -512 when the syariah flag is set; without the flag both codes give the
// short "Not Enough Trading Limit". Its first sentence is in lower case after "Transaksi", unlike
// S8 and S10, and it cites butir 3.h instead of 3.g.
const std::string S9 =
    "Transaksi anda ditolak karena dana tidak mencukupi. \n Apabila transaksi tetap dilaksanakan maka tidak "
    "sesuai dengan prinsip syariah, karena termasuk dalam kategori Margin Trading (Transaksi dengan "
    "Pembiayaan), yaitu melakukan transaksi atas Efek dengan fasilitas pinjaman berbasis bunga (riba) atas "
    "kewajiban penyelesaian pembelian efek. (Fatwa DSN No: 80/DSN/MUI/III/2011, Ketentuan Khusus, butir "
    "3.h.)";
// Expected for code 10 under the syariah flag. It differs from S8 in saying that the shares are
// absent ("tidak ada") rather than too few ("tidak mencukupi"), so a mix-up of codes 8 and 10
// shows in those words alone.
const std::string S10 =
    "Transaksi Anda Ditolak Karena saham tidak ada. \n Apabila transaksi tetap dilaksanakan maka tidak "
    "sesuai "
    "dengan prinsip syariah, karena termasuk dalam kategori Short Selling (bai' al maksyuf/jual kosong), "
    "yaitu "
    "suatu cara yang digunakan dalam penjualan saham yang belum dimiliki dengan harga tinggi dengan harapan "
    "akan membeli kembali pada saat harga turun. (Fatwa DSN No: 80/DSN/MUI/III/2011, Ketentuan Khusus, butir "
    "3.g.)";

// Both readers get the same reply because the number alone cannot tell a real 0 from a reply
// without one: "0\r\n" and "abc" both read as 0, and HasOrderResultCode separates them.
TEST(OrderResult, ReadsTheCodeAsTheServerWritesIt)
{
    struct Case
    {
        std::string reply;
        long code;
        bool hasCode;
    };
    // "\r\n12" loses its line end and reads as 12, and "8abc" reads as 8 because strtol stops at
    // the first character that cannot belong to the number. A lone "-" has a sign but no digit, so
    // it holds no code. The error page starts with "<", so the 502 inside it is not reached.
    const Case cases[] = {
        {"0\r\n", 0, true},     {"\r\n12", 12, true}, {"  15", 15, true},
        {"8\r\n\r\n", 8, true}, // only the first CR and LF go; strtol stops at the second pair
        {"1\r2\n3", 123, true}, // the first CR and the first LF go wherever they stand
        {"\n\n7", 7, true},     // the second line feed stays, and strtol skips it as a blank
        {"8abc", 8, true},      {"-512", -512, true}, {"abc", 0, false},
        {"", 0, false},         {"-", 0, false},      {"<html>502 Bad Gateway</html>", 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(ReadOrderResultCode(c.reply), c.code);
        EXPECT_EQ(HasOrderResultCode(c.reply), c.hasCode);
    }
}

TEST(OrderResult, TheTableAndItsSyariahTexts)
{
    struct Case
    {
        int code;
        // Chooses the syariah wording where the table has one: 9 has two texts below, while 3
        // falls to the default under either flag.
        bool syariah;
        std::string text;
    };
    // The rows 65536 and -1 stand just outside held codes. Cut down to 16 unsigned bits they would
    // become 0 and 65535, and show the success text and "Unknown Error" where the default text is
    // expected.
    const Case cases[] = {
        {0, false, "Request Sent Successfully"},
        {5, false, "Password / Pin not Match"},
        {9, false, "Not Enough Trading Limit"},
        {-512, false, "Not Enough Trading Limit"},
        {40, false, "Condition not Match"},
        {65535, false, "Unknown Error"},
        {65536, false, kOrderResultDefaultText},
        {-1, false, kOrderResultDefaultText},
        {3, false, kOrderResultDefaultText},
        {124, false, kOrderResultDefaultText},
        {8, true, S8},
        {9, true, S9},
        {-512, true, S9},
        {10, true, S10},
        {29, true, "Syariah Account only can trade Syariah Stock"},
        {11, true, "Rejected Order"},
        {3, true, kOrderResultDefaultText},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(OrderResultText(c.code, c.syariah), c.text);
    }
    // The third argument takes the place of kOrderResultDefaultText for a code without a text.
    // -513 is checked because it lies right beside -512, which has one.
    EXPECT_EQ(OrderResultText(3, false, "mine"), "mine");
    EXPECT_EQ(OrderResultText(-513, true, "mine"), "mine");
    EXPECT_EQ(OrderResultText(9, false, "mine"), "Not Enough Trading Limit") << "a held code keeps its text";
}

// One reply through every caller: each row's success text, empty-reply
// rule, syariah flag, codes not looked up, default and own texts.
TEST(OrderResult, EachCallerShowsItsOwnMessage)
{
    using namespace OrderResultCallers;
    // These texts are spelled out rather than taken from the callers, so a changed wording in a
    // caller fails its rows.
    const std::string advancedDefault = "Please check your Order List.";
    const std::string sent = "Order Sent. Please refresh your order list.";
    const std::string requestSent = "Request Sent Successfully";
    struct Case
    {
        const char* what;
        const OrderResultCaller* caller;
        // The HTTP status, with 0 for a transfer that got no answer. In the rows where it is not
        // 200, the caller's default text is expected whatever the reply says, even for a reply of
        // "0".
        long status;
        std::string reply;
        bool syariah;
        std::string text;
        // Hides the string of the same name inside this struct only. In the rows below, `sent` is
        // that text and the last column is this flag, which is true just where a success text is
        // shown.
        bool sent;
    };
    // An empty reply with status 200 means success to the list cancel and the amend, but not to
    // the advanced order or the GTC dialogs. 4294967305 is 2^32 + 9: narrowed to a 32-bit int it
    // would become 9 and wrongly show the trading limit text. Code 42 has a text for the list
    // cancel while the ETF dialogs and the amend give the default, and -512 is the other way round
    // between the list cancel and the ETF dialogs.
    const Case cases[] = {
        {"advanced: success", &AdvancedOrder, 200, "0\r\n", false, sent, true},
        {"advanced: empty", &AdvancedOrder, 200, "", false, advancedDefault, false},
        {"advanced: only a line end", &AdvancedOrder, 200, "\r\n", false, advancedDefault, false},
        {"advanced: error page", &AdvancedOrder, 200, "abc", false, advancedDefault, false},
        {"advanced: own 5", &AdvancedOrder, 200, "5", false, "Password/pin not Match", false},
        {"advanced: own 40", &AdvancedOrder, 200, "40\r\n", false, "Condition not Matched", false},
        {"advanced: 12", &AdvancedOrder, 200, "12\r\n", false, "Amending Order", false},
        {"advanced: syariah 9", &AdvancedOrder, 200, "9", true, S9, false},
        {"advanced: syariah -512", &AdvancedOrder, 200, "-512", true, S9, false},
        {"advanced: -512", &AdvancedOrder, 200, "-512", false, "Not Enough Trading Limit", false},
        {"advanced: unknown code", &AdvancedOrder, 200, "3", false, advancedDefault, false},
        {"advanced: status 500", &AdvancedOrder, 500, "0", false, advancedDefault, false},
        {"advanced: failed transfer", &AdvancedOrder, 0, "", false, advancedDefault, false},
        {"advanced: wraps onto 9", &AdvancedOrder, 200, "4294967305", false, advancedDefault, false},
        {"gtc: success", &GtcTrailingDialogs, 200, "0", false, sent, true},
        {"gtc: empty", &GtcTrailingDialogs, 200, "", false, advancedDefault, false},
        {"gtc: syariah 8", &GtcTrailingDialogs, 200, "8", true, S8, false},
        {"gtc: table's 5", &GtcTrailingDialogs, 200, "5", false, "Password / Pin not Match", false},
        {"etf: success", &EtfDialogs, 200, "0", false, sent, true},
        {"etf: never syariah", &EtfDialogs, 200, "10", true, "No Shares", false},
        {"etf: 42 not looked up", &EtfDialogs, 200, "42", false, kOrderResultDefaultText, false},
        {"etf: 123 not looked up", &EtfDialogs, 200, "123", false, kOrderResultDefaultText, false},
        {"etf: -512", &EtfDialogs, 200, "-512", false, "Not Enough Trading Limit", false},
        {"list cancel: empty", &GtcTrailingListCancel, 200, "", false, requestSent, true},
        {"list cancel: -512", &GtcTrailingListCancel, 200, "-512", false, kOrderResultDefaultText, false},
        {"list cancel: 42", &GtcTrailingListCancel, 200, "42", false,
         "This type of order is temporarily unavailable", false},
        {"list cancel: 0 and a line end", &GtcTrailingListCancel, 200, "0\r\n", false, requestSent, true},
        {"list cancel: 123", &GtcTrailingListCancel, 200, "123", false, kOrderResultDefaultText, false},
        {"list cancel: failed transfer", &GtcTrailingListCancel, 0, "Couldn't connect to server", false,
         kOrderResultDefaultText, false},
        {"list cancel: status 500", &GtcTrailingListCancel, 500, "0", false, kOrderResultDefaultText, false},
        {"list cancel: error page", &GtcTrailingListCancel, 200, "<html>busy</html>", false,
         kOrderResultDefaultText, false},
        {"amend: empty", &OrderListAmend, 200, "", false, requestSent, true},
        {"amend: success", &OrderListAmend, 200, "0\r\n", false, requestSent, true},
        {"amend: error page", &OrderListAmend, 200, "<html>oops</html>", false, kOrderResultDefaultText,
         false},
        {"amend: 42", &OrderListAmend, 200, "42", false, kOrderResultDefaultText, false},
        {"amend: 15", &OrderListAmend, 200, "15", false, "Matched Order", false},
        {"amend: status 502", &OrderListAmend, 502, "", false, kOrderResultDefaultText, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Text and flag are checked apart, so a message with the right words but the wrong sent
        // flag still fails its row.
        const OrderResultMessage message = OrderResultFor(*c.caller, c.status, c.reply, c.syariah);
        EXPECT_EQ(message.text, c.text);
        EXPECT_EQ(message.sent, c.sent);
    }
}
} // namespace order_result_test
