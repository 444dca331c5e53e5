#pragma once

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sim/SimControl.h"
#include "sim/SimRequest.h"

/// The update server the launcher asks, over plain HTTP on 127.0.0.1. It
/// serves one folder, read afresh at every request so that tests may change
/// it between runs:
/// - "manifest.txt": one line per listed file, "name version [crc]" (blank
///   lines and lines starting with "#" skipped); a given crc is announced
///   as written, otherwise the file's own is computed;
/// - the listed files, and for each program "X.exe" its archive "X.zip".
///
/// Under "/tk2/Updater/Tickora" and "/tk2/NewUpdater/Tickora" it answers:
/// - "/TIKO3Info.txt": the index, one line per manifest line: name, version,
///   size in bytes, two unused fields, and the CRC-32 in lower-case hex (of
///   the archive for a program); lines end in CR LF;
/// - "/<base><ext>/<base>.zip": a program's archive ("Tickoraexe/Tickora.zip");
/// - "/<base><ext>/<name>": any other file ("login-00png/login-00.png");
/// and 404 to everything else, including any name that is not a plain file
/// name of the folder. Requests are logged in, and replies scripted through,
/// the shared SimControl (keyed by path); besides status, body and delay a
/// step may stall a reply, cut it short or pad it.
///
/// A small HTTP/1.1 server of its own rather than the HTTPS server's
/// library, so that a reply can announce its length and then stop sending
/// or close exactly as a test asks. One request per connection; a thread per
/// connection.
class SimUpdateServer
{
public:
    /// The paths the launcher and the trading program use.
    static constexpr const char* Paths[] = {"/tk2/Updater/Tickora", "/tk2/NewUpdater/Tickora"};

    SimUpdateServer(std::filesystem::path folder, SimControl& control);
    ~SimUpdateServer();
    SimUpdateServer(const SimUpdateServer&) = delete;
    SimUpdateServer& operator=(const SimUpdateServer&) = delete;

    /// Binds the port (0: any free port) and serves until Stop(); returns the
    /// bound port. Throws std::runtime_error.
    int Start(int port);
    /// Wakes stalled replies, stops the listener and joins its thread.
    void Stop();

    /// The index text for the folder's manifest.
    static std::string BuildIndex(const std::filesystem::path& folder);
    /// The reply to a GET of `path` (the part after the update path) from the folder.
    static SimReply Answer(const std::filesystem::path& folder, std::string_view path);

private:
    void Accept();
    void Serve(int fd);

    std::filesystem::path m_Folder;
    SimControl& m_Control;
    int m_Listener = -1;
    std::thread m_Acceptor;
    std::mutex m_Mutex;
    bool m_Stopping = false;
    std::vector<std::thread> m_Connections;
    /// Connections being served, shut down by Stop() to wake their threads.
    std::set<int> m_Open;
};
