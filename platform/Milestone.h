#pragma once

/// Appends "name microseconds" (the monotonic clock) as one line to the file
/// the environment variable TICKORA_MILESTONES names, when it names one:
/// how scripts/measure-login.sh times the program's steps from outside.
/// Does nothing otherwise. Any thread.
void NoteMilestone(const char* name);
