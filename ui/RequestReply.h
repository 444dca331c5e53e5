#pragma once

#include <string>

#include "transport/thread_request.h"

class wxTimer;

/// The poll step of a window that owns a request worker: once the worker is
/// done, stops the poll timer, copies the status and the reply, and makes the
/// worker idle again, so the window may start it anew from what it then does
/// with the reply (message boxes run nested event loops). false, with nothing
/// touched, unless the worker is done. GUI thread.
bool TakeRequestReply(thread_wrapper::thread_request& worker, wxTimer& timer, int& status, std::string& body);
