/*
 * Builds the request bodies of the forgotten-password steps and maps each reply to an outcome the
 * wizard acts on. The session token read from the methods reply is what the later bodies take as
 * their first argument, so that step has to come first. No state is kept here: the caller holds
 * the token between calls. The readers weigh the HTTP status together with the body, and each step
 * gives the status a different weight.
 */
#include "login/core/PasswordReset.h"

#include "login/core/JsonStringObject.h"
#include "login/core/PasswordReplyLines.h"
#include "login/core/PasswordRequirementReport.h"

namespace
{
constexpr int HttpOk = 200;
constexpr int StatusBadRequest = 400;

const char* const ParseFailedText = "Failed to parse response";
const char* const BadFormatText = "Invalid response format";

// Returns null for a missing member. The pointer leads into the document, so it must not outlive
// it, and the value passed in must be an object.
const rapidjson::Value* Member(const rapidjson::Value& object, const char* name)
{
    const auto member = object.FindMember(name);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

// The value must be a string. Passing the length keeps any embedded NUL characters.
std::string Text(const rapidjson::Value& value)
{
    return std::string(value.GetString(), value.GetStringLength());
}

// Parses a whole reply body; a failed transfer is no document at all.
bool ParseReply(int status, const std::string& body, rapidjson::Document& document)
{
    if (status < 100)
        return false;
    // An empty body is a parse error for RapidJSON, so it is reported like malformed text.
    document.Parse(body.c_str(), body.size());
    return !document.HasParseError();
}
} // namespace

std::string PasswordReset::MethodsBody(const std::string& userId)
{
    return JsonStringObject({{"userId", userId}, {"sourceId", SourceId}, {"version", Version}});
}

std::string PasswordReset::SendOtpBody(const std::string& sessionToken, const std::string& method)
{
    return JsonStringObject(
        {{"sessionToken", sessionToken}, {"method", method}, {"sourceId", SourceId}, {"version", Version}});
}

std::string PasswordReset::ValidateOtpBody(const std::string& sessionToken, const std::string& otp)
{
    return JsonStringObject(
        {{"sessionToken", sessionToken}, {"otp", otp}, {"sourceId", SourceId}, {"version", Version}});
}

std::string PasswordReset::NewPasswordBody(const std::string& sessionToken, const std::string& newPassword,
                                           const std::string& confirmation)
{
    return JsonStringObject({{"sessionToken", sessionToken},
                             {"newPassword", newPassword},
                             {"confirmPassword", confirmation},
                             {"sourceId", SourceId},
                             {"version", Version}});
}

PasswordReset::MethodsOutcome PasswordReset::ReadMethodsReply(int status, const std::string& body)
{
    MethodsOutcome outcome;
    rapidjson::Document reply;
    if (!ParseReply(status, body, reply))
    {
        outcome.notices.push_back({ParseFailedText, ""});
        outcome.close = true;
        return outcome;
    }
    if (!reply.IsObject())
    {
        outcome.notices.push_back({BadFormatText, ""});
        outcome.close = true;
        return outcome;
    }

    // Only a 200 reply hands out a session and channels; a refusal may still
    // explain itself in "message".
    if (status == HttpOk)
    {
        // The type is checked before Text reads the value; a token that is not a string leaves
        // hasSessionToken false.
        if (const auto* token = Member(reply, "sessionToken"); token && token->IsString())
        {
            outcome.hasSessionToken = true;
            outcome.sessionToken = Text(*token);
        }
        if (const auto* methods = Member(reply, "availableMethods"); methods && methods->IsArray())
        {
            // Set by the array itself, so an empty list still leads to the channel page, with both
            // channels off.
            outcome.showMethods = true;
            for (const auto& method : methods->GetArray())
            {
                if (!method.IsString())
                    continue;
                const std::string name = Text(method);
                // The OR keeps a channel found earlier: for ["SMS", "WhatsApp"] the second pass
                // must not clear sms. Unknown names change nothing.
                outcome.whatsApp = outcome.whatsApp || name == "WhatsApp";
                outcome.sms = outcome.sms || name == "SMS";
            }
        }
    }
    // A message closes the wizard even with status 200 and a list of methods. A 200 reply without
    // one adds no notice and leaves the wizard open.
    if (const auto* message = Member(reply, "message"); message && message->IsString())
    {
        outcome.notices.push_back({Text(*message), ""});
        outcome.close = true;
    }
    else if (status != HttpOk)
    {
        outcome.notices.push_back({BadFormatText, ""});
        outcome.close = true;
    }
    return outcome;
}

bool PasswordReset::OtpSent(int status)
{
    return status == HttpOk;
}

PasswordReset::OtpOutcome PasswordReset::ReadValidateReply(int status, const std::string& body)
{
    OtpOutcome outcome;
    // Tested before parsing, so a failed transfer and an HTTP error give the same notice and the
    // body is not read.
    if (status != HttpOk)
    {
        outcome.notices.push_back({"Failed to Validate OTP", ""});
        return outcome;
    }
    rapidjson::Document reply;
    if (!ParseReply(status, body, reply))
    {
        outcome.notices.push_back({ParseFailedText, ""});
        return outcome;
    }
    if (!reply.IsObject())
    {
        outcome.notices.push_back({BadFormatText, ""});
        return outcome;
    }
    const auto* valid = Member(reply, "isValid");
    // Only a boolean true accepts the code; a missing "isValid" or the string "true" counts as a
    // refusal.
    if (valid && valid->IsBool() && valid->GetBool())
    {
        outcome.valid = true;
        return outcome;
    }
    const auto* message = Member(reply, "message");
    // A missing, non-string or empty message falls back to the fixed text, so a refused code does
    // not leave the line under the field blank.
    outcome.wrongCodeText = message && message->IsString() && message->GetStringLength() > 0
                                ? Text(*message)
                                : std::string(WrongCodeText);
    return outcome;
}

PasswordReset::NewPasswordOutcome PasswordReset::ReadNewPasswordReply(int status, const std::string& body)
{
    NewPasswordOutcome outcome;
    // The status alone decides success; the body is not looked at.
    if (status == HttpOk)
    {
        outcome.notices.push_back({"Password has successfully changed", ""});
        outcome.changed = true;
        return outcome;
    }
    // Takes in failed transfers as well as other HTTP statuses. Neither changed nor retry is set,
    // which sets this apart from a refused password.
    if (status != StatusBadRequest)
    {
        outcome.notices.push_back({"Error Changing Password", ""});
        return outcome;
    }
    // The body of a 400 reply may hold several JSON documents, one per line, so it goes through
    // the line reader instead of ParseReply.
    const PasswordReplyLines lines = PasswordReplyLines::Read(body);
    for (const rapidjson::Document& object : lines.objects)
        if (std::string report = BuildRequirementReport(object); !report.empty())
            outcome.notices.push_back({std::move(report), ""});
    if (lines.parseError)
        outcome.notices.push_back({ReplyParseErrorText(*lines.parseError), ""});
    // Set for any 400 reply, even when the body yielded no notice.
    outcome.retry = true;
    return outcome;
}
