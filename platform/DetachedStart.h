#pragma once

#include <filesystem>
#include <string>

/// The outcome of StartDetached.
struct DetachedStart
{
    bool started = false;
    /// Why the program did not start, in words for the user; empty when it started.
    std::string reason;
};

/// Starts the program file `program` with no arguments, in the caller's
/// working directory and environment, detached from the caller: a session of
/// its own, standard input from /dev/null, no handle kept and never waited
/// for. Refuses, without starting anything, a file that is missing or is no
/// program of this system (IsProgramFile). Any thread.
DetachedStart StartDetached(const std::filesystem::path& program);
