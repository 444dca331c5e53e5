/*
 * Checks the two steps that turn a password refusal into readable text. PasswordReplyLines splits
 * a body into lines and keeps the JSON objects among them, and BuildRequirementReport turns one
 * such object into lines ending in a carriage return and line feed. The tests use each step on its
 * own, with Report() doing the parsing for the second.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "login/core/PasswordReplyLines.h"
#include "login/core/PasswordRequirementReport.h"

namespace
{
// EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
// returns a string.
std::string Report(const char* json)
{
    rapidjson::Document document;
    document.Parse(json);
    EXPECT_FALSE(document.HasParseError()) << json;
    return BuildRequirementReport(document);
}
} // namespace

TEST(PasswordRequirementReport, MessageHeaderAndRulesInTheirOrder)
{
    // A false rule still gets its line, with an empty box. Only rules missing from the reply are
    // left out.
    EXPECT_EQ(Report(R"({"message":"Password does not meet requirements","passwordTooShort":true,
                         "passwordRequiresNumber":false})"),
              "Password does not meet requirements\r\nThe Password:\r\n[*] Is Too Short\r\n[ ] Requires "
              "Number\r\n");

    // Members are read in the report's order, whatever order the server sends them in.
    EXPECT_EQ(
        Report(R"({"passwordBeenUsed":true,"passwordTooCommon":false,"passwordRequiresLowercase":true,
                         "passwordRequiresUppercase":false,"passwordRequiresSpecialCharacter":true,
                         "passwordRequiresNumber":true,"passwordTooShort":false})"),
        "[ ] Is Too Short\r\n[*] Requires Number\r\n[*] Requires Special Char\r\n[ ] Requires Uppercase\r\n"
        "[*] Requires Lowercase\r\n[ ] Is Too Common\r\n[*] Has Been Used Before\r\n");
}

TEST(PasswordRequirementReport, WhatDoesNotCount)
{
    struct Case
    {
        const char* json;
        const char* report;
    };
    // The first two rows get no header line: "requirements" in lower case brings it in the test
    // above, while "Requirements" does not. An array instead of an object gives an empty report.
    const Case cases[] = {
        {R"({"message":"Password rejected"})", "Password rejected\r\n"},
        // The header needs the word exactly as written.
        {R"({"message":"Requirements not met","passwordTooShort":true})",
         "Requirements not met\r\n[*] Is Too Short\r\n"},
        // Rules that are not booleans and a message that is not text add nothing.
        {R"({"message":5,"passwordTooShort":"true","passwordBeenUsed":1,"passwordTooCommon":null})", ""},
        {R"({"error":true})", ""},
        {R"([true])", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Report(c.json), c.report) << c.json;
}

TEST(PasswordReplyLines, ObjectsInOrderUntilALineDoesNotParse)
{
    // The array and the string are valid JSON but no objects, so they are passed over without an
    // error. The carriage return before the last line feed does no harm, as JSON counts it as
    // white space.
    const PasswordReplyLines lines = PasswordReplyLines::Read("{\"a\":1}\n[1]\n\"text\"\n{\"b\":2}\r\n");
    ASSERT_EQ(lines.objects.size(), 2u);
    EXPECT_EQ(lines.objects[0]["a"].GetInt(), 1);
    EXPECT_EQ(lines.objects[1]["b"].GetInt(), 2);
    EXPECT_FALSE(lines.parseError) << "a trailing line feed is no empty document";

    // The blank second line is skipped. The third breaks the reading, so "b" is lost although its
    // line is sound.
    const PasswordReplyLines broken = PasswordReplyLines::Read("{\"a\":1}\n\n{broken\n{\"b\":2}");
    ASSERT_EQ(broken.objects.size(), 1u) << "the lines after a broken one are not read";
    ASSERT_TRUE(broken.parseError);
    EXPECT_EQ(ReplyParseErrorText(*broken.parseError),
              "Change Password v2 parse error: " + std::to_string(rapidjson::kParseErrorObjectMissName));

    // An empty body gives neither objects nor an error, so what it means is left to the caller.
    EXPECT_TRUE(PasswordReplyLines::Read("").objects.empty());
    EXPECT_FALSE(PasswordReplyLines::Read("").parseError);
}
