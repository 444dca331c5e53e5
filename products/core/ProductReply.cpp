/*
 * Turns the status code and body of a finished request into a ProductReply or a parsed document.
 * Open chains the steps: Unread sorts out runs with nothing to read, Parse fills the caller's
 * document, and NotJson reports a body that does not parse. Once Open returns nothing, the caller
 * reads the document itself and builds its result with Read or Shown.
 */
#include "products/core/ProductReply.h"

#include <utility>

#include <rapidjson/document.h>

#include "engine/accounts/PinRequests.h"

std::optional<ProductReply> ProductReplies::Unread(int code, const std::string& body)
{
    if (code == 200)
        return std::nullopt;
    ProductReply reply;
    // The default ProductReply already says NotSent with no message, so a request that never went
    // out shows nothing.
    if (code == 0)
        return reply;
    reply.outcome = ProductReply::Outcome::Failed;
    reply.error = true;
    reply.caption = FailureCaption;
    // Below 100 the code is the worker's failure code and the body the
    // transfer's own error text.
    reply.message = code < 100 ? body : PinRequests::StatusText(code);
    return reply;
}

int ProductReplies::Parse(const std::string& body, rapidjson::Document& document)
{
    document.Parse(body.data(), body.size());
    // RapidJSON's "no error" code is 0, which lets Open use the result directly as its failure
    // test.
    return document.HasParseError() ? static_cast<int>(document.GetParseError()) : 0;
}

ProductReply ProductReplies::NotJson(int parseError, const char* format, const char* caption)
{
    ProductReply reply;
    reply.outcome = ProductReply::Outcome::ParseError;
    reply.parseError = parseError;
    std::string message = format;
    // Replaced by search, not by printf: only the first "%d" is filled and other percent signs
    // stay. "Bad reply (%d)" with code 3 gives "Bad reply (3)"; a format without the mark is shown
    // as it is.
    const auto mark = message.find("%d");
    if (mark != std::string::npos)
        message.replace(mark, 2, std::to_string(parseError));
    reply.message = std::move(message);
    reply.caption = caption;
    reply.error = true;
    return reply;
}

std::optional<ProductReply> ProductReplies::Open(int code, const std::string& body,
                                                 rapidjson::Document& document, const char* format,
                                                 const char* caption)
{
    if (std::optional<ProductReply> unread = Unread(code, body))
        return unread;
    if (const int error = Parse(body, document))
        return NotJson(error, format, caption);
    return std::nullopt;
}

ProductReply ProductReplies::Read(bool parsed)
{
    ProductReply reply;
    reply.outcome = parsed ? ProductReply::Outcome::Parsed : ProductReply::Outcome::WrongShape;
    return reply;
}

ProductReply ProductReplies::Shown(std::string message, std::string caption, bool error)
{
    ProductReply reply = Read(true);
    reply.message = std::move(message);
    reply.caption = std::move(caption);
    reply.error = error;
    return reply;
}
