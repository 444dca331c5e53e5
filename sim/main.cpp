// tickora-sim: the simulated broker that tests and the README's run command
// point Tickora at: HTTPS for named requests, plain TCP for the market-data
// stream, plain HTTP for the launcher's update server. Binds 127.0.0.1 only.
// Prints one "name value" line per listener, the CA file to trust, then
// "ready".
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "sim/SimActivityLog.h"
#include "sim/SimBroker.h"
#include "sim/SimCertificates.h"
#include "sim/SimControl.h"
#include "sim/SimMarketFeed.h"
#include "sim/SimRoutes.h"
#include "sim/SimServer.h"
#include "sim/SimStreamAnswers.h"
#include "sim/SimStreamServer.h"
#include "sim/SimUpdateServer.h"
#include "sim/requests/SimRequests.h"

namespace
{
struct Options
{
    SimServer::Ports ports;
    int streamPort = 0;
    int updatePort = 0;
    /// The update server's folder: a manifest, the files it lists and the programs' archives.
    std::filesystem::path updateFolder = TICKORA_SIM_UPDATE_DIR;
    /// The market's pace, and the seed that makes its day repeat.
    int tickMs = 1000;
    std::uint32_t seed = 20240517;
    std::filesystem::path certFolder;
    std::filesystem::path dataFolder = TICKORA_SIM_DATA_DIR;
    bool exitOnStdinEof = false;
    /// Where to trace what the broker receives; empty: no trace.
    std::filesystem::path logFile;
};

[[noreturn]] void Usage()
{
    std::fprintf(stderr,
                 "usage: tickora-sim [--https-port N] [--wrong-name-port N] [--control-port N]\n"
                 "                   [--stream-port N] [--update-port N] [--update-dir DIR]\n"
                 "                   [--tick-ms N] [--seed N]\n"
                 "                   [--cert-dir DIR] [--data DIR] [--exit-on-stdin-eof] [--log FILE]\n"
                 "  ports default to 0 (any free port); the CA file goes to DIR/ca.pem\n"
                 "  (default: a temporary folder removed at exit); the market ticks every\n"
                 "  --tick-ms milliseconds (default 1000) from --seed (default 20240517); the\n"
                 "  update server serves --update-dir (default: the build's copy of\n"
                 "  sim/data/update with the programs' archives)\n");
    std::exit(2);
}

long ParseNumber(const char* text, long lowest, long highest)
{
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || number < lowest || number > highest)
        Usage();
    return number;
}

int ParsePort(const char* text)
{
    return static_cast<int>(ParseNumber(text, 0, 65535));
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--https-port" && hasValue)
            options.ports.https = ParsePort(argv[++i]);
        else if (arg == "--wrong-name-port" && hasValue)
            options.ports.wrongName = ParsePort(argv[++i]);
        else if (arg == "--control-port" && hasValue)
            options.ports.control = ParsePort(argv[++i]);
        else if (arg == "--stream-port" && hasValue)
            options.streamPort = ParsePort(argv[++i]);
        else if (arg == "--update-port" && hasValue)
            options.updatePort = ParsePort(argv[++i]);
        else if (arg == "--update-dir" && hasValue)
            options.updateFolder = argv[++i];
        else if (arg == "--tick-ms" && hasValue)
            options.tickMs = static_cast<int>(ParseNumber(argv[++i], 10, 3'600'000));
        else if (arg == "--seed" && hasValue)
            options.seed = static_cast<std::uint32_t>(ParseNumber(argv[++i], 0, 4'294'967'295L));
        else if (arg == "--cert-dir" && hasValue)
            options.certFolder = argv[++i];
        else if (arg == "--data" && hasValue)
            options.dataFolder = argv[++i];
        else if (arg == "--log" && hasValue)
            options.logFile = argv[++i];
        else if (arg == "--exit-on-stdin-eof")
            options.exitOnStdinEof = true;
        else
            Usage();
    }
    return options;
}

/// Waits for SIGINT or SIGTERM, or (when asked) for the end of standard input,
/// which is how a test's fixture says it is done even when it dies.
void WaitForEnd(int signalFd, bool watchStdin)
{
    for (;;)
    {
        pollfd fds[2] = {{signalFd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (::poll(fds, watchStdin ? 2 : 1, -1) < 0)
            continue;
        if (fds[0].revents != 0)
            return;
        if (watchStdin && fds[1].revents != 0)
        {
            char buffer[256];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                return;
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);

    // A client that goes away mid-reply must not end the simulator.
    std::signal(SIGPIPE, SIG_IGN);
    // Blocked before any thread starts, so every thread inherits the mask and
    // only the signal descriptor sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    const int signalFd = ::signalfd(-1, &stopSignals, SFD_CLOEXEC);

    std::filesystem::path certFolder = options.certFolder;
    const bool ownCertFolder = certFolder.empty();
    int status = 0;
    try
    {
        if (ownCertFolder)
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "tickora-sim-XXXXXX").string();
            if (::mkdtemp(pattern.data()) == nullptr)
                throw std::runtime_error("cannot create a temporary folder");
            certFolder = pattern;
        }
        std::filesystem::create_directories(certFolder);
        const SimCertificates authority;
        const SimCertificates::Identity server = authority.Issue("localhost", "DNS:localhost,IP:127.0.0.1");
        const SimCertificates::Identity wrongName =
            authority.Issue("wrong-host.invalid", "DNS:wrong-host.invalid");
        const std::filesystem::path caFile = certFolder / "ca.pem";
        authority.WriteCa(caFile);

        SimBroker broker(options.dataFolder);
        SimRoutes routes;
        AddAllRequests(routes, broker);
        std::unique_ptr<SimActivityLog> activity;
        if (!options.logFile.empty())
            activity = std::make_unique<SimActivityLog>(options.logFile);
        SimControl control;
        control.SetActivityLog(activity.get());
        SimStreamServer stream;
        stream.SetActivityLog(activity.get());
        AddStreamAnswers(stream, broker);
        const std::unique_ptr<SimMarket> market = MakeSimMarket(broker, options.seed);
        SimMarketFeed feed(*market, stream);
        const int streamPort = stream.Start(options.streamPort);
        feed.Start(std::chrono::milliseconds(options.tickMs));
        SimServer servers(routes, control, broker, stream, feed);
        const SimServer::Ports ports = servers.Start(server, wrongName, options.ports);
        SimUpdateServer updates(options.updateFolder, control);
        const int updatePort = updates.Start(options.updatePort);

        // Someone watching a run finds the control interface here, e.g. to
        // end every session ("/control/sessions/end").
        if (activity)
            activity->Write("control 127.0.0.1:" + std::to_string(ports.control));
        std::printf("https 127.0.0.1:%d\n", ports.https);
        std::printf("https-wrong-name 127.0.0.1:%d\n", ports.wrongName);
        std::printf("control 127.0.0.1:%d\n", ports.control);
        std::printf("stream 127.0.0.1:%d\n", streamPort);
        std::printf("update 127.0.0.1:%d\n", updatePort);
        std::printf("ca %s\n", caFile.c_str());
        std::printf("ready\n");
        std::fflush(stdout);

        WaitForEnd(signalFd, options.exitOnStdinEof);
        feed.Stop();
        updates.Stop();
        servers.Stop();
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "tickora-sim: %s\n", error.what());
        status = 1;
    }
    if (ownCertFolder && !certFolder.empty())
    {
        std::error_code ec;
        std::filesystem::remove_all(certFolder, ec);
    }
    ::close(signalFd);
    return status;
}
