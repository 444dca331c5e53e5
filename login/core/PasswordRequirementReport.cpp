/*
 * Turns one reply object into display text by appending its message, an optional heading and then
 * the rule lines to a single string.
 */
#include "login/core/PasswordRequirementReport.h"

#include <array>
#include <utility>

namespace
{
// The order here is the order of the lines shown, whatever the order in the reply. Each label
// starts with a space to stand off from the "[*]" or "[ ]" before it.
constexpr std::array<std::pair<const char*, const char*>, 7> Rules{{
    {"passwordTooShort", " Is Too Short\r\n"},
    {"passwordRequiresNumber", " Requires Number\r\n"},
    {"passwordRequiresSpecialCharacter", " Requires Special Char\r\n"},
    {"passwordRequiresUppercase", " Requires Uppercase\r\n"},
    {"passwordRequiresLowercase", " Requires Lowercase\r\n"},
    {"passwordTooCommon", " Is Too Common\r\n"},
    {"passwordBeenUsed", " Has Been Used Before\r\n"},
}};
} // namespace

std::string BuildRequirementReport(const rapidjson::Value& reply)
{
    std::string report;
    if (!reply.IsObject())
        return report;
    const auto message = reply.FindMember("message");
    if (message != reply.MemberEnd() && message->value.IsString())
    {
        report.append(message->value.GetString(), message->value.GetStringLength());
        report += "\r\n";
    }
    // At this point the report holds only the message, so this searches the server's words,
    // case-sensitively.
    if (report.find("requirements") != std::string::npos)
        report += "The Password:\r\n";
    for (const auto& [key, label] : Rules)
    {
        const auto rule = reply.FindMember(key);
        if (rule == reply.MemberEnd() || !rule->value.IsBool())
            continue;
        report += rule->value.GetBool() ? "[*]" : "[ ]";
        report += label;
    }
    return report;
}
