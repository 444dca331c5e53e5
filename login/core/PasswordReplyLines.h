#pragma once

#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

/// A password server's reply body read as JSON documents, one per line.
///
/// The body is split at line feeds; blank lines are skipped. Lines are parsed
/// in order: an object is kept, valid JSON that is no object is skipped, and
/// the first line that does not parse ends the reading with its error code
/// (the lines after it are not read).
struct PasswordReplyLines
{
    /// The object lines before the first line that does not parse, in order.
    std::vector<rapidjson::Document> objects;
    /// The parser's error code of the line that ended the reading, if one did.
    std::optional<int> parseError;

    static PasswordReplyLines Read(const std::string& body);
};

/// The message for a line that does not parse: "Change Password v2 parse error: <code>".
std::string ReplyParseErrorText(int code);
