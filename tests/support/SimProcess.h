#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "sim/SimRequest.h"
#include "sim/SimStreamFrame.h"

/// Runs tickora-sim for one test: free ports on 127.0.0.1, a fresh throw-away
/// CA (CaFile()) in a temporary folder, and the control interface to script
/// replies and read what the simulator received. The simulator ends when this
/// object goes, and also when the test process dies (it watches its standard
/// input).
class SimProcess
{
public:
    /// Starts the simulator and waits until it serves; `arguments` go to its
    /// command line (e.g. "--update-dir", a folder). Throws std::runtime_error.
    explicit SimProcess(std::vector<std::string> arguments = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    int HttpsPort() const { return m_HttpsPort; }
    /// A listener whose certificate names another host (same CA).
    int WrongNamePort() const { return m_WrongNamePort; }
    /// The stream server's port (plain TCP).
    int StreamPort() const { return m_StreamPort; }
    /// The update server's port (plain HTTP).
    int UpdatePort() const { return m_UpdatePort; }
    /// The PEM file of the simulator's CA, for the transport's CA-bundle setting.
    const std::string& CaFile() const { return m_CaFile; }
    /// "https://127.0.0.1:<HttpsPort>" + pathAndQuery.
    std::string Url(const std::string& pathAndQuery) const;

    using Headers = std::vector<std::pair<std::string, std::string>>;

    /// The next request named `request` (or with that plain path) gets this reply.
    void NextReply(const std::string& request, int status, const std::string& body,
                   const Headers& headers = {}) const;
    /// The next such request is answered as usual, after `delay`.
    void DelayNext(const std::string& request, std::chrono::milliseconds delay) const;
    /// The next such request gets no reply: the connection is closed.
    void CloseNext(const std::string& request) const;
    /// The next such GET gets no reply, nor the transport's one resend of it
    /// on a new connection (a GET whose reused connection closes goes out once
    /// more): what a client meets when the server fails under it. A GET on a
    /// new connection is not sent again; the second close then waits for the
    /// next such request.
    void FailNextGet(const std::string& request) const;
    /// Update server: the next reply at `path` announces its whole length,
    /// sends `bytes` of its body and then hangs until the simulator ends.
    void StallNext(const std::string& path, size_t bytes) const;
    /// Update server: as StallNext, but the connection closes after `bytes`.
    void CutNext(const std::string& path, size_t bytes) const;
    /// Update server: the next reply at `path` is padded with line ends to `bytes`.
    void PadNext(const std::string& path, size_t bytes) const;
    /// The next such request is held, unanswered, until Release(request)
    /// (or the simulator's end, which closes it).
    void HoldNext(const std::string& request) const;
    /// Lets one held request of that name go on (the next to come, when none is held yet).
    void Release(const std::string& request) const;
    /// How many requests of that name are held right now.
    int Held(const std::string& request) const;
    /// Every request received since the start or the last Reset(), in order.
    std::vector<SimRequest> Received() const;
    /// Those of them named `request`.
    std::vector<SimRequest> Received(const std::string& request) const;
    /// Sends a record to every stream connection, deflated first when asked.
    void PushStreamRecord(std::uint8_t type, const std::vector<std::uint8_t>& record,
                          bool deflate = false) const;
    /// Damages the next record PushStreamRecord sends (SimStreamFault values or-ed together).
    void DamageNextStreamFrame(unsigned faults) const;
    /// Closes every stream connection now.
    void DropStreamConnections() const;
    /// Every stream frame received since the start or the last Reset(), in order.
    std::vector<SimStreamFrame> StreamReceived() const;
    /// Stream connections accepted since the start or the last Reset().
    int StreamConnections() const;
    /// The HTTPS server's TLS connections.
    struct TlsConnections
    {
        /// Accepted since the start or the last Reset().
        int accepted = 0;
        /// Of those, the ones that resumed an earlier TLS session.
        int resumed = 0;
        /// Open now.
        int open = 0;
    };
    TlsConnections HttpsConnections() const;
    /// The HTTPS server closes every open connection now, as it does with
    /// idle ones after its keep-alive time.
    void CloseHttpsConnections() const;
    /// Stream connections that are over; every frame they carried is in StreamReceived().
    int EndedStreamConnections() const;
    /// The stream topics the simulator's market holds now, by their key as the
    /// terminal writes it ("OB.BBCA.RG"), in the order of their first
    /// subscribe; a feed without a key is named "type:<frame type>".
    std::vector<std::string> StreamTopics() const;
    /// The simulator's trace for people (tickora-sim --log): one line per
    /// request and stream frame received since the start.
    std::string ActivityLog() const;
    /// Ends every session the broker holds: their next requests find them
    /// unknown ("isLogin" answers "false").
    void EndSessions() const;
    /// The report host lists one more event of every corporate-action kind.
    void AddCorporateActions() const;
    /// What the fund service says of `user`'s investor account from now on
    /// ("EXISTS", "NOT_EXIST", "PENDING" or any other text).
    void SetIfuaStatus(const std::string& user, const std::string& status) const;
    /// Starts (true) or ends the broker's daily consolidation, which "isConsolidate" reports.
    void SetConsolidation(bool on) const;
    /// Forgets the logs and the script and restores the broker's books.
    void Reset() const;

private:
    /// Ends the simulator (closing its standard input, then killing it after
    /// a grace period) and removes the folder.
    void Stop();
    void Control(const std::string& path, const std::string& json) const;
    /// The body of a GET on the control interface, parsed as JSON.
    rapidjson::Document ControlGet(const std::string& path) const;

    std::filesystem::path m_Folder;
    pid_t m_Pid = -1;
    int m_Stdin = -1;
    int m_HttpsPort = 0;
    int m_WrongNamePort = 0;
    int m_ControlPort = 0;
    int m_StreamPort = 0;
    int m_UpdatePort = 0;
    std::string m_CaFile;
};

/// A gtest fixture with its own simulator.
class SimBrokerTest : public ::testing::Test
{
protected:
    SimProcess m_Sim;
};
