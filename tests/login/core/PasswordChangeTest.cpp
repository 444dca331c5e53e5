/*
 * Checks a password change at both ends: the local checks made before anything is sent, the
 * request body, and the reading of the reply. Check() stops at the first problem and names the
 * field to return to, so the order of its rules is part of what is tested. ReadReply() takes the
 * status together with a body that may hold several JSON lines, and gives a list of messages plus
 * a separate flag for whether the password was changed.
 */
#include <gtest/gtest.h>

#include "login/core/PasswordChange.h"

using Field = PasswordChange::Field;

TEST(PasswordChange, ChecksInOrderWithTheirMessagesAndFocus)
{
    struct Case
    {
        const char* oldPassword;
        const char* newPassword;
        const char* confirmation;
        const char* message; // "" passes
        Field focus;
    };
    const char* sameAsOld = "New Password can't be the same like Old Password!";
    const char* weak = "Password needs to be alphanumeric with minimum 1 capital letter.";
    const char* tooShort = "Minimum length password is 8 characters.";
    // Three rows share the weak message for different lacks: no capital, no digit, no letter. The
    // literals with \xC3\xA9 are split because a hex escape runs on over following hex digits, and
    // the f would be swallowed. Those two bytes are one character, so the passing row has eight
    // characters in nine bytes.
    const Case cases[] = {
        {"", "", "", "Please Insert your old Password", Field::Old},
        {"Old12345", "", "", "Please Insert your new Password!!", Field::New},
        {"Old12345", "Abcdefg1", "", "Please Confirm your new Password!!", Field::Confirm},
        {"Abcdefg1", "Abcdefg1", "Abcdefg1", sameAsOld, Field::New},
        // A confirmation equal to the old password is named as such, not as a mismatch.
        {"Old12345", "Abcdefg1", "Old12345", sameAsOld, Field::New},
        {"Old12345", "Abcdefg1", "Abcdefg2", "Passwords do not match!!", Field::Confirm},
        {"Old12345", "Abcdefg1", "abcdefg1", "Passwords do not match!!", Field::Confirm},
        {"Old12345", "Abcdef1", "Abcdef1", tooShort, Field::New},
        // Length counts characters: seven of them in eight bytes are too few.
        {"Old12345",
         "Abcd\xC3\xA9"
         "f1",
         "Abcd\xC3\xA9"
         "f1",
         tooShort, Field::New},
        {"Old12345", "abcdefg1", "abcdefg1", weak, Field::New},
        {"Old12345", "ABCDEFGH", "ABCDEFGH", weak, Field::New},
        {"Old12345", "12345678", "12345678", weak, Field::New},
        {"Old12345", "Abcdefg1", "Abcdefg1", "", Field::None},
        {"Old12345",
         "Abcd\xC3\xA9"
         "fg1",
         "Abcd\xC3\xA9"
         "fg1",
         "", Field::None},
        {"Old12345", "A!@#$%^1", "A!@#$%^1", "", Field::None},
        // Differing from the old password only in letter case is different enough.
        {"abcdefG1", "Abcdefg1", "Abcdefg1", "", Field::None},
    };
    for (const Case& c : cases)
    {
        const PasswordChange::Problem problem =
            PasswordChange::Check(c.oldPassword, c.newPassword, c.confirmation);
        EXPECT_EQ(problem.message, c.message)
            << c.oldPassword << " / " << c.newPassword << " / " << c.confirmation;
        EXPECT_EQ(problem.focus, c.focus) << c.newPassword;
        // Ok() has to agree with the message: it is true exactly when the message is empty.
        EXPECT_EQ(problem.Ok(), *c.message == '\0');
    }
}

TEST(PasswordChange, RequestBodyIsAnOrderedObjectOfStrings)
{
    EXPECT_EQ(PasswordChange::RequestBody("ANDI01", "Old\"12345", "N\xC3\xA9w12345A"),
              R"({"userId":"ANDI01","plainOldPassword":"Old\"12345","plainNewPassword":"N)"
              "\xC3\xA9"
              R"(w12345A"})");
}

TEST(PasswordChange, ChangedOnlyOnStatus200WithAReplyThatSaysSo)
{
    // The report expected for the refusal below: a rule that is false gets an empty box, one that
    // is true a star, and rules the reply leaves out get no line.
    const std::string report = "Password does not meet requirements\r\nThe Password:\r\n[ ] Is Too Short\r\n"
                               "[*] Has Been Used Before\r\n";
    const std::string refusal = R"({"error":true,"message":"Password does not meet requirements",)"
                                R"("passwordTooShort":false,"passwordBeenUsed":true})";
    struct Case
    {
        int status;
        std::string body;
        std::vector<std::string> messages;
        bool changed;
    };
    // The general error text appears only when no line gave anything better: the refusal brings
    // its own report, while a bare error flag, an array or an empty body brings none. Under status
    // 200 a line that is not JSON adds a parse error after the messages already collected. Under
    // 502 the HTML body yields just the general text.
    const Case cases[] = {
        {200, R"({"error":false})", {"Password Changed"}, true},
        {200, R"({"message":"ok"})", {"Password Changed"}, true},
        {200, refusal, {report}, false},
        // A report, then a line that says the change went through.
        {200, refusal + "\n" + R"({"error":false})", {report, "Password Changed"}, true},
        {200, "[1]\n" + refusal, {report}, false},
        {200, "", {"Error Changing Password"}, false},
        {200, R"({"error":true})", {"Error Changing Password"}, false},
        {200, "[true]", {"Error Changing Password"}, false},
        {200, "Service unavailable", {"Change Password v2 parse error: 3"}, false},
        {200, refusal + "\nnot json", {report, "Change Password v2 parse error: 3"}, false},
        // Whatever the body says, another status is no change.
        {400, refusal, {report}, false},
        {403, R"({"message":"Unauthorized"})", {"Unauthorized\r\n"}, false},
        {500, R"({"error":false})", {"Error Changing Password"}, false},
        {401, "", {"Error Changing Password"}, false},
        {502, "<html><body>Bad Gateway</body></html>", {"Error Changing Password"}, false},
        // A failed transfer: the body is the transport's error text, not a reply.
        {1, "Could not connect to server", {"Error Changing Password"}, false},
        {1, R"({"error":false})", {"Error Changing Password"}, false},
    };
    for (const Case& c : cases)
    {
        const PasswordChange::Outcome outcome = PasswordChange::ReadReply(c.status, c.body);
        // The whole list is compared, so the order and number of messages count too. The flag is
        // checked apart from them, since a report can stand in the list of a change that went
        // through.
        EXPECT_EQ(outcome.messages, c.messages) << c.status << " " << c.body;
        EXPECT_EQ(outcome.changed, c.changed) << c.status << " " << c.body;
    }
}
