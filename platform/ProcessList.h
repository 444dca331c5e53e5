#pragma once

#include <string>
#include <vector>

/// The program file of every process this user may see, as an absolute path
/// (one element per process, in no particular order). A program whose file
/// was deleted or replaced since it started is listed under the path it was
/// started from. Processes that end or cannot be read while the list is made
/// are left out. Any thread.
std::vector<std::string> ListRunningExecutables();
