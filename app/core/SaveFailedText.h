#pragma once

#include <system_error>

#include <wx/string.h>

/// What the user is told when a file could not be written, as the launcher
/// says it: "Save failed!", then the file or folder and the system's reason.
wxString SaveFailedText(const wxString& where, const std::error_code& error);
