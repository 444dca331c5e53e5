#pragma once

/// How the terminal names itself to the broker's servers: the source code of
/// the desktop client in every request that carries a source field, and the
/// client version in the login, the password-reset requests and the stream login.
inline constexpr const char* ClientSource = "5";
inline constexpr const char* ClientVersion = "3.4.0.28";
