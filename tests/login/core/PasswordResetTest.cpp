/*
 * Checks the steps of resetting a forgotten password: asking for the channels, sending a code,
 * validating it and setting the new password. Each step has a request body, compared as exact
 * text, and a way to judge the reply. The session token read from the first reply is of the kind
 * the later bodies carry. Readers return notices to show along with flags for what happens next,
 * and they weigh the status and the body differently from step to step.
 */
#include <gtest/gtest.h>

#include "login/core/PasswordReset.h"

namespace
{
// Reduces notices to their texts for comparing with a table. The caption is checked on the way, so
// each test that calls this also covers it.
std::vector<std::string> Texts(const std::vector<PasswordReset::Notice>& notices)
{
    std::vector<std::string> texts;
    for (const auto& notice : notices)
    {
        EXPECT_EQ(notice.caption, "") << "replies are shown with the default caption";
        texts.push_back(notice.text);
    }
    return texts;
}
} // namespace

TEST(PasswordReset, BodiesAreOrderedObjectsOfStrings)
{
    // All four bodies end with the same two members, and sourceId is a string, not a number. As
    // the full text is compared, a new version value has to be changed in each of them.
    EXPECT_EQ(PasswordReset::MethodsBody("ANDI01"),
              R"({"userId":"ANDI01","sourceId":"5","version":"3.4.0.28"})");
    EXPECT_EQ(PasswordReset::SendOtpBody("tok", "SMS"),
              R"({"sessionToken":"tok","method":"SMS","sourceId":"5","version":"3.4.0.28"})");
    EXPECT_EQ(PasswordReset::ValidateOtpBody("tok", "123456"),
              R"({"sessionToken":"tok","otp":"123456","sourceId":"5","version":"3.4.0.28"})");
    // The password is Pass\1 with a single backslash. The raw literal shows it doubled because
    // JSON escapes it.
    EXPECT_EQ(PasswordReset::NewPasswordBody("tok", "Pass\\1", "Pass\\1"),
              R"({"sessionToken":"tok","newPassword":"Pass\\1","confirmPassword":"Pass\\1","sourceId":"5",)"
              R"("version":"3.4.0.28"})");
}

TEST(PasswordReset, MethodsReply)
{
    struct Case
    {
        int status;
        const char* body;
        // showMethods is separate from the two channels: a list with only unknown names still
        // opens the page, with neither channel offered.
        bool showMethods, whatsApp, sms, close;
        std::vector<std::string> notices;
        const char* token; // nullptr: none taken
    };
    // clang-format off
    const Case cases[] = {
        {200, R"({"sessionToken":"t1","availableMethods":["WhatsApp","SMS"]})",
              true, true, true, false, {}, "t1"},
        {200, R"({"sessionToken":"t1","availableMethods":["SMS"]})",
              true, false, true, false, {}, "t1"},
        // Channels are matched exactly; other elements are ignored.
        {200, R"({"sessionToken":"t1","availableMethods":["whatsapp","Sms",3,"Email"]})",
              true, false, false, false, {}, "t1"},
        // Neither channels nor a message: nothing happens.
        {200, R"({"sessionToken":"t1"})",
              false, false, false, false, {}, "t1"},
        {200, R"({"availableMethods":["WhatsApp"],"message":"Cek WhatsApp Anda"})",
              true, true, false, true, {"Cek WhatsApp Anda"}, nullptr},
        {200, R"({"message":"User tidak ditemukan"})",
              false, false, false, true, {"User tidak ditemukan"}, nullptr},
        {200, "not json",
              false, false, false, true, {"Failed to parse response"}, nullptr},
        {200, R"(["WhatsApp"])",
              false, false, false, true, {"Invalid response format"}, nullptr},
        // A refusal explains itself or is named a bad reply; it never opens the next page.
        {404, R"({"message":"User tidak ditemukan"})",
              false, false, false, true, {"User tidak ditemukan"}, nullptr},
        {500, R"({"sessionToken":"t1","availableMethods":["WhatsApp"]})",
              false, false, false, true, {"Invalid response format"}, nullptr},
        {1, "Could not connect to server",
            false, false, false, true, {"Failed to parse response"}, nullptr},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        const auto outcome = PasswordReset::ReadMethodsReply(c.status, c.body);
        EXPECT_EQ(outcome.showMethods, c.showMethods) << c.body;
        EXPECT_EQ(outcome.whatsApp, c.whatsApp) << c.body;
        EXPECT_EQ(outcome.sms, c.sms) << c.body;
        // In this table close is true exactly where there is a notice, even in the row that also
        // shows the methods.
        EXPECT_EQ(outcome.close, c.close) << c.body;
        EXPECT_EQ(Texts(outcome.notices), c.notices) << c.body;
        // A token is taken from a 200 reply even if it names no channels, but not from the 500
        // reply that carries one.
        EXPECT_EQ(outcome.hasSessionToken, c.token != nullptr) << c.body;
        EXPECT_EQ(outcome.sessionToken, c.token ? c.token : "") << c.body;
    }
}

TEST(PasswordReset, SendAndValidateReplies)
{
    // Only the status counts for a send; the reply body is not even passed in.
    EXPECT_TRUE(PasswordReset::OtpSent(200));
    EXPECT_FALSE(PasswordReset::OtpSent(500));
    EXPECT_FALSE(PasswordReset::OtpSent(1));

    struct Case
    {
        int status;
        const char* body;
        bool valid;
        std::vector<std::string> notices;
        const char* wrongCode;
    };
    // A wrong code has its own text, apart from the notices, with a default when the message is
    // missing or empty. The status comes first here: any body under 500 or 1 gives the same
    // failure notice, whereas ReadMethodsReply reports a parse failure for transport text. The
    // last row is valid JSON but no object.
    const Case cases[] = {
        {200, R"({"isValid":true})", true, {}, ""},
        {200, R"({"isValid":false,"message":"Kode OTP salah"})", false, {}, "Kode OTP salah"},
        {200, R"({"isValid":false})", false, {}, "Kode OTP tidak sesuai"},
        {200, R"({"isValid":"true","message":""})", false, {}, "Kode OTP tidak sesuai"},
        {500, R"({"isValid":true})", false, {"Failed to Validate OTP"}, ""},
        {1, "Operation timed out", false, {"Failed to Validate OTP"}, ""},
        {200, "<html>", false, {"Failed to parse response"}, ""},
        {200, "true", false, {"Invalid response format"}, ""},
    };
    for (const Case& c : cases)
    {
        const auto outcome = PasswordReset::ReadValidateReply(c.status, c.body);
        EXPECT_EQ(outcome.valid, c.valid) << c.body;
        EXPECT_EQ(Texts(outcome.notices), c.notices) << c.body;
        EXPECT_EQ(outcome.wrongCodeText, c.wrongCode) << c.body;
    }
}

TEST(PasswordReset, NewPasswordReply)
{
    // Two refusals that the rows below join with a line feed into one body. Each object becomes a
    // notice of its own.
    const std::string first = R"({"message":"Password does not meet requirements","passwordTooShort":true})";
    const std::string second = R"({"passwordBeenUsed":true})";
    const std::string firstReport =
        "Password does not meet requirements\r\nThe Password:\r\n[*] Is Too Short\r\n";
    struct Case
    {
        int status;
        std::string body;
        // Both can be false: after status 500 or 1 nothing was changed and no retry is offered.
        bool changed, retry;
        std::vector<std::string> notices;
    };
    // An empty body under 200 means success here, while PasswordChange::ReadReply treats it as an
    // error. Under 400 the user may retry even when there is nothing to show. In the broken body
    // the first report is kept, the parse error follows and the second object is not read. Under
    // 500 the report in the body is dropped for the general text.
    const Case cases[] = {
        {200, "", true, false, {"Password has successfully changed"}},
        {400, first + "\n" + second, false, true, {firstReport, "[*] Has Been Used Before\r\n"}},
        {400, "", false, true, {}},
        {400, first + "\n{oops\n" + second, false, true, {firstReport, "Change Password v2 parse error: 4"}},
        {500, first, false, false, {"Error Changing Password"}},
        {1, "Could not connect to server", false, false, {"Error Changing Password"}},
    };
    for (const Case& c : cases)
    {
        const auto outcome = PasswordReset::ReadNewPasswordReply(c.status, c.body);
        EXPECT_EQ(outcome.changed, c.changed) << c.body;
        EXPECT_EQ(outcome.retry, c.retry) << c.body;
        EXPECT_EQ(Texts(outcome.notices), c.notices) << c.body;
    }
}
