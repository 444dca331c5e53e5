#pragma once

#include <string>

/// A listening TCP socket on 127.0.0.1 and the port it got (a free one when
/// asked for port 0).
struct LoopbackListener
{
    int fd = -1;
    int port = 0;
};

/// Opens a listener on 127.0.0.1:port with SO_REUSEADDR; extraFlags are
/// socket type flags such as SOCK_NONBLOCK. Throws std::runtime_error naming
/// `server` when it cannot listen, with nothing left open.
LoopbackListener ListenOnLoopback(int port, int extraFlags, const std::string& server);
