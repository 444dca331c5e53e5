#pragma once

#include <wx/string.h>

#include "settings/AppConfig.h"

/// The broker's contact block of the about box. It belongs to the broker that
/// ships the program and is changed here when it is packaged; the telephone
/// number is the CustomerServicePhone setting, as in the login help text.
namespace BrokerContact
{
inline constexpr const char* FullName = "PT Tickora Sekuritas Indonesia";
inline constexpr const char* WhatsApp = "+62 811-1500-845";
inline constexpr const char* Email = "cs@tickora.example";
} // namespace BrokerContact

/// The product name and version in the about box's title line.
inline constexpr const char* AboutProductName = "TIKO Pro - ";
inline constexpr const char* AboutVersion = "3.4.0.28";

/// The about box's text: the connection in use (server, stream server and
/// the stream port as it stands, e.g. "9016"), an empty line, then the
/// broker's contact block. Lines end in CR LF; the last has no line end.
wxString MakeAboutText(const AppConfig::Values& settings);
