#pragma once

#include <string>

#include <wx/string.h>

/// A toolkit text as the UTF-8 bytes the engine's tables and requests hold.
inline std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}
