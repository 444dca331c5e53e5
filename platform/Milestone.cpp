/*
 * Appends one timed line to a file named by the environment, opening and closing it on each call.
 */
#include "platform/Milestone.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

void NoteMilestone(const char* name)
{
    const char* path = std::getenv("TICKORA_MILESTONES");
    if (path == nullptr || *path == '\0')
        return;
    std::FILE* file = std::fopen(path, "a");
    if (file == nullptr)
        return;
    // The steady clock's starting point is arbitrary, so only differences between lines mean
    // anything.
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    std::fprintf(file, "%s %lld\n", name, static_cast<long long>(now.count()));
    std::fclose(file);
}
