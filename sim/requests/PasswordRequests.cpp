// The forgotten-password steps and the change of password. The simulated
// broker keeps the same password rules as a real one would and says which of
// them a refused password breaks.

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{
/// More wrong codes than this end the reset session.
constexpr int MaxWrongCodes = 3;

// Each entry is at least eight characters long and has a digit, a special character, an uppercase
// and a lowercase letter, so the other format rules let it through and this list alone catches it.
// The match is exact, so another spelling or case is not caught here.
const std::array<const char*, 5> CommonPasswords{"Password1!", "P@ssw0rd1", "Qwerty123!", "Indonesia1!",
                                                 "Welcome1!"};

// Turns a finished document into a reply. The caller must have closed the outermost object first,
// because the text is taken as it stands.
SimReply Json(int status, SimJson& json)
{
    return SimReply{status, json.Take(), "application/json", {}};
}

/// {"message": text}, after {"error": ...} when `error` is given.
SimReply Message(int status, const std::string& text, std::optional<bool> error = std::nullopt)
{
    SimJson json;
    json->StartObject();
    // Three cases: no value leaves the member out, while true and false are both written.
    // Message(400, "Old password is incorrect", true) gives {"error":true,"message":"Old password
    // is incorrect"}.
    if (error)
    {
        json->Key("error");
        json->Bool(*error);
    }
    json->Key("message");
    json.Text(text);
    json->EndObject();
    return Json(status, json);
}

/// The string members of a JSON request body; empty when it is no object.
std::map<std::string, std::string> Members(const SimRequest& request)
{
    std::map<std::string, std::string> members;
    rapidjson::Document body;
    body.Parse(request.body.c_str(), request.body.size());
    if (body.HasParseError() || !body.IsObject())
        return members;
    for (const auto& member : body.GetObject())
    {
        // A member that is a number, boolean, null or nested value is dropped, so later steps see
        // it as missing. With a repeated name, emplace keeps the first value.
        if (member.value.IsString())
            members.emplace(SimText(member.name), SimText(member.value));
    }
    return members;
}

// A missing member and an empty one look the same to the caller. An "otp" sent as the number
// 123456 also comes back empty, since Members keeps strings only.
std::string Member(const std::map<std::string, std::string>& members, const char* name)
{
    const auto it = members.find(name);
    return it == members.end() ? std::string() : it->second;
}

template <typename Class>
bool Has(const std::string& text, Class isClass)
{
    // The cast matters because the ctype functions are undefined for negative values, which a
    // plain char can hold for bytes above 0x7F. Empty text has no character of any class.
    return std::any_of(text.begin(), text.end(),
                       [isClass](char c) { return isClass(static_cast<unsigned char>(c)) != 0; });
}

/// The rules a new password breaks, in the order and with the names the
/// broker's replies use; empty when it breaks none.
std::vector<std::pair<const char*, bool>> RuleVerdicts(const SimUser& user, const std::string& password)
{
    // The current password is compared separately because SetPassword moves it into usedPasswords
    // only when it is replaced.
    const bool used =
        password == user.password ||
        std::find(user.usedPasswords.begin(), user.usedPasswords.end(), password) != user.usedPasswords.end();
    const bool common =
        std::find(CommonPasswords.begin(), CommonPasswords.end(), password) != CommonPasswords.end();
    // Every rule is judged, without stopping at the first broken one, so a refusal can list them
    // all. "abc12345" has eight characters and so is long enough, but it breaks the special
    // character and uppercase rules. An empty password breaks the first five. The length is
    // counted in bytes.
    return {
        {"passwordTooShort", password.size() < 8},
        {"passwordRequiresNumber", !Has(password, ::isdigit)},
        {"passwordRequiresSpecialCharacter", !Has(password, [](int c) { return std::ispunct(c); })},
        {"passwordRequiresUppercase", !Has(password, ::isupper)},
        {"passwordRequiresLowercase", !Has(password, ::islower)},
        {"passwordTooCommon", common},
        {"passwordBeenUsed", used},
    };
}

// In a verdict true means broken, so one true is enough to refuse the password.
bool BreaksAny(const std::vector<std::pair<const char*, bool>>& verdicts)
{
    return std::any_of(verdicts.begin(), verdicts.end(), [](const auto& verdict) { return verdict.second; });
}

/// The refusal of a password that breaks a rule: every rule with its verdict.
SimReply RuleRefusal(const std::vector<std::pair<const char*, bool>>& verdicts, bool withError)
{
    SimJson json;
    json->StartObject();
    // ChangePassword asks for "error" and SetNewPassword does not, which matches the other replies
    // of each.
    if (withError)
    {
        json->Key("error");
        json->Bool(true);
    }
    json->Key("message");
    json->String("Password does not meet requirements");
    // Rules that were kept are written too, with false, so the reply has the same members
    // whichever rule was broken.
    for (const auto& [rule, broken] : verdicts)
    {
        json->Key(rule);
        json->Bool(broken);
    }
    json->EndObject();
    return Json(400, json);
}

/// A new password is a fresh one: no change is due any more.
void SetPassword(SimUser& user, const std::string& password)
{
    // The old password has to be saved before the next line overwrites it; in the other order the
    // history would receive the new one and lose the old. Callers check RuleVerdicts beforehand,
    // as nothing is checked here.
    user.usedPasswords.push_back(user.password);
    user.password = password;
    user.passwordState = SimUser::PasswordState::Valid;
}

// First step of a reset: it creates the entry in passwordResets that SendOtp, ValidateOtp and
// SetNewPassword then find by its token.
SimReply AvailableMethods(SimBroker& broker, const SimRequest& request)
{
    const auto body = Members(request);
    const std::string userId = Member(body, "userId");
    if (userId.empty())
        return Message(400, "Bad Request");
    return broker.With(
        [&](SimBroker::State& state)
        {
            const auto user = state.users.find(userId);
            if (user == state.users.end())
                return Message(404, "User ID tidak terdaftar");
            // Answered with status 200 but without a token, so no reset begins: with no method,
            // SendOtp could never accept one.
            if (user->second.otpMethods.empty())
                return Message(200, "User ID ini belum memiliki nomor terdaftar, hubungi Customer Service");
            const std::string token = SimRandomHex(40);
            // Only the user's id is stored. The progress through the later steps is kept in the
            // same entry, as otpSent, otpValid and wrongCodes.
            state.passwordResets[token] = SimPasswordReset{userId};
            SimJson json;
            json->StartObject();
            json->Key("sessionToken");
            json.Text(token);
            json->Key("availableMethods");
            json->StartArray();
            for (const std::string& method : user->second.otpMethods)
                json.Text(method);
            json->EndArray();
            json->EndObject();
            return Json(200, json);
        });
}

/// Runs `step` for the reset session of the request's "sessionToken".
template <typename Step>
SimReply WithReset(SimBroker& broker, const SimRequest& request, Step step)
{
    const auto body = Members(request);
    return broker.With(
        [&](SimBroker::State& state)
        {
            // An unknown token, a missing one and one whose entry was erased get the same 401,
            // which sends the customer back to the first step.
            const auto reset = state.passwordResets.find(Member(body, "sessionToken"));
            if (reset == state.passwordResets.end())
                return Message(401, "Session Token tidak berlaku, silakan mulai lagi");
            // The step receives the iterator itself, so that it can erase the entry when the reset
            // ends. After erasing, it must not use the iterator again.
            return step(state, reset, body);
        });
}

SimReply SendOtp(SimBroker& broker, const SimRequest& request)
{
    return WithReset(broker, request,
                     [](SimBroker::State& state, auto reset, const auto& body)
                     {
                         // The id came from a user found in AvailableMethods, and at() would throw
                         // if that user were no longer there.
                         const SimUser& user = state.users.at(reset->second.user);
                         const std::string method = Member(body, "method");
                         if (std::find(user.otpMethods.begin(), user.otpMethods.end(), method) ==
                             user.otpMethods.end())
                             return Message(400, "Metode verifikasi tidak tersedia");
                         // Sending amounts to setting this flag; the code compared later is the
                         // user's own otpCode. A repeated request is accepted and leaves
                         // wrongCodes as it was, so asking again gives no further tries.
                         reset->second.otpSent = true;
                         return Message(200, "Kode OTP telah dikirim melalui " + method);
                     });
}

SimReply ValidateOtp(SimBroker& broker, const SimRequest& request)
{
    return WithReset(broker, request,
                     [](SimBroker::State& state, auto reset, const auto& body)
                     {
                         // Keeps the order of the steps: a code is not even compared, nor counted
                         // as wrong, before SendOtp has run.
                         if (!reset->second.otpSent)
                             return Message(400, "Kode OTP belum dikirim");
                         SimJson json;
                         json->StartObject();
                         json->Key("isValid");
                         // Right and wrong codes are both answered with status 200, and the client
                         // tells them apart by "isValid". A right code leaves the entry in place,
                         // because SetNewPassword still needs it.
                         if (Member(body, "otp") == state.users.at(reset->second.user).otpCode)
                         {
                             reset->second.otpValid = true;
                             json->Bool(true);
                         }
                         else
                         {
                             json->Bool(false);
                             json->Key("message");
                             // The increment comes first, so the present code is counted: wrong
                             // codes bring the count to 1, 2 and 3, and the third ends the reset.
                             // The next request with that token gets the 401 from WithReset.
                             if (++reset->second.wrongCodes >= MaxWrongCodes)
                             {
                                 state.passwordResets.erase(reset);
                                 json->String("Kode OTP salah 3 kali, silakan mulai lagi dari awal");
                             }
                             else
                                 json->String("Kode OTP salah, silakan periksa kembali");
                         }
                         json->EndObject();
                         return Json(200, json);
                     });
}

SimReply SetNewPassword(SimBroker& broker, const SimRequest& request)
{
    return WithReset(broker, request,
                     [](SimBroker::State& state, auto reset, const auto& body)
                     {
                         if (!reset->second.otpValid)
                             return Message(401, "Kode OTP belum diverifikasi");
                         const std::string password = Member(body, "newPassword");
                         // If both members are missing they compare equal as empty strings, and
                         // the rules below refuse the empty password as too short.
                         if (password != Member(body, "confirmPassword"))
                             return Message(400, "Konfirmasi password tidak sama");
                         SimUser& user = state.users.at(reset->second.user);
                         const auto verdicts = RuleVerdicts(user, password);
                         // The entry stays after a refusal, so the customer can try another
                         // password without a new code.
                         if (BreaksAny(verdicts))
                             return RuleRefusal(verdicts, false);
                         SetPassword(user, password);
                         // Ends the reset, so a token sets one password at most. The user
                         // reference points into state.users and does not depend on this entry.
                         state.passwordResets.erase(reset);
                         return Message(200, "Password berhasil diubah");
                     });
}

SimReply ChangePassword(SimBroker& broker, const SimRequest& request)
{
    const auto body = Members(request);
    return broker.With(
        [&](SimBroker::State& state)
        {
            // Any session of this user will do, live or not: after a login
            // refused for an expired or first password, the change is what
            // that session waits for.
            const auto session = state.sessions.find(request.Cookie("JSESSIONID"));
            const auto user = state.users.find(Member(body, "userId"));
            // The end checks come first because the comparison after them dereferences both
            // iterators. The session must belong to the user named in the body; an unknown user
            // and a foreign session get the same answer.
            if (session == state.sessions.end() || user == state.users.end() ||
                session->second.user != user->first)
                return Message(401, "Invalid Session", true);
            if (Member(body, "plainOldPassword") != user->second.password)
                return Message(400, "Old password is incorrect", true);
            const std::string password = Member(body, "plainNewPassword");
            const auto verdicts = RuleVerdicts(user->second, password);
            if (BreaksAny(verdicts))
                return RuleRefusal(verdicts, true);
            SetPassword(user->second, password);
            // A second factor still pending keeps the session waiting for it.
            if (session->second.challengeToken.empty())
                session->second.live = true;
            return Message(200, "Password changed", false);
        });
}
} // namespace

// The handlers hold the broker by reference, so it must outlive the routes. They keep nothing
// between requests themselves: the progress of a reset is in the broker's state.
void AddPasswordRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.Add(SimRoutes::DataPath, "forgotPassAvailableMethods",
               [&broker](const SimRequest& request) { return AvailableMethods(broker, request); });
    routes.Add(SimRoutes::DataPath, "forgotPassSendOTP",
               [&broker](const SimRequest& request) { return SendOtp(broker, request); });
    routes.Add(SimRoutes::DataPath, "forgotPassValidateOTP",
               [&broker](const SimRequest& request) { return ValidateOtp(broker, request); });
    routes.Add(SimRoutes::DataPath, "forgotPassSetNewPassword",
               [&broker](const SimRequest& request) { return SetNewPassword(broker, request); });
    routes.Add(SimRoutes::DataPath, "changePwd2",
               [&broker](const SimRequest& request) { return ChangePassword(broker, request); });
}
