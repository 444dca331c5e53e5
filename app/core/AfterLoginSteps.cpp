/*
 * Builds the list of loading steps without running them. Labels and stream settings are worked out
 * while the list is built; the loading happens later, when the sequence calls the steps. The steps
 * share the engine by reference and hold the rest as copies, so the settings may be gone by then.
 */
#include "app/core/AfterLoginSteps.h"

#include <string>

#include <wx/translation.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/AccountListRequest.h"
#include "engine/reference/ReferenceLoader.h"
#include "engine/stream/StreamConnection.h"

namespace
{
std::string Label(const char* text)
{
    return wxGetTranslation(text).utf8_string();
}
} // namespace

std::vector<WorkStep> AfterLoginSteps(TIKOProClass& engine, const AppConfig::Values& settings)
{
    // Makes a fresh loader for each call. The lambda holds only a reference to the engine, so the
    // steps can keep copies of it, and the engine's parts are fetched when a step runs.
    const auto loader = [&engine]
    {
        return ReferenceLoader(engine.GetServers(), engine.GetSession(), engine.GetReference(),
                               engine.GetStream());
    };
    const std::string streamServer = settings.m_StreamServer.utf8_string();
    const std::string streamPort = settings.m_StreamPort.utf8_string();
    // The comparison is exact: "Auto" or an empty text lets the loader choose, while "auto" would
    // be used as a host name.
    const bool chooseStream = streamServer.empty() || streamServer == "Auto";

    std::vector<WorkStep> steps;
    steps.push_back({Label("Loading the accounts"), [&engine](const std::atomic<bool>& stop)
                     {
                         LoadAccountList(engine.GetServers(), engine.GetSession(), engine.GetAccounts(),
                                         &stop);
                     }});
    steps.push_back({Label("Choosing the stream server"),
                     [&engine, loader, chooseStream, streamServer, streamPort](const std::atomic<bool>& stop)
                     {
                         // The configured port counts either way: it goes to the loader for its
                         // choice, or is set together with the configured server.
                         if (chooseStream)
                             loader().ChoosingAppropriateStreamingServer(streamPort, &stop);
                         else
                             engine.GetStream().SetServer(streamServer, streamPort);
                     }});
    steps.push_back({Label("Loading the sectors"), [loader](const std::atomic<bool>&)
                     {
                         loader().InitSectorList();
                     }});
    steps.push_back({Label("Loading the stock list"), [loader](const std::atomic<bool>& stop)
                     {
                         loader().InitStockList(&stop);
                     }});
    steps.push_back({Label("Loading the broker list"), [loader](const std::atomic<bool>& stop)
                     {
                         loader().InitBrokerList(&stop);
                     }});
    steps.push_back({Label("Loading the ETF list"), [loader](const std::atomic<bool>& stop)
                     {
                         loader().InitETFList2(&stop);
                     }});
    steps.push_back({Label("Loading the one-day stock list"), [loader](const std::atomic<bool>& stop)
                     {
                         loader().InitStockListOneDay(&stop);
                     }});
    return steps;
}
