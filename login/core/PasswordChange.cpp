/*
 * Checks a password change locally, builds its request and turns the reply into messages plus a
 * changed flag. The functions share no state, so the caller carries the order: Check, then
 * RequestBody, then ReadReply with the HTTP status and body. ReadReply has the body split into
 * JSON objects, takes the first one without an error under status 200 as success, and turns the
 * others into requirement reports.
 */
#include "login/core/PasswordChange.h"

#include <algorithm>
#include <cctype>

#include "login/core/JsonStringObject.h"
#include "login/core/PasswordReplyLines.h"
#include "login/core/PasswordRequirementReport.h"

namespace
{
constexpr std::size_t MinimumLength = 8;
constexpr int StatusOk = 200;
// Below this a status is the transport's failure code, not a server's answer.
constexpr int FirstHttpStatus = 100;

const char* const ChangedText = "Password Changed";
const char* const FailedText = "Error Changing Password";

// Characters, not bytes: a UTF-8 sequence counts once.
std::size_t CharacterCount(const std::string& text)
{
    // UTF-8 continuation bytes look like 10xxxxxx, so masking with 0xC0 leaves 0x80 and they are
    // skipped: "é" is the bytes C3 A9 and counts as 1.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

template <typename Class>
bool AnyOf(const std::string& text, Class isClass)
{
    // The cast matters: the ctype functions are undefined for negative values other than EOF,
    // which bytes above 0x7F become where char is signed.
    return std::any_of(text.begin(), text.end(),
                       [isClass](char c) { return isClass(static_cast<unsigned char>(c)) != 0; });
}

bool IsErrorObject(const rapidjson::Value& object)
{
    // Only a boolean true marks an error; a missing member or one of another type does not.
    // FindMember needs an object, which PasswordReplyLines guarantees.
    const auto error = object.FindMember("error");
    return error != object.MemberEnd() && error->value.IsBool() && error->value.GetBool();
}
} // namespace

PasswordChange::Problem PasswordChange::Check(const std::string& oldPassword, const std::string& newPassword,
                                              const std::string& confirmation)
{
    if (oldPassword.empty())
        return {"Please Insert your old Password", Field::Old};
    if (newPassword.empty())
        return {"Please Insert your new Password!!", Field::New};
    if (confirmation.empty())
        return {"Please Confirm your new Password!!", Field::Confirm};
    // Tested before the mismatch, so a confirmation that repeats the old password gets this
    // message even when the new password differs from both.
    if (newPassword == oldPassword || confirmation == oldPassword)
        return {"New Password can't be the same like Old Password!", Field::New};
    if (newPassword != confirmation)
        return {"Passwords do not match!!", Field::Confirm};
    if (CharacterCount(newPassword) < MinimumLength)
        return {"Minimum length password is 8 characters.", Field::New};
    // "abcdefg1" fails here for want of a capital, "Abcdefgh" for want of a digit; "Abcdefg1"
    // passes.
    if (!AnyOf(newPassword, ::isupper) || !AnyOf(newPassword, ::isalpha) || !AnyOf(newPassword, ::isdigit))
        return {"Password needs to be alphanumeric with minimum 1 capital letter.", Field::New};
    return {};
}

std::string PasswordChange::RequestBody(const std::string& userId, const std::string& oldPassword,
                                        const std::string& newPassword)
{
    return JsonStringObject(
        {{"userId", userId}, {"plainOldPassword", oldPassword}, {"plainNewPassword", newPassword}});
}

PasswordChange::Outcome PasswordChange::ReadReply(int status, const std::string& body)
{
    Outcome outcome;
    if (status < FirstHttpStatus)
    {
        outcome.messages.emplace_back(FailedText);
        return outcome;
    }

    const PasswordReplyLines lines = PasswordReplyLines::Read(body);
    // Reports gathered from earlier lines stay ahead of the success text. With status 200, a line
    // with "error" true and message "x" followed by a line with "error" false gives "x\r\n", then
    // "Password Changed".
    for (const rapidjson::Document& object : lines.objects)
    {
        // With any status but 200 the server did not take the password, so
        // no object of that reply can say it did.
        if (status == StatusOk && !IsErrorObject(object))
        {
            outcome.messages.emplace_back(ChangedText);
            outcome.changed = true;
            return outcome;
        }
        if (std::string report = BuildRequirementReport(object); !report.empty())
            outcome.messages.push_back(std::move(report));
    }
    // A 200 reply that is not JSON is the server's own fault and worth naming;
    // a gateway's error page behind another status is not.
    if (lines.parseError && status == StatusOk)
        outcome.messages.push_back(ReplyParseErrorText(*lines.parseError));
    // An empty body or an object with nothing to report ends here, so the caller has at least one
    // message to show.
    if (outcome.messages.empty())
        outcome.messages.emplace_back(FailedText);
    return outcome;
}
