#pragma once

#include <string>

#include "engine/TIKOProClass.h"
#include "engine/session/Session.h"
#include "engine/stream/StreamConnection.h"

/// Points `engine` at a stream server on 127.0.0.1:`port`, logs `user` in
/// with a test session id and starts the engine thread, which connects;
/// false when the thread did not start.
inline bool StartEngineOnStream(TIKOProClass& engine, int port, const std::string& user)
{
    engine.GetStream().SetServer("127.0.0.1", std::to_string(port));
    engine.GetSession().Begin(user, {}, "9F2C4A7E1B3D5F60718293A4B5C6D7E8");
    engine.GetSession().SetState(SessionState::LoggedIn);
    return engine.StartThread();
}
