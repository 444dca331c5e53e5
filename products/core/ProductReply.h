#pragma once

#include <optional>
#include <string>

#include <rapidjson/fwd.h>

/// How one reply of a product service (bonds, funds) was read, and what the
/// panel shows for it. A failed transfer or a status other than 200 is never
/// read as a reply, so no refusal ever shows as an order placed or cancelled.
struct ProductReply
{
    enum class Outcome
    {
        /// The request had no input and sent nothing (its code 0).
        NotSent,
        /// The transfer failed or the status was not 200; the message says which.
        Failed,
        /// The body is not one JSON document; parseError holds RapidJSON's code.
        ParseError,
        /// JSON of another shape than the reply's: nothing was changed.
        WrongShape,
        /// Read; what it filled has changed.
        Parsed,
    };

    Outcome outcome = Outcome::NotSent;
    /// RapidJSON's ParseErrorCode for ParseError, else 0.
    int parseError = 0;
    /// What the panel shows in a message box; empty: nothing.
    std::string message;
    std::string caption;
    /// The message reports a failure or a refusal (an error icon), not a result.
    bool error = false;
};

namespace ProductReplies
{
/// The caption the messages of failed transfers and statuses go under.
inline constexpr const char* FailureCaption = "Error";

/// The outcome of a run whose result is not to be read: NotSent for code 0;
/// Failed for a failed transfer (a code below 100, its error text as the
/// message) or a status other than 200 ("The server answered with status
/// N."). Nothing for a status-200 reply, which the caller reads.
std::optional<ProductReply> Unread(int code, const std::string& body);

/// Parses the whole body as one JSON document: 0, or RapidJSON's
/// ParseErrorCode (1 empty, 2 text after the document, 3 invalid value, ...).
int Parse(const std::string& body, rapidjson::Document& document);

/// ParseError with `format` (holding one "%d") filled with the code, under `caption`.
ProductReply NotJson(int parseError, const char* format, const char* caption);
/// Unread's outcome, or NotJson(code, `format`, `caption`) when the body
/// does not parse into `document`; nothing when `document` holds the reply.
std::optional<ProductReply> Open(int code, const std::string& body, rapidjson::Document& document,
                                 const char* format, const char* caption);
/// Parsed or WrongShape, showing nothing.
ProductReply Read(bool parsed);
/// Parsed, showing `message` under `caption`; `error` for a refusal.
ProductReply Shown(std::string message, std::string caption, bool error);
} // namespace ProductReplies
