// From the order dialog's OK (the advanced-order worker's start) to the order
// on the simulated broker's wire (its request log's arrival time, on the same
// monotonic clock), and to the reply back in the worker: after a login on the
// loopback, with the engine's connection cache (arg 1) and with a connection
// of its own per transfer (arg 0), as every request had before the cache.
// The simulator and the benchmark share the machine: start it with no other
// load, and give the load beside the figures.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include "engine/requests/account_threads.h"
#include "engine/requests/login3thread.h"
#include "engine/requests/order_threads.h"
#include "engine/servers/Servers.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"
#include "transport/OwnedRequest.h"

using namespace thread_wrapper;

namespace
{
std::int64_t NowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Percentile(std::vector<double> values, int percent)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * static_cast<size_t>(percent) / 100)];
}

void BM_OrderOkToWire(benchmark::State& state)
{
    // The order log finds its folder through wx.
    const wxInitializer wx;
    SimProcess sim;
    TempWorkDir work;
    Servers servers;
    servers.Set("127.0.0.1", std::to_string(sim.HttpsPort()), std::to_string(sim.HttpsPort()),
                "/tk2/tickoraData", "/tk2/oltOrder", "/tk2/orderStatus", "", "");
    TransferSettings transfer = servers.GetTransfer();
    transfer.caBundle = sim.CaFile();
    if (state.range(0) == 0)
        transfer.connections.reset();
    const ServerSettings where = servers.Get();

    OwnedRequest<login3thread> login;
    login->m_Url = where.SecureUrl(where.m_DataURL) + "?request=login3";
    login->m_PostFields = R"({"user":"demo01","password":"Tickora#01"})";
    login->m_Transfer = transfer;
    login->StartAndWait();
    OwnedRequest<storepinthread> pin;
    pin->SetPin("0011D0001", "246810");
    pin->m_Url = where.SecureUrl(where.m_StatusURL);
    pin->m_Cookies = login->m_Cookies;
    pin->m_Transfer = transfer;
    pin->StartAndWait();
    if (login->m_Code != 200 || pin->m_Response != "true")
    {
        state.SkipWithError("the login or the PIN was refused");
        return;
    }

    OwnedRequest<advancedorderthread> order;
    order->m_LogFolder = work.Path() / "LOG";
    order->m_Cookies = login->m_Cookies;
    order->m_Transfer = transfer;
    std::vector<double> wire;
    std::vector<double> roundTrip;
    const int before = sim.HttpsConnections().accepted;
    for (auto _ : state)
    {
        order->SetOrder(where, "0011D0001", 0, 0, 10025, 1, "BBCA", "RG", 0, 0);
        const std::int64_t ok = NowUs();
        order->StartAndWait();
        const std::int64_t back = NowUs();
        order->TryFinish();
        state.PauseTiming();
        const std::vector<SimRequest> orders = sim.Received("orderAdvanced");
        if (order->m_Code != 200 || orders.empty())
        {
            state.SkipWithError("the order did not go through");
            return;
        }
        wire.push_back(static_cast<double>(orders.back().receivedUs - ok) / 1000.0);
        roundTrip.push_back(static_cast<double>(back - ok) / 1000.0);
        state.ResumeTiming();
    }
    state.counters["wire_ms_median"] = Percentile(wire, 50);
    state.counters["wire_ms_p90"] = Percentile(wire, 90);
    state.counters["wire_ms_max"] = Percentile(wire, 100);
    state.counters["reply_ms_median"] = Percentile(roundTrip, 50);
    state.counters["new_connections"] = sim.HttpsConnections().accepted - before;
}
} // namespace

BENCHMARK(BM_OrderOkToWire)->Arg(0)->Arg(1)->Iterations(60)->Unit(benchmark::kMillisecond);
