#pragma once

#include <string>

struct HttpReply;

/// Why a fetch brought nothing to show, in the one wording every window
/// uses: the transfer's own error, the status the server answered with, or a
/// reply that could not be read.
namespace FetchFailure
{
/// "The server answered with status <status>."
std::string Status(long status);
/// "The server's reply could not be read."
std::string Unreadable();
/// "" for a completed status-200 transfer; else the transfer's error (a
/// failed or cancelled transfer) or Status().
std::string Of(const HttpReply& reply);
/// The same for a request worker's result (thread_request): `code` is the
/// HTTP status, or below 100 the worker's failure code with the transfer's
/// error as `response`.
std::string OfWorker(int code, const std::string& response);
} // namespace FetchFailure
