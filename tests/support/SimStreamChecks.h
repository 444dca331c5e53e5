#pragma once
// Checks on an in-process simulated stream server (SimStreamServer) that an
// engine is connected to: what the server received, and a barrier that
// proves the engine has handled everything pushed so far.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "sim/SimStreamServer.h"
#include "stream/ExchangeNoticeRecord.h"
#include "tests/support/WaitFor.h"

/// Intact requests of `type` whose record starts with `action` (1 subscribe,
/// 0 unsubscribe) that `server` received.
inline int ReceivedRequests(const SimStreamServer& server, std::uint8_t type, std::uint8_t action)
{
    const auto frames = server.ReceivedFrames();
    return static_cast<int>(std::count_if(frames.begin(), frames.end(),
                                          [&](const SimStreamServer::Received& r) {
                                              return r.Type == type && r.CrcOk && !r.Record.empty() &&
                                                     r.Record[0] == action;
                                          }));
}

/// Proves that every record `server` pushed before now has been handled by
/// `engine`: an exchange notice numbered `barrier` (unique per call) pushed
/// now travels behind them on the one connection, and the engine keeps the
/// last notice it handled.
inline void SettleStream(SimStreamServer& server, TIKOProClass& engine, int barrier)
{
    ExchangeNoticeRecord notice;
    notice.Number = 900000 + barrier;
    notice.Kind = 'B';
    const std::vector<std::uint8_t> bytes = notice.ToBytes();
    server.Push({ExchangeNoticeRecord::Type, bytes, false});
    ASSERT_TRUE(WaitFor(
        [&]
        {
            const auto kept = engine.GetExchangeNotice();
            return std::equal(bytes.begin(), bytes.end(), kept.begin());
        }));
}
