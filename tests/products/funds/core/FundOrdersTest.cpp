// The fund orders and the questionnaire without a window: the subscription,
// redemption and createIFUA bodies, their time stamp in two zones, what the
// order and createIFUA replies show, and which risk questions make a page.
#include <clocale>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "products/funds/core/FundInfoTexts.h"
#include "products/funds/core/FundOrderBodies.h"
#include "products/funds/core/FundOrderReplies.h"
#include "products/funds/core/FundRiskQuestions.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/ScopedEnv.h"

namespace fund_orders_test
{
using FundOrderReplies::Order;

/// 2 January 2024, 02:05:07 UTC.
constexpr std::time_t kMoment = 1704161107;

/// The stamp of kMoment with TZ set to `zone`.
std::string StampIn(const char* zone)
{
    // Setting the variable is not enough: the C library works from the zone it last loaded, so
    // tzset must run after this line and before the stamp is made. The guard lives until the
    // return value has been computed. The test calls tzset once more at its end, so that the last
    // zone used here does not stay loaded for later tests.
    const ScopedEnv tz("TZ", zone);
    ::tzset();
    return FundOrderBodies::ClientTime(kMoment);
}

TEST(FundOrderBodiesTest, TheTimeStampIsLocalWithItsOffsetWrittenHoursColonMinutes)
{
    // 02:05:07 UTC plus seven hours is 09:05:07.
    EXPECT_EQ(StampIn("Asia/Jakarta"), "2024-01-02T09:05:07+07:00");
    // POSIX counts west of Greenwich as positive: this zone is 5:30 behind UTC.
    EXPECT_EQ(StampIn("XST5:30"), "2024-01-01T20:35:07-05:30");
    // UTC is written as a numeric offset, +00:00, and not as "Z".
    EXPECT_EQ(StampIn("UTC0"), "2024-01-02T02:05:07+00:00");
    ::tzset();
}

// The body is compared as one whole text, so the order of the keys, the number format and the
// escaping are all part of what is checked. The clientTime is copied as given; nothing here reads
// the clock.
TEST(FundOrderBodiesTest, ASubscriptionNamesItsFundOnlyWhenItStartsFromTheProductList)
{
    FundOrderBodies::Subscription order;
    order.tradingAccount = "0011D0001";
    order.customerId = "demo01";
    order.fundId = 101;
    order.fundsInvestCode = "TKR00RDSAH01";
    order.sourceBankAccount = "001900110001";
    order.clientIp = "10.0.0.7";
    order.amount = 250000;
    order.nav = 1523.4567;
    order.clientTime = "2024-01-02T09:05:07+07:00";
    // The trading account is sent as the number its leading digits form: "0011D0001" stops at the
    // D and gives 11. Amounts are doubles, so a whole one keeps a decimal and 250000 is written
    // 250000.0.
    EXPECT_EQ(
        FundOrderBodies::SubscriptionBody(order),
        R"({"tradingAcc":11,"customerId":"demo01","fundId":101,"fundsInvestCode":"TKR00RDSAH01",)"
        R"("SourceBankAccNo":"001900110001","clientSource":5,"clientIP":"10.0.0.7","valueBuy":250000.0,)"
        R"("clientNAV":1523.4567,"clientTime":"2024-01-02T09:05:07+07:00"})");
    // Without a fund id the key is left out altogether, not sent as null or 0. An account with no
    // leading digits becomes 0, and a quote inside a text is escaped so that the body remains
    // valid JSON.
    order.fundId.reset();
    order.tradingAccount = "ABCDE";
    order.customerId = "a\"b";
    EXPECT_EQ(
        FundOrderBodies::SubscriptionBody(order),
        R"({"tradingAcc":0,"customerId":"a\"b","fundsInvestCode":"TKR00RDSAH01",)"
        R"("SourceBankAccNo":"001900110001","clientSource":5,"clientIP":"10.0.0.7","valueBuy":250000.0,)"
        R"("clientNAV":1523.4567,"clientTime":"2024-01-02T09:05:07+07:00"})");
}

// The sell-all flag is derived from units and freeUnits, not set by the caller. Reaching the free
// units is enough: 100 and 100.5 against 100 give true, 99.99 gives false. Units above the free
// units are written as they are, since the body does no cutting of its own.
TEST(FundOrderBodiesTest, ARedemptionSellsAllWhenItsUnitsReachTheFreeUnits)
{
    FundOrderBodies::Redemption order;
    order.tradingAccount = "0011D0001";
    order.customerId = "demo01";
    order.fundCode = "TKR00RDSAH01";
    order.destinationBankAccount = "1230004567";
    order.clientIp = "10.0.0.7";
    order.freeUnits = 100;
    order.nav = 1523.4567;
    order.clientTime = "2024-01-02T09:05:07+07:00";
    const struct
    {
        double units;
        const char* written;
        // The expected isSellAllUnit, with freeUnits held at 100 for each case.
        bool all;
    } cases[] = {{100, "100.0", true}, {100.5, "100.5", true}, {99.99, "99.99", false}};
    for (const auto& c : cases)
    {
        // Only the units change between cases; the other fields keep the values set above, so a
        // difference in the body comes from the units or the flag.
        order.units = c.units;
        EXPECT_EQ(FundOrderBodies::RedemptionBody(order),
                  std::string(R"({"tradingAcc":11,"customerId":"demo01","fundCode":"TKR00RDSAH01",)"
                              R"("DestBankAccNo":"1230004567","clientSource":5,"clientIP":"10.0.0.7",)"
                              R"("unitToRedeem":)") +
                      c.written + R"(,"isSellAllUnit":)" + (c.all ? "true" : "false") +
                      R"(,"clientNAV":1523.4567,"clientTime":"2024-01-02T09:05:07+07:00"})")
            << c.units;
    }
}

TEST(FundOrderBodiesTest, TheQuestionnaireSendsItsAnswersInPageOrder)
{
    // The answers go out as a list, in the order given, because a JSON object would not promise
    // any order. The customer number is read like a trading account: "0022M0003" gives 22.
    EXPECT_EQ(
        FundOrderBodies::CreateIfuaBody("0022M0003", "2024-01-02T09:05:07+07:00",
                                        {{"1", "1-3 tahun"}, {"2", "Pendapatan \"rutin\""}}),
        R"({"customer_no":22,"agreed_to_terms":"2024-01-02T09:05:07+07:00","risk_profile":[)"
        R"({"question_id":"1","value":"1-3 tahun"},{"question_id":"2","value":"Pendapatan \"rutin\""}]})");
    // Digits after a letter don't count, so "X22" gives 0. No answers still write an empty array,
    // and the key stays.
    EXPECT_EQ(FundOrderBodies::CreateIfuaBody("X22", "t", {}),
              R"({"customer_no":0,"agreed_to_terms":"t","risk_profile":[]})");
}

TEST(FundInfoTextsTest, MinimumsFeesAndTheInceptionDateAreWrittenInTheLocale)
{
    // The month's name is the C library's: pinned, whatever the machine's is.
    const std::string before = std::setlocale(LC_TIME, nullptr);
    // The old name was copied into a string first, because a later setlocale call may overwrite
    // the text that the pointer refers to.
    std::setlocale(LC_TIME, "C");
    // Minimums are rounded to the nearest rupiah, so 1,250,000.6 shows as 1,250,001, unlike a
    // subscription cut to the balance, which drops the fraction. These texts also put no blank
    // after "Rp.", where RupiahText does.
    const FundInfoTexts texts = FundInfoTexts::Make(CommaLocale(), 100000, 1250000.6, 1.5, 0,
                                                    wxDateTime(5, wxDateTime::Mar, 2024, 10, 30));
    EXPECT_EQ(texts.minSubscription, "Rp.100,000");
    EXPECT_EQ(texts.minRedemption, "Rp.1,250,001");
    EXPECT_EQ(texts.buyFee, "1.50%");
    EXPECT_EQ(texts.sellFee, "0.00%");
    EXPECT_EQ(texts.inceptionDate, "05 March 2024");
    EXPECT_EQ(FundInfoTexts::Make(DotLocale(), 100000, 0, 2.25, 0, wxDateTime()).minSubscription,
              "Rp.100.000");
    EXPECT_EQ(FundInfoTexts::Make(DotLocale(), 100000, 0, 2.25, 0, wxDateTime()).buyFee, "2,25%");
    // A default wxDateTime is invalid, and it gives an empty text instead of being formatted.
    EXPECT_EQ(FundInfoTexts::Make(CommaLocale(), 0, 0, 0, 0, wxDateTime()).inceptionDate, "");
    // LC_TIME belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_TIME, before.c_str());
}

// Sent needs three things at once: code 200, a status in the body equal to the number 200, and a
// message containing "Success" in that exact case. A body claiming success under code 500 is still
// an error, shown with the body's own status, so it reads "Error 200, Success". A status that is
// text, a fraction or absent is shown as 0.
TEST(FundOrderRepliesTest, OnlyAStatus200WithSuccessIsAnOrderSent)
{
    const struct
    {
        int code;
        const char* body;
        const char* subscribe;
        const char* redeem;
        // Whether the order list is to be loaded again. In these cases that holds for a sent order
        // and for each code other than 200 and 0, even when the text is an error; a 200 that was
        // not a success leaves the list alone.
        bool reload;
    } cases[] = {
        {200, R"({"status":200,"message":"Success"})", "Order Beli Terkirim", "Order Jual Terkirim", true},
        {200, R"({"status":200,"message":"xSuccessx"})", "Order Beli Terkirim", "Order Jual Terkirim", true},
        {200, R"({"status":200,"message":"success"})", "Error 200, success", "Error 200, success", false},
        {200, R"({"status":201,"message":"Success"})", "Error 201, Success", "Error 201, Success", false},
        {200, R"({"status":"200","message":"Success"})", "Error 0, Success", "Error 0, Success", false},
        // A whole number written as a float is that number; a fraction is none.
        {200, R"({"status":200.0,"message":"Success"})", "Order Beli Terkirim", "Order Jual Terkirim", true},
        {200, R"({"status":200.5,"message":"Success"})", "Error 0, Success", "Error 0, Success", false},
        {200, R"({"status":200,"message":7})", "Error 200, ", "Error 200, ", false},
        {200, "{}", "Error 0, ", "Error 0, ", false},
        {200, "", "Process retiko Subscribe: 1", "Process retiko Redeem: 1", false},
        {200, R"({"status":200} x)", "Process retiko Subscribe: 2", "Process retiko Redeem: 2", false},
        {200, R"([{"status":200,"message":"Success"}])", "", "", false},
        {200, "null", "", "", false},
        // The service's refusal under its own status, and failures that never show as sent.
        {400, R"({"status":400,"message":"Saldo tidak cukup"})", "Error 400, Saldo tidak cukup",
         "Error 400, Saldo tidak cukup", true},
        {502, "<html>Success</html>", "The server answered with status 502.",
         "The server answered with status 502.", true},
        {500, R"({"status":200,"message":"Success"})", "Error 200, Success", "Error 200, Success", true},
        {1, "Couldn't connect to server", "Couldn't connect to server", "Couldn't connect to server", true},
        {0, "", "", "", false},
    };
    for (const auto& c : cases)
    {
        // Both kinds of order read the same reply, so only the wording may differ between them:
        // the sent text, and the name inside the "Process retiko" message.
        const FundOrderReplies::OrderResult subscribe =
            FundOrderReplies::ReadOrder(Order::Subscribe, c.code, c.body);
        const FundOrderReplies::OrderResult redeem =
            FundOrderReplies::ReadOrder(Order::Redeem, c.code, c.body);
        EXPECT_EQ(subscribe.reply.message, c.subscribe) << c.code << " " << c.body;
        EXPECT_EQ(redeem.reply.message, c.redeem) << c.code << " " << c.body;
        EXPECT_EQ(subscribe.reloadOrders, c.reload) << c.code << " " << c.body;
        EXPECT_EQ(redeem.reloadOrders, c.reload) << c.code << " " << c.body;
        // The caption is checked only where a 200 reply has something to show; silent replies and
        // other codes are left out of this check.
        if (c.code == 200 && *c.subscribe != '\0')
        {
            EXPECT_EQ(subscribe.reply.caption, "Message") << c.body;
        }
        // The expected flag is derived from the text: an error is a message that is not empty and
        // lacks "Terkirim". A silent reply, such as a JSON null or code 0, therefore counts as no
        // error.
        EXPECT_EQ(subscribe.reply.error,
                  std::string(c.subscribe).find("Terkirim") == std::string::npos && *c.subscribe != '\0')
            << c.code << " " << c.body;
    }
    EXPECT_EQ(FundOrderReplies::ReadOrder(Order::Redeem, 503, "").reply.caption, "Error");
}

// One reply can give two messages, the existing account first and the risk profile second, or none
// at all. The word "exist" is looked for in small letters, so "Exists" shows nothing, and a risk
// profile that is not text is skipped. A body that can't be parsed gives a process message, even
// if it contains the word.
TEST(FundOrderRepliesTest, TheInvestorAccountReplyShowsWhatItHolds)
{
    const struct
    {
        int code;
        const char* body;
        // Expected messages in order. An empty list means no reply at all, which differs from the
        // list with one empty text that code 0 gives.
        std::vector<std::string> shown;
    } cases[] = {
        {200,
         R"({"message":"IFUA already exist","risk_profile":"Moderat"})",
         {"Anda sudah mempunyai rekening untuk transaksi reksadana", "Profile Risiko Anda adalah Moderat"}},
        {200,
         R"({"message":"IFUA created","risk_profile":"Agresif"})",
         {"Profile Risiko Anda adalah Agresif"}},
        {200,
         R"({"message":"IFUA already exist"})",
         {"Anda sudah mempunyai rekening untuk transaksi reksadana"}},
        {200, R"({"message":"Exists","risk_profile":3})", {}},
        {200, R"({"message":"ok"})", {}},
        {200, "", {}},
        {200, R"(["exist"])", {}},
        {200, "exist", {"Process retiko Create IFUA: 3"}},
        // The service's reason for a refusal.
        {400,
         R"({"status":400,"message":"Data profil risiko tidak lengkap"})",
         {"Error 400, Data profil risiko tidak lengkap"}},
        {400, "Bad Request", {"The server answered with status 400."}},
        {0, "", {""}},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> shown;
        // Collecting the messages first lets one comparison cover their number, order and wording.
        for (const ProductReply& reply : FundOrderReplies::ReadCreateIfua(c.code, c.body))
            shown.push_back(reply.message);
        EXPECT_EQ(shown, c.shown) << c.body;
    }
}

// Filtering runs on two levels. Options without a text label are dropped, as is the placeholder
// "Saya belum memilih"; a question then stays only if an option is left and its id and text are
// both non-empty texts. Question 3 loses 7, the option without a label and the null one but keeps
// "Tumbuh", while question 9 held only the placeholder and goes.
TEST(FundRiskQuestionsTest, AQuestionMakesAPageOnlyWithAnIdATextAndAnOptionToChoose)
{
    const std::string reply = R"([
        {"id":"1","question":"Berapa lama?","options":[{"label":"< 1 tahun"},{"label":"1-3 tahun"}]},
        {"id":"","question":"Tanpa nomor","options":[{"label":"A"}]},
        {"id":"3","question":"Tujuan?","options":[7,{"value":"x"},{"label":null},{"label":"Tumbuh"}],"extra":1},
        {"id":"4","question":"Angka saja","options":[1,2,3]},
        {"id":"5","question":"","options":[{"label":"A"}]},
        {"id":6,"question":"Nomor angka","options":[{"label":"A"}]},
        {"id":"7","question":"Tanpa pilihan"},
        {"id":"8","question":"Satu pilihan","options":[{"label":"Ya"}]},
        {"id":"9","question":"Hanya tempat","options":[{"label":"Saya belum memilih"}]},
        {"id":"10","question":"Dengan tempat","options":[{"label":"Saya belum memilih"},{"label":"B"}]},
        "pertanyaan", null
    ])";
    const FundRiskQuestions::Reply read = FundRiskQuestions::Read(200, reply);
    EXPECT_TRUE(read.reply.message.empty());
    // Questions 1, 3, 8 and 10 remain, in the order of the reply. ASSERT guards the indexing
    // below.
    ASSERT_EQ(read.questions.size(), 4u);
    EXPECT_EQ(read.questions[0].id, "1");
    EXPECT_EQ(read.questions[0].text, "Berapa lama?");
    EXPECT_EQ(read.questions[0].options, (std::vector<std::string>{"< 1 tahun", "1-3 tahun"}));
    EXPECT_EQ(read.questions[1].id, "3");
    EXPECT_EQ(read.questions[1].options, std::vector<std::string>{"Tumbuh"});
    EXPECT_EQ(read.questions[2].id, "8");
    EXPECT_EQ(read.questions[2].options, std::vector<std::string>{"Ya"});
    EXPECT_EQ(read.questions[3].id, "10");
    EXPECT_EQ(read.questions[3].options, std::vector<std::string>{"B"});
    // The placeholder is compared as a whole text: one trailing blank already makes it an answer.
    // Its wording must therefore match exactly wherever it is used as the unanswered choice.
    EXPECT_FALSE(FundRiskQuestions::IsAnswer("Saya belum memilih"));
    EXPECT_TRUE(FundRiskQuestions::IsAnswer("Saya belum memilih "));

    // No questions can come with or without a message. An empty body, an empty list, a single
    // object in place of a list and a list whose questions were all dropped stay silent; text that
    // doesn't parse and a failed connection say so.
    const struct
    {
        int code;
        const char* body;
        const char* message;
    } empty[] = {
        {200, "", ""},
        {200, "[]", ""},
        {200, R"({"id":"1","question":"Q","options":[{"label":"A"}]})", ""},
        {200, R"([{"id":"","question":"Q","options":[{"label":"A"}]}])", ""},
        {200, "[{", "Process retiko Risk: 4"},
        {200, "Session expired", "Process retiko Risk: 3"},
        {1, "Couldn't connect to server", "Couldn't connect to server"},
    };
    for (const auto& c : empty)
    {
        const FundRiskQuestions::Reply none = FundRiskQuestions::Read(c.code, c.body);
        EXPECT_TRUE(none.questions.empty()) << c.body;
        EXPECT_EQ(none.reply.message, c.message) << c.body;
    }
}
} // namespace fund_orders_test
