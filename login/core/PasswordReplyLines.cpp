#include "login/core/PasswordReplyLines.h"

#include <sstream>

PasswordReplyLines PasswordReplyLines::Read(const std::string& body)
{
    PasswordReplyLines lines;
    std::istringstream in(body);
    std::string line;
    while (std::getline(in, line))
    {
        // A body that ends in a line feed, or lines kept apart by an empty
        // one, carry no document there: those are not parse errors.
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        rapidjson::Document document;
        document.Parse(line.c_str(), line.size());
        if (document.HasParseError())
        {
            lines.parseError = static_cast<int>(document.GetParseError());
            break;
        }
        if (document.IsObject())
            lines.objects.push_back(std::move(document));
    }
    return lines;
}

std::string ReplyParseErrorText(int code)
{
    return "Change Password v2 parse error: " + std::to_string(code);
}
