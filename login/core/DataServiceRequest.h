#pragma once

#include <string>
#include <string_view>

#include "transport/thread_request.h"

class Servers;
class Session;

/// Readies a request worker for a named request of the trading server's data
/// service: the URL "https://" host ":" secure port + data path +
/// "?request=" + `requestName` and the transfer settings from `servers`, the
/// body, a copy of `session`'s cookie lines; the previous result is cleared.
/// The caller then starts it. These bodies carry passwords, one-time codes and
/// tokens: the run wipes the body, so prepare the worker before each start.
/// Any thread that owns the worker.
void PrepareDataServiceRequest(thread_wrapper::postrequest_thread& worker, const Servers& servers,
                               const Session& session, std::string_view requestName, std::string body);
