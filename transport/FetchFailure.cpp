/*
 * Turns a transfer's outcome into a message, empty for success; OfWorker() rebuilds a reply from
 * its two values so that Of() alone makes the judgement.
 */
#include "transport/FetchFailure.h"

#include "transport/HttpTransport.h"

std::string FetchFailure::Status(long status)
{
    return "The server answered with status " + std::to_string(status) + ".";
}

std::string FetchFailure::Unreadable()
{
    return "The server's reply could not be read.";
}

std::string FetchFailure::Of(const HttpReply& reply)
{
    if (!reply.completed)
        return reply.error.empty() ? std::string("The transfer failed.") : reply.error;
    if (reply.status != 200)
        return Status(reply.status);
    return {};
}

std::string FetchFailure::OfWorker(int code, const std::string& response)
{
    // Below any HTTP status: the worker's own failure code.
    constexpr int kFirstHttpStatus = 100;
    HttpReply reply;
    // Code 404 counts as completed and gives the status sentence; code 7 gives `response`, or "The
    // transfer failed." when that is empty.
    reply.completed = code >= kFirstHttpStatus;
    reply.status = code;
    reply.error = reply.completed ? std::string() : response;
    return Of(reply);
}
