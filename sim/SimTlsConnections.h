#pragma once

#include <mutex>
#include <set>
#include <string>

typedef struct ssl_ctx_st SSL_CTX;

/// The TLS connections an HTTPS listener has accepted: how many completed
/// their handshake (and how many of those resumed an earlier session), and
/// which are open now, so that a test can see a client use its connections
/// again and can have the server close them. Any thread.
class SimTlsConnections
{
public:
    SimTlsConnections() = default;
    SimTlsConnections(const SimTlsConnections&) = delete;
    SimTlsConnections& operator=(const SimTlsConnections&) = delete;

    /// Counts the connections of every session made with `context` from now
    /// on. This object must outlive every connection of the context.
    void Watch(SSL_CTX* context);
    /// Connections whose handshake completed since the start or the last Reset().
    int Accepted() const;
    /// Those of them that resumed a session instead of a full handshake.
    int Resumed() const;
    /// Connections open now.
    int Open() const;
    /// {"accepted": n, "resumed": n, "open": n}.
    std::string Json() const;
    /// Closes every open connection under its TLS session, as a server that
    /// ends idle connections does; a request being served loses its reply.
    void CloseAll();
    /// Forgets the counts (open connections stay open).
    void Reset();

private:
    struct Connection;
    void Opened(Connection* connection, bool resumed);
    void Closed(Connection* connection);
    static void OnInfo(const struct ssl_st* ssl, int where, int result);
    static void OnFree(void* parent, void* pointer, struct crypto_ex_data_st* data, int index, long argl,
                       void* argp);
    static int ConnectionIndex();
    static int TrackerIndex();

    mutable std::mutex m_Lock;
    int m_Accepted = 0;
    int m_Resumed = 0;
    std::set<Connection*> m_Open;
};
