/*
 * Checks the second step of a login without a server or a clock: reply bodies go in as literal
 * strings and come out as small outcome structs whose fields say what to show and whether the user
 * may try again. The reply tests for sending walk tables in which a row holds one body and the
 * fields expected from it. Other tests cover the JSON bodies to be sent, the countdown labels and
 * the bilingual texts. The array text that ReadRegisterReply hands out has the shape ParseMethods
 * takes in, so a change to that format touches both.
 */
#include <string>

#include <gtest/gtest.h>

#include "login/core/MFAFlow.h"

using namespace MFAFlow;

namespace
{
// Joins the text of the runs and drops size, weight, slant and link, so a text can be compared
// whole however it is split into runs. Formatting and links need checks of their own on the runs.
std::string Plain(const RichText& text)
{
    std::string plain;
    for (const TextRun& run : text)
        plain += run.text;
    return plain;
}
} // namespace

TEST(MFAFlowTest, SendRepliesOfSuccess)
{
    struct Case
    {
        const char* body;
        Method method;
        bool otpPage;
        const char* phone;
        // In seconds. 90 is the fallback, and it also stands in the row that is passed over
        // although its reply names 45.
        std::int64_t wait;
    };
    // In the last group 4294967296 is 2 to the power of 32, one more than the largest unsigned
    // 32-bit number, so that row fails under a signed and an unsigned limit alike.
    const Case cases[] = {
        {R"({"messageId":"smsmid-1","phoneNumber":"+62812","retryAfterSeconds":60})", Method::Sms, true,
         "+62812", 60},
        // An SMS send is believed with any message id.
        {R"({"messageId":"X1","phoneNumber":"+62812","retryAfterSeconds":3725})", Method::Sms, true, "+62812",
         3725},
        {R"({"messageId":"wamid.HBg","phoneNumber":"+62812","retryAfterSeconds":45})", Method::WhatsApp, true,
         "+62812", 45},
        {R"({"messageId":"smsmid-2","phoneNumber":"+62812"})", Method::WhatsApp, true, "+62812", 90},
        // A WhatsApp id of neither service is passed over without a word.
        {R"({"messageId":"X1","phoneNumber":"+62812","retryAfterSeconds":45})", Method::WhatsApp, false, "",
         90},
        // The wait rule: a whole number of at least 1 that fits 32 bits, else 90.
        {R"({"messageId":"a","phoneNumber":"p","retryAfterSeconds":0})", Method::Sms, true, "p", 90},
        {R"({"messageId":"a","phoneNumber":"p","retryAfterSeconds":-5})", Method::Sms, true, "p", 90},
        {R"({"messageId":"a","phoneNumber":"p","retryAfterSeconds":12.5})", Method::Sms, true, "p", 90},
        {R"({"messageId":"a","phoneNumber":"p","retryAfterSeconds":"60"})", Method::Sms, true, "p", 90},
        {R"({"messageId":"a","phoneNumber":"p","retryAfterSeconds":4294967296})", Method::Sms, true, "p", 90},
        {R"({"messageId":"a","phoneNumber":"p","retryAfterSeconds":1})", Method::Sms, true, "p", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        // The method is the one the user asked for, and it decides how strictly the message id is
        // judged: "X1" opens the code page for SMS but not for WhatsApp, while an id starting with
        // "smsmid-" passes for both.
        const SendOutcome outcome = ReadSendReply(c.body, c.method);
        EXPECT_EQ(outcome.showOtpPage, c.otpPage);
        EXPECT_EQ(outcome.phone, c.phone);
        EXPECT_EQ(outcome.wait, c.wait);
        // The message is empty and the button comes back even in the row that opens no page, so
        // only showOtpPage tells a send from a reply that was passed over.
        EXPECT_EQ(outcome.message, "");
        EXPECT_TRUE(outcome.reenable);
    }
}

TEST(MFAFlowTest, SendRepliesOfFailure)
{
    struct Case
    {
        const char* body;
        const char* message;
        bool otpPage;
        std::int64_t wait;
        bool reenable;
    };
    // The first two rows are not JSON, and only they leave reenable false. The array in the third
    // row is valid JSON of the wrong shape, and there the user may try again.
    const Case cases[] = {
        {"Could not connect to server", kParseFailed, false, 90, false},
        {"", kParseFailed, false, 90, false},
        {R"(["messageId"])", kBadFormat, false, 90, true},
        {R"({"error":true,"message":"Maximum 3 OTPs per day"})", "Maximum 3 OTPs per day", false, 90, true},
        // A message without the error flag is not an error to show.
        {R"({"error":false,"message":"Maximum 3 OTPs per day"})", "", false, 90, true},
        {R"({"error":"true","message":"text"})", "", false, 90, true},
        {R"({"error":true})", "", false, 90, true},
        // Refused with a waiting time: the page follows the message.
        {R"({"error":true,"message":{"message":"Please wait","retryAfterSeconds":42}})", "Please wait", true,
         42, true},
        {R"({"error":true,"message":{"message":"Please wait","retryAfterSeconds":"x"}})", "Please wait", true,
         90, true},
        {R"({"error":true,"message":{"message":"","retryAfterSeconds":42}})", "", false, 90, true},
        {R"({"error":false,"message":{"message":"Please wait","retryAfterSeconds":42}})", "", false, 90,
         true},
        // Only one of the pair: not a send.
        {R"({"messageId":"smsmid-1","phoneNumber":""})", "", false, 90, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        // SMS accepts any message id, so the last row can only fail on its empty phone number.
        const SendOutcome outcome = ReadSendReply(c.body, Method::Sms);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.showOtpPage, c.otpPage);
        EXPECT_EQ(outcome.phone, "");
        // The wait matters only when the code page opens. The 90 in the other rows just fills the
        // column and is not compared.
        if (c.otpPage)
        {
            EXPECT_EQ(outcome.wait, c.wait);
        }
        EXPECT_EQ(outcome.reenable, c.reenable);
    }
}

TEST(MFAFlowTest, RegisterAndValidateReplies)
{
    // A reply that is not JSON gets one message; valid JSON that is no object, lacks
    // availableMethods or holds something other than an array there gets the other.
    EXPECT_EQ(ReadRegisterReply("<html>").message, kParseFailed);
    EXPECT_EQ(ReadRegisterReply("[]").message, kBadFormat);
    EXPECT_EQ(ReadRegisterReply(R"({"foo":1})").message, kBadFormat);
    EXPECT_EQ(ReadRegisterReply(R"({"availableMethods":"SMS"})").message, kBadFormat);
    // The error member is looked at before the methods. Even a false one stops the reading, so
    // this outcome has neither a message nor methods, and a caller has to cope with both being
    // absent.
    const RegisterOutcome quiet = ReadRegisterReply(R"({"error":false,"availableMethods":[]})");
    EXPECT_EQ(quiet.message, "");
    EXPECT_FALSE(quiet.methods) << "a boolean error ends the handling";
    EXPECT_EQ(ReadRegisterReply(R"({"error":true,"message":"No"})").message, "No");
    // The blanks in the reply are gone from the result: the array is written out anew in compact
    // form, not cut out of the body.
    const RegisterOutcome ok = ReadRegisterReply(R"({"availableMethods": [ {"method" : "SMS"} ]})");
    EXPECT_EQ(ok.message, "");
    // ASSERT ends the test here, since the next line dereferences the value and must not run
    // without one.
    ASSERT_TRUE(ok.methods);
    EXPECT_EQ(*ok.methods, R"([{"method":"SMS"}])");

    EXPECT_TRUE(ReadValidateReply(200, R"({"isValidOTP":true})").accepted);
    // A refused code unlocks the input for another try, unlike the two unreadable replies at the
    // end of this test.
    const ValidateOutcome refused = ReadValidateReply(200, R"({"isValidOTP":false})");
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.message, kInvalidOtp);
    EXPECT_TRUE(refused.unlock);
    // Only the boolean true counts. The text "true" and a missing member are both treated as a
    // wrong code.
    EXPECT_EQ(ReadValidateReply(200, R"({"isValidOTP":"true"})").message, kInvalidOtp);
    EXPECT_EQ(ReadValidateReply(200, R"({})").message, kInvalidOtp);
    // An error page carrying the member proves nothing.
    EXPECT_EQ(ReadValidateReply(500, R"({"isValidOTP":true})").message, kInvalidOtp);
    const ValidateOutcome broken = ReadValidateReply(0, "Timeout was reached");
    EXPECT_EQ(broken.message, kParseFailed);
    EXPECT_FALSE(broken.unlock);
    // Valid JSON of the wrong shape keeps the input locked here, whereas ReadSendReply sets
    // reenable for the same kind of reply.
    const ValidateOutcome odd = ReadValidateReply(200, "[true]");
    EXPECT_EQ(odd.message, kBadFormat);
    EXPECT_FALSE(odd.unlock);
}

TEST(MFAFlowTest, MethodLists)
{
    EXPECT_FALSE(ParseMethods("").parsed);
    // Elements that are no use are skipped one by one: the lower-case name, the number 7 and the
    // object without a method do not spoil the three good entries.
    const Offer all = ParseMethods(
        R"([{"method":"SMS"},{"method":"WhatsApp"},{"method":"Authenticator"},{"method":"sms"},7,{"x":1}])");
    EXPECT_TRUE(all.parsed && all.sms && all.whatsApp && all.authenticator);
    // A list can be parsed and still offer nothing, so parsed and Any() answer different
    // questions.
    const Offer caseMatters = ParseMethods(R"([{"method":"sms"},{"method":"whatsapp"},{"method":3}])");
    EXPECT_TRUE(caseMatters.parsed);
    EXPECT_FALSE(caseMatters.Any());
    EXPECT_FALSE(ParseMethods("[]").Any());
    EXPECT_FALSE(ParseMethods(R"({"method":"SMS"})").Any());
}

TEST(MFAFlowTest, RequestBodies)
{
    // The bodies are compared as text, so member order and the absence of blanks count as well as
    // the values.
    EXPECT_EQ(TokenBody("AB12"), R"({"authenticationChallengeToken":"AB12"})");
    // The code typed here is 48"29, and its quote has to arrive escaped or the body would no
    // longer be valid JSON.
    EXPECT_EQ(OtpBody("AB12", "48\"29"), R"({"authenticationChallengeToken":"AB12","otp":"48\"29"})");
}

TEST(MFAFlowTest, CountdownText)
{
    // Hours are not wrapped at a day or cut to two digits: 360000 / 3600 gives 100. For 3724 the
    // parts are 1 * 3600 + 2 * 60 + 4.
    EXPECT_EQ(CountdownText(0), "00:00:00");
    EXPECT_EQ(CountdownText(89), "00:01:29");
    EXPECT_EQ(CountdownText(3724), "01:02:04");
    EXPECT_EQ(CountdownText(360000), "100:00:00");

    Countdown countdown;
    // Next() counts down before it makes the label, so Start(2) gives 1, then 0, then the finished
    // tick: three calls for two seconds, and the label for 2 itself does not appear.
    countdown.Start(2);
    EXPECT_EQ(countdown.Next().label, "00:00:01");
    Countdown::Tick tick = countdown.Next();
    EXPECT_EQ(tick.label, "00:00:00");
    EXPECT_FALSE(tick.finished) << "Resend comes on the tick after the label first reads 00:00:00";
    tick = countdown.Next();
    EXPECT_EQ(tick.label, "00:00:00");
    EXPECT_TRUE(tick.finished);

    // Start() on a finished countdown begins afresh, and the first label is for 3725 - 1 = 3724
    // seconds.
    countdown.Start(3725);
    EXPECT_EQ(countdown.Next().label, "01:02:04");
    // A negative start is over on the first tick, with no negative label to count through.
    countdown.Start(-3);
    EXPECT_TRUE(countdown.Next().finished);
}

TEST(MFAFlowTest, ReasonTexts)
{
    // Shared by the untrusted and expired pages. The dormant and drift pages go straight to the
    // second block, which closes all four texts.
    const std::string blockA = "Nasabah wajib memiliki device terverifikasi\n"
                               "Customers are required to have a verified device\n\n"
                               "Tanpa device terverifikasi Nasabah akan diminta melakukan 2Faktor "
                               "Autentifikasi(2FA) setiap kali melakukan login.\n"
                               "Without a verified device, Customers will be required to complete 2Factor "
                               "Authentication(2FA) at each login.\n\n";
    const std::string blockB = "Nasabah mendapatkan maksimum 3 OTP dalam satu hari\nMaximum 3 OTPs per day";
    struct Case
    {
        const char* reason;
        bool trustBox;
        std::string text;
    };
    // The rows with odd capitals show that the reason is matched without regard to case. Only the
    // untrusted page offers the trust box.
    const Case cases[] = {
        {"Untrusted", true,
         "Perangkat ini tidak terverifikasi sebagai perangkat tepercaya. Untuk meningkatkan keamanan akun "
         "anda, "
         "verifikasikan perangkat ini sebagai perangkat tepercaya\n" +
             blockA + blockB},
        {"uNTRUSTED", true,
         "Perangkat ini tidak terverifikasi sebagai perangkat tepercaya. Untuk meningkatkan keamanan akun "
         "anda, "
         "verifikasikan perangkat ini sebagai perangkat tepercaya\n" +
             blockA + blockB},
        {"Expired", false,
         "Masa berlaku Perangkat Terpecaya anda sudah berakhir . Untuk meningkatkan keamanan akun anda, "
         "verifikasikan ulang perangkat ini sebagai perangkat tepercaya\n\n" +
             blockA + blockB},
        {"DORMANT", false,
         "Perangkat anda sudah lama tidak dipakai. Untuk meningkatkan keamanan akun anda, verifikasikan "
         "ulang "
         "perangkat ini dengan Autentikasi 2 Faktor\n\n" +
             blockB},
        {"drift", false,
         "Perangkat anda terdeteksi berada di tempat berbeda dengan sebelumnya. Untuk meningkatkan keamanan "
         "akun "
         "anda, verifikasikan ulang perangkat ini dengan Autentikasi 2 Faktor\n\n" +
             blockB},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reason);
        const std::optional<ReasonPage> page = ReasonFor(c.reason);
        // Without a page the lines below would dereference an empty optional, so a failure here
        // ends the whole test and the later rows are not run.
        ASSERT_TRUE(page);
        EXPECT_EQ(page->showTrustBox, c.trustBox);
        EXPECT_EQ(Plain(page->text), c.text);
        // The first line is 12 pt plain; Indonesian lines bold, English lines italic.
        EXPECT_EQ(page->text[0], (TextRun{page->text[0].text, 12, false, false, {}}));
        // The last two runs are the two lines of the closing block, Indonesian and then English.
        // Looking at the run before the last needs a text of at least two runs.
        EXPECT_TRUE(page->text.back().italic);
        EXPECT_TRUE(page->text[page->text.size() - 2].bold);
    }
    // Apart from case the whole word has to match: a trailing blank or one missing letter already
    // yields no page.
    for (const char* unknown : {"", "Untrusted ", "New", "Untruste"})
        EXPECT_FALSE(ReasonFor(unknown)) << unknown;
}

TEST(MFAFlowTest, HelpAndCodeSentTexts)
{
    const RichText help = HelpText("https://data.example/pengkinian", "1500-845");
    EXPECT_EQ(
        Plain(help),
        "Pastikan nomor HP terdaftar masih aktif dan dapat menerima OTP. Jika pengiriman OTP melebihi batas "
        "harian / gagal segera lakukan Pengkinian Data atau hubungi Customer Service (1500-845) untuk dapat "
        "mengakses akun anda.\nEnsure your registered phone number is active and able to receive OTP. If OTP "
        "delivery exceeds the daily limit or fails, please update your data or contact Customer Service "
        "(1500-845) to access your account.");
    // Plain() loses the links, so they are counted on the runs: one in the Indonesian half and one
    // in the English half, both with the address passed in.
    int links = 0;
    for (const TextRun& run : help)
    {
        if (run.link.empty())
            continue;
        ++links;
        EXPECT_EQ(run.link, "https://data.example/pengkinian");
    }
    EXPECT_EQ(links, 2);
    // The number is put in twice, once for each language, exactly as given, asterisks included.
    // The text ends with a line feed.
    EXPECT_EQ(Plain(CodeSentText("+62812****7731")),
              "Kode Otentikasi telah dikirim ke +62812****7731 via SMS/WhatsApp.\n"
              "Silahkan masukan kode Otentikasi ke dalam kolom tersedia\n"
              "The authentication code has been sent to +62812****7731 via SMS/WhatsApp.\n"
              "Please enter the authentication code in the provided field\n");
}
