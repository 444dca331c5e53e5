#pragma once

#include <string>
#include <string_view>

#include "transport/thread_request.h"

class TIKOProClass;

/// Readies a request worker for a named request of the trading server's data
/// service: the URL "https://" host ":" secure port + data path +
/// "?request=" + `requestName`, the body, a copy of the session's cookie
/// lines and the engine's transfer settings; the previous result is cleared.
/// The caller then starts it. These bodies carry passwords, one-time codes and
/// tokens: the run wipes the body, so prepare the worker before each start.
/// Any thread that owns the worker.
void PrepareDataServiceRequest(thread_wrapper::postrequest_thread& worker, const TIKOProClass& engine,
                               std::string_view requestName, std::string body);
