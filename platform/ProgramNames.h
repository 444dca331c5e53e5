#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// Program files on this system. The programs and their updater name each
/// other by their Windows file names ("Tickora.exe", "QUIRTALauncher.exe");
/// here a program file has no extension. Any thread.

/// The file name of a program on this system from its Windows name:
/// "QUIRTALauncher.exe" -> "QUIRTALauncher". A final ".exe" (any case) is
/// dropped; any other name is returned as it is.
std::string ProgramFileName(std::string_view windowsName);

/// True when `path` is a program this system can start: a regular file, not a
/// symbolic link, not empty, in this system's executable format (ELF) and
/// executable by this user. A file that cannot be read counts as no program.
bool IsProgramFile(const std::filesystem::path& path);
